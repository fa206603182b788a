// The generated catalogue names a picture for every creative, and a damaged one is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/desktop/ads/HouseCreatives.h"

namespace {

using platform::HouseCreative;

// Reads the catalogue from the build tree rather than from a fixture, so it fails when the content
// was not built or when a listed picture is not there under its key.
TEST(HouseCreativesTest, TheGeneratedCatalogueListsEveryCreativeWithItsPicture) {
    const std::string content = std::string(TESSAVEL_BINARY_DIR) + "/content/";
    std::ifstream in(content + "Ads/House/Creatives.json");
    ASSERT_TRUE(in.is_open()) << "the content is generated with the build";
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto creatives = platform::ParseHouseCreatives(text.str(), &error);
    ASSERT_TRUE(creatives) << error;
    // Indexing a kind that is absent gives zero, so a kind that vanishes from the catalogue fails
    // its count below. The counts are exact: adding or dropping a creative means changing them
    // here.
    std::map<HouseCreative::Kind, int> kinds;
    for (const HouseCreative& c : *creatives) {
        ++kinds[c.kind];
        EXPECT_TRUE(std::filesystem::exists(content + c.pictureKey + ".png")) << c.pictureKey;
        EXPECT_GT(c.valueMicros, 0) << c.id;
        EXPECT_FALSE(c.headline.empty()) << c.id;
        // The other kinds may leave the call to action empty; a native creative may not.
        if (c.kind == HouseCreative::Kind::Native) {
            EXPECT_FALSE(c.callToAction.empty()) << c.id;
        }
    }
    EXPECT_EQ(kinds[HouseCreative::Kind::FullScreen], 6);
    EXPECT_EQ(kinds[HouseCreative::Kind::Banner], 4);
    EXPECT_EQ(kinds[HouseCreative::Kind::Native], 4);
    for (const char* icon : {"Badge", "Ring", "RingBack", "Close"})
        EXPECT_TRUE(std::filesystem::exists(content + "Ads/House/" + icon + ".png")) << icon;
    EXPECT_TRUE(std::filesystem::exists(content + "Ads/House/Jingle.wav"));
}

// `says` is a fragment looked for inside the error, so the wording around it is free to change.
struct BadCatalogue {
    const char* name;
    const char* json;
    const char* says;
};

class BadCatalogueTest : public ::testing::TestWithParam<BadCatalogue> {};

TEST_P(BadCatalogueTest, IsRefusedWithAReason) {
    std::string error;
    EXPECT_FALSE(platform::ParseHouseCreatives(GetParam().json, &error));
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
}

// Twice needs two entries that are sound by themselves, so that the repeated id "a" is the ground
// for the refusal. The case name becomes part of the test's name, so it must be unique and a valid
// test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCatalogueTest,
    ::testing::Values(
        BadCatalogue{"NotJson", "{", "not JSON"}, BadCatalogue{"NoList", R"({"ads": []})", "no list"},
        BadCatalogue{
            "UnknownKind",
            R"({"creatives": [{"id": "a", "kind": "video", "picture": "p", "source": "s", "valueMicros": 1}]})",
            "unknown kind"},
        BadCatalogue{
            "NegativeValue",
            R"({"creatives": [{"id": "a", "kind": "banner", "picture": "p", "source": "s", "valueMicros": -1}]})",
            "valueMicros"},
        BadCatalogue{"NoSource",
                     R"({"creatives": [{"id": "a", "kind": "banner", "picture": "p", "valueMicros": 1}]})",
                     "needs an id, a picture and a source"},
        BadCatalogue{
            "Twice",
            R"({"creatives": [{"id": "a", "kind": "banner", "picture": "p", "source": "s", "valueMicros": 1},
                                       {"id": "a", "kind": "banner", "picture": "p", "source": "s", "valueMicros": 1}]})",
            "listed twice"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
