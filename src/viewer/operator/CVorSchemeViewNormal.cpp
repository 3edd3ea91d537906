#include "viewer/CVorSchemeView.h"

#include "binding/TSchBindMeas.h"
#include "binding/TSchBindTech.h"
#include "client/CPopMessageBox.h"
#include "client/CToolLiteModel.h"
#include "client/CVorCliSes.h"
#include "data/ServerText.h"
#include "scheme/items/CSchZironBaseItem.h"
#include "scheme/view/CSchHint.h"
#include "scheme/view/CSchView.h"
#include "viewer/operator/TSchCandidates.h"
#include "viewer/operator/TSchQuestion.h"

#include <QAction>
#include <QMenu>

// The normal position of a switching device: shown per discrete signal of an element and changed, once
// the operator confirms, in the server's reference data. The picture follows the change event, on every
// workstation alike.

namespace {

constexpr char normalValueQuestion[] = "normalValue";
constexpr int signalClass = 1;
constexpr int discreteRecord = 2; ///< The third of a signal's records: its "Discrete" row.

/// The stored normal position of the key's signal, with the table that holds it; none when the server
/// does not give a signal's three records.
struct TNormalRecord {
    CModelTable* table = nullptr;
    bool on = false;
};

std::optional<TNormalRecord> normalRecord(const CLiteModel& model, const QString& key)
{
    const auto records = model.GetRecordsByKey(key.toUtf8());
    if (records.size() != 3 || !records[discreteRecord].record)
        return std::nullopt;
    const auto& ref = records[discreteRecord];
    const NURField* field = NURFldByName(ref.table->array.type(), "normalValue");
    return TNormalRecord{ref.table, field && NURGetAsInt32(field, ref.record) != 0};
}

} // namespace

bool CVorSchemeView::createNormalPositionMenu(CSchZironBaseItem* item, QMenu* menu, QObject const* receiver,
                                              char const* slot)
{
    const TSchBindSde* sde = item ? bind.FindSde(item->getRTID()) : nullptr;
    return sde && addNormalPositionEntries(sde->techs, menu, receiver, slot);
}

QMenu* CVorSchemeView::addNormalPositionEntries(const QVector<TSchBindTech*>& techs, QMenu* menu,
                                                QObject const* receiver, char const* slot)
{
    if (!menu)
        return nullptr;
    const auto candidates =
        candidateMeasurements(techs, [](const TSchBindMeas& meas) { return meas.measClass == signalClass; });
    QMenu* entries = addCandidateEntries(
        menu, QStringLiteral("Нормальное положение КА"), candidates, true,
        [](const TSchBindMeas& meas) { return QVariant(meas.keyLink); }, receiver, slot);
    if (!entries)
        return nullptr;
    const QList<QAction*> actions = entries->actions();
    int i = 0;
    for (const auto& [id, meas] : candidates) {
        QAction* action = actions[i++];
        action->setCheckable(true);
        action->setChecked(meas->normalValue != 0);
        action->setEnabled(meas->tech && meas->tech->normalPosEditable);
    }
    return entries;
}

void CVorSchemeView::slot_NormalPositionControl(bool checked)
{
    const auto* action = qobject_cast<const QAction*>(sender());
    if (!action)
        return;
    if (schemeView && schemeView->objHint)
        schemeView->objHint->hide();
    const QString key = action->data().toString();
    CToolLiteModel lite(this);
    lite.keys.insert(key);
    if (!lite.Perform(false) || lite.state() != CVorToolObject::Done || !lite.result)
        return;
    const auto stored = normalRecord(*lite.result, key);
    if (!stored || stored->on == checked)
        return;
    const QList<TSchBindObject*> objects = bind.keyLinkIndex.values(key);
    if (objects.isEmpty() || objects.first()->ObjType() != SchBindKind::Meas)
        return;
    const auto* meas = static_cast<const TSchBindMeas*>(objects.first());
    PopMessageBoxCreate();
    TSchQuestion::ask(
        popMessageBox(), normalValueQuestion, QVariantList{key, checked},
        QStringLiteral("Изменение нормального положения КА"),
        QStringLiteral("Вы действительно хотите изменить значение нормального положения '%1' на %2")
            .arg(meas->tech ? meas->tech->name : meas->name,
                 checked ? QStringLiteral("ВКЛ") : QStringLiteral("ОТКЛ")),
        SLOT(slot_NormalPositionControlSet(QAbstractButton*)));
}

void CVorSchemeView::slot_NormalPositionControlSet(QAbstractButton* button)
{
    const QVariantList asked = TSchQuestion::accepted(popMessageBox(), normalValueQuestion, button).toList();
    if (popMessageBox())
        popMessageBox()->hide();
    if (asked.size() != 2)
        return;
    writeNormalPosition(asked[0].toString(), asked[1].toBool());
}

void CVorSchemeView::writeNormalPosition(const QString& key, bool on)
{
    CToolLiteModel lite(this);
    lite.keys.insert(key);
    if (!lite.Perform(false) || lite.state() != CVorToolObject::Done || !lite.result)
        return tellNormalPosition(
            QStringLiteral("Нормальное положение не прочитано с сервера. Оно не изменено."));
    const auto stored = normalRecord(*lite.result, key);
    if (!stored)
        return tellNormalPosition(
            QStringLiteral("Нормальное положение не найдено на сервере. Оно не изменено."));
    // Someone may have set it meanwhile: then there is nothing left to write.
    if (stored->on == on)
        return;
    CNUArray change = stored->table->array.copy(NUACopyMode::Structure);
    NURData* rec = change.RecNew();
    NURSetFlags(rec, NURFlags::Changed);
    change.SetVal(rec, NURTypFldN(change.type(), 0)->name.constData(), NURVar::fixedText(key.toUtf8()));
    NURSetUser(NURTypFldN(change.type(), 0), rec, true);
    // Only marked fields travel, so the new value is marked too.
    change.SetValF(rec, "normalValue", NURVar(on ? 1 : 0));
    change.RecPost(rec);
    CVorCliSes* session = ses();
    if (!session)
        return tellNormalPosition(QStringLiteral("Нет связи с сервером. Нормальное положение не изменено."));
    TCliReply reply(session);
    if (!session->SqlUpdate(stored->table->name, change.handle, true, reply.slot()) || !reply.wait())
        return tellNormalPosition(QStringLiteral("Сервер не ответил. Нормальное положение не изменено."));
    if (reply.code() != 0)
        tellNormalPosition(
            QStringLiteral("Нормальное положение не изменено: %1").arg(fromServerText(reply.text())));
}

void CVorSchemeView::tellNormalPosition(const QString& text)
{
    PopMessageBoxCreate();
    popMessageBox()->setMessage(QStringLiteral("Изменение нормального положения КА"), text,
                                CPopMessageBox::Warning, CPopMessageBox::OkOnly,
                                SLOT(slot_popMessageBoxClicked(QAbstractButton*)));
    popMessageBox()->show();
}
