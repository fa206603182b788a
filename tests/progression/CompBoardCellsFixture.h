/*
 * Builds a live board page from JSON text. CellNode describes one cell, PagePrefab joins nine of
 * them with three lines, and MakePage parses the text, instantiates it below the canvas and hands
 * it the ids of the latest stage. Parsing looks components up in the registry that SetUp fills,
 * and the ids exist only once a run was started, so a test calls StartRun before MakePage. The
 * recorders are lent to shared services during SetUp, and tear-down takes them out again. Nothing
 * moves between calls: a test advances time itself through Frames.
 */
#pragma once
// The stage board's pages on stepped frames: the stage mode's fixture with a canvas, the texture
// manager stepped, recorded tips and sounds, stand-ins for the panels the cells open, and a page
// made from prefab JSON the way the board's bundle describes it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CompAllLevelTestSupport.h"
#include "board/core/LevelFlow.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ImageCodec.h"
#include "engine/assets/Template.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/UiComponents.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/EventManager.h"
#include "framework/ManagerFrameDriver.h"
#include "framework/assets/SpriteAssetLoaders.h"
#include "framework/assets/TextureLoadManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/EventName.h"
#include "framework/ui/UiServices.h"
#include "framework/widgets/WidgetTemplates.h"
#include "persistence/FileConfig.h"
#include "progression/CompBoardCells.h"
#include "level/session/LevelSession.h"

namespace tessavel::testing {

// Keeps the text key and display time of each tip in call order. Network tips are only counted,
// their arguments dropped.
class BoardTipsRecorder final : public ITips {
public:
    void ShowTip(int key, TipShowTime time) override { tips.emplace_back(key, time); }
    void ShowNetworkTip(float, float) override { ++networkTips; }
    std::vector<std::pair<int, TipShowTime>> tips;
    int networkTips = 0;
};

// Keeps the sound keys in the order they were played and ignores the second argument.
class BoardSoundsRecorder final : public IUiSounds {
public:
    void PlaySound(const std::string& key, bool) override { played.push_back(key); }
    std::vector<std::string> played;
};

// A panel that only is, opened by name.
class BoardPlainPanel final : public UIPanel {};

// One level cell's prefab node: covers, icon, veil, spinner parent, polaroid and shine.
inline nlohmann::json CellNode(int i) {
    // Lays the cells out row by row from the top left, 300 apart: cell 0 sits at (-300, 300), cell
    // 4 in the middle and cell 5 at (300, 0).
    const float x = float(i % 3 - 1) * 300.0f, y = float(1 - i / 3) * 300.0f;
    // References are paths from the prefab's root.
    const std::string at = "Cell_" + std::to_string(i);
    // Each path in the fields has to match the names in the children below. Shine hangs under
    // Icon, so its path has three parts, while _button points at the cell itself, which carries
    // the Button.
    return {{"name", at},
            {"rect", {{"sizeDelta", {260, 260}}, {"anchoredPosition", {x, y}}}},
            {"components",
             {{{"type", "Image"}},
              {{"type", "Button"}},
              {{"type", "CompSubItem"},
               {"fields",
                {{"_icon", at + "/Icon"},
                 {"_bgDarkCanvasGroup", at + "/Veil"},
                 {"_loadingState", at + "/Loading"},
                 {"_inProgressCover", at + "/InProgress"},
                 {"_notStartCover", at + "/NotStart"},
                 {"_button", at},
                 {"_polaroid", at + "/Polaroid"},
                 {"_shinyEffectForUgui", at + "/Icon/Shine"},
                 {"_spineAnim", at + "/Spine"}}}}}},
            {"children",
             {{{"name", "Spine"}, {"components", {{{"type", "SkeletonGraphic"}}}}},
              {{"name", "Icon"},
               {"rect", {{"sizeDelta", {240, 240}}}},
               {"components", {{{"type", "RawImage"}}}},
               {"children", {{{"name", "Shine"}, {"components", {{{"type", "ShineSweep"}}}}}}}},
              {{"name", "Veil"}, {"components", {{{"type", "Image"}}, {{"type", "CanvasGroup"}}}}},
              {{"name", "Loading"}, {"rect", {{"sizeDelta", {60, 60}}}}},
              {{"name", "InProgress"}, {"components", {{{"type", "Image"}}}}},
              {{"name", "NotStart"}, {"components", {{{"type", "Image"}}}}},
              {{"name", "Polaroid"}, {"components", {{{"type", "Image"}}, {{"type", "CanvasGroup"}}}}}}}};
}

// Returns text and not a json object, because ParsePrefab takes text; a test can parse it again,
// change it and dump it.
inline std::string PagePrefab() {
    nlohmann::json children = nlohmann::json::array();
    nlohmann::json fields = nlohmann::json::object();
    // The lines sit at heights 300, 0 and -300, the same as the three rows of cells.
    for (int r = 0; r < 3; ++r) {
        children.push_back({{"name", "Line_" + std::to_string(r)},
                            {"rect", {{"sizeDelta", {900, 20}}, {"anchoredPosition", {0, 300 - 300 * r}}}}});
        fields["_lineItem_" + std::to_string(r)] = "Line_" + std::to_string(r);
    }
    for (int i = 0; i < 9; ++i) {
        children.push_back(CellNode(i));
        // The page's cells are numbered fields, compSubItems_0 to compSubItems_8, and not one
        // array. The number has to agree with the cell's name, as tests take cell i to show level
        // i of the stage.
        fields["compSubItems_" + std::to_string(i)] = "Cell_" + std::to_string(i);
    }
    nlohmann::json root = {{"name", "CompItem"},
                           {"rect", {{"sizeDelta", {1080, 1000}}}},
                           {"components", {{{"type", "CompItem"}, {"fields", fields}}}},
                           {"children", children}};
    return root.dump();
}

// Adds the board's services on top of the stage mode's fixture. Its set-up runs after the base one
// and its tear-down before it.
class CompBoardCellsTest : public CompAllLevelTest {
protected:
    void SetUp() override {
        CompAllLevelTest::SetUp();
        // The same size as the scaler's reference resolution below, so the canvas isn't scaled.
        engine::Screen::SetSize(1080, 1920);
        engine::AssetStore& store = engine::AssetStore::Instance();
        engine::Texture2D::RegisterAssetLoader(store);
        RegisterSpriteAssetLoaders(store);
        RegisterWidgetTemplates(store);  // the loading spinner
        engine::RegisterUiComponents();
        // The component types have to be registered before MakePage, since ParsePrefab refuses a
        // type the registry doesn't know.
        RegisterCompBoardComponents();
        for (const char* name : {CompSubItem::kCompleteNoticePanel, LevelSession::kLoadingPanel})
            store.RegisterTemplate(std::string(UIManager::kTemplatePrefix) + name, [name](engine::Transform* parent) {
                auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name);
                go->transform()->SetParent(parent, false);
                go->AddComponent<BoardPlainPanel>();
                return go;
            });
        TextureLoadManager::Instance().ResetForTests();
        // Puts the texture manager into the frame driver, so pictures load as the test steps
        // frames. TearDown clears the same slot.
        TextureLoadManager::AddFrameStep();
        GameDataServices::Instance().SetTips(&tips_);
        UiServices::Instance().SetSounds(&sounds_);
        // The device reports a local network connection, so nothing under test sees itself as
        // offline.
        device_.f.reach = platform::NetworkReachability::ReachableViaLocalAreaNetwork;

