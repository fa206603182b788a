/*
 * Prepares the singletons a collections panel depends on, gives tests a way to build groups and
 * step time, and puts things back afterwards. SetUp goes from the base game data through the
 * templates, canvas and services to the unlock table, and only then starts the game data up.
 * Derived fixtures call this SetUp before adding their own parts and this TearDown after removing
 * them. Time moves only when a test steps frames, so waits are repeatable.
 */
#pragma once
// The collections on stepped frames over the game-data fixture: the facade's records loaded, a
// canvas for the panels, the generated sprites, the collections' templates, the picture loader's
// frame step, a pinned network clock, the feature-unlock table (collections shown at 9, unlocked at
// 10) and analytics kept in memory. `Groups` gives the catalogue a table of groups.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "collections/CollectionsContent.h"
#include "collections/CollectionsRules.h"
#include "engine/assets/ImageCodec.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/UiComponents.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/ManagerFrameDriver.h"
#include "framework/NetClock.h"
#include "framework/assets/SpriteAssetLoaders.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/assets/TextureLoadManager.h"
#include "framework/ui/PopQueueManager.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/WidgetTemplates.h"
#include "gamedata/game/GameDataFixture.h"
#include "gamedata/records/FragmentData.h"
#include "gamedata/seams/AppServices.h"
#include "gameui/FunctionUnlcokManager.h"
#include "persistence/FileConfig.h"
#include "support/MainPathDoubles.h"
#include "support/PanelTestStage.h"

namespace tessavel::testing {

// Level ids are 401000000 + type x 100 + n, so type 3 starts at 401000301. A group of more than
// 100 levels would run into the ids of the next type.
inline LevelInfoCollectionsGroupData CollectionGroup(int type, int version, int levels = 3, int faces = 2) {
    LevelInfoCollectionsGroupData group;
    group.CollectionType = type;
    group.LocalizationKey = 4100010 + type;
    group.Version = version;
    group.OpenYear = 2024;
    group.OpenMonth = 1;
    group.OpenDay = 1;
    for (int n = 1; n <= levels; ++n) {
        LevelInfoCollectionsData level;
        level.ID = 401000000 + type * 100 + n;
        level.LevelType = 3;
        level.Charge = 1;
        level.CollectionType = type;
        group.LevelList.push_back(level);
        // The first levels double as faces; asking for more faces than levels simply makes each
        // level a face.
        if (n <= faces) group.FaceLevelIds.push_back(level.ID);
    }
    // front() on an empty vector is undefined, so a group without levels gets face id 0.
    group.SingleFaceId = group.LevelList.empty() ? 0 : group.LevelList.front().ID;
    return group;
}

class CollectionsFixture : public GameDataTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        GameDataTest::SetUp();
        engine::Tween::ResetForTests();
        engine::AssetStore& store = engine::AssetStore::Instance();
        LoadPanelStore(store);
        RegisterCollectionsTemplates(store);
        TextureLoadManager::Instance().ResetForTests();
        TextureLoadManager::AddFrameStep();

        canvas = MakePanelCanvas();

        // The manager is handed a pointer to a fixture member, so TearDown resets AppServices
        // before that member is destroyed.
        AppServices::Instance().SetAnalytics(&analytics);
        // The clock reads the member each time it is asked, so a test that changes now moves the
        // time at once.
        NetClock::Instance().SetSource([this] { return now; });
        // The table must be written before LoadConfig reads it.
        WriteContent("Config/FunctionUnlock.txt", R"({"10": {"ShowLevel": 9, "UnlockLevel": 10}})");
        FunctionUnlcokManager::Instance().ResetForTests();
        FunctionUnlcokManager::Instance().SetMainPathIndex(&path);
        bool loaded = false;
        FunctionUnlcokManager::Instance().LoadConfig([&] { loaded = true; });
        // The callback may come some frames later, so frames are stepped until it sets the local
        // flag.
        ASSERT_TRUE(StepUntil([&] { return loaded; }));
        StartUp();
        // flags() and the gold helpers dereference these without a check, so a failed load has to
        // stop the test here.
        ASSERT_TRUE(gdm().UserData && gdm().FragmentData);
        gdm().KeepGameData.SetHaveInternet(true);
    }
    // Panels go first, while the managers they use are still set up, and the base game data goes
    // last.
    void TearDown() override {
        UIManager::Instance().ResetForTests();
        PopQueueManager::Instance().ResetForTests();
        // The frame step is taken out before the loader is reset, so no later frame runs it.
        ManagerFrameDriver::Instance().SetStep(ManagerSlot::TextureLoadManager, nullptr);
        TextureLoadManager::Instance().ResetForTests();
        FunctionUnlcokManager::Instance().ResetForTests();
        SpriteAtlasDataManager::Instance().ResetForTests();
        AppServices::Instance().ResetForTests();
        GameDataTest::TearDown();
    }

    FragmentData& flags() { return *gdm().FragmentData; }
    void Groups(std::vector<LevelInfoCollectionsGroupData> groups) {
        gdm().collectionsDataMgr()->SetGroups(std::move(groups));
    }
    void Wait(float seconds) {
        // The small tolerance absorbs rounding in the summed frame times: 0.5 seconds should be 30
        // steps, and a sum just under 0.5 would otherwise add another.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) frames_.Step(kFrame);
    }
    // A level's small picture on disk, as a finished download leaves it.
    static void WritePicture(int levelId) {
        const auto image = engine::PixelImage::Blank(64, 64, {40, 120, 200, 255});
        const engine::EncodeResult encoded = engine::ImageCodec::EncodeJpeg(image);
        // A failed ASSERT returns from this helper only; the calling test is marked as failed but
        // carries on.
        ASSERT_TRUE(encoded.ok()) << encoded.error;
        const std::filesystem::path file = FileConfig::GetLevelImagePersistentPath(levelId, true);
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the whole file is on disk
        // when the helper returns. Binary mode keeps the JPEG bytes unchanged.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(encoded.bytes.data()), std::streamsize(encoded.bytes.size()));
    }
    // A null object counts as not shown, and so does an active one under a hidden parent.
    static bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }

    DateTime now{2026, 4, 8, 10, 0, 0};
    TestMainPathIndex path{};
    KeptAnalytics analytics;
    engine::RectTransform* canvas = nullptr;
};

}  // namespace tessavel::testing
