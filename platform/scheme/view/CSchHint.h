#pragma once

#include <QFrame>

class CSchHintTree;
class QLabel;

/// The window of a scheme view's hint: a title and a two-column tree. The view's owner fills, sizes,
/// places and shows it; the view times and closes it, and keeps it open while the pointer rests on it.
/// It owns its tree.
class CSchHint : public QFrame
{
    Q_OBJECT

public:
    explicit CSchHint(QWidget* parent = nullptr);

    /// Takes every row away and shrinks the window, which its owner then only enlarges to the rows.
    void clear();

    CSchHintTree* tree;

signals:
    void signalPointerEntered();
    void signalPointerLeft();

protected:
    void changeEvent(QEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void fitToRows();

    QLabel* title;
};
