#include "server/TFormWatcher.h"

#include <QDir>

namespace {

constexpr int settleMs = 200;

} // namespace

TFormWatcher::TFormWatcher(const QString& folder, Replaced replaced)
    : m_folder(folder), m_replaced(std::move(replaced))
{
    QDir().mkpath(m_folder);
    m_settle.setSingleShot(true);
    m_settle.setInterval(settleMs);
    QObject::connect(&m_settle, &QTimer::timeout, [this] { scan(); });
    const auto look = [this] { m_settle.start(); };
    QObject::connect(&m_watcher, &QFileSystemWatcher::directoryChanged, look);
    QObject::connect(&m_watcher, &QFileSystemWatcher::fileChanged, look);
    m_watcher.addPath(m_folder);
    scan();
}

void TFormWatcher::scan()
{
    // A new scheme is open nowhere. A name once seen stays known, so that a form deleted and written
    // again counts as replaced.
    const QFileInfoList files = QDir(m_folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo& file : files) {
        const Version version{file.lastModified(), file.size()};
        const auto known = m_versions.find(file.fileName());
        if (known == m_versions.end()) {
            m_versions.insert(file.fileName(), version);
            continue;
        }
        if (*known == version)
            continue;
        *known = version;
        if (m_replaced)
            m_replaced(file.fileName());
    }
    // A file replaced by renaming another over it is a new file to watch; the others stay watched, so
    // that no write is missed while this look lasts.
    const QStringList watched = m_watcher.files();
    QStringList paths;
    for (const QFileInfo& file : files)
        if (!watched.contains(file.absoluteFilePath()))
            paths.append(file.absoluteFilePath());
    if (!paths.isEmpty())
        m_watcher.addPaths(paths);
}
