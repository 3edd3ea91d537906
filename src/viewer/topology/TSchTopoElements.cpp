/*
 * Turns the model's RTID entries into graphs, splits the passive graph into connected parts and
 * keeps two counts per part, so that a refresh adjusts counts and does not walk the graph. Prepare
 * has to run first: it adds the elements, numbers the parts and then seeds the counts. After that
 * SetChanged and SetRedrawn queue part indices in m_changedParts, and ViewAll or ViewChanged
 * empties that queue and styles the items. The word of a passive node is shared between these
 * steps: its upper bits give the part, its lower bits the styles now shown.
 */
#include "viewer/topology/TSchTopoElements.h"

#include "binding/SchStaticTables.h"
#include "binding/TSchBind.h"
#include "data/Graph.h"
#include "scheme/CSchModel.h"
#include "viewer/CVorSchemeView.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

namespace {

// Bound up with the 0xF masks in toldBy, which read four terminal bits per state; a larger value
// needs wider masks there.
constexpr int maxTerminals = 4;
/// Equipment item levels of the scheme model.
constexpr int equipmentLevel = 2;
constexpr int elementLevel = 1;

/// Bits of a state measurement's flags read here.
constexpr quint32 usableFlag = 0x400;
/// A switching device whose terminals are read one by one: closed, so that one side tells of both.
constexpr quint32 oneByOneFlag = 0x1000;
// Lowest of four adjacent bits, one per terminal: terminal i is read at bit 24 + i, and its
// grounded state at 18 + i.
constexpr int deadBit = 24;
constexpr int groundedBit = 18;
/// A bit of a passive node's word while its part is being numbered.
constexpr quint32 partNumbered = 0x80;
/// What an equipment tells the parts at its terminals.
constexpr quint8 tellsDead = 0x1;
constexpr quint8 tellsGrounded = 0x2;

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

/// One teller more or less of a part's state, when what it tells has turned; true when the state turns
/// with it.
bool recount(quint32& tellers, bool turned, bool tells)
{
    if (!turned)
        return false;
    // With two tellers the count goes 0, 1, 2 and back 1, 0, and only the steps to 1 and to 0
    // report a turn. A link is taken off only after it was counted in, so the count stays at zero
    // or above.
    tellers = tells ? tellers + 1 : tellers - 1;
    return tellers == (tells ? 1u : 0u);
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
    // An active element has a node in allGraph only, so the colour does not spread through it.
    bool active = false;
    quint32 word = 0; ///< Of its terminal nodes in the graph of every element.
    int terminalCount = 0;
    // Model node numbers, with 0 for a terminal that is not connected.
    std::array<int, maxTerminals> terminals{};
};

TSchTopoElements::TSchTopoElements(Terminals terminals)
    : m_terminalsKept(terminals), allGraph(GraphNew(0)), passiveGraph(GraphNew(0)), deadGraph(GraphNew(0)),
      groundGraph(GraphNew(0)), changedGraph(GraphNew(0))
{}

TSchTopoElements::~TSchTopoElements() = default;

void TSchTopoElements::Prepare(CSchModel* model, TSchBind* bind)
{
    // Everything is emptied before the test for null, so that no part index, node pointer into
    // passiveGraph or pointer to the old model and binding outlives this call.
    for (const TGraph* graph : {&allGraph, &passiveGraph, &deadGraph, &groundGraph, &changedGraph})
        GraphClear(graph->get());
    m_terminals.clear();
    m_parts.clear();
    m_linkParts.clear();
    m_elements.clear();
    m_firstElement.clear();
    m_changedParts.clear();
    m_model = nullptr;
    m_bind = nullptr;
    if (!model || !bind)
        return;
    m_model = model;
    m_bind = bind;

    for (int i = 0; i < model->getNumberOfRTID(); ++i) {
        // A fresh element for each entry: element() fills only the terminals it finds and relies
        // on the rest being 0.
        TElement found;
        if (element(i, found))
            addElement(found);
    }
    // Needs the finished passive graph, and must come before seed, which uses the active flags and
    // the link parts set here.
    findParts();
    for (const auto& tech : bind->techs)
        seed(*tech);
}

bool TSchTopoElements::element(int index, TElement& element)
{
    const SCH_SORTED_RTID_INF* entry = m_model->getRTID_ByIndex(index);
    const int n = entry ? entry->numberOfNodes : 0;
    if (n <= 0)
        return false;
    // An index beyond the stored nodes reads as 0, the same as an unconnected terminal.
    const auto node = [&](int i) { return i < entry->nodes.size() ? entry->nodes[i] : 0; };
    const bool conducts = entry->groupTypeId & CSchZironBaseItem::conductsPassively;
    element.rtid = entry->rtid;
    element.tech = m_bind->FindTech(entry->rtid);

    TSchBindTech* tech = element.tech;
    // An entry without bound equipment has no state to read, so it can only be passive. It is
    // taken when its group type conducts and at least one terminal has a node, and it gets no
    // record in m_terminals.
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
    // Built anew below from this scheme's nodes. The switch and transformer flags are only ever
    // raised below, so one already set in the starting value stays.
    terminals.mask = 0;
    if (hasEnds(tech->className)) {
        terminals.count = 2;
        // With five nodes these are nodes 0 and 4; with a single node both ends are the same one.
        element.terminals = {node(0), node(n - 1), 0, 0};
    } else {
        terminals.count = qint8(n);
        // Only the first half of a transformer's nodes count as terminals: 4 nodes give terminals
        // 0 and 1, and 12 nodes give 6, cut to maxTerminals.
        if (isOneOf(tech->className, {"PowerTransformer", "PotentialTransformer"}))
            terminals.count = qint8(terminals.count / 2);
        terminals.count = std::min<qint8>(terminals.count, maxTerminals);
        for (int i = 0; i < terminals.count; ++i)
            element.terminals[i] = node(i);
    }
    element.terminalCount = std::max<int>(terminals.count, 0);
    // Bit i stands for terminal i, so nodes 7, 0, 9 give the mask 0x5.
    for (int i = 0; i < element.terminalCount; ++i)
        if (element.terminals[i] != 0)
            terminals.mask |= quint8(1u << i);

    bool kept = true;
    // Equipment without a usable state stays inactive whatever its class, and joins the passive
    // graph if its group type conducts.
    if (!isUsable(tech->stateMeas)) {
        kept = conducts;
    } else {
        // Equipment with one terminal is read by that terminal's own flag, whatever its class, and
        // the last branch below makes it active for that reason alone.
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
            // Other equipment with several terminals is left out of the graphs, except a current
            // transformer, which stays inactive and so passes the colour on.
            kept = element.active || name == QLatin1String("CurrentTransformer");
        }
    }
    // Stored even when the element is not kept, because States answers from this record too. When
    // several entries share an rtid, the last one gives the terminals.
    m_terminals[tech->rtid].terminals = terminals;
    if (m_terminalsKept == Terminals::WrittenToBinding)
        terminals.writeTo(*tech);
    // The order matters for a transformer with one terminal: it has ownTermState as well and takes
    // the line word.
    if (terminals.ownTermState)
        element.word = lineTerminalWord;
    else if (terminals.isTransformer)
        element.word = transformerTerminalWord;
    return kept;
}

