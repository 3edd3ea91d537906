/*
 * Signs a workstation in under a login made from its number, adding that user to the site when the
 * first attempt fails. It then borrows the new transport for one query that reads the user's row,
 * from which the display name and the modules' parameters are filled. The transport is handed over
 * to the caller with no listener set, ready for the session to set its own.
 */
#include "host/TSiteUsers.h"

#include "data/CNUArray.h"
#include "data/Packing.h"
#include "data/ServerText.h"
#include "server/CVorServer.h"

#include <QRandomGenerator>

#include <future>

namespace {

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

/// Takes the one reply that a lone request gets, before the session takes over the transport.
class TOneReply : public CVorTransport::Listener
{
public:
    void replied(quint64, std::vector<TReply> replies) override
    {
        // A promise can be set just once and a second set_value throws, so the exchange lets the
        // first of a reply and a loss through and ignores the rest. An empty list of replies
        // counts as a failure.
        if (!done.exchange(true))
            reply.set_value(replies.empty() ? TReply{ReplyFailed, {}, {}} : std::move(replies.front()));
    }
    void received(int, std::vector<NUXCliParam>) override {}
    void lost() override
    {
        // A lost connection must also fulfil the promise, or the waiting userRow would never wake.
        if (!done.exchange(true))
            reply.set_value(TReply{ReplyFailed, {}, {}});
    }

    std::atomic<bool> done = false;
    std::promise<TReply> reply;
};

/// The user's row, asked for as any module would ask: the login is ours, made of a number, never
/// anyone's input.
TResult<CNUArray> userRow(CVorTransport& transport, const QByteArray& login)
{
    TOneReply listener;
    auto answer = listener.reply.get_future();
    // Set before sending, so that a quick reply finds its listener.
    transport.setListener(&listener);
    TRequestBlock block;
    block.id = 1;
    block.requests.push_back({RequestKind::SqlRequest,
                              {},
                              "SELECT \"KeyLink\", \"firstName\", \"midlName\", \"lastName\" FROM \"Users\" "
                              "WHERE \"login_\" = '"
                                  + login + "'",
                              0});
    const bool sent = transport.send(std::move(block));
    // Blocks until the reply or the loss of the connection. If the send was refused no reply will
    // come, so the future is not waited on.
    const TReply reply = sent ? answer.get() : TReply{ReplyFailed, {}, {}};
    // The listener lives on this stack frame and must be detached before the function returns.
    transport.setListener(nullptr);
    CNUArray rows;
    // The payload is unpacked after the code proves good. Exactly one row is accepted: no row or
    // two rows for the login are both a failure.
    if (reply.code != ReplyOk || NUXArrayUnPack(rows.handle, reply.payload) != 0 || rows.size() != 1)
        return TFailure{text("сервер не сообщил ключ пользователя %1 (%2)")
                            .arg(QString::fromLatin1(login), fromServerText(reply.text))};
    return rows;
}

QString fullName(const NURData* row)
{
    QStringList parts;
    // Surname first. Empty parts are left out before joining, so a missing first name leaves no
    // double space.
    for (const char* field : {"lastName", "firstName", "midlName"})
        if (const QString part = fromServerText(NURGetTextRef(NURFldByName(row->type, field), row));
            !part.isEmpty())
            parts << part;
    return parts.join(' ');
}

} // namespace

// The number 3 gives "dispatcher3". The same number gives the same user at each start.
QByteArray TSiteUsers::login(int number)
{
    return "dispatcher" + QByteArray::number(number);
}

TResult<TSiteUser> TSiteUsers::connect(CVorServer& server, int number)
{
    const QByteArray name = login(number);
    auto transport = server.connect(name);
    if (!transport) {
        // The password is random and kept nowhere: this workstation signs in by its login alone.
        QByteArray secret(24, '\0');
        // 24 random bytes become 32 characters of Base64, without padding because 24 divides by 3.
        QRandomGenerator::system()->generate(secret.begin(), secret.end());
        auto added = server.addUser(name, toServerText(QString::number(number)), {},
                                    toServerText(text("Диспетчер")), QString::fromLatin1(secret.toBase64()));
        if (!added)
            return TFailure{text("Пользователь %1 не добавлен на площадку: %2")
                                .arg(QString::fromLatin1(name), added.error())};
        transport = server.connect(name);
        if (!transport)
            return TFailure{text("Пользователь %1 не вошёл на сервер: %2")
                                .arg(QString::fromLatin1(name), transport.error())};
    }
    auto rows = userRow(**transport, name);
    if (!rows)
        return TFailure{
            text("Пользователь %1 не вошёл на сервер: %2").arg(QString::fromLatin1(name), rows.error())};
    const NURData* row = rows->at(0);
    TSiteUser user;
    user.name = fullName(row);
    // A row without any name part still needs something to show, so the login stands in.
    if (user.name.isEmpty())
        user.name = QString::fromLatin1(name);
    // Field 0 is "KeyLink" because the query in userRow selects it first; the two must change
    // together.
    user.params.setValue(QStringLiteral("KeyLink"),
                         QString::fromLatin1(NURGetTextRef(NURFldByNum(row->type, 0), row)));
    user.params.setValue(QStringLiteral("login"), QString::fromLatin1(name));
    user.params.setValue(QStringLiteral("name"), user.name);
    // Moved last, after the query that needed it; from here the returned user owns the connection.
    user.transport = std::move(*transport);
    return user;
}
