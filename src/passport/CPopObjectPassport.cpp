/*
 * Fills the passport window from a bound object of the scheme or from the temporary elements on an
 * equipment, and writes edited properties back. Both loads note the current row, read into locals,
 * then let showRead() swap the tree's state in one reset and choose the current row. Whether
 * currentObject is set decides how slot_currentChanged() reads a row. Moving to another row first
 * saves pending edits, and hiding the window forgets everything, so it must be loaded again.
 */
#include "passport/CPopObjectPassport.h"

#include "binding/TSchBindMeas.h"
#include "binding/TSchBindSde.h"
#include "binding/TSchBindTech.h"
#include "client/CLiteModel.h"
#include "client/CPopMessageBox.h"
#include "client/CToolLiteModel.h"
#include "client/CVorCliSes.h"
#include "client/CVorToolObjectHint.h"
#include "client/CVorToolPermission.h"
#include "data/ServerText.h"
#include "scheme/items/CSchModelTempEquipItem.h"
#include "viewer/CVorSchemeView.h"
#include "viewer/hints/TSchHintTempRecords.h"

#include <QCloseEvent>
#include <QItemSelectionModel>
#include <QScopeGuard>

namespace {

const QString measurementTag = QStringLiteral("Measurement");

/// The keys whose hint the passport shows: each equipment, then its measurements, in the binding's order.
QList<QByteArray> hintKeys(TSchBindObject* object)
{
    QList<QByteArray> keys;
    const auto addTech = [&](const TSchBindTech* tech) {
        // An equipment without a key adds none of its own, but its measurements still count: with
        // two measurements the list gets two keys instead of three.
        if (!tech->equip.isEmpty())
            keys << tech->equip.toUtf8();
        for (const TSchBindMeas* meas : tech->meas)
            keys << meas->keyLink.toUtf8();
    };
    switch (object->ObjType()) {
    case SchBindKind::Sde:
        for (const TSchBindTech* tech : static_cast<TSchBindSde*>(object)->techs)
            addTech(tech);
        break;
    case SchBindKind::Tech:
        addTech(static_cast<TSchBindTech*>(object));
        break;
    case SchBindKind::Meas:
        keys << static_cast<TSchBindMeas*>(object)->keyLink.toUtf8();
        break;
    }
    return keys;
}

/// Gathers the keys of an object element and of the elements below it; a first child that lists the
/// element's containers is taken out, so that it neither shows nor loads.
void collectKeys(QDomElement element, QSet<QString>& keys)
{
    // A node without KeyLink ends the descent, so nothing below it is gathered; a text node
    // arrives here as a null element and ends the same way.
    if (!element.hasAttribute(QStringLiteral("KeyLink")))
        return;
    keys.insert(element.attribute(QStringLiteral("KeyLink")));
    const QDomElement first = element.firstChildElement();
    // QDomElement is a handle to shared data, so the removal changes the very document that
    // LoadData() keeps as hintDoc. It comes before the loop, which then starts at the next child.
    if (first.tagName() == QLatin1String("Containers"))
        element.removeChild(first);
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        collectKeys(child, keys);
}

bool isBound(const TSchBindObject* object)
{
    // These kinds must match those of hintKeys(), whose switch yields an empty list for the
    // others.
    const int kind = object ? object->ObjType() : 0;
    return kind == SchBindKind::Sde || kind == SchBindKind::Tech || kind == SchBindKind::Meas;
}

} // namespace

CPopObjectPassport::CPopObjectPassport(CVorSchemeView* viewer)
    : CPopTemplate(viewer, -1), treeProxy(new CObjTreeModelProxy(this)),
      iconEquipment(QStringLiteral(":/res/equipment.svg")), iconSignal(QStringLiteral(":/res/signal.svg")),
      iconMeasurement(QStringLiteral(":/res/measurement.svg")), hintDoc(QStringLiteral("doc")),
      schemeViewer(viewer), propertyPassport(false)
{
    setupUi(this);
    propertyPassport.BindModelsTabWidg(tabWidget, nullptr);
    propertyPassport.SetAddParam(false, false, true);
    connect(&propertyPassport, &VorPassport::VorPasspChanged, this,
            &CPopObjectPassport::slot_VorPasspChanged);
    connect(m_buttonBox, &QDialogButtonBox::clicked, this, &CPopObjectPassport::slot_ButtonClicked);
    connect(m_tbSaveOk, &QToolButton::pressed, this, &CPopObjectPassport::slot_SaveButtonPressed);
    connect(m_tbSaveCancel, &QToolButton::pressed, this, &CPopObjectPassport::slot_SaveButtonPressed);
}

