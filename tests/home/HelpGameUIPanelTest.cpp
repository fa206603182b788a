// The home panel on stepped time: the view switch and its delays, the back key's gate, the first
// frame's queue, the per-frame pop-up choice, and the receive animations with stand-in fly panels.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gamedata/seams/AppServices.h"
#include "board/core/PlayCountServices.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/ui/PopQueueManager.h"
#include "engine/assets/Template.h"
#include "base/rewards/RewardConfig.h"
#include "gameui/giftbox/GiftBoxContent.h"
#include "gameui/rewards/AwardPanels.h"
#include "home/HelpGameUIPanel.h"
#include "gamedata/home/ChapterReward.h"
#include "home/HomeButtonsTestSupport.h"
#include "home/HomePanelServices.h"
#include "home/HomePopPanels.h"
#include "level/finish/FinishEvents.h"
#include "gamedata/records/FragmentData.h"

namespace tessavel::testing {
namespace {

// Builds a bare home panel in code and drives it with events and stepped time, while recorders
// stand in for the pop-up actions, the leaderboard gain and the fly panels. The fixture installs
// these before OpenHome, because the panel queues types in its first frame. After that the module
// flag with its change event opens and closes the dispatch, and the open dispatch hands queued
// types to the recorder. The queue, services and events are shared singletons, so tests and table
// rows reset what they touched. ChapterRewardTest adds the gift box on the same base.
constexpr const char* kTestChange = R"({"name": "Change", "layers": [{"name": "Base", "default": "Idle",
  "any": [{"trigger": "Show", "to": "Idle"}, {"trigger": "Hide", "to": "Idle"}],
  "states": [{"name": "Idle", "duration": 1.0, "loop": true}]}]})";

// Records what the panel hands on to the features' actions; removes nothing unless told.
class RecordedFeaturePops final : public IHomeFeaturePops {
public:
    // Stands for every type's action.
    void AddTo(HomePopActionList& list) {
        // Registers the values 0 to 64, both ends included, so a dispatched type in that range
        // lands in runs. The actions hold a pointer to this recorder, so it must outlive the list;
        // the fixture resets the services in its destructor, while the recorder still exists.
        for (int t = 0; t <= 64; ++t) list.Add(PopType(t), [this](PopType type) { Run(type); });
    }
    // By default the type stays queued after its action ran, like a pop-up still waiting for the
    // player. That lets a test check that the panel does not dispatch the same type again each
    // frame.
    void Run(PopType type) {
        runs.push_back(type);
        if (removeAtOnce) PopQueueManager::Instance().RemovePopType(type);
    }
    void CheckAddNewPop() override { ++checks; }
    bool DailyTaskAwardsWaiting() override { return awardsWaiting; }
    std::vector<PopType> runs;
    int checks = 0;
    bool removeAtOnce = false;
    bool awardsWaiting = false;
};

// The combo points' gain, as the leaderboard would count it: a true count and a shown one.
class CountedGain final : public IHomeGain {
public:
    bool IsOpen() override { return true; }
    int Count() override { return count; }
    int ShownCount() override { return shown; }
    // The gain to animate is count minus shown, and this closes the gap. With 7 and 3 there are 4
    // points to show; afterwards shown is 7 and nothing is left.
    void MarkShown() override { shown = count; }
    int count = 0;
    int shown = 0;
};

// A fly panel that keeps the request it was given; the test lands the flight.
struct FlyRequests {
    std::function<void()> piecesCallback;
    GetPiecesStruct pieces;
    std::function<void()> comboCallback;
    // Kept as a list rather than as the last request, so a test can tell one request from several.
    std::vector<GetCoinRewardData> awards;
};

