/*
 * Holds constant tables that are read by row number: the state styles with their flag bits, and
 * the names and parameter counts of the calculator's user functions. A style row may not move
 * without `SchSSLRow` changing too, and the two function tables must keep the same order.
 */
#include "binding/SchStaticTables.h"

// Two styles have no family prefix; the style files name them so.
const QVector<TSchSSLItem> SchSSLProp = {
    {QStringLiteral("ЗИРОН_НЕДОСТОВЕРНОСТЬ"), 0x1},
    {QStringLiteral("ЗИРОН_НЕДОСТОВЕРНОСТЬ_ТЕЛЕМЕХАНИКА"), 0x1},
    {QStringLiteral("ЗИРОН_НЕДОСТОВЕРНОСТЬ_КА"), 0x1},
    {QStringLiteral("ЗИРОН_НЕДОСТОВЕРНОСТЬ_РЗД"), 0x1},
    {QStringLiteral("ЗИРОН_РУЧНОЙ_ВВОД"), 0x200},
    {QStringLiteral("ЗИРОН_РУЧНОЙ_ВВОД_КА"), 0x200},
    {QStringLiteral("ЗИРОН_РУЧНОЙ_ВВОД_ДОПОЛНИТЕЛЬНО"), 0x200},
    {QStringLiteral("ЗИРОН_СТАРЫЕ_ДАННЫЕ"), 0x800},
    {QStringLiteral("ЗИРОН_АВАРИЙНЫЙ_ПРЕДЕЛ"), 0x30000},
    {QStringLiteral("ЗИРОН_ПРЕДУПРЕДИТЕЛЬНЫЙ_ПРЕДЕЛ"), 0xC000},
    {QStringLiteral("Заземлен"), 18},
    {QStringLiteral("ЗИРОН_НОРМАЛЬНОЕ_СОСТОЯНИЕ"), 0x800000},
    {QStringLiteral("Обесточен"), 24},
    {QStringLiteral("ЗИРОН_НЕОПРЕДЕЛЕННОСТЬ"), 0x1400000},
    {QStringLiteral("ЗИРОН_ТРЕВОГА"), 0},
    {QStringLiteral("ЗИРОН_ТЕЛЕМЕХАНИКА"), 0},
    {QStringLiteral("ЗИРОН_ТЕЛЕМЕХАНИКА_ВЫКАТНОЙ"), 0},
    {QStringLiteral("ЗИРОН_ТЕЛЕМЕХАНИКА_ВЫКЛЮЧАТЕЛЬ"), 0},
    {QStringLiteral("ЗИРОН_ТЕЛЕЖКА_КОНТРОЛЬНОЕ"), 0},
    {QStringLiteral("ЗИРОН_ТЕЛЕЖКА_РЕМОНТНОЕ"), 0},
    {QStringLiteral("ЗИРОН_ТРАССИРОВКА"), 0},
    {QStringLiteral("ЗИРОН_ПОМЕТКА"), 0},
    {QStringLiteral("ЗИРОН_ЗОН"), 0},
    {QStringLiteral("ЗИРОН_НЕДОСТОВЕРНОСТЬ_ТЕЛЕМЕХАНИКА_ВЫКАТНОЙ"), 0x1},
};

// Row 2, `_SdePropSet`, is function 3 and takes the 3 parameters that row 2 of `USER_FUN_PRM`
// gives.
const char* const USER_FUN_NAM[UserFunctionCount] = {
    "_FileTrace", "_SdePropGet", "_SdePropSet", "_SdeParam", "_ParamGet", "_AppCommand", "_FileTraceExt",
};

// When `UserFunctionCount` grows, both tables need a new entry: a forgotten one still compiles, as
// 0 here and as a null name above.
const qint32 USER_FUN_PRM[UserFunctionCount] = {1, 2, 3, 2, 2, 2, 2};
