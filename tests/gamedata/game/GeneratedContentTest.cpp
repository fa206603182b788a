// The tables the content tools generate for the start-up, read through the game's own loaders:
// the decoration tables against the scenes the bundles carry, the gallery against the level
// pictures, and the root configuration record through the start-up's reader.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GameDataFixture.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/BundleArchive.h"
#include "persistence/TaskManager.h"
#include "gamedata/records/ConfigDataRecord.h"
#include "gamedata/records/RecordTasks.h"

namespace tessavel::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(TESSAVEL_BINARY_DIR) / "content";
const fs::path kAssets = fs::path(TESSAVEL_SOURCE_DIR) / "assets";
// The story's chapters; the placeholder bundles (tools/bundlegen: 1 and 2 shipped, 3 to 6 remote)
// carry the scenes of the first six.
constexpr int kChapters = 59;
constexpr int kBundledChapters = 6;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    const std::string text = ReadText(path);
    return {text.begin(), text.end()};
}

nlohmann::json ReadJson(const fs::path& path) {
    return nlohmann::json::parse(ReadText(path), nullptr, false);
}

// Every text key of each shipped text table.
std::map<std::string, std::set<int>> TextKeys() {
    std::map<std::string, std::set<int>> keys;
    for (const char* table : {"English", "ChineseSimplified", "Arabic"}) {
        nlohmann::json rows = ReadJson(kAssets / "Config/Localization" / (std::string(table) + ".txt"));
        for (const auto& row : rows) keys[table].insert(row.at("Key").get<int>());
    }
    return keys;
}

// The decoration points ("Decoration_<n>") of a chapter's scene, from the shipped prefab or the
// scene bundle the catalogue lists.
std::vector<std::string> ScenePoints(int sceneId) {
    const std::string path =
        "Res/Prefabs/UI/HelpScene/Scenes/HelpScene_" + std::to_string(sceneId) + ".prefab.json";
    std::string text;
    if (fs::exists(kContent / path)) {
        text = ReadText(kContent / path);
    } else {
        const fs::path folder = kContent / "Tessavel/AssetBundle/Release/1";
        nlohmann::json catalog = ReadJson(folder / "catalog.json");
        for (const auto& bundle : catalog.at("bundles")) {
            if (bundle.at("name") != "helpscene_" + std::to_string(sceneId)) continue;
            engine::BundleArchive archive;
            std::string error;
            EXPECT_TRUE(archive.Open((folder / bundle.at("file").get<std::string>()).string(), error))
                << error;
            for (const auto& entry : archive.entries()) {
                if (entry.path == path) {
                    EXPECT_TRUE(archive.Read(entry, text, error)) << error;
                }
            }
        }
    }
    std::vector<std::string> points;
    nlohmann::json scene = nlohmann::json::parse(text, nullptr, false);
    if (scene.is_discarded() || !scene.contains("children")) return points;
    for (const auto& child : scene["children"]) {
        const std::string name = child.value("name", "");
        if (name.starts_with("Decoration_")) points.push_back(name);
    }
    return points;
}

// "itemId_count" pieces joined by "|", every field a number.
bool IsRewardSet(const std::string& text) {
    if (text.empty()) return false;
    std::stringstream pieces(text);
    for (std::string piece; std::getline(pieces, piece, '|');) {
        const auto bar = piece.find('_');
        if (bar == std::string::npos || bar == 0 || bar + 1 == piece.size()) return false;
        for (size_t i = 0; i < piece.size(); ++i)
            if (i != bar && !std::isdigit(static_cast<unsigned char>(piece[i]))) return false;
    }
    return true;
}

class GeneratedContentTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        engine::AssetStore::Instance().AddRoot(kContent.string());
        StartUp();
    }
};

