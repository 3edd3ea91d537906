#pragma once

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QHash>
#include <QTimer>

#include <functional>

/// Watches the folder of scheme forms and tells of every file in it that is replaced, so that the
/// workstations showing that scheme can offer its new version. It lives on the server's thread and
/// owns only its watcher.
class TFormWatcher
{
public:
    using Replaced = std::function<void(const QString& fileName)>;

    /// Makes the folder when it is missing; the files already there are the versions known.
    TFormWatcher(const QString& folder, Replaced replaced);

private:
    void scan();

    struct Version {
        QDateTime modified;
        qint64 size = 0;
        bool operator==(const Version&) const = default;
    };

    QString m_folder;
    Replaced m_replaced;
    QFileSystemWatcher m_watcher;
    /// A file is written in several steps, and each may be seen: one look follows them all.
    QTimer m_settle;
    QHash<QString, Version> m_versions;
};
