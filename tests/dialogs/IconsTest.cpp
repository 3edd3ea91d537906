#include <QIcon>
#include <QImage>

#include <gtest/gtest.h>

namespace {

/// Every picture that an action, a tool bar, the alarm list's warning or a window of the viewer shows.
const char* const iconNames[] = {
    "file-open",
    "file-save-png",
    "file-close",
    "time-step-back",
    "time-step-forward",
    "time-current-update",
    "time-auto-update",
    "time-options",
    "scale-increase",
    "scale-decrease",
    "scale-100",
    "video-wall",
    "acknowledge",
    "acknowledge-all",
    "mark-increase",
    "mark-decrease",
    "rotate_anticlockwise",
    "rotate_clockwise",
    "element_delete",
    "operlog",
    "popup_windows",
    "tempEquip-default",
    "topology-ground",
    "navigator",
    "scheme-style",
    "detail-level",
    "scheme-bkg",
    "print",
    "search-disp",
    "mark-list",
    "tempEquip-list",
    "warning",
    "warning_err",
    "clear",
    "trace_to_source",
    "trace_from_source",
    "trace_multi_source",
    "signal",
    "measurement",
    "info",
    "tempEquip-PZ",
    "tempEquip-peremichka",
    "tempEquip-lineCut",
    "tempEquip-bulch",
    "tempEquip-cap",
    "tempEquip-generator",
    "cancel",
    "delete",
    "equipment",
    "mark-group",
    "mark-text",
    "tree-branch-close",
    "tree-branch-open",
    "ground",
    "source_list",
    "off_contur",
    "composite-close",
    "set-podpis",
};

/// Pixels that are not transparent: an icon that draws nothing has none.
int drawnPixels(const QImage& image)
{
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            drawn += qAlpha(image.pixel(x, y)) > 0;
    return drawn;
}

TEST(Icons, EveryActionsIconIsBuiltInAndDrawsAtBothSizes)
{
    for (const char* name : iconNames) {
        const QIcon icon(QStringLiteral(":/res/%1.svg").arg(QLatin1String(name)));
        for (const int side : {16, 32}) {
            const QImage image = icon.pixmap(side).toImage();
            EXPECT_EQ(image.size(), QSize(side, side)) << name;
            EXPECT_GT(drawnPixels(image), side * side / 10) << name << " at " << side;
        }
    }
}

TEST(Icons, TheTreeBranchesAndTheDefaultPosterDraw)
{
    // Thin lines and a wide picture: only that they draw at all is theirs to show.
    for (const char* name : {"branch-end", "branch-more", "vline", "mark-default-poster"}) {
        const QIcon icon(QStringLiteral(":/res/%1.svg").arg(QLatin1String(name)));
        EXPECT_GT(drawnPixels(icon.pixmap(32).toImage()), 32) << name;
    }
}

} // namespace