TEST_F(GeneratedContentTest, DecorationTablesDescribeTheChaptersOfTheBundles) {
    ASSERT_TRUE(Run(&GameDataManager::LoadDecorationConfig));
    const HelpGameConfig& config = *gdm().HelpGameConfig;
    const auto texts = TextKeys();
    std::set<std::string> icons;
    const nlohmann::json atlas = ReadJson(kContent / "SpriteAtlas/HelpGame.atlas.json");
    for (const auto& sprite : atlas.at("sprites"))
        icons.insert(sprite.at("name").get<std::string>());

    ASSERT_EQ(DecorationChapterCFG::items().size(), static_cast<size_t>(kChapters));
    int previousEnd = 0;
    for (int id = 1; id <= kChapters; ++id) {
        SCOPED_TRACE("chapter " + std::to_string(id));
        const DecorationChapterVo* chapter = DecorationChapterCFG::getVo(id);
        ASSERT_NE(chapter, nullptr);
        if (id <= kBundledChapters) {
            EXPECT_EQ(chapter->SceneId, id) << "the bundles name their scenes by chapter";
        }
        EXPECT_EQ(config.GetIndexSceneIdByDeveloperSceneId(chapter->SceneId), id);
        EXPECT_TRUE(IsRewardSet(chapter->Reward)) << chapter->Reward;
        for (const auto& [table, keys] : texts) {
            EXPECT_TRUE(keys.contains(chapter->TextBefore)) << table << " lacks " << chapter->TextBefore;
            EXPECT_TRUE(keys.contains(chapter->TextAfter)) << table << " lacks " << chapter->TextAfter;
        }

        // The level ranges follow each other along the main path from level 1.
        const LevelDecorationData range = config.GetLevelDecorationData(id);
        EXPECT_EQ(range.StartLevel, previousEnd + 1);
        EXPECT_GE(range.EndLevel, range.StartLevel);
        previousEnd = range.EndLevel;

        const HelpGameDecorationConfig* scene = config.getScencefCfgBySceneId(id);
        ASSERT_NE(scene, nullptr);
        ASSERT_FALSE(scene->helpGameDecorationVoList.empty());
        if (id <= kBundledChapters) {
            const std::vector<std::string> points = ScenePoints(chapter->SceneId);
            EXPECT_GE(points.size(), scene->helpGameDecorationVoList.size()) << "every decoration has its point";
        }
        std::set<int> earlier;
        for (const DecorationTaskVo* vo : scene->helpGameDecorationVoList) {
            SCOPED_TRACE("decoration " + std::to_string(vo->DecorateId));
            EXPECT_EQ(vo->DecorateId / 1000, chapter->SceneId);
            EXPECT_GE(vo->DecoorateType, static_cast<int>(HelpGameDecorateType::Normal));
            EXPECT_GE(vo->CostStarNumber, 1);
            EXPECT_TRUE(icons.contains(vo->Icon)) << "the HelpGame atlas lacks " << vo->Icon;
            // Prerequisites are earlier decorations of the same scene, so every chapter can be
            // finished in table order.
            std::stringstream parts(vo->Precedence);
            for (std::string part; std::getline(parts, part, '&');) {
                if (part != "0") {
                    EXPECT_TRUE(earlier.contains(std::stoi(part))) << vo->Precedence;
                }
            }
            earlier.insert(vo->DecorateId);
        }
    }
    // A new player holds one star: the tutorial's first decoration must be affordable at once.
    EXPECT_EQ(config.getScencefCfgBySceneId(1)->helpGameDecorationVoList.front()->CostStarNumber, 1);
}

TEST_F(GeneratedContentTest, GalleryHasAFreeRowPerLevelPicture) {
    const int pictures = ReadJson(kContent / "manifest.json").at("pictures").get<int>();
    ASSERT_GT(pictures, 0);
    const OtherLevelDataMgr* gallery = gdm().otherLevelDataMgr();
    ASSERT_NE(gallery, nullptr);
    const auto texts = TextKeys();
    // Beyond the pictures, only the calendar's month pictures (500yyyymm, from April 2026 on), each
    // drawn in both sizes and named "2" yy mm "00" in every table.
    int monthPictures = 0;
    for (int id : gallery->TableLevelIds()) {
        if (id <= pictures) continue;
        SCOPED_TRACE("month picture " + std::to_string(id));
        ++monthPictures;
        const int year = id / 100 % 10000, month = id % 100;
        EXPECT_EQ(id / 1000000, 500);
        EXPECT_TRUE(year > 2026 || (year == 2026 && month >= 4));
        const LevelInfoOtherData* row = gallery->GetLevelData(id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->LocalizationKey, 2000000 + year % 100 * 10000 + month * 100);
        for (const char* size : {"NormalImage", "LittleImage"})
            EXPECT_TRUE(fs::exists(kContent / "Tessavel/Image/DownLoad" / size / (std::to_string(id) + ".jpg")));
        for (const auto& [table, keys] : texts) EXPECT_TRUE(keys.contains(row->LocalizationKey)) << table;
    }
    EXPECT_GE(monthPictures, 12);
    EXPECT_EQ(gallery->tableSize(), static_cast<size_t>(pictures + monthPictures));
    for (int id = 1; id <= pictures; ++id) {
        SCOPED_TRACE("picture " + std::to_string(id));
        const LevelInfoOtherData* row = gallery->GetLevelData(id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->LevelType, static_cast<int>(LevelType::Others));
        EXPECT_EQ(row->Charge, 0);
        EXPECT_TRUE(
            fs::exists(kContent / "Tessavel/Image/DownLoad/NormalImage" / (std::to_string(id) + ".jpg")));
        for (const auto& [table, keys] : texts) {
            EXPECT_TRUE(keys.contains(row->LocalizationKey)) << table;
        }
    }
}

