// The gift-box panel under stepped time: the timeline of the show, the fan-out, paying every reward
// exactly once (also one whose view cannot be made), the collect routine with its coin burst and
// item flights, the special panels one at a time (a panel that cannot open counts as closed), and
// the close.
#include "gameui/giftbox/FlyRewardGiftBoxAndOpen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gamedata/seams/AppServices.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/SkeletonData.h"
#include "framework/EventName.h"
#include "gameui/giftbox/GiftBoxContent.h"
#include "gameui/giftbox/RewardViewServices.h"
#include "gameui/giftbox/SingleReward.h"
#include "gameui/rewards/RewardTestSupport.h"
#include "gamedata/records/RecordServices.h"

namespace tessavel::testing {
namespace {

// Plays the whole reward show on stepped time: a test chest is handed to the panel, flies in and
// opens, the rewards pop out and are paid, and a tap on the button starts the collecting and the
// close. Open starts a show, WaitForButton steps to the point where a tap counts, and Tap and
// Closed frame the rest. The tests read the results from the player's data, from the events and
// analytics the fixture records, and from times relative to `opened` or `tapped`. Payment comes
// before the tap and the announcements after it, so where a check stands between those calls
// matters.
constexpr float kActive = 0.5f;  // the test chest's "active" length: A of the timeline

// The length of "active" has to equal kActive, because the expected times are built on that
// constant.
const char* const kChestSkeleton = R"({"name": "chest", "animations": [
  {"name": "active", "duration": 0.5}, {"name": "Open", "duration": 0.4},
  {"name": "Open_1", "duration": 0.3}, {"name": "light", "duration": 1.0, "loop": true}]})";
// The trigger is taken from any state. In "Gone" the object's active value falls to 0 at 0.1 s, so
// the chest is off well within the 0.2 s that the chest test waits.
const char* const kChestState = R"({"name": "chest", "layers": [{"name": "Base", "default": "Idle",
  "any": [{"trigger": "GiftBoxDisAppear", "to": "Gone"}],
  "states": [{"name": "Idle", "duration": 1.0, "loop": true},
             {"name": "Gone", "duration": 0.2, "changes": [{"property": "active", "keys": [[0, 1], [0.1, 0]]}]}]}]})";

// The daily tasks' coin counter, as the records report to it.
class CountedCoins final : public ICoinTasks {
public:
    void CheckGetCoinCountTask(int count) override { got += count; }
    void CheckUseCoinCountTask(int count) override { used += count; }
    long long got = 0, used = 0;
};

// Installs its recorders in the shared services and registers for the events the panel fires. Each
// handler appends to a member, so a test can check how often something was announced as well as
// what.
class GiftBoxTest : public RewardTest {
protected:
    // Members are built before the constructor's body runs, so the addresses of `coins` and
    // `analytics` can be handed out here although both are declared further down.
    GiftBoxTest() {
        RewardViewServices::Instance().InstallNeutral();
        RecordServices::Instance().SetCoinTasks(&coins);
        RegisterGiftBoxTemplates(engine::AssetStore::Instance());
        AppServices::Instance().SetAnalytics(&analytics);
        EventManager::Instance().RegisterEvent<ItemType>(
            EventName::UpdateItemCount,
            EventManager::ValueHandler<ItemType>::From([this](const ItemType& t) { notified.push_back(t); }));
        EventManager::Instance().RegisterEvent<GetHeadAndFrameData>(
            EventName::UpdateGetHeadAndFrameData,
            EventManager::ValueHandler<GetHeadAndFrameData>::From(
                [this](const GetHeadAndFrameData& d) { headData.push_back(d); }));
        EventManager::Instance().RegisterEvent<int>(
            EventName::GalleryLevelId,
            EventManager::ValueHandler<int>::From([this](const int& id) { galleryIds.push_back(id); }));
        Count(EventName::UpdateMagicWandCount);
        Count(QVObserver::MainSceneUI_ShowHGSceneDecorateDone);
    }
    // The services hold pointers to members of this fixture; they are cleared before those members
    // go.
    ~GiftBoxTest() override {
        RecordServices::Instance().SetCoinTasks(nullptr);
        AppServices::Instance().SetAnalytics(nullptr);
        RewardViewServices::Instance().InstallNeutral();
    }

