#pragma once
// The tile and ring builders on the composed game: a tile or ring level made current with a
// picture whose every pixel tells its place, masks the test writes into a content folder of its
// own (beside the generated content, which comes first), the routine started on the manager's
// behaviour, and what the loading screen sees counted: the progress it is sent, "LoadingOver"
// once the entry sequence ends, and the way home (the level gone) when a build fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "board/modes/RingPiece.h"
#include "board/modes/TukuaiPiece.h"
#include "engine/assets/AssetStore.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/ui/UIManager.h"
#include "level/launch/LaunchFixture.h"
#include "level/launch/TileCut.h"
#include "support/TempDir.h"

namespace tessavel::testing {

class TileBuilderTest : public LaunchTest {
public:
    static int Home(int i, int) { return i; }
    static int OneOn(int i, int count) { return (i + 1) % count; }

protected:
    static constexpr int kLevelId = 905601;

    void SetUp() override {
        LaunchTest::SetUp();
        engine::AssetStore::Instance().AddRoot(masks_.path());
        progressHandler_ =
            EventManager::ValueHandler<int>::From([this](const int& p) { progress.push_back(p); });
        EventManager::Instance().RegisterEvent(EventName::UpdateLoadingProgress, progressHandler_);
        overHandler_ = EventManager::ValueHandler<bool>::From([this](const bool&) { ++loadingOvers; });
        EventManager::Instance().RegisterEvent(EventName::LoadingOver, overHandler_);
    }
    void TearDown() override {
        EventManager::Instance().UnRegisterEvent(EventName::UpdateLoadingProgress, progressHandler_);
        EventManager::Instance().UnRegisterEvent(EventName::LoadingOver, overHandler_);
        LaunchTest::TearDown();
    }

    // The colour of the test picture at (x, y), y from the bottom: red and green the low bytes of
    // x and y, blue their high bits.
    static engine::Color32 PictureAt(int x, int y) {
        return {std::uint8_t(x & 255), std::uint8_t(y & 255), std::uint8_t(((x >> 8) << 4) | (y >> 8)), 255};
    }
    static std::unique_ptr<engine::Texture2D> PlacePicture(int side = tilecut::kPictureSide) {
        std::vector<engine::Color32> top(size_t(side) * size_t(side));
        for (int r = 0; r < side; ++r)
            for (int x = 0; x < side; ++x)
                top[size_t(r) * size_t(side) + size_t(x)] = PictureAt(x, side - 1 - r);
        auto texture = std::make_unique<engine::Texture2D>(side, side);
        texture->SetPixels32(top);
        texture->Apply(false);
        return texture;
    }

