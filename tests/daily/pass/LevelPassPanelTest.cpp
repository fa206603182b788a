// The level pass's panel and home button on stepped frames over the game-data fixture: rows from
// the coins-only template, the locked claim, the purchase refresh, a claim paid with its record,
// the close that collects after the period, and the button's red point and first show.
#include <gtest/gtest.h>

#include <string>

#include "board/core/LevelFlowServices.h"
#include "daily/pass/FunctionBtnLevelPromotion.h"
#include "daily/pass/LevelPassContent.h"
#include "daily/pass/LevelPassRules.h"
#include "daily/pass/LevelPromotionItem.h"
#include "daily/pass/LevelPromotionManager.h"
#include "daily/pass/LevelPromotitonUIPanel.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/UiComponents.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/NetClock.h"
#include "framework/TimeUtility.h"
#include "framework/assets/SpriteAssetLoaders.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/ui/PopQueueManager.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPanel.h"
#include "framework/widgets/WidgetTemplates.h"
#include "gamedata/game/GameDataFixture.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/records/FragmentData.h"
#include "gamedata/seams/AppServices.h"
#include "gameui/rewards/RewardContent.h"
#include "gameui/shell/AppUiServices.h"
#include "level/finish/FinishServices.h"
#include "level/screen/GetPropItem.h"
#include "persistence/PaymentJournal.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>

namespace tessavel::testing {
namespace {

// Runs the level pass's panel, its rows and the home button against the real
// LevelPromotionManager, with the clock held inside a period from 1 to 15 April 2026. A typical
// test sets the level count or the purchase on the manager, opens the panel, invokes a button's
// click and steps frames, then reads the gold, the claimed indexes, the visible nodes or the
// record on disk. State set on the manager comes before the panel opens, because the rows are
// filled from it. The manager and the UI services are singletons shared between tests, so set-up
// builds them afresh and tear-down resets them.
std::int64_t Local(int y, int mo, int d, int h = 0) {
    return TimeUtility::GetTargetDataTimestamp(DateTime(y, mo, d, h));
}

// Says yes to both questions for any feature, so no unlock rule can hide the pass from a test.
struct Unlocked final : IFeatureUnlocks {
    bool CheckCanShow(FunctionType) const override { return true; }
    bool CheckCanUnlock(FunctionType) const override { return true; }
};

// Holds the clock, the analytics and the unlock answers as members and gives the services pointers
// to them, so a test can change or read them directly while the panel runs.
class LevelPassPanelTest : public GameDataTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Asset roots, loaders and templates come first, then the canvas, then StartUp, and the pass
    // last. Panels are built from templates by name, so a template has to be registered before a
    // panel that needs it is shown.
    void SetUp() override {
        GameDataTest::SetUp();
        engine::Tween::ResetForTests();
        engine::AssetStore& store = engine::AssetStore::Instance();
        store.AddRoot(std::string(TESSAVEL_BINARY_DIR) + "/content");
        engine::Texture2D::RegisterAssetLoader(store);
        RegisterSpriteAssetLoaders(store);
        // The component registry outlives a single test, so the UI components are registered once
        // and later tests find them there.
        if (!engine::ComponentRegistry::Instance().Find("RectTransform")) engine::RegisterUiComponents();
        RegisterWidgetTemplates(store);
        RegisterRewardTemplates(store, false);
        RegisterGetPropItemTemplate(store);
        // The touch blocker is a plain full-size node with its component, enough for UIManager to
        // show it and for a test to ask whether it is still up.
        store.RegisterTemplate("Main/IgnoreTouchPanel", [](engine::Transform* parent) {
            auto* root = StretchedRectNode("IgnoreTouchPanel", parent);
            root->gameObject()->AddComponent<IgnoreTouchPanel>();
            return root->gameObject();
        });
        RegisterLevelPassTemplates(store);
        auto* canvasObject = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080, 1920});
        canvas = static_cast<engine::RectTransform*>(canvasObject->transform());
        UIManager::Instance().SetRootCanvas(canvas);
        AppServices::Instance().SetAnalytics(&analytics);
        // The source reads the member on each call, so assigning to now moves the clock in the
        // middle of a test. It is set before StartUp, so start-up already sees the pinned time.
        NetClock::Instance().SetSource([this] { return now; });
        StartUp();
        // The lines below write through the user record, and the button test reads the fragment
        // record, so set-up stops here if either is null.
        ASSERT_TRUE(gdm().UserData && gdm().FragmentData);
        gdm().UserData->NewPlayer = false;
        gdm().KeepGameData.SetHaveInternet(true);
        GameDataServices::Instance().SetFeatureUnlocks(&unlocked);
        LevelPromotionManager& pass = LevelPromotionManager::Instance();
        pass.ResetForTests();
        LevelPromotionData row{1, Local(2026, 4, 1), Local(2026, 4, 15), {}};
        // Gives five milestones: 3 levels pay 50 coins, 5 pay 100, 7 pay 150, 9 pay 200 and 11 pay
        // 250.
        for (int i = 0; i < 5; ++i) row.List.push_back({3 + 2 * i, 50 * (i + 1)});
        pass.SetRowsForTests({row});
        pass.SetRecordForTests(std::make_unique<LevelPromotionSaveData>());
        // Starts the round, so it needs the clock, the rows and an empty record in place first.
        // The date lies inside row 1, which becomes the running period.
        pass.CheckData();
    }
    // The pass manager is reset before the UI and the services, and the base fixture goes last.
    // The journal switch and DebugMode are static, so a value left on would reach the next test.
    void TearDown() override {
        LevelPromotionManager::Instance().ResetForTests();
        PaymentJournal::StopAfterJournalForTests(false);
        UIManager::Instance().ResetForTests();
        AppUiServices::Instance().ResetForTests();
        FinishServices::Instance().ResetForTests();
        LevelFlowServices::Instance().ResetForTests();
        PopQueueManager::Instance().ResetForTests();
        SpriteAtlasDataManager::Instance().ResetForTests();
        AppServices::Instance().ResetForTests();
        AppConst::DebugMode = false;
        GameDataTest::TearDown();
    }

    static LevelPromotionManager& Pass() { return LevelPromotionManager::Instance(); }
    int Gold() { return gdm().UserData->GetItemCount(ItemType::Gold); }
    // At 60 frames a second, Wait(0.5f) makes 30 steps; the small slack keeps summed rounding from
    // making it 31.
    void Wait(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) frames_.Step(kFrame);
    }
    LevelPromotitonUIPanel* Open() {
        auto* panel = dynamic_cast<LevelPromotitonUIPanel*>(
            UIManager::Instance().ShowPanel(levelpass::kPanelName, {}, false));
        EXPECT_TRUE(panel);
        Wait(3 * kFrame);  // its Start, then the rows' fill a frame later
        return panel;
    }
    // The panel keeps ownership of the row, so the pointer is good while the panel lives. The
    // index isn't checked and must be below rows().size().
    static LevelPromotionItem* Row(LevelPromotitonUIPanel* panel, int i) {
        return panel->rows()[size_t(i)].get();
    }
    // A missing node counts as not shown, and so does an active node under a hidden parent.
    static bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
    // The path is relative to the component's own node; null means there is no such child.
    static engine::GameObject* Child(engine::Component* c, const char* path) {
        engine::Transform* t = c->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    // Runs the click handlers directly, with no pointer position or hit test, so a cover over the
    // button doesn't stop it. The node must exist and have a Button.
    static void Tap(engine::GameObject* go) { go->GetComponent<engine::Button>()->onClick().Invoke(); }

    DateTime now{2026, 4, 8, 10, 0, 0};
    KeptAnalytics analytics;
    Unlocked unlocked;
    engine::RectTransform* canvas = nullptr;
};

