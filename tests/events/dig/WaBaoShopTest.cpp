// The dig event's wand shop, gift offer and sticker album: the packs, prices, discounts, page snap,
// next-level look and countdown rules; the wand packs bought, each order paid once and written with
// it; the video's wand paid once per token; and the three panels opened on the built content (the
// gold and video offers, the themed pages, the gift offer's countdown and summer intro, the album's
// progress and slots).
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "WaBaoFixture.h"
#include "base/const/AppConst.h"
#include "engine/assets/AssetStore.h"
#include "engine/text/Shadow.h"
#include "engine/text/Text.h"
#include "events/dig/WaBaoBookPanels.h"
#include "events/dig/WaBaoGiftPanels.h"
#include "events/dig/WaBaoPopups.h"
#include "events/dig/WaBaoShopPanels.h"
#include "events/dig/WaBaoShopRules.h"
#include "events/dig/WaBaoVideoWands.h"
#include "framework/EventName.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UIManager.h"
#include "gamedata/records/BaseData.h"
#include "gamedata/records/UserData.h"
#include "gamedata/seams/AppServices.h"
#include "level/screen/GetPropItem.h"
#include "monetization/iap/IapSeams.h"
#include "support/PanelTestStage.h"

namespace tessavel::testing {
namespace {

using wabao::WandTier;

// ---- The rules --------------------------------------------------------------------------------------

TEST(DigShopRules, DiscountFromBothPricesOrThePacksFallback) {
    // An absent price stands for one the store has not reported, and an absent fallback for a page
    // that keeps the text it has. The result is optional too, so "leave the text alone" is told
    // apart from a discount of 0.
    struct Case {
        const char* name;
        std::optional<std::string> full, current;
        std::optional<int> fallback, discount;
    };
    // The discount is the cut as a share of the full price, rounded to the nearest percent: (5.99
    // − 4.99) / 5.99 is 16.69, shown as 17, and (12.99 − 9.99) / 12.99 is 23.09, shown as 23. In
    // those two rows the fallback has the same number, so the 50 from 10 and 5 is the row that
    // tells the computed value from the fallback. A full price of 0 must take the fallback, as
    // nothing can be divided by it.
    const Case cases[] = {
        {"both prices", "5.99", "4.99", 17, 17},
        {"both prices, the larger pack", "12.99", "9.99", 23, 23},
        {"a deeper cut", "10", "5", 17, 50},
        {"unparsable, the deluxe pack", "US$5.99", "4.99", 17, 17},
        {"unparsable, the ultimate pack", "abc", "", 23, 23},
        {"not reported", std::nullopt, std::nullopt, 23, 23},
        {"a full price of 0", "0", "4.99", 17, 17},
        {"the starter pack keeps its text", "5.99", "oops", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(wabao::PackDiscount(c.full, c.current, c.fallback), c.discount) << c.name;
    // The starter pack has no full price and no fallback; the other two fall back to 17 and 23.
    const wabao::PackKind* starter = wabao::FindPack(wabao::kStarterPack);
    // A fatal check, because the next two lines read through the pointer.
    ASSERT_NE(starter, nullptr);
    EXPECT_FALSE(starter->fullPrice.has_value());
    EXPECT_FALSE(starter->fallbackDiscount.has_value());
    EXPECT_EQ(wabao::FindPack(wabao::kDeluxePack)->fallbackDiscount, 17);
    EXPECT_EQ(wabao::FindPack(wabao::kUltimatePack)->fallbackDiscount, 23);
    // An unknown pack name answers null rather than some default pack, so a caller has to check
    // before reading a price or a fallback.
    EXPECT_EQ(wabao::FindPack("MegaPack"), nullptr);
}

TEST(DigShopRules, PacksByThemeAndTheirContents) {
    using V = std::vector<std::string>;
    // The order matters as well as the names: the shop shows its pages in this order, with the
    // largest pack first.
    EXPECT_EQ(wabao::ShopPacks(10003), (V{"UltimatePack", "DeluxePack", "StarterPack"}));
    for (int theme : {10000, 10001, 10002}) EXPECT_EQ(wabao::ShopPacks(theme), (V{"DeluxePack", "StarterPack"})) << theme;
    EXPECT_TRUE(wabao::ShopPacks(20001).empty());
    // The first argument counts from the smallest pack up, +10 wands at 0 and +50 at 2, while
    // ShopPacks puts the largest first. A page's position in the shop is therefore not the index
    // to pass here. An index outside the packs gives an empty text.
    EXPECT_EQ(wabao::PackCountText(0, int(ItemType::MagicWand)), "+10");
    EXPECT_EQ(wabao::PackCountText(1, int(ItemType::Gold)), "+1000");
    EXPECT_EQ(wabao::PackCountText(2, int(ItemType::MagicWand)), "+50");
    EXPECT_EQ(wabao::PackCountText(7, int(ItemType::MagicWand)), "");
    // The page art of a summer deluxe page, resized and moved; Halloween's starter page is not.
    const auto summer = wabao::FindPackPageArt(10003, wabao::kDeluxePack);
    // Both the art and its optional size have to be there before the lines below read them. The
    // size is optional because some pages, like Halloween's starter page further down, keep the
    // size of the layout.
    ASSERT_TRUE(summer && summer->size);
    EXPECT_STREQ(summer->background, "summer_frame_wand_03");
    EXPECT_FLOAT_EQ(summer->size->x, 1012);
    EXPECT_FLOAT_EQ(summer->move.x, -12);
    const auto halloween = wabao::FindPackPageArt(10000, wabao::kStarterPack);
    ASSERT_TRUE(halloween);
    EXPECT_STREQ(halloween->picture, "sticker_pack_icon_01");
    EXPECT_FALSE(halloween->size.has_value());
    EXPECT_FALSE(wabao::FindPackPageArt(20001, wabao::kStarterPack).has_value());
}

TEST(DigShopRules, WhereADragOverThePagesComesToRest) {
    // The velocity's sign gives the direction of the drag, negative for left. cornerX is where the
    // nearest page's corner stands relative to the edge, with 0 exactly on it, and shown says
    // whether that page is on display at all.
    struct Case {
        const char* name;
        float velocity;
        int nearest;
        float cornerX;
        bool shown;
        std::optional<int> target;
    };
    // Two conditions must both hold before the page changes: a speed of at least 50 either way,
    // and a corner that has reached the edge on the side of the movement. At 49.0 or −49.9 the
    // drag counts as slow wherever the corner is. At −50 with the corner on 0, page 0 gives way to
    // page 1; at 50 with the corner on 0, page 1 goes back to 0. At −400 with the corner still at
    // 30, the page stays on 1.
    const Case cases[] = {
        {"slow, back to the nearest", 49.0f, 1, -300, true, 1},
        {"slow the other way", -49.9f, 1, 200, true, 1},
        {"fast left, the corner exactly at the edge: on", -50.0f, 0, 0, true, 1},
        {"fast left, the corner right of the edge: the nearest", -400.0f, 1, 30, true, 1},
        {"fast right, the corner at the edge: back one", 50.0f, 1, 0, true, 0},
        {"fast right, the corner left of the edge: the nearest", 400.0f, 1, -30, true, 1},
        {"the nearest page not shown: dropped", -400.0f, 1, 0, false, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wabao::PackSnapTarget(c.velocity, c.nearest, c.cornerX, c.shown), c.target) << c.name;
}

TEST(DigShopRules, NextLevelOfferByDifficultyAndForTheFinishedPath) {
    struct Case {
        std::optional<int> difficulty;
        int key, number;
        const char* shadow;
        const char* sprite;
    };
    // An absent difficulty stands for the finished path, which has its own text key, shadow and
    // button. The three difficulties share one text key and differ in colour alone.
    const Case cases[] = {
        {0, 2000000, 6, "#18791C", "cm_btn_special_g"},
        {1, 2000000, 6, "#6E14D2", "cm_btn_special_p"},
        {2, 2000000, 6, "#962300", "cm_btn_special_r"},
        {std::nullopt, 2000041, 3, "#015EA6", "cm_btn_special_b"},
    };
    for (const Case& c : cases) {
        // With a difficulty the number is one more than the second argument, 5 + 1 = 6. On the
        // finished path it is the third argument as it stands, 3.
        const wabao::NextLevelLook look = wabao::NextLevelOffer(c.difficulty, 5, 3);
        EXPECT_EQ(look.textKey, c.key);
        EXPECT_EQ(look.number, c.number);
        EXPECT_STREQ(look.shadow, c.shadow);
        EXPECT_STREQ(look.sprite, c.sprite);
    }
}

TEST(DigShopRules, GiftCountdownAndAlbumBar) {
    const std::int64_t minute = 60'000, hour = 60 * minute, day = 24 * hour;
    // The time left is in milliseconds. Half an hour over a day is enough for the day form, which
    // stays white with neither black shadows nor an outline.
    const wabao::GiftCountdown days = wabao::GiftCountdownAt(day + 30 * minute);
    EXPECT_EQ(days.kind, wabao::GiftCountdown::Kind::Days);
    EXPECT_EQ(days.color, (engine::Color{1, 1, 1, 1}));
    EXPECT_FALSE(days.blackShadows);
    EXPECT_FALSE(days.outline);
    const wabao::GiftCountdown clock = wabao::GiftCountdownAt(23 * hour + 59 * minute);
    EXPECT_EQ(clock.kind, wabao::GiftCountdown::Kind::Clock);
    // The clock carries whole seconds, not milliseconds: 23 · 3600 + 59 · 60 = 86340.
    EXPECT_EQ(clock.seconds, 23 * 3600 + 59 * 60);
    EXPECT_NEAR(clock.color.g, 0x72 / 255.0f, 1e-5f);
    EXPECT_NEAR(clock.color.b, 0x56 / 255.0f, 1e-5f);
    EXPECT_TRUE(clock.blackShadows);
    EXPECT_TRUE(clock.outline);
    // Exactly one day left is the clock; nothing left is over.
    EXPECT_EQ(wabao::GiftCountdownAt(day).kind, wabao::GiftCountdown::Kind::Clock);
    EXPECT_EQ(wabao::GiftCountdownAt(0).kind, wabao::GiftCountdown::Kind::Over);
    // The bar takes the collected share, not a count: 3 stickers of 30 give 0.1 and a width of
    // 140. The album test below expects the same width on the real panel.
    EXPECT_FLOAT_EQ(wabao::AlbumBarWidth(3.0f / 30.0f), 140);
    EXPECT_NE(wabao::FindAlbumLook(10002), nullptr);
    EXPECT_EQ(wabao::FindAlbumLook(10000), nullptr);
}

// ---- The wands bought and the video's wand ------------------------------------------------------------

class DigWandGrantsTest : public WaBaoTest {
protected:
    // Steps the engine n frames of a sixtieth of a second, so 30 frames are half a second for
    // whatever is timed or waiting for a later frame.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) frames_.Step(1.0f / 60.0f);
    }
};

TEST_F(DigWandGrantsTest, APackOrderDeliveredTwicePaysOnceAndIsWrittenWithTheWands) {
    // Starting from 3 and not from 0 shows that an order adds to the wands already there: 3 + 20 =
    // 23.
    Record().MagicWandCount = 3;
    IDigWandGrants& grants = Dig();
    EXPECT_TRUE(grants.Available());
    // Add answers whether it paid. The order id is what makes a payment unique, so a repeat is
    // refused even with the same amount, and an empty id is refused because there would be nothing
    // to recognise it by later.
    EXPECT_TRUE(grants.Add("order-1", 20, false));
    EXPECT_FALSE(grants.Add("order-1", 20, false));
    EXPECT_FALSE(grants.Add("", 20, false));
    EXPECT_EQ(grants.Count(), 23);
    EXPECT_TRUE(grants.HasOrder("order-1"));
    EXPECT_FALSE(grants.HasOrder("order-2"));
    // Written at once, the order with the wands.
    ASSERT_TRUE(StepUntil([] {
        // The wait ends on what was saved, not on the live record, which held 23 as soon as Add
        // returned. Reading the paid order ids from the same save then shows that both were
        // written together. If the wands were saved without the id, a redelivery after a restart
        // would pay again.
        auto saved = Saved();
        return saved && saved->MagicWandCount == 23;
    }));
    auto saved = Saved();
    ASSERT_TRUE(saved->PaidOrderIds.has_value());
    EXPECT_EQ(*saved->PaidOrderIds, std::vector<std::string>{"order-1"});
    // A new loop keeps the orders: the same order from the store again pays nothing.
    Dig().ClearLoopData();
    // The last argument is true this time and the order is still refused, so it does not get round
    // the list of paid orders.
    EXPECT_FALSE(grants.Add("order-1", 20, true));
    // Without a record nothing is applied.
    Dig().SetRecordForTests(nullptr);
    // An order that can't be applied must answer false and not pretend success, so that the caller
    // knows the wands were not given.
    EXPECT_FALSE(grants.Available());
    EXPECT_FALSE(grants.Add("order-3", 20, true));
}

TEST_F(DigWandGrantsTest, TheVideosWandIsPaidOncePerTokenAndOnlyForOne) {
    WaBaoVideoWands& videos = WaBaoVideoWands::Instance();
    // The video wands live in a singleton, so tokens and callbacks of an earlier test are dropped
    // first. Listen follows the reset, because the posted success events reach nothing until it is
    // called.
    videos.ResetForTests();
    videos.Listen();
    AppServices::Instance().testVideos() = TestRewardedVideos{};
    Record().MagicWandCount = 0;
    int told = 0;
    // The callback holds a reference to a local counter, so it must not be called after this test
    // has returned.
    videos.onPaid = [&told] { ++told; };
    videos.ShowVideo();
    EXPECT_EQ(AppServices::Instance().testVideos().lastTag, "MagicWand");
    EXPECT_EQ(AppServices::Instance().testVideos().lastPoint, "free_event");
    // The payment arrives through an event, some frames after ShowVideo returns, so the count is
    // waited for and not read at once.
    ASSERT_TRUE(StepUntil([] { return WaBaoManager::Instance().MagicWandCount() == 1; }));
    EXPECT_EQ(Dig().MagicWandShowCount(), 1);
    EXPECT_EQ(told, 1);
    // The token handed out for the video is used up by its payment. One still outstanding here
    // could be redeemed a second time.
    EXPECT_EQ(videos.outstanding(), 0u);
    // A post without a token, with a token never handed out, or a second one: nothing.
    const std::uint64_t token = videos.NewToken();
    // Only the first of these five calls pays. The second finds the token used, the third carries
    // no value, the fourth carries a number never handed out, and the fifth holds an int where a
    // 64-bit token is expected, which must be refused rather than throw.
    EXPECT_TRUE(videos.Redeem(std::any(token)));
    EXPECT_FALSE(videos.Redeem(std::any(token)));
    EXPECT_FALSE(videos.Redeem(std::any()));
    EXPECT_FALSE(videos.Redeem(std::any(token + 1000)));
    EXPECT_FALSE(videos.Redeem(std::any(int(5))));
    EventManager::Instance().PostNameEvent(EventName::MagicWandRVLoadSuccess);
    // A few frames give a wrongly accepted post the time to pay. The count stays at 2: one wand
    // from ShowVideo and one from the redeemed token.
    Frames(3);
    EXPECT_EQ(Dig().MagicWandCount(), 2);
    EXPECT_EQ(told, 2);
    // Written at once.
    ASSERT_TRUE(StepUntil([] {
        auto saved = Saved();
        return saved && saved->MagicWandCount == 2;
    }));
    videos.ResetForTests();
}

// ---- The panels on the built content ------------------------------------------------------------------

struct ShopStore final : IPurchases {
    // Two forms of each price: the text as the page shows it ("US$4.99") and the plain decimal the
    // discount is worked out from ("4.99"). The transparent std::less<> lets find take a
    // string_view without building a string for each lookup.
    std::map<std::string, std::string, std::less<>> prices, decimals;
    std::vector<std::string> bought;
    // Notes the product and drops the answer callback, so a purchase made through this store never
    // completes. The tests look at which product was asked for, not at what it pays.
    void Buy(std::string_view productId, Answer) override { bought.emplace_back(productId); }
    void Restore() override {}
    // A product missing from the map counts as not reported, which is how the tests bring up the
    // pages' fallback texts.
    std::optional<std::string> Price(std::string_view id) const override {
        auto it = prices.find(id);
        return it == prices.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    std::optional<std::string> DecimalPrice(std::string_view id) const override {
        auto it = decimals.find(id);
        return it == decimals.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    void Verify(std::string_view, std::string_view, std::function<void(bool)> done) override { done(false); }
};

// Names the wand products by the number of their tier, "wand.1" and so on, so that a test can give
// each one a price and recognise it among those bought. The merge products stay empty, as the dig
// shop is what is under test.
struct ShopThemes final : IEventThemeProducts {
    std::string WandProduct(WandTier tier) const override { return "wand." + std::to_string(int(tier)); }
    std::string MergeProduct(MergeTier) const override { return {}; }
    std::string MergeItemGetEvent() const override { return {}; }
};

// A video source driven by hand: ready is what the shop's polling sees, and ShowRvAd only counts
// the call and keeps its data. No video ever ends by itself; a test posts the success event with
// lastData when it wants one to.
struct ShopVideos final : IRewardedVideos {
    bool ready = true;
    int shown = 0;
    std::any lastData;
    bool CheckRvAdReady(bool) override { return ready; }
    void ShowRvAd(std::any data, std::string_view, std::string_view, std::string_view) override {
        ++shown;
        lastData = std::move(data);
    }
};

// Keeps the key of the last toast, so a test can tell which message a tap brought up.
struct ShopTips final : ITips {
    int last = 0;
    void ShowTip(int key, TipShowTime) override { last = key; }
    void ShowNetworkTip(float, float) override {}
};

// A plain panel standing for another feature's (the coin shop, previews).
class StandInPanel final : public UIPanel {};

class DigShopPanelTest : public WaBaoTest {
protected:
    // The base fixture comes first, then the templates, because a panel can be shown only once its
    // template is registered. The services and text tables follow, so the first panel opened finds
    // all of them in place.
    void SetUp() override {
        WaBaoTest::SetUp();
        engine::AssetStore& store = engine::AssetStore::Instance();
        LoadPanelStore(store);
        RegisterGetPropItemTemplate(store);
        RegisterWaBaoPopupTemplates(store);
        RegisterWaBaoShopTemplates(store);
        RegisterWaBaoGiftTemplates(store);
        RegisterWaBaoBookTemplates(store);
        // Answers for the coin shop with an empty panel, so the gold test can ask whether it was
        // opened without building the real one.
        store.RegisterTemplate("Main/ShopUIPanel", [](engine::Transform* parent) {
            auto* rt = StretchedRectNode("ShopUIPanel", parent);
            rt->gameObject()->AddComponent<StandInPanel>();
            return rt->gameObject();
        });
        canvas_ = MakePanelCanvas();
        // Fresh user and base data for each test: gold and the skip-video switch sit in a
        // singleton's records and would otherwise carry over.
        GameDataManager::Instance().UserData = std::make_unique<UserData>();
        GameDataManager::Instance().BaseData = std::make_unique<BaseData>();
        // The services get plain pointers to members of this fixture. TearDown takes the purchases
        // and videos back before those members are destroyed.
        AppServices::Instance().SetPurchases(&store_);
        AppServices::Instance().SetRewardedVideos(&videos_);
        IapServices::Instance().SetThemes(&themes_);
        GameDataServices::Instance().SetTips(&tips_);
        WaBaoVideoWands::Instance().ResetForTests();
        WaBaoVideoWands::Instance().Listen();
        // The shipped text tables.
        store.AddRoot(std::string(TESSAVEL_SOURCE_DIR) + "/assets");
        bool texts = false;
        LocalizationManager::LanguageSettings settings;
        // Both language sources answer English, and a change of language is ignored, so the texts
        // the tests compare, such as "17% OFF", don't depend on the machine they run on.
        settings.getLanguage = [] { return LanguageCode::English; };
        settings.setLanguage = [](int) {};
        settings.systemLanguage = [] { return LanguageCode::English; };
        LocalizationManager::Instance().SetLanguageSettings(settings);
        // The load reports through its callback while frames are stepped, so the flag is waited
        // for. Panels opened earlier would find no texts.
        LocalizationManager::Instance().LoadLocalizationFile([&] { texts = true; });
        ASSERT_TRUE(StepUntil([&] { return texts; }));
        // Three stickers are enough for the shop and the gift offer. The album test puts its own
        // thirty in place of these.
        Dig().SetTablesForTests(Items({"1.1", "1.2", "1.3"}), {Row(1, 1, 3, {{"1.1", 1}, {"1.2", 1}, {"1.3", 1}})},
                                {Row(100, 1, 3, {{"1.1", 1}, {"1.2", 1}, {"1.3", 1}})});
    }
    void TearDown() override {
        // Panels go first, with a few frames to finish closing while the canvas and the services
        // they use still exist. Only then are those taken away.
        UIManager::Instance().ResetForTests();
        Frames(3);
        // GoogleTest runs TearDown even when SetUp failed, so the canvas is checked before it is
        // used. It is destroyed immediately, as no frame is stepped here afterwards.
        if (canvas_) engine::DestroyImmediate(canvas_->gameObject());
        WaBaoVideoWands::Instance().ResetForTests();
        AppServices::Instance().SetPurchases(nullptr);
        AppServices::Instance().SetRewardedVideos(nullptr);
        IapServices::Instance().InstallNeutral();
        // A process-wide switch that the skip-video test turns on. Clearing it here covers a test
        // that stopped at a fatal check as well.
        AppConst::DebugMode = false;
        WaBaoTest::TearDown();
    }
    // Opens a panel and hands it back in its own type, or null if it is of another type or is no
    // longer open two frames later. A panel may close itself in that time, and null then replaces
    // a pointer to something closed. Those two frames count towards anything the panel times from
    // its opening.
    template <class P>
    P* OpenPanel(const char* name) {
        auto* panel = dynamic_cast<P*>(UIManager::Instance().ShowPanel(name, {}, false));
        Frames(2);
        return UIManager::Instance().CheckPanelIsShow(name) ? panel : nullptr;
    }
    static bool IsOpen(const char* name) { return UIManager::Instance().CheckPanelIsShow(name); }
    // Reads the object's own switch and not its parents', so a part that is on inside a hidden
    // parent still counts as shown. An unset reference counts as not shown.
    static bool Shown(const engine::Ref<engine::RectTransform>& rt) { return rt && rt->gameObject()->activeSelf(); }
    // The visible string sits in the Text component next to the LocalizationText. A missing label
    // gives an empty string, so a comparison fails with a readable message and doesn't crash.
    static std::string TextOf(const LocalizationText* t) {
        auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : std::string();
    }
    static int Gold() { return GameDataManager::Instance().UserData->GetItemCount(ItemType::Gold); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) frames_.Step(1.0f / 60.0f);
    }

    engine::RectTransform* canvas_ = nullptr;
    ShopStore store_;
    ShopThemes themes_;
    ShopVideos videos_;
    ShopTips tips_;
};

TEST_F(DigShopPanelTest, TheGoldOfferBuysAWandOrOpensTheCoinShop) {
    struct Case {
        int gold, goldAfter, wandsAfter;
        bool coinShop;
    };
    // The two sides of the price: 100 gold buys a wand, leaving 0 gold and 1 + 1 = 2 wands, while
    // 99 is one short, so nothing is taken or given and the coin shop opens.
    const Case cases[] = {{100, 0, 2, false}, {99, 99, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        Record().MagicWandCount = 1;
        Record().MagicWandShowCount = 1;
        // UpdateItemCount takes a change and not a total, so the gold already held is subtracted.
        // In the second round the purchase has left 0, and 99 is added.
        GameDataManager::Instance().UserData->UpdateItemCount(ItemType::Gold, c.gold - Gold(), false, false);
        auto* shop = OpenPanel<WaBaoBuyMagicWandUIPanel>(WaBaoBuyMagicWandUIPanel::kPanelName);
        ASSERT_NE(shop, nullptr);
        shop->OnCostGoldBtn();
        Frames(5);
        EXPECT_EQ(Gold(), c.goldAfter);
        EXPECT_EQ(Dig().MagicWandCount(), c.wandsAfter);
        EXPECT_EQ(Dig().MagicWandShowCount(), c.wandsAfter);
        EXPECT_EQ(IsOpen("ShopUIPanel"), c.coinShop);
        // The pop goes with a wand gained, so a refused purchase must show none. The shop itself
        // stays open either way, also under the coin shop.
        EXPECT_EQ(shop->pops(), c.coinShop ? 0 : 1);
        EXPECT_FALSE(IsOpen("IgnoreTouchPanel"));
        EXPECT_TRUE(IsOpen(WaBaoBuyMagicWandUIPanel::kPanelName));
        // Closes the shop, and the coin shop with it, so the second round opens a new panel that
        // starts again from 0 pops.
        UIManager::Instance().ResetForTests();
        Frames(3);
    }
}

TEST_F(DigShopPanelTest, TheVideoOfferWaitsForAVideoAndPaysOnceForIt) {
    Record().MagicWandCount = 0;
    videos_.ready = false;
    auto* shop = OpenPanel<WaBaoBuyMagicWandUIPanel>(WaBaoBuyMagicWandUIPanel::kPanelName);
    ASSERT_NE(shop, nullptr);
    // The shop asks for a video as it opens, so the loading look is already there without a tap.
    EXPECT_TRUE(shop->checkRvLoading());
    EXPECT_TRUE(Shown(shop->_watchAdLoading));
    EXPECT_FALSE(Shown(shop->_watchAdNoraml));
    // A tap while no video is ready and the developer switch off: nothing.
    shop->OnWatchAdBtn();
    Frames(3);
    EXPECT_EQ(videos_.shown, 0);
    EXPECT_EQ(Dig().MagicWandCount(), 0);
    // The video becomes ready: the next frame shows the ready look.
    videos_.ready = true;
    Frames(1);
    EXPECT_FALSE(shop->checkRvLoading());
    EXPECT_TRUE(Shown(shop->_watchAdNoraml));
    EXPECT_FALSE(Shown(shop->_watchAdLoading));
    shop->OnWatchAdBtn();
    // A fatal check: the token read from lastData below exists only if a video was really started.
    ASSERT_EQ(videos_.shown, 1);
    // The video pays when its success carries the token; the same success again pays nothing.
    EventManager::Instance().PostObjectEvent(EventName::MagicWandRVLoadSuccess, videos_.lastData);
    Frames(2);
    EXPECT_EQ(Dig().MagicWandCount(), 1);
    EXPECT_EQ(shop->pops(), 1);
    // The first post repeats a token already used and the second carries none. Neither may move
    // the count from 1, though the shop is open and listening.
    EventManager::Instance().PostObjectEvent(EventName::MagicWandRVLoadSuccess, videos_.lastData);
    EventManager::Instance().PostNameEvent(EventName::MagicWandRVLoadSuccess);
    Frames(2);
    EXPECT_EQ(Dig().MagicWandCount(), 1);
    // A video that ends after the shop closed still pays its wand.
    shop->OnWatchAdBtn();
    // The second tap has put a new token in lastData, different from the one used above. It is
    // redeemed by the video wands and not by the panel, so closing the shop doesn't lose the wand,
    // and the count goes from 1 to 2.
    UIManager::Instance().RemovePanel(WaBaoBuyMagicWandUIPanel::kPanelName, {}, false);
    Frames(2);
    EventManager::Instance().PostObjectEvent(EventName::MagicWandRVLoadSuccess, videos_.lastData);
    Frames(2);
    EXPECT_EQ(Dig().MagicWandCount(), 2);
}

TEST_F(DigShopPanelTest, TheSkipVideoSwitchPaysOnlyInADeveloperRun) {
    struct Case {
        bool debug;
        int wands;
    };
    // The jump switch is on in both rounds and no video is ready in either, so the developer
    // switch alone decides between 0 wands and 1.
    for (const Case c : {Case{false, 0}, Case{true, 1}}) {
        SCOPED_TRACE(c.debug);
        Record().MagicWandCount = 0;
        videos_.ready = false;
        GameDataManager::Instance().BaseData->RvJumpOver = true;
        AppConst::DebugMode = c.debug;
        auto* shop = OpenPanel<WaBaoBuyMagicWandUIPanel>(WaBaoBuyMagicWandUIPanel::kPanelName);
        ASSERT_NE(shop, nullptr);
        shop->OnWatchAdBtn();
        Frames(3);
        // No video starts even in the round that pays: the wand comes from the switch, not from a
        // video.
        EXPECT_EQ(videos_.shown, 0);
        EXPECT_EQ(Dig().MagicWandCount(), c.wands);
        UIManager::Instance().ResetForTests();
        Frames(3);
    }
}

TEST_F(DigShopPanelTest, ThePagesOfATheme) {
    struct Case {
        int theme;
        std::vector<std::string> packs;
    };
    const Case cases[] = {{10003, {"UltimatePack", "DeluxePack", "StarterPack"}}, {10001, {"DeluxePack", "StarterPack"}}};
    // For the deluxe page the first product is the price to pay and the second the full price
    // beside it. Nothing is reported for "wand.3", so the ultimate page has to fall back.
    store_.prices = {{"wand.1", "US$4.99"}, {"wand.2", "US$5.99"}};
    store_.decimals = {{"wand.1", "4.99"}, {"wand.2", "5.99"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theme);
        // Set before the shop opens, because the pages are chosen from the running theme at that
        // time.
        loop_.theme = c.theme;
        auto* shop = OpenPanel<WaBaoBuyMagicWandUIPanel>(WaBaoBuyMagicWandUIPanel::kPanelName);
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->source, c.packs);
        EXPECT_EQ(shop->curNearest(), 0);
        // The first page is the first pack; the deluxe page reads its prices and its discount.
        for (const engine::Ref<RecyclingListCell>& cell : shop->loopListView->activeCells()) {
            // The list keeps cells only for the pages near the view and reuses them, so a cell's
            // place among the active ones says nothing about its page. Its dataIndex does, and
            // that is the index into the packs.
            auto* page = dynamic_cast<WaBaoBuyChild*>(cell.get());
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page->packType, c.packs[std::size_t(cell->dataIndex)]);
            if (page->packType == wabao::kDeluxePack) {
                EXPECT_EQ(TextOf(page->_itemCostText.get()), "US$4.99");
                EXPECT_EQ(TextOf(page->_itemPreCostText.get()), "US$5.99");
                EXPECT_EQ(TextOf(page->_discountText.get()), "17% OFF");
                EXPECT_EQ(TextOf(page->_itemMagicWandText.get()), "+20");
            }
            if (page->packType == wabao::kUltimatePack) {
                // No summer ultimate prices reported: the layout's text and the fallback.
                EXPECT_EQ(TextOf(page->_itemCostText.get()), "US$ --");
                EXPECT_EQ(TextOf(page->_discountText.get()), "23% OFF");
                // A page without a reported price can still be bought, and it asks the store for
                // the ultimate product rather than for one of the two priced ones.
                page->OnBuy();
                EXPECT_EQ(store_.bought.back(), "wand.3");
            }
        }
        // Each shown page's light sweeps from 0.5 s on.
        const auto& cells = shop->loopListView->activeCells();
        ASSERT_FALSE(cells.empty());
        auto* first = dynamic_cast<WaBaoBuyChild*>(cells.front().get());
        ASSERT_TRUE(first && first->_shinyEffectForUgui);
        // Only the two frames of OpenPanel have passed here, about 0.03 s. Thirty more make 32
        // frames or 0.53 s, just over the half second after which the light starts.
        EXPECT_FALSE(first->_shinyEffectForUgui->isPlaying());
        Frames(30);
        EXPECT_TRUE(first->_shinyEffectForUgui->isPlaying());
        // Moved to the second page, the dots follow.
        shop->SnapTo(1);
        Frames(30);
        EXPECT_EQ(shop->curNearest(), 1);
        UIManager::Instance().ResetForTests();
        Frames(3);
    }
    // A theme outside the four closes the shop.
    loop_.theme = 20001;
    // Called directly and not through OpenPanel, because the shop is expected to close itself and
    // no panel pointer is needed.
    UIManager::Instance().ShowPanel(WaBaoBuyMagicWandUIPanel::kPanelName, {}, false);
    Frames(3);
    EXPECT_TRUE(StepUntil([] { return !IsOpen(WaBaoBuyMagicWandUIPanel::kPanelName); }));
}

TEST_F(DigShopPanelTest, TheGiftOffersCountdown) {
    struct Case {
        int theme;
        std::int64_t left;
        bool clock, outline;
    };
    const std::int64_t minute = 60'000, hour = 60 * minute;
    // Each row lies half an hour above, or a minute below, the one-day limit between the two
    // forms. The half hour counts as a started hour, so 24 h 30 min reads "1 days 1 hours".
    const Case cases[] = {{10000, 24 * hour + 30 * minute, false, false},
                          {10002, 23 * hour + 59 * minute, true, true},
                          {10000, 23 * hour + 59 * minute, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.theme) + " " + std::to_string(c.left));
        loop_.theme = c.theme;
        // The offer counts down to the loop's end, so the end is placed at the wanted distance
        // from now just before the panel opens.
        loop_.end = WaBaoManager::NowMs() + c.left;
        auto* gift = OpenPanel<WaBaoGiftUIPanel>(WaBaoGiftUIPanel::kPanelName);
        ASSERT_NE(gift, nullptr);
        ASSERT_NE(gift->cutdownText(), nullptr);
        auto* text = gift->cutdownText()->gameObject()->GetComponent<engine::Text>();
        if (c.clock) {
            EXPECT_EQ(text->text(), "23:59:00");
            EXPECT_NEAR(text->color().g, 0x72 / 255.0f, 1e-5f);
            for (engine::Shadow* s : gift->cutdownText()->gameObject()->GetComponents<engine::Shadow>())
                EXPECT_EQ(s->effectColor(), (engine::Color{0, 0, 0, 1}));
        } else {
            EXPECT_EQ(text->text(), "1 days 1 hours");
            EXPECT_EQ(text->color(), (engine::Color{1, 1, 1, 1}));
        }
        EXPECT_EQ(gift->textOutline(), c.clock);
        ASSERT_NE(gift->child(), nullptr);
        // The label at index 1 belongs to the deluxe pack, the same +20 its shop page shows.
        // Labels count from the smallest pack up.
        EXPECT_EQ(TextOf(gift->child()->_itemMagicWandText[1].get()), "+20");
        UIManager::Instance().ResetForTests();
        Frames(3);
    }
    // The end reached while it is open closes it.
    loop_.theme = 10000;
    loop_.end = WaBaoManager::NowMs() + 1500;
    ASSERT_NE(OpenPanel<WaBaoGiftUIPanel>(WaBaoGiftUIPanel::kPanelName), nullptr);
    // With the two frames of opening these make 72 frames or 1.2 s, still short of the 1.5 s left,
    // so the offer must be open.
    Frames(70);
    EXPECT_TRUE(IsOpen(WaBaoGiftUIPanel::kPanelName));
    // Goes to exactly the end, where 0 ms are left and the countdown is over.
    At(loop_.end);
    EXPECT_TRUE(StepUntil([] { return !IsOpen(WaBaoGiftUIPanel::kPanelName); }));
}

TEST_F(DigShopPanelTest, TheGiftOffersDriftingLayerOnlyOnTheHighTier) {
    engine::AssetStore::Instance().RegisterTemplate("Assets/Prefabs/Snow", [](engine::Transform* parent) {
        return StretchedRectNode("Snow", parent)->gameObject();
    });
    loop_.theme = 10001;
    // The tier is set before each opening, because the panel decides then whether to build the
    // layer.
    for (QualityType tier : {QualityType::Low, QualityType::High}) {
        GameDataManager::Instance().QualityType = tier;
        auto* gift = OpenPanel<WaBaoGiftUIPanel>(WaBaoGiftUIPanel::kPanelName);
        ASSERT_NE(gift, nullptr);
        // Checks the panel's own answer and then the scene itself, so a flag set without the layer
        // being built, or the reverse, would be caught.
        EXPECT_EQ(gift->particles(), tier == QualityType::High);
        EXPECT_EQ(gift->transform()->Find("Snow") != nullptr, tier == QualityType::High);
        UIManager::Instance().ResetForTests();
        Frames(3);
    }
    // The tier lives in a singleton and would stay high for the tests that follow.
    GameDataManager::Instance().QualityType = QualityType::Low;
}

TEST_F(DigShopPanelTest, SummersColumnsGrowOneAfterAnotherAndTheStampLandsAtOneSecond) {
    loop_.theme = 10003;
    // Opened without OpenPanel, whose two frames would shift the timings. Every frame from here on
    // is counted: 1 + 32 = 33 is 0.55 s, 42 is 0.7 s, 54 is 0.9 s and 66 is 1.1 s.
    auto* gift = dynamic_cast<WaBaoGiftUIPanel*>(UIManager::Instance().ShowPanel(WaBaoGiftUIPanel::kPanelName, {}, false));
    ASSERT_NE(gift, nullptr);
    Frames(1);
    ASSERT_NE(gift->child(), nullptr);
    // Reads a column's present height. The columns start at 30, so anything above that means it
    // has begun to grow.
    auto column = [&](const char* name) {
        return static_cast<engine::RectTransform*>(gift->child()->transform()->Find(name))->sizeDelta().y;
    };
    // 0.55 s in: the first two columns grow, the third not yet; 0.7 s: the third too.
    Frames(32);
    EXPECT_GT(column("R1"), 30);
    EXPECT_FLOAT_EQ(column("R3"), 30);
    // The lights over the larger packs swept first at 0.5 s.
    ASSERT_TRUE(gift->child()->_shinyEffectForUgui && gift->child()->_shinyEffect3ForUgui);
    EXPECT_TRUE(gift->child()->_shinyEffectForUgui->isPlaying());
    EXPECT_TRUE(gift->child()->_shinyEffect3ForUgui->isPlaying());
    Frames(9);
    // At 0.7 s the third column has begun but is not finished, and the stamp must wait for it.
    EXPECT_GT(column("R2"), 30);
    EXPECT_GT(column("R3"), 30);
    EXPECT_FALSE(gift->child()->stampShown());
    // 0.9 s: the third still growing, no stamp; 1.1 s: grown, the stamp.
    Frames(12);
    EXPECT_FALSE(gift->child()->stampShown());
    Frames(12);
    EXPECT_TRUE(gift->child()->stampShown());
    // The third column's full height. It is reached before the stamp may be seen, and stays there.
    EXPECT_FLOAT_EQ(column("R3"), 1130);
    EXPECT_EQ(TextOf(gift->child()->_itemMagicWandText[2].get()), "+50");
    // A purchase delivered while it is open closes it, without the closing effect.
    EventManager::Instance().FireNameEvent(EventName::CloseWaBaoGiftUIPanel);
    Frames(2);
    EXPECT_FALSE(IsOpen(WaBaoGiftUIPanel::kPanelName));
}

TEST_F(DigShopPanelTest, TheAlbumShowsTheThemesSlotsAndProgress) {
    // Three groups of 12, 10 and 8 ids make the thirty stickers that the progress text is counted
    // against.
    std::vector<std::string> ids;
    for (int i = 1; i <= 12; ++i) ids.push_back("1." + std::to_string(i));
    for (int i = 1; i <= 10; ++i) ids.push_back("2." + std::to_string(i));
    for (int i = 1; i <= 8; ++i) ids.push_back("3." + std::to_string(i));
    Dig().SetTablesForTests(Items(ids), {Row(1, 1, 1, {{"1.1", 1}})}, {Row(100, 1, 1, {{"1.1", 1}})});
    // One sticker from each group, among them the very last id, so progress has to count across
    // all groups: 3 of 30.
    Record().CollectTieZhis = {"1.1", "2.3", "3.8"};
    loop_.theme = 10002;
    auto* album = OpenPanel<WabaoBookUIPanel>(WabaoBookUIPanel::kPanelName);
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(TextOf(album->_progressText.get()), "3/30");
    EXPECT_FLOAT_EQ(album->_progress->sizeDelta().x, 140);
    EXPECT_TRUE(Shown(album->_title_10002));
    // There are six slots more than stickers, so the slot count must not be taken for the number
    // of stickers; the text above counts 30.
    EXPECT_EQ(album->slotCount(), 36);
    // Scrolling waits 0.55 s.
    EXPECT_FALSE(album->_scrollRect->enabled());
    // With the two frames of opening these make 38 frames or 0.63 s, past the 0.55 s wait.
    Frames(36);
    EXPECT_TRUE(album->_scrollRect->enabled());
    WabaoBookitem* got = album->slot("2.3");
    WabaoBookitem* missing = album->slot("1.2");
    ASSERT_TRUE(got && missing);
    EXPECT_TRUE(got->collected());
    EXPECT_TRUE(got->_frontImage->gameObject()->activeSelf());
    EXPECT_FALSE(missing->collected());
    EXPECT_FALSE(missing->_frontImage->gameObject()->activeSelf());
    // An uncollected slot: the toast, no popup; a collected one: its sticker's popup.
    missing->OnClick();
    // Gives a popup that was wrongly asked for the time to appear before its absence is checked.
    Frames(3);
    EXPECT_EQ(tips_.last, 4060032);
    EXPECT_FALSE(IsOpen(WaBaoShowTieZhiInfo::kPanelName));
    got->OnClick();
    EXPECT_TRUE(StepUntil([] { return IsOpen(WaBaoShowTieZhiInfo::kPanelName); }));
    UIManager::Instance().ResetForTests();
    Frames(3);
    // Themes without an album close it at once.
    for (int theme : {10000, 10001}) {
        loop_.theme = theme;
        // Opened directly, since the album is expected to be gone again and no pointer to it is
        // needed.
        UIManager::Instance().ShowPanel(WabaoBookUIPanel::kPanelName, {}, false);
        EXPECT_TRUE(StepUntil([] { return !IsOpen(WabaoBookUIPanel::kPanelName); })) << theme;
    }
}

}  // namespace
}  // namespace tessavel::testing
