// The combo count and its bar on the real in-level screen: counts queue and show one at a time,
// a failed drop empties the queue, the leaderboard feature gates the display, a continued run
// replays silently, and the bar pays coins or the magnet at its full segment.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/core/LevelGameData.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIManager.h"
#include "gameui/FunctionUnlcokManager.h"
#include "level/builders/BuilderFixture.h"
#include "level/screen/ComboBar.h"
#include "level/screen/ComboCounter.h"
#include "level/screen/GameScreenServices.h"
#include "level/screen/GameUIPanel.h"
#include "gamedata/game/GameDataServices.h"

namespace tessavel::testing {
namespace {

// The leaderboard feature open, or closed, for every feature.
class Unlocks final : public IFeatureUnlocks {
public:
    // One flag answers for every feature, whatever type is asked about. A test that wants it
    // closed clears it before the level opens, as the entry lays out the screen by it.
    bool open = true;
    bool CheckCanShow(FunctionType) const override { return open; }
    bool CheckCanUnlock(FunctionType) const override { return open; }
};

// Plays the combo without moving any piece: tests call the level's AddCombo and ResetCombo
// directly and watch the screen follow. The number of pieces in the tray therefore stays as the
// record set it, however many counts are added.
class ComboCounterTest : public BuilderTest {
protected:
    // Time a count takes to pop in. The next queued one is held back until then.
    static constexpr float kPopIn = 0.15f;
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        BuilderTest::SetUp();
        DrawOffscreen(1080, 1920);
        bool texts = false;
        // The load reports back through its callback, so time is stepped until it has; the tests
        // compare texts such as "3 Combo!" that need the table.
        LocalizationManager::Instance().LoadLocalizationFile([&] { texts = true; });
        ASSERT_TRUE(StepUntil([&] { return texts; }));
        // The services keep a pointer to this fixture's member, so TearDown has to point them back
        // at the real manager before the fixture is destroyed.
        GameDataServices::Instance().SetFeatureUnlocks(&unlocks);
        EventManager::Instance().RegisterEvent(EventName::MagnetHint, this, &ComboCounterTest::OnMagnetHint);
    }
    void TearDown() override {
        EventManager::Instance().UnRegisterEvent(EventName::MagnetHint, this, &ComboCounterTest::OnMagnetHint);
        GameDataServices::Instance().SetFeatureUnlocks(&FunctionUnlcokManager::Instance());
        // These switches belong to the shared game data and outlive the test; left on, they would
        // change the bar or the read-out in the tests that run later.
        gdm().KeepGameData.UseNewComboData = false;
        gdm().KeepGameData.ShowDebugCombo = false;
        BuilderTest::TearDown();
    }
    void OnMagnetHint(const EventObject&) { ++magnetHints; }

    // A Six board with `inTray` pieces in the tray and the rest home; the largest combo is the
    // tray's count once built.
    std::unique_ptr<LevelGameSaveData> Board(int inTray, int openRun = 0, int award = 0) {
        auto record =
            gdm().CreateNewLevelSaveData(900001, LevelDifficultyType::Six, false, LevelType::Others, GameMode::Normal);
        int i = 0;
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c, ++i) {
                PieceGameData d;
                // Cells are filled row by row, and the last ones go to the tray: with 7 in the
                // tray, indexes 0 to 28 are home and 29 to 35, that is (5, 4) and the whole of row
                // 5, are not.
                d.PieceState = int(i < 36 - inTray ? PieceStateID::Complete : PieceStateID::InBox);
                (*record->PieceDataMap)[engine::Vector2(float(c), float(r))] = std::move(d);
            }
        record->TempComboCount = openRun;
        record->ComboProgressAwardType = award;
        return record;
    }