CPopObjectPassport::~CPopObjectPassport()
{
    // Members are destroyed before child objects, so the tree model goes while the proxy and the
    // view still exist; Clear() detaches them first.
    Clear();
}

void CPopObjectPassport::LoadData(TSchBindObject* object, bool reload, double time)
{
    // Taken first, because Clear() detaches the view and the current index is lost with it.
    const QModelIndex noted = notedRow();
    treeModel.ownerPassport = this;
    if (!isBound(object))
        return Clear();
    // Another object empties the window before the read, so a failure below leaves it blank; a
    // failed reload of the same object leaves its rows in place.
    if (object != currentObject)
        Clear();
    currentObject = object;
    loadTime = time;

    const QList<QByteArray> keys = hintKeys(object);
    if (keys.isEmpty())
        return;
    CVorToolObjectHint hint(schemeViewer);
    hint.keys = keys;
    hint.time = time;
    if (!hint.Perform(false))
        return;
    QDomDocument doc(QStringLiteral("doc"));
    if (!doc.setContent(hint.result))
        return;
    const QDomNodeList nodes = doc.documentElement().childNodes();
    CToolLiteModel lite(schemeViewer);
    for (int i = 0; i < nodes.size(); ++i)
        collectKeys(nodes.item(i).toElement(), lite.keys);
    if (!lite.Perform(false) || !lite.result)
        return;
    showRead(std::move(lite.result), noted, reload, [&] {
        hintDoc = doc;
        topNodes = nodes;
        hintXml = hint.result;
    });
}

void CPopObjectPassport::LoadDataTemp(CSchModelTempEquipItem* item, bool reload, double)
{
    const QModelIndex noted = notedRow();
    treeModel.ownerPassport = this;
    // With currentObject null the row slot takes its keys from tempKeys instead of the hint, so an
    // object shown before has to go first.
    if (currentObject)
        Clear();
    if (!item)
        return;
    const TSchBind& bind = schemeViewer->binding();
    const TSchBindTech* first = bind.FindTech(item->record().rtid1);
    // A negative rtid2 means no second equipment; its key is then passed as an empty array, as for
    // an equipment the binding does not find.
    const TSchBindTech* second = item->record().rtid2 >= 0 ? bind.FindTech(item->record().rtid2) : nullptr;
    QList<QByteArray> keys;
    for (const NURData* record :
         tempRecordsOn(schemeViewer->tempStore().tempLog, first ? toServerText(first->equip) : QByteArray(),
                       second ? toServerText(second->equip) : QByteArray()))
        keys.append((*record)[0].toBytes());
    if (keys.isEmpty())
        return;
    CToolLiteModel lite(schemeViewer);
    for (const QByteArray& key : std::as_const(keys))
        lite.keys.insert(QString::fromLatin1(key.constData()));
    if (!lite.Perform(false) || !lite.result)
        return;
    showRead(std::move(lite.result), noted, reload, [&] {
        // The order of the keys is the order of the rows: slot_currentChanged() uses the source
        // row as the place in this list.
        tempKeys = keys;
        hintDoc.clear();
        topNodes = QDomNodeList();
        hintXml.clear();
    });
}

QModelIndex CPopObjectPassport::notedRow() const
{
    // The view's index belongs to the proxy, whose rows follow the sort order; only the source
    // index gives a place that sorting does not move.
    const QModelIndex current = m_treeObj->currentIndex();
    return current.isValid() ? treeProxy->mapToSource(current) : current;
}

void CPopObjectPassport::showRead(std::unique_ptr<CLiteModel> read, const QModelIndex& noted, bool reload,
                                  const std::function<void()>& keep)
{
    // What the tree shows changes only once everything is read, and only inside a reset.
    treeModel.changeState([&] {
        if (liteModel)
            liteModel->Clear();
        liteModel = std::move(read);
        // The keys or hint nodes that stand for these objects change in the same reset, so that no
        // view pairs new rows with the former ones' state.
        keep();
    });
    treeModel.setRootNode(treeModel.index(0, 0));
    restoreRow(noted, reload);
}

