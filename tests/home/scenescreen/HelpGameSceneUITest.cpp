// The decoration scene screen on stepped time with the shipped chapter scenes: which load wins, the
// waiters, decoration mode and its tutorial hands, the purchase sequence's stars and hit times, the
// chapter's end, the banner offset, the back key and the buttons after a disable.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/assets/ResU.h"
#include "base/rewards/RewardConfig.h"
#include "gameui/giftbox/GiftBoxContent.h"
#include "gameui/guides/GuideTypes.h"
#include "home/HomeButtonsTestSupport.h"
#include "home/scene/DecorateBtnContent.h"
#include "home/scene/HGDecorateManager.h"
#include "home/scene/HGSceneTalk.h"
#include "home/scene/HelpGameSceneServices.h"
#include "home/scene/HelpGameSceneUI.h"
#include "home/scene/HelpGameSceneUIContent.h"
#include "home/scene/SceneContent.h"
#include "home/storymap/StoryMapServices.h"
#include "gamedata/records/BaseData.h"

namespace tessavel::testing {
namespace {

// Takes the place of the ad banner behind IMapAdBanner. Tests write both fields directly before
// building a screen. They are independent, so a case can have ads shown while the height is still
// 0.
class BannerStandIn final : public IMapAdBanner {
public:
    bool AdsShown() const override { return shown; }
    float BannerHeight() const override { return height; }
    bool shown = false;
    float height = 0;
};

// Each test starts from one known save, builds the screen with Build() and drives it through
// events and stepped time. Sounds, hands and events are recorded against the fixture's clock
// `now`, so timings are compared as differences from a start the test notes itself. A test that
// needs another save state changes it before Build().
class SceneScreenTest : public HomeButtonsTest {
protected:
    SceneScreenTest() {
        engine::AssetStore& store = engine::AssetStore::Instance();
        RegisterHelpSceneComponents();
        RegisterSceneTalkComponents();
        RegisterDecorateBtnTemplates(store);
        RegisterHelpSceneEffectTemplates(store);
        RegisterGiftBoxTemplates(store);
        RegisterHelpGameSceneUITemplates(store);
        // Bare panels under the names the screen opens, so a test can ask UIManager whether a
        // dialog is showing without building its real content. The lambda copies the pointer to a
        // string literal, which stays valid after the loop.
        for (const char* name : {"ExitUIPanel", "StoryScrollMapAlert"})
            store.RegisterTemplate(std::string("Main/") + name, [name](engine::Transform* parent) {
                engine::RectTransform* rt = StretchedRectNode(name, parent);
                rt->gameObject()->AddComponent<PlainTestPanel>();
                return rt->gameObject();
            });
        HelpGameSceneServices::Instance().InstallNeutral();
        // The service receives a pointer to a member of this fixture, so the destructor resets the
        // service while the banner still exists.
        StoryMapServices::Instance().SetAdBanner(&banner);
        EXPECT_TRUE(LoadShippedTasks());
        // The reload reports through a callback, so frames are stepped until it has run. Building
        // a screen earlier could read a configuration that is not there yet.
        bool reloaded = false;
        GameDataManager::Instance().HelpGameConfig->ReloadConfig([&] { reloaded = true; });
        EXPECT_TRUE(StepUntil([&] { return reloaded; }));
        // The default save stands in chapter 1 on the home view, past the new-player step. The
        // tests of the forced hand and of the first purchase set the guide step back to None
        // before they build.
        Progress().mCurrentHelpSceneId = 1;
        Progress().mHelpModule = false;
        Progress().mGuideStep = HelpGameGuideStep::HelpGameGuideStep_3;
        GameDataManager::Instance().SetHadShowHelpSceneTalk(1);
        GameDataManager::Instance().KeepGameData.CanExitHelp = true;
        SetStars(20, 20);
        // Fired() reads the list that Count fills for a name, so an event has to be registered
        // here before a test can count it.
        Count(QVObserver::MainSceneUI_FlyRewardBox);
        Count(QVObserver::HelpGame_HideGuideAlert);
        // Forced and plain hands arrive as different events with different payloads. They go into
        // separate lists so that a test can prove which of the two appeared, when, and where in
        // world space.
        EventManager::Instance().RegisterEvent<HelpGameGuideData>(
            EventName::NotifyHelpGuidePosition, EventManager::ValueHandler<HelpGameGuideData>::From(
                [this](const HelpGameGuideData& g) { forcedHands.push_back({now, g.WorldPosition}); }));
        EventManager::Instance().RegisterEvent<engine::Vector3>(
            EventName::SingleHandGuidePosition, EventManager::ValueHandler<engine::Vector3>::From(
                [this](const engine::Vector3& p) { plainHands.push_back({now, p}); }));
        EventManager::Instance().RegisterEvent(
            QVObserver::MainSceneUI_FlyRewardBox,
            EventManager::Handler::From([this](const EventObject& data) { rewardPayload = data; }));
    }
    // The order matters: panels close first, then the screen goes, then a few frames let delayed
    // work finish while the services are still installed. Only then are the services and the
    // shared game data put back. After Close() this relies on the reference testing false, so the
    // screen is not destroyed a second time.
    ~SceneScreenTest() override {
        UIManager::Instance().RemoveAllPsnelExcept(std::vector<std::string>{});
        if (screen) engine::DestroyImmediate(screen->gameObject());
        Advance(0.1f);
        HelpGameSceneServices::Instance().ResetForTests();
        StoryMapServices::Instance().ResetForTests();
        GameDataManager::Instance().KeepGameData.CanExitHelp = false;
        GameDataManager::Instance().BaseData.reset();
        ResU::ResetForTests();
    }

