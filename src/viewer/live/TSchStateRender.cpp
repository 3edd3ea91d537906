/*
 * Turns the values, flags, alarms and topology of one bound element into symbol parameters and
 * selection styles. Parameters are written to the model as values are read, while styles are
 * gathered as bits in a TPass and put on in one call by wear() at the end. draw() uses one pass
 * for all the equipment of an element; with equipmentItems set, each equipment has its own item
 * and pass. In both modes drawTech() adds the equipment's state and calls drawMeas() for its
 * measurements, and addTail() finishes with the styles that depend on their flags.
 */
#include "viewer/live/TSchStateRender.h"

#include "binding/SchStaticTables.h"
#include "binding/TSchBind.h"
#include "client/TToolArchView.h"
#include "scheme/CSchModel.h"
#include "scheme/CSchStyleOfScheme.h"
#include "viewer/live/TSchTopologyStates.h"

#include <algorithm>
#include <cmath>

namespace {

// The first three slots have the same numbers as the signal kinds below: drawInt(), drawDouble()
// and drawEquipmentValue() pass a kind directly as the slot, so the two lists must stay in step.
enum Slot : int { PlainValue = 0, Position = 1, Trolley = 2, ValueText = 3 };
enum SignalKind : int { NoKind = 0, SwitchPosition = 1, TrolleyPosition = 2 };
enum TrolleyParam : int { TrolleyIn = 0, TrolleyRepair = 1, TrolleyTest = 2 };
enum ItemType : int { Text = 11 };

/// Only these symbols can show a group value.
constexpr int groupSymbols[] = {102, 103, 106, 167};

bool isGroupSymbol(int number)
{
    return std::find(std::begin(groupSymbols), std::end(groupSymbols), number) != std::end(groupSymbols);
}

bool flagged(quint32 flags, int row)
{
    return flags & quint32(SchSSLProp[row].mask);
}

/// Manual input on the items of these symbols has a style of its own.
bool isBreakerItem(const CSchZironBaseItem& item)
{
    const QString& symbol = item.getSymbolName();
    return symbol == QLatin1String("breaker") || symbol == QLatin1String("sliding_switch");
}

// Takes 0xRRGGBB: 0xFF8000 gives rgb(255,128,0). Higher bits are dropped.
QString colourText(int rgb)
{
    return QStringLiteral("rgb(%1,%2,%3)").arg((rgb >> 16) & 0xFF).arg((rgb >> 8) & 0xFF).arg(rgb & 0xFF);
}

} // namespace

// What one drawing of one item has gathered so far. A row is a bit of a 32-bit word, so row
// numbers must stay below 32.
struct TSchStateRender::TPass {
    TSchBindSde& sde;
    CSchZironBaseItem* item;
    quint32 rows = 0; ///< Of the style table: each style is worn once, however often it is asked for.
    bool groupOn = false;
    bool manual = false;
    bool manualBreaker = false;
    bool manualTrolley = false;

    void add(int row) { rows |= 1u << row; }
};

TSchStateRender::TSchStateRender(CSchModel& model, TSchBind& bind, const TSchRenderSettings& settings)
    : m_model(model), m_bind(bind), m_settings(settings)
{}

// False means that the model has no item for it; the view then does not report the element as
// redrawn to the topology.
bool TSchStateRender::draw(TSchBindSde& sde)
{
    if (m_settings.equipmentItems)
        return drawEquipmentItems(sde);
    // Throughout this class an element's id goes with level 1 and an equipment's with level 2.
    CSchZironBaseItem* item = m_model.getZironItemFromId(sde.rtid, 1, 1);
    if (!item)
        return false;
    TPass pass{sde, item};
    // This can only clear the mark, not set it, and comes first because drawBool(), drawInt() and
    // drawDouble() read it.
    if (sde.hasGroup)
        sde.hasGroup = isGroupSymbol(item->getSymbolTypeNumber());

    for (TSchBindTech* tech : sde.techs)
        drawTech(pass, *tech);

    // One position stands for the whole group, 1 as soon as one value was on, so it is known only
    // after the last equipment.
    if (sde.hasGroup)
        m_model.setParam(sde.rtid, 1, Position, int(pass.groupOn));
    if (m_settings.traced && m_settings.traced->contains(&sde))
        pass.add(SchSSLRow::Trace);
    wear(pass, sde.rtid, 1);

    // A changed value runs its handler once more, after the element shows it.
    m_bind.CalcMeasChanged();
    return true;
}

// A fresh pass for each equipment keeps its styles off the others' items. Equipment without an
// item is skipped, and the result is true if at least one was drawn.
bool TSchStateRender::drawEquipmentItems(TSchBindSde& sde)
{
    bool drawn = false;
    for (TSchBindTech* tech : sde.techs) {
        CSchZironBaseItem* item = m_model.getZironItemFromId(tech->rtid, 2, 1);
        if (!item)
            continue;
        TPass pass{sde, item};
        drawTech(pass, *tech);
        wear(pass, tech->rtid, 2);
        drawn = true;
    }
    return drawn;
}

