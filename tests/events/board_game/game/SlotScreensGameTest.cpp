// The board's mini games in the composed game started afresh on a returning player's saves, launched through the launch the
// board uses and played by scripts: a bubble popped (its screenshot) and the result collected, a
// round left alone reporting nothing, the card flip tapped card by card until a line is full
// (its screenshot) and its points are reported; the event card and a single award as the board
// opens them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/startup/FirstScene.h"
#include "app/startup/Splash.h"
#include "engine/core/Application.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/UISystem.h"
#include "events/board_game/BoardGameAwardPanels.h"
#include "events/board_game/MonopolyCardUIPanel.h"
#include "events/board_game/ShootBubbleWnd.h"
#include "gamedata/records/UserData.h"
#include "framework/testing/GameScript.h"
#include "framework/ui/UIManager.h"
#include "gamedata/game/GameDataManager.h"
#include "level/session/LevelSession.h"
#include "persistence/SaveFolder.h"
#include "support/TempDir.h"
#include "support/seed/SeedSaves.h"

namespace tessavel {
namespace {

// Plays the mini games inside the whole game, from the first scene to the reported score, where
// the screens are reached by node path and tapped by scripts. SetUp prepares a returning player's
// saves and steps frames until the home is open. A test then launches a game or opens a panel, and
// Run carries out a script on the same frame clock. The callbacks record what the game reports,
// and the test compares this with what the script did. The screenshots are written below the build
// directory.
constexpr const char* kShots = TESSAVEL_BINARY_DIR "/tests/events/board_game/game/";

class SpecialSlotsGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The stepper comes first because startup itself needs frames: the wait for the home below
        // runs on it.
        frames_.emplace();
        std::string error;
        // A returning player: the home's first-visit guides stay shut over the games.
        ASSERT_TRUE(testseed::WriteReturningPlayer(data_.path(), {}, &error)) << error;
        // The saves are written and their folder prepared before the first scene is built, so that
        // startup finds the returning player's data.
        ASSERT_TRUE(SaveFolder::Prepare(data_.path(), &error)) << error;
        engine::Application::Instance().SetPersistentDataPath(data_.path());
        engine::Application::Instance().SetHeadless(true);
        engine::UISystem::Instance().Install();
        GameDataManager::ApplyQualityTierEarly();
        BuildFirstScene({TESSAVEL_SOURCE_DIR "/assets", TESSAVEL_BINARY_DIR "/content"}, {.developer = false});
        // The home counts as reached when the main scene is active, its panel is registered and
        // the launch object is gone. Leaving out the last condition could let a test start while
        // the launch screen is still there.
        ASSERT_TRUE(frames_->StepUntil([] {
            return engine::SceneManager::activeSceneName() == kMainSceneName &&
                   UIManager::Instance().FindPanel("HelpGameUIPanel") && !engine::GameObject::Find("Launch");
        })) << "the game reaches the home";
    }
    void TearDown() override {
        LevelSession::Instance().ResetForTests();
        ResetStartupForTests();
        engine::Input::ResetForTests();
        engine::Application::Instance().SetHeadless(false);
        // The stepper goes last, after the game's own state has been reset.
        frames_.reset();
    }
    // Launches the game as the board does, recording what it reports.
    void Launch(MonoPolyGameType type) {
        // A counter and a list rather than flags, so that a second begin or a second result would
        // be noticed.
        GameTools::MonoPolyMiniGame(type, [this] { ++begun_; }, [this](int score) { finished_.push_back(score); });
    }
    int Run(const std::string& script, const char* name) {
        auto parsed = testing::GameScript::Parse(script, name);
        auto result = parsed.Run(frames_->clock());
        // The script's message is kept in a member because callers get only the exit code; they
        // print it when the code isn't 0.
        message_ = result.message;
        return result.exitCode;
    }

    engine::testing::TempDir data_;
    std::optional<engine::testing::FrameStepper> frames_;
    int begun_ = 0;
    std::vector<int> finished_;
    std::string message_;
};

