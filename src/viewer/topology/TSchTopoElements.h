#pragma once

#include "viewer/live/TSchTopologyStates.h"

#include <QHash>
#include <QtGlobal>

#include <memory>
#include <span>
#include <vector>

class CSchModel;
class CSchZironBaseItem;
class TSchBind;
class TSchBindSde;
class TSchBindTech;
struct Graph;
struct GraphNode;

/// The topology colouring of one shown scheme: it spreads the de-energised and grounded terminals that
/// the server flags on switching devices, lines and transformers over the passive parts of the drawing
/// (busbars, connections, current transformers, elements without a state of their own) and gives every
/// passive element so reached the selection style "Обесточен" or "Заземлен". Two graphs hold the
/// network:
///
/// - every element node and connectivity node with the links between them;
/// - the passive element nodes and their connectivity nodes, which the colour spreads over.
///
/// A connectivity node is the model's node number of a terminal; an element node is its equipment id
/// tagged `passiveTag` or `activeTag`. It points to the scheme model and the binding, which it does not
/// own, from one `Prepare` to the next: whoever deletes them prepares it with null first.
///
/// Each equipment tells every part at its terminals whether it is de-energised and whether grounded,
/// read from its state flags now by one rule, at a load and at a refresh alike (`toldBy`). A part is
/// de-energised while any equipment at its border tells it so, and grounded likewise: the part counts
/// the links that tell it each, and the equipment keeps what it tells now. So a part's colour is a
/// function of the present flags around it, whatever the order in which they came, the same after any
/// refreshes as after a fresh load; a switch that opens takes away the ground it told while closed.
/// Where those flags conflict, one terminal de-energised and another live on one part, the part shows
/// de-energised. A refresh costs what its changed equipment touches, however large the parts they
/// border.
///
/// Who keeps the terminals. The viewer's instance writes the terminal count and mask and the kind flags
/// into the binding's equipment objects, where the renderer, the menus and the lists read them. A
/// composite window shows a sub-scheme of equipment from that same binding, which may connect fewer
/// terminals of an equipment; its instance is made with `Terminals::KeptHere` and keeps its own, so that
/// one dead terminal on the sub-scheme never reads as a wholly dead equipment on the main scheme. Its
/// renderer takes the states from `States`, which answers from the terminals of this scheme.
///
/// Everything runs on the GUI thread.
class TSchTopoElements
{
public:
    enum class Terminals { WrittenToBinding, KeptHere };

    static constexpr quint32 passiveTag = 0x10000000;
    static constexpr quint32 activeTag = 0x20000000;
    static constexpr quint32 tagMask = 0xF0000000;
    /// Bits of a node's word in the passive graph: the style the element wears now; the bits from
    /// `partShift` up number the part the node lies in.
    static constexpr quint32 shownDeEnergised = 0x10;
    static constexpr quint32 shownGrounded = 0x20;
    static constexpr int partShift = 8;

    explicit TSchTopoElements(Terminals terminals = Terminals::WrittenToBinding);
    ~TSchTopoElements();
    TSchTopoElements(const TSchTopoElements&) = delete;
    TSchTopoElements& operator=(const TSchTopoElements&) = delete;

    /// Rebuilds every graph for the scheme now in the model and seeds them from the state flags of its
    /// equipment; with a null model or binding it only empties them.
    void Prepare(CSchModel* model, TSchBind* bind);
    /// Takes the new state of one equipment: what it tells its parts is read again from its state
    /// flags, as at a load. `dead` and `grounded` are the states the renderer read of the same flags,
    /// each -1 (partial or unknown), 0 or 1: when either is 0 or 1 the parts at its terminals are
    /// recoloured by the next `ViewChanged` even if their state stays, otherwise only those whose state
    /// turns. Passive equipment and equipment not on this scheme are ignored.
    void SetChanged(TSchBindTech* tech, int dead, int grounded);
    /// Redrawing an element takes all its styles off, also those of topology, which are no state of the
    /// element itself: its passive equipment is recoloured by the next `ViewChanged`.
    void SetRedrawn(const TSchBindSde& sde);
    /// Colours every passive element reached from the seeds, with the model's repainting suspended. It
    /// only adds styles.
    void ViewAll();
    /// Recolours the passive region around the nodes changed since the last call, adding and removing
    /// styles; while the viewer of the binding shows no topology it only forgets the changes.
    void ViewChanged();

