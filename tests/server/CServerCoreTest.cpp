/*
 * Sends requests over a session of the server fixture and checks the code and text of what comes
 * back, above all for requests that must fail.
 */
#include "TServerFixture.h"

#include "data/Files.h"
#include "data/ServerText.h"

namespace {

using Dispatch = TServerFixture;

} // namespace

TEST_F(Dispatch, FilesAreServedOnlyFromTheSiteFiles)
{
    ASSERT_TRUE(writeFile(sitePath("files/scheme/default.sstl"), "style"));
    ASSERT_TRUE(writeFile(sitePath("secret.txt"), "not served"));
    const auto served = ivan->send(packet("File", "scheme/default.sstl"));
    ASSERT_EQ(served.code, ReplyOk);
    EXPECT_EQ(served.payload, "style");

    // Names count from the files folder. "scheme/../../secret.txt" climbs to the site folder,
    // where the file does exist, so ReplyRefused shows that the place was judged and not the lack
    // of a file; "scheme" is a folder and counts as not found.
    const struct {
        const char* name;
        int code;
    } refused[] = {
        {"../secret.txt", ReplyRefused},        {"scheme/../../secret.txt", ReplyRefused},
        {"../site.sqlite", ReplyRefused},       {"", ReplyRefused},
        {"scheme/missing.sstl", ReplyNotFound}, {"scheme", ReplyNotFound},
    };
    for (const auto& r : refused) {
        const auto reply = ivan->send(packet("File", r.name));
        EXPECT_EQ(reply.code, r.code) << r.name;
        EXPECT_TRUE(reply.payload.isEmpty()) << r.name;
        EXPECT_FALSE(reply.text.isEmpty()) << r.name;
    }
    const auto absolute = ivan->send(packet("File", sitePath("secret.txt").toUtf8()));
    EXPECT_NE(absolute.code, ReplyOk);
}

TEST_F(Dispatch, AnswersWhatItDoesNotKnowWithAReason)
{
    const auto replies = ivan->send({
        packet("NoSuchPacket"),
        {RequestKind(42), {}, {}},
        {RequestKind::SubEvent, {}, "abc"},
        packet("FormMeas", "abc"),
    });
    // Each request of the block gets a reply, in order; the count is checked before the replies
    // are indexed.
    ASSERT_EQ(replies.size(), 4u);
    EXPECT_EQ(replies[0].code, ReplyUnknown);
    EXPECT_EQ(replies[1].code, ReplyUnknown);
    EXPECT_EQ(replies[2].code, ReplyMalformed);
    EXPECT_NE(replies[3].code, ReplyOk);
    for (const auto& reply : replies)
        EXPECT_TRUE(fromServerText(reply.text).contains(QRegularExpression("[А-Яа-я]")))
            << reply.text.constData();
}
