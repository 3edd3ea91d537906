#pragma once

#include "site/TSiteDrawing.h"
#include "site/TSitePlan.h"

struct TSchSymbolInfo;

/// Makes the items of one drawing, whatever places them: the ids, counted from 1, with an equipment id
/// beside every element id; the binding of each equipment; the name and the analog values that stand
/// beside it.
class TSiteItems
{
public:
    static constexpr double fontSize = 10;
    static constexpr double captionHeight = 14;
    static constexpr double captionGap = 6;
    static constexpr double valueWidth = 60;
    static constexpr double valueHeight = 20;

    /// Wide enough for any text of Cyrillic and Latin letters at `fontSize`.
    static double textWidth(const QString& text);
    /// A trolley's own symbol where there is one, the three-winding transformer for three terminals.
    static const TSchSymbolInfo& symbolOf(const TSitePlan::Equipment& e);
    /// What `labels` takes beside an equipment.
    static QSizeF labelsSize(const TSitePlan::Equipment& e);

    int newId() { return ++m_lastId; }
    static int equipmentIdOf(int id) { return equipmentIdBase + id; }

    /// Bound, with its signals; `nodes` count the network's nodes from 1.
    TSiteDrawing::Item equipment(const TSitePlan::Equipment& e, QVector<int> nodes);
    /// The conductor of a node: a bus bound to its busbar section when there is one, else a wire.
    TSiteDrawing::Item node(int number, double kV, QVector<QPointF> points, const TSitePlan::Equipment* bus);
    TSiteDrawing::Item caption(const QString& text, QPointF centre, int owner);
    /// The name of an equipment from `topLeft`, its analog values in a column under it.
    void labels(const TSiteDrawing::Item& owner, const TSitePlan::Equipment& e, QPointF topLeft,
                std::vector<TSiteDrawing::Item>& items);
    /// The analog values alone, in a column from `topLeft`.
    void values(const TSitePlan::Equipment& e, QPointF topLeft, std::vector<TSiteDrawing::Item>& items);

private:
    static constexpr int equipmentIdBase = 0x1000000;
    int m_lastId = 0;
};