// Translates table rows to the scheme's own style numbers: two rows whose styles have indexes 0
// and 2 give 1 + 4 = 5. A style the scheme does not have is left out. With nothing gathered the
// call is still made, with 0.
void TSchStateRender::wear(const TPass& pass, int id, int level)
{
    CSchStyleOfScheme& looks = *m_model.getStyleOfScheme();
    quint64 styles = 0;
    for (int row = 0; row < SchSSLRow::Count; ++row)
        if (pass.rows & (1u << row))
            if (const int index = looks.selectionIndexFor(SchSSLProp[row].name); index >= 0)
                styles |= quint64(1) << index;
    m_model.wearSelectionStyles(id, level, styles);
}

void TSchStateRender::drawTech(TPass& pass, TSchBindTech& tech)
{
    if (tech.alarmCount != 0)
        pass.add(SchSSLRow::Alarm);
    // Limit, normal and topology states come from the one state measurement; equipment without it
    // has only its alarm and what its values add.
    if (const TSchBindMeas* state = tech.stateMeas) {
        const quint32 flags = state->valueFlags;
        for (const int row :
             {SchSSLRow::Invalid, SchSSLRow::EmergencyLimit, SchSSLRow::WarningLimit, SchSSLRow::Normal})
            if (flagged(flags, row))
                pass.add(row);
        if (m_settings.topologyGround) {
            const TSchTopologyStates states = m_settings.topologyStatesOf
                                                  ? m_settings.topologyStatesOf(tech, flags)
                                                  : topologyStates(tech, flags);
            pass.rows |= states.styleRows;
            if (m_settings.topologyChanged)
                m_settings.topologyChanged(&tech, states.deEnergised, states.grounded);
        }
    }

    pass.manual = pass.manualBreaker = pass.manualTrolley = false;
    for (TSchBindMeas* meas : tech.meas)
        drawMeas(pass, tech, *meas);
    if (pass.manual)
        pass.add(SchSSLRow::Manual);
    if (pass.manualBreaker)
        pass.add(SchSSLRow::ManualSwitch);
    if (pass.manualTrolley)
        pass.add(SchSSLRow::ManualExtra);

    if (!tech.times.isEmpty() && m_settings.now && !m_settings.equipmentItems) {
        // Read once, so that all clocks of the equipment show the same moment.
        const QDateTime now = m_settings.now();
        for (const TSchBindTime* time : tech.times)
            if (time->tech)
                m_model.setParam(time->tech->rtid, 2, PlainValue, now.toString(time->format));
    }
}

void TSchStateRender::drawMeas(TPass& pass, TSchBindTech& tech, TSchBindMeas& meas)
{
    // No value means no flags and no handler either: addTail() is not reached.
    if (meas.valueKind == MeasValueKind::None) {
        // Whatever it showed last is still on screen, and is no longer known to be true.
        if (meas.valueShown)
            pass.add(SchSSLRow::Invalid);
        return;
    }
    // Leaves before valueShown and dataChanged are touched, so drawing the equipment window does
    // not use up a change the main view still has to handle.
    if (m_settings.equipmentItems) {
        drawEquipmentValue(pass, tech, meas);
        return;
    }
    meas.valueShown = true;
    if (meas.dataChanged) {
        // Cleared as the measurement is queued, so one change enters the list once. draw() runs
        // CalcMeasChanged() after the styles are on.
        meas.dataChanged = false;
        m_bind.changedMeas.append(&meas);
    }
    // Any other signal kind becomes NoKind, which keeps the number usable as a slot.
    int kind =
        meas.signalKind == SwitchPosition || meas.signalKind == TrolleyPosition ? meas.signalKind : NoKind;
    if (!drawValueText(pass, tech, meas)) {
        switch (meas.valueKind) {
        case MeasValueKind::Bool:
            kind = drawBool(pass, tech, meas, kind);
            break;
        case MeasValueKind::Int:
            drawInt(pass, tech, meas, kind);
            break;
        case MeasValueKind::Double:
            drawDouble(pass, tech, meas, kind);
            break;
        default:
            break;
        }
    }
    addTail(pass, tech, meas, kind);
}

