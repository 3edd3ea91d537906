/*
 * Generates a power network by appending substations until their bound elements reach the
 * requested size, each one a bus with its own feed and a run of radial bays. A builder makes one
 * network, filled in place, with the current substation's id and a bay counter as shared state.
 * That id has to be set before nodes and equipment are added, since both copy it. Nothing is
 * random, so equal sizes give equal networks; the bench relies on this when it makes the network
 * again to count its marks.
 */
#include "measure/TBenchNetwork.h"

namespace {

constexpr int baysPerSubstation = 10;
constexpr int substationsPerRow = 16;
constexpr double kV = 10;
// The places of one substation, from its top left corner. A bay is a column; its labels stand to the
// right of its symbols, so columns keep a label's width apart.
constexpr double bayWidth = 100;
constexpr double firstBay = 120;
constexpr double substationWidth = firstBay + baysPerSubstation * bayWidth + 160;
constexpr double substationHeight = 380;
constexpr double busY = 40;
constexpr double busX = 40;
// A switch is 40 high with its terminals at the ends; the load hangs 15 below its terminal.
constexpr double upperDisconnectorY = busY + 20;
constexpr double breakerY = busY + 90;
constexpr double lowerDisconnectorY = busY + 160;
constexpr double loadY = busY + 280;
constexpr double feedY = busY + 20;
constexpr int openEvery = 50;
constexpr int markEvery = 25;
constexpr char markType[] = "ne-vklyuchat";

using Equipment = TSiteNetwork::Equipment;

class TBuilder
{
public:
    TSiteNetwork build(int elements)
    {
        m_network.name = QStringLiteral("Стенд производительности");
        m_network.markGroups.push_back({QStringLiteral("zapret"), QStringLiteral("Запрещающие плакаты")});
        TSiteNetwork::MarkType type;
        type.id = QLatin1String(markType);
        type.group = QStringLiteral("zapret");
        type.caption = QStringLiteral("Не включать! Работают люди");
        type.params = QStringLiteral("FileName=ne-vklyuchat.svg,Scale=-2");
        type.offTU = true;
        type.classes = QStringList{QStringLiteral("Breaker")};
        m_network.markTypes.push_back(type);
        for (int s = 0, placed = 0; placed < elements; ++s) {
            // With 100 elements the first substation works out at 13 bays, is cut to 10 and places
            // 84. For the 16 left, 12 / 8 + 1 gives 2 bays, 20 elements more, so the network ends
            // at 104. The 4 and 8 here must agree with boundElements().
            const int bays = std::min(baysPerSubstation, std::max(1, (elements - placed - 4) / 8 + 1));
            substation(s, bays);
            placed += BenchNetwork::boundElements(bays);
        }
        // A member is not moved by a plain return, so without the move the whole network would be
        // copied. The builder is spent afterwards.
        return std::move(m_network);
    }

private:
    // Hands the id back so that a caller can register a node and name it at once. The node stays
    // last in the list until the next call, which is how substation() finds the bus to place it.
    QString node(const QString& id)
    {
        m_network.nodes.push_back({id, {}, m_substation, kV, {}, {}});
        return id;
    }

    /// Valid until the next one is added.
    Equipment& add(const char* cimClass, const QString& id, const QString& name, QStringList nodes,
                   QPointF at)
    {
        Equipment e;
        e.id = id;
        e.name = name;
        e.cimClass = QLatin1String(cimClass);
        e.substation = m_substation;
        e.nodes = std::move(nodes);
        e.x = at.x();
        e.y = at.y();
        m_network.equipment.push_back(std::move(e));
        return m_network.equipment.back();
    }

    // Grows the equipment's own list, so a reference from add() survives it. The id is built from
    // the equipment's alone: a second analog on the same equipment would repeat it.
    static void analog(Equipment& e, const QString& name, const char* unit, double value)
    {
        e.analogs.push_back({e.id + QStringLiteral("#value"), name, QString::fromUtf8(unit), value, {}, {}});
    }