void CPopObjectPassport::restoreRow(const QModelIndex& noted, bool reload)
{
    QModelIndex row;
    // The noted index predates the reset, but its id carries its path, so parent() can still
    // answer. Row 2 under top row 1 is asked for again as index(2, column, index(1, 0)), then
    // mapped to wherever the sort now puts it.
    if (reload && noted.isValid())
        row = treeProxy->mapFromSource(treeModel.index(
            noted.row(), noted.column(),
            noted.parent().isValid() ? treeModel.index(noted.parent().row(), 0) : QModelIndex()));
    // A first load shows the properties of the first row at once, not those of an object before.
    if (!row.isValid())
        row = treeProxy->index(0, 0);
    if (row.isValid())
        m_treeObj->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect
                                                              | QItemSelectionModel::Rows);
}

void CPopObjectPassport::Clear()
{
    currentObject = nullptr;
    tempKeys.clear();
    // The view lets go of the proxy, and the proxy of the model, before the objects and the hint
    // are dropped, so that neither reads rows while these disappear.
    m_treeObj->setModel(nullptr);
    treeProxy->setSourceModel(nullptr);
    if (liteModel)
        liteModel->Clear();
    liteModel.reset();
    hintDoc.clear();
    topNodes = QDomNodeList();
    hintXml.clear();
    // What was edited is dropped with the object, and the pages no longer show it.
    propertyPassport.Clear();
    // Comes last, so that the flag and the buttons end up off even if clearing the pages reports a
    // change.
    setChanged(false);
}

void CPopObjectPassport::slot_currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // ChangesSave() also returns false when there is nothing to save, so the flag is tested first.
    if (changed && !ChangesSave() && previous.isValid()) {
        // A refused edit stays with its row, which stays current: moving on would drop it unseen.
        {
            // Unblocked, going back would emit currentChanged again and start another save from
            // inside this one. The view misses the signal too, hence the update() below.
            const QSignalBlocker quiet(m_treeObj->selectionModel());
            m_treeObj->selectionModel()->setCurrentIndex(previous, QItemSelectionModel::ClearAndSelect
                                                                       | QItemSelectionModel::Rows);
        }
        m_treeObj->viewport()->update();
        return;
    }
    if (!current.isValid())
        return;
    const QModelIndex source = treeProxy->mapToSource(current);
    if (!currentObject) {
        const int row = source.row();
        if (row >= 0 && row < tempKeys.size())
            propertyPassport.SetObject(QString::fromLatin1(tempKeys[row].constData()), liteModel.get(),
                                       schemeViewer->ses(), nullptr, nullptr, false, false);
        return;
    }
    const QDomElement element = treeModel.domNodeFromIndex(source);
    if (element.isNull())
        return propertyPassport.Clear();
    const QString key = element.attribute(QStringLiteral("KeyLink"));
    const bool measurement = element.tagName() == measurementTag;
    // Setting the object leaves nothing editable; only the server's grant makes the name so.
    propertyPassport.SetObject(key, liteModel.get(), schemeViewer->ses(),
                               measurement ? hintXml.constData() : nullptr, nullptr, false, false);
    CVorToolPermission permission(schemeViewer);
    permission.user = QString();
    permission.permission = QStringLiteral("Resolution");
    permission.key = key;
    if (permission.Perform(false) && permission.result)
        propertyPassport.SetEditableFields(QStringLiteral("IdentifiedObject"), QStringLiteral("name_"));
}

void CPopObjectPassport::slot_VorPasspChanged()
{
    setChanged(true);
}

void CPopObjectPassport::slot_SaveButtonPressed()
{
    if (sender() == m_tbSaveOk)
        ChangesSave();
    else if (sender() == m_tbSaveCancel)
        ChangesCancel();
}