        auto* canvasObject = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080, 1920});
        // The cast holds because the object was created with a RectTransform as its transform.
        canvas_ = static_cast<engine::RectTransform*>(canvasObject->transform());
        UIManager::Instance().SetRootCanvas(canvas_.get());
    }
    void TearDown() override {
        // The canvas goes first and takes the pages below it along while the managers they use are
        // still set up. canvas_ is null if SetUp stopped early.
        if (canvas_) engine::DestroyImmediate(canvas_->gameObject());
        UIManager::Instance().ResetForTests();
        // Emptied before the reset, so no later frame steps the texture manager.
        ManagerFrameDriver::Instance().SetStep(ManagerSlot::TextureLoadManager, nullptr);
        TextureLoadManager::Instance().ResetForTests();
        UiServices::Instance().ResetForTests();
        engine::Screen::ResetForTests();
        CompAllLevelTest::TearDown();
    }

    // A page of the current stage made from the page prefab under the canvas.
    CompItem* MakePage() {
        // Returns null on failure and records it with EXPECT, because ASSERT can't be used in a
        // function that returns a value. Callers assert on the result.
        std::string error;
        auto tpl = engine::ParsePrefab(PagePrefab(), "CompItem.prefab.json", engine::ComponentRegistry::Instance(),
                                       error);
        EXPECT_TRUE(tpl) << error;
        if (!tpl) return nullptr;
        engine::GameObject* go = tpl->Instantiate(canvas_.get());
        auto* page = go ? go->GetComponent<CompItem>() : nullptr;
        EXPECT_TRUE(page);
        // The page gets the last stage in the list, which is the current one. With no run started
        // it keeps no level ids.
        if (page && !manager().GetAllLevels().empty()) page->SetLevelIds(manager().GetAllLevels().back());
        return page;
    }
    // A little picture for the level where a finished download leaves it.
    static void WriteLittlePicture(int levelId) {
        engine::PixelImage image;
        image.width = image.height = 32;
        // Four bytes per pixel, so 32 by 32 needs 4096 bytes; the buffer has to agree with the
        // width and height set above.
        image.data.assign(32 * 32 * 4, 200);
        const auto encoded = engine::ImageCodec::EncodeJpeg(image);
        const std::filesystem::path to = FileConfig::GetLevelImagePersistentPath(levelId, true);
        // An output stream doesn't create folders, so they are made first.
        std::filesystem::create_directories(to.parent_path());
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete when the function returns.
        std::ofstream(to, std::ios::binary).write(reinterpret_cast<const char*>(encoded.bytes.data()),
                                                   std::streamsize(encoded.bytes.size()));
    }
    // Steps of a sixtieth of a second, so Frames(60) is one second of game time.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) frames_.Step(1.0f / 60);
    }

    // Both recorders are handed out by address and so have to live as long as the test. The base
    // tear-down drops the tips one, this class's own the sounds one.
    BoardTipsRecorder tips_;
    BoardSoundsRecorder sounds_;
    engine::Ref<engine::RectTransform> canvas_;
};

}  // namespace tessavel::testing
