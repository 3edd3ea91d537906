#include "viewer/CVorSchemeView.h"

#include "binding/TSchBindMeas.h"
#include "binding/TSchBindSde.h"
#include "binding/TSchBindTech.h"
#include "client/CVorCliSes.h"
#include "data/CNUArray.h"
#include "data/Packing.h"
#include "data/protocol/Requests.h"
#include "scheme/items/CSchZironBaseItem.h"
#include "viewer/operator/TSchCandidates.h"

#include <QAction>
#include <QMenu>

#include <memory>
#include <vector>

// The manual-input entries of an object menu: the element's measurements that the server lets this
// operator enter now, and the accident flags of its lines and substations. All of it is asked in one
// block, so that a menu costs one round trip.

namespace {

/// The server's answer to a manual-input test: allowed only by a good reply whose text starts with "1".
bool allowed(const TCliReply& reply)
{
    return reply.get() && reply.code() == 0 && reply.payload().startsWith('1');
}

NURVar field(const CNUArray& table, const NURData* row, const char* name)
{
    NURVar value;
    table.GetVal(row, name, value);
    return value;
}

} // namespace

bool CVorSchemeView::createManualMenu(CSchZironBaseItem* item, QMenu* menu, QObject const* receiver,
                                      char const* slot)
{
    const TSchBindSde* sde = item ? bind.FindSde(item->getRTID()) : nullptr;
    return sde && addManualEntries(sde->techs, menu, receiver, slot, true);
}

bool CVorSchemeView::addManualEntries(const QVector<TSchBindTech*>& techs, QMenu* menu,
                                      QObject const* receiver, char const* slot, bool accidentFlags)
{
    CVorCliSes* session = ses();
    if (!menu || !session || archTime != 0.0)
        return false;
    const auto candidates = candidateMeasurements(techs, [](const TSchBindMeas&) { return true; });
    QStringList keys;
    if (accidentFlags) {
        for (const TSchBindTech* tech : techs)
            if (!tech->equip.isEmpty())
                keys << tech->equip;
        for (const auto& [id, meas] : candidates)
            keys << meas->keyLink;
    }
    if (candidates.empty() && keys.isEmpty())
        return false;

    std::vector<std::unique_ptr<TCliReply>> tests;
    TCliReply flags(session);
    TCliReply block(session);
    session->BlockBeg();
    for (const auto& [id, meas] : candidates) {
        const QByteArray text = QByteArray::number(id);
        tests.push_back(std::make_unique<TCliReply>(session));
        session->PacketExec(Packet::manualInputTest, text.constData(), int(text.size()),
                            tests.back()->slot());
    }
    const QByteArray keyList = keys.join(u',').toUtf8();
    if (!keys.isEmpty())
        session->PacketExec(Packet::measAlarm, keyList.constData(), int(keyList.size()), flags.slot());
    if (!session->BlockEnd(true, block.slot()) || !block.wait()) {
        LogFile(2, QStringLiteral("CVorSchemeView::createManualMenu"), QStringLiteral("wait BlockEnd"));
        return false;
    }
    for (auto& test : tests)
        test->wait();
    flags.wait();

    QMenu* entries = addCandidateEntries(
        menu, QStringLiteral("Ручной ввод"), candidates, false,
        [](const TSchBindMeas& meas) { return QVariant(qint64(meas.id)); }, receiver, slot);
    if (entries) {
        const QList<QAction*> actions = entries->actions();
        for (std::size_t i = 0; i < tests.size(); ++i)
            actions[actions.size() - int(tests.size()) + int(i)]->setEnabled(allowed(*tests[i]));
    }

    CNUArray table;
    if (flags.get() && flags.code() == 0 && !flags.payload().isEmpty()
        && NUXArrayUnPack(table.handle, flags.payload()) == NUOk) {
        for (int i = 0; i < table.size(); ++i) {
            const NURData* row = table.at(i);
            const QString objClass = field(table, row, "objClass").toString();
            const QString name = field(table, row, "objName").toString();
            const QString owner = objClass.compare(QLatin1String("Line"), Qt::CaseInsensitive) == 0
                                      ? QStringLiteral("Авария на линии")
                                      : QStringLiteral("Авария на ПС");
            QAction* action = menu->addAction(
                QStringLiteral("%1. %2").arg(owner, name.isEmpty() ? QStringLiteral(" ") : name));
            action->setData(field(table, row, "locId").toInt());
            action->setCheckable(true);
            action->setChecked(field(table, row, "VAL").toInt() != 0);
            action->setEnabled(field(table, row, "_is_edit_").toBool());
            connect(action, SIGNAL(triggered(bool)), receiver, slot);
        }
    }
    return true;
}