    CountedCoins coins;

    // Starts low, to the right and at half size, so the flight's move and its growth to full size
    // can both be measured.
    engine::GameObject* MakeChest(bool withState) {
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>("TestChest", canvasRect);
        go->transform()->SetLocalPosition({300, -600, 0});
        go->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
        auto* skeleton = go->AddComponent<engine::SkeletonGraphic>();
        skeleton->SetSkeletonData(engine::SkeletonData::FromJson(kChestSkeleton));
        if (withState) {
            auto* animator = go->AddComponent<engine::Animator>();
            animator->SetController(engine::AnimatorController::FromJson(kChestState));
            // Left off, so the chest test can see that collecting is what switches it on.
            animator->SetEnabled(false);
        }
        return go;
    }

    // Opens the panel and starts the show; `opened` is when ShowRewardLayer ran.
    FlyRewardGiftBoxAndOpen* Open(const std::string& rewards, bool christmas = false, bool withState = false,
                                  bool tip = false, std::function<void(PaidRecords&)> grant = {}) {
        engine::GameObject* chest = MakeChest(withState);
        const RewardConfigSet set = RewardConfigSet::ParseStr(rewards);
        UIManager::Instance().ShowPanelAsync(
            giftbox::kPanelName, {}, false, {}, [this] { closeTimes.push_back(now); },
            [this, chest, set, christmas, tip, grant](UIPanel* p) {
                // With a panel of another type the cast gives null, Open returns null after its 2
                // s wait, and the caller's ASSERT_TRUE stops the test.
                panel = dynamic_cast<FlyRewardGiftBoxAndOpen*>(p);
                if (!panel) return;
                opened = now;
                // The first argument tells the panel it was not opened from home; the home test
                // makes its own call to pass true.
                panel->ShowRewardLayer(false, christmas, chest, set, grant);
                panel->SetTitle("Rewards", false);
                if (tip) panel->SetTip("A tip", false);
            });
        StepUntil([this] { return panel != nullptr; }, 2.0f);
        return panel.get();
    }
    bool ButtonReady() const { return panel && panel->getRewardBtn && panel->getRewardBtn->interactable(); }
    bool WaitForButton() {
        return StepUntil([this] { return ButtonReady(); });
    }
    void Tap() {
        // Taken before the press, so the closing times include everything the press sets off.
        tapped = now;
        panel->getRewardBtn->Press();
    }
    // Asks the UI manager and not `panel`, which need not point to anything once the show is over.
    bool Closed() const { return !UIManager::Instance().CheckPanelIsShow(giftbox::kPanelName); }
    int Item(ItemType t) const { return GameDataManager::Instance().UserData->GetItemCount(t); }
    int Sent(const std::string& name) const {
        const auto names = analytics.SentNames();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    int Notified(ItemType t) const {
        return static_cast<int>(std::count(notified.begin(), notified.end(), t));
    }

    KeptAnalytics analytics;
    engine::Ref<FlyRewardGiftBoxAndOpen> panel;
    double opened = -1, tapped = -1;
    std::vector<double> closeTimes;
    std::vector<ItemType> notified;
    std::vector<GetHeadAndFrameData> headData;
    std::vector<int> galleryIds;
};

TEST_F(GiftBoxTest, TimelineFromTheChestFlightToTheCollectButton) {
    // Each part is a type and a number, split by bars: two Hint (1), one Area (5) and three Magnet
    // (9).
    ASSERT_TRUE(Open("1_2|5_1|9_3"));
    engine::GameObject* chest = panel->chest();
    ASSERT_TRUE(chest);
    EXPECT_EQ(chest->transform()->parent(), panel->rewardBoxLayer.get()) << "moved into the reward layer";
    EXPECT_EQ(Sent("ShowRewardLayer"), 1);

    // Half-way through the flight: on the curve through (100, 350), not on the straight line.
    Advance(kActive + giftbox::kFlightSeconds / 2);
    EXPECT_EQ(panel->stage(), FlyRewardGiftBoxAndOpen::Stage::FlyingIn);
    // The chest starts at y -600 and rests at -80, so a straight flight would never rise above
    // -80. A y above 0 can only come from the curve.
    EXPECT_GT(chest->transform()->localPosition().y, 0.0f);
    StepUntil([this] { return panel->stage() == FlyRewardGiftBoxAndOpen::Stage::Open; });
    // With A = 0.5 this is 1.15 s after ShowRewardLayer.
    EXPECT_NEAR(now - opened, kActive + 0.65, 0.03) << "the opening starts when the flight ends";
    EXPECT_NEAR(chest->transform()->localPosition().y, -80.0f, 0.5f);
    EXPECT_NEAR(chest->transform()->localScale().x, 1.0f, 1e-3f);
    ASSERT_TRUE(panel->glowCopy()) << "the glow copy plays in the glow layer";
    EXPECT_EQ(panel->glowCopy()->transform()->parent(), panel->giftBoxMask.get());

    ASSERT_TRUE(WaitForButton());
    // 0.5 + 1.91 = 2.41 s after the start of the show.
    EXPECT_NEAR(now - opened, kActive + 1.91, 0.04);
    // One sound for each reward, 0.08 s apart: about 1.36, 1.44 and 1.52 s after the start.
    const auto& pops = soundTimes[giftbox::kPropAppearSound];
    ASSERT_EQ(pops.size(), 3u);
    for (size_t i = 0; i < pops.size(); ++i)
        EXPECT_NEAR(pops[i] - opened, kActive + 0.86 + 0.08 * static_cast<double>(i), 0.03) << i;
    ASSERT_EQ(soundTimes[giftbox::kFlyLandSound].size(), 1u);
    EXPECT_NEAR(soundTimes[giftbox::kFlyLandSound][0] - opened, 0.6, 0.03);
    EXPECT_EQ(Sent("ShowRewards"), 1);
    EXPECT_FALSE(panel->glowCopy()) << "the copy goes when its animation completes";

    // The fan-out reached the three-reward table.
    const engine::Vector2 targets[] = {{-320, 360}, {0, 460}, {320, 360}};
    // Views keep the order of the reward string, so index 0 is the left place, 1 the raised middle
    // and 2 the right. The assert guards the indexing below.
    ASSERT_EQ(panel->singleRewards().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SingleReward* view = panel->singleRewards()[i].get();
        ASSERT_TRUE(view) << i;
        EXPECT_NEAR(view->transform()->localPosition().x, targets[i].x, 0.5f) << i;
        EXPECT_NEAR(view->transform()->localPosition().y, targets[i].y, 0.5f) << i;
        EXPECT_NEAR(view->transform()->localScale().x, 1.0f, 1e-3f) << i;
        EXPECT_TRUE(view->root->gameObject()->activeSelf()) << i;
    }
    // Paid as they popped, before any tap.
    EXPECT_EQ(Item(ItemType::Hint), 2);
    EXPECT_EQ(Item(ItemType::Area), 1);
    EXPECT_EQ(Item(ItemType::Magnet), 3);
}

TEST_F(GiftBoxTest, SixRewardsRestTheChestLowAndTheSixthAtTheBottom) {
    ASSERT_TRUE(Open("1_1|2_1|3_1|4_1|5_1|9_1"));
    ASSERT_TRUE(WaitForButton());
    // The resting height depends on how many rewards pop: -80 for three above, -500 for six, which
    // leaves the sixth its place at the bottom centre.
    EXPECT_FLOAT_EQ(panel->chestRestY(), -500.0f);
    EXPECT_NEAR(panel->chest()->transform()->localPosition().y, -500.0f, 0.5f);
    ASSERT_EQ(panel->singleRewards().size(), 6u);
    const engine::Vector3 sixth = panel->singleRewards()[5]->transform()->localPosition();
    EXPECT_NEAR(sixth.x, 0.0f, 0.5f);
    EXPECT_NEAR(sixth.y, -10.0f, 0.5f);
}

TEST_F(GiftBoxTest, ChristmasFanMovesTheFirstTwoApart) {
    ASSERT_TRUE(Open("1_1|2_1", true));
    ASSERT_TRUE(WaitForButton());
    EXPECT_NEAR(panel->singleRewards()[0]->transform()->localPosition().x, -220.0f, 0.5f);
    EXPECT_NEAR(panel->singleRewards()[1]->transform()->localPosition().x, 220.0f, 0.5f);
}

TEST_F(GiftBoxTest, CollectingPaysEachRewardOnceAndNotifiesItsCounter) {
    SetGold(10);
    // Covers the different ways of paying: gold, plain items, and type 12, which raises the dig
    // service's count. The chest has its state animation here.
    ASSERT_TRUE(Open("0_50|1_2|12_3|9_1", false, true));
    ASSERT_TRUE(WaitForButton());
    // The 10 already owned plus the 50 from the chest.
    EXPECT_EQ(Item(ItemType::Gold), 60);
    EXPECT_EQ(Item(ItemType::Hint), 2);
    EXPECT_EQ(RewardViewServices::Instance().neutralDig().count, 3);
    // Payment is silent. The counters are told during the collecting, so they do not jump before
    // the items fly to them.
    EXPECT_TRUE(notified.empty()) << "nothing announced before the flight";
    Tap();
    Tap();  // a second tap does nothing
    ASSERT_TRUE(StepUntil([this] { return Closed(); }));
    // One close for two taps.
    EXPECT_EQ(closeTimes.size(), 1u);
    EXPECT_EQ(Sent("FlyItems"), 1);
    EXPECT_EQ(Sent("FlyItems_IEnumerator end"), 1);
    // Paid once: nothing more at the collect.
    EXPECT_EQ(Item(ItemType::Gold), 60);
    EXPECT_EQ(Item(ItemType::Hint), 2);
    EXPECT_EQ(Item(ItemType::Magnet), 1);
    EXPECT_EQ(RewardViewServices::Instance().neutralDig().count, 3);
    // The task counts the coins gained, 50, and not the resulting balance of 60.
    EXPECT_EQ(coins.got, 50) << "the daily coin task";
    EXPECT_EQ(Notified(ItemType::Gold), 1);
    EXPECT_EQ(Notified(ItemType::Hint), 1);
    EXPECT_EQ(Notified(ItemType::Magnet), 1);
    EXPECT_EQ(Notified(ItemType::MagicWand), 0) << "the wand posts its own event";
    EXPECT_EQ(fired[std::string(EventName::UpdateMagicWandCount)].size(), 1u);
    EXPECT_TRUE(fired[std::string(QVObserver::MainSceneUI_ShowHGSceneDecorateDone)].empty())
        << "not from home";
}

// The owner's mark that its reward was granted is applied in the payment of the set, as the rewards
// start to pop, and the player's record is written with it (gamedata/game's payment tests read the
// files). Before, the mark was recorded (and
// saved) first and the coins paid a frame later, saved a second after that.
TEST_F(GiftBoxTest, TheSetIsPaidWithTheGrantsMarkAsOnePayment) {
    SetGold(10);
    int grants = 0, goldAtGrant = -1;
    // The callback reads the balance while the payment is being made. Seeing 10 + 100 = 110 there
    // proves that the coins are already in when the mark is set.
    ASSERT_TRUE(Open("0_100|1_1", false, false, false, [&](PaidRecords&) {
        ++grants;
        goldAtGrant = Item(ItemType::Gold);
    }));
    ASSERT_TRUE(WaitForButton());
    EXPECT_EQ(grants, 1);
    EXPECT_EQ(goldAtGrant, 110) << "the mark goes with the coins";
    EXPECT_EQ(Item(ItemType::Hint), 1);
    // Read before the tap: the payment is handed over as the rewards pop and does not wait for the
    // collecting.
    EXPECT_GE(GameDataManager::Instance().paymentsInFlight(), 1) << "one payment, queued to the worker";
    Tap();
    ASSERT_TRUE(StepUntil([this] { return Closed(); }));
    // Collecting neither grants nor pays a second time.
    EXPECT_EQ(grants, 1);
    EXPECT_EQ(Item(ItemType::Gold), 110);
}

TEST_F(GiftBoxTest, TheChestGoesByItsStateAnimationOrIsHidden) {
    for (bool withState : {true, false}) {
        SCOPED_TRACE(withState);
        // Open waits until `panel` is set, so the panel of the earlier round must be let go first
        // or the wait would end on it.
        panel = nullptr;
        ASSERT_TRUE(Open("1_1", false, withState));
        ASSERT_TRUE(WaitForButton());
        // Keeps its own reference to the chest, to be checked after the tap without going through
        // the panel.
        engine::Ref<engine::GameObject> chest(panel->chest());
        auto* animator = chest->GetComponent<engine::Animator>();
        Tap();
        // Steps just past the delay between the tap and the chest's exit; 0.02 s is a little over
        // one frame at 60 a second.
        Advance(giftbox::kCollectDelay + 0.02f);
        if (withState) {
            ASSERT_TRUE(animator);
            EXPECT_TRUE(animator->enabled());
            Advance(0.2f);
            EXPECT_FALSE(chest->activeSelf()) << "the state animation took the trigger";
        } else {
            // Without an Animator there is no trigger to take, and the panel switches the chest
            // off directly.
            EXPECT_FALSE(chest->activeSelf());
        }
        ASSERT_TRUE(StepUntil([this] { return Closed(); }));
    }
}

TEST_F(GiftBoxTest, WithoutGoldTheCloseDoesNotWaitForCoins) {
    struct Case {
        const char* rewards;
        double closeAfterTap;  // 0: later than the no-gold schedule
    };
    // Tap, 0.25 s, 0.25 s, 0.2 s between the two rewards, 0.45 s, the 0.25 s fade.
    const Case cases[] = {{"1_1|9_1", 1.4}, {"0_20|9_1", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rewards);
        panel = nullptr;
        ASSERT_TRUE(Open(c.rewards));
        ASSERT_TRUE(WaitForButton());
        Tap();
        ASSERT_TRUE(StepUntil([this] { return Closed(); }));
        // The first case adds up to 0.25 + 0.25 + 0.2 + 0.45 + 0.25 = 1.4 s. With gold only a
        // lower bound is checked, 1.65 s, because the coin burst sets the end.
        if (c.closeAfterTap > 0)
            EXPECT_NEAR(now - tapped, c.closeAfterTap, 0.05);
        else
            EXPECT_GT(now - tapped, 1.4 + 0.25) << "the burst's end and 0.25 s more";
    }
}

TEST_F(GiftBoxTest, AnAvatarOnlySetPopsNothingAndOpensItsPanelBeforeClosing) {
    paneltest::RegisterPanel(giftbox::kHeadAndFramePanel);
    // For type 10, Head, the number is an id and not a count: avatar 104. Outside the Christmas
    // look it goes to the special rewards, so it gets no view and no payment here.
    ASSERT_TRUE(Open("10_104"));
    EXPECT_TRUE(panel->commonRewards().empty());
    ASSERT_EQ(panel->specialRewards().size(), 1u);
    ASSERT_TRUE(WaitForButton());
    EXPECT_TRUE(panel->singleRewards().empty());
    EXPECT_FLOAT_EQ(panel->chestRestY(), -200.0f) << "none in the chest: the one-reward height";
    EXPECT_EQ(Item(ItemType::Head), 0) << "the avatar panel grants it";
    Tap();
    ASSERT_TRUE(
        StepUntil([] { return UIManager::Instance().CheckPanelIsShow(giftbox::kHeadAndFramePanel); }));
    ASSERT_EQ(headData.size(), 1u);
    EXPECT_EQ(headData[0].itemType, ItemType::Head);
    EXPECT_EQ(headData[0].Id, 104);
    // No frame colours were set on the panel, so none are passed on; the next test sets them and
    // expects true.
    EXPECT_FALSE(headData[0].NewColor);
    Advance(1.0f);
    EXPECT_FALSE(Closed()) << "waits for the avatar panel";
    UIPanel* head = UIManager::Instance().FindPanel(giftbox::kHeadAndFramePanel);
    ASSERT_TRUE(head);
    // Runs the close callback before the removal, as a panel that closes itself; the next test
    // removes the panel without it.
    if (head->CloseCallback) head->CloseCallback();
    UIManager::Instance().RemovePanel(giftbox::kHeadAndFramePanel, {}, false);
    ASSERT_TRUE(StepUntil([this] { return Closed(); }));
    EXPECT_EQ(closeTimes.size(), 1u);
}

TEST_F(GiftBoxTest, SpecialPanelsOneAtATimeAndAFailedOpenCountsAsClosed) {
    // No gallery panel exists: its open fails and the show goes on to the frame panel, then closes.
    paneltest::RegisterPanel(giftbox::kHeadAndFramePanel);
    // Type 13 is a gallery picture with id 7 and type 11 a head frame with id 1002. The single
    // Hint is the only one to pop from the chest.
    ASSERT_TRUE(Open("13_7|11_1002|1_1"));
    panel->SetFrameColor(engine::Color(1, 0, 0, 1), engine::Color(0, 1, 0, 1));
    ASSERT_TRUE(WaitForButton());
    Tap();
    ASSERT_TRUE(
        StepUntil([] { return UIManager::Instance().CheckPanelIsShow(giftbox::kHeadAndFramePanel); }));
    // Lists the attempts in order, so the gallery panel is in it although its open failed.
    EXPECT_EQ(panel->specialPanelsOpened(),
              (std::vector<std::string>{giftbox::kGalleryPanel, giftbox::kHeadAndFramePanel}));
    EXPECT_TRUE(galleryIds.empty()) << "the gallery panel never opened";
    ASSERT_EQ(headData.size(), 1u);
    EXPECT_EQ(headData[0].itemType, ItemType::HeadFrame);
    EXPECT_EQ(headData[0].Id, 1002);
    EXPECT_TRUE(headData[0].NewColor);
    // No close callback is run here: the show has to notice by itself that the panel is gone.
    UIManager::Instance().RemovePanel(giftbox::kHeadAndFramePanel, {}, false);
    ASSERT_TRUE(StepUntil([this] { return Closed(); })) << "a panel gone without closing ends the wait too";
}

TEST_F(GiftBoxTest, InTheChristmasLookAnAvatarIsShownPaidAsAnItemAndGetsItsPanel) {
    paneltest::RegisterPanel(giftbox::kHeadAndFramePanel);
    // The flag turns the same type 10 into a common reward. Its number then serves twice: as the
    // count added to the items, 3, and as the id given to the avatar panel, 3.
    ASSERT_TRUE(Open("10_3|1_1", true));
    EXPECT_EQ(panel->commonRewards().size(), 2u);
    EXPECT_TRUE(panel->specialRewards().empty());
    ASSERT_TRUE(WaitForButton());
    EXPECT_EQ(Item(ItemType::Head), 3) << "counted as an item, as the look always did";
    Tap();
    ASSERT_TRUE(
        StepUntil([] { return UIManager::Instance().CheckPanelIsShow(giftbox::kHeadAndFramePanel); }));
    ASSERT_EQ(headData.size(), 1u);
    EXPECT_EQ(headData[0].Id, 3);
}

TEST_F(GiftBoxTest, ARewardWhoseViewCannotBeMadeIsStillPaid) {
    // A view template without the view component: every view fails.
    engine::AssetStore::Instance().RegisterTemplate(kSingleRewardKey, [](engine::Transform* parent) {
        return engine::GameObject::CreateWith<engine::RectTransform>("Broken", parent);
    });
    SetGold(0);
    ASSERT_TRUE(Open("1_2|0_30|9_1"));
    ASSERT_TRUE(WaitForButton());
    // A failed view leaves an empty entry in the list, so code that walks it must check each one.
    for (const auto& view : panel->singleRewards()) EXPECT_FALSE(view);
    EXPECT_EQ(Item(ItemType::Hint), 2);
    EXPECT_EQ(Item(ItemType::Gold), 30);
    EXPECT_EQ(Item(ItemType::Magnet), 1);
    Tap();
    ASSERT_TRUE(StepUntil([this] { return Closed(); }));
    EXPECT_EQ(Item(ItemType::Hint), 2) << "once";
    // The coin task and the counters hear of the rewards too, although there was nothing to fly.
    EXPECT_EQ(coins.got, 30);
    EXPECT_EQ(Notified(ItemType::Gold), 1);
    EXPECT_EQ(Notified(ItemType::Hint), 1);
}

TEST_F(GiftBoxTest, MoreThanNineRewardsAreAllShownAtTheirOwnPlacesAndPaid) {
    std::string rewards;
    // Joins twelve times "1_1" with bars, without one at the front.
    for (int i = 0; i < 12; ++i) rewards += (i ? "|" : "") + std::string("1_1");
    ASSERT_TRUE(Open(rewards));
    ASSERT_TRUE(WaitForButton());
    ASSERT_EQ(panel->singleRewards().size(), 12u);
    // Two views on the same rounded place would fall together in the set, so a size of 12 means
    // twelve different places.
    std::set<std::pair<int, int>> places;
    for (const auto& view : panel->singleRewards()) {
        ASSERT_TRUE(view);
        const engine::Vector3 p = view->transform()->localPosition();
        places.insert({static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))});
    }
    EXPECT_EQ(places.size(), 12u);
    EXPECT_EQ(Item(ItemType::Hint), 12);
    Tap();
    ASSERT_TRUE(StepUntil([this] { return Closed(); }));
    // Announced once for each reward and not once for each type, although all twelve are Hint.
    EXPECT_EQ(Notified(ItemType::Hint), 12);
}

