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

TEST(JsonTest, DumpSurvivesInvalidUtf8) {
    nlohmann::json o = {{"s", std::string("a\xff"
                                          "b")}};
    EXPECT_NO_THROW(Json::Dump(o));
}

}  // namespace
}  // namespace engine