class HelpGameUIPanelTest : public HomeButtonsTest {
protected:
    HelpGameUIPanelTest() {
        PopQueueManager::Instance().ResetForTests();
        AppServices::Instance().SetAds(&ads_);
        AppServices::Instance().SetAnalytics(&analytics);
        // The neutral services go in first and the test's own recorders after them, so the
        // recorders are the ones left in place.
        HomePanelServices::Instance().InstallNeutral();
        HomePanelServices::Instance().SetFeaturePops(&pops);
        pops.AddTo(HomePanelServices::Instance().popActions());
        HomePanelServices::Instance().SetLeaderboardGains(&combo);
        GameDataManager& data = GameDataManager::Instance();
        if (!data.FragmentData) data.FragmentData = std::make_unique<FragmentData>();
        data.KeepGameData.CanCheckOtherPopPanel = true;
        data.KeepGameData.CanExitHelp = false;
        Progress().mHelpModule = false;
        engine::AssetStore& store = engine::AssetStore::Instance();
        // The template is a builder function, so each opening gets a newly built panel with no
        // state from the one before.
        store.RegisterTemplate("Main/HelpGameUIPanel", [this](engine::Transform* parent) { return BuildPanel(parent); });
        Count(QVObserver::System_Escape);
        Count(EventName::ShowHelpGameEntranceChat);
    }
    // The panels are removed and time is stepped first, while the ads, analytics and services they
    // may still call are in place. Only then are the pointers withdrawn, because those objects are
    // members and die with the fixture.
    ~HelpGameUIPanelTest() override {
        UIManager::Instance().RemoveAllPsnelExcept(std::vector<std::string>{});
        Advance(0.1f);
        PopQueueManager::Instance().ResetForTests();
        HomePanelServices::Instance().ResetForTests();
        AppServices::Instance().SetAds(nullptr);
        AppServices::Instance().SetAnalytics(nullptr);
        GameDataManager& data = GameDataManager::Instance();
        data.KeepGameData.CanCheckOtherPopPanel = false;
        data.KeepGameData.CanExitHelp = false;
        data.FragmentData.reset();
    }

    engine::GameObject* BuildPanel(engine::Transform* parent) {
        engine::RectTransform* root = StretchedRectNode("HelpGameUIPanel", parent);
        // The root stays inactive while it is put together and is activated last, so the panel
        // does not start before its animator, icons and talk layer exist.
        root->gameObject()->SetActive(false);
        root->gameObject()->AddComponent<engine::CanvasGroup>();
        auto* panel = root->gameObject()->AddComponent<HelpGameUIPanel>();
        StretchedRectNode(HelpGameUIPanel::kTalkShowLayer, root);
        engine::RectTransform* change = StretchedRectNode("HelpGameChange", root);
        change->gameObject()->AddComponent<engine::CanvasGroup>();
        auto* animator = change->gameObject()->AddComponent<engine::Animator>();
        // The controller answers both Show and Hide with the same looping Idle state, so the tests
        // judge a switch by AnimState and the canvas group's alpha, not by a clip.
        animator->SetController(engine::AnimatorController::FromJson(kTestChange, nullptr));
        panel->_helpGameChangeAnimator = animator;
        panel->_pieceIconTransform = RectNode("PieceIcon", root, {80, 80});
        panel->_rankIconTransform = RectNode("RankIcon", root, {80, 80});
        root->gameObject()->SetActive(true);
        return root->gameObject();
    }

    // Opens the home and runs its first frame; the types it queued are taken out again unless kept.
    HelpGameUIPanel* OpenHome(bool keepFirstQueue = false) {
        HelpGameUIPanel* home = Open<HelpGameUIPanel>("HelpGameUIPanel");
        EXPECT_TRUE(home);
        if (!home) return nullptr;
        EXPECT_TRUE(StepUntil([&] { return home->started(); }, 1.0f));
        // The first frame queues these five types every time. Left in the queue, they would
        // compete with the type a test adds itself once the dispatch opens.
        if (!keepFirstQueue)
            for (PopType t : {PopType::ReceivePieces, PopType::ReceiveCombo, PopType::HelpPreThreeGuide,
                              PopType::DailyNewMonth, PopType::CompAllLevelGamePlay})
                PopQueueManager::Instance().RemovePopType(t);
        return home;
    }
    // The first return to the home view and its settling 0.5 s later.
    void Settle() {
        // Relies on the module flag being off, so the event counts as a return to the home view.
        // The 0.6 s cover the 0.5 s delay with some margin, after which the dispatch is open.
        EventManager::Instance().FireNameEvent(QVObserver::HelpGame_ModuleChange);
        Advance(0.6f);
    }
    float ChangeAlpha(HelpGameUIPanel* home) {
        return home->_helpGameChangeAnimator->gameObject()->GetComponent<engine::CanvasGroup>()->alpha();
    }
    static bool Queued(PopType type) { return PopQueueManager::Instance().HavePopType(type); }
    static KeepGameData& Keep() { return GameDataManager::Instance().KeepGameData; }

