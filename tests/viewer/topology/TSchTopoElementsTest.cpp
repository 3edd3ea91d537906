/*
 * Checks how the dead and grounded states of equipment spread over a scheme as colours. A table of
 * pieces is turned into a document and a matching binding, state flags are set by hand, and
 * Prepare() builds the graphs and takes its seeds from those flags, so they must be set before it.
 * Later changes go through States() and SetChanged(), which only record them, until ViewChanged()
 * recolours the elements. Tests read the graphs or the styles worn by the model's items, and
 * compare step-by-step recolouring with a fresh load, finally on a large random network.
 */
#include "viewer/topology/TSchTopoElements.h"
#include "binding/BindingReader.h"
#include "data/Graph.h"
#include "scheme/CSchModel.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace {

const QString deadStyle = QStringLiteral("Обесточен");
const QString groundStyle = QStringLiteral("Заземлен");

// A bay fed from the left:
//
//   bus B1 (1) - breaker Q (1,2) - wire W (2,3) - current transformer CT (3,4) - disconnector QS (4,5)
//   - bus B2 (5) - line L (5 ... 6) - wire W2 (6,7) - ground disconnector QG (7, 0)
//
// The wires are drawn without equipment; everything else is bound, B2 without a usable state.
// Element ids (level 1) are equipment ids (level 2) less 1000.
enum Equipment : int {
    B1 = 1001,
    Q = 1002,
    W = 1003,
    CT = 1004,
    QS = 1005,
    B2 = 1006,
    L = 1007,
    W2 = 1008,
    QG = 1009
};

// One row describes both the drawn element and its binding, so document() and bindingOf() cannot
// disagree about ids.
struct TPiece {
    Equipment id;
    TSchItemType type;
    const char* symbol;
    // Connectivity nodes in terminal order; 0 stands for an end that is not connected.
    QVector<int> nodes;
    const char* className; ///< Empty for an unbound element.
    bool usable;           ///< Its state measurement can be used for topology.
};

// The order of this table is also the order in which wearing() reports, so expected lists must
// follow it.
const TPiece bay[] = {
    {B1, TSchItemType::Bus, "busExt", {1}, "BusbarSection", false},
    {Q, TSchItemType::SwitchingDevice, "breaker", {1, 2}, "Breaker", true},
    {W, TSchItemType::Line, "wire", {2, 3}, "", false},
    {CT, TSchItemType::InstrumentTransformer, "current_transformer", {3, 4}, "CurrentTransformer", false},
    {QS, TSchItemType::SwitchingDevice, "disconnector", {4, 5}, "Disconnector", true},
    {B2, TSchItemType::Bus, "busExt", {5}, "BusbarSection", false},
    {L, TSchItemType::Line, "air_line", {5, 0, 6}, "ACLineSegment", true},
    {W2, TSchItemType::Line, "wire", {6, 7}, "", false},
    {QG, TSchItemType::SwitchingDevice, "groundDisconnector", {7, 0}, "GroundDisconnector", true},
};

constexpr quint32 usable = 0x400;
constexpr quint32 closed = 0x1000;

// Terminal t sets bit 24 + t on top of the usable bit: deadAt({0, 1}) is 0x3000400. The closed bit
// is left out, so a switch given these flags is open unless the caller adds it.
constexpr quint32 deadAt(std::initializer_list<int> terminals)
{
    quint32 flags = usable;
    for (const int t : terminals)
        flags |= 1u << (24 + t);
    return flags;
}

// Same scheme with the bits from 18 on: groundedAt({0, 1}) is 0xC0400. The dead and grounded bits
// do not overlap for the terminals used here.
constexpr quint32 groundedAt(std::initializer_list<int> terminals)
{
    quint32 flags = usable;
    for (const int t : terminals)
        flags |= 1u << (18 + t);
    return flags;
}

