// `tessavel --demo grid` with its tray, driven by the scripted mouse: the top bar's preview button
// (paid with a preview item) opens the
// picture preview at its first place, a drag moves it and a diagonal drag on its handle grows it;
// the level left and entered again opens the preview at once where it was and as large; picking
// background 5 changes the board's picture and strip at once.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "framework/testing/GameScript.h"
#include "board/core/JigsawMain.h"
#include "board/core/LevelFlow.h"
#include "board/drag/DragFixture.h"
#include "board/view/GameBgCard.h"
#include "board/core/GameBgTools.h"
#include "board/view/GamePreviewWidget.h"
#include "demos/BoardDemo.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/assets/SpriteAssetLoaders.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/ui/UIPanel.h"
#include "level/session/LevelSession.h"

namespace tessavel {
namespace {

using engine::Vector2;
using engine::Vector3;

class LevelScreenDemoTest : public testing::DragFixture {
protected:
    void SetUp() override {
        DragFixture::SetUp();
        SpriteAtlasDataManager::Instance().ResetForTests();
        engine::Texture2D::RegisterAssetLoader(engine::AssetStore::Instance());
        auto backend = std::make_unique<engine::OffscreenBackend>(kScreenWidth, kScreenHeight);
        engine::UISystem::Instance().SetBackend(std::move(backend));
        RegisterSpriteAssetLoaders(engine::AssetStore::Instance());
        if (!gdm().UserData) gdm().UserData = std::make_unique<UserData>();
        // Leaving a level opens the home; a bare panel stands for it here.
        engine::AssetStore::Instance().RegisterTemplate(
            std::string("Main/") + LevelSession::kHomePanel, [](engine::Transform* parent) {
                auto* go =
                    engine::GameObject::CreateWith<engine::RectTransform>(LevelSession::kHomePanel, parent);
                go->AddComponent<UIPanel>();
                return go;
            });
    }
    void TearDown() override {
        engine::Input::Device::SetMouseButton(0, false);
        DragFixture::TearDown();
        SpriteAtlasDataManager::Instance().ResetForTests();
        JigsawMain::ResetForTests();
    }
    LevelGameData* StartDemo() {
        BuildBoardDemo({.round = false,
                        .difficulty = 0,
                        .atlas = false,
                        .rotate = false,
                        .tray = true,
                        .ready = nullptr,
                        .done = [this](bool ok) { built = ok ? 1 : 0; }});
        EXPECT_TRUE(StepUntilBuilt(built));
        EXPECT_EQ(built, 1);
        frames_.StepFrames(3);
        return CurrentLevelGameData();
    }
    void Play(const std::string& text) {
        testing::ScriptResult r =
            testing::GameScript::Parse(text, "level-screen.script").Run(frames_.clock());
        ASSERT_EQ(r.exitCode, testing::kScriptPassed) << r.message;
    }
    static std::string Pixel(Vector2 screen) {
        return std::to_string(int(std::lround(screen.x))) + " " +
               std::to_string(int(std::lround(kScreenHeight - screen.y)));
    }
    static Vector2 ScreenOf(const engine::Transform* t) {
        return engine::RectTransformUtility::WorldToScreenPoint(nullptr, t->position());
    }
    static GamePreviewWidget* Window() { return engine::GameObject::FindObjectOfType<GamePreviewWidget>(); }
    static bool Shown(GamePreviewWidget* w) { return w && w->_imageBg && w->_imageBg->enabled(); }

