#pragma once

#include "data/TResult.h"

#include <QStringList>

#include <vector>

/// One switching case of a network file: the switches it opens and closes, from the stored states.
struct TReplayCase {
    QString name;
    QStringList open;
    QStringList close;
};

/// What the picture shows of a network's nodes: the ids of the nodes drawn de-energised and grounded,
/// in file order.
struct TShownNodes {
    QStringList deenergised;
    QStringList grounded;

    bool operator==(const TShownNodes&) const = default;
};

/// The cases of a network file, in file order. What the file expects of them is not read: a replay
/// says what the picture shows, and whoever runs it compares.
namespace ReplayCases {

TResult<std::vector<TReplayCase>> parse(const QByteArray& json);
TResult<std::vector<TReplayCase>> read(const QString& path);

/// One line of JSON, without its end: `{"case": NAME, "deenergised": [ids], "grounded": [ids]}`, the
/// texts as they are, escaped only where JSON must.
QString resultLine(const QString& name, const TShownNodes& shown);

} // namespace ReplayCases
