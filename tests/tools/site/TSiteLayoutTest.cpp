/*
 * Plans and draws networks and checks the drawings for geometric faults, then writes most of them
 * as schemes and checks that these convert back to the nodes they were drawn from. The networks
 * come from an outside file, from JSON in the test, or from a loop that makes one too wide for a
 * single row. One test works the other way round: it draws faults by hand, so that an empty list
 * of faults in the other tests means something.
 */
#include "site/TSiteLayout.h"

#include "TDrawingChecks.h"
#include "TNetworkData.h"
#include "site/CSiteBuilder.h"
#include "site/TSiteNetwork.h"
#include "site/TSiteSchemeWriter.h"

#include <QFile>

#include <QTemporaryDir>

#include <gtest/gtest.h>

using Item = TSiteDrawing::Item;
using Kind = TSiteDrawing::Kind;

TEST(TSiteLayout, TheMultivoltageNetworkIsDrawnWithNothingOverlapping)
{
    const QString path = multivoltageNetwork();
    if (!QFile::exists(path))
        GTEST_SKIP() << "no network file " << path.toStdString();
    const auto network = SiteNetwork::read(path);
    ASSERT_TRUE(network) << network.error().toStdString();
    const TSitePlan plan(*network);
    const auto drawing = SiteLayout::draw(plan);
    const auto faults = faultsOf(drawing);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults, first: " << faults.value(0).toStdString();

    int captions = 0;
    for (const auto& item : drawing.items)
        captions += item.kind == Kind::Caption;
    EXPECT_EQ(captions, 161) << "every equipment is named, each busbar on its conductor";
}

TEST(TSiteLayout, TheCheckOfADrawingSeesItsFaults)
{
    TSiteDrawing drawing;
    // Only a symbol gets a size; a conductor is described by its points alone. The name stays
    // empty, which is why the expected messages show empty quotes.
    auto add = [&](Kind kind, const char* symbol, QPointF pos, QVector<int> nodes,
                   QVector<QPointF> points = {}) {
        Item item;
        item.kind = kind;
        item.symbol = symbol;
        item.pos = pos;
        item.size = kind == Kind::Symbol ? QSizeF(20, 40) : QSizeF();
        item.nodes = nodes;
        item.points = points;
        drawing.items.push_back(item);
    };
    // Two level wires 40 apart, one for node 1 at y = 0 and one for node 2 at y = 40. The breaker
    // is 40 high with its centre at y = 20, so its ends lie exactly on them.
    add(Kind::Conductor, "wire", {}, {1}, {{0, 0}, {100, 0}});
    add(Kind::Conductor, "wire", {}, {2}, {{0, 40}, {100, 40}});
    add(Kind::Symbol, "breaker", {50, 20}, {1, 2});
    EXPECT_EQ(faultsOf(drawing), QStringList{});

    // Half a turn about the centre swaps the ends, so each terminal now touches the other's wire.
    // That gives two faults a terminal: the wrong node touched and the right one missed.
    drawing.items.back().rotation = 180;
    EXPECT_EQ(faultsOf(drawing),
              (QStringList{"breaker «» касается узла 2 вместо 1", "breaker «» не касается узла 1",
                           "breaker «» касается узла 1 вместо 2", "breaker «» не касается узла 2"}));
    // Swapping the nodes as well makes the turned symbol right again, so the check follows the
    // rotation and the order of the nodes together.
    drawing.items.back().nodes = {2, 1};
    EXPECT_EQ(faultsOf(drawing), QStringList{});

    // Centred at y = 70, this one reaches from 50 to 90 and misses the wire at 40.
    add(Kind::Symbol, "breaker", {55, 70}, {2});
    EXPECT_EQ(faultsOf(drawing), QStringList{"breaker «» не касается узла 2"});
    // At x = 60 it covers 50 to 70, while the first breaker covers 40 to 60, so the two overlap.
    drawing.items.back().pos = {60, 20};
    EXPECT_FALSE(faultsOf(drawing).filter("breaker «» на breaker «»").isEmpty());
    // The second breaker is taken away so that the wire added next meets only the first one.
    drawing.items.pop_back();

    // Runs down x = 50, straight through the middle of the breaker, and belongs to neither of its
    // nodes.
    add(Kind::Conductor, "wire", {}, {3}, {{50, 10}, {50, 150}});
    EXPECT_FALSE(faultsOf(drawing).filter("провод через breaker").isEmpty());
}

