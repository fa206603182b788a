// One decoration in a small scene (scene / decoration / look / picture) under the scene's manager:
// the first look in either order of the start step and the manager's ready call, the decorated
// test, the ambient sounds on the decoration's clock and their padding, the buy click (too few
// stars, a purchase, a second click), the purchase's change of look, the broom's skeletons and the
// delay before the old objects go.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "framework/EventName.h"
#include "home/scene/DecorationTestSupport.h"

namespace tessavel::testing {
namespace {

class HGSingleDecorationTest : public DecorationSceneTest {};

// The first look needs two things, the start in the first Step and the manager's SetView2Ready,
// and whichever comes second triggers it. The count must go from 0 to exactly 1 in both orders.
TEST_F(HGSingleDecorationTest, FirstLookWaitsForTheStartAndTheReadyCallInEitherOrder) {
    for (const bool readyFirst : {false, true}) {
        SCOPED_TRACE(readyFirst ? "ready, then start" : "start, then ready");
        HGSingleDecoration* d = Decoration(1001);
        if (readyFirst) {
            d->SetView2Ready();
            EXPECT_EQ(d->firstLookCount(), 0) << "not started yet";
        }
        Step();
        if (!readyFirst) {
            EXPECT_EQ(d->firstLookCount(), 0) << "resources not ready yet";
            d->SetView2Ready();
        }
        EXPECT_EQ(d->firstLookCount(), 1);
        EXPECT_TRUE(OldShown(d));
        EXPECT_FALSE(NewShown(d));
        EXPECT_TRUE(Shown(d->notDecoratedObjs[0]));
        EXPECT_FALSE(Shown(d->hadDecoratedObjs[0]));
        EXPECT_FALSE(d->decorationBtn->gameObject()->activeSelf()) << "the button waits to be offered";
        EXPECT_FALSE(d->redRawImageList[0]->gameObject()->activeSelf());
        ASSERT_EQ(d->oldRawImageList.size(), 1u);
        // The start step wraps each old picture for raw image use; the wrapper must refer to the
        // same image, not to a copy.
        EXPECT_EQ(d->oldRawImageList[0]->rawImage.get(), d->oldImageList[0].get());
        engine::Destroy(d->gameObject());
        Step();
    }
}

// A decoration counts as decorated when it is in the bought list or when its chapter lies before
// the current one. With chapter 2 current, 1001 is decorated although the list is empty.
TEST_F(HGSingleDecorationTest, DecoratedTestAndTierFilter) {
    struct Case {
        const char* name;
        int currentChapter;
        bool bought;
        bool decorated;
    };
    const Case cases[] = {
        {"current chapter, not bought", 1, false, false},
        {"current chapter, bought", 1, true, true},
        {"an earlier chapter, not in the bought list", 2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Progress().mCurrentHelpSceneId = c.currentChapter;
        Progress().mHadDecoratedIdList = std::vector<int>{};
        if (c.bought) Progress().mHadDecoratedIdList->push_back(1001);
        HGSingleDecoration* d = Decoration(1001);
        // Only one of the tier variants is in use on the low tier.
        engine::GameObject* high = RectNode("Glow_high", d->transform(), {10, 10})->gameObject();
        engine::GameObject* low = RectNode("Glow_low", d->transform(), {10, 10})->gameObject();
        // Both variants start hidden, so one that is active at the end was switched on by the
        // first look. The high one must stay off even in the decorated cases.
        high->SetActive(false);
        low->SetActive(false);
        d->hadDecoratedObjs.emplace_back(high);
        d->hadDecoratedObjs.emplace_back(low);
        Step();
        d->SetView2Ready();
        EXPECT_EQ(d->isHadDecorated, c.decorated);
        EXPECT_EQ(NewShown(d), c.decorated);
        EXPECT_EQ(OldShown(d), !c.decorated);
        EXPECT_EQ(high->activeSelf(), false);
        EXPECT_EQ(low->activeSelf(), c.decorated);
        engine::Destroy(d->gameObject());
        Step();
    }
}

// One value is given for three names, so the rest must be filled up, and the old and new looks do
// this differently. For the interval, "4" becomes 4, 0, 0 before the purchase, while "3" becomes
// 3, 3, 3 after it.
TEST_F(HGSingleDecorationTest, SoundListsArePaddedByTheirRules) {
    HGSingleDecoration* d = Decoration(1001);
    Step();
    DecorationTaskVo vo = Sounds("A&B&C", "0", "1.5", "4", false);
    SetSounds(vo, true, "X&Y&Z", "1", "", "3");
    // Text that is not a number must give a delay of 0 and not stop the set-up.
    vo.SoundAppear2Delay = "zwei";
    d->InitData_DecorationTaskVo(vo, manager_);
    EXPECT_EQ(d->soundLoopIntervalTimeList_Before, (std::vector<float>{4, 0, 0}));
    EXPECT_EQ(d->soundStratTimeList_Before, (std::vector<float>{1.5f, 0, 0}));
    EXPECT_EQ(d->soundIsLoopList_Before, (std::vector<int>{0, 1, 1})) << "a missing flag repeats";
    EXPECT_EQ(d->soundLoopIntervalTimeList_After, (std::vector<float>{3, 3, 3})) << "later ones take the first";
    // An empty field gives 0 for every name, since there is no first value to repeat.
    EXPECT_EQ(d->soundStratTimeList_After, (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(d->soundIsLoopList_After, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(d->_sound_NewAppear2Delay, 0.0f);
}

// The delay of 2 s and the interval of 5 s put the plays at 2, 7 and 12 s, so 12.5 s holds exactly
// three.
TEST_F(HGSingleDecorationTest, RepeatingSoundPlaysOnceAfterItsDelayThenEveryInterval) {
    HGSingleDecoration* d = Decoration(1001);
    Step();
    d->InitData_DecorationTaskVo(Sounds("Birds", "1", "2", "5", false), manager_);
    Advance(12.5f);
    // A reference, not a copy: the counts after hiding and showing again read the same growing
    // list.
    const std::vector<double>& at = soundTimes["MainScene/Birds"];
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0], 2.0, 0.05) << "the one-shot";
    EXPECT_NEAR(at[1], 7.0, 0.05);
    EXPECT_NEAR(at[2], 12.0, 0.05);

    // Hidden by the story map, the decoration keeps its clock but stays silent.
    EventManager::Instance().FireObjectEvent(QVObserver::HelpScene_Hide, {});
    // This runs from 12.5 to 22.5 s, and the repeats due at 17 and 22 s fall silent. They are not
    // made up later: the 5 s after showing again reach 27.5 s and contain just the one at 27 s.
    Advance(10.0f);
    EXPECT_EQ(at.size(), 3u);
    EventManager::Instance().FireObjectEvent(QVObserver::HelpScene_Show, {});
    EXPECT_FALSE(manager_->IsHide());
    Advance(5.0f);
    EXPECT_EQ(at.size(), 4u) << "the next repeat after the scene is shown again";
}

// "&Birds" splits into an empty name and Birds, so nothing plays at all. "Birds&&Wind" plays Birds
// and ends at the gap, never reaching Wind. The delays of 0.5 s would bring every sound within the
// second that is waited.
TEST_F(HGSingleDecorationTest, OldSoundsStopAtTheFirstEmptyName) {
    struct Case {
        const char* names;
        size_t birds;
    };
    for (const Case c : {Case{"&Birds", 0}, Case{"Birds&&Wind", 1}}) {
        SCOPED_TRACE(c.names);
        // Plays are counted over the whole test, so the previous case's sounds have to go first.
        soundTimes.clear();
        HGSingleDecoration* d = Decoration(1001);
        Step();
        d->InitData_DecorationTaskVo(Sounds(c.names, "0&0&0", "0.5&0.5&0.5", "0&0&0", false), manager_);
        Advance(1.0f);
        EXPECT_EQ(Plays("MainScene/Birds"), c.birds);
        EXPECT_EQ(Plays("MainScene/Wind"), 0u);
        engine::Destroy(d->gameObject());
        Step();
    }
}

TEST_F(HGSingleDecorationTest, NewLookSoundsAtStartSkipOneShotsButKeepRepeats) {
    // Set before the decoration is initialised, because the bought list decides which look's
    // sounds are started.
    Progress().mHadDecoratedIdList = std::vector<int>{1001};
    HGSingleDecoration* d = Decoration(1001);
    Step();
    // Clock has a delay of 1 s and an interval of 2 s. Its one-shot at 1 s is left out for a look
    // that was already there, but the repeat still counts from that moment and comes at 1 + 2 = 3
    // s.
    d->InitData_DecorationTaskVo(Sounds("Clock&Sweep_floor", "1&0", "1&0", "2&0", true), manager_);
    EXPECT_TRUE(d->isHadDecorated);
    Advance(3.5f);
    ASSERT_EQ(Plays("MainScene/Clock"), 1u) << "no one-shot at 1 s; the first repeat at 3 s";
    EXPECT_NEAR(soundTimes["MainScene/Clock"][0], 3.0, 0.05);

    // After a purchase the one-shots play, except the sweeping.
    soundTimes.clear();
    d->PlaySoundOnStart(true, false);
    // Sweep_floor has a delay of 0 and would be due well within this time, so its silence is a
    // deliberate exception and not a matter of waiting too briefly.
    Advance(1.5f);
    EXPECT_EQ(Plays("MainScene/Clock"), 1u);
    EXPECT_EQ(Plays(HGSingleDecoration::kSweepFloor), 0u);
}

TEST_F(HGSingleDecorationTest, OneStarForAPriceOfFiveOpensTheNotEnoughPanelMissingFour) {
    ASSERT_TRUE(LoadShippedTasks());
    const DecorationTaskVo* vo = DecorationTaskCFG::getVo(1003);
    ASSERT_NE(vo, nullptr);
    // The expected shortage of four is 5 - 1, so a changed price in the table shows up here and
    // not as a puzzling result further down.
    ASSERT_EQ(vo->CostStarNumber, 5);
    SetStars(1, 1);
    std::vector<int> missing;
    EventManager::Instance().RegisterEvent<int>(EventName::NotifyNotEnoughPiecesState,
                                               EventManager::ValueHandler<int>::From([&](const int& n) { missing.push_back(n); }));
    Count(QVObserver::HelpGame_DecorateBtnClicked);
    HGSingleDecoration* d = Decoration(1003);
    Step();
    d->onDecorationClicked();
    // The shortage is not reported within the click itself, so frames run until the event arrives,
    // for 2 s at most.
    ASSERT_TRUE(StepUntil([&] { return !missing.empty(); }, 2.0f));
    EXPECT_EQ(missing, std::vector<int>{4});
    EXPECT_TRUE(UIManager::Instance().FindPanel("NotEnoughPiecesUIPanel"));
    // A refused purchase must leave everything as it was: the button free for another try, the
    // star kept, nothing recorded and no purchase announced.
    EXPECT_FALSE(d->isClicked) << "still clickable";
    EXPECT_EQ(Save().StarCount, 1);
    EXPECT_FALSE(Progress().IsDecorationFinished(1003));
    EXPECT_TRUE(fired[std::string(QVObserver::HelpGame_DecorateBtnClicked)].empty());
}

TEST_F(HGSingleDecorationTest, PurchaseTakesTheStarsRecordsAndAnnouncesOnce) {
    ASSERT_TRUE(LoadShippedTasks());
    const int price = DecorationTaskCFG::getVo(1001)->CostStarNumber;
    // Three more than the price, so that 3 stars left over prove it was taken once.
    SetStars(price + 3, price + 3);
    std::vector<std::vector<std::any>> payloads;
    EventManager::Instance().RegisterEvent(QVObserver::HelpGame_DecorateBtnClicked,
                                          EventManager::Handler::From([&](const EventObject& e) {
                                              // The event carries a list by position: the button's
                                              // place, the decoration id, the price and the place
                                              // of the new picture. Listeners cast each entry by
                                              // type, so the order and the types belong to the
                                              // contract.
                                              payloads.push_back(std::any_cast<std::vector<std::any>>(e));
                                          }));
    HGSingleDecoration* d = Decoration(1001);
    Step();
    d->onDecorationClicked();
    // Comes in the same frame as the first click, while that purchase is still under way.
    d->onDecorationClicked();
    EXPECT_EQ(Save().StarCount, 3);
    EXPECT_TRUE(Progress().IsDecorationFinished(1001));
    ASSERT_EQ(payloads.size(), 1u) << "a second click during the purchase does nothing";
    ASSERT_EQ(payloads[0].size(), 4u);
    const engine::Vector3 buttonAt = std::any_cast<engine::Vector3>(payloads[0][0]);
    EXPECT_EQ(buttonAt.x, d->decorationBtn->transform()->position().x);
    EXPECT_EQ(std::any_cast<int>(payloads[0][1]), 1001);
    EXPECT_EQ(std::any_cast<int>(payloads[0][2]), price);
    const engine::Vector3 energy = std::any_cast<engine::Vector3>(payloads[0][3]);
    EXPECT_EQ(energy.x, d->newImageList[0]->transform()->position().x) << "from the new picture";
}

TEST_F(HGSingleDecorationTest, PurchaseShowsTheNewLookAndHidesTheOldObjectsLaterOnTheLastOne) {
    struct Case {
        const char* name;
        std::vector<int> prices;
        float hiddenAfter;
    };
    // With prices {5, 5} one decoration remains to be bought after this one, and the old objects
    // go after 0.1 s. With {5} nothing remains and they stay for a full second.
    const Case cases[] = {{"more to buy", {5, 5}, 0.1f}, {"the chapter's last purchase", {5}, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneOneSells(c.prices);
        Progress().mHadDecoratedIdList = std::vector<int>{};
        HGSingleDecoration* d = Decoration(1001);
        Step();
        d->SetView2Ready();
        // Offering the button also shows the red picture, so finding it hidden after the purchase
        // means the action took it away.
        d->ShowDecorateButton(false);
        EXPECT_TRUE(d->redRawImageList[0]->gameObject()->activeSelf());
        // Recorded before the action runs, so that this decoration no longer counts as one left to
        // buy.
        Progress().RecordHadDecoratedId(1001);
        // The returned time is 0.5 s in both cases; it does not follow the delay of the old
        // objects.
        EXPECT_FLOAT_EQ(d->PlayDecorationAction(), 0.5f);
        EXPECT_TRUE(NewShown(d));
        EXPECT_TRUE(Shown(d->hadDecoratedObjs[0]));
        EXPECT_FALSE(d->redRawImageList[0]->gameObject()->activeSelf());
        // Stops 0.05 s short of the delay and then goes 0.05 s past it: 0.05 and 0.15 s for the
        // first case, 0.95 and 1.05 s for the last purchase.
        Advance(c.hiddenAfter - 0.05f);
        EXPECT_TRUE(Shown(d->notDecoratedObjs[0]));
        Advance(0.1f);
        EXPECT_FALSE(Shown(d->notDecoratedObjs[0]));
        engine::Destroy(d->gameObject());
        Step();
    }
}

// The two halves start from opposite states. A hidden skeleton must not be switched on by the
// purchase, and a visible one must be switched off by the decorated first look. The new picture is
// shown all the same.
TEST_F(HGSingleDecorationTest, BroomNeverShowsItsNewSkeletons) {
    Progress().mHadDecoratedIdList = std::vector<int>{};
    HGSingleDecoration* d = Decoration(1001, Type::Besom);
    engine::RectTransform* holder = RectNode("NewSpine", d->transform(), {100, 100});
    engine::GameObject* broom = RectNode("Broom", holder, {100, 100})->gameObject();
    // Added before the Step, so the list is complete when the decoration starts.
    d->newSpineList.emplace_back(broom->AddComponent<HGSingleSpine>());
    Step();
    d->SetView2Ready();
    broom->SetActive(false);
    d->PlayDecorationAction();
    EXPECT_FALSE(broom->activeSelf()) << "at the purchase";
    Progress().RecordHadDecoratedId(1001);
    broom->SetActive(true);
    // A repeated ready call applies the first look again, this time with the decoration recorded
    // as bought.
    d->SetView2Ready();
    EXPECT_FALSE(broom->activeSelf()) << "in the decorated first look";
    EXPECT_TRUE(NewShown(d));
}

TEST_F(HGSingleDecorationTest, WithdrawalTriggerByAnimationType) {
    struct Case {
        int animType;
        bool played;
        bool stillOffered;  // a pulse keeps the button, the disappear triggers take it away
    };
    for (const Case c : {Case{0, true, true}, Case{1, true, true}, Case{2, true, false}, Case{3, true, false},
                         Case{4, false, true}}) {
        SCOPED_TRACE(c.animType);
        HGSingleDecoration* d = Decoration(1001);
        Step();
        d->ShowDecorateButton(false);
        // The index goes up with each trigger played, so the difference tells whether this call
        // played one: types 0 to 3 do, while 4 is unknown and changes nothing.
        const int before = d->decorateBtnScript->playIdex;
        d->HideDecorateButton(c.animType);
        EXPECT_EQ(d->decorateBtnScript->playIdex - before, c.played ? 1 : 0);
        // The disappear triggers do not hide the button at once; a second is enough for types 2
        // and 3 to take it away.
        Advance(1.0f);
        EXPECT_EQ(d->decorationBtn->gameObject()->activeSelf(), c.stillOffered);
        engine::Destroy(d->gameObject());
        Step();
    }
}

}  // namespace
}  // namespace tessavel::testing