bool TSchStateRender::drawValueText(TPass& pass, TSchBindTech& tech, TSchBindMeas& meas)
{
    if (!m_bind.archView || meas.textGroup.isEmpty() || pass.item->getItemType() != Text)
        return false;
    int colour = -1;
    const QString text = m_bind.archView->GetValueText(meas.textGroup, meas.valueKind, &meas.value, colour);
    // With this mark the value shows only as the background; its text is not written, yet the
    // value counts as drawn.
    if (m_model.propGet(pass.sde.rtid, 1, QStringLiteral("mark")) == QLatin1String("bg")) {
        if (colour >= 0)
            pass.item->setAttribute(QStringLiteral("bgColor"), colourText(colour), false);
        return true;
    }
    m_model.setParam(tech.rtid, 2, ValueText, text);
    if (colour >= 0)
        pass.item->setAttribute(QStringLiteral("fontColor"), colourText(colour), false);
    return true;
}

int TSchStateRender::drawBool(TPass& pass, TSchBindTech& tech, TSchBindMeas& meas, int kind)
{
    const int b = meas.boolByte();
    const bool group = pass.sde.hasGroup;
    // While this is 0 or more, the received value sets neither the position nor the trolley and
    // normal-position styles.
    if (meas.controlState >= 0) {
        // A command of this workstation is under way: the symbol shows it rather than the old position.
        m_model.setParam(tech.rtid, 2, Position, meas.controlState);
        if (kind != TrolleyPosition)
            kind = SwitchPosition;
    } else if (kind == TrolleyPosition) {
        // A boolean can tell only in from out; the setting decides whether out means repair or
        // test. With b = 0 and the setting on, the slot gets 1 and the repair style is added. In a
        // group the slot is left alone, but the style still applies.
        const bool repair = m_settings.trolleyTsToRepair;
        if (!group)
            m_model.setParam(tech.rtid, 2, Trolley,
                             b != 0   ? TrolleyIn
                             : repair ? TrolleyRepair
                                      : TrolleyTest);
        if (b == 0)
            pass.add(repair ? SchSSLRow::TrolleyRepair : SchSSLRow::TrolleyTest);
    } else {
        if (!group)
            m_model.setParam(tech.rtid, 2, Position, b);
        // The Normal style marks a departure from the normal position: normal 1 and value 0 add
        // it.
        if (meas.normalSet && meas.normalValue != b)
            pass.add(SchSSLRow::Normal);
        kind = SwitchPosition;
    }
    if (meas.isGroup && b != 0)
        pass.groupOn = true;
    return kind;
}

void TSchStateRender::drawInt(TPass& pass, TSchBindTech& tech, TSchBindMeas& meas, int kind)
{
    const qint32 n = meas.value.asInt;
    if (!pass.sde.hasGroup)
        m_model.setParam(tech.rtid, 2, kind, int(n));
    if (kind == TrolleyPosition) {
        // Here 0 means in, the opposite of the boolean form, and adds no style.
        if (n == TrolleyRepair)
            pass.add(SchSSLRow::TrolleyRepair);
        else if (n == TrolleyTest)
            pass.add(SchSSLRow::TrolleyTest);
    } else if (kind == SwitchPosition) {
        // Only the low byte is compared, so 257 matches a normal value of 1.
        if (meas.normalSet && meas.normalValue != (n & 0xFF))
            pass.add(SchSSLRow::Normal);
    } else {
        QString text = QString::number(n);
        if (m_bind.archView && !meas.textGroup.isEmpty()) {
            int colour = -1;
            const QString valueText =
                m_bind.archView->GetValueText(meas.textGroup, meas.valueKind, &meas.value, colour);
            // The order of these cases matters: the "подпись" names also contain "текст", and
            // tested later their colour would go to fontColor instead of podpis_color. If no
            // colour was set, -1 masks to 0xFFFFFF, which is white.
            if (meas.prop.contains(QStringLiteral("цвет"))) {
                text = colourText(colour & 0xFFFFFF);
            } else if (meas.prop.contains(QStringLiteral("подпись.текст"))
                       || meas.prop.contains(QStringLiteral("подпись_текст"))) {
                text = valueText;
                if (colour >= 0)
                    pass.item->setAttribute(QStringLiteral("podpis_color"), colourText(colour), false);
            } else if (meas.prop.contains(QStringLiteral("текст"))) {
                text = valueText;
                if (colour >= 0)
                    pass.item->setAttribute(QStringLiteral("fontColor"), colourText(colour), false);
            }
        }
        m_model.propSet(tech.rtid, 2, meas.prop, text);
    }
    if (meas.isGroup && n != 0)
        pass.groupOn = true;
}