    // Each builder registers its listener while its panel is being built, so a request fired after
    // the opening reaches it. The listeners keep a reference to fly; a test with one fly per row
    // must drop them before the row ends.
    void RegisterFlyPanels(FlyRequests& fly) {
        engine::AssetStore& store = engine::AssetStore::Instance();
        store.RegisterTemplate("Main/FinishGetPiecesUIPanel", [&fly](engine::Transform* parent) {
            engine::RectTransform* rt = StretchedRectNode("FinishGetPiecesUIPanel", parent);
            rt->gameObject()->AddComponent<PlainTestPanel>();
            EventManager::Instance().RegisterEvent<GetPiecesStruct>(
                EventName::FinishGetPieceStartPosition, EventManager::ValueHandler<GetPiecesStruct>::From(
                    [&fly](const GetPiecesStruct& r) { fly.pieces = r, fly.piecesCallback = r.Callback; }));
            return rt->gameObject();
        });
        store.RegisterTemplate("Main/FinishGetComboUIPanel", [&fly](engine::Transform* parent) {
            engine::RectTransform* rt = StretchedRectNode("FinishGetComboUIPanel", parent);
            rt->gameObject()->AddComponent<PlainTestPanel>();
            EventManager::Instance().RegisterEvent<GetComboStruct>(
                EventName::FinishGetComboEndPosition, EventManager::ValueHandler<GetComboStruct>::From(
                    [&fly](const GetComboStruct& r) { fly.comboCallback = r.Callback; }));
            return rt->gameObject();
        });
        store.RegisterTemplate("Main/FinishGetAwardUIPanel", [&fly](engine::Transform* parent) {
            engine::RectTransform* rt = StretchedRectNode("FinishGetAwardUIPanel", parent);
            rt->gameObject()->AddComponent<PlainTestPanel>();
            EventManager::Instance().RegisterEvent<GetCoinRewardData>(
                EventName::GetAward, EventManager::ValueHandler<GetCoinRewardData>::From(
                    [&fly](const GetCoinRewardData& r) { fly.awards.push_back(r); }));
            return rt->gameObject();
        });
    }

    RecordedFeaturePops pops;
    CountedGain combo;
    KeptAnalytics analytics;

private:
    NoAds ads_;
};

// ---- View switch -----------------------------------------------------------------------------------

TEST_F(HelpGameUIPanelTest, TheFirstReturnIsImmediateAndLaterOnesWaitForTheTransition) {
    HelpGameUIPanel* home = OpenHome();
    ASSERT_TRUE(home);
    ASSERT_TRUE(Keep().HelpTalkLayer);
    EXPECT_EQ(Keep().HelpTalkLayer->gameObject()->name(), HelpGameUIPanel::kTalkShowLayer);
    // AnimState is 0 until the first switch. Below it becomes 2 on a return to the home view and 1
    // on entering the module.
    EXPECT_EQ(home->AnimState(), 0);
    EXPECT_FLOAT_EQ(ChangeAlpha(home), 0);

    // First return: the transition hides at once, the dispatch opens 0.5 s later, no sound stops.
    EventManager::Instance().FireNameEvent(QVObserver::HelpGame_ModuleChange);
    EXPECT_EQ(home->AnimState(), 2);
    EXPECT_FLOAT_EQ(ChangeAlpha(home), 1);
    Step();
    EXPECT_TRUE(Keep().CanExitHelp);
    EXPECT_TRUE(home->canStopSound());
    EXPECT_FALSE(home->canShowPop());
    // The advances of 0.45 s and 0.1 s bracket the 0.5 s delay: the dispatch is still closed after
    // the first and open after the second.
    Advance(0.45f);
    EXPECT_FALSE(home->canShowPop());
    Advance(0.1f);
    EXPECT_TRUE(home->canShowPop());
    EXPECT_EQ(fired[std::string(EventName::ShowHelpGameEntranceChat)].size(), 1u);
    // A second return with the home view already shown changes nothing.
    EventManager::Instance().FireNameEvent(QVObserver::HelpGame_ModuleChange);
    EXPECT_TRUE(Keep().CanExitHelp);

    // Into the module: the transition shows once, the dispatch closes, the back key waits 0.5 s.
    Progress().mHelpModule = true;
    EventManager::Instance().FireNameEvent(QVObserver::HelpGame_ModuleChange);
    // Fired twice on purpose. The single enter_story record shows that the repeated event does not
    // run the switch again.
    EventManager::Instance().FireNameEvent(QVObserver::HelpGame_ModuleChange);
    EXPECT_EQ(home->AnimState(), 1);
    EXPECT_EQ(analytics.SentNames(), std::vector<std::string>{"enter_story"});
    EXPECT_FALSE(home->canShowPop());
    EXPECT_FALSE(Keep().CanExitHelp);
    Advance(0.45f);
    EXPECT_FALSE(Keep().CanExitHelp);
    // The transition still covers the screen at 0.45 s. Its alpha drops to 0 in the same window in
    // which the back key is released.
    EXPECT_FLOAT_EQ(ChangeAlpha(home), 1);
    Advance(0.1f);
    EXPECT_TRUE(Keep().CanExitHelp);
    EXPECT_FLOAT_EQ(ChangeAlpha(home), 0);

    // Back out: 0.4 s before "Hide", then 0.5 s before the dispatch opens.
    Progress().mHelpModule = false;
    EventManager::Instance().FireNameEvent(QVObserver::HelpGame_ModuleChange);
    EXPECT_FALSE(Keep().CanExitHelp);
    Advance(0.35f);
    EXPECT_FALSE(Keep().CanExitHelp);
    Advance(0.1f);
    EXPECT_TRUE(Keep().CanExitHelp);
    // The two delays add up: Hide comes at 0.4 s and the dispatch opens 0.5 s later, at 0.9 s. The
    // advances so far make 0.85 s, still closed, and the next one reaches 1.0 s.
    Advance(0.4f);
    EXPECT_FALSE(home->canShowPop());
    Advance(0.15f);
    EXPECT_TRUE(home->canShowPop());
}

