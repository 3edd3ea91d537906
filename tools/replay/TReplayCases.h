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

/// The cases of a network file, in file order. What the file expects of them is not read: a replay
/// says what the picture shows, and whoever runs it compares.
namespace ReplayCases {

TResult<std::vector<TReplayCase>> parse(const QByteArray& json);
TResult<std::vector<TReplayCase>> read(const QString& path);

} // namespace ReplayCases
