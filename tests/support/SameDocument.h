/*
 * Compares two converted schemes, or two drawings with nested sub-schemes, and returns text for
 * the first difference found. `documentDifference` goes through pages, levels, elements and
 * finally the id lookups; counts are compared before contents, so indexing into the second
 * document stays in range. `sourceDifference` runs it on the documents first, then compares the
 * lines, then calls itself on the sub-schemes pair by pair and passes a difference upward.
 */
#pragma once

#include "scheme/document/TSchDocument.h"
#include "scheme/document/TSchSourceReader.h"

#include <QStringList>

#include <bit>
#include <cstdint>

/// Where two converted schemes differ, as "element 12: points", or empty when they are the same to the
/// last bit of every number. Qt's own comparisons of points and sizes are fuzzy, so these are not used.
inline QString documentDifference(const TSchDocument& a, const TSchDocument& b)
{
    // Bits are compared, not values: 0.0 and -0.0 differ here, while a NaN equals another with the
    // same bits, the reverse of `==`.
    const auto same = [](double x, double y) {
        return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y);
    };
    const auto samePoint = [&](const QPointF& p, const QPointF& q) {
        return same(p.x(), q.x()) && same(p.y(), q.y());
    };
    if (a.pages.size() != b.pages.size())
        return QStringLiteral("pages");
    for (int i = 0; i < a.pages.size(); ++i)
        if (!same(a.pages[i].size.width(), b.pages[i].size.width())
            || !same(a.pages[i].size.height(), b.pages[i].size.height())
            || a.pages[i].background != b.pages[i].background)
            return QStringLiteral("page %1").arg(i);
    if (a.levels.size() != b.levels.size())
        return QStringLiteral("levels");
    for (int i = 0; i < a.levels.size(); ++i)
        if (a.levels[i].name != b.levels[i].name || a.levels[i].code != b.levels[i].code
            || a.levels[i].visible != b.levels[i].visible)
            return QStringLiteral("level %1").arg(i);
    if (a.elements.size() != b.elements.size())
        return QStringLiteral("%1 elements, %2").arg(a.elements.size()).arg(b.elements.size());
    for (int i = 0; i < a.elements.size(); ++i) {
        const TSchElement& x = a.elements[i];
        const TSchElement& y = b.elements[i];
        QStringList fields;
        // Collects instead of returning, so that one message names all the differing fields of an
        // element, such as "element 12 (id 40): pos size".
        const auto check = [&fields](bool equal, const char* field) {
            if (!equal)
                fields << QLatin1String(field);
        };
        check(x.id == y.id, "id");
        check(x.equipmentId == y.equipmentId, "equipment");
        check(x.type == y.type, "type");
        check(x.symbol == y.symbol, "symbol");
        check(x.symbolNumber == y.symbolNumber, "number");
        check(x.typeName == y.typeName, "typeName");
        check(x.name == y.name, "name");
        check(x.headings == y.headings, "headings");
        check(samePoint(x.pos, y.pos), "pos");
        check(same(x.size.width(), y.size.width()) && same(x.size.height(), y.size.height()), "size");
        check(x.rotation == y.rotation, "rotation");
        check(x.mirrored == y.mirrored, "mirrored");
        // Starts from the counts and serves as the loop's condition: lists of different length are
        // not read at all, and the first unequal point ends the loop.
        bool points = x.points.size() == y.points.size();
        for (int k = 0; points && k < x.points.size(); ++k)
            points = samePoint(x.points[k], y.points[k]);
        check(points, "points");
        check(x.nodes == y.nodes, "nodes");
        check(same(x.voltage, y.voltage), "voltage");
        check(x.text == y.text, "text");
        check(same(x.fontSize, y.fontSize), "fontSize");
        check(x.owner == y.owner, "owner");
        check(x.page == y.page, "page");
        check(x.level == y.level, "level");
        check(x.visible == y.visible, "visible");
        check(x.subScheme == y.subScheme, "subScheme");
        check(x.innerEquipment == y.innerEquipment, "inner");
        if (!fields.isEmpty())
            return QStringLiteral("element %1 (id %2): %3").arg(i).arg(x.id).arg(fields.join(u' '));
    }
    // The lookups answer alike too, for every id the elements use.
    if (a.largestId() != b.largestId())
        return QStringLiteral("largest id");
    // Pointers into two documents cannot be compared with each other, so a found element is turned
    // into its index; -1 stands for not found and can be no index.
    const auto row = [](const TSchDocument& d, const TSchElement* e) {
        return e ? e - d.elements.data() : -1;
    };
    // The ids of `a` are enough, since the elements have been found equal by now. Captions are
    // compared by their count only.
    for (const TSchElement& e : a.elements)
        for (const int id : QVector<int>{e.id, e.equipmentId} + e.innerEquipment)
            if (row(a, a.element(id)) != row(b, b.element(id))
                || row(a, a.equipment(id)) != row(b, b.equipment(id))
                || a.captionsOf(id).size() != b.captionsOf(id).size())
                return QStringLiteral("lookup of id %1").arg(id);
    return {};
}

/// Where two drawings read from a source differ, the lines of their elements and their sub-schemes
/// included; empty when they are the same.
inline QString sourceDifference(const TSchSourceDrawing& a, const TSchSourceDrawing& b)
{
    if (QString difference = documentDifference(a.document, b.document); !difference.isEmpty())
        return difference;
    if (a.lines != b.lines)
        return QStringLiteral("lines");
    if (a.subSchemes.size() != b.subSchemes.size())
        return QStringLiteral("sub-schemes");
    // The counts are equal, so `y` needs no end check of its own. Keys must match before the
    // sub-schemes behind them are compared. A nested difference reads "sub-scheme of element 5:
    // sub-scheme of element 9: lines".
    for (auto x = a.subSchemes.begin(), y = b.subSchemes.begin(); x != a.subSchemes.end(); ++x, ++y) {
        const QString difference =
            x->first == y->first ? sourceDifference(*x->second, *y->second) : QStringLiteral("its element");
        if (!difference.isEmpty())
            return QStringLiteral("sub-scheme of element %1: %2").arg(x->first).arg(difference);
    }
    return {};
}