TEST_F(HelpGameUIPanelTest, TheBackKeyActsOnlyWhileTheModuleMayBeLeft) {
    HelpGameUIPanel* home = OpenHome();
    ASSERT_TRUE(home);
    const std::string escape(QVObserver::System_Escape);
    // No return to the home view has happened yet and CanExitHelp starts out false, so the key is
    // swallowed without an escape event.
    home->OnKeyBack(0);
    EXPECT_TRUE(fired[escape].empty());
    Settle();
    home->OnKeyBack(0);
    EXPECT_EQ(fired[escape].size(), 1u);

    Progress().mHelpModule = true;
    EventManager::Instance().FireNameEvent(QVObserver::HelpGame_ModuleChange);
    // Entering the module locks the key for 0.5 s. At 0.3 s the press adds no event, so the count
    // stays 1; at 0.6 s the next press goes through.
    Advance(0.3f);
    home->OnKeyBack(0);
    EXPECT_EQ(fired[escape].size(), 1u);
    Advance(0.3f);
    home->OnKeyBack(0);
    EXPECT_EQ(fired[escape].size(), 2u);
}

// ---- First frame -----------------------------------------------------------------------------------

TEST_F(HelpGameUIPanelTest, TheFirstFrameQueuesByTheRecords) {
    struct Case {
        const char* name;
        int preRecordGold;
        bool waitEvaluation;
        bool waitLimitOffer;
        std::int64_t lastLimitShow;
        bool gold, evaluation, limitOffer;
    };
    const Case cases[] = {
        {"nothing waiting", 0, false, false, 0, false, false, false},
        {"coins recorded below the balance", 150, false, false, 0, true, false, false},
        {"coins recorded at the balance", 200, false, false, 0, false, false, false},
        {"a rating waits", 0, true, false, 0, false, true, false},
        {"the limited offer's first day is only recorded", 0, false, true, 0, false, false, true},
        {"the limited offer on a later day", 0, false, true, 5, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameDataManager& data = GameDataManager::Instance();
        // With a balance of 200, a recorded 150 means coins not shown yet and queues the
        // animation. A recorded 200 leaves no difference, and 0 counts as no record at all.
        SetGold(200);
        data.UserData->PreRecordGoldCount = c.preRecordGold;
        data.FragmentData->WaitShowEvaluation = c.waitEvaluation;
        data.FragmentData->WaitShowLimitRemoveAd = c.waitLimitOffer;
        data.FragmentData->LastAutoShowLimitRemoveAdTime = c.lastLimitShow;
        // The recorder lives through all rows, so its count is reset for the one check expected in
        // this row's first frame.
        pops.checks = 0;
        HelpGameUIPanel* home = OpenHome(true);
        ASSERT_TRUE(home);
        for (PopType t : {PopType::ReceivePieces, PopType::ReceiveCombo, PopType::HelpPreThreeGuide,
                          PopType::DailyNewMonth, PopType::CompAllLevelGamePlay})
            EXPECT_TRUE(Queued(t)) << int(t);
        EXPECT_EQ(Queued(PopType::ReceiveGold), c.gold);
        EXPECT_EQ(Queued(PopType::Evaluation), c.evaluation);
        // A last time of 0 means the offer was never shown: the visit then only writes the time.
        // With 5 already there the offer is queued. The time moves forward in both cases.
        EXPECT_EQ(Queued(PopType::LimitRemoveAd), c.limitOffer && c.lastLimitShow >= 1);
        if (c.limitOffer) {
            EXPECT_GT(data.FragmentData->LastAutoShowLimitRemoveAdTime, c.lastLimitShow);
        }
        // The waiting flags are used up by the first frame, so the next visit to the home does not
        // queue the same pop-ups again.
        EXPECT_FALSE(data.FragmentData->WaitShowEvaluation);
        EXPECT_FALSE(data.FragmentData->WaitShowLimitRemoveAd);
        // The daily-task check at once, then every second.
        EXPECT_EQ(pops.checks, 1);
        // One check ran at the start and two more follow at 1 s and 2 s, which makes 3. The extra
        // 0.05 s keeps the second one clear of the edge.
        Advance(2.05f);
        EXPECT_EQ(pops.checks, 3);
        UIManager::Instance().RemovePanel("HelpGameUIPanel", {}, false);
        Advance(0.1f);
        PopQueueManager::Instance().ResetForTests();
    }
}

// ---- Dispatch --------------------------------------------------------------------------------------

TEST_F(HelpGameUIPanelTest, AGuideTypeIsDispatchedOnceAndAgainAfterAnEmptyQueue) {
    HelpGameUIPanel* home = OpenHome();
    ASSERT_TRUE(home);
    Settle();
    PopQueueManager::Instance().AddPopType(PopType::RankUnlock);
    // Many frames pass in 0.2 s while the type stays queued, yet one run is recorded, because the
    // panel remembers its last choice in prePopType and skips it.
    Advance(0.2f);
    EXPECT_EQ(pops.runs, std::vector<PopType>{PopType::RankUnlock});
    EXPECT_EQ(home->prePopType(), PopType::RankUnlock);
    // Its button removes it; the empty queue resets the choice, and the type queued again goes again.
    PopQueueManager::Instance().RemovePopType(PopType::RankUnlock);
    // This step with an empty queue is needed: it resets the remembered choice. If the type were
    // removed and queued again within one frame, it would still equal the last choice and would
    // not be dispatched.
    Step();
    EXPECT_EQ(home->prePopType(), PopType::None);
    PopQueueManager::Instance().AddPopType(PopType::RankUnlock);
    Advance(0.1f);
    EXPECT_EQ(pops.runs.size(), 2u);
}

TEST_F(HelpGameUIPanelTest, NothingIsDispatchedWhileTheHomeIsNotIdle) {
    HelpGameUIPanel* home = OpenHome();
    ASSERT_TRUE(home);
    // One condition that must hold the dispatch back, with a way to close it and a way to open it
    // again.
    struct Gate {
        const char* name;
        std::function<void()> close, open;
    };
    const Gate gates[] = {
        {"a second panel", [] { homepop::ShowTouchBlocker(); }, [] { homepop::RemoveTouchBlocker(); }},
        {"the decoration module", [] { Progress().mHelpModule = true; }, [] { Progress().mHelpModule = false; }},
        {"other pop-ups not yet allowed", [] { Keep().CanCheckOtherPopPanel = false; },
         [] { Keep().CanCheckOtherPopPanel = true; }},
    };
    Settle();
    PopQueueManager::Instance().AddPopType(PopType::RankUnlock);
    for (const Gate& g : gates) {
        SCOPED_TRACE(g.name);
        pops.runs.clear();
        // Emptying the queue and stepping once clears the choice remembered from the previous
        // gate. Without it the type would count as already dispatched, and the check after opening
        // would fail.
        PopQueueManager::Instance().RemovePopType(PopType::RankUnlock);
        Step();
        PopQueueManager::Instance().AddPopType(PopType::RankUnlock);
        // Closed right after the type is queued, with no step between, so the dispatch has no
        // frame in which it could run first.
        g.close();
        Advance(0.3f);
        EXPECT_TRUE(pops.runs.empty());
        g.open();
        Advance(0.3f);
        EXPECT_EQ(pops.runs.size(), 1u);
    }
}

TEST_F(HelpGameUIPanelTest, FinishedDailyTasksQueueTheBoardOnBackToMain) {
    HelpGameUIPanel* home = OpenHome();
    ASSERT_TRUE(home);
    EventManager::Instance().FireNameEvent(EventName::BackToMain);
    EXPECT_FALSE(Queued(PopType::DailyNewTask));
    // The first event found nothing waiting and queued nothing. The answer is asked for again at
    // each return, so changing it here is enough for the second event.
    pops.awardsWaiting = true;
    EventManager::Instance().FireNameEvent(EventName::BackToMain);
    EXPECT_TRUE(Queued(PopType::DailyNewTask));
}

// ---- Receive animations ----------------------------------------------------------------------------

TEST_F(HelpGameUIPanelTest, PiecesFlyAndTheChatBubbleFollowsTheFirstAffordableDecoration) {
    // The bubble belongs to the moment the first decoration becomes affordable. Going from 1 to 3
    // crosses the price of 2, so it shows; going from 2 to 4 does not cross it, so it stays away.
    struct Case {
        const char* name;
        int shown, stars;
        bool chat;
    };
    // Two decorations at 2 pieces each.
    const Case cases[] = {
        {"the new balance buys the first decoration", 1, 3, true},
        {"the old balance could already buy one", 2, 4, false},
    };
    FlyRequests fly;
    RegisterFlyPanels(fly);
    SceneOneSells({2, 2});
    const std::string chat(EventName::ShowHelpGameEntranceChat);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetStars(c.stars, c.shown);
        HelpGameUIPanel* home = OpenHome();
        ASSERT_TRUE(home);
        fired[chat].clear();
        // The callback of the previous row must go, or the wait below would end at once and land
        // an old flight.
        fly.piecesCallback = {};
        PopQueueManager::Instance().AddPopType(PopType::ReceivePieces);
        // Called directly, since the dispatch stays closed without Settle; the type is queued by
        // hand only so that its removal can be checked.
        home->PlayReceivePiecesAnim();
        EXPECT_TRUE(Shown(homepop::kIgnoreTouchPanel));
        ASSERT_TRUE(StepUntil([&] { return bool(fly.piecesCallback); }, 2.0f));
        EXPECT_EQ(fly.pieces.Count, c.stars - c.shown);
        EXPECT_EQ(fly.pieces.Target.get(), home->_pieceIconTransform.get());
        // The shown balance must hold its old value for the whole flight. It jumps to the true one
        // inside the landing callback.
        EXPECT_EQ(GameDataManager::Instance().ShowStarCount(), c.shown);
        fly.piecesCallback();
        EXPECT_EQ(GameDataManager::Instance().ShowStarCount(), c.stars);
        // The type stays queued for 1 s after the landing: it is still there at 0.9 s and gone at
        // 1.1 s, together with the touch blocker.
        Advance(0.9f);
        EXPECT_TRUE(Queued(PopType::ReceivePieces));
        Advance(0.2f);
        EXPECT_FALSE(Queued(PopType::ReceivePieces));
        EXPECT_FALSE(Shown(homepop::kIgnoreTouchPanel));
        EXPECT_EQ(fired[chat].size(), c.chat ? 1u : 0u);
        UIManager::Instance().RemoveAllPsnelExcept(std::vector<std::string>{});
        Advance(0.1f);
        PopQueueManager::Instance().ResetForTests();
    }
}

