#include "passport/NuxPassportDialog.h"

#include "passport/NuxPassportModel.h"

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

/// Measures a cell at the width of its column, so that a wrapped value makes its row taller; the tree
/// alone measures every cell as one line.
class TWrappingDelegate : public QStyledItemDelegate
{
public:
    explicit TWrappingDelegate(QTreeView* view) : QStyledItemDelegate(view), view(view) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem cell(option);
        // The style wraps only within a rectangle that is valid, of some height.
        cell.rect = QRect(0, 0, view->columnWidth(index.column()), std::max(option.rect.height(), 1));
        return QStyledItemDelegate::sizeHint(cell, index);
    }

private:
    QTreeView* view;
};

} // namespace

NuxPassportDialog::NuxPassportDialog(QWidget* parent, int kind)
    : CPopTemplate(parent, kind), model(nullptr), verticalLayout(new QVBoxLayout(this)),
      dataTreeView(new QTreeView(this))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("NuxPassportDialog"));
    resize(600, 400);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(2, 2, 2, 2);
    verticalLayout->addWidget(dataTreeView);
    setWindowTitle(tr("Паспорт заявки (ПЕЛМАР)"));

    model = new NuxPassportModel(this);
    dataTreeView->setModel(model);
    dataTreeView->setWordWrap(true);
    dataTreeView->setAnimated(true);
    dataTreeView->setAutoScroll(true);
    dataTreeView->setAlternatingRowColors(true);
    // A wrapped value makes its row taller.
    dataTreeView->setUniformRowHeights(false);
    dataTreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dataTreeView->setSelectionMode(QAbstractItemView::SingleSelection);
    dataTreeView->header()->setSectionResizeMode(QHeaderView::Interactive);
    dataTreeView->setItemDelegate(new TWrappingDelegate(dataTreeView));
    // A wider or narrower column wraps its values anew.
    connect(dataTreeView->header(), &QHeaderView::sectionResized, dataTreeView, &QTreeView::doItemsLayout);
    dataTreeView->setColumnWidth(0, 250);
}

NuxPassportDialog::~NuxPassportDialog()
{
    delete dataTreeView;
    delete verticalLayout;
}

void NuxPassportDialog::setTextCodec(QTextCodec* textCodec)
{
    codec = textCodec;
    model->setTextCodec(textCodec);
}

void NuxPassportDialog::setDataTable(CNUArray* array)
{
    table = array;
    model->setDataTable(array);
}

void NuxPassportDialog::setStylePassport(const QString& style)
{
    dataTreeView->setStyleSheet(style);
}

void NuxPassportDialog::showEvent(QShowEvent* event)
{
    CPopTemplate::showEvent(event);
}