TEST_F(GiftBoxTest, WithoutAChestNothingStartsAndTheBackKeyIsIgnored) {
    UIManager::Instance().ShowPanelAsync(giftbox::kPanelName, {}, false, {}, {}, [this](UIPanel* p) {
        panel = dynamic_cast<FlyRewardGiftBoxAndOpen*>(p);
        // The null chest is the point of the test: the rewards are valid, yet the show must not
        // leave its first stage.
        panel->ShowRewardLayer(false, false, nullptr, RewardConfigSet::ParseStr("1_1"), {});
    });
    ASSERT_TRUE(StepUntil([this] { return panel != nullptr; }, 2.0f));
    // Longer than the 2.41 s a normal show needs to reach its button, so a show that had started
    // would have paid by now.
    Advance(3.0f);
    EXPECT_EQ(panel->stage(), FlyRewardGiftBoxAndOpen::Stage::Waiting);
    EXPECT_EQ(Item(ItemType::Hint), 0);
    PressBack();
    EXPECT_FALSE(Closed()) << "the back key does not close it";
}

TEST_F(GiftBoxTest, TheHomeScreenHearsTheShowEnd) {
    engine::GameObject* chest = MakeChest(false);
    UIManager::Instance().ShowPanelAsync(giftbox::kPanelName, {}, false, {}, {}, [this, chest](UIPanel* p) {
        panel = dynamic_cast<FlyRewardGiftBoxAndOpen*>(p);
        // Called directly and not through Open, because the first argument, true for a show from
        // home, is what makes the panel fire the event at its end.
        panel->ShowRewardLayer(true, false, chest, RewardConfigSet::ParseStr("1_1"), {});
    });
    ASSERT_TRUE(WaitForButton());
    Tap();
    ASSERT_TRUE(StepUntil([this] { return Closed(); }));
    EXPECT_EQ(fired[std::string(QVObserver::MainSceneUI_ShowHGSceneDecorateDone)].size(), 1u);
}

}  // namespace
}  // namespace tessavel::testing