void TSchTopoElements::addElement(const TElement& element)
{
    // The tag keeps equipment ids apart from node numbers in one graph: passive rtid 0x25 becomes
    // 0x10000025. This needs the top four bits of both to be free.
    const quint32 id = quint32(element.rtid) | (element.active ? activeTag : passiveTag);
    GraphNode* all = GraphAppendNode(allGraph.get(), id);
    GraphNode* passive = element.active ? nullptr : GraphAppendNode(passiveGraph.get(), id);
    for (int i = 0; i < element.terminalCount; ++i) {
        const quint32 number = quint32(element.terminals[i]);
        if (number == 0)
            continue;
        GraphNode* terminal = GraphAppendNode(allGraph.get(), number);
        GraphAppendLink(allGraph.get(), all, terminal);
        // An element with word 0 leaves the word of a shared node alone; among the others the last
        // one added decides.
        if (element.tech && element.word != 0)
            terminal->word = element.word;
        // Only passive elements add links here, so active equipment is what separates the parts.
        if (passive)
            GraphAppendLink(passiveGraph.get(), passive, GraphAppendNode(passiveGraph.get(), number));
    }
}

void TSchTopoElements::findParts()
{
    // Breadth first over each part in turn, so that a part's elements come together.
    std::vector<GraphNode*> queue;
    for (GraphNode* start = GraphNodeFirst(passiveGraph.get()); start; start = GraphNodeNext(start)) {
        if (start->word & partNumbered)
            continue;
        const quint32 part = quint32(m_parts.size());
        m_parts.emplace_back();
        // Offsets into m_elements: parts of 2 and 3 elements give 0, 2, 5, where the 5 is the
        // closing entry added after the loop.
        m_firstElement.push_back(int(m_elements.size()));
        queue.assign(1, start);
        // Part 3 gives the word 0x380, which is 0x300 for the part and 0x80 for the mark.
        start->word |= partNumbered | (part << partShift);
        for (std::size_t i = 0; i < queue.size(); ++i) {
            GraphNode* node = queue[i];
            // Connectivity nodes carry the search onward but have no item to style, so they are
            // not listed.
            if ((node->id & tagMask) == passiveTag)
                m_elements.push_back(node);
            for (GraphNode* other : node->links)
                if (!(other->word & partNumbered)) {
                    // Marked when queued rather than when visited, so that a node reached over two
                    // links enters the queue once.
                    other->word |= partNumbered | (part << partShift);
                    queue.push_back(other);
                }
        }
    }
    // Lets the range of the last part end at m_firstElement[p + 1] like the others.
    m_firstElement.push_back(int(m_elements.size()));
    // The mark can go only now, as the loop above skips numbered nodes by it.
    for (GraphNode* node = GraphNodeFirst(passiveGraph.get()); node; node = GraphNodeNext(node))
        node->word &= ~partNumbered;

    // An equipment drawn more than once has the terminals of every drawing linked to its element node.
    for (auto kept = m_terminals.begin(); kept != m_terminals.end(); ++kept) {
        const GraphNode* node = GraphFindNode(allGraph.get(), quint32(kept.key()) | activeTag);
        kept->active = false;
        if (!node || node->links.empty())
            continue;
        kept->active = true;
        kept->firstLink = int(m_linkParts.size());
        // A part met at two terminals is listed twice and so counted twice, both when told and
        // when withdrawn. Terminals without a passive node are left out, so the list may be
        // shorter than the links.
        for (const GraphNode* terminal : node->links)
            if (const GraphNode* passive = GraphFindNode(passiveGraph.get(), terminal->id))
                m_linkParts.push_back(partOf(passive));
        kept->linkParts = int(m_linkParts.size()) - kept->firstLink;
    }
}