    void substation(int s, int bays)
    {
        // Integer division picks the row: substation 17 stands in column 1 of row 1, at (1280,
        // 380).
        const QPointF corner((s % substationsPerRow) * substationWidth,
                             (s / substationsPerRow) * substationHeight);
        m_substation = QStringLiteral("ps%1").arg(s + 1);
        const QString name = QStringLiteral("ПС-%1").arg(s + 1);
        m_network.substations.push_back({m_substation, name});
        // Placed, so that the bus runs from its value's corner to the feed's terminal.
        const QString bus = node(m_substation + QStringLiteral("_bus"));
        auto& busNode = m_network.nodes.back();
        busNode.x = corner.x() + busX;
        busNode.y = corner.y() + busY;
        analog(add("BusbarSection", m_substation + QStringLiteral("_sh"), QStringLiteral("СШ %1").arg(name),
                   {bus}, corner + QPointF(busX, busY)),
               QStringLiteral("Напряжение СШ %1").arg(name), "кВ", 10.4);
        // Follows the actual number of bays: x is 1140 from the corner after ten bays, 340 after
        // two.
        Equipment& feed = add("ExternalNetworkInjection", m_substation + QStringLiteral("_feed"),
                              QStringLiteral("Питание %1").arg(name), {bus},
                              corner + QPointF(firstBay + bays * bayWidth + 20, feedY));
        feed.source = true;
        analog(feed, QStringLiteral("Мощность питания %1").arg(name), "МВт", 4.2);
        for (int b = 0; b < bays; ++b)
            bay(bus, corner + QPointF(firstBay + b * bayWidth, 0));
    }

    // Chains bus, r1, a, v, b, r2, c, vl, d, tp. There is no second path, so an open breaker cuts
    // b, c and d off from the feed.
    void bay(const QString& bus, QPointF column)
    {
        // Counts across substations, which keeps the ids of bays unique in the whole network.
        const int number = ++m_bays;
        const QString tag = QString::number(number);
        const QString prefix = QStringLiteral("bay%1_").arg(number);
        const QString upper = node(prefix + "a"), lower = node(prefix + "b"), out = node(prefix + "c"),
                      end = node(prefix + "d");
        add("Disconnector", prefix + "r1", QStringLiteral("Р-%1-1").arg(tag), {bus, upper},
            column + QPointF(0, upperDisconnectorY));
        Equipment& breaker = add("Breaker", prefix + "v", QStringLiteral("В-%1").arg(tag), {upper, lower},
                                 column + QPointF(0, breakerY));
        breaker.controllable = true;
        // Bays 1, 51, 101 are open, so even the smallest network has a de-energised part. Open is
        // also their normal state.
        breaker.closed = breaker.normalClosed = number % openEvery != 1;
        analog(breaker, QStringLiteral("Ток В-%1").arg(tag), "А", 120 + number % 80);
        add("Disconnector", prefix + "r2", QStringLiteral("Р-%1-2").arg(tag), {lower, out},
            column + QPointF(0, lowerDisconnectorY));
        Equipment& line = add("ACLineSegment", prefix + "vl", QStringLiteral("ВЛ-%1").arg(tag), {out, end},
                              column + QPointF(0, (lowerDisconnectorY + loadY) / 2));
        line.length = 1.5;
        analog(line, QStringLiteral("Переток ВЛ-%1").arg(tag), "МВт", 1.1);
        analog(add("EnergyConsumer", prefix + "tp", QStringLiteral("ТП-%1").arg(tag), {end},
                   column + QPointF(0, loadY)),
               QStringLiteral("Нагрузка ТП-%1").arg(tag), "МВт", 0.9);
        // Bays 1, 26, 51: as 50 is a multiple of 25, every open breaker is marked too.
        if (number % markEvery == 1)
            m_network.marks.push_back({prefix + "mark",
                                       QLatin1String(markType),
                                       prefix + "v",
                                       {},
                                       QStringLiteral("Бригада №%1").arg(tag),
                                       {},
                                       {}});
    }

    TSiteNetwork m_network;
    QString m_substation;
    int m_bays = 0;
};

} // namespace

int BenchNetwork::boundElements(int bays)
{
    // Has to follow what substation() and bay() add: disconnectors get no analog, hence 8 for a
    // bay and not 10.
    return 4 + 8 * bays;
}

TSiteNetwork BenchNetwork::make(int elements)
{
    return TBuilder().build(elements);
}
