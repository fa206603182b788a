// The schedule the game ships (generated into the build's content folder): windows of 12 days two
// days apart from 2 June 2025 to the end of 2031, every theme in turn with its kind's unlock type,
// each row's avatar, frame and gallery picture there to show, the themes' items in the common atlas.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "LoopScheduleFixture.h"

namespace tessavel::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = TESSAVEL_BINARY_DIR "/content";

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(ShippedScheduleTest, WindowsThemesAndTheirPictures) {
    const auto rows = nlohmann::json::parse(ReadText(kContent / "Config/LoopActivity/LoopActivity.json"));
    ASSERT_TRUE(rows.is_array());
    ASSERT_GT(rows.size(), 100u);
    EXPECT_EQ(rows.front()["StartTime"].get<std::int64_t>(), LocalMs(2025, 6, 2));
    EXPECT_LE(rows.back()["EndTime"].get<std::int64_t>(), LocalMs(2032, 1, 1));
    EXPECT_GT(rows.back()["EndTime"].get<std::int64_t>(), LocalMs(2031, 12, 1));
    std::set<int> themes;
    std::int64_t lastEnd = 0;
    int id = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.dump());
        EXPECT_EQ(row["ID"].get<int>(), ++id);
        const std::int64_t start = row["StartTime"], end = row["EndTime"];
        EXPECT_EQ(end - start, 12 * kDayMs);
        // Two days apart: the day before a start is after the previous end.
        if (lastEnd) {
            EXPECT_EQ(start - lastEnd, 2 * kDayMs);
        }
        lastEnd = end;
        const int theme = row["ThemeId"], kind = row["ActivityId"];
        themes.insert(theme);
        EXPECT_EQ(kind, theme >= 20000 ? 2 : 1);
        EXPECT_EQ(row["UnlockType"].get<int>(), kind == 2 ? 5 : 4);
        for (const std::string& key : {"Head/head_" + std::to_string(row["HeadId"].get<int>()),
                                      "Head/headFrame_" + std::to_string(row["HeadFrameId"].get<int>())})
            EXPECT_TRUE(fs::exists(kContent / (key + ".png"))) << key;
        const int picture = row["PictureId"];
        EXPECT_GE(picture, 1);
        EXPECT_LE(picture, 30);
    }
    EXPECT_EQ(themes, (std::set<int>{10000, 10001, 10002, 10003, 20000, 20001, 20002, 20003, 20004, 20005, 20006}));
    // The door theme's window the scripts start in (docs/content.md).
    EXPECT_EQ(rows[24]["ThemeId"].get<int>(), 20001);
    EXPECT_EQ(rows[24]["StartTime"].get<std::int64_t>(), LocalMs(2026, 5, 4));

    const auto atlas = nlohmann::json::parse(ReadText(kContent / "SpriteAtlas/Common.atlas.json"));
    const std::string names = atlas.dump();
    for (const char* item : {"icon_sickle", "icon_BowTie", "icon_Crayon", "icon_flower", "icon_Crayon1",
                             "icon_dessert", "sticker_icon_magic", "winter_icon_magic", "spring_icon_magic",
                             "summer_icon_magic"})
        EXPECT_NE(names.find(std::string("\"") + item + "\""), std::string::npos) << item;
}

}  // namespace
}  // namespace tessavel::testing
