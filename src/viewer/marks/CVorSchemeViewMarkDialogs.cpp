/*
 * Opens the dialog that offers marks for a piece of equipment, and shows the contents of an open
 * repair request. The equipment's id arrives in the data of the menu action. The request's key
 * waits in `requestMarkKey`, which a menu fills and the first use empties. The request's lines go
 * either under an item of a hint's tree or into `requestPassportRows`, the table that the passport
 * window is attached to.
 */
#include "viewer/CVorSchemeView.h"

#include "client/CVorCliApp.h"
#include "data/ServerText.h"
#include "dialogs/CVorDialogCollection.h"
#include "dialogs/CVorSetMarkDialog.h"
#include "passport/NuxPassportDialog.h"
#include "scheme/items/CSchZironBaseItem.h"
#include "scheme/view/CSchHintTree.h"
#include "viewer/marks/TSchMarkType.h"
#include "viewer/marks/TSchRequestPassport.h"

#include <QTreeWidgetItem>

namespace {

/// The room beside a dialog's anchor that the pop-up keeps clear of.
constexpr QSizeF markedObject(30, 50);

} // namespace

void CVorSchemeView::slot_MarkCreateDialog()
{
    if (!contextItem)
        return;
    // The slot learns its equipment from the action that triggered it. Without such an action the
    // id is 0, and the look-up below decides whether to go on.
    const auto* action = qobject_cast<const QAction*>(sender());
    const int rtid = action ? action->data().toInt() : 0;
    const TSchBindTech* tech = bind.FindTech(rtid);
    if (!tech)
        return;

    auto* dialog = new CVorSetMarkDialog(this, schemeModel, contextItem);
    dialog->setPostersPath(TSchMarkType::postersFolder(app() ? app()->rootDir : QString()));
    dialog->setDispName(tech->name);
    auto offer =
        TSchMarkOffer::of(marks.typeRows, marks.classTypeRows, marks.groupRows, tech->className, rtid);
    // Groups go in before their marks, and the tree is filled last, once the dialog has been given
    // both.
    for (const auto& group : offer.groups)
        dialog->addGroup(group.key, group.caption);
    for (Mark_struct& mark : offer.marks)
        dialog->addMark(&mark);
    dialog->fillTreeWidget();

    connect(dialog, &CVorSetMarkDialog::signalAddMark, this, &CVorSchemeView::slot_MarkCreate);
    connect(dialog, &CPopTemplate::signalVorCliWidgetClosed, this, &CVorSchemeView::slot_CliWidgetClosed);
    dialogCollection->add(dialog, CVorDialogCollection::SetMark);
    const QPointF place =
        calcDialogPos(contextItem->getAnchorPoint(), markedObject, QSizeF(dialog->size()), 0);
    dialog->move(int(place.x()), int(place.y()));
    dialog->moveToTop();
}

void CVorSchemeView::slot_MarkPassport()
{
    doMarkPassport(nullptr);
}

void CVorSchemeView::doMarkPassport(QTreeWidgetItem* item)
{
    if (requestMarkKey.isEmpty())
        return;
    // The key is taken before anything is checked, so it is used up even when the request turns
    // out to be closed or gone, and a second call returns above.
    const QByteArray key = std::exchange(requestMarkKey, QByteArray());
    const NURData* row = marks.markRows.find(0, NURVar(key));
    bool opened = false;
    if (!row || !TSchMarks::isRequest(row, &opened) || !opened)
        return;

    const QString equip = TSchMarks::text(row, "Equip");
    const TSchBindObject* object = bind.keyLinkIndex.value(equip);
    // The cast holds only for an object of the Tech kind. An unknown key or an object of another
    // kind gives the request an empty equipment name instead.
    const auto* tech =
        object && object->ObjType() == SchBindKind::Tech ? static_cast<const TSchBindTech*>(object) : nullptr;
    const auto passport =
        TSchRequestPassport::read(TSchMarks::text(row, "request"), tech ? tech->name : QString());

    if (item) {
        // The hint shows what was read up to a fault too; the window's lines stay as they were.
        auto* tree = qobject_cast<CSchHintTree*>(item->treeWidget());
        if (!tree)
            return;
        for (const auto& line : passport.rows) {
            auto* child = new QTreeWidgetItem(item);
            tree->addWidget(child, 0, line.caption.toHtmlEscaped(), 12, 16);
            // The value is escaped before it is put between the tags, so a "<" in the server's
            // text shows as a character and does not become markup.
            tree->addWidget(child, 1, QStringLiteral("<big><b>%1</b></big>").arg(line.value.toHtmlEscaped()),
                            12, 16);
        }
        return;
    }
    // An open window reads its lines live, so they are replaced only by a request read whole.
    if (!passport.complete)
        return;
    if (!requestPassport) {
        requestPassport = new NuxPassportDialog(this, -1);
        requestPassport->setTextCodec(serverCodec());
        requestPassport->setStylePassport(styleTreePassport());
    }
    // The two columns are made once. Later requests keep them and replace the records alone.
    if (requestPassportRows.fieldCount() == 0)
        requestPassportRows = CNUArray{{"fld_name", NURFieldType::Memo}, {"fld_value", NURFieldType::Memo}};
    std::vector<TSchRequestPassport::Row> lines;
    // The work's content is taken from the mark's comment and stands above the request's own
    // lines; without any, no blank line is added.
    if (const auto work = TSchRequestPassport::workContent(TSchMarks::text(row, "Comment"));
        !work.value.isEmpty())
        lines.push_back(work);
    lines.insert(lines.end(), passport.rows.begin(), passport.rows.end());
    // The window is detached while the records change, so that it does not read rows that are
    // being cleared, and gets the table back once it is filled.
    requestPassport->setDataTable(nullptr);
    NUAClearRec(requestPassportRows.handle);
    for (const auto& line : lines)
        requestPassportRows.append({NURVar(line.caption), NURVar(line.value)});
    requestPassport->setDataTable(&requestPassportRows);
    if (contextItem) {
        const QPointF place =
            calcDialogPos(contextItem->getAnchorPoint(), markedObject, QSizeF(requestPassport->size()), 0);
        requestPassport->moveToPos(QPointF(int(place.x()), int(place.y())));
    } else
        requestPassport->moveToCenter();
}
