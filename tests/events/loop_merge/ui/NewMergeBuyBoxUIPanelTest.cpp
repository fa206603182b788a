// The box shop opened by name as the boards open it: the packs each theme shows and in which
// order, what a card holds and its prices and discount, the buy button going to the store with the
// card's product, the video box, the play-a-level button, and a theme outside the merge event.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "events/loop_merge/LoopActivityManager.h"
#include "events/loop_merge/LoopActivityThemeAssets.h"
#include "events/loop_merge/NewMergeBoxGrants.h"
#include "events/loop_merge/NewMergeManager.h"
#include "events/loop_merge/ui/NewMergeBuyBoxContent.h"
#include "events/loop_merge/ui/NewMergeBuyBoxRules.h"
#include "events/loop_merge/ui/NewMergeBuyBoxUIPanel.h"
#include "engine/text/Shadow.h"
#include "framework/EventManager.h"
#include "framework/ui/UIManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/seams/AppServices.h"
#include "gameui/rewards/RewardTestSupport.h"
#include "level/screen/GetPropItem.h"
#include "support/MainPathDoubles.h"
#include "support/PanelTestStage.h"

namespace tessavel::testing {
namespace {

using Tier = LoopActivityThemeAssets::MergeIapTier;

// Opens the real shop panel by name and presses its buttons, with small doubles standing behind it
// for videos, store, analytics, level path and stages. The fixture registers the templates and
// services before a panel opens and takes them away after it has closed. A press travels from the
// panel to a double, which records it, and the tests then read both the record and the panel.
// Panels appear asynchronously, so time has to be stepped before their state is checked, and tests
// that loop remove the panel before the next round.
struct Videos final : IRewardedVideos {
    bool ready = true;
    std::vector<std::string> places;
    // Reads the flag at each call, so a test can make a video become available while the shop is
    // already open.
    bool CheckRvAdReady(bool) override { return ready; }
    void ShowRvAd(std::any, std::string_view tag, std::string_view, std::string_view successEvent) override {
        places.emplace_back(tag);
        // The success event is posted inside the call, as if the video had been watched to its end
        // at once. The reward is therefore under way before the button press returns.
        EventManager::Instance().PostNameEvent(successEvent);
    }
};

// Keeps the products asked for and never calls the answer back, so a purchase neither succeeds nor
// fails in these tests. Prices start out empty, and a product without one gets nullopt.
struct Store final : IPurchases {
    std::map<std::string, std::string> prices;
    std::vector<std::string> bought;
    void Buy(std::string_view productId, Answer) override { bought.emplace_back(productId); }
    void Restore() override {}
    std::optional<std::string> Price(std::string_view productId) const override {
        const auto it = prices.find(std::string(productId));
        if (it == prices.end()) return std::nullopt;
        return it->second;
    }
    void Verify(std::string_view, std::string_view, std::function<void(bool)> done) override { done(false); }
};

// Keeps the events in the order they were sent, each with its own copy of the parameters.
struct Events final : IAnalytics {
    std::vector<std::pair<std::string, EventParameters>> sent;
    void StartServices(engine::Behaviour*) override {}
    void LogEvent(std::string_view name, const EventParameters& parameters, bool) override {
        sent.emplace_back(std::string(name), parameters);
    }
};

// Gives fixed answers; no test here depends on changing them.
struct Stages final : ILaunchStages {
    int CurrStage() const override { return 7; }
    int GetAllStageCompleteLevelCount() const override { return 0; }
};

// Sets up a merge event on theme 20004 with a fresh save, and offers helpers to open the shop,
// reach a card and read the events sent.
class NewMergeBuyBoxTest : public RewardTest {
protected:
    NewMergeBuyBoxTest() {
        engine::AssetStore& store = engine::AssetStore::Instance();
        // The templates have to be in the store before a test opens the shop, because it is opened
        // by its name.
        LoadPanelStore(store);
        RegisterNewMergeBuyBoxTemplates(store);
        RegisterGetPropItemTemplate(store);
        AppServices::Instance().SetRewardedVideos(&videos);
        AppServices::Instance().SetPurchases(&shop);
        AppServices::Instance().SetAnalytics(&events);
        GameDataServices::Instance().SetMainLevelPath(&path);
        LaunchServices::Instance().SetMainPath(&entry);
        LaunchServices::Instance().SetStages(&stages);
        // Eight levels with the next one at index 5, the last argument. The play button's test
        // passes -1 there for a finished path.
        path.SetLevels(std::vector<LevelInfoBaseData>(8), 5, 5);
        Merge().ResetForTests();
        // A new record for each test, put in after the reset. The tests that expect no boxes after
        // a press rely on this.
        Merge().SetRecordForTests(std::make_unique<NewMergeSaveData>());
        // The default theme sells three packs, which places the deluxe pack at index 1.
        Theme(20004);
    }
    ~NewMergeBuyBoxTest() override {
        // The panel goes first, with time to finish closing, while the services it uses are still
        // in place.
        UIManager::Instance().RemovePanel(newmergeshop::kPanelName, {}, false);
        Advance(0.5f);
        // The services were given the addresses of this fixture's members, which die right after
        // this body, so each pointer is cleared before that.
        AppServices::Instance().SetRewardedVideos(nullptr);
        AppServices::Instance().SetPurchases(nullptr);
        AppServices::Instance().SetAnalytics(nullptr);
        GameDataServices::Instance().SetMainLevelPath(nullptr);
        LaunchServices::Instance().ResetForTests();
        Merge().ResetForTests();
        LoopActivityManager::Instance().ResetForTests();
    }

