#pragma once

#include "client/CPopTemplate.h"

class QLabel;
class QProgressBar;

/// Shows how far a module's long job has come, over the module window. It owns its text and bar; the
/// module decides when it is shown.
class CPopProgressBar : public CPopTemplate
{
    Q_OBJECT

public:
    /// The bar's colour tells the dispatcher which stage of a job is running.
    enum Color { Loading = 0, Converting = 2 };

    explicit CPopProgressBar(QWidget* parent);

    void setText(const QString& title, const QString& text);
    /// Any other value than `Converting` gives the ordinary colour.
    void setColor(int color);
    /// Percent; values outside 0 to 100 are held at the nearest end.
    void setValue(int percent);

    QString text() const;
    int value() const;
    int color() const { return currentColor; }

private:
    QLabel* label;
    QProgressBar* bar;
    int currentColor = Loading;
};