TEST(TSiteLayout, PlacesFromTheFileAreKept)
{
    // A bus feeding a line through a breaker, and a load: each equipment where the file says.
    const auto network = SiteNetwork::parse(R"({"name": "p", "nodes": [
        {"id": "a", "kV": 10, "x": 100, "y": 0}, {"id": "b", "kV": 10}, {"id": "c", "kV": 10, "x": 100, "y": 300}],
      "equipment": [
        {"id": "bus", "name": "СШ", "class": "BusbarSection", "nodes": ["a"], "x": 100, "y": 0},
        {"id": "q", "name": "В-1", "class": "Breaker", "nodes": ["a", "b"], "x": 100, "y": 100},
        {"id": "l", "name": "КЛ-1", "class": "ACLineSegment", "nodes": ["b", "c"], "x": 100, "y": 200},
        {"id": "h", "name": "Нагрузка", "class": "EnergyConsumer", "nodes": ["c"], "x": 200, "y": 400}]})");
    ASSERT_TRUE(network) << network.error().toStdString();
    const TSitePlan plan(*network);
    const auto drawing = SiteLayout::draw(plan);
    // A caption may bear the same name as its equipment, so captions are passed over. A name that
    // is not found gives an empty item, which the comparisons below then fail on.
    auto named = [&](const char* name) {
        for (const auto& item : drawing.items)
            if (item.name == name && item.kind != Kind::Caption)
                return item;
        return Item{};
    };
    // The difference is compared, not the places themselves, so a shift of the whole drawing does
    // not matter: (200, 400) less (100, 100) is (100, 300).
    EXPECT_EQ(named("Нагрузка").pos - named("В-1").pos, QPointF(100, 300));
    EXPECT_EQ(named("КЛ-1").points.size(), 2);
    // Only faults of touching are looked for here; other kinds, such as overlaps, do not fail this
    // test.
    EXPECT_EQ(faultsOf(drawing).filter("касается"), QStringList{});

    QTemporaryDir dir;
    const auto built = CSiteBuilder::build(*network, dir.filePath("site"), "p");
    ASSERT_TRUE(built) << built.error().toStdString();
    // No loose end is expected, because each of the three nodes joins two terminals: a the bus and
    // the breaker, b the breaker and the line, c the line and the load.
    EXPECT_EQ(conversionFaults(drawing, built->scheme, 0), QStringList{});
}