// Both bubble tests start with this: wait for the ready board, give it time to settle, and tap its
// mask to begin the round.
constexpr const char* kReady =
    "wait-until object UIRoot/ShootBubbleWnd/ReadyBoard/MaskBtn\n"
    "wait 70\n"
    "tap @UIRoot/ShootBubbleWnd/ReadyBoard/MaskBtn\n";

TEST_F(SpecialSlotsGameTest, ABubblePoppedInTheBubbleGameIsReportedAsTheScore) {
    Launch(MonoPolyGameType::CutFruits);
    const std::string shots = kShots;
    // After one popped bubble the script leaves the round alone until the result appears. It
    // checks that the amount isn't \"+0\" before it collects, because the score reaches the caller
    // only once the result has been tapped and the window has closed.
    const std::string script = std::string(kReady) +
                               "screenshot " + shots + "bubble-ready.png\n"
                               "wait-until object UIRoot/ShootBubbleWnd/ShootBoard/BubbleRoot/BubbleItem 8\n"
                               "wait 20\n"
                               "tap @UIRoot/ShootBubbleWnd/ShootBoard/BubbleRoot/BubbleItem\n"
                               "wait 4\n"
                               "screenshot " + shots + "bubble-pop.png\n"
                               "wait 50\n"
                               "screenshot " + shots + "bubble-field.png\n"
                               "wait-until panel MonopolyGameGetAwardUIPanel 30\n"
                               "wait 30\n"
                               "expect not text @UIRoot/MonopolyGameGetAwardUIPanel/Center/GetCoins \"+0\"\n"
                               "screenshot " + shots + "bubble-result.png\n"
                               "tap @UIRoot/MonopolyGameGetAwardUIPanel/Center/SingleBtn\n"
                               "wait-until not panel ShootBubbleWnd 5\n";
    ASSERT_EQ(Run(script, "bubble-won.script"), 0) << message_;
    EXPECT_EQ(begun_, 1);
    // The size is checked with an ASSERT because the next line reads the first element. The exact
    // score isn't fixed, since the value depends on which bubble was tapped.
    ASSERT_EQ(finished_.size(), 1u);
    EXPECT_GT(finished_[0], 0);
    EXPECT_FALSE(UIManager::Instance().FindPanel("MonopolyGameGetAwardUIPanel"));
}

TEST_F(SpecialSlotsGameTest, ABubbleRoundLeftAloneShowsNothingWonAndReportsNothing) {
    Launch(MonoPolyGameType::CutFruits);
    // No bubble is tapped here, so the round runs to its end and through its drain by itself. The
    // result still opens with \"+0\" and needs a tap to close.
    const std::string script = std::string(kReady) +
                               "wait-until panel MonopolyGameGetAwardUIPanel 30\n"
                               "wait 30\n"
                               "expect text @UIRoot/MonopolyGameGetAwardUIPanel/Center/GetCoins \"+0\"\n"
                               "tap @UIRoot/MonopolyGameGetAwardUIPanel/Center/SingleBtn\n"
                               "wait-until not panel ShootBubbleWnd 5\n";
    ASSERT_EQ(Run(script, "bubble-lost.script"), 0) << message_;
    // A round without points must still report once, with a 0, so that the board can go on.
    EXPECT_EQ(finished_, std::vector<int>{0});
}