TEST_F(HelpGameUIPanelTest, PiecesWithoutAFlyPanelAreCountedInAtOnce) {
    // A builder that returns null makes the fly panel impossible to open. The pieces must still be
    // counted in and the queue and blocker released, or the home would stay locked.
    engine::AssetStore::Instance().RegisterTemplate("Main/FinishGetPiecesUIPanel", [](engine::Transform*) {
        return static_cast<engine::GameObject*>(nullptr);
    });
    SetStars(5, 1);
    HelpGameUIPanel* home = OpenHome();
    ASSERT_TRUE(home);
    PopQueueManager::Instance().AddPopType(PopType::ReceivePieces);
    // The counter sits in a shared service and may already hold pieces from earlier, so only the
    // difference is checked: 5 - 1 = 4.
    const int piecesBefore = PlayCountServices::Instance().countedDailyTasks().gotPieces;
    home->PlayReceivePiecesAnim();
    Advance(1.5f);
    EXPECT_EQ(GameDataManager::Instance().ShowStarCount(), 5);
    EXPECT_FALSE(Queued(PopType::ReceivePieces));
    EXPECT_FALSE(Shown(homepop::kIgnoreTouchPanel));
    EXPECT_EQ(PlayCountServices::Instance().countedDailyTasks().gotPieces - piecesBefore, 4);
}

