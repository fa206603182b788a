/*
 * Pins how the Json helpers behave at their edges: malformed text, files, typed lookups and
 * dumping. Parse and ReadFile give an empty result and fill the error text on bad input, so the
 * tests check the result before using it. Values written by WriteFile are read back through
 * ReadFile, as is the backup copy. Get takes the wanted type from its fallback unless the type is
 * spelled out.
 */
#include "engine/io/Json.h"

#include <gtest/gtest.h>

#include "engine/io/File.h"
#include "support/TempDir.h"

namespace engine {
namespace {

TEST(JsonTest, ParseReportsErrorsInsteadOfThrowing) {
    std::string error;
    EXPECT_FALSE(Json::Parse("{\"a\": ", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(Json::Parse("", &error));
    auto ok = Json::Parse(R"({"a": 1, "b": [true]})");
    ASSERT_TRUE(ok);
    EXPECT_EQ((*ok)["a"], 1);
}

TEST(JsonTest, FileRoundTripIsAtomic) {
    testing::TempDir dir;
    nlohmann::json value = {{"name", "Level_3"}, {"ids", {1, 2, 3}}};
    ASSERT_TRUE(Json::WriteFile(dir / "cfg/level.json", value));
    EXPECT_EQ(Json::ReadFile(dir / "cfg/level.json").value_or(nullptr), value);
    ASSERT_TRUE(Json::WriteFile(dir / "cfg/level.json", nlohmann::json{{"v", 2}}));
    // The second write replaced the content, so the backup must hold the first value and not
    // {"v":2}.
    EXPECT_EQ(Json::ReadFile(File::BackupPath(dir / "cfg/level.json")).value_or(nullptr), value);

    ASSERT_TRUE(File::WriteAtomic(dir / "broken.json", std::string_view("{not json")));
    std::string error;
    EXPECT_FALSE(Json::ReadFile(dir / "broken.json", &error));
    EXPECT_FALSE(error.empty());
}

TEST(JsonTest, GetFallsBackOnMissingNullOrWrongType) {
    nlohmann::json o = {{"i", 5}, {"s", "text"}, {"n", nullptr}};
    EXPECT_EQ(Json::Get(o, "i", 0), 5);
    EXPECT_EQ(Json::Get(o, "missing", 7), 7);
    EXPECT_EQ(Json::Get(o, "n", 8), 8);
    EXPECT_EQ(Json::Get(o, "s", 9), 9);
    EXPECT_EQ(Json::Get<std::string>(o, "s", ""), "text");
    EXPECT_EQ(Json::Get(nlohmann::json::array(), "i", 3), 3);
}

// Numbers the asked type cannot hold give the fallback instead of a wrapped value or undefined
// behaviour (a float beyond an int's range).
TEST(JsonTest, GetFallsBackOnNumbersOutOfRange) {
    // 4294967301 is 2^32 + 5, so keeping only its low 32 bits would give a plausible 5.
    // 2147483647.5 is accepted because dropping its fraction leaves the largest int.
    auto o = nlohmann::json::parse(R"({"huge": 1.2e41, "wide": 4294967301, "low": -2147483649,
        "max": 2147483647, "min": -2147483648, "neg": -1, "half": 2.5, "edge": 2147483647.5,
        "big": 1e300, "u64": 18446744073709551615})");
    struct Case {
        const char* key;
        int expected;
    } ints[] = {{"huge", -7}, {"wide", -7},        {"low", -7}, {"max", 2147483647},
                {"min", -2147483647 - 1}, {"neg", -1}, {"half", 2},  {"edge", 2147483647},
                {"big", -7}, {"u64", -7}};
    for (const auto& c : ints) EXPECT_EQ(Json::Get(o, c.key, -7), c.expected) << c.key;
    EXPECT_EQ(Json::Get<uint32_t>(o, "neg", 9u), 9u);
    EXPECT_EQ(Json::Get<uint64_t>(o, "u64", 0), 18446744073709551615u);
    // A float ends near 3.4e38, so 1e300 and 1.2e41 both give the fallback, while a double holds
    // 1e300.
    EXPECT_EQ(Json::Get(o, "big", 1.5f), 1.5f);
    EXPECT_EQ(Json::Get(o, "huge", 1.5f), 1.5f);
    EXPECT_EQ(Json::Get(o, "big", 0.0), 1e300);
    EXPECT_EQ(Json::Get(o, "half", 0.0f), 2.5f);
    EXPECT_EQ(Json::Get(o, "u64", 0.0f), 18446744073709551615.0f);
    EXPECT_EQ(Json::Get(o, "low", 0.0f), -2147483649.0f);
}

TEST(JsonTest, DumpSurvivesInvalidUtf8) {
    // The literal is split because \xff directly followed by b would be read as one longer hex
    // escape.
    nlohmann::json o = {{"s", std::string("a\xff"
                                          "b")}};
    EXPECT_NO_THROW(Json::Dump(o));
}

}  // namespace
}  // namespace engine