    // The screen as the home panel makes it, with its chapter scene loaded.
    HelpGameSceneUI* Build(bool waitForScene = true) {
        screen = BuildHelpGameSceneUI(canvasRect);
        // Layout checks pass false because they need only the first frame, not the chapter's
        // scene.
        if (waitForScene) {
            EXPECT_TRUE(SceneReady()) << "the chapter's scene";
        }
        return screen.get();
    }
    bool SceneReady() {
        // The manager is tested first because Preloaded() dereferences it, and it is null until a
        // first scene has arrived. The limit is five seconds of stepped time.
        return StepUntil([this] { return screen->decorateManager && !screen->isGroudLoading && Preloaded(); }, 5.0f);
    }
    bool Preloaded() const { return screen->waitBagroudLoadingAct.empty() && screen->decorateManager->initialised(); }
    bool Loaded(int chapter) {
        // The chapter id has to match as well: while a new chapter loads, the previous scene is
        // still the loaded one, so the other two conditions alone could be met by the wrong scene.
        return StepUntil([this, chapter] {
            return screen->curLoadedSceneId == chapter && !screen->isGroudLoading && screen->waitBagroudLoadingAct.empty();
        }, 5.0f);
    }
    int ScenesUnderRoot() const {
        int n = 0;
        for (int i = 0; i < screen->sceneRoot->childCount(); ++i) {
            engine::Transform* child = screen->sceneRoot->GetChild(i);
            // Children without a decorate manager are not scenes, and a scene already marked for
            // destruction may still hang under the root, so neither is counted.
            if (child->GetComponent<HGDecorateManager>() && !child->gameObject()->IsDestroyPending()) ++n;
        }
        return n;
    }
    void EnterMode() {
        // The event carries no argument, so the flag has to be set first for listeners to see the
        // new mode.
        Progress().mHelpModule = true;
        EventManager::Instance().FireNameEvent(QVObserver::HelpGame_ModuleChange);
    }
    // Lets one test build several screens in a row. It clears the mode flag, so the next Build()
    // starts on the home view, and leaves the rest of the save as it is; each case resets what it
    // depends on.
    void Close() {
        UIManager::Instance().RemoveAllPsnelExcept(std::vector<std::string>{});
        Progress().mHelpModule = false;
        engine::DestroyImmediate(screen->gameObject());
        Advance(0.1f);
    }
    // A purchase as the decoration announces it: recorded, then the event.
    void Buy(int id, int price, engine::Vector3 target) {
        Progress().RecordHadDecoratedId(id);
        // std::any_cast matches exact types, so the order and the types count: world position of
        // the target, id as int, price as int, then a vector. A float price, for example, would
        // not be read as an int.
        const std::vector<std::any> payload{target, id, price, engine::Vector3{0, 0, 0}};
        EventManager::Instance().FireObjectEvent(QVObserver::HelpGame_DecorateBtnClicked, payload);
    }
    // Returns every recorded hit, including those before `since`, which come out negative. Callers
    // running several cases therefore clear soundTimes before each one.
    std::vector<double> HitTimes(double since) {
        std::vector<double> hits;
        for (double t : soundTimes[HelpGameSceneUI::kStarHitSound]) hits.push_back(t - since);
        return hits;
    }
    static bool Blocked() { return UIManager::Instance().CheckPanelIsShow(HelpGameSceneUI::kIgnoreTouchPanel); }
    // A null reference counts as inactive. Only the object's own flag is read, so a hidden parent
    // does not change the answer.
    static bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
    static bool Shown(const engine::Ref<engine::Button>& b) { return b && b->gameObject()->activeSelf(); }
    size_t Fired(std::string_view name) { return fired[std::string(name)].size(); }

