#pragma once

#include "site/TSiteNetwork.h"

#include <QRandomGenerator>

#include <vector>

/// A meshed network made in code, the same for a seed, as no one here would draw it: substations in a
/// ring with chords across it, each with two transformer feeders off its busbar, lines with ground
/// disconnectors at both ends, some breakers stored open, no coordinates, ids of 36 characters and
/// names that Windows-1251 cannot write. Each substation has 13 nodes and each line 4; there are
/// 1.75 lines for each substation.
class TGeneratedNetwork
{
public:
    static constexpr int nodesPerSubstation = 13;
    static constexpr int nodesPerLine = 4;

    static TSiteNetwork make(int substations, quint32 seed)
    {
        return TGeneratedNetwork(seed).build(substations);
    }

private:
    explicit TGeneratedNetwork(quint32 seed) : m_random(seed) {}

    TSiteNetwork build(int substations)
    {
        m_network.name = QStringLiteral("Σύνθετο δίκτυο 网络");
        std::vector<QString> buses;
        buses.reserve(substations);
        for (int s = 0; s < substations; ++s)
            buses.push_back(substation(s));
        // A ring, then chords across it: every substation has two ways in, most have more.
        for (int s = 0; s < substations; ++s)
            line(buses[s], buses[(s + 1) % substations]);
        for (int chord = 0; chord < substations * 3 / 4; ++chord) {
            const int from = m_random.bounded(substations);
            const int to = (from + 2 + m_random.bounded(std::max(1, substations - 3))) % substations;
            if (from != to)
                line(buses[from], buses[to]);
        }
        return std::move(m_network);
    }

    /// As a generated GUID is written: 8-4-4-4-12 hex digits.
    QString id()
    {
        QString text;
        for (const int length : {8, 4, 4, 4, 12}) {
            if (!text.isEmpty())
                text += '-';
            for (int i = 0; i < length; ++i)
                text += QLatin1Char("0123456789abcdef"[m_random.bounded(16)]);
        }
        return text;
    }

    QString node(double kV)
    {
        QString nodeId = id();
        m_network.nodes.push_back({nodeId,
                                   QStringLiteral("Κόμβος %1 节点").arg(m_network.nodes.size() + 1),
                                   m_substation,
                                   kV,
                                   {},
                                   {}});
        return nodeId;
    }

    TSiteNetwork::Equipment& add(const char* cimClass, const QString& name, QStringList nodes)
    {
        TSiteNetwork::Equipment e;
        e.id = id();
        e.name = name;
        e.cimClass = QLatin1String(cimClass);
        e.substation = m_substation;
        e.nodes = std::move(nodes);
        e.closed = e.cimClass != QLatin1String("GroundDisconnector");
        e.normalClosed = e.closed;
        m_network.equipment.push_back(std::move(e));
        return m_network.equipment.back();
    }

    QString substation(int s)
    {
        m_substation = id();
        m_network.substations.push_back({m_substation, QStringLiteral("Υποσταθμός %1 变电站 ✓").arg(s + 1)});
        QString bus = node(110);
        add("BusbarSection", QStringLiteral("Ζυγός 110 母线 %1").arg(s + 1), {bus});
        if (s % 4 == 0)
            add("ExternalNetworkInjection", QStringLiteral("Δίκτυο 电网 %1").arg(s + 1), {bus}).source = true;
        for (int f = 1; f <= 2; ++f) {
            const QString tag = QStringLiteral("%1.%2").arg(s + 1).arg(f);
            const QString breakerSide = node(110), ct = node(110), transformerSide = node(110);
            add("Breaker", QStringLiteral("Διακόπτης 断路器 %1").arg(tag), {bus, breakerSide});
            add("CurrentTransformer", QStringLiteral("Μετασχηματιστής έντασης 电流互感器 %1").arg(tag),
                {breakerSide, ct});
            add("Disconnector", QStringLiteral("Αποζεύκτης 隔离开关 %1").arg(tag), {ct, transformerSide});
            add("GroundDisconnector", QStringLiteral("Γείωση 接地刀闸 %1").arg(tag), {transformerSide});
            const QString low = node(10), feeder = node(10);
            add("PowerTransformer", QStringLiteral("Μετασχηματιστής 变压器 %1").arg(tag),
                {transformerSide, low});
            add("BusbarSection", QStringLiteral("Ζυγός 10 母线 %1").arg(tag), {low});
            add("Breaker", QStringLiteral("Αναχώρηση 馈线 %1").arg(tag), {low, feeder});
            add("EnergyConsumer", QStringLiteral("Φορτίο 负荷 %1").arg(tag), {feeder});
            // A spare node behind a disconnector, with nothing else on it.
            const QString spare = node(10);
            add("Disconnector", QStringLiteral("Εφεδρεία 备用 %1").arg(tag), {feeder, spare});
        }
        return bus;
    }

    void line(const QString& from, const QString& to)
    {
        const int number = ++m_lines;
        m_substation.clear();
        const QString a = node(110), b = node(110), c = node(110), d = node(110);
        add("Breaker", QStringLiteral("Διακόπτης γραμμής 线路断路器 %1").arg(number), {from, a}).closed =
            m_random.bounded(8) != 0;
        add("Disconnector", QStringLiteral("Αποζεύκτης γραμμής %1 α").arg(number), {a, b});
        add("GroundDisconnector", QStringLiteral("Γείωση γραμμής %1 α").arg(number), {b});
        add("ACLineSegment", QStringLiteral("Γραμμή 线路 %1").arg(number), {b, c});
        add("GroundDisconnector", QStringLiteral("Γείωση γραμμής %1 β").arg(number), {c});
        add("Disconnector", QStringLiteral("Αποζεύκτης γραμμής %1 β").arg(number), {c, d});
        add("Breaker", QStringLiteral("Διακόπτης γραμμής 线路断路器 %1 β").arg(number), {d, to});
    }

    QRandomGenerator m_random;
    TSiteNetwork m_network;
    QString m_substation;
    int m_lines = 0;
};