std::span<const qint32> TSchTopoElements::linkParts(const TKept& kept) const
{
    // The span points into m_linkParts and holds until the next Prepare.
    return std::span(m_linkParts).subspan(std::size_t(kept.firstLink), std::size_t(kept.linkParts));
}

void TSchTopoElements::seed(TSchBindTech& tech)
{
    const auto kept = m_terminals.find(tech.rtid);
    if (kept != m_terminals.end() && kept->active)
        tell(*kept, toldBy(*kept, tech), false);
}

quint8 TSchTopoElements::toldBy(const TKept& kept, const TSchBindTech& tech)
{
    const TSchTopoTerminals terminals = kept.terminals;
    const quint32 mask = terminals.mask;
    // Without a state measurement the flags read as 0 and nothing is told.
    const quint32 flags = tech.stateMeas ? tech.stateMeas->valueFlags : 0;
    const quint32 dead = (flags >> deadBit) & 0xF;
    const quint32 grounded = (flags >> groundedBit) & 0xF;
    bool tellsItDead = false;
    bool tellsItGrounded = false;
    // A switch with more than two terminals and no ownTermState matches none of these branches and
    // tells nothing.
    if (terminals.ownTermState || (terminals.isSwitch && tech.cimTerminals <= 2 && (flags & oneByOneFlag))) {
        // The mask drops flags of terminals that have no node on this scheme.
        tellsItDead = dead & mask;
        tellsItGrounded = grounded & mask;
    } else if (terminals.isSwitch && tech.cimTerminals <= 2) {
        // One side of an open switch flagged says nothing of which part beside it that is: the
        // equipment beyond tells that part.
        tellsItDead = dead != 0 && dead == mask;
        tellsItGrounded = mask != 0 && grounded == mask;
    } else if (terminals.isTransformer) {
        tellsItDead = dead & mask;
    }
    return (tellsItDead ? tellsDead : 0) | (tellsItGrounded ? tellsGrounded : 0);
}