TEST_F(LevelPassPanelTest, RowsShowProgressAndTheLockBeforeThePurchase) {
    // Three levels reach milestone 0 exactly. Milestone 1 runs from 3 to 5, so its progress is 0
    // of 2.
    Pass().SetTotalCompleteLevelCount(3);
    LevelPromotitonUIPanel* panel = Open();
    ASSERT_EQ(panel->rows().size(), 5u);
    EXPECT_FALSE(panel->hasExtraAward());
    // Milestone 0 reached, milestone 1 at no progress: no bar at all, not the 37-unit minimum.
    EXPECT_TRUE(Shown(Child(Row(panel, 0), "WaitClaim")));
    EXPECT_TRUE(Shown(Child(Row(panel, 1), "InProgress")));
    EXPECT_EQ(static_cast<engine::RectTransform*>(Child(Row(panel, 1), "InProgress/BarBg/Bar")->transform())
                  ->sizeDelta()
                  .x,
              0.0f);
    EXPECT_TRUE(Shown(Child(Row(panel, 0), "LockRoot")));
    EXPECT_TRUE(Shown(Child(panel, "Card/ChargeBtn")));
    // The locked claim pays nothing.
    const int gold = Gold();
    Tap(Child(Row(panel, 0), "WaitClaim/ClaimBtn"));
    // Half a second leaves room for a late payment to show up before the gold is compared.
    Wait(0.5f);
    EXPECT_EQ(Gold(), gold);
    EXPECT_TRUE(Pass().GetAwardindexList().empty());
    EXPECT_EQ(analytics.SentNames().front(), "questbonanza_open");
}