bool CPopObjectPassport::ChangesSave()
{
    if (!changed)
        return false;
    QStringList tables;
    QList<CNUArray*> arrays;
    if (!propertyPassport.GetNewValues(tables, arrays))
        return false;
    CVorCliSes* ses = schemeViewer->ses();
    const QString source = QStringLiteral("CPopObjectPassport::ChangesSave");
    if (!ses || ses->BlockBeg() != 0) {
        tellRefused(QStringLiteral("нет связи с сервером"));
        return false;
    }
    // Each write keeps its reply, so that a refusal is never hidden by the success of the block.
    std::vector<std::unique_ptr<TCliReply>> writes;
    for (int i = 0; i < tables.size(); ++i) {
        // Each reply lives on the heap because its slot() is handed to the session: a growing
        // vector moves the pointers, not the replies.
        writes.push_back(std::make_unique<TCliReply>(ses));
        ses->SqlUpdate(tables[i].toUtf8(), arrays[i]->handle, true, writes.back()->slot());
    }
    TCliReply block(ses);
    if (!ses->BlockEnd(true, block.slot()) || !block.wait()) {
        schemeViewer->LogFile(2, source, QStringLiteral("wait BlockEnd"));
        tellRefused(QStringLiteral("сервер не ответил"));
        return false;
    }
    // One refused write fails the whole save: with codes 0 and 5 the loop stops at the second and
    // shows its text. A write without a reply is logged as code -1.
    for (const auto& write : writes)
        if (!write->get() || write->code() != 0) {
            const QString why = write->get() ? fromServerText(write->text()) : QStringLiteral("нет ответа");
            schemeViewer->LogFile(
                2, source,
                QStringLiteral("ret code = %1 %2").arg(write->get() ? write->code() : -1).arg(why));
            tellRefused(why);
            return false;
        }
    // Reached only when each write came back with code 0; the failures above leave the flag set,
    // so the buttons stay enabled for another try.
    propertyPassport.AcceptChanges();
    setChanged(false);
    return true;
}

bool CPopObjectPassport::ChangesCancel()
{
    if (!changed)
        return false;
    // The flag goes off before the reload, which sets the current row again; slot_currentChanged()
    // would otherwise save the very edits being dropped.
    setChanged(false);
    QStringList tables;
    QList<CNUArray*> arrays;
    if (!propertyPassport.GetNewValues(tables, arrays))
        return false;
    LoadData(currentObject, true, loadTime);
    return true;
}

void CPopObjectPassport::tellRefused(const QString& why)
{
    schemeViewer->PopMessageBoxCreate();
    schemeViewer->popMessageBox()->setMessage(
        QStringLiteral("Паспорт свойств"), QStringLiteral("Изменения не сохранены: %1").arg(why),
        CPopMessageBox::Error, CPopMessageBox::OkOnly, SLOT(slot_popMessageBoxClicked(QAbstractButton*)));
    schemeViewer->popMessageBox()->show();
    schemeViewer->popMessageBox()->raise();
}

void CPopObjectPassport::setChanged(bool on)
{
    changed = on;
    m_tbSaveOk->setEnabled(on);
    m_tbSaveCancel->setEnabled(on);
}

bool CPopObjectPassport::HasKey(const char* key) const
{
    return liteModel && !liteModel->GetRecordsByKey(QByteArray(key)).isEmpty();
}

TSchBindSde* CPopObjectPassport::SdeObject() const
{
    // Null also while temporary elements are shown, since they leave currentObject unset.
    if (!currentObject)
        return nullptr;
    switch (currentObject->ObjType()) {
    case SchBindKind::Sde:
        return static_cast<TSchBindSde*>(currentObject);
    case SchBindKind::Tech:
        return static_cast<TSchBindTech*>(currentObject)->sde;
    case SchBindKind::Meas: {
        const TSchBindTech* tech = static_cast<TSchBindMeas*>(currentObject)->tech;
        return tech ? tech->sde : nullptr;
    }
    }
    return nullptr;
}

void CPopObjectPassport::slot_ButtonClicked()
{
    // Sent before hide(), because hideEvent() clears the window: a listener can still ask for the
    // object shown.
    emit signalVorCliWidgetClosed(this, kind);
    hide();
}

void CPopObjectPassport::closeEvent(QCloseEvent* event)
{
    emit signalVorCliWidgetClosed(this, kind);
    CPopTemplate::closeEvent(event);
}

void CPopObjectPassport::hideEvent(QHideEvent* event)
{
    CPopTemplate::hideEvent(event);
    // Pending edits go too, without a save.
    Clear();
}
