// The day card on stepped frames over the difficulty dialog's fixture: the gold unlock at 150 and
// 149 coins, the depth look it takes from the carousel, the reveal's pressed stamp and its touch
// blocker when the card goes while the reveal runs, and the event badges' pictures.
#include <gtest/gtest.h>

#include <algorithm>

#include "daily/calendar/CalendarContent.h"
#include "daily/calendar/DailyDayItem.h"
#include "engine/assets/Template.h"
#include "framework/assets/SpriteKeeper.h"
#include "gameui/shell/AppUiTemplates.h"
#include "level/finish/ContinueUIPanel.h"
#include "level/finish/DifficultyFixture.h"

namespace tessavel::testing {
namespace {

// Builds single day cards on the canvas, without carousel or panel, over a March 2026 whose clock
// stands at the 10th. The day a test picks therefore sets the card's state: 2 to 4 are missed, 10
// is today, 12 and later are future, and 5 to 7 are marked solved before their cards are made.
// Tests that loop take a new day for each row, because unlocks and completions stay in the save
// data.
class DayCardTest : public DifficultyFixture {
protected:
    void SetUp() override {
        DifficultyFixture::SetUp();
        RegisterAppUiTemplates(engine::AssetStore::Instance());
        RegisterDailyCalendarTemplates(engine::AssetStore::Instance());
        RegisterContinueTemplates();  // the stamp a reveal presses
        StartData();
        // Day() and the cards look their level up in this list, so it has to be in place before
        // either is used.
        gdm().dailyDataMgr()->SetMonths({March()});
        NetClock::Instance().SetSource([] { return DateTime(2026, 3, 10, 10); });
    }
    static LevelInfoDailyGroupData March() {
        LevelInfoDailyGroupData march{2026, 3, {}};
        for (int day = 1; day <= 31; ++day) {
            LevelInfoDailyData level;
            level.ID = 320260300 + day;
            level.LevelType = 2;
            level.Year = 2026;
            level.Month = 3;
            level.Day = day;
            march.levelList.push_back(level);
        }
        return march;
    }
    // The lookup is dereferenced directly, so the day must be between 1 and 31 and SetUp must have
    // run.
    static const LevelInfoDailyData& Day(int day) { return *gdm().GetTargetLevelInfo(2026, 3, day); }
    // The position handed to the card counts from 0, the day from 1. With useRv false a missed day
    // shows its gold face. The helper returns a value, so it can only use EXPECT and gives back
    // null on failure, which is why each test asserts the card before using it.
    DailyDayItem* Card(int day, bool useRv) {
        auto tpl = engine::AssetStore::Instance().Load<engine::Template>(DailyDayItem::kTemplate);
        EXPECT_TRUE(tpl);
        engine::GameObject* go = tpl ? tpl->Instantiate(canvas, false) : nullptr;
        DailyDayItem* card = go ? go->GetComponent<DailyDayItem>() : nullptr;
        EXPECT_TRUE(card);
        if (card) card->SetData(nullptr, day - 1, Day(day), useRv);
        // One frame passes after the data is bound, so tests look at a card that has already been
        // through an update.
        frames_.Step(1.0f / 60.0f);
        return card;
    }
    static bool Unlocked(int id) {
        // The list may be absent, which counts as nothing unlocked, so it is tested before it is
        // searched.
        const auto& list = gdm().FragmentData->DailyLevelVideoUnlockList;
        return list && std::find(list->begin(), list->end(), id) != list->end();
    }
};

// 150 is exactly enough and leaves 0. 149 must change neither the coins nor the unlock list. 500
// shows that the price is taken off and the purse is not emptied.
TEST_F(DayCardTest, AMissedDayCostsOneHundredFiftyCoins) {
    struct Case {
        int gold;
        bool unlocks;
        int goldAfter;
    };
    const Case cases[] = {{150, true, 0}, {149, false, 149}, {500, true, 350}};
    int day = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        // The call takes a difference and not a new total. After the first row leaves 0 coins the
        // second adds 149, and the third then adds 351 to reach 500.
        user().UpdateItemCount(ItemType::Gold, c.gold - user().GetItemCount(ItemType::Gold), false, false);
        WritePicture(Day(day).ID, false);  // on the device: no network needed to play it
        DailyDayItem* card = Card(day, false);
        ASSERT_TRUE(card);
        // Only a missed, locked day has a price, so a wrong state here would make the coin checks
        // below meaningless.
        ASSERT_EQ(card->state(), calendar::CardState::LockedPast);
        EXPECT_TRUE(card->views().startGoldState->activeSelf()) << "the gold face";
        card->OnStartClick();
        frames_.Step(1.0f / 60.0f);
        EXPECT_EQ(user().GetItemCount(ItemType::Gold), c.goldAfter);
        EXPECT_EQ(Unlocked(Day(day).ID), c.unlocks);
        // A start that goes through can leave the difficulty dialog open over the next row's card.
        // It is removed by name in every row, including the one that could not pay.
        UIManager::Instance().RemovePanel("SelectDifficultyUIPanel", {}, false);
        engine::Destroy(card->gameObject());
        frames_.Step(1.0f / 60.0f);
        ++day;
    }
}

TEST_F(DayCardTest, DepthByDistanceFromTheCentre) {
    DailyDayItem* card = Card(10, true);
    ASSERT_TRUE(card);
    // SetOffset takes the view's centre in the same coordinates as the card's local x, so the card
    // is put at a known place first. For the second row the centre is 2880 + 720 = 3600, and the
    // look is that of distance 720.
    card->transform()->SetLocalPosition({2880, 0, 0});
    struct Case {
        float distance, alpha, yScale;
    };
    for (const Case& c : {Case{300, 1, 1}, Case{720, 0.75f, 0.95f}, Case{960, 0.5f, 0.9f}}) {
        card->SetOffset(2880 + c.distance);
        EXPECT_NEAR(card->Alpha(), c.alpha, 1e-5) << c.distance;
        EXPECT_NEAR(card->transform()->localScale().y, c.yScale, 1e-5) << c.distance;
        // Depth is written to the y scale of the card's transform, while Scale() reads a separate
        // scale that must stay at 1. Mixing the two up would let depth disturb whatever else uses
        // Scale().
        EXPECT_NEAR(card->Scale().y, 1.0f, 1e-5) << "the card itself scales, not its root";
    }
}

// The touch blocker is a panel of its own and does not disappear with the card. If the reveal's
// end were the only place that removed it, destroying the card halfway would leave the whole
// screen dead to touch.
TEST_F(DayCardTest, ACardDestroyedDuringItsRevealFreesTheScreen) {
    gdm().levelSaveDataMgr()->DebugSetDailyLevelComplete(Day(5).ID);
    DailyDayItem* card = Card(5, true);
    ASSERT_TRUE(card);
    ASSERT_EQ(card->state(), calendar::CardState::Solved);
    bool called = false;
    card->ShowPolariodAnim([&] { called = true; });
    frames_.Step(1.0f / 60.0f);
    // The blocker must be seen up first. Without this the final check would also pass if the
    // reveal had never started.
    ASSERT_TRUE(UIManager::Instance().CheckPanelIsShow("IgnoreTouchPanel"));
    // 30 frames are half a second, which puts the destruction in the middle of the reveal.
    for (int i = 0; i < 30; ++i) frames_.Step(1.0f / 60.0f);
    engine::Destroy(card->gameObject());
    frames_.Step(1.0f / 60.0f);
    // Five more seconds give any timer or tween left over from the reveal time to fire, so a late
    // callback would be caught.
    for (int i = 0; i < 300; ++i) frames_.Step(1.0f / 60.0f);
    EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow("IgnoreTouchPanel"));
    EXPECT_FALSE(called) << "a card that is gone does not finish its reveal";
}