    // The level built and in play; its screen's combo count.
    ComboCounter* Open(std::unique_ptr<LevelGameSaveData> record) {
        gdm().KeepGameData.UseUnitPieceTemplate = false;
        if (!MakeLevel({}, DemoPicture(), std::move(record))) return nullptr;
        if (!RunBuilder(manager().EnterGame(false))) return nullptr;
        if (!PanelOpens(GameUIPanel::kPanelName)) return nullptr;
        panel = dynamic_cast<GameUIPanel*>(UIManager::Instance().FindPanel(GameUIPanel::kPanelName));
        // The panel can be found before the entry has finished. Counts are added only after the
        // hand-over, when the screen is ready to take them.
        if (!panel || !StepUntil([&] { return panel->handshake().handedOver(); })) return nullptr;
        level = CurrentLevelGameData();
        return panel->views().combo;
    }

    float Alpha(ComboCounter& combo) const { return combo._comboRootCanvasGroup->alpha(); }
    int Gold() const { return gdm().UserData->GetItemCount(ItemType::Gold); }
    // The lock is a panel of its own, so its presence in the panel list is the lock's state.
    bool TouchLocked() const { return UIManager::Instance().FindPanel("IgnoreTouchPanel") != nullptr; }
    std::string CoinText(ComboCounter& combo) const { return combo._comboBar->_comboAwardCoinText->text(); }

    // Counts placed one after another, each once the previous one has popped in.
    void Placements(int count, float gap = 0.3f) {
        // The gap of 0.3 s is longer than the 0.15 s pop-in and the 0.2 s segment fill, so each
        // count finds the queue empty and the bar at rest.
        for (int i = 0; i < count; ++i) {
            level->AddCombo();
            StepSeconds(gap);
        }
    }

    Unlocks unlocks;
    GameUIPanel* panel = nullptr;
    LevelGameData* level = nullptr;
    int magnetHints = 0;
};

TEST_F(ComboCounterTest, CountsInQuickSuccessionShowInTurnAndAFailedDropEmptiesTheQueue) {
    ComboCounter* combo = Open(Board(18));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(Alpha(*combo), 0.0f) << "nothing shown before the first count";
    level->AddCombo();
    level->AddCombo();
    level->AddCombo();
    // The first count is shown within the call, with no frame stepped; only the two behind it wait
    // in the queue.
    EXPECT_EQ(combo->shownCount(), 1);
    EXPECT_EQ(combo->queue().size(), 2u);
    EXPECT_EQ(Alpha(*combo), 1.0f);
    // The samples fall at 0.10, 0.20 and 0.37 s. The second count appears at about 0.15 s and the
    // third at about 0.30 s, so each sample sees exactly one more.
    StepSeconds(kPopIn - 0.05f);
    EXPECT_EQ(combo->shownCount(), 1) << "the second waits for the first pop-in";
    StepSeconds(0.1f);
    EXPECT_EQ(combo->shownCount(), 2);
    StepSeconds(kPopIn + 0.02f);
    EXPECT_EQ(combo->shownCount(), 3);
    EXPECT_EQ(combo->_comboText->text(), "3 Combo!");
    engine::Sprite* badge = SpriteAtlasDataManager::Instance().GetSprite("SpriteAtlas/Game", "ranking_combo_eff_03");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(combo->_comboImage->sprite(), badge);
    StepSeconds(0.25f);
    EXPECT_EQ(combo->_comboBar->litSegments(), 3) << "the third segment fills over 0.2 s";

    // Two more in one frame, then the drop fails: the queue goes and the display hides at once.
    level->AddCombo();
    level->AddCombo();
    // The pop-in of the third count is long over, so the fourth shows at once and only the fifth
    // is queued.
    EXPECT_EQ(combo->queue().size(), 1u);
    level->ResetCombo(false);
    EXPECT_TRUE(combo->queue().empty());
    EXPECT_FALSE(combo->inShow());
    EXPECT_EQ(Alpha(*combo), 0.0f);
    StepSeconds(0.5f);
    // The reset hides the display but leaves the last shown count at 4. A 5 here would mean that
    // the queued count had slipped through.
    EXPECT_EQ(combo->shownCount(), 4) << "the dropped count never shows";
    // The next run starts at one segment.
    level->AddCombo();
    // A run's first count has no number in its text. Coming right after a failed run, it also
    // shows that the count started over.
    EXPECT_EQ(combo->_comboText->text(), "Combo!");
    StepSeconds(0.3f);
    EXPECT_EQ(combo->_comboBar->litSegments(), 1);
}