    /// The topology states of an equipment from its state flags, by the terminals of this scheme.
    TSchTopologyStates States(const TSchBindTech& tech, quint32 flags) const;

    CSchModel* model() const { return m_model; }
    TSchBind* binding() const { return m_bind; }
    const Graph* all() const { return allGraph.get(); }
    const Graph* passive() const { return passiveGraph.get(); }
    /// The nodes of the passive graph that are de-energised, grounded or to be recoloured, gathered
    /// when asked, for a look from outside; each graph is valid until it is asked for again.
    const Graph* dead() const
    {
        return gather([](const TPart& part) { return part.dead != 0; }, deadGraph);
    }
    const Graph* ground() const
    {
        return gather([](const TPart& part) { return part.grounded != 0; }, groundGraph);
    }
    const Graph* changed() const
    {
        return gather([](const TPart& part) { return part.changed; }, changedGraph);
    }

private:
    struct TGraphDelete {
        void operator()(Graph* graph) const;
    };
    using TGraph = std::unique_ptr<Graph, TGraphDelete>;

    struct TElement;
    /// The state of one connected part of the passive graph: how many links of equipment at its border
    /// tell it de-energised and grounded, one for each terminal of each drawing.
    struct TPart {
        quint32 dead = 0;
        quint32 grounded = 0;
        bool changed = false; ///< To be recoloured by the next `ViewChanged`.
    };
    struct TKept;

    /// The element of one RTID entry, or none when the entry takes no part in topology.
    bool element(int index, TElement& element);
    void addElement(const TElement& element);
    /// Numbers the parts of the passive graph and finds the parts at the terminals of active elements.
    void findParts();
    void seed(TSchBindTech& tech);
    /// What the equipment tells the parts at its terminals by its state flags now, `tellsDead` and
    /// `tellsGrounded`: a line and a closed switch tell all of them so when any of its terminals is
    /// flagged, an open switch of two terminals only when all are, a transformer tells de-energised
    /// only, other equipment nothing.
    static quint8 toldBy(const TKept& kept, const TSchBindTech& tech);
    /// Counts what the equipment tells now in place of what it told before; its parts whose state turns,
    /// or all of them with `recolour`, are marked to be recoloured.
    void tell(TKept& kept, quint8 now, bool recolour);
    static int partOf(const GraphNode* passiveNode);
    std::span<const qint32> linkParts(const TKept& kept) const;
    void markChanged(int part);
    /// Sets or clears one style on an element of a recoloured part.
    void restyle(CSchZironBaseItem* item, GraphNode* node, bool member, const QString& style,
                 quint32 shownBit);
    bool isColouringOn() const;
    const Graph* gather(bool (*in)(const TPart&), const TGraph& into) const;

    const Terminals m_terminalsKept;
    CSchModel* m_model = nullptr;
    TSchBind* m_bind = nullptr;
    /// What this scheme gives each equipment, by its rtid: its terminals, and whether it is active. An
    /// active equipment has the parts at the terminals linked to its element node in `m_linkParts`, and
    /// what it tells them now.
    struct TKept {
        TSchTopoTerminals terminals;
        bool active = false;
        quint8 tells = 0;
        int firstLink = 0;
        int linkParts = 0;
    };
    QHash<qint32, TKept> m_terminals;
    std::vector<qint32> m_linkParts;

    TGraph allGraph;
    TGraph passiveGraph;
    std::vector<TPart> m_parts;
    /// The passive element nodes part by part: those of part p from `m_firstElement[p]` to
    /// `m_firstElement[p + 1]`.
    std::vector<GraphNode*> m_elements;
    std::vector<int> m_firstElement;
    std::vector<int> m_changedParts;
    mutable TGraph deadGraph;
    mutable TGraph groundGraph;
    mutable TGraph changedGraph;
};

/// Walk callbacks: append the node to, or delete it from, the graph given as context.
/// They answer 1.
int _AddNode(unsigned int unused, unsigned int nodeId, void* graph);
int _DelNode(unsigned int unused, unsigned int nodeId, void* graph);
