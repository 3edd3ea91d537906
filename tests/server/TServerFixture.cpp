/*
 * Creates a site in the temporary folder, opens a server on it, adds two users and connects both,
 * so a test talks to the server through its transports. The order matters, as each stage uses the
 * result of the one before. Reopening repeats the opening and connecting on the same folder, while
 * the two user keys stay as they were.
 */
#include "TServerFixture.h"

#include "data/ServerText.h"

void TServerFixture::SetUp()
{
    ASSERT_TRUE(site.isValid());
    const auto created = CVorServer::createSite(site.path());
    ASSERT_TRUE(created) << created.error().toStdString();
    auto opened = CVorServer::open(site.path());
    ASSERT_TRUE(opened) << opened.error().toStdString();
    server = std::move(*opened);
    auto ivanAdded = server->addUser("ivanov", toServerText("Иван"), toServerText("Петрович"),
                                     toServerText("Иванов"), "секрет-1");
    auto olgaAdded = server->addUser("olga", "Olga", "", "Smirnova", "secret-2");
    ASSERT_TRUE(ivanAdded && olgaAdded);
    ivanKey = *ivanAdded;
    olgaKey = *olgaAdded;
    connectSessions();
}

void TServerFixture::TearDown()
{
    // The sessions go before the server that handed out their transports.
    ivan.reset();
    olga.reset();
    server.reset();
}

void TServerFixture::connectSessions()
{
    auto ivanTransport = server->connect("ivanov");
    auto olgaTransport = server->connect("olga");
    ASSERT_TRUE(ivanTransport && olgaTransport);
    ivan = std::make_unique<TTestSession>(std::move(*ivanTransport));
    olga = std::make_unique<TTestSession>(std::move(*olgaTransport));
}

void TServerFixture::reopen()
{
    ivan.reset();
    olga.reset();
    server.reset();
    auto opened = CVorServer::open(site.path());
    ASSERT_TRUE(opened) << opened.error().toStdString();
    server = std::move(*opened);
    connectSessions();
}

// Gives -1 for a refused request or a table without rows, which keeps failure apart from a count
// of 0.
int countOf(TTestSession& session, const QByteArray& sql)
{
    const auto reply = session.send(sqlRequest(sql));
    const auto table = replyTable(reply);
    if (reply.code != ReplyOk || table.isEmpty())
        return -1;
    NURVar value;
    table.GetVal(table.at(0), 0, value);
    return value.toInt();
}