TEST_F(HelpGameUIPanelTest, CoinsAreTakenBackForTheAwardPanelAndKeptWhenItCannotOpen) {
    struct Case {
        const char* name;
        bool panel;
    };
    for (const Case& c : {Case{"the award panel counts them in", true}, Case{"no award panel", false}}) {
        SCOPED_TRACE(c.name);
        FlyRequests fly;
        if (c.panel)
            RegisterFlyPanels(fly);
        else
            engine::AssetStore::Instance().RegisterTemplate("Main/FinishGetAwardUIPanel", [](engine::Transform*) {
                return static_cast<engine::GameObject*>(nullptr);
            });
        SetGold(500);
        // A record of 300 under a balance of 500 leaves 200 coins to show, which is why the home's
        // first frame queues ReceiveGold.
        GameDataManager::Instance().UserData->PreRecordGoldCount = 300;
        HelpGameUIPanel* home = OpenHome();
        ASSERT_TRUE(home);
        ASSERT_TRUE(Queued(PopType::ReceiveGold));
        home->PlayReceiveGoldAnim();
        // The balance is set back to 300 at once, so that the award panel can add the 200 without
        // counting them twice.
        EXPECT_EQ(GameDataManager::Instance().UserData->GetItemCount(ItemType::Gold), 300);
        Advance(0.5f);
        EXPECT_FALSE(Queued(PopType::ReceiveGold));
        EXPECT_FALSE(Shown(homepop::kIgnoreTouchPanel));
        if (c.panel) {
            ASSERT_EQ(fly.awards.size(), 1u);
            EXPECT_EQ(fly.awards[0].Coin, 200);
            EXPECT_EQ(fly.awards[0].IconIndex, 1);
        } else {
            // With no panel to add them, the 200 coins have to return to the balance, and the
            // record is cleared to 0 so that they are not offered again.
            EXPECT_EQ(GameDataManager::Instance().UserData->GetItemCount(ItemType::Gold), 500);
            EXPECT_EQ(GameDataManager::Instance().UserData->PreRecordGoldCount, 0);
        }
        UIManager::Instance().RemoveAllPsnelExcept(std::vector<std::string>{});
        Advance(0.1f);
        PopQueueManager::Instance().ResetForTests();
        // Drops the listeners that refer to this row's fly before it goes out of scope.
        EventManager::Instance().Destroy();
    }
}