TSchDocument document(const TPiece* pieces, int count)
{
    TSchDocument doc;
    doc.pages = {{{800, 200}, QColor(16, 20, 28)}};
    doc.levels = {{"Оборудование", "0", true}};
    // A piece listed twice gives two elements with the same ids, which is how the random network
    // draws a breaker in two places.
    for (int i = 0; i < count; ++i) {
        const TPiece& p = pieces[i];
        TSchElement element;
        element.id = p.id - 1000;
        element.equipmentId = p.id;
        element.type = p.type;
        element.symbol = QString::fromLatin1(p.symbol);
        element.pos = {50.0 + 60 * i, 100};
        element.size = {20, 40};
        // Only lines get a polyline; it has two points even when the piece has three nodes, like
        // L.
        if (p.type == TSchItemType::Line)
            element.points = {{0, 0}, {40, 0}};
        element.nodes = p.nodes;
        doc.elements.append(element);
    }
    // Called once all elements are in, so that the index covers every one of them.
    doc.buildIndex();
    return doc;
}

// Writes one element and one equipment entry for each piece that has a class: Q becomes element 2
// and equipment 1002 with the key "k1002". The unbound wires get no entry, so FindTech() finds
// nothing for them.
QString bindingOf(const TPiece* pieces, int count)
{
    QString xml = QStringLiteral("<drawing>");
    QSet<int> bound;
    for (int i = 0; i < count; ++i)
        if (*pieces[i].className && !bound.contains(pieces[i].id) && (bound.insert(pieces[i].id), true))
            xml += QStringLiteral(R"(<sdeobject rtid="%1"/><techobject rtid="%2" equip="k%2"/>)")
                       .arg(pieces[i].id - 1000)
                       .arg(pieces[i].id);
    return xml + QStringLiteral("</drawing>");
}

class TopoElements : public testing::Test
{
protected:
    TopoElements() { load(bay, int(std::size(bay))); }

    // Opens the document, reads and prepares the binding, then sets class, terminal count and
    // state by hand on what FindTech() finds. Unbound pieces are passed over. The random test
    // calls it a second time to put its own network in place of the bay.
    void load(const TPiece* pieces, int count)
    {
        model.openDocument(document(pieces, count));
        readBinding(bind, bindingOf(pieces, count));
        bind.Prepare();
        for (int i = 0; i < count; ++i)
            if (TSchBindTech* found = bind.FindTech(pieces[i].id)) {
                found->className = QLatin1String(pieces[i].className);
                found->cimTerminals = 2;
                found->stateMeas->inService = true;
                found->stateMeas->valueFlags = pieces[i].usable ? usable : 0;
            }
    }

    // Only for bound equipment: the wires W and W2 have no such object, and the result is
    // dereferenced unchecked.
    TSchBindTech& tech(Equipment id) { return *bind.FindTech(id); }
    // Looks up by equipment id (level 2). This works for the unbound wires too, because document()
    // gives every element an equipment id.
    CSchZironBaseItem* item(Equipment id) { return model.getZironItemFromId(id, 2, 1); }
    bool wears(Equipment id, const QString& style)
    {
        return item(id)->getSelectionStyleNames().contains(style);
    }
    /// The elements that wear the style, in the order of the bay.
    QVector<Equipment> wearing(const QString& style) { return wearing(model, style); }
    // Walks the bay's table whatever model it is given, so pieces of another network are never
    // reported; the random test asks wears() instead.
    static QVector<Equipment> wearing(CSchModel& on, const QString& style)
    {
        QVector<Equipment> found;
        for (const TPiece& p : bay)
            if (const CSchZironBaseItem* shown = on.getZironItemFromId(p.id, 2, 1))
                if (shown->getSelectionStyleNames().contains(style))
                    found.append(p.id);
        return found;
    }
    /// The elements that a fresh load of the bay, its equipment in the states it has now, shows in the
    /// style.
    QVector<Equipment> freshlyWearing(const QString& style)
    {
        // A new model without any styles, but the same binding, so the load sees the states as
        // they stand now. Preparing writes terminal counts into that binding; the bay is the same,
        // so the values do not change.
        CSchModel fresh;
        fresh.openDocument(document(bay, int(std::size(bay))));
        TSchTopoElements loaded;
        loaded.Prepare(&fresh, &bind);
        loaded.ViewAll();
        return wearing(fresh, style);
    }
    /// The topology states of the renderer, passed on as the renderer does.
    void apply(TSchTopoElements& topo, Equipment id, quint32 flags)
    {
        // The flags are stored as well as passed on, because a later Prepare() or freshlyWearing()
        // reads them from the measurement. Each state is 1, 0 or -1, the last meaning that the
        // flags do not settle it. Nothing is drawn until ViewChanged().
        tech(id).stateMeas->valueFlags = flags;
        const TSchTopologyStates states = topo.States(tech(id), flags);
        topo.SetChanged(&tech(id), states.deEnergised, states.grounded);
    }
    void prepare() { topo.Prepare(&model, &bind); }

