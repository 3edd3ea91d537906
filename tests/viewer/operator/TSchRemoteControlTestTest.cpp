#include "viewer/operator/TSchRemoteControlTest.h"
#include "data/protocol/Requests.h"

#include <gtest/gtest.h>

TEST(RemoteControlState, OnlyARefusalThatNamesTheCommandUnderWayGivesItsDirection)
{
    const struct {
        const char* what;
        int code;
        const char* text;
        int state;
    } cases[] = {
        {"free to command", ReplyOk, "value=1", 2},
        {"closing under way", ReplyFailed, "tuvalue=\"true\"", 1},
        {"opening under way", ReplyFailed, "tuvalue=\"false\"", 0},
        {"refused for another reason", ReplyFailed, "Нет права на телеуправление", 2},
        {"the value cut off", ReplyFailed, "tuvalue=\"", 2},
        {"allowed, whatever the text", ReplyOk, "tuvalue=\"true\"", 2},
    };
    for (const auto& each : cases)
        EXPECT_EQ(remoteControlStateOf(each.code, QString::fromUtf8(each.text)), each.state) << each.what;
}