TEST_F(DayCardTest, TheRevealEndsStampedAndCallsBack) {
    gdm().levelSaveDataMgr()->DebugSetDailyLevelComplete(Day(5).ID);
    DailyDayItem* card = Card(5, true);
    ASSERT_TRUE(card);
    bool called = false;
    card->ShowPolariodAnim([&] { called = true; });
    ASSERT_TRUE(StepUntil([&] { return called; }));
    EXPECT_TRUE(card->views().finishBg->activeSelf());
    EXPECT_TRUE(card->views().downloadBtn->gameObject()->activeSelf());
    // No frame is stepped between the callback and this check, so the blocker has to be gone by
    // the time the callback has been seen.
    EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow("IgnoreTouchPanel"));
}

// The reveal presses the stamp asset where the card's stamp stands: the plain press for no combo or
// a broken one, the king's for a full combo, its count the card's piece total; the asset goes back
// when the reveal ends.
TEST_F(DayCardTest, TheRevealPressesTheStampAsset) {
    // The stamp is the king's only when both combo numbers are equal: 12/12 is, 11/12 is not, and
    // a level with no combo record gets the plain one.
    struct Case {
        int day;
        const char* combo;  // "" for none
        bool king;
    };
    const Case cases[] = {{5, "", false}, {6, "11/12", false}, {7, "12/12", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("combo '") + c.combo + "'");
        gdm().levelSaveDataMgr()->DebugSetDailyLevelComplete(Day(c.day).ID);
        // An empty text leaves the level without any combo record, which is a different case from
        // a broken combo. "11/12" is split at the slash into 11 and 12.
        if (*c.combo) {
            const std::string combo = c.combo;
            const size_t slash = combo.find('/');
            gdm().levelSaveDataMgr()->UpdateLevelComboData(Day(c.day).ID, std::stoi(combo.substr(0, slash)),
                                                           std::stoi(combo.substr(slash + 1)));
        }
        // Back from that day's level, won: the card waits for its reveal to show the stamp.
        gdm().KeepGameData.DailyOverLevelData = DailyOverLevelData{2026, 3, c.day, true, Day(c.day).ID};
        DailyDayItem* card = Card(c.day, true);
        // The record is needed only while the card binds. The card remembers by itself that it is
        // waiting, as the hidden finishBg below shows although its state is already Solved.
        gdm().KeepGameData.DailyOverLevelData.reset();
        ASSERT_TRUE(card);
        const DailyDayViews& v = card->views();
        ASSERT_EQ(card->state(), calendar::CardState::Solved);
        EXPECT_FALSE(v.finishBg->activeSelf());
        bool called = false;
        card->ShowPolariodAnim([&] { called = true; });
        // Waiting for either event makes a reveal that ends without pressing a stamp fail at the
        // next assert, where the reason is named, and not by running out of frames.
        ASSERT_TRUE(StepUntil([&] { return card->stampInstance() != nullptr || called; }));
        engine::GameObject* stamp = card->stampInstance();
        ASSERT_NE(stamp, nullptr) << "the reveal presses the stamp asset";
        // One reference while the stamp stands, and 0 at the end of the row, shows that the reveal
        // gives back exactly what it took.
        EXPECT_EQ(engine::AssetStore::Instance().RefCount(ContinueUIPanel::kStampKey), 1);
        // The position checks below compare local coordinates, which only mean the same place when
        // both objects have the same parent.
        EXPECT_EQ(stamp->transform()->parent(), v.finishBg->transform()->parent());
        EXPECT_NEAR(stamp->transform()->localScale().x, 0.8f, 1e-5);
        EXPECT_NEAR(stamp->transform()->localPosition().x, v.finishBg->transform()->localPosition().x, 1e-3);
        EXPECT_NEAR(stamp->transform()->localPosition().y, v.finishBg->transform()->localPosition().y, 1e-3);
        EXPECT_FALSE(v.finishBg->activeSelf()) << "the card's own stamp shows once the press is done";
        engine::Transform* plain = stamp->transform()->Find("ani_pieces_stamp");
        engine::Transform* king = stamp->transform()->Find("ani_pieces_stampCombo");
        ASSERT_TRUE(plain && king);
        EXPECT_EQ(plain->gameObject()->activeSelf(), !c.king);
        EXPECT_EQ(king->gameObject()->activeSelf(), c.king);
        // The count is looked up inside the face that is active, since a number set on the hidden
        // face would not be seen by the player.
        engine::Transform* count = (c.king ? king : plain)->Find(ContinueUIPanel::kStampTextPath);
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->gameObject()->GetComponent<LocalizationText>()->GetText(), "36") << "6 x 6 pieces";
        // The reveal must still be running here, otherwise the checks above would describe its end
        // and not the press.
        EXPECT_FALSE(called);
        ASSERT_TRUE(StepUntil([&] { return called; }));
        // The extra frame gives the destroyed stamp time to leave the hierarchy before it is
        // searched for.
        frames_.Step(1.0f / 60.0f);
        EXPECT_EQ(card->stampInstance(), nullptr);
        // A cleared stampInstance() only shows that the card forgot the stamp. Searching the
        // parent by name shows that the object itself is gone.
        EXPECT_EQ(v.finishBg->transform()->parent()->Find("LevelIconCompleteBg"), nullptr) << "the press is gone";
        EXPECT_TRUE(v.finishBg->activeSelf());
        EXPECT_EQ(v.finishComboBg->activeSelf(), c.king);
        EXPECT_EQ(v.finishNormalBg->activeSelf(), !c.king);
        EXPECT_EQ(engine::AssetStore::Instance().RefCount(ContinueUIPanel::kStampKey), 0) << "released";
        engine::Destroy(card->gameObject());
        frames_.Step(1.0f / 60.0f);
    }
}

