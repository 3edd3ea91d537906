#include "viewer/topology/TSchTopoElements.h"

#include "binding/SchStaticTables.h"
#include "binding/TSchBind.h"
#include "data/Graph.h"
#include "scheme/CSchModel.h"
#include "viewer/CVorSchemeView.h"

#include <algorithm>
#include <array>
#include <span>

namespace {

constexpr int maxTerminals = 4;
/// Equipment item levels of the scheme model.
constexpr int equipmentLevel = 2;
constexpr int elementLevel = 1;

/// Bits of a state measurement's flags read here.
constexpr quint32 usableFlag = 0x400;
/// A switching device whose terminals are read one by one: closed, so that one side tells of both.
constexpr quint32 oneByOneFlag = 0x1000;
constexpr int deadBit = 24;
constexpr int groundedBit = 18;

/// Words of the terminal nodes in the graph of every element, for the graph component's use.
constexpr quint32 lineTerminalWord = 3;
constexpr quint32 transformerTerminalWord = 1;

bool isUsable(const TSchBindMeas* state)
{
    return state && state->inService && !state->deleted && (state->valueFlags & usableFlag);
}

bool isOneOf(const QString& name, std::initializer_list<const char*> names)
{
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == QLatin1String(n); });
}

/// The two ends of a line are its first and last node; its taps between take no part.
bool hasEnds(const QString& className)
{
    return isOneOf(className, {"ACLineSegment", "PetersenCoil"});
}

using TOwnedGraph = std::unique_ptr<Graph, void (*)(Graph*)>;

/// The part of `graph` connected to the nodes of `seeds`.
TOwnedGraph reached(const Graph* seeds, const Graph* graph)
{
    return {GraphXor(seeds, graph), GraphDelete};
}

std::vector<quint32> idsOf(const Graph* graph)
{
    std::vector<quint32> ids;
    ids.reserve(std::size_t(GraphNodeCount(graph)));
    for (const GraphNode* node = GraphNodeFirst(graph); node; node = GraphNodeNext(node))
        ids.push_back(node->id);
    return ids;
}

} // namespace

int _AddNode(unsigned int, unsigned int nodeId, void* graph)
{
    GraphAppendNode(static_cast<Graph*>(graph), nodeId);
    return 1;
}

int _DelNode(unsigned int, unsigned int nodeId, void* graph)
{
    GraphDeleteNode(static_cast<Graph*>(graph), nodeId);
    return 1;
}

void TSchTopoElements::TGraphDelete::operator()(Graph* graph) const
{
    GraphDelete(graph);
}

/// One element of the scheme as the topology takes it.
struct TSchTopoElements::TElement {
    qint32 rtid = 0;
    TSchBindTech* tech = nullptr;
    bool active = false;
    quint32 word = 0; ///< Of its terminal nodes in the graph of every element.
    int terminalCount = 0;
    std::array<int, maxTerminals> terminals{};
};

TSchTopoElements::TSchTopoElements(Terminals terminals)
    : m_terminalsKept(terminals), allGraph(GraphNew(0)), passiveGraph(GraphNew(0)), deadGraph(GraphNew(0)),
      groundGraph(GraphNew(0)), changedGraph(GraphNew(0))
{}

TSchTopoElements::~TSchTopoElements() = default;

void TSchTopoElements::Prepare(CSchModel* model, TSchBind* bind)
{
    for (const TGraph* graph : {&allGraph, &passiveGraph, &deadGraph, &groundGraph, &changedGraph})
        GraphClear(graph->get());
    m_terminals.clear();
    m_model = nullptr;
    m_bind = nullptr;
    if (!model || !bind)
        return;
    m_model = model;
    m_bind = bind;

    for (int i = 0; i < model->getNumberOfRTID(); ++i) {
        TElement found;
        if (element(i, found))
            addElement(found);
    }
    for (const auto& tech : bind->techs)
        seed(*tech);
}

