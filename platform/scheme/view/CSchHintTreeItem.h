#pragma once

#include <QList>
#include <QWidget>

class QAction;
class QLabel;

/// One rich-text cell of a hint's tree. It owns its label and the actions that its menu offers, so that
/// a cell that goes takes its actions along: a hint built again and again keeps no actions of old rows.
class CSchHintTreeItem : public QWidget
{
    Q_OBJECT

public:
    /// `padding` is the room left and right of the text together; `height` the row's height.
    CSchHintTreeItem(const QString& text, int padding, int height, QWidget* parent = nullptr);

    /// What the cell's menu offers, which a press anywhere on the cell opens. The cell takes them over.
    void setActions(const QList<QAction*>& list);
    QList<QAction*> cellActions() const { return actions(); }

    /// The width the text takes on one line, with the padding.
    int textWidth() const;

    QLabel* label;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr double arrowWidth = 8.0;

    int m_padding;
};
