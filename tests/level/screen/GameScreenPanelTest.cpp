// The in-level screen on the composed game: a board builder opens the real twin, which loads the
// board in slices, runs the entry hand-shake with the launch's "LoadingOver", hands over to play,
// and every frame counts play time, posts the idle win check and answers its events.
#include <cstdlib>
#include <memory>
#include <string>

#include "board/core/LevelGameData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/ui/UIManager.h"
#include "level/builders/BuilderFixture.h"
#include "base/const/AppConst.h"
#include "engine/input/Input.h"
#include "level/screen/GameGuideTipUIPanel.h"
#include "level/screen/GameScreenServices.h"
#include "level/screen/GameUIPanel.h"
#include "level/screen/PropUnlockUIPanel.h"
#include "gamedata/game/GameDataServices.h"
#include "gameui/FunctionUnlcokManager.h"
#include "framework/widgets/GameToolsUi.h"
#include "level/session/LevelSession.h"

namespace tessavel::testing {
namespace {

// An interstitial that is allowed and opens when the test says so.
class FakeInterstitial final : public IEntryInterstitial {
public:
    bool CanPlayIntAd() const override { return true; }
    void ShowIntAd(std::string_view request, std::string_view place) override {
        ++shown;
        lastRequest = request;
        lastPlace = place;
    }
    int shown = 0;
    std::string lastRequest, lastPlace;
};

// Every feature shown and unlocked, as the unlock rules answer once the path has passed them.
class EveryFeatureOpen final : public IFeatureUnlocks {
public:
    bool CheckCanShow(FunctionType) const override { return true; }
    bool CheckCanUnlock(FunctionType) const override { return true; }
};

class GameScreenPanelTest : public BuilderTest {
protected:
    static constexpr int kWidth = 1080, kHeight = 1920;

    void SetUp() override {
        BuilderTest::SetUp();
        offscreen = DrawOffscreen(kWidth, kHeight);
        GameScreenServices::Instance().SetInterstitial(&ads);
        EventManager::Instance().RegisterEvent(EventName::CheckWin, this, &GameScreenPanelTest::OnCheckWin);
    }
    void TearDown() override {
        EventManager::Instance().UnRegisterEvent(EventName::CheckWin, this, &GameScreenPanelTest::OnCheckWin);
        GameScreenServices::Instance().InstallNeutral();
        BuilderTest::TearDown();
    }
    void OnCheckWin(const EventObject&) { ++winChecks; }

    // A Six grid board with its lower half locked home and the rest in the tray.
    std::unique_ptr<LevelGameSaveData> HalfPlaced() {
        auto record =
            gdm().CreateNewLevelSaveData(900001, LevelDifficultyType::Six, false, LevelType::Others, GameMode::Normal);
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c) {
                PieceGameData d;
                d.PieceState = int(r < 3 ? PieceStateID::Complete : PieceStateID::InBox);
                (*record->PieceDataMap)[engine::Vector2(float(c), float(r))] = std::move(d);
            }
        return record;
    }

    // A Six grid level built by the main route, its panel created (not yet handed over).
    GameUIPanel* OpenGrid(std::unique_ptr<LevelGameSaveData> record = nullptr, bool needShowAd = false) {
        // The main route cuts its atlas: the pieces draw from it, not from the unit shapes.
        gdm().KeepGameData.UseUnitPieceTemplate = false;
        LevelGameData* level = MakeLevel({}, DemoPicture(), std::move(record));
        if (!level) return nullptr;
        if (!RunBuilder(manager().EnterGame(needShowAd))) return nullptr;
        if (!PanelOpens(GameUIPanel::kPanelName)) return nullptr;
        return dynamic_cast<GameUIPanel*>(UIManager::Instance().FindPanel(GameUIPanel::kPanelName));
    }

