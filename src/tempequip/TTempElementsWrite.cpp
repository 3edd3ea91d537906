/*
 * Sets and removes temporary equipment by writing one row of the log to the server and then
 * recording a journal event. Both operations check their input, fill a private one-row array
 * shaped like the loaded log, post the row and pass it to a common sending step, which tells
 * creation from removal by the row's flag. A refusal before that step sends no write. The loaded
 * log is only read here; neither operation changes it.
 */
#include "tempequip/TTempElements.h"

#include "binding/TSchBind.h"
#include "binding/TSchBindTech.h"
#include "client/CVorCliApp.h"
#include "client/CVorCliSes.h"
#include "client/CVorToolGetTopoLinks.h"
#include "data/Keys.h"
#include "data/ServerText.h"
#include "scheme/marks/TempEquip_struct.h"
#include "tempequip/TTempEquipEventHtml.h"
#include "viewer/CVorSchemeView.h"

namespace {

const QString archiveRefusal =
    QStringLiteral("В архивном времени временные элементы не устанавливаются и не снимаются.");

NURVar text(const QString& value)
{
    return NURVar::fixedText(toServerText(value));
}

QByteArray userKey(const CVorSchemeView& view)
{
    return view.app() ? toServerText(view.app()->userParams.getValue(QStringLiteral("KEYLINK")))
                      : QByteArray();
}

/// The one row of a write, in an array of the log's structure; a row not posted goes with the array.
class TLogWrite
{
public:
    TLogWrite(const CNUArray& log, NURFlags flags) : rows(log.copy(NUACopyMode::Structure))
    {
        rec = rows.RecNew();
        if (rec)
            NURSetFlags(rec, flags);
    }
    // Runs before the member `rows` is destroyed, so an unposted record is deleted while its array
    // still lives. Thanks to this, the refusals in AppendToSch can return at any point without
    // clean-up of their own.
    ~TLogWrite()
    {
        if (rec && !posted)
            NUARecDel(rec);
    }

    bool set(const char* field, const NURVar& value) { return rows.SetValF(rec, field, value) == NUOk; }
    void post()
    {
        rows.RecPost(rec);
        posted = true;
    }

    CNUArray rows;
    NURData* rec = nullptr;
    bool posted = false;
};

} // namespace

int TTempElements::AppendToSch(const TempEquip_struct* s)
{
    m_lastError.clear();
    if (!s)
        return refuse(QStringLiteral("Нет данных временного элемента."));
    if (view->archiveTime() != 0.0)
        return refuse(archiveRefusal);
    if (tempLog.fieldCount() == 0)
        return refuse(QStringLiteral("Журнал временных элементов не загружен."));
    TLogWrite write(tempLog, NURFlags::New);
    if (!write.rec)
        return refuse(QStringLiteral("Запись временного элемента не создана."));
    write.set("KeyLink", NURVar::fixedText(GenGuid32()));
    const int type = typeOfKind(s->kind);
    if (type == 0)
        return refuse(QStringLiteral("Неизвестный вид временного элемента (%1).").arg(s->kind));
    write.set("typeTempElem", type);
    write.set("comment", text(s->comment));
    write.set("TemporaryElementKey", text(s->temporaryElementKey));
    if (s->distance1 != 0)
        write.set("distance1", s->distance1);
    if (s->distance2 != 0)
        write.set("distance2", s->distance2);

    const TSchBind& bind = view->binding();
    const QString unbound = QStringLiteral("Оборудование временного элемента не найдено на схеме.");
    const TSchBindTech* t1 = bind.FindTech(s->rtid1);
    if (!t1)
        return refuse(unbound);
    const QByteArray key1 = toServerText(t1->equip);
    write.set("EquipmentKey1", NURVar::fixedText(key1));
    const QString noTerminal =
        QStringLiteral("Вывод оборудования для временного элемента не найден на сервере.");

    // A shunt bridges one device, so both terminal keys belong to `t1` and EquipmentKey2 stays
    // unset. Exactly two terminals are needed: a device with 1 or 3 is refused. PlaceToScheme,
    // finding no second equipment key, later matches only TerminalKey1.
    if (type == 3) {
        const QList<QByteArray> terminals = firstTerminals(key1);
        if (terminals.size() != 2)
            return refuse(QStringLiteral("Шунт ставится только на аппарат с двумя выводами."));
        write.set("TerminalKey1", NURVar::fixedText(terminals[0]));
        write.set("TerminalKey2", NURVar::fixedText(terminals[1]));
    } else {
        const TSchBindTech* p1 = nullptr;
        const TSchBindTech* t2 = nullptr;
        const TSchBindTech* p2 = nullptr;
        // A negative rtid means that no neighbour was given and leaves the pointer null, whereas
        // an rtid unknown to the binding is refused. So -1 goes on without a neighbour, and an
        // unbound 12 stops here.
        if (s->neighbourRtid1 >= 0 && !(p1 = bind.FindTech(s->neighbourRtid1)))
            return refuse(unbound);
        if (s->rtid2 >= 0) {
            if (!(t2 = bind.FindTech(s->rtid2)))
                return refuse(unbound);
            if (s->neighbourRtid2 >= 0 && !(p2 = bind.FindTech(s->neighbourRtid2)))
                return refuse(unbound);
            write.set("EquipmentKey2", NURVar::fixedText(toServerText(t2->equip)));
        }
        CVorToolGetTopoLinks links(view);
        if (p1)
            links.addPair(key1, toServerText(p1->equip));
        if (t2 && p2)
            links.addPair(toServerText(t2->equip), toServerText(p2->equip));
        // Both ends share one request. With no neighbour given there are no pairs, so no request
        // is made here and terminalOf falls back on the first terminal.
        if (!links.pairs().isEmpty() && !links.Perform(false))
            return refuse(QStringLiteral("Сервер не сообщил выводы оборудования."));
        // With a neighbour, the terminal is the first one the links give for the pair; without
        // one, it is the equipment's first terminal. An empty result means not found, and the
        // callers refuse on it. Because it reads `links`, it may run only after Perform.
        const auto terminalOf = [&](const TSchBindTech* tech, const TSchBindTech* neighbour) -> QByteArray {
            const QByteArray key = toServerText(tech->equip);
            if (neighbour) {
                const auto found = links.FindTerm(key, toServerText(neighbour->equip));
                return found.isEmpty() ? QByteArray() : found.first().first;
            }
            const QList<QByteArray> terminals = firstTerminals(key);
            return terminals.isEmpty() ? QByteArray() : terminals.first();
        };
        const QByteArray terminal1 = terminalOf(t1, p1);
        if (terminal1.isEmpty())
            return refuse(noTerminal);
        write.set("TerminalKey1", NURVar::fixedText(terminal1));
        if (t2) {
            const QByteArray terminal2 = terminalOf(t2, p2);
            if (terminal2.isEmpty())
                return refuse(noTerminal);
            write.set("TerminalKey2", NURVar::fixedText(terminal2));
        }
    }
    write.set("Creator", NURVar::fixedText(userKey(*view)));
    // The 0.0 used without a session never reaches the server, because PostAndEvent refuses when
    // there is no session.
    write.set("TimeCreate", view->ses() ? view->ses()->GetNuxTime() : 0.0);
    write.post();
    return PostAndEvent(write.rows);
}

