#pragma once

#include "data/Keys.h"
#include "site/TSiteClasses.h"
#include "site/TSiteNetwork.h"

#include <QHash>

#include <vector>

/// What the site holds of one network: every equipment that goes into it with its keys and measurement
/// ids, decided once so that the tables and the scheme agree. Ids are given in file order, from 1.
class TSitePlan
{
public:
    struct Measurement {
        int locId = 0;
        QByteArray key;
    };

    struct Equipment {
        const TSiteNetwork::Equipment* source = nullptr;
        const TSiteClass* cls = nullptr;
        QByteArray key;
        std::vector<QByteArray> nodeKeys;
        double kV = 0; ///< the highest voltage of its nodes
        Measurement state;
        Measurement position;  ///< switches only
        Measurement trolley;   ///< withdrawable devices only
        Measurement duplicate; ///< the position over its second channel, when it has one
        std::vector<Measurement> analogs;

        bool isSwitch() const { return cls->kind == TSiteKind::Switch; }
        /// An out of service switch stays in the site, open.
        bool closed() const { return source->closed && source->inService; }
    };

    /// The accident flag of a substation or a line: a signal that the dispatcher enters by hand.
    struct AccidentFlag {
        QByteArray owner;
        QString ownerName;
        Measurement flag;
    };

    explicit TSitePlan(const TSiteNetwork& network);

    const TSiteNetwork& network() const { return m_network; }
    /// Without the equipment that is out of service, but for switches.
    const std::vector<Equipment>& equipment() const { return m_equipment; }
    const TSiteNetwork::Node& node(const QString& id) const { return m_network.nodes[m_nodes.value(id)]; }
    /// Of every substation, then of every line, in file order; their ids follow the equipment's, and the
    /// duplicated positions' follow theirs.
    const std::vector<AccidentFlag>& accidentFlags() const { return m_accidentFlags; }
    int measurementCount() const { return m_lastLocId; }

private:
    const TSiteNetwork& m_network;
    QHash<QString, int> m_nodes;
    std::vector<Equipment> m_equipment;
    std::vector<AccidentFlag> m_accidentFlags;
    int m_lastLocId = 0;
};
