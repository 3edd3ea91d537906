// The marks list "Список пометок": one row for each mark drawn on the scheme, with the mark actions as
// buttons; and the printable form of an open repair request.

#include "viewer/CVorSchemeView.h"

#include "binding/TSchBindTech.h"
#include "client/CStringParams.h"
#include "data/NuxTime.h"
#include "dialogs/CVorListDialog.h"
#include "dialogs/CVorTableList.h"
#include "scheme/CSchModel.h"
#include "scheme/marks/Mark_struct.h"

#include <QAction>

namespace {

constexpr int markListKind = 1;
constexpr QPoint markListPlace(200, 200);
constexpr QSize markListSize(800, 300);
// An index into `markColumns`: counted from 0, it is the third column.
constexpr int commentColumn = 2;

struct Column {
    const char* title;
    int weight;
};
// The order must match that of the texts which `doMarkToForm` passes to `setRow`.
constexpr Column markColumns[] = {
    {"Текст", 8}, {"Оборудование", 8}, {"Примечание", 10}, {"Время", 8}, {"Установил", 8},
};

/// An outside system's comment is a parameter list, of which only the work's content is shown.
QString shownComment(const QString& comment)
{
    const QString content = QStringLiteral("NotesWorkContent");
    if (!comment.contains(content))
        return comment;
    // For "a=1;NotesWorkContent=Repair" the list shows "Repair"; a comment without that name is
    // shown whole.
    return CStringParams(comment, u';').getValue(content);
}

// Empty parts are left out together with their space: "A", "" and "C" give "A C".
QString fullName(const NURData* user)
{
    QString name;
    for (const char* part : {"lastName", "firstName", "midlName"})
        if (const QString text = TSchMarks::text(user, part); !text.isEmpty())
            name += (name.isEmpty() ? QString() : QStringLiteral(" ")) + text;
    return name;
}

} // namespace

// The dialog is built and filled when there is none yet; otherwise it is just shown and raised.
// Its rows stay current in between because `doMarkToForm` works on it for as long as it exists,
// visible or not.
void CVorSchemeView::slot_MarkListExec()
{
    if (!schemeModel)
        return;
    if (!markListDialog) {
        markListDialog = new CVorListDialog(this, schemeModel, markListKind);
        markListDialog->mainView = schemeView;
        markListDialog->setSelectionMode(QAbstractItemView::SingleSelection);
        markListDialog->setContextMenuPolicy(Qt::CustomContextMenu);
        markListDialog->setCloseButtonVisible(true);
        markListDialog->setFilterVisible(true);
        markListDialog->move(markListPlace);
        markListDialog->dblClickMode = 2;
        markListDialog->setActionList(
            {actMarkIncrease, actMarkDecrease, actMarkRotateLeft, actMarkRotateRight, actMarkDelete});
        connect(markListDialog, &QWidget::customContextMenuRequested, this,
                &CVorSchemeView::slot_customContextMenuRequested);
        connect(markListDialog, &CPopTemplate::signalVorCliWidgetClosed, this,
                &CVorSchemeView::slot_CliWidgetClosed);
        markListDialog->setWindowTitle(QStringLiteral("Список пометок"));
        markListDialog->setNumberOfColumns(int(std::size(markColumns)));
        for (int i = 0; i < int(std::size(markColumns)); ++i)
            markListDialog->setColumnProperty(i, QString::fromUtf8(markColumns[i].title),
                                              markColumns[i].weight, true);
        markListDialog->sortByColumn(commentColumn, Qt::DescendingOrder);
        // The rows are added without a refresh, so the table is built once at the end and not
        // again for every mark. `markListDialog` must be set by now, as `doMarkToForm` does
        // nothing without it.
        for (NURData* row : marks.markRows.records())
            doMarkToForm(row, false);
        // Wider than its usual size only as far as its texts need, and never wider than the viewer.
        const int width = std::min(markListDialog->fittingWidth(markListSize.width()),
                                   std::max(markListSize.width(), this->width() - 20));
        // In a viewer 1200 wide the cap is 1180: texts that need 1500 get 1180, and texts that
        // need 900 get 900.
        markListDialog->resizeContents(width, markListSize.height());
        markListDialog->moveToCenter();
        markListDialog->tableList->clearLines();
        markListDialog->fillTable();
    }
    markListDialog->show();
    markListDialog->moveToTop();
}

// Puts a mark's row into the open list. A closed request, a mark that the scheme does not draw and
// a mark on unbound equipment are passed over. With `refresh` the table is rebuilt at once; a
// caller that adds many rows passes false and rebuilds it itself.
void CVorSchemeView::doMarkToForm(NURData* row, bool refresh)
{
    bool opened = false;
    if (!markListDialog || !schemeModel || (TSchMarks::isRequest(row, &opened) && !opened))
        return;
    const Mark_struct* mark = schemeModel->getMarkByKeyLink(QString::fromUtf8((*row)[0].toBytes()));
    const TSchBindTech* tech = mark ? bind.FindTech(mark->rtid) : nullptr;
    if (!tech || !mark->item)
        return;
    // With the year first and fixed widths, the order of these texts is also the order of the
    // times.
    const QString time = NuxTime_to_DateTime((*row)["TimeCreate"].toDouble(), -1)
                             .toString(QStringLiteral("yyyy.MM.dd hh:mm:ss.zzz"));
    // The mark's scheme item goes along with the texts, since the menus and action states get from
    // a selected row back to its mark through the item.
    markListDialog->setRow(
        {mark->text, tech->name, shownComment(mark->comment), time, fullName(doUserLoad((*row)["Creator"]))},
        mark->item, true);
    if (!refresh)
        return;
    markListDialog->rowsCounted = false;
    markListDialog->tableList->clearLines();
    markListDialog->fillTable();
}

void CVorSchemeView::slot_MarkForm()
{
    doMarkForm();
}

void CVorSchemeView::doMarkForm()
{
    // Once for each menu that offered it.
    const QByteArray key = std::exchange(requestMarkKey, {});
    // The passport takes the same key, so whichever of the two actions runs first leaves nothing
    // for the other until a menu offers the request again.
    if (key.isEmpty())
        return;
    // The key ends the parameter text: for a key "K1" it closes with "report=K1".
    runOnHost(CliCall::Run, QByteArrayLiteral("RUN_MOD"),
              QStringLiteral("VorPelmar.modViewer;report=%1").arg(QString::fromUtf8(key)).toUtf8(), true);
}