int TTempElements::DeleteFromSch(const TempEquip_struct* s)
{
    m_lastError.clear();
    if (!s)
        return refuse(QStringLiteral("Нет данных временного элемента."));
    if (view->archiveTime() != 0.0)
        return refuse(archiveRefusal);
    const NURData* cached = tempLog.find(0, NURVar::fixedText(toServerText(s->keyLink)));
    if (!cached)
        return refuse(QStringLiteral("Временный элемент уже снят или не загружен."));
    TLogWrite write(tempLog, NURFlags::Changed);
    if (!write.rec)
        return refuse(QStringLiteral("Запись временного элемента не создана."));
    // The row goes back whole; only the remover and the time are the operator's.
    for (int i = 0; i < tempLog.fieldCount(); ++i) {
        // `write.rows` copies the log's structure, so index i names the same field in both. The
        // loop must run before the two fields below are set, or the cached values would overwrite
        // them.
        NURVar value;
        tempLog.GetVal(cached, i, value);
        NURSetVal(NURTypFldN(write.rows.type(), i), write.rec, value);
    }
    write.set("Destructor", NURVar::fixedText(userKey(*view)));
    write.set("timeDestruct", view->ses() ? view->ses()->GetNuxTime() : 0.0);
    write.post();
    return PostAndEvent(write.rows);
}

int TTempElements::PostAndEvent(CNUArray& array)
{
    const NURData* r = array.at(0);
    CVorCliSes* session = view->ses();
    if (!r || !session)
        return refuse(QStringLiteral("Нет связи с сервером."));
    const int type = (*r)["typeTempElem"].toInt();
    // Only a row flagged exactly New or Changed passes, since the flag alone chooses between the
    // set and the removed event code and between the two time fields.
    if (type < 1 || type > 7 || (r->flags != NURFlags::New && r->flags != NURFlags::Changed))
        return refuse(QStringLiteral("Неизвестный тип временного элемента (%1).").arg(type));
    const bool isNew = r->flags == NURFlags::New;
    const int code = isNew ? setCode(type) : removedCode(type);
    {
        TCliReply reply(session);
        if (!session->SqlUpdate("TemporaryElementsLog", array.handle, false, reply.slot()) || !reply.wait()
            || !reply.get())
            return refuse(QStringLiteral("Сервер не ответил на запись временного элемента."));
        if (reply.code() != 0)
            return refuse(
                QStringLiteral("Сервер не записал временный элемент: %1").arg(fromServerText(reply.text())));
    }
    // Made once the row is stored, so that the server can name the element it describes.
    const QByteArray html = TTempEquipEventHtml::make(*session, code, array);
    const QByteArray key = (*r)[0].toBytes();
    // The event carries the time stored in the row, so journal and log agree: the creation time
    // for a new row, the removal time for a changed one.
    const double time = isNew ? (*r)["timeCreate"].toDouble() : (*r)["timeDestruct"].toDouble();
    const QByteArray text = toServerText(QStringLiteral("TemporaryElementLog=%1").arg(fromServerText(key)));
    // `html` may be empty; the event is sent all the same. The 1 returned says that the row was
    // stored.
    session->EventNew(0.0, time, code, key, text, {}, nullptr, 0, html);
    return 1;
}