TEST(TSiteLayout, AnalogsAreShownBesideTheirEquipmentBusesToo)
{
    const auto network = SiteNetwork::parse(R"({"name": "a", "nodes": [
        {"id": "h", "kV": 110}, {"id": "t", "kV": 110}, {"id": "m", "kV": 10}, {"id": "f", "kV": 10}],
      "equipment": [
        {"id": "bus110", "name": "1 СШ 110 кВ", "class": "BusbarSection", "nodes": ["h"],
         "measurements": [{"id": "u110", "name": "U"}, {"id": "f110", "name": "F"}]},
        {"id": "q", "name": "В-110 Т1", "class": "Breaker", "nodes": ["h", "t"]},
        {"id": "tr", "name": "Т1", "class": "PowerTransformer", "nodes": ["t", "m"],
         "measurements": [{"id": "p", "name": "P"}]},
        {"id": "bus10", "name": "1 СШ 10 кВ", "class": "BusbarSection", "nodes": ["m"],
         "measurements": [{"id": "u10", "name": "U"}]},
        {"id": "f1", "name": "В-10 ф.1", "class": "Breaker", "nodes": ["m", "f"], "withdrawable": true,
         "measurements": [{"id": "i1", "name": "I"}]},
        {"id": "load", "name": "Нагрузка ф.1", "class": "EnergyConsumer", "nodes": ["f"]}]})");
    ASSERT_TRUE(network) << network.error().toStdString();
    const TSitePlan plan(*network);
    const auto drawing = SiteLayout::draw(plan);
    EXPECT_EQ(faultsOf(drawing), QStringList{});

    QMap<int, QByteArray> shown; // locId: the equipment it is shown with
    for (const auto& item : drawing.items)
        if (item.kind == Kind::Value)
            shown.insert(item.measIds.value(0), item.equipKey);
    QMap<int, QByteArray> analogs;
    for (const auto& e : plan.equipment())
        for (const auto& analog : e.analogs)
            analogs.insert(analog.locId, e.key);
    // Both maps go from locId to equipment key, so a value that is missing, left over or shown
    // with the wrong equipment makes them differ.
    EXPECT_EQ(shown, analogs);

    QTemporaryDir dir;
    const auto built = CSiteBuilder::build(*network, dir.filePath("site"), "a");
    ASSERT_TRUE(built) << built.error().toStdString();
    EXPECT_EQ(conversionFaults(drawing, built->scheme, 0), QStringList{});
}

TEST(TSiteLayout, AWideVoltageWrapsIntoLanesThatStayOnThePage)
{
    // Substations in a chain of lines at 110 kV, each with forty feeders at 10 kV: the feeders of all
    // of them would be far wider than a page in one row.
    TSiteNetwork network;
    network.name = "chain";
    auto node = [&](const QString& id, double kV) { network.nodes.push_back({id, id, {}, kV, {}, {}}); };
    auto add = [&](const QString& id, const char* cls, QStringList nodes) {
        TSiteNetwork::Equipment e;
        e.id = id;
        e.name = id;
        e.cimClass = cls;
        e.nodes = nodes;
        network.equipment.push_back(e);
    };
    // Each round adds 83 nodes: three of the substation and two for each of the forty feeders.
    // Sixty rounds make 4,980 nodes and 2,400 feeders.
    for (int s = 0; s < 60; ++s) {
        const QString p = QString("s%1").arg(s);
        node(p + "h", 110);
        node(p + "t", 110);
        node(p + "m", 10);
        add(p + "bus", "BusbarSection", {p + "h"});
        // The first substation has nothing before it to be joined to, so there are 59 lines in the
        // chain.
        if (s > 0)
            add(p + "line", "ACLineSegment", {QString("s%1h").arg(s - 1), p + "h"});
        add(p + "q", "Breaker", {p + "h", p + "t"});
        add(p + "tr", "PowerTransformer", {p + "t", p + "m"});
        for (int f = 0; f < 40; ++f) {
            const QString q = p + QString("f%1").arg(f);
            node(q + "a", 10);
            node(q + "b", 10);
            add(q + "q", "Breaker", {p + "m", q + "a"});
            add(q + "l", "ACLineSegment", {q + "a", q + "b"});
            add(q + "c", "EnergyConsumer", {q + "b"});
        }
    }
    const TSitePlan plan(network);
    const auto drawing = SiteLayout::draw(plan);
    EXPECT_LE(drawing.size.width(), 100000 + 100);
    // Without this, lanes could keep to the width by piling up into a page taller than it is wide.
    EXPECT_LE(drawing.size.height(), drawing.size.width());

    QTemporaryDir dir;
    const QString scheme = dir.filePath("chain.xsde");
    // The drawing is written directly, with no site built around it; the name given here must
    // match the path that the conversion check reads.
    ASSERT_TRUE(SiteSchemeWriter::write(drawing, dir.path(), "chain"));
    EXPECT_EQ(conversionFaults(drawing, scheme, 0), QStringList{});
}