void TSchTopoElements::SetChanged(TSchBindTech* tech, int dead, int grounded)
{
    if (!tech)
        return;
    const auto kept = m_terminals.find(tech->rtid);
    if (kept == m_terminals.end() || !kept->active)
        return;
    // The two arguments decide only whether to recolour; what is told comes from the flags.
    tell(*kept, toldBy(*kept, *tech), dead == 0 || dead == 1 || grounded == 0 || grounded == 1);
}

void TSchTopoElements::tell(TKept& kept, quint8 now, bool recolour)
{
    // The bits that differ from the last telling: 0x1 before and 0x3 now give 0x2, so only the
    // grounded count moves.
    const quint8 turned = std::exchange(kept.tells, now) ^ now;
    if (turned == 0 && !recolour)
        return;
    // A terminal outside the passive graph reaches no passive element: its state shows nowhere.
    for (const qint32 index : linkParts(kept)) {
        TPart& part = m_parts[std::size_t(index)];
        // Both counts are updated before either result is tested, so that a turn in one cannot
        // skip the other.
        const bool deadTurns = recount(part.dead, turned & tellsDead, now & tellsDead);
        const bool groundTurns = recount(part.grounded, turned & tellsGrounded, now & tellsGrounded);
        if (recolour || deadTurns || groundTurns)
            markChanged(index);
    }
}

int TSchTopoElements::partOf(const GraphNode* passiveNode)
{
    // The shift drops the style bits: 0x330 is part 3. It holds only for passive nodes that
    // findParts has numbered.
    return int(passiveNode->word >> partShift);
}

void TSchTopoElements::markChanged(int part)
{
    TPart& changed = m_parts[std::size_t(part)];
    // The flag keeps a part in the list once, however many links or items report it.
    if (!changed.changed) {
        changed.changed = true;
        m_changedParts.push_back(part);
    }
}

void TSchTopoElements::SetRedrawn(const TSchBindSde& sde)
{
    if (!m_model)
        return;
    const auto redrawn = [this](const CSchZironBaseItem* item) {
        // An item whose equipment is active or not in the graph has no node under this tag and is
        // passed over.
        if (const GraphNode* node =
                GraphFindNode(passiveGraph.get(), quint32(item->getRTID_Tech()) | passiveTag))
            markChanged(partOf(node));
    };
    // A composite window draws the items of the element's equipment, which it finds by equipment id.
    if (m_terminalsKept == Terminals::KeptHere) {
        for (const TSchBindTech* tech : sde.techs)
            if (const CSchZironBaseItem* item = m_model->getZironItemFromId(tech->rtid, equipmentLevel, 1))
                redrawn(item);
        return;
    }
    // Items are numbered from 1, and the first null ends the loop.
    for (int n = 1; const CSchZironBaseItem* item = m_model->getZironItemFromId(sde.rtid, elementLevel, n);
         ++n)
        redrawn(item);
}