TEST_F(ComboCounterTest, WithTheLeaderboardLockedOnlyTheReadOutFollows) {
    // Has to come before Open: the expectation on the spacer below concerns the layout done during
    // entry.
    unlocks.open = false;
    gdm().KeepGameData.ShowDebugCombo = true;
    ComboCounter* combo = Open(Board(18));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(panel->views().comboFitTop->minHeight(), 0.0f) << "the spacers keep their laid-out heights";
    level->AddCombo();
    level->AddCombo();
    level->AddCombo();
    StepSeconds(0.5f);
    EXPECT_EQ(combo->shownCount(), 0);
    EXPECT_TRUE(combo->queue().empty());
    EXPECT_EQ(Alpha(*combo), 0.0f);
    // The read-out takes its number from the level, so it reaches 3 though the counter on screen
    // has shown nothing.
    EXPECT_EQ(panel->views().comboDebugText->text(), "Combo值：  [3]");
    level->ResetCombo(false);
    level->AddCombo();
    // The brackets hold the run in progress, now 1, and the ended run's 3 has moved in front of
    // them.
    EXPECT_EQ(panel->views().comboDebugText->text(), "Combo值：3  [1]");
    // Fading a display that never showed calls back at once.
    bool faded = false;
    // The flag is read with no time stepped in between, so the callback has to come from within
    // the call.
    combo->HideBombCount([&] { faded = true; });
    EXPECT_TRUE(faded);
}

TEST_F(ComboCounterTest, AnAreaFocusWithoutTopFitGivesTheTopRoomToTheBoard) {
    ComboCounter* combo = Open(Board(18));
    ASSERT_NE(combo, nullptr);
    const float spacer = panel->views().comboFitTop->minHeight();
    ASSERT_EQ(spacer, 200.0f) << "the entry's top spacer with the leaderboard open";
    const float before = panel->views().gameCenter->offsetMax().y;
    EventManager::Instance().FireNameEvent(EventName::CheckComboFitShow);
    EXPECT_FALSE(panel->views().comboFitTop->gameObject()->activeSelf());
    EXPECT_TRUE(panel->views().comboFitBottom->gameObject()->activeSelf());
    // The top edge of the board area rises by just the height of the hidden spacer, 200.
    EXPECT_FLOAT_EQ(panel->views().gameCenter->offsetMax().y, before + spacer) << "the board area refitted";
}

TEST_F(ComboCounterTest, AContinuedRunShowsSilentlyAfterFiveFramesAndTheNextCountSounds) {
    // The saved run of 4 is replayed to the display on entry, so the first count added by the test
    // is the fifth.
    ComboCounter* combo = Open(Board(18, 4));
    ASSERT_NE(combo, nullptr);
    // The hand-over comes well after the entry's five frames: the run is back already.
    EXPECT_EQ(combo->shownCount(), 4);
    EXPECT_TRUE(combo->comboInitOver());
    EXPECT_TRUE(combo->soundsPlayed().empty()) << "the replay plays no sound";
    StepSeconds(0.3f);
    level->AddCombo();
    EXPECT_EQ(combo->shownCount(), 5);
    // The sound list has one entry, which is the fifth count's: the four replayed counts left
    // none, even after the extra 0.3 s.
    ASSERT_EQ(combo->soundsPlayed().size(), 1u);
    EXPECT_EQ(combo->soundsPlayed()[0], "SoundGame/combo_5");
}