    CSchModel model;
    TSchBind bind{nullptr};
    // Declared after the model and the binding it works on, so it is destroyed before them.
    TSchTopoElements topo;
};

bool has(const Graph* graph, quint32 id)
{
    return GraphFindNode(graph, id) != nullptr;
}

/// The ids of a graph's nodes.
std::set<quint32> idsOf(const Graph* graph)
{
    std::set<quint32> ids;
    for (const GraphNode* node = GraphNodeFirst(graph); node; node = GraphNodeNext(node))
        ids.insert(node->id);
    return ids;
}

} // namespace

TEST_F(TopoElements, prepareSortsTheElementsIntoActiveAndPassive)
{
    prepare();
    const struct {
        Equipment id;
        bool active;
        bool passive;
    } cases[] = {
        {B1, false, true}, {Q, true, false}, {W, false, true},  {CT, false, true}, {QS, true, false},
        {B2, false, true}, {L, true, false}, {W2, false, true}, {QG, true, false},
    };
    for (const auto& c : cases) {
        // Equipment and connectivity nodes share one graph. The tag is combined with the equipment
        // id to keep the two kinds of entry apart and to tell active from passive.
        EXPECT_EQ(has(topo.all(), c.id | TSchTopoElements::activeTag), c.active) << c.id;
        EXPECT_EQ(has(topo.all(), c.id | TSchTopoElements::passiveTag), c.passive) << c.id;
        EXPECT_EQ(has(topo.passive(), c.id | TSchTopoElements::passiveTag), c.passive) << c.id;
    }
    // The connectivity nodes of every terminal, and none for an unconnected one.
    for (const quint32 node : {1, 2, 3, 4, 5, 6, 7})
        EXPECT_TRUE(has(topo.all(), node)) << node;
    // Node 0 marks an open end, as on the ground disconnector {7, 0} or in the middle of the line
    // {5, 0, 6}. Were it added, all open ends would be joined to each other.
    EXPECT_FALSE(has(topo.all(), 0));

    // A line's terminals are its two ends; a switch's its nodes in order.
    EXPECT_EQ(tech(L).terminalCount, 2);
    EXPECT_EQ(tech(L).terminalMask, 0x3);
    EXPECT_TRUE(tech(L).ownTermState);
    EXPECT_EQ(tech(QG).terminalCount, 2);
    EXPECT_EQ(tech(QG).terminalMask, 0x1);
    EXPECT_TRUE(tech(QG).isSwitch);
    EXPECT_FALSE(tech(Q).ownTermState);
    EXPECT_EQ(GraphFindNode(topo.all(), 6)->word, 3u);
}