bool TSchTopoElements::element(int index, TElement& element)
{
    const SCH_SORTED_RTID_INF* entry = m_model->getRTID_ByIndex(index);
    const int n = entry ? entry->numberOfNodes : 0;
    if (n <= 0)
        return false;
    const auto node = [&](int i) { return i < entry->nodes.size() ? entry->nodes[i] : 0; };
    const int groupType = entry->item ? entry->item->getGroupTypeId() : 0;
    const bool conducts = groupType & CSchZironBaseItem::conductsPassively;
    element.rtid = entry->rtid;
    element.tech = m_bind->FindTech(entry->rtid);

    TSchBindTech* tech = element.tech;
    if (!tech) {
        element.terminalCount = std::min(n, maxTerminals);
        for (int i = 0; i < element.terminalCount; ++i)
            element.terminals[i] = node(i);
        const bool connected = std::any_of(element.terminals.begin(), element.terminals.end(),
                                           [](int number) { return number != 0; });
        return connected && conducts;
    }

    TSchTopoTerminals terminals =
        m_terminalsKept == Terminals::KeptHere ? TSchTopoTerminals() : TSchTopoTerminals::of(*tech);
    terminals.mask = 0;
    if (hasEnds(tech->className)) {
        terminals.count = 2;
        element.terminals = {node(0), node(n - 1), 0, 0};
    } else {
        terminals.count = qint8(n);
        if (isOneOf(tech->className, {"PowerTransformer", "PotentialTransformer"}))
            terminals.count = qint8(terminals.count / 2);
        terminals.count = std::min<qint8>(terminals.count, maxTerminals);
        for (int i = 0; i < terminals.count; ++i)
            element.terminals[i] = node(i);
    }
    element.terminalCount = std::max<int>(terminals.count, 0);
    for (int i = 0; i < element.terminalCount; ++i)
        if (element.terminals[i] != 0)
            terminals.mask |= quint8(1u << i);

    bool kept = true;
    if (!isUsable(tech->stateMeas)) {
        kept = conducts;
    } else {
        terminals.ownTermState = terminals.count == 1;
        const QString& name = tech->className;
        if (hasEnds(name)) {
            terminals.ownTermState = true;
            element.active = true;
        } else if (isOneOf(name,
                           {"GroundDisconnector", "EmulatedSwitch", "Disconnector", "Breaker", "Fuse"})) {
            terminals.isSwitch = true;
            element.active = true;
        } else if (name == QLatin1String("PowerTransformer")) {
            terminals.isTransformer = true;
            element.active = true;
        } else {
            element.active = terminals.ownTermState;
            kept = element.active || name == QLatin1String("CurrentTransformer");
        }
    }
    TKept& onScheme = m_terminals[tech->rtid];
    onScheme.terminals = terminals;
    for (int i = 0; i < maxTerminals; ++i)
        onScheme.nodes[i] = i < element.terminalCount ? quint32(element.terminals[i]) : 0;
    if (m_terminalsKept == Terminals::WrittenToBinding)
        terminals.writeTo(*tech);
    if (terminals.ownTermState)
        element.word = lineTerminalWord;
    else if (terminals.isTransformer)
        element.word = transformerTerminalWord;
    return kept;
}

void TSchTopoElements::addElement(const TElement& element)
{
    const quint32 id = quint32(element.rtid) | (element.active ? activeTag : passiveTag);
    GraphNode* all = GraphAppendNode(allGraph.get(), id);
    GraphNode* passive = element.active ? nullptr : GraphAppendNode(passiveGraph.get(), id);
    for (int i = 0; i < element.terminalCount; ++i) {
        const quint32 number = quint32(element.terminals[i]);
        if (number == 0)
            continue;
        GraphNode* terminal = GraphAppendNode(allGraph.get(), number);
        GraphAppendLink(allGraph.get(), all, terminal);
        if (element.tech && element.word != 0)
            terminal->word = element.word;
        if (passive)
            GraphAppendLink(passiveGraph.get(), passive, GraphAppendNode(passiveGraph.get(), number));
    }
}

