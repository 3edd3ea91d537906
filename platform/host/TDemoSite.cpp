#include "host/TDemoSite.h"

#include "data/Files.h"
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
    if (!stamp.open(QIODevice::WriteOnly) || stamp.write(QByteArray::number(time)) < 0 || !stamp.commit())
        return TFailure{text("Не записать отметку площадки: %1").arg(stamp.errorString())};
    return {};
}

/// The viewer fetches a scheme as the pair "x.xsde" and "x.xsde_" of the same text.
TResult<> copySchemes(const QString& demo, const QString& site)
{
    const QDir schemes(QDir(demo).filePath(TDemoSite::schemesFolder));
    const QString forms = CSiteBuilder::schemeFolder(site);
    for (const QFileInfo& scheme : schemes.entryInfoList({"*.xsde"}, QDir::Files, QDir::Name)) {
        auto content = readFile(scheme.filePath());
        if (!content)
            return TFailure{text("Не прочитать схему %1").arg(scheme.filePath())};
        for (const QString& name : {scheme.fileName(), scheme.fileName() + '_'}) {
            QSaveFile target(QDir(forms).filePath(name));
            if (!target.open(QIODevice::WriteOnly) || target.write(*content) < 0 || !target.commit())
                return TFailure{text("Не записать схему %1: %2").arg(name, target.errorString())};
        }
    }
    return {};
}

} // namespace

QString TDemoSite::sources()
{
    const QStringList candidates{QCoreApplication::applicationDirPath() + QStringLiteral("/../demo"),
                                 QStringLiteral(VOR_DEMO_SOURCES)};
    for (const QString& folder : candidates)
        if (QFileInfo::exists(QDir(folder).filePath(networkFile)))
            return QDir(folder).absolutePath();
    return {};
}

TResult<> TDemoSite::build(const QString& folder, const QString& demo)
{
    const qint64 newest = newestSource(demo);
    auto built = CSiteBuilder::build(QDir(demo).filePath(networkFile), folder);
    if (!built)
        return built.failure();
    if (auto copied = copySchemes(demo, folder); !copied)
        return copied;
    return writeStamp(folder, newest);
}

TResult<> TDemoSite::ensure(const QString& site, const QString& demo)
{
    if (QFileInfo::exists(site) && builtFrom(site) >= newestSource(demo))
        return {};
    const QString fresh = site + QStringLiteral(".new");
    QDir(fresh).removeRecursively();
    if (auto built = build(fresh, demo); !built) {
        QDir(fresh).removeRecursively();
        return TFailure{text("Демонстрационная площадка не построена: %1").arg(built.error())};
    }
    if (QFileInfo::exists(site) && !QDir(site).removeRecursively())
        return TFailure{text("Не удалить прежнюю площадку «%1»").arg(site)};
    if (!QDir().rename(fresh, site))
        return TFailure{text("Не переименовать «%1» в «%2»").arg(fresh, site)};
    return {};
}
