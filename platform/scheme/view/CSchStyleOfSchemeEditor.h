#pragma once

#include "scheme/CSchStyleOfScheme.h"

#include <QWidget>

class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

/// Shows a scheme style for reading: the background and drawing colours, the colour of every voltage
/// class, the fonts, the line widths and every selection style with a sample item wearing it. It owns
/// a copy of the style it shows, so that it outlives the model it was taken from.
class CSchStyleOfSchemeEditor : public QWidget
{
    Q_OBJECT

public:
    /// `mode` 1 shows the style for reading, the only mode there is.
    CSchStyleOfSchemeEditor(QWidget* parent, int mode);

    void setStyleOfScheme(const CSchStyleOfScheme* style);

    /// The model's symbol library file beside its style set, copied from the model by whoever opens
    /// the viewer; the selection styles come from it, so the viewer names it.
    QString symbolLibraryPath;
    const int mode;

    /// The colours, fonts and lines of the scheme, two columns.
    QTreeWidget* tree() const { return m_tree; }
    /// The selection styles: a sample of each, its name and under it what it adds to an item.
    QTreeWidget* selectionStyles() const { return m_looks; }

private:
    void fill();
    QTreeWidgetItem* addGroup(const QString& title);
    QTreeWidgetItem* addRow(QTreeWidgetItem* group, const QString& name, const QString& value);
    QTreeWidgetItem* addColor(QTreeWidgetItem* group, const QString& name, const QColor& color);

    CSchStyleOfScheme m_style;
    QTreeWidget* m_tree;
    QTreeWidget* m_looks;
};