TEST_F(LevelPassPanelTest, TheStoreAnswersUnavailableAndNothingIsBought) {
    // Must come before the tap, as the charge button asks whichever store is installed at that
    // moment.
    AppServices::Instance().InstallNeutralVideosAndStore();
    LevelPromotitonUIPanel* panel = Open();
    Tap(Child(panel, "Card/ChargeBtn"));
    Wait(0.2f);
    EXPECT_FALSE(Pass().HaveCharged());
    EXPECT_TRUE(Shown(Child(panel, "Card/ChargeBtn")));
}

TEST_F(LevelPassPanelTest, AClaimAfterThePurchasePaysItsCoinsWithItsRecord) {
    // Eight levels reach the milestones at 3, 5 and 7; those at 9 and 11 stay open.
    Pass().SetTotalCompleteLevelCount(8);
    // Reports the order to the manager as verified, without going through the store or the charge
    // button.
    ASSERT_TRUE(Pass().OnPurchaseVerified("order-1"));
    Wait(0.5f);
    // The purchase brings up an alert; it is taken away so that the pass panel is opened without
    // it.
    UIManager::Instance().RemovePanel("SingleBtnAlertUIPanel", {}, false);
    LevelPromotitonUIPanel* panel = Open();
    EventManager::Instance().FireNameEvent(EventName::RefreshLevelPromotionUI);
    Wait(2.0f);
    EXPECT_FALSE(Shown(Child(Row(panel, 0), "LockRoot")));
    // The last milestone isn't reached yet, but the purchase lifts the lock from its row too.
    EXPECT_FALSE(Shown(Child(Row(panel, 4), "LockRoot")));
    EXPECT_TRUE(Shown(Child(panel, "Card/ActiveTicket")));
    // The refresh has to let go of the touch blocker when it ends, or the player couldn't tap
    // anything.
    EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow("IgnoreTouchPanel"));

    const int gold = Gold();
    Tap(Child(Row(panel, 0), "WaitClaim/ClaimBtn"));
    Tap(Child(Row(panel, 0), "WaitClaim/ClaimBtn"));  // a second tap pays nothing more
    Wait(1.0f);
    EXPECT_EQ(Gold(), gold + 50);
    EXPECT_EQ(Pass().GetAwardindexList(), (std::vector<std::int32_t>{0}));
    EXPECT_TRUE(Shown(Child(Row(panel, 0), "Complete")));
    // The claim reaches the disk with the coins.
    auto claimOnDisk = [] {
        // Loads the file anew on each try. A file that can't be loaded and an earlier save without
        // the claim both count as not yet.
        auto saved =
            records::LoadRecordFile<LevelPromotionSaveData>(FileConfig::GetLevelPromotionSaveDataPath(true));
        return saved && saved->GetAwardIndexList == std::vector<std::int32_t>{0};
    };
    // The save isn't finished when the tap returns, so frames are stepped until the file shows the
    // claim.
    EXPECT_TRUE(StepUntil(claimOnDisk));
}

TEST_F(LevelPassPanelTest, AfterThePeriodEachCloseCollectsOneWaitingMilestone) {
    Pass().SetTotalCompleteLevelCount(8);
    ASSERT_TRUE(Pass().OnPurchaseVerified("order-1"));
    Wait(0.5f);
    UIManager::Instance().RemovePanel("SingleBtnAlertUIPanel", {}, false);
    // Two seconds past the end of the period, while the purchased round still has milestones 0, 1
    // and 2 waiting.
    now = DateTime::FromMilliseconds(Local(2026, 4, 15) + 2000);
    LevelPromotitonUIPanel* panel = Open();
    const int gold = Gold();
    // With a milestone waiting after the period, closing pays it and keeps the panel open. The
    // half second lets one collection finish before the next close.
    panel->ClosePanel();
    Wait(0.5f);
    EXPECT_EQ(Pass().GetAwardindexList(), (std::vector<std::int32_t>{0}));
    panel->ClosePanel();
    Wait(0.5f);
    EXPECT_EQ(Pass().GetAwardindexList(), (std::vector<std::int32_t>{0, 1}));
    // 50 for milestone 0 and 100 for milestone 1.
    EXPECT_EQ(Gold(), gold + 150);
    EXPECT_TRUE(UIManager::Instance().CheckPanelIsShow(levelpass::kPanelName));
    // Milestone 2 is the last one waiting, so the panel goes after this close.
    panel->ClosePanel();
    Wait(1.0f);
    EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow(levelpass::kPanelName));
}