void TSchTopoElements::ViewAll()
{
    if (!m_model)
        return;
    // The list and the flags must be cleared together: a part left flagged but unlisted would not
    // be queued again by markChanged.
    for (const int part : std::exchange(m_changedParts, {}))
        m_parts[std::size_t(part)].changed = false;

    // Updating is switched back on at the end only if it was on here, so a caller that had
    // suspended it keeps it suspended.
    const bool updating = m_model->isUpdateItems();
    if (updating)
        m_model->setUpdateItems(false);
    const QString& deadStyle = SchSSLProp[SchSSLRow::DeEnergised].name;
    const QString& groundStyle = SchSSLProp[SchSSLRow::Grounded].name;
    for (GraphNode* node = GraphNodeFirst(passiveGraph.get()); node; node = GraphNodeNext(node)) {
        if ((node->id & tagMask) != passiveTag)
            continue;
        const TPart& part = m_parts[std::size_t(partOf(node))];
        const bool isDead = part.dead != 0;
        const bool isGrounded = part.grounded != 0;
        if (!isDead && !isGrounded)
            continue;
        // Without its tag the id is the equipment's rtid again.
        CSchZironBaseItem* item = m_model->getZironItemFromId(int(node->id & ~tagMask), equipmentLevel, 1);
        if (!item)
            continue;
        if (isDead) {
            m_model->setSelectionStyle(item, deadStyle, true);
            // Records the style as worn, which is what lets restyle take it off later.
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
    if (m_changedParts.empty())
        return;
    // In the order of the parts, which is that of the passive graph: its elements lie together.
    std::vector<int> changed = std::exchange(m_changedParts, {});
    std::sort(changed.begin(), changed.end());
    // Done before the colouring test, so that changes dropped there can be queued again.
    for (const int part : changed)
        m_parts[std::size_t(part)].changed = false;
    // The part counts are kept whether or not colouring is on, so a later ViewAll still draws the
    // present state.
    if (!m_model || !isColouringOn())
        return;
    const QString& deadStyle = SchSSLProp[SchSSLRow::DeEnergised].name;
    const QString& groundStyle = SchSSLProp[SchSSLRow::Grounded].name;
    for (const int part : changed) {
        const TPart& state = m_parts[std::size_t(part)];
        for (int i = m_firstElement[std::size_t(part)]; i < m_firstElement[std::size_t(part) + 1]; ++i) {
            GraphNode* node = m_elements[std::size_t(i)];
            CSchZironBaseItem* item =
                m_model->getZironItemFromId(int(node->id & ~tagMask), equipmentLevel, 1);
            if (!item)
                continue;
            // The two styles are set and cleared apart from each other; an element can wear both.
            restyle(item, node, state.dead != 0, deadStyle, shownDeEnergised);
            restyle(item, node, state.grounded != 0, groundStyle, shownGrounded);
        }
    }
}

void TSchTopoElements::restyle(CSchZironBaseItem* item, GraphNode* node, bool member, const QString& style,
                               quint32 shownBit)
{
    // A member is styled again even when its bit says so: a redraw may have taken the style off.
    if (member) {
        m_model->setSelectionStyle(item, style, true);
        node->word |= shownBit;
    } else if (node->word & shownBit) {
        // Only a style recorded as shown is taken off, which spares the model a call for elements
        // that never wore it.
        m_model->setSelectionStyle(item, style, false);
        node->word &= ~shownBit;
    }
}

const Graph* TSchTopoElements::gather(bool (*in)(const TPart&), const TGraph& into) const
{
    // The graph is filled anew at each request and holds node ids without their links.
    GraphClear(into.get());
    for (const GraphNode* node = GraphNodeFirst(passiveGraph.get()); node; node = GraphNodeNext(node))
        if (in(m_parts[std::size_t(partOf(node))]))
            GraphAppendNode(into.get(), node->id);
    return into.get();
}

bool TSchTopoElements::isColouringOn() const
{
    // A binding that no viewer shows, as in a test of the rules alone, is coloured.
    return !m_bind || !m_bind->view || m_bind->view->isTopologyGround();
}

TSchTopologyStates TSchTopoElements::States(const TSchBindTech& tech, quint32 flags) const
{
    // Equipment without a record for this scheme is answered from the terminals taken from the
    // equipment itself.
    const auto kept = m_terminals.find(tech.rtid);
    return topologyStates(kept != m_terminals.end() ? kept->terminals : TSchTopoTerminals::of(tech),
                          tech.cimTerminals, flags);
}
