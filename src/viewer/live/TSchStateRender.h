#pragma once

#include "viewer/live/TSchTopologyStates.h"

#include <QDateTime>
#include <QSet>

#include <functional>

class CSchModel;
class CSchZironBaseItem;
class TSchBind;
class TSchBindMeas;
class TSchBindSde;
class TSchBindTech;

/// What the drawing of states reads of the viewer besides the binding and the model.
struct TSchRenderSettings {
    bool topologyGround = true;     ///< Topology colouring is shown.
    bool trolleyTsToRepair = false; ///< A false trolley signal means the repair position.
    /// The session's current time, which time displays show; asked only when an element has one.
    std::function<QDateTime()> now;
    /// The elements of the trace shown, or null while no trace is shown.
    const QSet<TSchBindSde*>* traced = nullptr;
    /// Told the topology states of every equipment object with a state measurement; may be empty.
    std::function<void(TSchBindTech*, int deEnergised, int grounded)> topologyChanged;
    /// Reads those states by the terminals of the scheme drawn; empty for the main scheme's, which the
    /// equipment objects keep.
    std::function<TSchTopologyStates(const TSchBindTech&, quint32 flags)> topologyStatesOf;
    /// The picture is a composite window's sub-scheme, whose items are the equipment objects' own (found
    /// by their equipment ids): each wears the styles of its own object, and only positions and values
    /// are written, with no colours, texts, properties, times, group values or procedures.
    bool equipmentItems = false;
};

/// Draws one bound element of the open scheme in the state of its equipment and measurements: the
/// selection styles of alarms, quality, limits, positions, telemechanics, manual input and trace, and
/// the parameters, properties and colours that show values and times. It runs the ondata handlers of the
/// element's measurements on the way. It owns nothing: it reads the binding and writes the model, and
/// keeps nothing between two elements. A composite window draws with the same rules, told apart by
/// `TSchRenderSettings::equipmentItems`.
class TSchStateRender
{
public:
    TSchStateRender(CSchModel& model, TSchBind& bind, const TSchRenderSettings& settings);

    /// False, with nothing touched, when the model has no item for the element (for a composite
    /// window: for any of its equipment objects).
    bool draw(TSchBindSde& sde);

private:
    /// What one pass collects over the equipment of the element.
    struct TPass;

    bool drawEquipmentItems(TSchBindSde& sde);
    void wear(const TPass& pass, int id, int level);
    void drawTech(TPass& pass, TSchBindTech& tech);
    void drawMeas(TPass& pass, TSchBindTech& tech, TSchBindMeas& meas);
    /// The text item's value text and colour; true when the measurement was drawn so.
    bool drawValueText(TPass& pass, TSchBindTech& tech, TSchBindMeas& meas);
    int drawBool(TPass& pass, TSchBindTech& tech, TSchBindMeas& meas, int kind);
    void drawInt(TPass& pass, TSchBindTech& tech, TSchBindMeas& meas, int kind);
    void drawDouble(TPass& pass, TSchBindTech& tech, TSchBindMeas& meas, int kind);
    void addTail(TPass& pass, TSchBindTech& tech, TSchBindMeas& meas, int kind);
    /// A value in a composite window: the item's position, trolley or number parameter alone.
    void drawEquipmentValue(TPass& pass, TSchBindTech& tech, TSchBindMeas& meas);

    CSchModel& m_model;
    TSchBind& m_bind;
    const TSchRenderSettings& m_settings;
};
