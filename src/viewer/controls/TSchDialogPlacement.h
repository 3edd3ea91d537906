#pragma once

#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QSizeF>

/// Where the viewer puts a pop-up: beside the object it speaks of, or in the middle of the window.
/// Both keep the pop-up below the tool bars; the one beside an object also keeps its bottom clear of
/// the window's lower edge. Pure rules on window coordinates; the viewer maps scene points first.
namespace TSchDialogPlacement {

/// A point given in window coordinates, rounded half upwards (2.5 gives 3, -2.5 gives -2).
QPoint rounded(QPointF point);

/// The top-left corner for a dialog beside an object whose top-left corner is `reference`: left of it
/// with a gap when there is room, otherwise right of it, and centred on the object's middle.
QPointF beside(QPoint reference, QSizeF object, QSizeF dialog, int windowHeight);

/// The top-left corner that centres the dialog in the window.
QPointF centred(QSizeF dialog, QSize window);

} // namespace TSchDialogPlacement