TEST_F(LevelPassPanelTest, TheButtonsFirstShowClearsTheRoundOnceAndQueuesThePass) {
    Pass().SetTotalCompleteLevelCount(3);
    engine::GameObject* go = BuildFunctionBtnLevelPromotion(canvas);
    Wait(2 * kFrame);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_TRUE(PopQueueManager::Instance().HavePopType(PopType::LevelPromotion));
    // The three levels set before the button's first show don't count; the round starts from 0
    // with it.
    EXPECT_EQ(Pass().TotalCompleteLevelCount(), 0);
    EXPECT_TRUE(gdm().FragmentData->HaveShowLevelPromotionIconUnlockAnim);
    // Destroyed at once, so the first button is no longer there to react when the second one is
    // built.
    engine::DestroyImmediate(go);
    // Built again in the same period: the round stays.
    PopQueueManager::Instance().ResetForTests();
    // Set again because the first show cleared it. The flag saved in FragmentData now keeps the
    // button from clearing the count or queueing the pass a second time.
    Pass().SetTotalCompleteLevelCount(3);
    go = BuildFunctionBtnLevelPromotion(canvas);
    Wait(2 * kFrame);
    EXPECT_EQ(Pass().TotalCompleteLevelCount(), 3);
    EXPECT_FALSE(PopQueueManager::Instance().HavePopType(PopType::LevelPromotion));
    // One waiting milestone, not bought: the animation, no number.
    EventManager::Instance().FireValueEvent(EventName::UpdateFunctionBtnRedPoint,
                                            FunctionType::LevelPromotion);
    EXPECT_TRUE(Shown(Child(go->GetComponent<FunctionBtnLevelPromotion>(), "RedPointAnim")));
    EXPECT_FALSE(Shown(Child(go->GetComponent<FunctionBtnLevelPromotion>(), "RedPoint")));
    // The round over: the button hides.
    Pass().SetRoundEnd(true);
    EventManager::Instance().FireNameEvent(EventName::HideLevelPromotionFunctionBtn);
    // The event reaches the button during the call, so no frame is needed before the check.
    EXPECT_FALSE(go->activeSelf());
    engine::DestroyImmediate(go);
}

TEST_F(LevelPassPanelTest, TheLoadRefusesRowsShortOfFiveMilestonesAndEndsAPeriodWithoutItsRow) {
    // Row 1 has a single milestone and row 2 has five, so the load should keep row 2 alone.
    engine::testing::TempDir assets;
    std::filesystem::create_directories(assets.path() + "/Config/LevelPromotion");
    std::ofstream(assets.path() + "/Config/LevelPromotion/LevelPromotion.json")
        << R"([{"ID": 1, "StartTime": 0, "EndTime": 1, "List": [{"LevelCount": 3, "Award": 50}]},
               {"ID": 2, "StartTime": 0, "EndTime": 1, "List": [{"LevelCount": 1, "Award": 1},
                 {"LevelCount": 1, "Award": 1}, {"LevelCount": 1, "Award": 1}, {"LevelCount": 1, "Award": 1},
                 {"LevelCount": 1, "Award": 1}]}])";
    // This table in place of the generated one: the store looks in its folders in order.
    engine::AssetStore::Instance().ResetForTests();
    engine::AssetStore::Instance().AddRoot(assets.path());
    // A saved running period whose row is gone (here: refused).
    auto saved = std::make_unique<LevelPromotionSaveData>();
    saved->Id = 1;
    saved->AllEnd = false;
    saved->TotalCompleteLevelCount = 4;
    Pass().SetRowsForTests({});
    Pass().SetRecordForTests(std::move(saved));
    Pass().SaveData();
    // SaveData is followed by 1.5 s of update time in one step, to let the pending save go out.
    Pass().Update(1.5f);
    // The load below takes the record from disk, so the running period has to be there first.
    ASSERT_TRUE(StepUntil([] {
        auto onDisk =
            records::LoadRecordFile<LevelPromotionSaveData>(FileConfig::GetLevelPromotionSaveDataPath(true));
        return onDisk && onDisk->Id == 1 && !onDisk->AllEnd;
    }));
    // Drops the rows and the record held in memory, so what is checked afterwards comes from the
    // files.
    Pass().ResetForTests();
    bool loaded = false;
    // The load finishes through a callback on a later step, so frames are stepped until the flag
    // is set.
    Pass().LoadConfig([&] { loaded = true; });
    ASSERT_TRUE(StepUntil([&] { return loaded; }));
    ASSERT_EQ(Pass().rows().size(), 1u);
    EXPECT_EQ(Pass().rows()[0].ID, 2);
    // The saved period 1 has no row left, so the load clears it: id 0, ended, and the 4 counted
    // levels back to 0.
    EXPECT_EQ(Pass().record()->Id, 0);
    EXPECT_TRUE(Pass().AllEnd());
    EXPECT_EQ(Pass().TotalCompleteLevelCount(), 0);
}