TEST_F(HelpGameUIPanelTest, TheCombinedRoutineWithNothingToShowOpensNoBlocker) {
    HelpGameUIPanel* home = OpenHome();
    ASSERT_TRUE(home);
    PopQueueManager::Instance().AddPopType(PopType::ReceiveCombo);
    home->StartCoroutine(home->PlayReceiveComboAndOthersAnim());
    // Checked before any step: the routine must find out that nothing is to be shown before it
    // puts up the blocker. One step later it has removed its type from the queue.
    EXPECT_FALSE(Shown(homepop::kIgnoreTouchPanel));
    EXPECT_EQ(home->doAnimCount(), 0);
    Step();
    EXPECT_FALSE(Queued(PopType::ReceiveCombo));
}

TEST_F(HelpGameUIPanelTest, TheCombinedRoutineWaitsForItsFlightsAtMostTenSeconds) {
    struct Case {
        const char* name;
        bool land;
    };
    for (const Case& c : {Case{"the combo points land", true}, Case{"the fly panel never reports", false}}) {
        SCOPED_TRACE(c.name);
        FlyRequests fly;
        RegisterFlyPanels(fly);
        // Set again for each row, because landing marks the gain as shown and would leave the next
        // row nothing to fly.
        combo.count = 7;
        combo.shown = 3;
        HelpGameUIPanel* home = OpenHome();
        ASSERT_TRUE(home);
        PopQueueManager::Instance().AddPopType(PopType::ReceiveCombo);
        home->StartCoroutine(home->PlayReceiveComboAndOthersAnim());
        // One flight is counted as open. The routine waits for it to report back and keeps the
        // type queued and the blocker up until then.
        EXPECT_EQ(home->doAnimCount(), 1);
        EXPECT_TRUE(Shown(homepop::kIgnoreTouchPanel));
        ASSERT_TRUE(StepUntil([&] { return bool(fly.comboCallback); }, 2.0f));
        if (c.land) {
            fly.comboCallback();
            EXPECT_EQ(combo.shown, 7);
            Advance(0.3f);
            EXPECT_FALSE(Queued(PopType::ReceiveCombo));
            EXPECT_FALSE(Shown(homepop::kIgnoreTouchPanel));
        } else {
            // No landing is reported in this row. After 9.0 s the routine still waits; by 10.1 s
            // the limit has passed and it lets go of the queue and the blocker.
            Advance(9.0f);
            EXPECT_TRUE(Queued(PopType::ReceiveCombo));
            EXPECT_TRUE(Shown(homepop::kIgnoreTouchPanel));
            Advance(1.1f);
            EXPECT_FALSE(Queued(PopType::ReceiveCombo));
            EXPECT_FALSE(Shown(homepop::kIgnoreTouchPanel));
            // Giving up does not count as showing: the shown value stays 3, so the gain of 4
            // remains open.
            EXPECT_EQ(combo.shown, 3);
        }
        UIManager::Instance().RemoveAllPsnelExcept(std::vector<std::string>{});
        Advance(0.1f);
        PopQueueManager::Instance().ResetForTests();
        EventManager::Instance().Destroy();
    }
}

// ---- The chapter reward ----------------------------------------------------------------------------