    struct Hand {
        double at;
        engine::Vector3 position;
    };
    engine::Ref<HelpGameSceneUI> screen;
    BannerStandIn banner;
    std::vector<Hand> forcedHands, plainHands;
    EventObject rewardPayload;
};

// ---- Loading ---------------------------------------------------------------------------------------

TEST_F(SceneScreenTest, OnlyTheSceneAskedForLastIsShownAndItsWaitersRunOnce) {
    // Chapter 2 is asked for before the first run asks for the shown chapter 1: 2's arrival is dropped.
    screen = BuildHelpGameSceneUI(canvasRect);
    screen->UpdateBackground(2, false);
    ASSERT_TRUE(SceneReady());
    EXPECT_EQ(screen->curLoadedSceneId, 1);
    EXPECT_EQ(screen->decorateManager->curSceneId, 1);
    Advance(0.2f);
    EXPECT_EQ(ScenesUnderRoot(), 1) << "the older arrival was destroyed";

    // Chapter 2 is asked for, then the loaded chapter again: the waiters run at once, and the late
    // arrival of 2 does not replace it.
    int runs = 0;
    // One waiter is queued before the request and one during the load. Going back to the chapter
    // already loaded must release both, within the call and without a frame in between, which
    // gives 2.
    screen->AddWaiter([&] { ++runs; });
    screen->UpdateBackground(2, false);
    screen->AddWaiter([&] { ++runs; });
    HGDecorateManager* shown = screen->decorateManager;
    screen->UpdateBackground(1, false);
    EXPECT_EQ(runs, 2);
    Advance(1.0f);
    EXPECT_EQ(runs, 2) << "nothing runs them again";
    EXPECT_EQ(screen->decorateManager, shown);
    EXPECT_EQ(screen->curLoadedSceneId, 1);
    EXPECT_EQ(ScenesUnderRoot(), 1);
}

TEST_F(SceneScreenTest, ANewChapterReplacesTheShownOneAndRunsTheWaitersWhenReady) {
    Build();
    HGDecorateManager* first = screen->decorateManager;
    int runs = 0;
    screen->AddWaiter([&] { ++runs; });
    screen->UpdateBackground(2, false);
    EXPECT_EQ(runs, 0) << "waits for the scene";
    EXPECT_EQ(screen->decorateManager, first) << "the previous scene stays until the new one arrives";
    ASSERT_TRUE(Loaded(2));
    EXPECT_EQ(runs, 1);
    EXPECT_NE(screen->decorateManager, first);
    EXPECT_EQ(screen->decorateManager->curSceneId, 2);
    Advance(0.1f);
    EXPECT_EQ(ScenesUnderRoot(), 1);
}

TEST_F(SceneScreenTest, EnteringTheModeDuringALoadWaitsForTheScene) {
    Build();
    // The save moves to chapter 2 with nothing bought and its talk marked as shown. The load is
    // started before the mode event, so the event finds the scene still missing.
    Progress().mCurrentHelpSceneId = 2;
    Progress().mHadDecoratedIdList->clear();
    GameDataManager::Instance().SetHadShowHelpSceneTalk(2);
    screen->UpdateBackground(2, false);
    EnterMode();
    EXPECT_NE(screen->animState(), 1) << "deferred to the new scene";
    ASSERT_TRUE(Loaded(2));
    Advance(0.05f);
    EXPECT_EQ(screen->animState(), 1);
}

// ---- Decoration mode and the hands -----------------------------------------------------------------

TEST_F(SceneScreenTest, ANewPlayerGetsTheForcedHandOnTheFirstDecoration) {
    struct Case {
        bool alreadyShown;
        double handAfter;
    };
    // The first case enters through the event; the second sets the shown state and asks for the
    // decorations directly. Skipping the entry brings the hand 0.4 s earlier: 1.28333 - 0.88333.
    for (const Case c : {Case{false, 1.28333}, Case{true, 0.88333}}) {
        SCOPED_TRACE(c.alreadyShown);
        Progress().mGuideStep = HelpGameGuideStep::HelpGameGuideStep_None;
        Progress().mHadDecoratedIdList->clear();
        forcedHands.clear();
        Build();
        EXPECT_FALSE(Shown(screen->exitBtn)) << "locked for a new player";
        EXPECT_FALSE(screen->storyMapBtn->interactable());
        // Set by hand instead of through EnterMode(), because the second case must not fire the
        // event.
        Progress().mHelpModule = true;
        const double start = now;
        if (c.alreadyShown) {
            screen->SetAnimState(1);
            screen->ShowDecorations();
        } else {
            EventManager::Instance().FireNameEvent(QVObserver::HelpGame_ModuleChange);
        }
        EXPECT_TRUE(Blocked());
        // Covers the 0.5 s the blocker outlives the hand plus 0.1 s of margin, so the first case
        // runs 1.88333 s.
        Advance(static_cast<float>(c.handAfter) + 0.6f);
        ASSERT_EQ(forcedHands.size(), 1u);
        EXPECT_NEAR(forcedHands[0].at - start, c.handAfter, 0.02);
        engine::Button* guide = screen->decorateManager->GetGuideFingerBtn();
        ASSERT_TRUE(guide);
        EXPECT_EQ(guide, screen->decorateManager->GetDecorationBtnScriptByID(1001)->decorationBtn.get());
        EXPECT_NEAR(forcedHands[0].position.x, guide->transform()->position().x, 0.5f);
        EXPECT_FALSE(Blocked()) << "the blocker goes 0.5 s after the hand";
        EXPECT_FALSE(screen->exitBtn->interactable());
        Close();
    }
}

TEST_F(SceneScreenTest, ChapterOneShowsThePlainHandAfterItsFirstTwoPurchasesWhileAStarIsLeft) {
    struct Case {
        int bought;
        int stars;
        bool hand;
    };
    // With nothing bought there is no plain hand even with 5 stars. After one or two purchases it
    // appears as long as at least one star is left, and with 0 stars it stays away.
    for (const Case c : {Case{0, 5, false}, Case{1, 5, true}, Case{2, 1, true}, Case{1, 0, false}}) {
        SCOPED_TRACE(::testing::Message() << c.bought << " bought, " << c.stars << " stars");
        Progress().mHadDecoratedIdList->clear();
        for (int i = 0; i < c.bought; ++i) Progress().mHadDecoratedIdList->push_back(1001 + i);
        SetStars(c.stars, c.stars);
        plainHands.clear();
        Build();
        EnterMode();
        Advance(2.0f);
        EXPECT_EQ(plainHands.size(), c.hand ? 1u : 0u);
        EXPECT_TRUE(Shown(screen->exitBtn)) << "the tutorial has started";
        EXPECT_FALSE(Blocked());
        Close();
    }
}

// ---- Purchase sequence -----------------------------------------------------------------------------

TEST(SceneScreenRules, StarsAndTheShortestHitTimeFollowThePrice) {
    // The star count follows the price but is held between 1 and 5: price 0 still sends one star,
    // and price 9 sends five.
    const int prices[] = {0, 1, 2, 3, 4, 9};
    const int stars[] = {1, 1, 2, 3, 5, 5};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(HelpGameSceneUI::StarCountForPrice(prices[i]), stars[i]) << prices[i];
    // Up to three stars share the floor of 0.5 s; each further star lowers it by 0.04 s, to 0.46
    // for four and 0.42 for five.
    const float minimum[] = {0.5f, 0.5f, 0.5f, 0.46f, 0.42f};
    for (int count = 1; count <= 5; ++count)
        EXPECT_NEAR(HelpGameSceneUI::MinHitTime(count), minimum[count - 1], 1e-5f) << count;
}

TEST_F(SceneScreenTest, EachStarStrikesAfterItsFlightTimeLaunchedATenthApart) {
    struct Case {
        int price;
        float distance;  // canvas units from the star counter: 100 per world unit
        std::vector<double> hits;
    };
    // Flight time is 0.05 s per world unit, but not below the minimum for the star count, and the
    // first hit comes 0.2 s after that. Price 4 sends five stars over 6 units: 0.3 becomes 0.42,
    // so hits run from 0.62 to 1.02. Price 2 has the 0.5 s floor and starts at 0.70. Price 1 over
    // 30 units keeps its 1.5 s and strikes at 1.70.
    const Case cases[] = {
        {4, 600, {0.62, 0.72, 0.82, 0.92, 1.02}},  // 6 units: 0.3 s raised to 0.42 s
        {2, 600, {0.70, 0.80}},
        {1, 3000, {1.70}},  // 30 units: 1.5 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        Progress().mHadDecoratedIdList->clear();
        soundTimes.clear();
        Build();
        EnterMode();
        // The entry into the mode has to be over before the clock is read, so that the measured
        // times belong to the purchase alone.
        Advance(1.5f);
        const engine::Vector3 from = screen->starFlyPosNode->transform()->position();
        const double start = now;
        Buy(1001, c.price, {from.x + c.distance, from.y, 0});
        Advance(0.05f);
        EXPECT_GE(screen->animator->transform()->childCount(), 2) << "the stars fly in the animator's layer";
        Advance(2.0f);
        const std::vector<double> hits = HitTimes(start);
        ASSERT_EQ(hits.size(), c.hits.size());
        for (size_t i = 0; i < hits.size(); ++i) EXPECT_NEAR(hits[i], c.hits[i], 0.03) << i;
        Advance(3.0f);
        Close();
    }
}

TEST_F(SceneScreenTest, TheFirstPurchaseStartsTheTutorialAndTheHandMovesToTheNextDecoration) {
    Progress().mGuideStep = HelpGameGuideStep::HelpGameGuideStep_None;
    Build();
    EnterMode();
    Advance(2.0f);
    EXPECT_FALSE(screen->exitBtn->gameObject()->activeSelf()) << "hidden while the tutorial waits";
    // Nobody presses the forced hand's panel in a test, so it is taken away by hand before the
    // purchase is announced.
    UIManager::Instance().RemovePanel(HelpGameSceneUI::kForceGuidePanel, {}, false);
    const engine::Vector3 target = screen->decorateManager->GetGuideFingerBtn()->transform()->position();
    plainHands.clear();
    Buy(1001, 1, target);
    // Checked with no frame stepped since the purchase: the guide step, the hidden alert and the
    // exit button must all change inside the event call itself.
    EXPECT_EQ(Progress().mGuideStep, HelpGameGuideStep::HelpGameGuideStep_1) << "before any star lands";
    EXPECT_EQ(Fired(QVObserver::HelpGame_HideGuideAlert), 1u);
    EXPECT_TRUE(screen->exitBtn->interactable());
    EXPECT_TRUE(screen->exitBtn->gameObject()->activeSelf()) << "the new player can leave";
    EXPECT_TRUE(Blocked());
    EXPECT_EQ(HelpGameSceneServices::Instance().neutralTasks().decorationChecks, 1);
    EXPECT_FALSE(Active(screen->forbidTouchObj)) << "cleared at once when the chapter goes on";
    ASSERT_TRUE(StepUntil([&] { return !plainHands.empty(); }, 6.0f));
    EXPECT_EQ(Progress().mGuideStep, HelpGameGuideStep::HelpGameGuideStep_2);
    engine::Button* next = screen->decorateManager->GetDecorationBtnScriptByID(1002)->decorationBtn.get();
    EXPECT_NEAR(plainHands[0].position.x, next->transform()->position().x, 0.5f);
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(Fired(QVObserver::MainSceneUI_FlyRewardBox), 0u);
}

TEST_F(SceneScreenTest, TheChapterEndFinishesTheChapterAndHandsTheRewardBoxOver) {
    // Two decorations are already bought, so 1003 is the purchase that completes chapter 1.
    Progress().mHadDecoratedIdList->assign({1001, 1002});
    Build();
    EnterMode();
    Advance(2.0f);
    ASSERT_TRUE(screen->rewardBoxSpineAni) << "the reward box arrived";
    const engine::Vector3 target = screen->decorateManager->GetGuideFingerBtn()->transform()->position();
    // With two bought and stars left, entering the mode has already shown a plain hand. Dropping
    // it here lets the check at the end speak only for the purchase.
    plainHands.clear();
    Buy(1003, 3, target);
    Advance(0.1f);
    EXPECT_TRUE(Active(screen->forbidTouchObj));
    ASSERT_TRUE(StepUntil([&] { return Fired(QVObserver::MainSceneUI_FlyRewardBox) > 0; }, 10.0f));
    EXPECT_EQ(Progress().mMaxFinishHelpSceneId, 1);
    EXPECT_TRUE(Active(screen->forbidTouchObj)) << "the exit clears it";
    EXPECT_FALSE(Blocked());
    EXPECT_FALSE(screen->rewardBoxSpineAni->gameObject()->activeSelf()) << "the copy flies instead";
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so a changed
    // payload fails an assertion. The payload holds the copy of the box first and the reward set
    // second.
    const auto* payload = std::any_cast<std::vector<std::any>>(&rewardPayload);
    ASSERT_TRUE(payload);
    ASSERT_EQ(payload->size(), 2u);
    const auto* copy = std::any_cast<engine::Ref<engine::GameObject>>(&(*payload)[0]);
    ASSERT_TRUE(copy && *copy);
    EXPECT_NE(copy->get(), screen->rewardBoxSpineAni->gameObject());
    auto* copySkeleton = (*copy)->GetComponent<engine::SkeletonGraphic>();
    ASSERT_TRUE(copySkeleton);
    EXPECT_TRUE(copySkeleton->AnimationState().data()) << "the copy plays the box's animations";
    EXPECT_TRUE(std::any_cast<RewardConfigSet>(&(*payload)[1]));
    EXPECT_TRUE(plainHands.empty()) << "no hand and no new button at the end";

    // The home panel calls the exit after the hand-over: the blocker goes, the module's back plays.
    screen->OnExit();
    EXPECT_FALSE(Active(screen->forbidTouchObj));
    EXPECT_EQ(screen->animState(), 2);
    Advance(0.6f);
    EXPECT_FALSE(screen->animator->gameObject()->activeSelf());
}

// ---- Layout, back key, buttons ---------------------------------------------------------------------

TEST_F(SceneScreenTest, TheBottomBarClearsTheBanner) {
    struct Case {
        bool adsShown;
        float liveHeight;
        float storedHeight;
        float offset;
    };
    GameDataManager::Instance().BaseData = std::make_unique<BaseData>();
    // The offset is the banner's height plus 4, or 172 when that height is 0. With ads shown the
    // live height counts (150 gives 154), otherwise the stored one (120 gives 124). In the last
    // case ads are shown at height 0, and the stored 90 is not used as a fallback: 172.
    for (const Case c : {Case{false, 0, 0, 172}, Case{true, 150, 0, 154}, Case{false, 0, 120, 124},
                         Case{true, 0, 90, 172}}) {
        SCOPED_TRACE(::testing::Message() << c.liveHeight << " / " << c.storedHeight);
        banner.shown = c.adsShown;
        banner.height = c.liveHeight;
        GameDataManager::Instance().BaseData->AdBannerHeight = c.storedHeight;
        Build(false);
        Step();
        EXPECT_NEAR(screen->bottomHub->localPosition().y, screen->bottomHubPreLocalPosition.y + c.offset, 0.01f);
        EXPECT_NEAR(screen->exitReviewOldBtn->transform()->localPosition().y,
                    screen->exitReviewOldBtnPreLocalPosition.y + c.offset, 0.01f);
        Close();
    }
}

TEST_F(SceneScreenTest, TheBackKeyLeavesTheReviewTheModeOrOffersToQuit) {
    Build();
    EventManager& e = EventManager::Instance();
    // On the home view: the quit dialog.
    e.FireNameEvent(QVObserver::System_Escape);
    EXPECT_TRUE(StepUntil([] { return UIManager::Instance().CheckPanelIsShow("ExitUIPanel"); }, 1.0f));
    UIManager::Instance().RemovePanel("ExitUIPanel", {}, false);

    EnterMode();
    Advance(2.0f);
    // While a dialogue is open: nothing.
    engine::RectTransform* talk = RectNode("Talk", screen->transform(), {10, 10});
    // A plain node serves as the dialogue. Hiding it below is enough to free the back key again;
    // the reference itself stays set.
    screen->talkObj = talk->gameObject();
    e.FireNameEvent(QVObserver::System_Escape);
    EXPECT_TRUE(Progress().mHelpModule);
    talk->gameObject()->SetActive(false);

    // While an earlier chapter is reviewed: back to the current one.
    screen->RefreshToOldScene(2);
    ASSERT_TRUE(Loaded(2));
    EXPECT_TRUE(Shown(screen->exitReviewOldBtn));
    EXPECT_FALSE(Shown(screen->storyMapBtn));
    // The module's exit is hidden during the review, and a press that still came does nothing
    // (before, it left the module with chapter 2's room under the current entrance).
    EXPECT_FALSE(Shown(screen->exitBtn));
    // Invoke calls the listeners directly, so the press arrives although the button is hidden.
    screen->exitBtn->onClick().Invoke();
    EXPECT_TRUE(Progress().mHelpModule);
    // The buttons swap back within the call, while the scene of chapter 1 still has to load, hence
    // the wait only after these checks.
    e.FireNameEvent(QVObserver::System_Escape);
    EXPECT_FALSE(Shown(screen->exitReviewOldBtn));
    EXPECT_TRUE(Shown(screen->storyMapBtn));
    EXPECT_TRUE(Shown(screen->exitBtn)) << "back as it was";
    ASSERT_TRUE(Loaded(1));
    EXPECT_TRUE(Progress().mHelpModule);

    // Otherwise it leaves the module.
    e.FireNameEvent(QVObserver::System_Escape);
    EXPECT_FALSE(Progress().mHelpModule);
    EXPECT_EQ(screen->animState(), 2);
}

TEST_F(SceneScreenTest, TheButtonsStillWorkAfterADisableAndEnable) {
    Build();
    EnterMode();
    Advance(2.0f);
    screen->gameObject()->SetActive(false);
    Step();
    screen->gameObject()->SetActive(true);
    Advance(2.0f);
    ASSERT_TRUE(screen->exitBtn->interactable());
    screen->exitBtn->onClick().Invoke();
    EXPECT_FALSE(Progress().mHelpModule) << "the exit button leaves the module";
    // One listener per button, however often the screen was enabled.
    Progress().mHelpModule = true;
    // This time no frame passes between disable and enable, so the listeners must be right
    // straight after the calls. Two of them would flip the mode off and on again, leaving it true.
    screen->gameObject()->SetActive(false);
    screen->gameObject()->SetActive(true);
    screen->exitBtn->onClick().Invoke();
    EXPECT_FALSE(Progress().mHelpModule) << "toggled once, not twice";
}

}  // namespace
}  // namespace tessavel::testing