// The running events' badges, each with its event's picture (the events' own seams answer here).
class BadgeLooks final : public ILoopMergeLooks, public IDigLooks {
public:
    // Answers from a plain field, so a test can switch the theme between cards without registering
    // the object again.
    int LoopEventThemeId() const override { return theme; }
    std::string MergeItemSpriteKey() const override { return "Sprites/Common/Gift"; }
    // Pictures the card's template does not show already.
    std::string WaBaoMagicSpriteKey() const override { return "Sprites/Common/Hint"; }
    int theme = 0;
};

TEST_F(DayCardTest, EventBadgesShowTheirEventsPictures) {
    BadgeLooks looks;
    ClosedLoopMerge loop;
    ClosedDig dig;
    ClosedBoardGame board;
    // The services are given the addresses of this test's own objects, so the flags written in the
    // loop below reach each new card. Registration has to come before the first card is made.
    FinishServices::Instance().SetLoopMergeLooks(&looks);
    FinishServices::Instance().SetDigLooks(&looks);
    LevelFlowServices::Instance().SetLoopMerge(&loop);
    LevelFlowServices::Instance().SetDig(&dig);
    LevelFlowServices::Instance().SetBoardGame(&board);
    // Looks through the assets the card's SpriteKeeper holds and returns the sprite kept under the
    // key, or null if there is none. That lets the test tell a picture that was loaded from one
    // that was never asked for.
    auto spriteOf = [](DailyDayItem* card, const std::string& key) -> engine::Sprite* {
        for (const auto& [kept, asset] : card->gameObject()->GetComponent<SpriteKeeper>()->kept())
            if (kept == key && asset) return dynamic_cast<engine::Sprite*>(asset->object());
        return nullptr;
    };
    // The dig and merge badges each need their event open and the loop id to name them: with Merge
    // as the loop, an open dig event shows nothing. The board badge follows its own flag alone.
    // The activity holder is on as soon as one badge is. wandScale is read only in rows that show
    // the dig badge, where theme 10001 wants 0.27 and 10003 wants 0.38.
    struct Case {
        const char* name;
        LoopActvityId loopId;
        bool digOpen, mergeOpen, boardOpen;
        int theme;
        bool wabao, merge, activity;
        float wandScale;
    };
    const Case cases[] = {
        {"neutral: no badge", LoopActvityId::None, false, false, false, 0, false, false, false, 1},
        {"the dig event, winter theme", LoopActvityId::Wabao, true, false, false, 10001, true, false, true, 0.27f},
        {"the dig event, summer theme", LoopActvityId::Wabao, true, true, false, 10003, true, false, true, 0.38f},
        {"the merge event", LoopActvityId::Merge, true, true, false, 0, false, true, true, 1},
        {"the merge event open but not the loop's", LoopActvityId::Wabao, false, true, true, 0, false, false, true, 1},
    };
    // Days 12 to 16 are all after the clock's 10th, so the badges are expected on cards that
    // cannot be played yet.
    int day = 12;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The event state is written before Card(), because the card reads it while it binds.
        loop.loopId = c.loopId;
        loop.newMergeOpen = c.mergeOpen;
        dig.waBaoOpen = c.digOpen;
        board.christmasOpen = c.boardOpen;
        looks.theme = c.theme;
        DailyDayItem* card = Card(day++, true);
        ASSERT_TRUE(card);
        const DailyDayViews& v = card->views();
        EXPECT_EQ(v.wabao->activeSelf(), c.wabao);
        EXPECT_EQ(v.newMerge->activeSelf(), c.merge);
        EXPECT_EQ(v.christmas->activeSelf(), c.boardOpen);
        EXPECT_EQ(v.activity->activeSelf(), c.activity);
        engine::Sprite* wand = spriteOf(card, looks.WaBaoMagicSpriteKey());
        engine::Sprite* box = spriteOf(card, looks.MergeItemSpriteKey());
        if (c.wabao) {
            ASSERT_NE(wand, nullptr);
            EXPECT_EQ(v.wabaoImage->sprite(), wand) << "the dig badge shows the wand";
            EXPECT_NEAR(v.wabaoImage->transform()->localScale().x, c.wandScale, 1e-5);
        } else {
            // A hidden badge must not even load its picture, so the keeper is checked and not only
            // the badge's visibility.
            EXPECT_EQ(wand, nullptr) << "no wand for a badge not shown";
        }
        if (c.merge) {
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(v.newMergeImage->sprite(), box) << "the merge badge shows the event's item";
        } else {
            EXPECT_EQ(box, nullptr);
        }
        engine::Destroy(card->gameObject());
        frames_.Step(1.0f / 60.0f);
    }
}

}  // namespace
}  // namespace tessavel::testing
