/*
 * Shows the log in the list window, one line per element drawn on the scheme. The texts of a
 * single row are built by doTempToForm, which ties the line to its scheme item; fillList runs it
 * over the whole log and refreshes the table once at the end. Both do nothing while the window
 * does not exist.
 */
#include "tempequip/TTempElements.h"

#include "binding/TSchBind.h"
#include "binding/TSchBindTech.h"
#include "client/CVorCliSes.h"
#include "data/ServerText.h"
#include "dialogs/CVorListDialog.h"
#include "dialogs/CVorTableList.h"
#include "scheme/CSchModel.h"
#include "scheme/items/CSchModelTempEquipItem.h"
#include "viewer/CVorSchemeView.h"
#include "viewer/marks/TSchMarks.h"

void TTempElements::doTempToForm(const NURData* row, bool refill)
{
    CVorListDialog* list = view->tempListDialog();
    CSchModel* model = view->model();
    if (!list || !model || !row)
        return;
    CSchModelTempEquipItem* item = model->getTempEquipFromKeyLink(fromServerText((*row)[0].toBytes()));
    // A list line is tied to a drawn item, so a log row that is not on the scheme gets none.
    if (!item)
        return;
    QString element = TempType((*row)["TypeTempElem"].toInt());
    if (const NURVar& inventory = (*row)["TemporaryElementKey"];
        inventory.isText() && !inventory.toBytes().isEmpty())
        element = QStringLiteral("%1 (%2)").arg(element, TempName(inventory));

    const TSchBind& bind = view->binding();
    const TSchBindTech* t1 = bind.FindTech(item->record().rtid1);
    QString equipment = t1 ? t1->name : QString();
    // A bound second end is joined on, as in "A / B"; otherwise the first name stands alone.
    if (item->record().rtid2 >= 0)
        if (const TSchBindTech* t2 = bind.FindTech(item->record().rtid2))
            equipment = QStringLiteral("%1 / %2").arg(equipment, t2->name);

    const QString time = view->ses() ? view->ses()
                                           ->NuxTimeToSesTime((*row)["TimeCreate"].toDouble())
                                           .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                                     : QString();
    const QString creator = view->markStore().UserName((*row)["Creator"], true);
    list->setRow({element, equipment, TSchMarks::text(row, "Comment"), time, creator}, item, true);
    // A single new row refreshes the table here. The whole-log fill passes false, so that 50 rows
    // cost one refresh and not 50.
    if (refill) {
        list->rowsCounted = false;
        list->tableList->clearLines();
        list->fillTable();
    }
}

void TTempElements::fillList()
{
    CVorListDialog* list = view->tempListDialog();
    if (!list)
        return;
    // The authors of the rows may have set no mark, so that the load did not bring them.
    for (const NURData* row : tempLog.records())
        view->doUserLoad((*row)["Creator"]);
    for (const NURData* row : tempLog.records())
        doTempToForm(row, false);
    list->tableList->clearLines();
    list->fillTable();
}
