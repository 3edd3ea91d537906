#pragma once

#include <QDateTime>
#include <QString>

/// The name the PNG export proposes: the scheme's file name without its ".xsde" and the moment of the
/// export, so that pictures of one scheme taken at different times sit side by side.
QString pngExportName(const QString& schemeFileName, const QDateTime& time);
