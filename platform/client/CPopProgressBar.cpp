/*
 * Shows a job's title, text, percent and stage colour; each setter changes its own part, so they
 * can be called in any order.
 */
#include "client/CPopProgressBar.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

constexpr int barWidth = 340;
const QColor convertingColor(0xd0, 0x7a, 0x00);

} // namespace

CPopProgressBar::CPopProgressBar(QWidget* parent)
    : CPopTemplate(parent, -1), label(new QLabel), bar(new QProgressBar)
{
    label->setWordWrap(true);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setMinimumWidth(barWidth);
    // Qt replaces "%p" with the percentage and keeps the last sign, so 40 reads "40 %".
    bar->setFormat(QStringLiteral("%p %"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 10, 14, 14);
    column->setSpacing(8);
    column->addWidget(label);
    column->addWidget(bar);
    column->setSizeConstraint(QLayout::SetMinimumSize);
}

void CPopProgressBar::setText(const QString& title, const QString& text)
{
    setWindowTitle(title);
    label->setText(text);
    label->setVisible(!text.isEmpty());
    adjustSize();
}

void CPopProgressBar::setColor(int color)
{
    currentColor = color == Converting ? Converting : Loading;
    // Starts from the pop-up's own palette, which is never changed here, so going back to Loading
    // drops the converting colour.
    QPalette colours = palette();
    if (currentColor == Converting) {
        colours.setColor(QPalette::Highlight, convertingColor);
        colours.setColor(QPalette::HighlightedText, Qt::white);
    }
    bar->setPalette(colours);
}

void CPopProgressBar::setValue(int percent)
{
    // QProgressBar ignores a value outside its range; without the clamp 130 would leave the old
    // percentage instead of showing 100.
    bar->setValue(std::clamp(percent, 0, 100));
}

QString CPopProgressBar::text() const
{
    return label->text();
}

int CPopProgressBar::value() const
{
    return bar->value();
}
