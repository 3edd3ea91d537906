/*
 * Fills the manual-input part of an object menu from one block of requests: a test for each
 * measurement id and, when there are keys, one request for accident flags. The replies are read
 * only after the block has been sent and its own reply has arrived. The flag reply is then
 * unpacked into a table, which is turned into menu texts row by row.
 */
#include "viewer/operator/TSchManualMenu.h"

#include "client/CVorCliSes.h"
#include "data/CNUArray.h"
#include "data/Packing.h"
#include "data/protocol/Requests.h"

#include <memory>

namespace {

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

std::optional<TSchManualMenuAnswer> askManualMenu(CVorCliSes& session, const QList<qint32>& ids,
                                                  const QStringList& keys)
{
    // Owners free every reply on every path, the block's too.
    std::vector<std::unique_ptr<TCliReply>> tests;
    TCliReply flags(&session);
    TCliReply block(&session);
    session.BlockBeg();
    for (const qint32 id : ids) {
        const QByteArray text = QByteArray::number(id);
        // One reply is kept for each id in the same order, which lets the answers be matched by
        // position. Each has its own allocation, so it does not move when the vector grows.
        tests.push_back(std::make_unique<TCliReply>(&session));
        session.PacketExec(Packet::manualInputTest, text.constData(), int(text.size()), tests.back()->slot());
    }
    const QByteArray keyList = keys.join(u',').toUtf8();
    if (!keys.isEmpty())
        session.PacketExec(Packet::measAlarm, keyList.constData(), int(keyList.size()), flags.slot());
    if (!session.BlockEnd(true, block.slot()) || !block.wait())
        return std::nullopt;

    TSchManualMenuAnswer answer;
    for (auto& test : tests) {
        test->wait();
        answer.allowed << allowed(*test);
    }
    flags.wait();
    CNUArray table;
    // A failure in any of these tests leaves the flag list empty and still returns the results of
    // the measurement tests.
    if (flags.get() && flags.code() == 0 && !flags.payload().isEmpty()
        && NUXArrayUnPack(table.handle, flags.payload()) == NUOk)
        answer.accidentFlags = accidentFlagsOf(table);
    return answer;
}

std::vector<TSchAccidentFlag> accidentFlagsOf(const CNUArray& table)
{
    std::vector<TSchAccidentFlag> flags;
    for (int i = 0; i < table.size(); ++i) {
        const NURData* row = table.at(i);
        const QString objClass = field(table, row, "objClass").toString();
        const QString name = field(table, row, "objName").toString();
        const QString owner = objClass.compare(QLatin1String("Line"), Qt::CaseInsensitive) == 0
                                  ? QStringLiteral("Авария на линии")
                                  : QStringLiteral("Авария на ПС");
        // The two-argument arg fills both places in one pass, so a "%1" inside an object's name is
        // not replaced in turn.
        flags.push_back({field(table, row, "locId").toInt(),
                         QStringLiteral("%1. %2").arg(owner, name.isEmpty() ? QStringLiteral(" ") : name),
                         field(table, row, "VAL").toInt() != 0, field(table, row, "_is_edit_").toBool()});
    }
    return flags;
}
