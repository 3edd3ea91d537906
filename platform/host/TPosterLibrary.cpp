/*
 * Copies the tree of posters file by file and stops at the first failure, leaving the files copied
 * so far in place. Files in the target that the source lacks are not removed.
 */
#include "host/TPosterLibrary.h"

#include "data/Files.h"
#include "server/CVorServer.h"

#include <QDir>
#include <QDirIterator>

QString TPosterLibrary::folderOf(const QString& root)
{
    return QDir(root).filePath(QStringLiteral("%1/posters").arg(QLatin1String(CVorServer::filesFolder)));
}

TResult<> TPosterLibrary::copy(const QString& from, const QString& to)
{
    const QDir source(from);
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const auto content = readFile(path);
        if (!content)
            return TFailure{QStringLiteral("Не прочитать плакат %1").arg(path)};
        // The path relative to the source keeps the sub-folders; pathInside must accept it before
        // anything is written.
        const auto target = pathInside(to, source.relativeFilePath(path));
        if (!target)
            return TFailure{QStringLiteral("Плакат %1 вне своей папки").arg(path)};
        // Comparing contents first spares unchanged posters a rewrite at each start.
        if (readFile(*target) == content)
            continue;
        if (!writeFile(*target, *content))
            return TFailure{QStringLiteral("Не записать плакат %1").arg(*target)};
    }
    return {};
}