void TSchTopoElements::seed(TSchBindTech& tech)
{
    const GraphNode* node = GraphFindNode(allGraph.get(), quint32(tech.rtid) | activeTag);
    if (!node)
        return;
    const TSchTopoTerminals terminals = m_terminals.value(tech.rtid).terminals;
    const quint32 mask = terminals.mask;
    const quint32 flags = tech.stateMeas ? tech.stateMeas->valueFlags : 0;
    const quint32 dead = (flags >> deadBit) & 0xF;
    const quint32 grounded = (flags >> groundedBit) & 0xF;
    bool seedDead = false;
    bool seedGrounded = false;
    if (terminals.ownTermState || (terminals.isSwitch && tech.cimTerminals <= 2 && (flags & oneByOneFlag))) {
        seedDead = dead & mask;
        seedGrounded = grounded & mask;
    } else if (terminals.isSwitch && tech.cimTerminals <= 2) {
        seedDead = dead != 0 && dead == mask;
        seedGrounded = mask != 0 && grounded == mask;
    } else if (terminals.isTransformer) {
        seedDead = dead & mask;
    }
    for (const GraphNode* terminal : node->links) {
        if (seedDead)
            GraphAppendNode(deadGraph.get(), terminal->id);
        if (seedGrounded)
            GraphAppendNode(groundGraph.get(), terminal->id);
    }
}

void TSchTopoElements::SetChanged(TSchBindTech* tech, int dead, int grounded)
{
    if (!tech)
        return;
    const GraphNode* node = GraphFindNode(allGraph.get(), quint32(tech->rtid) | activeTag);
    if (!node || node->links.empty())
        return;
    for (const GraphNode* terminal : node->links) {
        const quint32 id = terminal->id;
        if (dead == 1) {
            walkPassive(id, _AddNode, deadGraph.get());
            GraphAppendNode(deadGraph.get(), id);
        } else if (dead == 0) {
            walkPassive(id, _DelNode, deadGraph.get());
            GraphDeleteNode(deadGraph.get(), id);
        }
        if (grounded == 1) {
            GraphAppendNode(groundGraph.get(), id);
        } else if (grounded == 0) {
            clearGround(id);
        }
        if (dead == 0 || dead == 1 || grounded == 0 || grounded == 1)
            GraphAppendNode(changedGraph.get(), id);
    }
    if (grounded == -1)
        clearUngroundedSide(*tech);
}

void TSchTopoElements::clearUngroundedSide(const TSchBindTech& tech)
{
    const auto kept = m_terminals.find(tech.rtid);
    if (kept == m_terminals.end() || !isUsable(tech.stateMeas))
        return;
    const quint32 mask = kept->terminals.mask;
    const quint32 grounded = (tech.stateMeas->valueFlags >> groundedBit) & mask;
    if (grounded == 0 || grounded == mask)
        return;
    for (int i = 0; i < maxTerminals; ++i) {
        const quint32 id = kept->nodes[i];
        if (!(mask & (1u << i)) || (grounded & (1u << i)) || id == 0)
            continue;
        clearGround(id);
        GraphAppendNode(changedGraph.get(), id);
    }
}

void TSchTopoElements::clearGround(quint32 terminal)
{
    // The passive part around a terminal that is not grounded is all one conductor, so no seed in it
    // stands, whichever equipment left it there: grounds go as de-energised nodes do.
    walkPassive(terminal, _DelNode, groundGraph.get());
    GraphDeleteNode(groundGraph.get(), terminal);
}

void TSchTopoElements::walkPassive(quint32 from, GraphNodeCallback callback, Graph* graph)
{
    for (const GraphNode* node : GraphWalk(passiveGraph.get(), std::span(&from, 1)))
        callback(0, node->id, graph);
}

void TSchTopoElements::SetRedrawn(const TSchBindSde& sde)
{
    if (!m_model)
        return;
    const auto redrawn = [this](const CSchZironBaseItem* item) {
        const quint32 id = quint32(item->getRTID_Tech()) | passiveTag;
        if (GraphFindNode(passiveGraph.get(), id))
            GraphAppendNode(changedGraph.get(), id);
    };
    // A composite window draws the items of the element's equipment, which it finds by equipment id.
    if (m_terminalsKept == Terminals::KeptHere) {
        for (const TSchBindTech* tech : sde.techs)
            if (const CSchZironBaseItem* item = m_model->getZironItemFromId(tech->rtid, equipmentLevel, 1))
                redrawn(item);
        return;
    }
    for (int n = 1; const CSchZironBaseItem* item = m_model->getZironItemFromId(sde.rtid, elementLevel, n);
         ++n)
        redrawn(item);
}