    // A mask image under `key` in the test's content folder; `at(x, y)` (y from the bottom) gives
    // each pixel.
    template <class F>
    void WriteMask(const std::string& key, int w, int h, F at) {
        engine::PixelImage image = engine::PixelImage::Blank(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) image.Set(x, h - 1 - y, at(x, y));
        const engine::EncodeResult png = engine::ImageCodec::EncodePng(image);
        ASSERT_TRUE(png.ok()) << png.error;
        const std::filesystem::path path = std::filesystem::path(masks_.path()) / (key + ".png");
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.bytes.data()), std::streamsize(png.bytes.size()));
        engine::AssetStore::Instance().Refresh();
    }
    void WriteMask(const std::string& key, int w, int h, engine::Color32 fill) {
        WriteMask(key, w, h, [fill](int, int) { return fill; });
    }

    // A row of two rings cut through the generated ring masks.
    static RingDifficultyData RingRow() {
        RingDifficultyData row;
        for (const char* key : {"MaskRing/Min", "MaskRing/Max"}) {
            auto mask = engine::AssetStore::Instance().Load<engine::Texture2D>(key);
            EXPECT_TRUE(mask) << key;
            if (!mask) continue;
            row.ImageWidth.push_back(mask->width());
            row.ImageHeight.push_back(mask->height());
            row.TouchMinSize.push_back(0);
            row.TouchMaxSize.push_back(mask->width() / 2);
            engine::AssetStore::Instance().Release(key);
        }
        row.RingCount = 2;
        return row;
    }
    // Records (i, i) for `count` pieces, each in slot (position) `slotOf(i)` with `state`.
    static std::unique_ptr<LevelGameSaveData> Records(int count, int state, int (*slotOf)(int, int)) {
        auto record = std::make_unique<LevelGameSaveData>();
        record->PieceDataMap = DictionaryCache::GetFreeDictionary<engine::Vector2, PieceGameData>(count);
        for (int i = 0; i < count; ++i) {
            PieceGameData d;
            const int slot = slotOf(i, count);
            d.Position = {float(slot), float(slot)};
            d.PieceState = state;
            (*record->PieceDataMap)[engine::Vector2(float(i), float(i))] = std::move(d);
        }
        return record;
    }
    // The tile level in play, as the loading screen leaves it.
    LevelGameData* MakeTileLevel(TukuaiType shape, const TukuaiDifficultyData& row,
                                 std::unique_ptr<LevelGameSaveData> record,
                                 std::unique_ptr<engine::Texture2D> picture = PlacePicture()) {
        record->TukuaiLevelType = int(shape);
        record->MaxComboCount = row.TotalCount;
        LevelGameData* level = MakeLevel({.id = kLevelId, .type = ActivityLevelType::Tukuai},
                                         std::move(picture), std::move(record));
        if (level) level->TukuaiDifficultyData = row;
        return level;
    }
    LevelGameData* MakeRingLevel(int ringType, const RingDifficultyData& row,
                                 std::unique_ptr<LevelGameSaveData> record,
                                 std::unique_ptr<engine::Texture2D> picture = PlacePicture()) {
        record->LevelDifficultyType = ringType;
        record->MaxComboCount = row.RingCount;
        LevelGameData* level = MakeLevel({.id = kLevelId, .type = ActivityLevelType::Ring},
                                         std::move(picture), std::move(record));
        if (level) level->RingDifficultyData = row;
        return level;
    }

    // The progress sent up to the entry sequence's 8 (the in-level screen's 9 and 10 follow).
    std::vector<int> ProgressThroughEntry() const {
        std::vector<int> through;
        for (int p : progress) {
            through.push_back(p);
            if (p == 8) break;
        }
        return through;
    }
    // The analytics events sent whose names begin with `routine`, in order.
    static std::vector<std::string> SentEventsOf(const std::string& routine) {
        std::vector<std::string> names;
        for (const std::string& name : SentEvents())
            if (name.rfind(routine, 0) == 0) names.push_back(name);
        return names;
    }
    // Starts a routine as the build choice does, on the manager's behaviour.
    void Build(engine::Routine routine) { manager().StartOnBound(std::move(routine)); }
    // The in-level screen of that twin the builder opened, once its entry has run; null if never.
    template <class Panel>
    Panel* Entered() {
        Panel* panel = nullptr;
        const bool entered = StepUntil([&] {
            panel = dynamic_cast<Panel*>(UIManager::Instance().FindPanel(Panel::kPanelName));
            return panel && panel->entryOver();
        });
        return entered ? panel : nullptr;
    }
    // Whether the entry went on to "LoadingOver".
    bool ReachesTheBoard() {
        return StepUntil([this] { return loadingOvers > 0; });
    }
    // Whether the build ended on the way home: the level gone, and no "LoadingOver".
    bool GoesHome() {
        const bool gone = StepUntil([] { return CurrentLevelGameData() == nullptr; });
        StepSeconds(1.5f);
        return gone && loadingOvers == 0;
    }

    std::vector<int> progress;
    int loadingOvers = 0;

private:
    engine::testing::TempDir masks_;
    EventManager::ValueHandler<int> progressHandler_;
    EventManager::ValueHandler<bool> overHandler_;
};

}  // namespace tessavel::testing
