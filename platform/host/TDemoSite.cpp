/*
 * Turns the demo's source folder into a site and decides when that has to happen again. The ensure
 * step compares the time kept in the site's stamp with that of the newest source. When the site is
 * missing or older, it has build make a new one under a temporary name and then swaps it in. A
 * build runs the site builder first, then copies schemes, styles and posters into the result, and
 * writes the stamp last. Failures travel up as results, and the first one ends the work.
 */
#include "host/TDemoSite.h"

#include "data/Files.h"
#include "host/TPosterLibrary.h"
#include "server/CVorServer.h"
#include "site/CSiteBuilder.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QSaveFile>

namespace {

/// Which sources a site was built from: the time of the newest of them.
constexpr char stampFile[] = "demo.stamp";

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Walks the whole tree, so a change in a sub-folder such as the posters counts too. A folder
// without files gives 0.
qint64 newestSource(const QString& demo)
{
    qint64 newest = 0;
    QDirIterator files(demo, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        files.next();
        newest = std::max(newest, files.fileInfo().lastModified().toMSecsSinceEpoch());
    }
    return newest;
}

// Returns -1 for a stamp that is missing or does not read as a number. Since newestSource never
// goes below 0, such a site counts as out of date and is built again.
qint64 builtFrom(const QString& site)
{
    QFile stamp(QDir(site).filePath(stampFile));
    if (!stamp.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    const qint64 time = stamp.readAll().trimmed().toLongLong(&ok);
    return ok ? time : -1;
}

TResult<> writeStamp(const QString& site, qint64 time)
{
    QSaveFile stamp(QDir(site).filePath(stampFile));
    // QSaveFile puts the file in place at commit, so a failed write leaves no half-written stamp
    // behind.
    if (!stamp.open(QIODevice::WriteOnly) || stamp.write(QByteArray::number(time)) < 0 || !stamp.commit())
        return TFailure{text("Не записать отметку площадки: %1").arg(stamp.errorString())};
    return {};
}

/// Copies the files of one folder of the sources into one of the site's, each under the names given.
TResult<> copyFiles(const QString& from, const QStringList& filters, const QString& to,
                    const std::function<QStringList(const QString&)>& names)
{
    // mkpath also succeeds when the folder is already there, so several copies may share one
    // target.
    if (!QDir().mkpath(to))
        return TFailure{text("Не создать папку %1").arg(to)};
    for (const QFileInfo& file : QDir(from).entryInfoList(filters, QDir::Files, QDir::Name)) {
        auto content = readFile(file.filePath());
        if (!content)
            return TFailure{text("Не прочитать %1").arg(file.filePath())};
        // One source may be written under several names; its content is read once for all of them.
        for (const QString& name : names(file.fileName())) {
            QSaveFile target(QDir(to).filePath(name));
            if (!target.open(QIODevice::WriteOnly) || target.write(*content) < 0 || !target.commit())
                return TFailure{text("Не записать %1: %2").arg(name, target.errorString())};
        }
    }
    return {};
}

TResult<> copySources(const QString& demo, const QString& site)
{
    const QDir sources(demo);
    // The viewer fetches a scheme as the pair "x.xsde" and "x.xsde_" of the same text.
    if (auto copied = copyFiles(sources.filePath(TDemoSite::schemesFolder), {"*.xsde"},
                                CSiteBuilder::schemeFolder(site),
                                [](const QString& name) {
                                    return QStringList{name, name + '_'};
                                });
        !copied)
        return copied;
    if (auto copied = TDemoSite::copyStyles(demo, site); !copied)
        return copied;
    return TPosterLibrary::copy(sources.filePath(TDemoSite::postersFolder), TPosterLibrary::folderOf(site));
}

} // namespace

TResult<> TDemoSite::copyStyles(const QString& demo, const QString& site)
{
    return copyFiles(QDir(demo).filePath(stylesFolder), {"*.zstyle", "*.sstl"},
                     QDir(site).filePath(QStringLiteral("%1/scheme").arg(CVorServer::filesFolder)),
                     [](const QString& name) { return QStringList{name}; });
}

QString TDemoSite::sources()
{
    const QStringList candidates{QCoreApplication::applicationDirPath() + QStringLiteral("/../demo"),
                                 QStringLiteral(VOR_DEMO_SOURCES)};
    // A folder counts as the demo's sources when it holds the network file; the first match wins,
    // so the installed copy goes before the build tree.
    for (const QString& folder : candidates)
        if (QFileInfo::exists(QDir(folder).filePath(networkFile)))
            return QDir(folder).absolutePath();
    return {};
}

TResult<> TDemoSite::build(const QString& folder, const QString& demo)
{
    // Taken before anything is read: a source edited during the build is then newer than the
    // stamp, and the next ensure builds again.
    const qint64 newest = newestSource(demo);
    auto built = CSiteBuilder::build(QDir(demo).filePath(networkFile), folder);
    if (!built)
        return built.failure();
    if (auto copied = copySources(demo, folder); !copied)
        return copied;
    return writeStamp(folder, newest);
}

TResult<> TDemoSite::ensure(const QString& site, const QString& demo)
{
    // Equal times count as up to date: with a stamp of 1000 the site stays while the newest source
    // is 1000, and is rebuilt at 1001.
    if (QFileInfo::exists(site) && builtFrom(site) >= newestSource(demo))
        return {};
    const QString fresh = site + QStringLiteral(".new");
    // An interrupted run may have left this folder; its files must not mix with the new build.
    QDir(fresh).removeRecursively();
    if (auto built = build(fresh, demo); !built) {
        QDir(fresh).removeRecursively();
        return TFailure{text("Демонстрационная площадка не построена: %1").arg(built.error())};
    }
    // The old site goes once the new one is complete, and before the rename, because QDir::rename
    // does not replace an existing folder.
    if (QFileInfo::exists(site) && !QDir(site).removeRecursively())
        return TFailure{text("Не удалить прежнюю площадку «%1»").arg(site)};
    if (!QDir().rename(fresh, site))
        return TFailure{text("Не переименовать «%1» в «%2»").arg(fresh, site)};
    return {};
}
