/*
 * Starts game data, assets, downloads and the level path for each test, then offers helpers that
 * build rows, put levels into a given state and read back what the cells show. Much of the state
 * lives in shared managers, so SetUp resets them before use and TearDown resets them again. The
 * order in SetUp matters: roots and loaders are registered before anything is loaded, and the path
 * is loaded last, over stepped frames. Errors logged after SetUp are collected for the tests to
 * search.
 */
#pragma once
// Picture-list rows on stepped frames: the game data and the main level path started on the
// generated content (its level lists, difficulty table and thumbnails), the row template, the
// texture manager and the downloads stepped, a canvas for the rows and an online device.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/core/LevelFlowServices.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/ManagerFrameDriver.h"
#include "framework/assets/DownloadSimpleManager.h"
#include "framework/assets/SpriteAssetLoaders.h"
#include "framework/assets/TextureLoadManager.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/WidgetTemplates.h"
#include "persistence/FileConfig.h"
#include "gamedata/game/GameDataFixture.h"
#include "progression/ActivityManager.h"
#include "progression/lists/LevelListBarView.h"

namespace tessavel::testing {

// Has no behaviour of its own. It exists so that the path's LoadData has a component to work with.
struct ListHost : engine::Behaviour {};

// A derived fixture that overrides SetUp must call this one first, as the canvas, the templates
// and the path do not exist before it.
class LevelListFixture : public GameDataTest {
protected:
    static std::string Generated() { return std::string(TESSAVEL_BINARY_DIR) + "/content"; }

    void SetUp() override {
        GameDataTest::SetUp();
        // Takes over the log for the length of the test. Errors and exceptions are stored as
        // strings, because the message arrives as a view, and other log types are dropped. The
        // sink holds this fixture's address, so TearDown has to put the previous one back.
        previousSink_ = engine::Debug::SetSink([this](engine::LogType t, std::string_view m) {
            if (t == engine::LogType::Error || t == engine::LogType::Exception) errors.emplace_back(m);
        });
        engine::Screen::SetSize(1080, 1800);
        engine::AssetStore& store = engine::AssetStore::Instance();
        store.AddRoot(Generated());
        engine::Texture2D::RegisterAssetLoader(store);
        RegisterSpriteAssetLoaders(store);
        RegisterWidgetTemplates(store);  // the loading spinner
        RegisterLevelListTemplates(store);
        // Downloads read the generated content through a file address, so a missing picture can
        // arrive without any network.
        FileConfig::SetContentServer("file://" + Generated());
        // The managers are shared by all the tests in the process. Each is emptied first, so
        // pictures and counts from an earlier test cannot show up in this one.
        TextureLoadManager::Instance().ResetForTests();
        TextureLoadManager::AddFrameStep();
        DownloadSimpleManager::Instance().ResetForTests();
        DownloadSimpleManager::AddFrameStep();
        LevelFlowServices::Instance().ResetForTests();
        device_.f.reach = platform::NetworkReachability::ReachableViaLocalAreaNetwork;

        auto* canvasObject = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080, 1920});
        canvas = static_cast<engine::RectTransform*>(canvasObject->transform());
        // Panels opened by a tap go under this canvas and are therefore removed with it.
        UIManager::Instance().SetRootCanvas(canvas.get());