void TSchStateRender::drawDouble(TPass& pass, TSchBindTech& tech, TSchBindMeas& meas, int kind)
{
    const double x = meas.value.asDouble;
    // A group member only switches the group on, and NaN counts as on; no number is written.
    if (pass.sde.hasGroup) {
        if (x != 0 || std::isnan(x))
            pass.groupOn = true;
        return;
    }
    // An exact match passes the number itself; any other property receives text, such as 12.3 for
    // 12.34 with one decimal place.
    if (meas.prop == QStringLiteral("значение")) {
        m_model.setParam(tech.rtid, 2, kind, float(x), meas.decimalPlaces);
        return;
    }
    QString text = QString::number(x, 'f', meas.decimalPlaces);
    if (m_bind.archView && !meas.textGroup.isEmpty()) {
        int colour = -1;
        const QString valueText =
            m_bind.archView->GetValueText(meas.textGroup, meas.valueKind, &meas.value, colour);
        if (meas.prop.contains(QStringLiteral("цвет")))
            text = colourText(colour & 0xFFFFFF);
        else if (meas.prop.contains(QStringLiteral("текст")))
            text = valueText;
    }
    m_model.propSet(tech.rtid, 2, meas.prop, text);
}

void TSchStateRender::addTail(TPass& pass, TSchBindTech& tech, TSchBindMeas& meas, int kind)
{
    const quint32 flags = meas.valueFlags;
    if (flagged(flags, SchSSLRow::Stale))
        pass.add(SchSSLRow::Stale);
    // An invalid telemechanics trolley has a style of its own; this keeps the general Invalid one
    // below from being added for the same measurement.
    bool invalidTrolley = false;
    if (meas.measType == 1 && meas.telemechanics) {
        if (!tech.className.isEmpty()) {
            if (kind != TrolleyPosition) {
                pass.add(SchSSLRow::Telemechanics);
            } else {
                pass.add(SchSSLRow::TelemechanicsTrolley);
                if (flagged(flags, SchSSLRow::Invalid)) {
                    pass.add(SchSSLRow::InvalidTelemechanicsTrolley);
                    invalidTrolley = true;
                }
            }
        }
        // Trolley first, then breaker, then the rest: a measurement sets one mark, but different
        // measurements can give one equipment several.
        if (flagged(flags, SchSSLRow::Manual)) {
            if (kind == TrolleyPosition)
                pass.manualTrolley = true;
            else if (isBreakerItem(*pass.item))
                pass.manualBreaker = true;
            else
                pass.manual = true;
        }
        if (flagged(flags, SchSSLRow::Uncertain))
            pass.add(SchSSLRow::Uncertain);
    }
    if (flagged(flags, SchSSLRow::Invalid) && !invalidTrolley)
        pass.add(SchSSLRow::Invalid);
    // Not run for the equipment window, so the handler's runs from here come from the main view's
    // drawing alone.
    if (meas.ondataHandler && m_bind.calc && !m_settings.equipmentItems)
        m_bind.CalcExecute(meas.ondataHandler, meas.calcIndex);
}

void TSchStateRender::drawEquipmentValue(TPass& pass, TSchBindTech& tech, TSchBindMeas& meas)
{
    // The window's items show positions and numbers only: whatever a value means beyond that is drawn
    // by the main view's own element.
    const int kind =
        meas.signalKind == SwitchPosition || meas.signalKind == TrolleyPosition ? meas.signalKind : NoKind;
    switch (meas.valueKind) {
    case MeasValueKind::Bool: {
        const int b = meas.boolByte();
        if (kind == TrolleyPosition) {
            const bool repair = m_settings.trolleyTsToRepair;
            m_model.setParam(tech.rtid, 2, Trolley,
                             b != 0   ? TrolleyIn
                             : repair ? TrolleyRepair
                                      : TrolleyTest);
            if (b == 0)
                pass.add(repair ? SchSSLRow::TrolleyRepair : SchSSLRow::TrolleyTest);
        } else {
            m_model.setParam(tech.rtid, 2, Position, b != 0 ? 1 : 0);
            if (meas.normalSet && meas.normalValue != b)
                pass.add(SchSSLRow::Normal);
        }
        break;
    }
    case MeasValueKind::Int: {
        const qint32 n = meas.value.asInt;
        m_model.setParam(tech.rtid, 2, kind, int(n));
        if (kind == TrolleyPosition && n == TrolleyRepair)
            pass.add(SchSSLRow::TrolleyRepair);
        else if (kind == TrolleyPosition && n == TrolleyTest)
            pass.add(SchSSLRow::TrolleyTest);
        else if (kind == SwitchPosition && meas.normalSet && meas.normalValue != (n & 0xFF))
            pass.add(SchSSLRow::Normal);
        break;
    }
    case MeasValueKind::Double:
        // A text measurement gives a ready string; the others give the number and its decimal
        // places.
        if (meas.isText)
            m_model.setParam(tech.rtid, 2, kind,
                             QStringLiteral("%1").arg(meas.value.asDouble, 0, 'f', meas.decimalPlaces));
        else
            m_model.setParam(tech.rtid, 2, kind, float(meas.value.asDouble), meas.decimalPlaces);
        break;
    default:
        break;
    }
    addTail(pass, tech, meas, kind);
}
