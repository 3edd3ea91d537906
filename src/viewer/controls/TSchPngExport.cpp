#include "viewer/controls/TSchPngExport.h"

QString pngExportName(const QString& schemeFileName, const QDateTime& time)
{
    QString name = schemeFileName;
    name.remove(QStringLiteral(".xsde"), Qt::CaseInsensitive);
    return name + time.toString(QStringLiteral("_dd_MM_yyyy_hh_mm_ss"));
}