TEST_F(TopoElements, terminalsAndKindsFollowTheClassAndTheNodes)
{
    // In these cases transformers of the classes PowerTransformer and PotentialTransformer have
    // half as many terminals as nodes, rounded down: 3 nodes give 1, 4 give 2. Other classes take
    // their nodes as they come, up to four.
    const struct {
        const char* what;
        const char* className;
        QVector<int> nodes;
        bool usable;
        qint8 count;
        // Bit t is set when terminal t is connected. For nodes {11, 12, 0, 14, 15, 16} the first
        // four count and the third is open, which leaves bits 0, 1 and 3: 0xB.
        quint8 mask;
        quint32 tag; ///< 0: not in the topology.
    } cases[] = {
        {"a power transformer drawn with 3 nodes uses one",
         "PowerTransformer",
         {11, 12, 13},
         true,
         1,
         0x1,
         TSchTopoElements::activeTag},
        {"a power transformer of two windings",
         "PowerTransformer",
         {11, 12, 0, 0},
         true,
         2,
         0x3,
         TSchTopoElements::activeTag},
        {"six nodes give four terminals", "Junction", {11, 12, 0, 14, 15, 16}, true, 4, 0xB, 0},
        {"a potential transformer with one terminal is line-like",
         "PotentialTransformer",
         {11, 0},
         true,
         1,
         0x1,
         TSchTopoElements::activeTag},
        {"a potential transformer with two is skipped",
         "PotentialTransformer",
         {11, 12, 0, 0},
         true,
         2,
         0x3,
         0},
        {"a current transformer with a state is passive",
         "CurrentTransformer",
         {11, 12},
         true,
         2,
         0x3,
         TSchTopoElements::passiveTag},
        {"one without a state is passive by its symbol",
         "CurrentTransformer",
         {11, 12},
         false,
         2,
         0x3,
         TSchTopoElements::passiveTag},
        {"an unknown class with one terminal is line-like",
         "EnergyConsumer",
         {11},
         true,
         1,
         0x1,
         TSchTopoElements::activeTag},
        {"a switch without a usable state and a switch symbol is skipped",
         "Breaker",
         {11, 12},
         false,
         2,
         0x3,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the symbol's group type counts here: a current transformer's conducts, a breaker's does not.
        const bool isBreaker = QByteArray(c.className) == "Breaker";
        const TPiece piece{B1,
                           isBreaker ? TSchItemType::SwitchingDevice : TSchItemType::InstrumentTransformer,
                           isBreaker ? "breaker" : "current_transformer",
                           c.nodes,
                           c.className,
                           c.usable};
        // Each case gets its own model, binding and elements, so no terminals or tags carry over
        // from the one before.
        CSchModel own;
        own.openDocument(document(&piece, 1));
        TSchBind ownBind{nullptr};
        readBinding(ownBind, bindingOf(&piece, 1));
        ownBind.Prepare();
        TSchBindTech& t = *ownBind.FindTech(B1);
        t.className = QLatin1String(c.className);
        t.stateMeas->inService = true;
        t.stateMeas->valueFlags = c.usable ? usable : 0;
        TSchTopoElements elements;
        elements.Prepare(&own, &ownBind);
        EXPECT_EQ(t.terminalCount, c.count);
        EXPECT_EQ(t.terminalMask, c.mask);
        // Both tags are compared with the expected one, so an expected tag of 0 demands that the
        // equipment is in the graph under neither.
        EXPECT_EQ(has(elements.all(), B1 | TSchTopoElements::activeTag),
                  c.tag == TSchTopoElements::activeTag);
        EXPECT_EQ(has(elements.all(), B1 | TSchTopoElements::passiveTag),
                  c.tag == TSchTopoElements::passiveTag);
    }
}

TEST_F(TopoElements, entriesWithoutNodesAddNothing)
{
    // A busbar with no nodes at all and a wire with both ends open: the two ways in which an
    // element can have nothing to connect.
    const TPiece pieces[] = {
        {B1, TSchItemType::Bus, "busExt", {}, "BusbarSection", false},
        {W, TSchItemType::Line, "wire", {0, 0}, "", false},
    };
    CSchModel own;
    own.openDocument(document(pieces, 2));
    TSchBind ownBind{nullptr};
    readBinding(ownBind, bindingOf(pieces, 2));
    ownBind.Prepare();
    topo.Prepare(&own, &ownBind);
    EXPECT_EQ(GraphNodeCount(topo.all()), 0);
    EXPECT_EQ(GraphNodeCount(topo.passive()), 0);
}

TEST_F(TopoElements, aLineDeadAtLoadColoursWhatItReachesUpToTheSwitches)
{
    // Set before prepare(), since the seeds are taken from the flags at that point.
    tech(L).stateMeas->valueFlags = deadAt({0, 1});
    prepare();
    // The seeds are the connectivity nodes at the two ends of the line, already in the graph
    // before anything is drawn.
    EXPECT_TRUE(has(topo.dead(), 5));
    EXPECT_TRUE(has(topo.dead(), 6));
    topo.ViewAll();
    // The walk stops at the disconnector and the ground disconnector; neither wears the colour.
    EXPECT_EQ(wearing(deadStyle), (QVector<Equipment>{B2, W2}));
    EXPECT_TRUE(wearing(groundStyle).isEmpty());
    EXPECT_TRUE(model.isUpdateItems());
}

TEST_F(TopoElements, seedsFollowTheKindOfTheEquipment)
{
    // The first three cases show what the closed bit does: dead at terminal 1 alone seeds nothing
    // while the breaker is open, but colours B1, W and CT once it is closed. An open breaker has
    // to be dead on both sides to do the same.
    const struct {
        const char* what;
        Equipment id;
        quint32 flags;
        qint8 cimTerminals;
        QVector<Equipment> dead;
        QVector<Equipment> grounded;
    } cases[] = {
        {"an open breaker dead on one side seeds nothing", Q, deadAt({1}), 2, {}, {}},
        {"an open breaker dead on both sides", Q, deadAt({0, 1}), 2, {B1, W, CT}, {}},
        {"a closed breaker is read terminal by terminal", Q, deadAt({1}) | closed, 2, {B1, W, CT}, {}},
        {"a breaker of three terminals seeds nothing", Q, deadAt({0, 1}), 3, {}, {}},
        {"a grounded disconnector", QS, groundedAt({0, 1}), 2, {}, {W, CT, B2}},
        {"a ground disconnector closed, its one terminal grounded",
         QG,
         groundedAt({0}) | closed,
         2,
         {},
         {W2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The model is shared by all cases, so styles left by the previous one are removed before
        // the next is prepared.
        for (const TPiece& p : bay)
            model.clearAllSelectionStyle(p.id - 1000, 1);
        tech(c.id).cimTerminals = c.cimTerminals;
        tech(c.id).stateMeas->valueFlags = c.flags;
        prepare();
        topo.ViewAll();
        EXPECT_EQ(wearing(deadStyle), c.dead);
        EXPECT_EQ(wearing(groundStyle), c.grounded);
        // Puts the equipment back to a plain live state, so that the next case sees only its own
        // flags.
        tech(c.id).stateMeas->valueFlags = usable;
        tech(c.id).cimTerminals = 2;
    }
}

TEST_F(TopoElements, aChangeRecoloursTheRegionAroundItAndBack)
{
    prepare();
    topo.ViewAll();
    EXPECT_TRUE(wearing(deadStyle).isEmpty());

    // The breaker opens: the disconnector beyond it is dead on both sides, the breaker on one.
    apply(topo, Q, deadAt({1}));
    apply(topo, QS, deadAt({0, 1}));
    apply(topo, L, deadAt({0, 1}));
    EXPECT_TRUE(wearing(deadStyle).isEmpty()) << "not before the refresh";
    topo.ViewChanged();
    EXPECT_EQ(wearing(deadStyle), (QVector<Equipment>{W, CT, B2, W2}));
    // The refresh uses up the recorded changes; left in place, they would be worked through again
    // by the next one.
    EXPECT_EQ(GraphNodeCount(topo.changed()), 0);

    // Closed again, everything goes back.
    apply(topo, Q, usable | closed);
    apply(topo, QS, usable | closed);
    apply(topo, L, usable);
    topo.ViewChanged();
    EXPECT_TRUE(wearing(deadStyle).isEmpty());
    EXPECT_EQ(GraphNodeCount(topo.dead()), 0);
}

TEST_F(TopoElements, groundingComesAndGoesWithTheGroundDisconnector)
{
    prepare();
    // Terminal 0 is the only connected one, so the disconnector counts as wholly grounded and can
    // seed W2.
    apply(topo, QG, groundedAt({0}) | closed);
    topo.ViewChanged();
    EXPECT_EQ(wearing(groundStyle), QVector<Equipment>{W2});
    apply(topo, QG, usable);
    topo.ViewChanged();
    EXPECT_TRUE(wearing(groundStyle).isEmpty());
}

TEST_F(TopoElements, aSwitchOpenedBetweenGroundedPartsLeavesNoGroundOnTheSideThatLostIt)
{
    prepare();
    // All four active pieces report ground on every connected side, so each of the five passive
    // elements is covered.
    apply(topo, Q, groundedAt({0, 1}) | closed);
    apply(topo, QS, groundedAt({0, 1}) | closed);
    apply(topo, L, groundedAt({0, 1}));
    apply(topo, QG, groundedAt({0}) | closed);
    topo.ViewChanged();
    ASSERT_EQ(wearing(groundStyle), (QVector<Equipment>{B1, W, CT, B2, W2}));

    // The breaker opens: grounded on one side, it says nothing of the other, where nothing else stands
    // that could clear the busbar.
    apply(topo, Q, groundedAt({1}));
    topo.ViewChanged();
    // W and CT keep the ground because the disconnector still reports it on both sides. The busbar
    // was held by the breaker alone and loses it.
    EXPECT_EQ(wearing(groundStyle), (QVector<Equipment>{W, CT, B2, W2}));

    // The disconnector opens too: only the line's side keeps the ground.
    apply(topo, QS, groundedAt({1}));
    apply(topo, Q, usable);
    topo.ViewChanged();
    EXPECT_EQ(wearing(groundStyle), (QVector<Equipment>{B2, W2}));
}

TEST_F(TopoElements, aPartToldConflictingStatesShowsWhatAFreshLoadShowsInEitherOrder)
{
    // The wire and the current transformer lie between the breaker and the disconnector, which tell
    // them opposite states; the part must not show whichever told last.
    struct TStep {
        Equipment id;
        quint32 flags;
    };
    // The first four cases come in pairs with the same final states in opposite order and expect
    // the same result: a dead or grounded report outweighs a live one from the other side. With Q
    // dead and QS live, W and CT are dead whichever spoke last.
    const struct {
        const char* what;
        std::vector<TStep> steps;
        QVector<Equipment> dead;
        QVector<Equipment> grounded;
    } cases[] = {
        {"the breaker dead, then the disconnector live",
         {{Q, deadAt({0, 1})}, {QS, usable | closed}},
         {B1, W, CT},
         {}},
        {"the disconnector live, then the breaker dead",
         {{QS, usable | closed}, {Q, deadAt({0, 1})}},
         {B1, W, CT},
         {}},
        {"the breaker grounded, then the disconnector not",
         {{Q, groundedAt({0, 1}) | closed}, {QS, usable | closed}},
         {},
         {B1, W, CT}},
        {"the disconnector not grounded, then the breaker grounded",
         {{QS, usable | closed}, {Q, groundedAt({0, 1}) | closed}},
         {},
         {B1, W, CT}},
        // Partly dead says nothing of either side: the busbar, which only the breaker borders, is live.
        {"the breaker wholly dead, then dead on its far side only",
         {{Q, deadAt({0, 1})}, {Q, deadAt({1})}},
         {},
         {}},
        {"the breaker wholly grounded, then grounded on its far side only",
         {{Q, groundedAt({0, 1})}, {Q, groundedAt({1})}},
         {},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Returns both switches to closed and live before preparing, so that no seed from the
        // previous case remains.
        for (const Equipment id : {Q, QS})
            tech(id).stateMeas->valueFlags = usable | closed;
        prepare();
        topo.ViewAll();
        for (const TStep& step : c.steps) {
            apply(topo, step.id, step.flags);
            // Refreshed after every step, not once at the end; otherwise both reports would be
            // settled together and the order would not be tested.
            topo.ViewChanged();
        }
        EXPECT_EQ(wearing(deadStyle), c.dead);
        EXPECT_EQ(wearing(groundStyle), c.grounded);
        // The same expectation for a load from scratch: step-by-step recolouring and loading must
        // agree.
        EXPECT_EQ(freshlyWearing(deadStyle), c.dead);
        EXPECT_EQ(freshlyWearing(groundStyle), c.grounded);
        for (const TPiece& p : bay)
            model.clearAllSelectionStyle(p.id - 1000, 1);
    }
}

TEST_F(TopoElements, anUnchangedStateMarksNothing)
{
    prepare();
    // With -1 for both states nothing is settled, so the switch must not be recorded as changed.
    topo.SetChanged(&tech(QS), -1, -1);
    EXPECT_EQ(GraphNodeCount(topo.changed()), 0);
    // Passive equipment has no state to apply.
    topo.SetChanged(&tech(CT), 1, 1);
    EXPECT_EQ(GraphNodeCount(topo.changed()), 0);
    EXPECT_EQ(GraphNodeCount(topo.dead()), 0);
}

TEST_F(TopoElements, aRedrawnPassiveElementGetsItsColourBack)
{
    tech(L).stateMeas->valueFlags = deadAt({0, 1});
    prepare();
    topo.ViewAll();
    ASSERT_TRUE(wears(B2, deadStyle));
    // Its redraw takes every style off, as drawing a value does.
    model.clearAllSelectionStyle(B2 - 1000, 1);
    // No state has changed, so without this call the refresh would have no reason to visit the
    // busbar and its colour would stay off. It takes the element's binding entry, hence the
    // element id.
    topo.SetRedrawn(*bind.FindSde(B2 - 1000));
    topo.ViewChanged();
    EXPECT_TRUE(wears(B2, deadStyle));
    EXPECT_EQ(wearing(deadStyle), (QVector<Equipment>{B2, W2}));
}

TEST_F(TopoElements, preparingWithoutAModelForgetsTheScheme)
{
    tech(L).stateMeas->valueFlags = deadAt({0, 1});
    prepare();
    // Without a model the graphs can still be asked for and are empty; the calls that follow must
    // do nothing.
    topo.Prepare(nullptr, nullptr);
    EXPECT_EQ(topo.model(), nullptr);
    EXPECT_EQ(GraphNodeCount(topo.all()), 0);
    EXPECT_EQ(GraphNodeCount(topo.dead()), 0);
    topo.SetChanged(&tech(L), 1, 1);
    topo.ViewAll();
    topo.ViewChanged();
    // The line was dead when the scheme was prepared, so any seed left behind would show here as
    // colour on B2 and W2.
    EXPECT_TRUE(wearing(deadStyle).isEmpty());
}

TEST_F(TopoElements, aCompositeKeepsItsOwnTerminals)
{
    prepare();
    ASSERT_EQ(tech(Q).terminalMask, 0x3);
    // The sub-scheme draws the breaker with its far side unconnected.
    const TPiece subScheme[] = {
        {B1, TSchItemType::Bus, "busExt", {1}, "BusbarSection", false},
        {Q, TSchItemType::SwitchingDevice, "breaker", {1, 0}, "Breaker", true},
    };
    CSchModel sub;
    sub.openDocument(document(subScheme, 2));
    // In this mode the terminals found on the sub-scheme stay inside the object. In the default
    // mode preparing writes them into the shared binding, and the breaker would drop to mask 0x1
    // for the main scheme too.
    TSchTopoElements composite(TSchTopoElements::Terminals::KeptHere);
    composite.Prepare(&sub, &bind);
    EXPECT_EQ(tech(Q).terminalMask, 0x3);
    EXPECT_EQ(tech(Q).terminalCount, 2);

    // Dead on the side the sub-scheme shows: wholly dead there, only partly on the main scheme.
    const quint32 flags = deadAt({0});
    // The same flags read against two masks: the sub-scheme connects only terminal 0, so all it
    // has is dead and the state is 1; the main scheme connects both, one of them is live, and the
    // state is -1. topologyStates() goes by the mask in the binding and agrees with the main
    // scheme.
    EXPECT_EQ(composite.States(tech(Q), flags).deEnergised, 1);
    EXPECT_EQ(topo.States(tech(Q), flags).deEnergised, -1);
    EXPECT_EQ(topologyStates(tech(Q), flags).deEnergised, -1);
    tech(Q).stateMeas->valueFlags = flags;
    composite.SetChanged(&tech(Q), composite.States(tech(Q), flags).deEnergised, 0);
    composite.ViewChanged();
    // Busbar B1 is drawn in both models, but the composite colours only the model it was prepared
    // with.
    EXPECT_TRUE(sub.getZironItemFromId(B1, 2, 1)->getSelectionStyleNames().contains(deadStyle));
    EXPECT_FALSE(wears(B1, deadStyle));
}

TEST_F(TopoElements, manySwitchesTellingInTurnColourAsAFreshLoadOfTheirStates)
{
    // A random meshed network: wires and busbars between breakers, disconnectors and lines, so that
    // several switches border one passive part and tell it opposite states within one refresh, and in
    // any order. Some switches are drawn twice, at other nodes.
    std::minstd_rand random(20240611);
    // Gives a node from 1 to the number passed, never 0, so both ends of each piece are connected.
    // With 70 pieces on 40 nodes, the network is bound to share nodes.
    const auto node = [&](int nodes) { return int(random() % nodes) + 1; };
    std::vector<TPiece> pieces;
    for (int i = 0; i < 70; ++i) {
        const auto id = Equipment(2001 + i);
        // Out of ten values, three give a wire, one a busbar, three a breaker, two a disconnector
        // and one a line with a state of its own.
        const int kind = int(random() % 10);
        if (kind < 3)
            pieces.push_back({id, TSchItemType::Line, "wire", {node(40), node(40)}, "", false});
        else if (kind < 4)
            pieces.push_back({id, TSchItemType::Bus, "busExt", {node(40)}, "BusbarSection", false});
        else if (kind < 7)
            pieces.push_back(
                {id, TSchItemType::SwitchingDevice, "breaker", {node(40), node(40)}, "Breaker", true});
        else if (kind < 9)
            pieces.push_back({id,
                              TSchItemType::SwitchingDevice,
                              "disconnector",
                              {node(40), node(40)},
                              "Disconnector",
                              true});
        else
            pieces.push_back(
                {id, TSchItemType::Line, "air_line", {node(40), 0, node(40)}, "ACLineSegment", true});
    }
    for (int i = 0; i < 6; ++i) {
        // Copied by value, since push_back() may move the vector's contents. The copy keeps its
        // id, so both drawings share one equipment object and one state. Picks that are not
        // breakers are skipped, so there may be fewer than six.
        TPiece again = pieces[random() % pieces.size()];
        if (again.usable && again.className == QByteArray("Breaker")) {
            again.nodes = {node(40), node(40)};
            pieces.push_back(again);
        }
    }
    load(pieces.data(), int(pieces.size()));
    prepare();
    topo.ViewAll();
    // Pointers into the vector, which must not grow from here on. told holds the pieces with a
    // usable state; redrawn holds the wires and busbars, whose colours are the result.
    std::vector<const TPiece*> told, redrawn;
    for (const TPiece& p : pieces)
        (p.usable ? told : redrawn).push_back(&p);
    // The remainder by told.size() below needs at least one entry.
    ASSERT_FALSE(told.empty());

    int roundsDead = 0, roundsGrounded = 0;
    for (int round = 0; round < 600; ++round) {
        SCOPED_TRACE(round);
        // Between one and eight changes go into a single refresh, and the same switch may be told
        // more than once.
        for (int k = int(random() % 8); k >= 0; --k) {
            const TPiece& p = *told[random() % told.size()];
            // Two random bits each for the dead and the grounded flags of terminals 0 and 1, so
            // every mix of none, one or both sides comes up, with the closed bit chosen
            // independently.
            const quint32 flags = usable | (quint32(random() % 4) << 24) | (quint32(random() % 4) << 18)
                                  | (random() % 2 ? closed : 0);
            apply(topo, p.id, flags);
        }
        // A bound passive element drawn again loses its styles until the recolouring.
        if (random() % 3 == 0) {
            const TPiece& p = *redrawn[random() % redrawn.size()];
            // Wires are unbound and have no entry here, so in effect only busbars are redrawn.
            if (TSchBindSde* sde = bind.FindSde(p.id - 1000)) {
                model.clearAllSelectionStyle(p.id - 1000, 1);
                topo.SetRedrawn(*sde);
            }
        }
        topo.ViewChanged();

        TSchTopoElements fresh;
        // Only prepared, never viewed: it works out the dead and grounded graphs from the present
        // flags without touching the styles on the shared model.
        fresh.Prepare(&model, &bind);
        const std::set<quint32> dead = idsOf(fresh.dead());
        const std::set<quint32> grounded = idsOf(fresh.ground());
        // A fatal check, so the run stops in the first round that differs, whose number the trace
        // prints; later rounds would only repeat the difference.
        ASSERT_EQ(idsOf(topo.dead()), dead);
        ASSERT_EQ(idsOf(topo.ground()), grounded);
        for (const TPiece* p : redrawn) {
            // The graphs hold passive elements under their tagged id, next to the plain
            // connectivity nodes. This ties the styles really worn to the graphs just compared.
            const quint32 id = quint32(p->id) | TSchTopoElements::passiveTag;
            ASSERT_EQ(wears(p->id, deadStyle), dead.count(id) != 0) << p->id;
            ASSERT_EQ(wears(p->id, groundStyle), grounded.count(id) != 0) << p->id;
        }
        roundsDead += !dead.empty();
        roundsGrounded += !grounded.empty();
    }
    // The run saw both colours come and go.
    EXPECT_GT(roundsDead, 100);
    EXPECT_GT(roundsGrounded, 100);
}
