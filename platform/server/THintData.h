#pragma once

#include "data/TResult.h"
#include "server/TModelReader.h"

#include <QHash>
#include <QMap>
#include <QPair>

#include <map>
#include <vector>

/// An object that a hint names: equipment, a container or a measurement.
struct THintObject {
    QString className;
    QString name;
    QString baseVoltage;  ///< In kV, as the base voltage's name writes it.
    QByteArray container; ///< The key of what the equipment stands in.
};

struct THintMeasurement {
    QByteArray key;
    QByteArray owner;
    int id = 0;
    QString name;
    QString typeLoc;
    QString category;
    QString textGroup;
    QString unit;
    int measClass = 0;
    int signalKind = 0;
};

/// What the site shows for values and flags, by the key of a text group.
struct THintTexts {
    QHash<QString, QString> groupKeys;                        ///< name -> key
    QHash<QString, QMap<double, QPair<QString, int>>> values; ///< value -> text, colour
    QHash<QString, QMap<int, QPair<QString, int>>> flags;     ///< "" serves every group
};

/// The rows of the model that a hint of some keys needs, read in a few queries: the objects, their
/// containers, every measurement of the equipment among them and the measurements asked for alone,
/// and the site's value texts. Holds only the database.
class THintData
{
public:
    explicit THintData(CSiteDatabase& db) : m_db(db), m_reader(db) {}

    TResult<> read(const QList<QByteArray>& keys);

    std::map<QByteArray, THintObject> objects;
    std::map<QByteArray, THintObject> containers;
    QSet<QByteArray> equipment;                 ///< The keys asked for that are no measurements.
    std::vector<THintMeasurement> measurements; ///< By id.
    THintTexts texts;

private:
    TResult<> readObjects(const QVariantList& keys, std::map<QByteArray, THintObject>& into);
    TResult<> readMeasurements(const QList<QByteArray>& keys);
    TResult<> readTexts();

    CSiteDatabase& m_db;
    TModelReader m_reader;
};