TEST_F(GeneratedContentTest, RootConfigurationReadsBackThroughTheStartUpsReader) {
    const std::string version(FileConfig::DefaultAppVersion);
    const fs::path file = kContent / "Tessavel/Config" / version / "Config.bin";
    ASSERT_TRUE(fs::exists(file));
    // Where the start-up's download puts it, read by the start-up's own task.
    fs::create_directories(fs::path(FileConfig::GetConfigFilePersistentPath(true)).parent_path());
    fs::copy_file(file, FileConfig::GetConfigFilePersistentPath(true), fs::copy_options::overwrite_existing);
    std::unique_ptr<ConfigData> loaded;
    bool done = false;
    TaskManager::Instance().AddThreadTask(std::make_shared<LoadConfigDataTask>(
        FileConfig::GetConfigFilePersistentPath(true), [&](std::unique_ptr<ConfigData> config) {
            loaded = std::move(config);
            done = true;
        }));
    ASSERT_TRUE(StepUntil([&] { return done; }));
    ASSERT_NE(loaded, nullptr) << "the record is one the reader accepts";
    for (const PlatformData* platform : {&loaded->Android, &loaded->Ios}) {
        EXPECT_EQ(platform->Version, version);
        EXPECT_FALSE(platform->IsAppOutOfDate(version)) << "the shipped build is not asked to update";
        EXPECT_FALSE(platform->Audit);
    }

    // Written again from what was read, it gives the same bytes: nothing was lost or added.
    auto record = nrbf::Read<ConfigDataRecord>(ReadBytes(file));
    ASSERT_TRUE(record) << record.error.ToString();
    auto again = nrbf::Write(*record);
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, ReadBytes(file));
}

}  // namespace
}  // namespace tessavel::testing

namespace tessavel::testing {
namespace {

// The calendar table as start-up loads it: months in order from October 2025 to a year ahead of
// now, a level a day (no table warning), each day's pictures hard links to a gallery picture, and
// every day titled in every text table.
TEST_F(GeneratedContentTest, TheCalendarHasADatedLinkedPictureADay) {
    DailyDataMgr* daily = gdm().dailyDataMgr();
    ASSERT_NE(daily, nullptr);
    EXPECT_TRUE(daily->tableWarnings().empty()) << daily->tableWarnings().front();
    NetClock::Instance().SetSource([] { return DateTime(2100, 1, 1, 12); });
    const auto& months = daily->GetLevelList();
    ASSERT_GE(months.size(), 15u) << "October 2025 to a year after the content was made";
    EXPECT_EQ(months.front()->Year, 2025);
    EXPECT_EQ(months.front()->Month, 10);
    const auto texts = TextKeys();
    for (size_t i = 0; i < months.size(); ++i) {
        const auto& group = *months[i];
        SCOPED_TRACE(std::to_string(group.Year) + "-" + std::to_string(group.Month));
        if (i > 0) {
            EXPECT_EQ((group.Year * 12 + group.Month) - (months[i - 1]->Year * 12 + months[i - 1]->Month), 1);
        }
        for (const auto& level : group.levelList) {
            EXPECT_EQ(level.ID, 300000000 + level.Year * 10000 + level.Month * 100 + level.Day);
            const fs::path little =
                kContent / "Tessavel/Image/DownLoad/LittleImage" / (std::to_string(level.ID) + ".jpg");
            ASSERT_TRUE(fs::exists(little)) << level.ID;
            EXPECT_GE(fs::hard_link_count(little), 2u) << "linked, not copied";
            const int title = std::stoi("2" + std::to_string(level.Year % 100) + (level.Month < 10 ? "0" : "") +
                                        std::to_string(level.Month) + (level.Day < 10 ? "0" : "") +
                                        std::to_string(level.Day));
            for (const auto& [table, keys] : texts) EXPECT_TRUE(keys.contains(title)) << table << " " << title;
        }
    }
}

}  // namespace
}  // namespace tessavel::testing
