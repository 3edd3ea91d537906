#pragma once

#include <QPoint>
#include <QSize>

#include <vector>

/// What the size of a hint window is made of: its tree's columns and top-level rows.
struct TSchHintMeasure {
    int propertyWidth = 0; ///< The widest cell of the first column.
    int valueWidth = 0;    ///< Of the second.
    struct Row {
        int height = 0;
        bool expanded = false;
        int children = 0;
    };
    std::vector<Row> rows;
    /// The characters of an open repair request's work content, which wraps; 0 for none.
    int workContentLength = 0;
};

/// The size of a hint window for its rows; it never shrinks below the current one, which a cleared
/// hint has already made small.
QSize hintWindowSize(const TSchHintMeasure& measure, QSize current);

/// The top-left corner of a window of that size centred on a point of the screen, kept off the top
/// and left edges.
QPoint hintWindowPos(QPoint centre, QSize size);
