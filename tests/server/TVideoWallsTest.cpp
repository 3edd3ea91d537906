/*
 * Drives the server's video walls through events: a command travels as XML in the comment of a
 * wallCommand event, and the answer comes back as a wallState event. The fixture defines two walls
 * in the site's settings and subscribes both sessions, so whether a session hears of a wall
 * depends on the walls it has addressed itself. Because the reply to a command says only that the
 * event was accepted, the tests send one more request to each session before they count the states
 * it has received.
 */
#include "TServerFixture.h"

#include "data/Packing.h"
#include "data/ServerText.h"
#include "data/protocol/EventCodes.h"
#include "support/TestRecords.h"

#include <QDomDocument>

namespace {

using F = NURFieldType;

/// Two walls of the site; both sessions listen to wall states.
class VideoWalls : public TServerFixture
{
protected:
    void SetUp() override
    {
        TServerFixture::SetUp();
        // Walls are separated by semicolons, each a name, an equals sign and a width by a height.
        // The second is written with spaces around its signs and must still read as 800 wide.
        const auto walls =
            recordsOf({{"KeyLink", F::Char, 32}, {"SVALUE", F::Memo}},
                      {{"$VIDEO_WALLS", toServerText("Стена ДП=1920x1080; Резерв = 800 x 600")}});
        ASSERT_EQ(ivan->send(sqlUpdate("Settings", walls)).code, ReplyOk);
        // With both sessions subscribed, a state that olga does not get is held back because of
        // the wall and not for want of a subscription.
        for (auto* session : {ivan.get(), olga.get()})
            ASSERT_EQ(session->send(subscribe(RequestKind::SubEvent, {EventCode::wallState}, 1)).code,
                      ReplyOk);
    }

    static TRequest command(const QString& xml)
    {
        TEvent event;
        event.code = EventCode::wallCommand;
        event.caption = toServerText(QStringLiteral("Состояние видеостены"));
        event.comment = toServerText(xml);
        // The packed record is read through a pointer into this message, so the message needs a
        // name and must live until the packing is done.
        const NUXCliParam message = eventMessage(event);
        return {RequestKind::EventNew, {}, NURRecPack(&message.rec)};
    }

    /// The wall states a session has received, as XML.
    static QStringList states(TTestSession& session)
    {
        QStringList all;
        for (const TEvent& event : session.events())
            if (event.code == EventCode::wallState)
                all << fromServerText(event.comment);
        return all;
    }

    // An element that is missing comes back null, and a null element gives empty attributes and
    // null children, so a wrong document fails a comparison further on instead of crashing.
    static QDomElement root(const QString& xml)
    {
        QDomDocument document;
        document.setContent(xml);
        return document.documentElement();
    }

    /// A request answered after the command: every message the command made has arrived by then.
    void settle(TTestSession& session) { session.send(packet("Alarms")); }
};

// The wall's name is in lower case and the root has a command but no size; the state made from it
// must carry the site's spelling, the site's size and no command. The quoted caption checks that
// escaped characters survive the way through the server.
const QString layout = QStringLiteral(
    R"(<video command="setstate" name="стена дп"><major caption="Район" name="rajon.xsde_" focused="" )"
    R"(scale="100" posx="0" posy="0"/><popups><sde caption="ПС &quot;Северная&quot;" name="ps-severnaya.xsde_" )"
    R"(visible="True" left="10" top="20" width="960" height="540" scale="50" posx="0" posy="0"/></popups></video>)");

} // namespace

TEST_F(VideoWalls, AWallAnswersWithItsSizeAndLayoutOnlyTheSessionsThatSpeakOfIt)
{
    ASSERT_EQ(ivan->send(command(R"(<video command="getstate" name="Стена ДП"/>)")).code, ReplyOk);
    settle(*ivan);
    settle(*olga);
    ASSERT_EQ(states(*ivan).size(), 1);
    const QDomElement empty = root(states(*ivan).first());
    EXPECT_EQ(empty.attribute("name"), QStringLiteral("Стена ДП"));
    EXPECT_EQ(empty.attribute("width"), "1920");
    EXPECT_EQ(empty.attribute("height"), "1080");
    EXPECT_TRUE(empty.firstChildElement("popups").firstChildElement("sde").isNull())
        << "a new wall shows nothing";
    EXPECT_TRUE(states(*olga).isEmpty()) << "olga has not spoken of that wall";

    // olga addresses the other wall before the layout is sent, so she is already a listener when
    // it spreads. She must still end with one state, that of her own wall.
    ASSERT_EQ(olga->send(command(R"(<video command="getstate" name="Резерв"/>)")).code, ReplyOk);
    ASSERT_EQ(ivan->send(command(layout)).code, ReplyOk);
    settle(*ivan);
    settle(*olga);
    // One state answers the earlier question and one follows the new layout, although setstate did
    // not ask for any.
    ASSERT_EQ(states(*ivan).size(), 2);
    const QDomElement kept = root(states(*ivan).last());
    EXPECT_FALSE(kept.hasAttribute("command"));
    EXPECT_EQ(kept.attribute("name"), QStringLiteral("Стена ДП")) << "the site's name, in its own letters";
    EXPECT_EQ(kept.attribute("width"), "1920");
    const QDomElement pane = kept.firstChildElement("popups").firstChildElement("sde");
    EXPECT_EQ(pane.attribute("caption"), QStringLiteral("ПС \"Северная\""));
    EXPECT_EQ(pane.attribute("width"), "960");
    EXPECT_EQ(kept.firstChildElement("major").attribute("name"), "rajon.xsde_");
    ASSERT_EQ(states(*olga).size(), 1) << "olga watches the other wall only";
    EXPECT_EQ(root(states(*olga).first()).attribute("width"), "800");

    // The layout outlives the server.
    reopen();
    // The subscription is made again after the reopening, and the question is put in capitals: the
    // name must match whatever its case.
    ASSERT_EQ(ivan->send(subscribe(RequestKind::SubEvent, {EventCode::wallState}, 1)).code, ReplyOk);
    ASSERT_EQ(ivan->send(command(R"(<video command="getstate" name="СТЕНА ДП"/>)")).code, ReplyOk);
    settle(*ivan);
    ASSERT_EQ(states(*ivan).size(), 1);
    EXPECT_EQ(
        root(states(*ivan).first()).firstChildElement("popups").firstChildElement("sde").attribute("name"),
        "ps-severnaya.xsde_");
}

TEST_F(VideoWalls, ACommandNotUnderstoodOrForNoWallOfTheSiteChangesNothing)
{
    // A good layout goes first, so that there is something a bad command could damage.
    ASSERT_EQ(ivan->send(command(layout)).code, ReplyOk);
    // An unknown wall, an unknown command, XML that breaks off and text that is no XML. Each send
    // is answered with ReplyOk, so only the count of states below can show that they had no
    // effect.
    for (const char* xml :
         {R"(<video command="getstate" name="Чужая"/>)", R"(<video command="reboot" name="Стена ДП"/>)",
          R"(<video command="setstate" name="Стена ДП"><popups>)", "не XML"})
        EXPECT_EQ(ivan->send(command(QString::fromUtf8(xml))).code, ReplyOk)
            << "the event itself is journaled";
    ASSERT_EQ(ivan->send(command(R"(<video command="getstate" name="Стена ДП"/>)")).code, ReplyOk);
    settle(*ivan);
    const QStringList all = states(*ivan);
    ASSERT_EQ(all.size(), 2) << "the layout and the last question were answered, nothing else";
    EXPECT_EQ(all[0], all[1]) << "the damaged layout was not kept";
}
