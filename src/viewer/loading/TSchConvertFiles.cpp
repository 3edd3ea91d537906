/*
 * Derives the paths of a conversion and of the shared style files from a folder and a name, and
 * decides from format version and modification time whether a converted scheme can be reused.
 */
#include "viewer/loading/TSchConvertFiles.h"

#include "scheme/document/CSchQuorlConverter.h"

#include <QFileInfo>

TSchConvertFiles TSchConvertFiles::of(const QString& schemeDir, const QString& schemeFileName)
{
    TSchConvertFiles files;
    files.fetched = schemeDir + schemeFileName;
    QString source = files.fetched;
    // A fetched form ends in "_" (or "*"); the scheme it was fetched from is the same name without it.
    if (source.endsWith(u'_') || source.endsWith(u'*'))
        source.chop(1);
    const QString name = QFileInfo(source).fileName();
    files.source = schemeDir + name;
    const int dot = name.lastIndexOf(u'.');
    // "a.b.xsde_" has the source "a.b.xsde" and the target "a.b.xml"; only the last dot counts.
    files.target = schemeDir + (dot < 0 ? name : name.left(dot + 1)) + QStringLiteral("xml");
    return files;
}

bool TSchConvertFiles::current() const
{
    const QFileInfo converted(target);
    if (!converted.exists())
        return false;
    if (CSchQuorlConverter::getSchemeVersion(target) != CSchQuorlConverter::getCurrentVersion())
        return false;
    const QFileInfo original(source);
    // Equal times, not merely a newer target: the conversion stamps the target with its source's
    // time, so a source replaced by an older one is converted again too.
    return QFileInfo::exists(fetched) && original.exists()
           && converted.lastModified() == original.lastModified();
}

TSchStyleFiles TSchStyleFiles::of(const QString& rootDir)
{
    const QString files = QStringLiteral("files");
    const QString folder = QStringLiteral("scheme");
    // rootDir is joined without a separator and so must end in one.
    return {QStringLiteral("%1%2/%3/default.zstyle").arg(rootDir, files, folder),
            QStringLiteral("%1%2/%3/default.sstl").arg(rootDir, files, folder)};
}