// The merge event runs and is open.
struct MergeRuns final : ILoopActivities {
    LoopActvityId GetLoopActvityId() override { return loop; }
    int GetThemeId() override { return 1; }
    // Answers within the call itself, so the theme counts as ready without a frame in between.
    void CheckRemoveOldAndDownloadNewWithThemeId(int, std::function<void(bool)> done) override {
        if (done) done(true);
    }
    LoopActvityId loop = LoopActvityId::Merge;
};

TEST_F(LevelPassPanelTest, WithTheEventItemAClaimPaysCoinsThenABox) {
    MergeRuns merge;
    ClosedLoopMerge boxes;
    boxes.newMergeOpen = true;
    // Both services are set before the purchase and the panel, because the extra award and the row
    // template depend on the running event.
    AppUiServices::Instance().SetLoopActivities(&merge);
    LevelFlowServices::Instance().SetLoopMerge(&boxes);
    Pass().SetTotalCompleteLevelCount(3);
    ASSERT_TRUE(Pass().OnPurchaseVerified("order-1"));
    EXPECT_TRUE(Pass().FlagExtraAward());
    Wait(0.5f);
    UIManager::Instance().RemovePanel("SingleBtnAlertUIPanel", {}, false);
    LevelPromotitonUIPanel* panel = Open();
    EXPECT_TRUE(panel->hasExtraAward());
    EXPECT_TRUE(Child(Row(panel, 0), "EventItem"));
    const int gold = Gold();
    Tap(Child(Row(panel, 0), "WaitClaim/ClaimBtn"));
    // The coins are there as soon as the tap returns; the box follows within 0.3 s, so the two
    // checks before the wait pin the order.
    EXPECT_EQ(Gold(), gold + 50);
    EXPECT_EQ(boxes.boxCount, 0);
    Wait(0.3f);
    EXPECT_EQ(boxes.boxCount, 1);
    EXPECT_TRUE(PopQueueManager::Instance().HavePopType(PopType::ReceiveCombo));
}

// The item beside a milestone's coins is the one a claim pays: the merge event's box, the dig
// event's wand; with neither event running the row shows none.
TEST_F(LevelPassPanelTest, TheEventItemRowShowsTheItemTheRunningEventPays) {
    // One object answers for both events with different sprites, so the name on the row tells
    // which event it asked.
    struct Looks final : ILoopMergeLooks, IDigLooks {
        int LoopEventThemeId() const override { return 1; }
        std::string MergeItemSpriteKey() const override { return "Sprites/HelpGame/Disc"; }
        std::string WaBaoMagicSpriteKey() const override { return "Sprites/HelpGame/Pill"; }
    } looks;
    FinishServices::Instance().SetLoopMergeLooks(&looks);
    FinishServices::Instance().SetDigLooks(&looks);
    MergeRuns events;
    AppUiServices::Instance().SetLoopActivities(&events);
    // The row is built straight from the template that has the event item, without a panel around
    // it.
    auto tpl = engine::AssetStore::Instance().Load<engine::Template>(LevelPromotitonUIPanel::kRowTemplate2);
    ASSERT_TRUE(tpl);
    LevelPromotionItem* row = tpl->Instantiate(canvas, false)->GetComponent<LevelPromotionItem>();
    ASSERT_TRUE(row && row->_eventItemImage);
    const struct {
        LoopActvityId loop;
        const char* shows;  // the sprite's name, null for no item
    } cases[] = {
        {LoopActvityId::Merge, "Disc"},
        {LoopActvityId::Wabao, "Pill"},
        {LoopActvityId::None, nullptr},
        {LoopActvityId::Merge, "Disc"},  // back after none
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.loop));
        events.loop = c.loop;
        // The same row is filled again for each case, so it must look up the running event anew
        // and both hide and bring back its item.
        row->SetData(0, false);
        engine::Image* item = row->_eventItemImage.get();
        EXPECT_EQ(item->gameObject()->activeSelf(), c.shows != nullptr);
        if (!c.shows) continue;
        ASSERT_TRUE(item->sprite());
        // Looks for the key's last part anywhere in the name, so a longer sprite name passes too.
        EXPECT_NE(item->sprite()->name().find(c.shows), std::string::npos) << item->sprite()->name();
    }
}

}  // namespace
}  // namespace tessavel::testing
