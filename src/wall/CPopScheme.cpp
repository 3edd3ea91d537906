/*
 * Shows one scheme in its own model and view and reports movement of either scroll bar through
 * signal_pos_changed, on which the wall updates the pane's title.
 */
#include "wall/CPopScheme.h"

#include "scheme/CSchModel.h"
#include "scheme/view/CSchView.h"

#include <QBoxLayout>
#include <QScrollBar>

CPopScheme::CPopScheme(QWidget* parent)
    : QWidget(parent), model(new CSchModel(this)), view(new CSchView(model, this)),
      layout(new QBoxLayout(QBoxLayout::LeftToRight))
{
    view->setScrollVisible(true);
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const int dpi = view->logicalDpiY();
    // 96 dpi gives 1.01 and 120 dpi gives 0.81; a dpi of 0 takes the 96 dpi value instead of a
    // division by zero.
    model->dpiFactor = dpi > 0 ? float(float(96.0f / float(dpi)) + 0.01f) : 1.01f;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    setLayout(layout);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, &CPopScheme::slot_Scroll);
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, &CPopScheme::slot_Scroll);
    view->show();
}

void CPopScheme::slot_Scroll(int)
{
    emit signal_pos_changed();
}
