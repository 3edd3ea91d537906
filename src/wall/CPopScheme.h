#pragma once

#include <QWidget>

class CSchModel;
class CSchView;
class QBoxLayout;

/// One pane of the video-wall window: a scheme in a model and view of its own, shown without live data.
/// It owns both; the wall loads the scheme into them.
class CPopScheme : public QWidget
{
    Q_OBJECT

public:
    explicit CPopScheme(QWidget* parent);

    /// The scheme's file name, as "open" and the wall state name it.
    QString schemeName;
    /// Also the title of the pane's sub-window.
    QString schemeCaption;
    CSchModel* model;
    CSchView* view;
    QBoxLayout* layout;

signals:
    void signal_pos_changed();

public slots:
    void slot_Scroll(int val);
};
