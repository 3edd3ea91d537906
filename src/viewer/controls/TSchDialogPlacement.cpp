#include "viewer/controls/TSchDialogPlacement.h"

#include <cmath>

namespace TSchDialogPlacement {
namespace {

/// The gap between an object and the pop-up beside it.
constexpr int objectGap = 20;
/// Room kept free above a pop-up's top for the tool bars.
constexpr int topMargin = 30;
/// Room kept free below a pop-up beside an object.
constexpr int bottomMargin = 80;

} // namespace

QPoint rounded(QPointF point)
{
    return QPoint(int(std::floor(point.x() + 0.5)), int(std::floor(point.y() + 0.5)));
}

QPointF beside(QPoint reference, QSizeF object, QSizeF dialog, int windowHeight)
{
    const double left = reference.x() - dialog.width() - objectGap;
    const int x = left > 0 ? int(left) : int(reference.x() + object.width() + objectGap);

    const int middle = int(reference.y() + object.height() / 2);
    int top = int(middle - dialog.height() / 2);
    if (top + dialog.height() > windowHeight - bottomMargin)
        top = int(windowHeight - dialog.height() - bottomMargin);
    if (top < topMargin)
        top = topMargin;
    return QPointF(x, top);
}

QPointF centred(QSizeF dialog, QSize window)
{
    int x = int((window.width() - dialog.width()) / 2);
    int y = int((window.height() - dialog.height()) / 2);
    if (x < 0)
        x = 0;
    if (y < topMargin)
        y = topMargin;
    return QPointF(x, y);
}

} // namespace TSchDialogPlacement
