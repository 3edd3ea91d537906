/*
 * Decides whether a name stays within a folder, and reads, writes and stamps files. The
 * containment check looks at the path's text first and then at the links on disk. Reading and
 * writing do not repeat it, so a caller given a name from elsewhere passes on the path that
 * `pathInside` returns.
 */
#include "data/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

bool isInside(const QString& path, const QString& folder)
{
    // The slash keeps `/data/ab` from counting as inside `/data/a`; a root folder already ends
    // with one.
    return path == folder || path.startsWith(folder.endsWith('/') ? folder : folder + '/');
}

/// No step below the folder is a link that leads out of it, or that leads nowhere and could be made to.
bool linksStayInside(const QString& folder, const QString& relative)
{
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    if (canonicalFolder.isEmpty())
        return true; // Nothing exists below a folder that does not exist: no link can lead out.
    QString path = folder;
    for (const QString& step : relative.split('/', Qt::SkipEmptyParts)) {
        path += '/' + step;
        const QFileInfo info(path);
        // Asked before `exists`, which follows links and would report a dangling one as merely
        // absent, ending the walk with true.
        if (info.isSymLink()) {
            const QString target = info.canonicalFilePath();
            if (target.isEmpty() || !isInside(target, canonicalFolder))
                return false;
        } else if (!info.exists()) {
            return true;
        }
    }
    return true;
}

} // namespace

bool QSetFileTime(const QString& path, const QDateTime& time)
{
    QFile file(path);
    // Opened for reading, since opening for writing alone would empty the file.
    return time.isValid() && file.open(QIODevice::ReadOnly)
           && file.setFileTime(time, QFileDevice::FileModificationTime);
}

std::optional<QString> pathInside(const QString& folder, const QString& name)
{
    if (folder.isEmpty() || name.isEmpty() || QDir::isAbsolutePath(name) || name.contains(QChar(0)))
        return std::nullopt;
    const QString base = QDir::cleanPath(folder);
    // Cleaning resolves the dots before the comparison: below `/srv/a`, `x/../y` gives `/srv/a/y`,
    // but `../b` gives `/srv/b` and is refused.
    const QString path = QDir::cleanPath(base + '/' + name);
    if (path == base || !isInside(path, base))
        return std::nullopt;
    if (!linksStayInside(base, path.mid(base.size())))
        return std::nullopt;
    return path;
}

bool writeFile(const QString& path, const QByteArray& content)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    // The target is replaced only by `commit`; after a short write it is not reached, and the old
    // file remains.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.commit();
}

std::optional<QByteArray> readFile(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}