    FakeInterstitial ads;
    engine::OffscreenBackend* offscreen = nullptr;
    int winChecks = 0;
};

TEST_F(GameScreenPanelTest, AGridLevelLoadsHandsOverAndPlays) {
    GameUIPanel* panel = OpenGrid(HalfPlaced());
    ASSERT_NE(panel, nullptr) << "the builder opens the real screen";
    LevelGameData* level = CurrentLevelGameData();
    ASSERT_NE(level, nullptr);
    // The launch reports "LoadingOver" a second after the panel: the load has long ended then.
    ASSERT_TRUE(StepUntil([&] { return panel->handshake().loadOver(); }));
    EXPECT_FALSE(panel->handshake().enterLogicOver());

    EXPECT_EQ(level->LevelGameSaveData->LevelState, int(LevelState::InProgress));
    for (auto& [cell, ref] : *level->PieceTable) {
        ASSERT_NE(ref.get(), nullptr);
        EXPECT_EQ(ref->transform()->parent(), level->ScaleRoot.get()) << "every piece on the board layer";
    }
    // The panel hands the level model its play area.
    EXPECT_NE(level->GameCenter.get(), nullptr);
    EXPECT_NE(level->PieceMinY.get(), nullptr);

    ASSERT_TRUE(StepUntil([&] { return panel->handshake().handedOver(); }));
    EXPECT_EQ(ads.shown, 0) << "no interstitial was wanted";
    ASSERT_GE(progress.size(), 2u);
    EXPECT_EQ(progress[progress.size() - 2], 9);
    EXPECT_EQ(progress.back(), 10);
    EXPECT_TRUE(panel->callEscCallback()) << "the launch enabled the back key";
    StepSeconds(0.6f);
    EXPECT_TRUE(gdm().KeepGameData.CanLoadAd);
    EXPECT_TRUE(level->LevelGameSaveData->DefaultMagnet) << "a level without free magnets gets its default one";
    if (const char* dir = std::getenv("TESSAVEL_SCREENSHOT_DIR"))
        offscreen->SavePng(std::string(dir) + "/in-level-grid.png");
}

TEST_F(GameScreenPanelTest, TheInterstitialsOpenEventHandsOverBeforeTheFallback) {
    GameUIPanel* panel = OpenGrid(nullptr, true);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(StepUntil([&] { return panel->handshake().waitingAd(); }));
    EXPECT_EQ(ads.shown, 1);
    EXPECT_EQ(ads.lastRequest, "LoadingUIPanel");
    EXPECT_EQ(ads.lastPlace, "puzzle_enter");
    StepSeconds(0.5f);
    EXPECT_FALSE(panel->handshake().handedOver()) << "neither the 0.3 s delay nor the fallback yet";
    EventManager::Instance().PostObjectEvent(EventName::IntADLoadSuccess, EventObject(std::string("LoadingUIPanel")));
    ASSERT_TRUE(StepUntil([&] { return panel->handshake().handedOver(); }));
    EXPECT_FALSE(panel->handshake().waitingAd());
}

TEST_F(GameScreenPanelTest, WithoutTheOpenEventTheFallbackHandsOverAfterTwoSeconds) {
    GameUIPanel* panel = OpenGrid(nullptr, true);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(StepUntil([&] { return panel->handshake().waitingAd(); }));
    StepSeconds(1.8f);
    EXPECT_FALSE(panel->handshake().handedOver());
    StepSeconds(0.4f);
    EXPECT_TRUE(panel->handshake().handedOver());
}

// Both props due: the hint's unlock panel opens once in the first entry, the preview's waits for
// the next entry, and an entry after both opens none.
TEST_F(GameScreenPanelTest, EachEntryShowsAtMostOnePropUnlock) {
    EveryFeatureOpen unlocks;
    GameDataServices::Instance().SetFeatureUnlocks(&unlocks);
    struct Restore {
        ~Restore() { GameDataServices::Instance().SetFeatureUnlocks(&FunctionUnlcokManager::Instance()); }
    } restore;
    FragmentData* flags = gdm().FragmentData.get();
    ASSERT_NE(flags, nullptr);
    flags->HaveShowPropHintUnlockAnim = false;
    flags->HaveShowPropPreviewUnlockAnim = false;
    int opens = 0;
    UIManager& ui = UIManager::Instance();
    // One entry: how many times the unlock panel opened in it (each one closed again).
    auto enter = [&]() -> int {
        GameUIPanel* panel = OpenGrid();
        if (!panel) return -1;
        int seen = 0;
        bool open = false;
        for (int frame = 0; frame < 60 * 4 && !HasFatalFailure(); ++frame) {
            StepSeconds(1.0f / 60);
            const bool now = ui.FindPanel(PropUnlockUIPanel::kPanelName) != nullptr;
            if (now && !open) ++seen;
            if (now) ui.RemovePanel(PropUnlockUIPanel::kPanelName, {}, false);
            open = now;
        }
        if (!panel->entryOver()) ADD_FAILURE() << "the entry ran to its end";
        ui.RemovePanel(GameUIPanel::kPanelName, {}, false);
        LevelSession::Instance().Clear();
        StepSeconds(0.1f);
        return seen;
    };
    opens = enter();
    EXPECT_EQ(opens, 1);
    EXPECT_TRUE(flags->HaveShowPropHintUnlockAnim);
    EXPECT_FALSE(flags->HaveShowPropPreviewUnlockAnim) << "the preview waits for a later entry";
    opens = enter();
    EXPECT_EQ(opens, 1);
    EXPECT_TRUE(flags->HaveShowPropPreviewUnlockAnim);
    opens = enter();
    EXPECT_EQ(opens, 0);
}

TEST_F(GameScreenPanelTest, APanelDestroyedBeforeTheHandOverLeavesNoTaskBehind) {
    GameUIPanel* panel = OpenGrid();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(StepUntil([&] { return panel->handshake().enterLogicOver(); }));
    ASSERT_FALSE(panel->handshake().handedOver());
    // What only the hand-over's own steps do: the default magnet set-up and, 0.5 s on, the ads.
    gdm().KeepGameData.CanLoadAd = false;
    CurrentLevelGameData()->LevelGameSaveData->DefaultMagnet = false;
    engine::DestroyImmediate(panel->gameObject());
    StepSeconds(1.5f);  // the 0.3 s hand-over and the 0.5 s after it would have run by now
    ASSERT_NE(CurrentLevelGameData(), nullptr);
    EXPECT_FALSE(CurrentLevelGameData()->LevelGameSaveData->DefaultMagnet);
    EXPECT_FALSE(gdm().KeepGameData.CanLoadAd);
}

TEST_F(GameScreenPanelTest, TheIdleWinCheckStartsWithTheFirstTouchAndPlayTimeCounts) {
    GameUIPanel* panel = OpenGrid();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(StepUntil([&] { return panel->handshake().handedOver(); }));
    winChecks = 0;
    StepSeconds(6.0f);
    EXPECT_EQ(winChecks, 0) << "no check before the first touch";
    EXPECT_GT(panel->checkWinLeftTime(), 1000.0f);

    LevelGameData* level = CurrentLevelGameData();
    ASSERT_NE(level, nullptr);
    level->CanRecordTime = true;
    const int before = level->LevelGameSaveData->TotalTime;
    StepSeconds(2.5f);
    EXPECT_EQ(level->LevelGameSaveData->TotalTime, before + 2);
}

TEST_F(GameScreenPanelTest, EventsDriveTheMasksTheScaleButtonAndTheBackKey) {
    GameUIPanel* panel = OpenGrid();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(StepUntil([&] { return panel->handshake().handedOver(); }));
    const GameScreenViews& v = panel->views();
    ASSERT_NE(v.pieceBoxTouchMask, nullptr);
    EventManager& events = EventManager::Instance();
    events.FireValueEvent(EventName::ShowTouchMask, true);
    EXPECT_TRUE(v.pieceBoxTouchMask->activeSelf());
    events.FireValueEvent(EventName::ShowTouchMask, false);
    EXPECT_FALSE(v.pieceBoxTouchMask->activeSelf());
    EXPECT_FALSE(v.scaleBtn->gameObject()->activeSelf()) << "hidden on enter";
    events.FireValueEvent(EventName::UpdateScaleButtonVisible, true);
    EXPECT_TRUE(v.scaleBtn->gameObject()->activeSelf());
    events.FireValueEvent(EventName::UpdateBgCardVisible, true);
    EXPECT_TRUE(v.changeGameBg->activeSelf());
    events.FireValueEvent(EventName::UpdateBgCardVisible, false);
    EXPECT_FALSE(v.changeGameBg->activeSelf());
    events.FireValueEvent(EventName::CanEventEscCallback, false);
    EXPECT_FALSE(panel->callEscCallback());
    events.FireValueEvent(EventName::CanEventEscCallback, true);
    EXPECT_TRUE(panel->callEscCallback());
}

// The help card: closes itself without a level; the clear tip only on picture levels; a 10 s
// two-finger hold opens the developer panel in developer mode only.
TEST_F(GameScreenPanelTest, TheHelpCardOpensTheDeveloperPanelOnlyInDeveloperMode) {
    GameUIPanel* panel = OpenGrid();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(StepUntil([&] { return panel->handshake().handedOver(); }));
    UIManager& ui = UIManager::Instance();
    const bool debugBefore = AppConst::DebugMode;
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "developer mode" : "release");
        AppConst::DebugMode = debug;
        ui.ShowPanel(GameGuideTipUIPanel::kPanelName);
        ASSERT_TRUE(StepUntil([&] { return ui.FindPanel(GameGuideTipUIPanel::kPanelName) != nullptr; }));
        StepSeconds(0.1f);
        UIPanel* card = ui.FindPanel(GameGuideTipUIPanel::kPanelName);
        ASSERT_NE(card, nullptr);
        engine::Transform* clear = card->transform()->Find("Card/ClearTip");
        ASSERT_NE(clear, nullptr);
        EXPECT_TRUE(clear->gameObject()->activeSelf()) << "a picture level shows the clear tip";
        // One finger for 11 s does nothing; two fingers for 9 s neither.
        engine::Input::Device::SetFinger(0, {500, 900}, true);
        StepSeconds(11.0f);
        engine::Input::Device::SetFinger(1, {600, 900}, true);
        StepSeconds(9.0f);
        EXPECT_FALSE(ui.CheckPanelIsShow(GameGuideTipUIPanel::kDebugPanel));
        StepSeconds(1.5f);
        EXPECT_EQ(ui.CheckPanelIsShow(GameGuideTipUIPanel::kDebugPanel), debug);
        engine::Input::Device::SetFinger(0, {500, 900}, false);
        engine::Input::Device::SetFinger(1, {600, 900}, false);
        StepSeconds(0.1f);
        ui.RemovePanel(GameGuideTipUIPanel::kDebugPanel, {}, false);
        ui.RemovePanel(GameGuideTipUIPanel::kPanelName, {}, false);
        ASSERT_TRUE(StepUntil([&] { return !ui.CheckPanelIsShow(GameGuideTipUIPanel::kPanelName); }));
    }
    AppConst::DebugMode = debugBefore;
}

TEST_F(GameScreenPanelTest, TheHelpCardWithoutALevelClosesItself) {
    UIManager& ui = UIManager::Instance();
    ASSERT_EQ(CurrentLevelGameData(), nullptr);
    ui.ShowPanel(GameGuideTipUIPanel::kPanelName);
    StepSeconds(1.0f);
    EXPECT_FALSE(ui.CheckPanelIsShow(GameGuideTipUIPanel::kPanelName));
}

}  // namespace
}  // namespace tessavel::testing