TEST_F(SpecialSlotsGameTest, TheCardFlipTappedCardByCardPaysTheLineThatFillsFirst) {
    Launch(MonoPolyGameType::FlipBoard);
    const std::string shots = kShots;
    std::string script = "wait-until object UIRoot/TreasureHouseWnd/Window/Boxes/Card_1\nwait 70\n";
    // Seven cards are enough for any round, and taps after the win change nothing. After a win on
    // the third tap the script waits 5 × 8 + 100 = 140 before its screenshot, after one on the
    // seventh 8 + 100 = 108. Both must fall in the time when the full line is shown, so changing
    // either wait means checking both ends.
    for (int card = 1; card <= 7; ++card)
        script += "tap-if @UIRoot/TreasureHouseWnd/Window/Boxes/Card_" + std::to_string(card) + "\nwait 8\n";
    // Every round is won by its third to seventh tap; between 1.5 s and 3 s after the win the full
    // line celebrates, before the result opens.
    script += "wait 100\n"
              "screenshot " + shots + "treasure-line.png\n"
              "wait-until panel MonopolyGameGetAwardUIPanel 6\n"
              "wait 30\n"
              "screenshot " + shots + "treasure-result.png\n"
              "tap @UIRoot/MonopolyGameGetAwardUIPanel/Center/SingleBtn\n"
              "wait-until not panel TreasureHouseWnd 5\n";
    ASSERT_EQ(Run(script, "treasure.script"), 0) << message_;
    EXPECT_EQ(begun_, 1);
    ASSERT_EQ(finished_.size(), 1u);
    // These are the values of the three lines on the first level, 10 + 5 × kind. The cards aren't
    // seeded here, so any of them may win.
    EXPECT_TRUE(finished_[0] == 10 || finished_[0] == 15 || finished_[0] == 20) << finished_[0];
}

// The event card and a pass level's single award, opened as the board opens them.
TEST_F(SpecialSlotsGameTest, TheEventCardAndTheSingleAwardOpenAsTheBoardOpensThem) {
    int continued = 0;
    auto* card = dynamic_cast<MonopolyCardUIPanel*>(UIManager::Instance().ShowPanel(MonopolyCardUIPanel::kPanelName));
    ASSERT_TRUE(card);
    // The data and callback are set before the script runs, so the first frame already shows the
    // right card. The third argument turns auto mode off, which leaves the closing to the script's
    // tap.
    card->SetData(1, 40, false, [&] { ++continued; });
    const std::string shots = kShots;
    ASSERT_EQ(Run("wait 90\n"
                  "expect text @UIRoot/MonopolyCardUIPanel/Card/Content/Normal/Count \"40\"\n"
                  "screenshot " + shots + "event-card.png\n"
                  "tap @UIRoot/MonopolyCardUIPanel/Card\n"
                  "wait-until not panel MonopolyCardUIPanel 3\n",
                  "card.script"),
              0)
        << message_;
    EXPECT_EQ(continued, 1);
    // Taken before the award opens, because the coins are paid as soon as it gets its data.
    const int coins = GameDataManager::Instance().UserData->GetItemCount(ItemType::Gold);
    int closed = 0;
    UIManager::Instance().ShowPanelAsync(ChristmasSingleAwardUIPanel::kPanelName, {}, true, {}, [&] { ++closed; },
                                         [](UIPanel* p) {
                                             // The award gets its data in the callback that
                                             // delivers the panel, as the panel need not exist
                                             // when the call returns. The cast leaves a missing or
                                             // different panel alone, and the script's wait then
                                             // fails.
                                             if (auto* award = dynamic_cast<ChristmasSingleAwardUIPanel*>(p))
                                                 award->SetData(0, 300, 0);
                                         });
    ASSERT_EQ(Run("wait-until panel ChristmasSingleAwardUIPanel 3\n"
                  "wait 40\n"
                  "screenshot " + shots + "single-award.png\n"
                  "tap @UIRoot/ChristmasSingleAwardUIPanel/Center/BtnGroup/ClaimBtn\n"
                  "wait-until not panel ChristmasSingleAwardUIPanel 6\n",
                  "award.script"),
              0)
        << message_;
    // Exactly 300 more shows that the claim tap, which starts the flight, doesn't pay a second
    // time.
    EXPECT_EQ(GameDataManager::Instance().UserData->GetItemCount(ItemType::Gold), coins + 300);
    EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace tessavel