void TSchTopoElements::ViewAll()
{
    if (!m_model)
        return;
    const auto dead = reached(deadGraph.get(), passiveGraph.get());
    const auto grounded = reached(groundGraph.get(), passiveGraph.get());
    GraphClear(changedGraph.get());

    const bool updating = m_model->isUpdateItems();
    if (updating)
        m_model->setUpdateItems(false);
    const QString& deadStyle = SchSSLProp[SchSSLRow::DeEnergised].name;
    const QString& groundStyle = SchSSLProp[SchSSLRow::Grounded].name;
    for (GraphNode* node = GraphNodeFirst(passiveGraph.get()); node; node = GraphNodeNext(node)) {
        if ((node->id & tagMask) != passiveTag)
            continue;
        const bool isDead = GraphFindNode(dead.get(), node->id);
        const bool isGrounded = GraphFindNode(grounded.get(), node->id);
        if (!isDead && !isGrounded)
            continue;
        CSchZironBaseItem* item = m_model->getZironItemFromId(int(node->id & ~tagMask), equipmentLevel, 1);
        if (!item)
            continue;
        if (isDead) {
            m_model->setSelectionStyle(item, deadStyle, true);
            node->word |= shownDeEnergised;
        }
        if (isGrounded) {
            m_model->setSelectionStyle(item, groundStyle, true);
            node->word |= shownGrounded;
        }
    }
    if (updating)
        m_model->setUpdateItems(true);
}

void TSchTopoElements::ViewChanged()
{
    if (GraphNodeCount(changedGraph.get()) == 0)
        return;
    const auto region = GraphWalk(passiveGraph.get(), idsOf(changedGraph.get()));
    GraphClear(changedGraph.get());
    if (!m_model || !isColouringOn())
        return;
    restyle(region, deadGraph.get(), SchSSLProp[SchSSLRow::DeEnergised].name, shownDeEnergised);
    restyle(region, groundGraph.get(), SchSSLProp[SchSSLRow::Grounded].name, shownGrounded);
}

void TSchTopoElements::restyle(const std::vector<GraphNode*>& region, const Graph* seeds,
                               const QString& style, quint32 shownBit)
{
    // The region holds whole parts of the passive graph, so the walk from its seeds stays inside it and
    // costs no more than the region: the refresh must not pay for the whole de-energised network.
    std::vector<quint32> inside;
    for (const GraphNode* node : region)
        if (GraphFindNode(seeds, node->id))
            inside.push_back(node->id);
    GraphWalk(passiveGraph.get(), inside);
    for (GraphNode* node : region) {
        if ((node->id & tagMask) != passiveTag)
            continue;
        CSchZironBaseItem* item = m_model->getZironItemFromId(int(node->id & ~tagMask), equipmentLevel, 1);
        if (!item)
            continue;
        // A member is styled again even when its bit says so: a redraw may have taken the style off.
        if (GraphWalked(passiveGraph.get(), node)) {
            m_model->setSelectionStyle(item, style, true);
            node->word |= shownBit;
        } else if (node->word & shownBit) {
            m_model->setSelectionStyle(item, style, false);
            node->word &= ~shownBit;
        }
    }
}

bool TSchTopoElements::isColouringOn() const
{
    // A binding that no viewer shows, as in a test of the rules alone, is coloured.
    return !m_bind || !m_bind->view || m_bind->view->isTopologyGround();
}

TSchTopologyStates TSchTopoElements::States(const TSchBindTech& tech, quint32 flags) const
{
    const auto kept = m_terminals.find(tech.rtid);
    return topologyStates(kept != m_terminals.end() ? kept->terminals : TSchTopoTerminals::of(tech),
                          tech.cimTerminals, flags);
}
