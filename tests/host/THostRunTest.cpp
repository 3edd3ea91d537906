/*
 * Checks how decideRun() turns a flag, a command word and a block of bytes into a decision: open
 * one of our modules, report something as not installed, or reject the request as malformed. It
 * also checks which library and module names count as our own.
 */
#include "host/THostRun.h"

#include <QTextCodec>

#include <gtest/gtest.h>

namespace {

QByteArray cp1251(const QString& text)
{
    return QTextCodec::codecForName("Windows-1251")->fromUnicode(text);
}

TEST(HostRun, OpensOurModulesAndSchemesAndNamesWhatIsNotInstalled)
{
    // The name to run stands before the first semicolon and its parameters after it. For RUN_FILE,
    // "PS1.xsde_;object=0123" becomes the schView command "FILE=PS1.xsde_,object=0123". Through
    // the loader, cpp_mod names the real target and is taken out, which leaves "open=1" for
    // schWall.
    const struct {
        const char* what;
        // A flag of 1 asks for a new window, and the decision carries that even when the module is
        // not installed.
        int flag;
        QByteArray command;
        // Raw bytes, because the encoding varies: one scheme name comes in Windows-1251 and the
        // report's text in UTF-8, and both must be handled.
        QByteArray data;
        THostRun expected;
    } cases[] = {
        {"a scheme form with its object",
         0,
         "RUN_FILE",
         "PS1.xsde_;object=0123",
         {THostRun::OpenModule, "schView", "FILE=PS1.xsde_,object=0123", false, {}}},
        {"a scheme named in Windows-1251, Ctrl held",
         1,
         "RUN_FILE",
         cp1251("ПС Южная.XSDE"),
         {THostRun::OpenModule, "schView", "FILE=ПС Южная.XSDE", true, {}}},
        {"the viewer by name in any case",
         0,
         "run_mod",
         "SCHVIEW;FILE=b.xsde_",
         {THostRun::OpenModule, "schView", "FILE=b.xsde_", false, {}}},
        {"the wall through the loader of library modules",
         0,
         "RUN_MOD",
         "VorCpp.modCpp;cpp_mod=libVorScheme.schWall,open=1",
         {THostRun::OpenModule, "schWall", "open=1", false, {}}},
        {"the quick retrospective",
         1,
         "RUN_MOD",
         "VorRetro.modRetroQuick;key=12",
         {THostRun::NotInstalled,
          {},
          {},
          true,
          "Модуль «VorRetro.modRetroQuick» не установлен на этом рабочем месте."}},
        {"the full retrospective, in UTF-8",
         0,
         "RUN_MOD",
         "VorCpp.modCpp;cpp_mod=vorretro.RetroFull,key=#1&#2",
         {THostRun::NotInstalled,
          {},
          {},
          false,
          "Модуль «vorretro.RetroFull» не установлен на этом рабочем месте."}},
        {"the report viewer",
         0,
         "RUN_MOD",
         QString("VorPelmar.modViewer;report=Заявка").toUtf8(),
         {THostRun::NotInstalled,
          {},
          {},
          false,
          "Модуль «VorPelmar.modViewer» не установлен на этом рабочем месте."}},
        {"a form that is no scheme",
         0,
         "RUN_FILE",
         "journal.html;object=7",
         {THostRun::NotInstalled,
          {},
          {},
          false,
          "Модуль для просмотра файла «journal.html» не установлен на этом рабочем месте."}},
        {"a function",
         0,
         "RUN_FUN",
         "CalcBalance;7",
         {THostRun::NotInstalled,
          {},
          {},
          false,
          "Функция «CalcBalance» не установлена на этом рабочем месте."}},
        {"nothing named",
         0,
         "RUN_MOD",
         ";key=1",
         {THostRun::Malformed, {}, {}, false, "Не указано, что запустить (RUN_MOD, «;key=1»)."}},
        {"an unknown kind",
         0,
         "RUN_ALL",
         "schView",
         {THostRun::Malformed, {}, {}, false, "Неизвестный вид запуска «RUN_ALL»."}},
    };
    // All five fields are compared in every case, so a refusal must leave the module and command
    // empty and a successful opening must leave the text empty.
    for (const auto& [what, flag, command, data, expected] : cases) {
        const THostRun decided = decideRun(flag, command, data);
        EXPECT_EQ(decided.kind, expected.kind) << what;
        EXPECT_EQ(decided.module, expected.module) << what;
        EXPECT_EQ(decided.command, expected.command) << what;
        EXPECT_EQ(decided.newWindow, expected.newWindow) << what;
        EXPECT_EQ(decided.text, expected.text) << what;
    }
}

TEST(HostRun, OnlyOurLibraryAndModulesAreOurs)
{
    // Case is ignored when matching, but the answer uses our own spelling. Otherwise the match is
    // exact: a trailing space, another library or a missing library prefix gives an empty string.
    EXPECT_EQ(ownModuleOfCppMod("libVorScheme.schView"), "schView");
    EXPECT_EQ(ownModuleOfCppMod("LIBVORSCHEME.SCHWALL"), "schWall");
    EXPECT_EQ(ownModuleOfCppMod("libVorScheme.schView "), "");
    EXPECT_EQ(ownModuleOfCppMod("vorretro.schView"), "");
    EXPECT_EQ(ownModuleOfCppMod("schView"), "");
}

} // namespace