TEST_F(ComboCounterTest, AFullBarPaysTheCyclesCoinsAndOffersTheNext) {
    // Switched on before the board opens, as are the other tests that rely on the bar's award.
    gdm().KeepGameData.UseNewComboData = true;
    ComboCounter* combo = Open(Board(7));
    ASSERT_NE(combo, nullptr);
    ComboBar& bar = *combo->_comboBar;
    // Seven pieces in the tray give seven segments, so six counts leave the bar one short and the
    // next one fills it.
    ASSERT_EQ(bar.segments(), 7);
    const int before = Gold();
    Placements(6);
    EXPECT_EQ(bar.litSegments(), 6);
    EXPECT_EQ(CoinText(*combo), "5");
    EXPECT_EQ(Gold(), before);
    level->AddCombo();
    EXPECT_TRUE(combo->inComboAnim()) << "the award holds the display";
    EXPECT_FALSE(TouchLocked()) << "coins take no touch lock";
    // Covers the last segment's fill and the whole coin award. The amount, the text and the saved
    // award type are all read after it has ended.
    StepSeconds(2.5f);
    EXPECT_EQ(Gold(), before + 5);
    EXPECT_EQ(CoinText(*combo), "10") << "the next cycle's amount";
    EXPECT_FALSE(combo->inComboAnim());
    EXPECT_EQ(level->LevelGameSaveData->ComboProgressAwardType, ComboBarRules::kAwardCoins);
    // Counts 8 to 14 of the same run fill the bar a second time. It pays the 10 announced after
    // the first, so the total is 5 + 10 = 15.
    Placements(7);
    StepSeconds(2.5f);
    EXPECT_EQ(Gold(), before + 15) << "the second full bar pays 10";
    EXPECT_EQ(bar.coinsPaid(), 15);
    EXPECT_EQ(magnetHints, 0);
}

TEST_F(ComboCounterTest, ASavedRunThatFillsTheBarShowsItEmptyAndPaysNothing) {
    gdm().KeepGameData.UseNewComboData = true;
    // Read before the level opens, so that coins paid during the entry's replay would show up as
    // well.
    const int before = Gold();
    ComboCounter* combo = Open(Board(7, 7));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->shownCount(), 7);
    StepSeconds(2.0f);
    // The replayed 7 would fill all seven segments; the bar instead goes on to its second cycle,
    // empty and offering 10, as if the first had been paid before the save.
    EXPECT_EQ(combo->_comboBar->litSegments(), 0);
    EXPECT_EQ(CoinText(*combo), "10") << "the second cycle's amount on offer";
    EXPECT_EQ(Gold(), before);
    EXPECT_FALSE(combo->inShow()) << "the queue goes on";
}