    int built = -1;
};

TEST_F(LevelScreenDemoTest, ThePreviewKeepsItsPlaceAcrossAVisitAndBackground5ShowsAtOnce) {
    LevelGameData* level = StartDemo();
    ASSERT_TRUE(level);
    GamePreviewWidget* window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(Shown(window));

    gdm().UserData->UpdateItemCount(ItemType::MonoType, 1, false, false);
    Play("tap @GameTopBar/Bar/Right/PreviewBtn\nwait 2\n");
    ASSERT_TRUE(Shown(window));
    ASSERT_TRUE(level->LevelGameSaveData->InPreview);
    ASSERT_TRUE(level->LevelGameSaveData->UseItemPreview);
    auto* rect = static_cast<engine::RectTransform*>(window->transform());
    EXPECT_FLOAT_EQ(rect->rect().width, 377.0f);
    const Vector3 first = rect->localPosition();

    // Moved down and to the right by its middle, then grown from its handle.
    const Vector2 from = ScreenOf(rect);
    Play("drag " + Pixel(from) + " " + Pixel(from + Vector2{200, -150}) + " 10\nwait 2\n");
    const Vector3 moved = rect->localPosition();
    EXPECT_GT(moved.x - first.x, 120.0f);
    EXPECT_LT(moved.y - first.y, -80.0f);
    const Vector2 handle = ScreenOf(window->_dragHandle->transform());
    Play("drag " + Pixel(handle) + " " + Pixel(handle + Vector2{160, -160}) + " 10\nwait 2\n");
    const float side = rect->rect().width;
    EXPECT_GT(side, 377.0f + 80.0f);
    const Vector3 place = rect->localPosition();
    EXPECT_EQ(rect->pivot(), (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(level->LevelGameSaveData->PreviewPiectureData, (Vector3{place.x, place.y, side}));

    // Left for home, then the same level again: the preview opens at once, as it was.
    Play("key escape\n");
    ASSERT_TRUE(StepUntil([] { return CurrentLevelGameData() == nullptr; }));
    built = -1;
    LevelSession::Instance().WaitEnterGame(kBoardDemoLevelId, LevelType::Others, static_cast<LevelDifficultyType>(0), false,
                             GameMode::Normal, false, ActivityLevelType::Normal);
    // The screen asks its top bar to reopen the preview once the board has loaded.
    ASSERT_TRUE(StepUntil([] { return CurrentLevelGameData() && Shown(Window()); }));
    frames_.StepFrames(3);
    level = CurrentLevelGameData();
    ASSERT_TRUE(level);
    window = Window();
    ASSERT_TRUE(Shown(window));
    rect = static_cast<engine::RectTransform*>(window->transform());
    EXPECT_NEAR(rect->localPosition().x, place.x, 0.01f);
    EXPECT_NEAR(rect->localPosition().y, place.y, 0.01f);
    EXPECT_NEAR(rect->rect().width, side, 0.01f);

    // The background picker: card 5 picked, the board and its strip change in the same frame.
    Play("tap @GameTopBar/Bar/Right/ChangeBgBtn\nwait 12\n");
    ChangeGameBg* picker = engine::GameObject::FindObjectOfType<ChangeGameBg>();
    ASSERT_NE(picker, nullptr);
    engine::Transform* content = picker->_scrollRect->content();
    ASSERT_EQ(content->childCount(), 8);
    const Vector2 card5 = ScreenOf(content->GetChild(4));
    engine::GameObject* bgObject = engine::GameObject::Find("ImageBg");
    engine::GameObject* stripObject = engine::GameObject::Find("BottomBg");
    ASSERT_TRUE(bgObject && stripObject);
    engine::Image* boardBg = bgObject->GetComponent<engine::Image>();
    engine::RawImage* strip = stripObject->GetComponent<engine::RawImage>();
    ASSERT_TRUE(boardBg && strip);
    Play("tap " + Pixel(card5) + "\n");
    EXPECT_EQ(gdm().UserData->GameBgIndex, 5);
    EXPECT_EQ(boardBg->sprite(), SpriteAtlasDataManager::Instance().GetSprite("SpriteAtlas/Game", "GameBg5"));
    const engine::Color expected = GameTools::GetGameBgColor(5);
    EXPECT_FLOAT_EQ(strip->color().r, expected.r);
    EXPECT_FLOAT_EQ(strip->color().g, expected.g);
    EXPECT_FLOAT_EQ(strip->color().b, expected.b);
    Play("tap @ChangeGameBg/CloseBtn\nwait 2\n");
    EXPECT_FALSE(picker->gameObject()->activeSelf());
    std::string shot = "level-screen-preview-bg5.png";
    if (const char* dir = std::getenv("TESSAVEL_SCREENSHOT_DIR")) shot = std::string(dir) + "/" + shot;
    Play("screenshot " + shot + "\n");
}

}  // namespace
}  // namespace tessavel