    // Replaces the running event's record, which passes to the manager. Call it before Open, so
    // that the panel is built for the new theme.
    static void Theme(int theme) {
        auto record = std::make_unique<LoopActivitySaveData>();
        record->ID = 3;
        record->ActivityId = int(LoopActvityId::Merge);
        record->ThemeId = theme;
        LoopActivityManager::Instance().SetRecordForTests(std::move(record));
    }
    static NewMergeManager& Merge() { return NewMergeManager::Instance(); }
    static bool Shown() { return UIManager::Instance().CheckPanelIsShow(newmergeshop::kPanelName); }

    NewMergeBuyBoxUIPanel* Open() {
        UIManager::Instance().ShowPanelAsync(newmergeshop::kPanelName, {}, false);
        NewMergeBuyBoxUIPanel* panel = nullptr;
        // The show request returns before the panel exists, so time is stepped until it can be
        // found by name. If it never comes, the expectation fails and null is returned, which is
        // why callers assert on the result.
        EXPECT_TRUE(StepUntil([&] {
            panel = dynamic_cast<NewMergeBuyBoxUIPanel*>(UIManager::Instance().FindPanel(newmergeshop::kPanelName));
            return panel != nullptr;
        }));
        Advance(0.05f);
        return panel;
    }
    // Null when there is no panel, no list or no view at that index. The price test snaps to its
    // card before asking for it.
    static NewMergeBuyChild* Card(NewMergeBuyBoxUIPanel* panel, int index) {
        if (!panel || !panel->_list) return nullptr;
        return dynamic_cast<NewMergeBuyChild*>(panel->_list->GetCellViewAtDataIndex(index));
    }
    std::vector<std::string> Sent(const std::string& name) const {
        std::vector<std::string> ways;
        for (const auto& [n, parameters] : events.sent)
            if (n == name) ways.push_back(parameters.count("way") ? parameters.at("way") : std::string("-"));
        return ways;
    }