        StartUp();
        ASSERT_TRUE(Run(&GameDataManager::LoadLevelDifficultyConfigData));
        // Rows read this when they are made, so a test that wants another count sets it before
        // MakeRow.
        gdm().KeepGameData.ListPerRowCount = 4;
        host_ = engine::GameObject::Create("ListHost");
        ActivityManager::Instance().ResetForTests();
        bool loaded = false;
        ActivityManager::Instance().LoadData(host_->AddComponent<ListHost>(), [&] { loaded = true; });
        // Loading finishes on a later frame, and the path list must not be read before the
        // callback has run.
        ASSERT_TRUE(StepUntil([&] { return loaded; }));
        // The tests read the path by fixed index, up to the seventh level, so a short list is
        // stopped here and not at a bad index.
        ASSERT_GE(ActivityManager::Instance().GetCurrentThemeLevelList().size(), 10u);
        // Messages logged while starting up are dropped, so a test sees only those it caused
        // itself.
        errors.clear();
    }
    void TearDown() override {
        // Both objects are checked first because a failed assertion can end SetUp before they are
        // made. They go before the managers are reset, so no cell is left pointing into emptied
        // managers.
        if (canvas) engine::DestroyImmediate(canvas->gameObject());
        if (host_) engine::DestroyImmediate(host_.get());
        UIManager::Instance().ResetForTests();
        ActivityManager::Instance().ResetForTests();
        ManagerFrameDriver::Instance().SetStep(ManagerSlot::TextureLoadManager, nullptr);
        TextureLoadManager::Instance().ResetForTests();
        DownloadSimpleManager::Instance().ResetForTests();
        LevelFlowServices::Instance().ResetForTests();
        FileConfig::SetContentServer(std::string(FileConfig::DefaultContentServer));
        engine::Screen::ResetForTests();
        // The installed sink captures this object and must not be called once the test is over.
        engine::Debug::SetSink(previousSink_);
        GameDataTest::TearDown();
    }

    // A row made from the shipped template under `parent` (the canvas unless told).
    LevelListBarView* MakeRow(engine::Transform* parent = nullptr) {
        auto row = engine::AssetStore::Instance().Load<engine::Template>(LevelListBarView::kTemplateKey);
        // A plain expectation, because a function that returns a value cannot use a fatal
        // assertion. Callers get null and have to assert on the row themselves.
        EXPECT_TRUE(row);
        if (!row) return nullptr;
        engine::GameObject* go = row->Instantiate(parent ? parent : canvas.get());
        return go ? go->GetComponent<LevelListBarView>() : nullptr;
    }

    // What each cell entry shows: its level id, 0 for an available cell without a level, -1 for
    // an unavailable (hidden, untappable) cell, -2 for a cell not in use (inactive or destroyed).
    static std::vector<int> Shown(const LevelListBarView& row) {
        std::vector<int> out;
        for (const auto& ref : row.cells()) {
            const LevelListCellView* cell = ref.get();
            // A destroyed cell reads as null through its reference, and an inactive one counts the
            // same.
            if (!cell || !cell->gameObject()->activeSelf()) {
                out.push_back(-2);
                continue;
            }
            const engine::CanvasGroup* group = cell->views().canvasGroup;
            // All three must hold. A cell that is only transparent, or only untappable, does not
            // count as hidden.
            if (group->alpha() == 0 && !group->blocksRaycasts() && !group->interactable()) {
                out.push_back(-1);
                continue;
            }
            out.push_back(cell->level() ? cell->level()->ID : 0);
        }
        return out;
    }

    // A generated picture copied where a finished download leaves it.
    static void CopyPicture(int levelId, bool little) {
        const std::string from = Generated() + "/Tessavel/Image/DownLoad/" +
                                 (little ? "LittleImage/" : "NormalImage/") + std::to_string(levelId) +
                                 ".jpg";
        const std::filesystem::path to = FileConfig::GetLevelImagePersistentPath(levelId, little);
        // The folder may not exist yet, since normally a download would have created it.
        std::filesystem::create_directories(to.parent_path());
        std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
    }
    // Looks at the path a finished download uses, so it sees copied and downloaded pictures alike.
    static bool PictureOnDisk(int levelId, bool little) {
        return std::filesystem::exists(FileConfig::GetLevelImagePersistentPath(levelId, little));
    }

    // A gallery level finished on a 6 × 6 board with that combo record.
    void Finish(int levelId, int combo, int maxCombo, LevelType type = LevelType::Others) {
        // The completion is recorded first and the combo second, as two separate records. A test
        // can therefore give a level a combo without completing it.
        gdm().AddTargetLevelComplete(levelId, type, LevelDifficultyType::Six, false, 60, GameMode::Normal);
        gdm().UpdateLevelComboData(levelId, combo, maxCombo);
    }
    // A gallery level in progress with a 6 × 6 board file holding `placed` pieces home.
    void InProgress(int levelId, int placed) {
        auto record = gdm().CreateNewLevelSaveData(levelId, LevelDifficultyType::Six, false,
                                                   LevelType::Others, GameMode::Normal);
        // Fills all 36 places, keyed by column and then row. The pieces keep their default state,
        // and the share comes from progressCount alone.
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c)
                (*record->PieceDataMap)[engine::Vector2(float(c), float(r))] = PieceGameData{};
        record->progressCount = placed;
        gdm().SaveLevelSaveData(levelId, record.get());
        // Saving the board does not by itself list the level as in progress, so this is a separate
        // step.
        gdm().UpdateUnlockChargeAndInProgressLevelList(levelId, int(LevelType::Others), GameMode::Normal,
                                                       record.get());
        // Waits for the background write, so the board file can be found when the cell asks. A
        // failed assertion here leaves only this helper, and the test goes on.
        ASSERT_TRUE(Drain());
        ASSERT_TRUE(gdm().CheckLevelInProgress(levelId));
        ASSERT_TRUE(gdm().CheckHaveLevelSaveData(levelId));
    }
    // The gallery descriptor of a level id.
    const LevelInfoBaseData* Gallery(int levelId) {
        // An unknown id records a failure and still returns null.
        const LevelInfoBaseData* info = gdm().GetLevelInfoData(LevelType::Others, levelId);
        EXPECT_TRUE(info) << levelId;
        return info;
    }

    // Reads the object's own flag and not its parents', so a badge can count as active under an
    // inactive parent. A null object counts as inactive.
    static bool Active(const engine::GameObject* go) { return go && go->activeSelf(); }
    static std::string TextOf(LocalizationText* text) { return text ? text->GetText() : std::string(); }

    // These are references that read as empty once their object is destroyed, which is what the
    // checks in TearDown rely on.
    engine::Ref<engine::RectTransform> canvas;
    engine::Ref<engine::GameObject> host_;
    std::vector<std::string> errors;
    engine::Debug::Sink previousSink_;
};

}  // namespace tessavel::testing