class ChapterRewardTest : public HelpGameUIPanelTest {
protected:
    // Runs after the base fixture has installed its services. The coins start at 0, so a balance
    // of 100 later on can only come from the chapter's reward.
    ChapterRewardTest() {
        engine::AssetStore& store = engine::AssetStore::Instance();
        RegisterGiftBoxTemplates(store);
        RegisterGiftBoxPanelTemplates(store);
        // Chapter 1 has one decoration, bought, and pays 100 coins.
        SceneOneSells({1});
        Progress().mCurrentHelpSceneId = 1;
        Progress().RecordHadDecoratedId(1001);
        GameDataManager::Instance().HelpGameConfig->helpGameRewardConfigsetDic[1] = RewardConfigSet::ParseStr("0_100");
        SetGold(0);
    }
    static int Gold() { return GameDataManager::Instance().UserData->GetItemCount(ItemType::Gold); }
};

TEST_F(ChapterRewardTest, TheHandedOverRewardIsRecordedWhenItIsPaid) {
    HelpGameUIPanel* home = OpenHome();
    ASSERT_TRUE(home);
    Progress().FinishHelpGameScene(1);  // the chapter's last purchase
    auto chest = engine::AssetStore::Instance().Load<engine::Template>(kGiftChestKey);
    ASSERT_TRUE(chest);
    engine::Ref<engine::GameObject> box(chest->Instantiate(canvasRect));
    // The event carries an untyped list, so the order and the exact types matter: the chest
    // reference first, the parsed reward second.
    const std::vector<std::any> handOver{box, RewardConfigSet::ParseStr("0_100")};
    EventManager::Instance().FireObjectEvent(QVObserver::MainSceneUI_FlyRewardBox, handOver);
    EXPECT_EQ(Progress().mHadGetFinishBoxSceneId, 0) << "not before the rewards pop out";
    ASSERT_TRUE(StepUntil([] { return Progress().mHadGetFinishBoxSceneId == 1; }, 5.0f));
    EXPECT_TRUE(Progress().UnlockWhenShownSceneFinished(1)) << "the next start may move on";
    EXPECT_EQ(Progress().mCurrentHelpSceneId, 2);
}

TEST_F(ChapterRewardTest, ARewardAStopLeftUnpaidIsPaidBeforeTheChapterAdvances) {
    // The game stopped after the chapter was finished and before its reward was paid.
    Progress().FinishHelpGameScene(1);
    // Pending means that the chapter is finished while the record of paid rewards still lags
    // behind, here 0 against chapter 1.
    ASSERT_TRUE(IsCurSceneRewardPending(Progress()));
    EXPECT_FALSE(Progress().UnlockWhenShownSceneFinished(1)) << "start-up waits for the reward";
    Progress().UnlockNewHelpScene();
    EXPECT_EQ(Progress().mCurrentHelpSceneId, 1) << "refused while the reward is pending";

    // The home's next visit pays it and records it.
    HelpGameUIPanel* home = OpenHome();
    ASSERT_TRUE(home);
    EXPECT_TRUE(StepUntil([] { return UIManager::Instance().CheckPanelIsShow("FlyRewardGiftBoxAndOpen"); }, 2.0f));
    ASSERT_TRUE(StepUntil([] { return Progress().mHadGetFinishBoxSceneId == 1; }, 5.0f));
    // Waited for separately, because the reward is recorded as paid before the coins are sure to
    // have reached the balance.
    EXPECT_TRUE(StepUntil([] { return Gold() == 100; }, 3.0f));
    EXPECT_FALSE(IsCurSceneRewardPending(Progress()));
    EXPECT_TRUE(Progress().UnlockWhenShownSceneFinished(1));
    EXPECT_EQ(Progress().mCurrentHelpSceneId, 2);
}

TEST_F(ChapterRewardTest, APaidOrUnfinishedChapterPaysNothingOnTheHome) {
    struct Case {
        bool finished;
        int granted;
    };
    for (const Case c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.finished);
        // The constructor bought decoration 1001, so the list is emptied first and filled again
        // only for the finished row. One row is thus finished and paid, the other unpaid but
        // unfinished, and neither may open the box.
        Progress().mHadDecoratedIdList->clear();
        if (c.finished) Progress().RecordHadDecoratedId(1001);
        Progress().mHadGetFinishBoxSceneId = c.granted;
        HelpGameUIPanel* home = OpenHome();
        ASSERT_TRUE(home);
        // Gives the home a full second to open the box on its own before the test concludes that
        // it does not.
        Advance(1.0f);
        EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow("FlyRewardGiftBoxAndOpen"));
        EXPECT_EQ(Gold(), 0);
        UIManager::Instance().RemoveAllPsnelExcept(std::vector<std::string>{});
        Advance(0.1f);
    }
}

}  // namespace
}  // namespace tessavel::testing