TEST_F(ComboCounterTest, TheMagnetLocksTouchesUntilItsEndAndPostsMagnetHint) {
    gdm().KeepGameData.UseNewComboData = true;
    ComboCounter* combo = Open(Board(18));
    ASSERT_NE(combo, nullptr);
    // The bar has seven segments here too, although 18 pieces are in the tray, so the seventh
    // count fills it.
    ASSERT_EQ(combo->_comboBar->segments(), 7);
    Placements(6);
    EXPECT_TRUE(combo->_comboBar->_comboAwardMagnetRoot->gameObject()->activeSelf()) << "18 left: the magnet";
    level->AddCombo();
    EXPECT_TRUE(TouchLocked()) << "from the count that fills the bar";
    // The magnet starts after the 0.2 s fill and posts its hint 1 s in.
    StepSeconds(0.2f + 0.9f);
    EXPECT_EQ(magnetHints, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(magnetHints, 1);
    // The step comes to 0.8 s, for a total of 2.1 s, or 1.9 s into the magnet. The last step goes
    // to 3.1 s, past the lock's end at about 2.4 s.
    StepSeconds(0.2f + 2.0f - 1.1f - 0.3f);
    EXPECT_TRUE(TouchLocked()) << "still within 2.2 s of the magnet's start";
    StepSeconds(1.0f);
    EXPECT_FALSE(TouchLocked());
    EXPECT_FALSE(combo->inComboAnim());
}

TEST_F(ComboCounterTest, AWinDuringTheAwardWaitsForIt) {
    gdm().KeepGameData.UseNewComboData = true;
    ComboCounter* combo = Open(Board(18));
    ASSERT_NE(combo, nullptr);
    int wins = 0;
    // Replaces the real win with a counter, so the test can tell when the hand-over happens
    // without running the win itself.
    combo->onWinAnim = [&] { ++wins; };
    Placements(6);
    level->AddCombo();
    // Asked for while the award is running. The request is held and does not start the win at
    // once.
    combo->SetWaitDoWinAnim(true);
    StepSeconds(1.0f);
    EXPECT_EQ(wins, 0) << "the magnet is still running";
    // The total is 1.3 s, just past the magnet's hint at 1.2 s. With a win waiting the hand-over
    // comes here, well before the 2.4 s at which the lock would otherwise be released.
    StepSeconds(0.3f);
    EXPECT_EQ(wins, 1) << "the award's end hands over to the win";
    EXPECT_TRUE(TouchLocked()) << "the bar and the lock stay for the win";
    // The bar is still full: the usual return to an empty bar for the next cycle does not take
    // place when a win follows.
    EXPECT_EQ(combo->_comboBar->litSegments(), 7);
}

TEST_F(ComboCounterTest, ABoardWithNothingToPlaceHasNoBarAndStillShowsCounts) {
    // All 36 pieces are home, so the largest combo is 0 and there is nothing to divide the bar
    // into.
    ComboCounter* combo = Open(Board(0));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->_comboBar->segments(), 0);
    EXPECT_FALSE(combo->_comboBar->_comboProgressRoot->gameObject()->activeSelf());
    level->AddCombo();
    level->AddCombo();
    StepSeconds(0.5f);
    EXPECT_EQ(combo->shownCount(), 2);
    EXPECT_FALSE(combo->inShow());
    ASSERT_EQ(combo->soundsPlayed().size(), 2u);
    // The number in a sound's name is not the count: on this board the second count plays
    // combo_10.
    EXPECT_EQ(combo->soundsPlayed()[1], "SoundGame/combo_10");
}

TEST_F(ComboCounterTest, AFullBarWithNothingOnOfferPaysNothingAndEndsTheAward) {
    gdm().KeepGameData.UseNewComboData = true;
    const int before = Gold();
    // The saved award type is kept for the first cycle. The 7 pieces in the tray would otherwise
    // have put coins on offer.
    ComboCounter* combo = Open(Board(7, 0, ComboBarRules::kAwardNone));
    ASSERT_NE(combo, nullptr);
    Placements(6);
    EXPECT_FALSE(combo->_comboBar->_comboAwardCoinRoot->gameObject()->activeSelf());
    EXPECT_FALSE(combo->_comboBar->_comboAwardMagnetRoot->gameObject()->activeSelf());
    // Fills the bar. With no magnet running no touch lock appears, yet the award still has to
    // reach its end, or the display would stay held.
    level->AddCombo();
    EXPECT_FALSE(TouchLocked());
    StepSeconds(2.0f);
    EXPECT_EQ(magnetHints, 0) << "no magnet for a bar with nothing on offer";
    EXPECT_EQ(Gold(), before);
    EXPECT_FALSE(combo->inComboAnim());
    // The award's end decided the next cycle afresh: coins for the 7 pieces left.
    EXPECT_EQ(level->LevelGameSaveData->ComboProgressAwardType, ComboBarRules::kAwardCoins);
    // The eighth count shows at once, so the award without a payment has released the queue.
    level->AddCombo();
    EXPECT_EQ(combo->shownCount(), 8);
}

}  // namespace
}  // namespace tessavel::testing
