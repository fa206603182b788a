// The story map over the shipped decoration tables under stepped time: the card list and the
// focus by progress, each card's look, the chapter-done and unlock animations with the glide and
// the dimming of the first unlock, the help, view and locked buttons on and off line, and the
// three ways the map closes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "home/storymap/StoryMapTestSupport.h"

namespace tessavel::testing {
namespace {



// Each test sets a chapter's progress, opens the map and then drives it by card lookups, button
// clicks or fired events, with time moving just when the test steps it. Results are read from the
// cards' looks and widgets, from the panels shown by name and from the events and sounds recorded
// by the fixture. Order matters: progress and the connection state have to be set before the map
// opens, and the event record is cleared before opening where a test counts one opening's events.
// Card positions follow from the list: the coming-soon card is at index 0 and chapter n at index
// 60 - n.
class StoryScrollMapTest : public StoryMapTest {};

// Covers openings where no unlock is about to play: either the current chapter is unfinished or
// its animation has already been played. The list therefore has its plain 60 entries, without the
// empty card that the first unlock adds.
TEST_F(StoryScrollMapTest, FocusAndCardLooksFollowTheProgress) {
    struct Case {
        const char* name;
        int current;
        int bought;  // -1: the chapter is finished
        bool played;
        // An index into the card list, not a chapter: 57 is chapter 60 - 57 = 3, and 0 is the
        // coming-soon card.
        int focus;
        std::map<int, MapLook> looks;  // chapter -> look
        bool refreshHelpBtn;
    };
    // The focus is not simply the current chapter. With chapter 5 finished and played, the
    // expected index 53 is chapter 7, one past the waiting chapter 6; with chapter 59 finished it
    // is 0, the coming-soon card.
    const std::vector<Case> cases{
        {"chapter 1 unfinished", 1, 1, false, 59, {{1, MapLook::InProgress}, {2, MapLook::Locked}}, false},
        {"chapter 3 in progress", 3, 1, false, 57,
         {{2, MapLook::Done}, {3, MapLook::InProgress}, {4, MapLook::Locked}}, false},
        {"chapter 5 finished, played", 5, -1, true, 53,
         {{7, MapLook::Locked}, {6, MapLook::Waiting}, {5, MapLook::Done}}, false},
        {"chapter 59 finished, played", 59, -1, true, 0, {{-1, MapLook::ComingSoon}, {59, MapLook::Done}}, true},
        // Played and the last chapter not finished: the focus is chapter 58.
        {"chapter 59 unfinished, played", 59, 0, true, 2, {{58, MapLook::Done}, {59, MapLook::Done}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetChapter(c.current, c.bought, c.played);
        // Cleared after the progress is set and before the map opens, so the exact counts below
        // belong to this case alone and not to the round before.
        fired.clear();
        ASSERT_TRUE(OpenMap());
        EXPECT_FALSE(map->isFirstLock);
        ASSERT_EQ(map->dataList().size(), 60u);
        EXPECT_EQ(map->dataList().front(), -1);
        EXPECT_EQ(map->dataList()[1], 59);
        EXPECT_EQ(map->dataList().back(), 1);
        // The focus is checked before the looks, because looking a card up can make the list jump
        // and would hide where the map itself had stopped.
        EXPECT_EQ(List().SeletedIndex(), c.focus);
        EXPECT_NE(Card(map->dataList()[c.focus]), nullptr) << "the jump shows the focused card";
        EXPECT_EQ(Fired(QVObserver::HelpScene_Hide), 1u);
        EXPECT_EQ(Fired(QVObserver::MainSceneUI_RefreshHelpBtn), c.refreshHelpBtn ? 1u : 0u);
        for (const auto& [chapter, look] : c.looks) {
            SCOPED_TRACE("chapter " + std::to_string(chapter));
            // Looked up by chapter for each look, since the list shows a part of its cards at a
            // time and jumps when the chapter is not among them.
            StoryScrollMapCell* card = CardAt(chapter);
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->look(), look);
            if (look == MapLook::Locked) {
                EXPECT_TRUE(Active(card->greyBox.get()));
                ASSERT_NE(card->lockAnim(), nullptr) << "a padlock from its template";
                EXPECT_TRUE(Active(card->lockImg.get()));
            }
            if (look == MapLook::Done) {
                EXPECT_TRUE(Active(card->viewBtn.get()));
                EXPECT_TRUE(Active(card->doneImg.get()));
                // The text is compared by its localization key, so a change of wording in the
                // shipped texts does not break the test.
                EXPECT_EQ(card->destText->key(), std::to_string(card->rewardConfigVo()->TextAfter));
            }
            if (look == MapLook::InProgress || look == MapLook::Waiting) {
                EXPECT_TRUE(Active(card->helpBtn.get()));
                EXPECT_TRUE(Active(card->progress.get()));
                EXPECT_FALSE(Active(card->destText.get()));
            }
        }
        if (c.looks.count(6) && c.looks.at(6) == MapLook::Waiting) {
            // The waiting card pulses its help button and taps the finger from 0.7 s.
            StoryScrollMapCell* waiting = CardAt(6);
            Advance(0.8f);
            EXPECT_TRUE(waiting->pulsing());
            EXPECT_TRUE(Active(waiting->guideFingerSke.get()));
        }
        // The map is removed between cases so that the next opening builds its list from the new
        // progress. The pointer in `map` must not be used from here until the next opening sets
        // it.
        UIManager::Instance().RemovePanel(StoryScrollMapAlert::kPanelName, {}, false);
        Step();
        EXPECT_EQ(Fired(QVObserver::HelpScene_Show), 1u);
    }
}

// Chapter 2 stands for a card with its pictures at hand and chapter 3 for one without, which gives
// both branches of the cover handling in one opening.
TEST_F(StoryScrollMapTest, CardTextsAndCoversComeFromTheTablesAndTheShippedFolder) {
    SetChapter(3, 1, false);
    ASSERT_TRUE(OpenMap());
    StoryScrollMapCell* two = CardAt(2);
    ASSERT_NE(two, nullptr);
    const LevelDecorationData range = GameDataManager::Instance().HelpGameConfig->GetLevelDecorationData(2);
    // A real range is required first: were both ends equal, finding the end level in the text
    // would not show that the range's end was used.
    ASSERT_GT(range.EndLevel, range.StartLevel);
    EXPECT_EQ(TextOf(two->chapterText.get()), GameTools::GetFormatStr(StoryScrollMapCell::kTitleKey, 2));
    EXPECT_NE(TextOf(two->levelText.get()).find(std::to_string(range.EndLevel)), std::string::npos) << TextOf(two->levelText.get());
    // Chapter 2 ships with both covers; chapter 3's are in its bundle, not fetched here.
    ASSERT_NE(two->newImg(), nullptr);
    ASSERT_NE(two->oldImg(), nullptr);
    // Alpha tells whether a cover is drawn: 1 when its picture is loaded, 0 when there is none, so
    // a card without a picture shows no blank rectangle.
    EXPECT_FLOAT_EQ(two->newSceneImg->color().a, 1.0f);
    StoryScrollMapCell* three = CardAt(3);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->newImg(), nullptr);
    EXPECT_FLOAT_EQ(three->newSceneImg->color().a, 0.0f);
    EXPECT_FLOAT_EQ(three->oldSceneImg_Normal->color().a, 0.0f);
    EXPECT_FALSE(Active(three->loadingObj.get())) << "the spinner is only for downloads";

    // The coming-soon card has no title, level text or badge.
    StoryScrollMapCell* soon = CardAt(-1);
    ASSERT_NE(soon, nullptr);
    EXPECT_EQ(TextOf(soon->chapterText.get()), "");
    EXPECT_TRUE(Active(soon->comingSoon.get()));
    EXPECT_FALSE(Active(soon->levelText.get()));
    EXPECT_FALSE(Active(soon->finishIcon.get()));
}

// Follows one timeline from the opening: done look at about 0.2 s, the unlock event shortly after,
// then the glide at 0.5 s and the dimming at 1.5 s, both counted from the unlock. The later waits
// build on the earlier ones, so changing one step shifts the moments checked after it.
TEST_F(StoryScrollMapTest, FirstChapterJustFinishedPlaysDoneUnlockGlideAndDimming) {
    SetChapter(1, -1, false);
    ASSERT_TRUE(OpenMap());
    // Taken after the opening, which already includes one step, so the 0.2 s measured from here is
    // allowed a tolerance of 0.03 s.
    const double opened = now;
    ASSERT_TRUE(map->isFirstLock);
    // One entry more than usual: the value 0 is appended behind chapter 1. Being at the end, it
    // leaves the other indexes unchanged, and chapter 1 stays at 59.
    ASSERT_EQ(map->dataList().size(), 61u);
    EXPECT_EQ(map->dataList()[59], 1);
    EXPECT_EQ(map->dataList()[60], 0) << "the empty card at the end";
    EXPECT_EQ(List().SeletedIndex(), 59);
    StoryScrollMapCell* one = Card(1);
    StoryScrollMapCell* two = Card(2);
    StoryScrollMapCell* empty = Card(0);
    ASSERT_TRUE(one && two && empty);
    EXPECT_EQ(empty->look(), MapLook::Empty);
    EXPECT_FALSE(Active(empty->cellShakeAnimator.get()));
    // The view buttons of these cards cannot be pressed before the animations have run, so a tap
    // cannot open a scene in the middle of the sequence.
    for (StoryScrollMapCell* card : {one, two, empty}) EXPECT_FALSE(card->viewBtn->IsInteractable());
    EXPECT_EQ(one->look(), MapLook::Unlocked);
    EXPECT_EQ(two->look(), MapLook::Locked);
    ASSERT_NE(two->lockAnim(), nullptr);

    // 0.2 s after showing, the chapter-done animation: blocker, done look, sound, badge; then the
    // next card's unlock 0.05 s in.
    ASSERT_TRUE(StepUntil([&] { return one->look() == MapLook::Done; }, 1.0f));
    EXPECT_NEAR(now - opened, 0.2, 0.03);
    EXPECT_TRUE(Shown(StoryScrollMapCell::kIgnoreTouchPanel));
    EXPECT_EQ(soundTimes[StoryScrollMapCell::kParticleSound].size(), 1u);
    ASSERT_TRUE(StepUntil([&] { return Fired(QVObserver::HelpGame_UnlockNextSceneCell) > 0; }, 0.2f));
    const double unlocked = now;
    // One more step after the event before the flag is read, which leaves the next card time to
    // react and store it.
    Step();
    EXPECT_TRUE(GameDataManager::Instance().IsHadPlayedHGScrollMapUnlockAni()) << "set by the next card";

    // The glide to chapter 2's card 0.5 s later, the dimming 1 s after that.
    Advance(0.45f);
    EXPECT_NE(List().scrollToIndex(), 58);
    ASSERT_TRUE(StepUntil([&] { return List().scrollToIndex() == 58; }, 0.2f));
    EXPECT_NEAR(now - unlocked, 0.5, 0.05);
    EXPECT_FALSE(Active(map->blackMask.get()));
    ASSERT_TRUE(StepUntil([&] { return Active(map->blackMask.get()); }, 1.2f));
    EXPECT_NEAR(now - unlocked, 1.5, 0.05);
    // The card is moved under the mask's own transform, because a child is drawn over its parent:
    // the mask darkens the rest of the map and leaves this card bright.
    EXPECT_EQ(two->transform()->parent(), map->blackMask->transform()) << "the unlocked card above the mask";
    Advance(0.35f);
    EXPECT_NEAR(map->blackMask->color().a, 0.8f, 0.01f);
    // A step of zero seconds, so the saved picture shows the dimmed state without moving the
    // timeline.
    frames.Step(0.0f);
    Shot("story-map-first-unlock.png");

    // The padlock opened 0.9 s after the unlock and is gone 0.667 s later; the card waits for play.
    EXPECT_EQ(soundTimes[StoryScrollMapCell::kUnlockSound].size(), 1u);
    // Now about 1.5 + 0.35 + 0.6 = 2.45 s after the unlock, well past the padlock's end at 0.9 +
    // 0.667 = 1.567 s.
    Advance(0.6f);
    EXPECT_EQ(two->lockAnim(), nullptr);
    EXPECT_FALSE(Active(two->lockImg.get()));
    EXPECT_TRUE(Active(two->helpBtn.get()));
    EXPECT_TRUE(two->pulsing());
    EXPECT_FALSE(Shown(StoryScrollMapCell::kIgnoreTouchPanel)) << "every blocker gone";
}

// With no chapter after 59, the done animation still has to announce its end and store the played
// flag; otherwise the same animation would run again at the next opening.
TEST_F(StoryScrollMapTest, LastChapterFinishedPlaysTheDoneAnimationAndUnlocksNothing) {
    SetChapter(59, -1, false);
    ASSERT_TRUE(OpenMap());
    EXPECT_EQ(List().SeletedIndex(), 1);
    EXPECT_EQ(Fired(QVObserver::MainSceneUI_RefreshHelpBtn), 1u);
    StoryScrollMapCell* last = Card(59);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->look(), MapLook::Done) << "the done animation starts at once outside the first unlock";
    // The event is raised here too, although no card follows. The absent unlock shows in the
    // missing sound and glide below, not in a missing event.
    ASSERT_TRUE(StepUntil([&] { return Fired(QVObserver::HelpGame_UnlockNextSceneCell) > 0; }, 0.2f));
    Step();
    EXPECT_TRUE(GameDataManager::Instance().IsHadPlayedHGScrollMapUnlockAni()) << "all chapters are finished";
    Advance(1.0f);
    EXPECT_TRUE(soundTimes[StoryScrollMapCell::kUnlockSound].empty());
    // -1 is the list's value when it is not gliding to an index.
    EXPECT_EQ(List().scrollToIndex(), -1) << "no glide";
    Advance(1.0f);
    EXPECT_FALSE(Shown(StoryScrollMapCell::kIgnoreTouchPanel));
}

// The blocker is a panel of its own, separate from the map, so removing the map does not by itself
// take it away. Left behind, it would swallow touches on the screens below.
TEST_F(StoryScrollMapTest, ClosingDuringTheDoneAnimationLeavesNoTouchBlocker) {
    SetChapter(4, -1, false);
    ASSERT_TRUE(OpenMap());
    ASSERT_TRUE(Shown(StoryScrollMapCell::kIgnoreTouchPanel)) << "the done animation runs at once";
    Advance(0.1f);
    UIManager::Instance().RemovePanel(StoryScrollMapAlert::kPanelName, {}, false);
    // Waits beyond the time the animation would have needed, so a late callback that put the
    // blocker back would be noticed as well.
    Advance(1.5f);
    EXPECT_FALSE(Shown(StoryScrollMapAlert::kPanelName));
    EXPECT_FALSE(Shown(StoryScrollMapCell::kIgnoreTouchPanel));
}

// The same button leads to three outcomes: a network tip, entering the next chapter, or going on
// with the current one. The device is off line in all three cases, so the last two show that a
// scene already present needs no connection.
TEST_F(StoryScrollMapTest, HelpButtonStartsOrContinuesAChapterOnlyWhenItsSceneIsHere) {
    struct Case {
        const char* name;
        int current;
        int bought;
        bool played;
        bool online;
        int card;
        bool networkTip, enter, tryCurrent;
    };
    const std::vector<Case> cases{
        // Chapter 6's scene is not on the device and the device is off line: only the tip.
        {"next chapter offline, scene missing", 5, -1, true, false, 6, true, false, false},
        // Chapter 2 ships with the game.
        {"next chapter, scene shipped", 1, -1, true, false, 2, false, true, false},
        {"current chapter, scene shipped", 2, 1, false, false, 2, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetChapter(c.current, c.bought, c.played);
        GameDataManager::Instance().KeepGameData.SetHaveInternet(c.online);
        tips.networkTips = 0;
        fired.clear();
        ASSERT_TRUE(OpenMap());
        StoryScrollMapCell* card = CardAt(c.card);
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(Active(card->helpBtn.get()));
        card->helpBtn->onClick().Invoke();
        // The click's work may run over several frames; 0.3 s lets it finish before the results
        // and the removed blocker are read.
        Advance(0.3f);
        EXPECT_EQ(tips.networkTips, c.networkTip ? 1 : 0);
        EXPECT_EQ(Fired(QVObserver::MainSceneUI_EnterNextDecorateScene), c.enter ? 1u : 0u);
        // Compared as fired or not, unlike its neighbours, so more than one refresh during an
        // entry is accepted.
        EXPECT_EQ(Fired(EventName::RefreshDecorationProgress) > 0, c.enter);
        EXPECT_EQ(Fired(EventName::TryHelpCurrentScene), c.tryCurrent ? 1u : 0u);
        EXPECT_FALSE(Shown(StoryScrollMapCell::kIgnoreTouchPanel));
        EXPECT_FALSE(Active(card->loadingObj.get()));
        UIManager::Instance().RemovePanel(StoryScrollMapAlert::kPanelName, {}, false);
        Step();
    }
}

// Off line on purpose: the old scene must open from what the device already holds, and the locked
// card must answer with a tip instead of doing nothing.
TEST_F(StoryScrollMapTest, ViewAndLockedButtons) {
    SetChapter(3, 1, false);
    GameDataManager::Instance().KeepGameData.SetHaveInternet(false);
    ASSERT_TRUE(OpenMap());
    StoryScrollMapCell* two = CardAt(2);
    ASSERT_NE(two, nullptr);
    two->viewBtn->onClick().Invoke();
    Step();
    ASSERT_EQ(Fired(QVObserver::HelpGame_ShowOldScene), 1u) << "chapter 2's scene ships";

    StoryScrollMapCell* four = CardAt(4);
    ASSERT_NE(four, nullptr);
    // Both touch areas of a locked card are tried, with the counter set back each time, so one
    // area giving two tips could not make up for the other giving none.
    for (engine::Button* button : {four->greyHelpBtn.get(), four->imageBgBtn.get()}) {
        tips.tips = 0;
        button->onClick().Invoke();
        EXPECT_EQ(tips.tips, 1) << button->gameObject()->name();
    }
    // The picture area of an open card shows no tip.
    tips.tips = 0;
    two->imageBgBtn->onClick().Invoke();
    EXPECT_EQ(tips.tips, 0);
}

// A close by event comes from the program, so it must neither call back nor report a click; the
// close button and the back key do both. Help mode adds one more event, and just for a close by
// the player.
TEST_F(StoryScrollMapTest, ClosingRaisesOnCloseCallOnlyForThePlayer) {
    struct Case {
        const char* name;
        int how;  // 0 close button, 1 back key, 2 the close event
        bool delayClose;
        bool helpModule;
    };
    const std::vector<Case> cases{
        {"close button", 0, false, true},
        {"back key, delayed", 1, true, false},
        {"close button, delayed", 0, true, false},
        {"close event", 2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetChapter(2, 1, false);
        Progress().mHelpModule = c.helpModule;
        fired.clear();
        ASSERT_TRUE(OpenMap());
        int calls = 0;
        // Set after opening because both are members of the opened panel. The callback refers to
        // the local counter, which is valid until the end of the round, by which time the map is
        // gone.
        map->DelayClose = c.delayClose;
        map->onCloseCall = [&calls] { ++calls; };
        if (c.how == 0) map->closeBtn->onClick().Invoke();
        if (c.how == 1) map->OnKeyBack(0);
        if (c.how == 2) EventManager::Instance().FireObjectEvent(EventName::NotifyCloseStroyScrollMapAlert, {});
        const bool player = c.how != 2;
        // Checked before time moves: with a delayed close the callback still comes at the press,
        // not when the panel goes.
        EXPECT_EQ(calls, player ? 1 : 0);
        EXPECT_EQ(Fired(QVObserver::StoryScrollMap_ClickCloseBtn), player ? 1u : 0u);
        EXPECT_EQ(Fired(QVObserver::HelpGame_ShowMaxUnlockSceneDecorateBtns), player && c.helpModule ? 1u : 0u);
        if (c.delayClose) {
            EXPECT_TRUE(Shown(StoryScrollMapAlert::kIgnoreTouchPanel));
            // 0.38 s lies just before the limit of 0.4 s, and the further 0.05 s makes 0.43 s,
            // just after it.
            Advance(0.38f);
            EXPECT_TRUE(Shown(StoryScrollMapAlert::kIgnoreTouchPanel)) << "touches blocked for 0.4 s";
            EXPECT_TRUE(Shown(StoryScrollMapAlert::kPanelName));
            Advance(0.05f);
        }
        Advance(0.5f);
        EXPECT_FALSE(Shown(StoryScrollMapAlert::kIgnoreTouchPanel));
        EXPECT_FALSE(Shown(StoryScrollMapAlert::kPanelName));
        EXPECT_EQ(Fired(QVObserver::HelpScene_Show), 1u);
        EXPECT_EQ(calls, player ? 1 : 0) << "raised once and cleared";
    }
}

TEST_F(StoryScrollMapTest, VisibleStateHidesTheMapAndTakesItOffTheBackKeyStack) {
    SetChapter(2, 1, false);
    ASSERT_TRUE(OpenMap());
    // Hiding comes first, so the second round shows that a hidden map returns to view and to the
    // back key stack.
    for (const bool visible : {false, true}) {
        SCOPED_TRACE(visible);
        EventManager::Instance().FireValueEvent<bool>(EventName::UpdateStoryScrollMapAlertVisibleState, visible);
        EXPECT_EQ(map->rootObj->activeSelf(), visible);
        EXPECT_EQ(map->_bg->gameObject()->activeSelf(), visible);
        EXPECT_EQ(UIManager::Instance().keyBackCount(map) > 0, visible);
    }
}

}  // namespace
}  // namespace tessavel::testing
