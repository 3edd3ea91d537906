/*
 * Changes form files under a running server and shifts its clock, then checks which events the
 * subscribed session gets. Each change is awaited before the next is made, which fixes the order
 * of the captions compared at the end.
 */
#include "TServerFixture.h"

#include "data/NuxTime.h"
#include "data/ServerText.h"
#include "data/protocol/EventCodes.h"

#include <QDir>
#include <QSaveFile>

namespace {

using Forms = TServerFixture;

// QSaveFile writes to a temporary file, and commit() renames it over the target, so a half-written
// form is never seen under its final name.
void write(const QString& path, const QByteArray& content)
{
    QSaveFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    ASSERT_TRUE(file.commit());
}

QList<QByteArray> captions(TTestSession& session, int code)
{
    QList<QByteArray> found;
    for (const TEvent& event : session.events())
        if (event.code == code)
            found.append(event.caption);
    return found;
}

TEST_F(Forms, EveryReplacedSchemeFormIsAnnouncedByItsName)
{
    const QString forms = sitePath("files/forms/.xsde_/");
    ASSERT_TRUE(QDir(forms).exists());
    // The forms that the server finds when it opens are the versions it knows.
    write(forms + "ps1.xsde_", "<drawing/>");
    write(forms + QStringLiteral("ПС 3.xsde_"), "<drawing/>");
    write(forms + "ps2.xsde_", "<drawing/>");
    reopen();
    ASSERT_EQ(olga->send(subscribe(RequestKind::SubEvent, {EventCode::schemeChanged}, 1)).code, ReplyOk);
    // Removal by itself announces nothing: the first message must be the one for ps1, and ps2
    // comes third, once it is written again.
    ASSERT_TRUE(QFile::remove(forms + "ps2.xsde_"));

    // Renamed over the old one, written in place, or deleted and written again: each is a new version.
    write(forms + "ps1.xsde_", "<drawing version='2'/>");
    ASSERT_TRUE(olga->waitFor([](const auto& m) { return m.size() == 1; }));
    QFile inPlace(forms + QStringLiteral("ПС 3.xsde_"));
    // Appending keeps the same file, so this change comes without a rename.
    ASSERT_TRUE(inPlace.open(QIODevice::Append));
    inPlace.write("<!-- v2 -->");
    inPlace.close();
    ASSERT_TRUE(olga->waitFor([](const auto& m) { return m.size() == 2; }));
    write(forms + "ps2.xsde_", "<drawing version='3'/>");
    ASSERT_TRUE(olga->waitFor([](const auto& m) { return m.size() == 3; }));
    EXPECT_EQ(captions(*olga, EventCode::schemeChanged),
              (QList<QByteArray>{"file=ps1.xsde_", "file=" + toServerText("ПС 3.xsde_"), "file=ps2.xsde_"}));
    // A module that listens to other codes hears nothing of it.
    EXPECT_TRUE(captions(*ivan, EventCode::schemeChanged).isEmpty());
}

TEST_F(Forms, ASetClockAsksEveryPictureToReadItsValuesAgain)
{
    ASSERT_EQ(ivan->send(subscribe(RequestKind::SubEvent, {EventCode::reloadValues}, 1)).code, ReplyOk);
    CTimeShift(120);
    // The outcome is kept and asserted only after the clock is shifted back, as a failed ASSERT
    // would leave the test with the shift still in force.
    const bool told = ivan->waitFor([](const auto& m) { return !m.empty(); });
    CTimeShift(-120);
    ASSERT_TRUE(told);
    EXPECT_EQ(ivan->events().front().code, EventCode::reloadValues);
}

} // namespace
