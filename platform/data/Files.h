#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

/// Sets a file's modification time so that it reads back equal.
bool QSetFileTime(const QString& path, const QDateTime& time);

/// The path of `name` below `folder`, or nothing when the name is empty, absolute or leaves the folder.
std::optional<QString> pathInside(const QString& folder, const QString& name);

/// Creates the folders on the way; the file is replaced whole or not at all.
bool writeFile(const QString& path, const QByteArray& content);
std::optional<QByteArray> readFile(const QString& path);