    Videos videos;
    Store shop;
    Events events;
    TestMainLevelPath path;
    TestPathEntry entry;
    Stages stages;
};

TEST_F(NewMergeBuyBoxTest, EachThemeShowsItsPacksInCardOrderWithWhatTheyHold) {
    struct Case {
        int theme;
        std::vector<std::string> packs;
        // What the first card holds depends on its pack: 20 boxes and 1000 gold for the deluxe
        // pack, 50 and 1500 for the ultimate one.
        const char* firstBoxes;
        const char* firstGold;
    } cases[] = {
        {20002, {"DeluxePack", "StarterPack"}, "+20", "+1000"},
        {20005, {"UltimatePack", "DeluxePack", "StarterPack"}, "+50", "+1500"},
        {20000, {"DeluxePack", "StarterPack"}, "+20", "+1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theme);
        Theme(c.theme);
        NewMergeBuyBoxUIPanel* panel = Open();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->packs(), c.packs);
        NewMergeBuyChild* first = Card(panel, 0);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->packType(), c.packs[0]);
        EXPECT_EQ(first->_boxCountText->text(), c.firstBoxes);
        EXPECT_EQ(first->_goldCountText->text(), c.firstGold);
        // Opening the shop reports the shortage of boxes once, under a name that depends on the
        // theme.
        EXPECT_EQ(Sent(MergeBoxNotEnoughEvent(c.theme)), std::vector<std::string>{"-"});
        // The record lives as long as the test, so it is emptied for the next round to count only
        // its own events.
        events.sent.clear();
        UIManager::Instance().RemovePanel(newmergeshop::kPanelName, {}, false);
        Advance(0.2f);
    }
}

TEST_F(NewMergeBuyBoxTest, AThemeOutsideTheMergeEventClosesTheShopAtOnce) {
    Theme(10001);
    // Shown directly and not through Open, which would fail when no panel stays to be found.
    UIManager::Instance().ShowPanelAsync(newmergeshop::kPanelName, {}, false);
    // A full second leaves time for the panel to arrive and close again. Checked at once, it would
    // be absent simply because it had not come yet.
    Advance(1.0f);
    EXPECT_FALSE(Shown());
    // The shop closes without reporting a shortage, unlike an opening on a merge theme.
    EXPECT_TRUE(events.sent.empty());
}

TEST_F(NewMergeBuyBoxTest, ACardBuysItsOwnProductThroughTheStoreAndShowsItsPrices) {
    struct Case {
        const char* current;
        const char* former;
    } cases[] = {{"4.99", "9.99"}, {"US$4.99", "US$5.99"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        // The card reads two products: Item2 is the one sold, and Item2Pre only supplies the
        // former price. Both texts are shown as the store gives them, so the row with "US$" must
        // come through unchanged.
        shop.prices = {{LoopActivityThemeAssets::GetMergeIap(Tier::Item2), c.current},
                       {LoopActivityThemeAssets::GetMergeIap(Tier::Item2Pre), c.former}};
        NewMergeBuyBoxUIPanel* panel = Open();
        ASSERT_NE(panel, nullptr);
        // Brings the deluxe card into view, so that the list has a view for index 1.
        panel->SnapTo(1, false);
        Advance(0.1f);
        NewMergeBuyChild* deluxe = Card(panel, 1);
        ASSERT_NE(deluxe, nullptr);
        ASSERT_EQ(deluxe->packType(), "DeluxePack");
        EXPECT_EQ(deluxe->_priceText->text(), c.current);
        EXPECT_EQ(deluxe->_oldPriceText->text(), c.former);
        // Emptied just before the press, so the equality below proves a single purchase of this
        // card's product.
        shop.bought.clear();
        deluxe->_buyBtn->onClick().Invoke();
        EXPECT_EQ(shop.bought, std::vector<std::string>{LoopActivityThemeAssets::GetMergeIap(Tier::Item2)});
        // Buying grants nothing here: the boxes come with the store's order.
        EXPECT_EQ(Merge().BoxCount(), 0);
        UIManager::Instance().RemovePanel(newmergeshop::kPanelName, {}, false);
        Advance(0.2f);
    }
}

TEST_F(NewMergeBuyBoxTest, AVideoAddsOneBoxShownWithPlusOneAndWrittenAtOnce) {
    // The real count and the shown count are stored separately. Both start at 3 so that the test
    // can see each of them reach 4.
    Merge().UpdateBoxCountWithoutNotify(3);
    Merge().SetBoxShowCount(3);
    NewMergeBuyBoxUIPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    panel->_videoBtn->onClick().Invoke();
    Advance(0.1f);
    EXPECT_EQ(videos.places, std::vector<std::string>{"NewMergeBox"});
    EXPECT_EQ(Merge().BoxCount(), 4);
    EXPECT_EQ(Merge().BoxShowCount(), 4);
    // Nothing is left waiting to be saved, so the box has been written already and would survive a
    // restart.
    EXPECT_FALSE(Merge().HasPendingSave());
    ASSERT_NE(panel->lastFlourish(), nullptr);
    engine::Transform* count = panel->lastFlourish()->transform()->Find("Text_count");
    ASSERT_NE(count, nullptr);
    // The flourish puts a space after the plus, unlike the counts on the cards, such as "+20".
    EXPECT_EQ(count->gameObject()->GetComponent<engine::Text>()->text(), "+ 1");
    // The way tells how the player went on: "1" for the video, "0" for the play button.
    EXPECT_EQ(Sent("valentine_item_get"), std::vector<std::string>{"1"});
}

TEST_F(NewMergeBuyBoxTest, WithoutAVideoTheOfferWaitsAndTurnsReadyOnItsOwn) {
    // Set before opening, since the panel decides at the start whether to show the offer or the
    // loading sign.
    videos.ready = false;
    NewMergeBuyBoxUIPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->waitingForVideo());
    EXPECT_TRUE(panel->_videoLoading->activeSelf());
    EXPECT_FALSE(panel->_videoReady->activeSelf());
    // A press while waiting must neither ask for a video nor give a box.
    panel->_videoBtn->onClick().Invoke();
    Advance(0.1f);
    EXPECT_TRUE(videos.places.empty());
    EXPECT_EQ(Merge().BoxCount(), 0);
    // Only the flag changes and no event is posted, so the panel has to notice by checking again
    // as time passes.
    videos.ready = true;
    Advance(0.05f);
    EXPECT_FALSE(panel->waitingForVideo());
    EXPECT_TRUE(panel->_videoReady->activeSelf());
}

// The shop starts no cooldown of its own; one that runs counts down on the offer and gives it back
// once it has passed, and refreshing the offer stops it.
TEST_F(NewMergeBuyBoxTest, AVideoCooldownCountsDownAndGivesTheOfferBack) {
    NewMergeBuyBoxUIPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->coolingDown());
    EXPECT_FALSE(panel->_videoCdText->gameObject()->activeSelf());
    const std::int64_t now = LoopActivityManager::NowMs();
    // Takes the moment the cooldown ends, not its length. The extra half second keeps the clock at
    // 00:01:05 while up to 500 ms pass before the text is made.
    panel->StartCDTime(now + 65'500);
    EXPECT_TRUE(panel->coolingDown());
    EXPECT_FALSE(panel->_videoBtn->interactable());
    EXPECT_TRUE(panel->_videoCdText->gameObject()->activeSelf());
    EXPECT_FALSE(panel->_videoReady->activeSelf());
    const std::string shown = panel->_videoCdText->text();
    // The cooldown runs on the real clock, so a slow run may already have dropped to the next
    // second. Both readings are accepted for that reason.
    EXPECT_TRUE(shown == "00:01:05" || shown == "00:01:04") << shown;
    // More than a minute is still left here, so it is the refresh and not the passing of time that
    // ends the cooldown.
    panel->UpdateWatchADBtnShow();
    EXPECT_FALSE(panel->coolingDown());
    EXPECT_TRUE(panel->_videoBtn->interactable());
    EXPECT_FALSE(panel->_videoCdText->gameObject()->activeSelf());
    EXPECT_TRUE(panel->_videoReady->activeSelf());
    // One already over gives the offer back at once.
    panel->StartCDTime(now - 1000);
    EXPECT_FALSE(panel->coolingDown());
    EXPECT_TRUE(panel->_videoBtn->interactable());
    EXPECT_TRUE(panel->_videoReady->activeSelf());
}

TEST_F(NewMergeBuyBoxTest, ThePlayButtonStartsTheNextLevelOrOnlyReportsOnceThePathIsDone) {
    struct Case {
        // The index of the next level, or -1 when none is left on the path.
        int index;
        bool canEnter;
        const char* shadow;
        int entries;
    } cases[] = {
        {5, true, "#962300", 1},
        {-1, false, "#015EA6", 0},  // the path is done and the stage mode is not in play
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shadow);
        // Has to come before Open, as the button's look is checked on the freshly opened panel.
        path.SetLevels(std::vector<LevelInfoBaseData>(8), 5, c.index);
        entry.canEnter = c.canEnter;
        // The double is shared by both rows, so its count starts again from zero for each.
        entry.entries = 0;
        events.sent.clear();
        NewMergeBuyBoxUIPanel* panel = Open();
        ASSERT_NE(panel, nullptr);
        auto* shadow = panel->_levelText->gameObject()->GetComponent<engine::Shadow>();
        ASSERT_NE(shadow, nullptr);
        // The shadow's colour identifies the look: #015EA6 belongs to a finished path and #962300
        // to a level of the hardest kind.
        EXPECT_EQ(shadow->effectColor(), LoopActivityThemeAssets::Hex(c.shadow));
        panel->_levelBtn->onClick().Invoke();
        Advance(0.1f);
        EXPECT_EQ(entry.entries, c.entries);
        // The press is reported in both rows, even where no level is entered.
        EXPECT_EQ(Sent("valentine_item_get"), std::vector<std::string>{"0"});
        // The press itself does not close the shop, even in the row where a level is entered, so
        // the round has to remove it.
        EXPECT_TRUE(Shown());
        UIManager::Instance().RemovePanel(newmergeshop::kPanelName, {}, false);
        Advance(0.2f);
    }
}

}  // namespace
}  // namespace tessavel::testing
