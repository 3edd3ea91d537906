#include "data/TTextPlaces.h"

#include <gtest/gtest.h>

#include <string>

TEST(TTextPlaces, GivesEachTextTheFirstPlaceItWasAddedAtAndGrowsForMore)
{
    // Far more texts than its first room, some that differ only at the end, and the empty text.
    std::vector<std::string> texts{""};
    for (int i = 0; i < 5000; ++i)
        texts.push_back("K" + std::to_string(i * 7919 % 10007));
    TTextPlaces places(4);
    for (std::size_t at = 0; at < texts.size(); ++at)
        EXPECT_EQ(places.add(texts[at], at), at);
    for (std::size_t at = 0; at < texts.size(); ++at) {
        EXPECT_EQ(places.find(texts[at]), at) << texts[at];
        EXPECT_EQ(places.add(texts[at], at + 1), at);
    }
    for (const char* absent : {"K", "K10007", "k1", " "})
        EXPECT_EQ(places.find(absent), TTextPlaces::none) << absent;
}
