#pragma once

#include <QIcon>

/// The icon of the plug-in's picture ":/res/NAME.svg", made once for the viewer's life. An icon made
/// anew for every menu renders its picture anew into the pixmap cache each time, which then fills with
/// copies of it.
QIcon resourceIcon(const QString& name);
