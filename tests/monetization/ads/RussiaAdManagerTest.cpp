// The regional stack over the house channels: its start-up schedules, the interstitial cap and
// what does not count for it, the custom result event, the ad-free and memory paths, and the
// rewarded result posted only for a watched video.
#include <gtest/gtest.h>

#include <any>
#include <map>

#include "RegionalAdsFixture.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/records/FragmentData.h"
#include "gamedata/records/KeepGameData.h"
#include "monetization/regional/RussiaAdManager.h"

namespace regionaltests {
namespace {

using tessavel::RussiaAdManager;

// The tests build the regional stack on ports that lead back into the fixture: its switches decide
// what the stack may do, and what it posts, sends or schedules is collected for the checks. Three
// times run independently. Frames load and play the house ads, the delay clock runs the scheduled
// work, and nowMs, which only a test moves, feeds the interstitial cap. MakeStack builds the stack
// and Init starts it; Make prepares the channels and comes first in tests that need real ads. A
// show is complete only after CloseAd and a further run of the delay clock, since results and
// reloads are delayed.
struct Posted {
    std::string name;
    std::any payload;
};

// Uses the pointer form of any_cast, which gives null for another type instead of throwing. Only
// std::string and int are read: a payload stored as a const char* comes out as "<other>", so the
// tests pass their places as std::string.
std::string Text(const std::any& a) {
    if (const auto* s = std::any_cast<std::string>(&a)) return *s;
    if (const auto* i = std::any_cast<int>(&a)) return std::to_string(*i);
    return "<other>";
}

class StackTest : public RegionalAdsTest {
protected:
    // The ports capture the fixture and read its members on each call, so a test can change adsOn,
    // memoryOk or nowMs under a running stack without building it again.
    void MakeStack() {
        tessavel::RussiaAdPorts p;
        p.recordShowsAds = [this] { return adsOn; };
        p.canShowAd = [this] { return adsOn; };
        p.unlocked = [](tessavel::FunctionType) { return true; };
        // at() throws for a type that is not in the map, so an unexpected ad type shows up at
        // once; operator[] would quietly add it as refused.
        p.canDoAdLogic = [this](int type) { return memoryOk.at(type); };
        p.keep = &keep;
        // The return type has to be spelled out: a lambda without it returns a copy, and the flags
        // the stack sets would never reach the fixture's record.
        p.fragments = [this]() -> tessavel::FragmentData& { return fragments; };
        p.saveFragments = [this] { ++fragmentSaves; };
        p.sendEvent = [this](std::string_view name, const tessavel::EventParameters& parameters) {
            std::string line(name);
            // Each event becomes one line, such as "popups_fail reason=no_fill", so a whole
            // sequence can be compared as a list of strings.
            for (const auto& [k, v] : parameters) line += " " + k + "=" + v;
            events.push_back(line);
        };
        p.postEvent = [this](std::string_view name, std::any payload) {
            posted.push_back({std::string(name), std::move(payload)});
        };
        p.delay = [this](float seconds, std::function<void()> action) { clock.At(seconds, std::move(action)); };
        p.nowMs = [this] { return nowMs; };
        p.haveNetwork = [] { return true; };
        p.showRetryTip = [this] { ++retryTips; };
        p.startPurchase = [this](engine::Behaviour*) { purchaseStarts.push_back(clock.now); };
        p.tierDelay = [] { return 2.0f; };
        p.uiScale = [] { return 1.0f; };
        p.bannerHeightChanged = [](float) {};
        // Set here and not by the tests, so a test that resets the keep record has to do it before
        // MakeStack or lose this permission.
        keep.CanLoadAd = true;
        stack = std::make_unique<RussiaAdManager>(std::move(p));
    }
    // The stack started with its interstitial loaded.
    void WithInterstitial() {
        Make();
        MakeStack();
        stack->Init(nullptr);
        stack->LoadInt();
        ASSERT_TRUE(frames.StepUntil([this] { return stack->CheckIntAdReady(); }));
    }
    // Runs one whole interstitial: waits until one is ready, shows it, closes it and leaves time
    // for the reload, so calls can follow each other. The payload 7 belongs to the custom event; a
    // plain show posts its place instead. nowMs stands still throughout, so show and close fall on
    // the same millisecond.
    void ShowAndClose(const std::string& place, std::string_view custom = {}) {
        ASSERT_TRUE(frames.StepUntil([this] { return stack->CheckIntAdReady(); }));
        stack->ShowIntAd(place, "point", custom, std::any(7));
        CloseAd();
        // The relay's reload after the show.
        clock.RunUntil(clock.now + 2.0);
    }

    bool adsOn = true;
    // Answers by ad type: 1 is asked for an interstitial and 2 for a rewarded video, as the
    // refusal test shows.
    std::map<int, bool> memoryOk{{0, true}, {1, true}, {2, true}};
    tessavel::KeepGameData keep;
    tessavel::FragmentData fragments;
    int fragmentSaves = 0;
    std::vector<std::string> events;
    std::vector<Posted> posted;
    std::vector<double> purchaseStarts;
    int retryTips = 0;
    std::int64_t nowMs = 1'700'000'000'000;
    DelayClock clock;
    // Declared last and so destroyed first, while the records and the clock its ports refer to
    // still exist.
    std::unique_ptr<RussiaAdManager> stack;
};

// Each step is pinned by a look shortly before and shortly after it is due. The rewarded load
// comes between 1.05 and 1.15 s, the interstitial by 3.05 s and the banner after 8.95 s. Without
// ads the rewarded load stays, the other two drop out and the purchases get an additional start at
// 5 s.
TEST_F(StackTest, TheStartUpScheduleWithAdsAndInTheAdFreeMode) {
    struct Case {
        bool adsOn;
        bool banner, interstitial, rewarded;
        std::vector<double> purchases;
    };
    const Case cases[] = {
        {true, true, true, true, {11.0}},
        {false, false, false, true, {5.0, 11.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adsOn ? "ads shown" : "ad-free");
        keep = {};
        fragments = {};
        purchaseStarts.clear();
        // Sets the time back to zero and drops whatever the first case's stack still had queued,
        // which would otherwise run among this case's steps.
        clock = {};
        adsOn = c.adsOn;
        MakeStack();
        stack->Init(nullptr);
        EXPECT_TRUE(keep.UmpLoadOver);
        clock.RunUntil(1.05);
        EXPECT_FALSE(keep.HaveLoadRv);
        clock.RunUntil(1.15);
        EXPECT_TRUE(keep.HaveLoadRv);
        clock.RunUntil(3.05);
        EXPECT_EQ(keep.HaveLoadInt, c.interstitial);
        clock.RunUntil(8.95);
        EXPECT_FALSE(keep.HaveLoadBanner);
        clock.RunUntil(20);
        EXPECT_EQ(keep.HaveLoadBanner, c.banner);
        EXPECT_EQ(fragments.HaveLoadRv, c.rewarded);
        EXPECT_EQ(fragments.HaveLoadInt, c.interstitial);
        // The sizes have to match before the loop below may index both lists.
        ASSERT_EQ(purchaseStarts.size(), c.purchases.size());
        for (std::size_t i = 0; i < c.purchases.size(); ++i) EXPECT_NEAR(purchaseStarts[i], c.purchases[i], 1e-6);
    }
}

TEST_F(StackTest, ABannerWishMadeBeforeTheStartUpAppliesAtTheBannerStart) {
    struct Case {
        bool wish;
        bool banner;
    };
    for (const Case& c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.wish ? "shown" : "hidden");
        Make();
        MakeStack();
        keep.RecordBannerCount = 1;  // what the facade keeps before the stack is up
        keep.RecordBannerState = c.wish;
        clock = {};
        stack->Init(nullptr);
        // Just past the banner's start, which the schedule test places after 8.95 s.
        clock.RunUntil(9.5);
        // The wish is used up when it is applied, so it can't be applied a second time later.
        EXPECT_EQ(keep.RecordBannerCount, 0);
        EXPECT_EQ(stack->CanLoadBanner(), c.banner);
        EXPECT_EQ(stack->relay()->banner() != nullptr, c.banner);
    }
}

// The cap is three minutes, 180'000 ms, and its end is inclusive: 179'999 ms after the close is
// refused, 180'000 ms is allowed. Passing true to CanPlayIntAd gets round the wait.
TEST_F(StackTest, TheCapCountsFromTheCloseOfAShowThatCounts) {
    WithInterstitial();
    EXPECT_TRUE(stack->CanPlayIntAd(false));  // the first of the process
    ShowAndClose("HelpGameUIPanel");
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].name, "IntADLoadSuccess");
    EXPECT_EQ(Text(posted[0].payload), "HelpGameUIPanel");
    const std::int64_t shownAt = nowMs;
    nowMs = shownAt + 179'999;
    EXPECT_FALSE(stack->CanPlayIntAd(false));
    EXPECT_TRUE(stack->CanPlayIntAd(true));
    nowMs = shownAt + 180'000;
    EXPECT_TRUE(stack->CanPlayIntAd(false));
    // One show sends exactly these two events; the CanPlayIntAd questions in between send none.
    EXPECT_EQ(events, (std::vector<std::string>{"popups_timetoshow", "popups_show"}));
}

TEST_F(StackTest, ShowsThatDoNotRestartTheCap) {
    struct Case {
        const char* place;
        const char* custom;
        const char* posted;
    };
    const Case cases[] = {
        {"LoadingUIPanel", "", "IntADLoadSuccess"},
        {"FinishGetAwardUIPanel", "", "IntADLoadSuccess"},
        {"HelpGameUIPanel", "RvInsteadSuccess", "RvInsteadSuccess"},
    };
    // One stack serves all the cases, so a case that wrongly stamped the cap would also fail the
    // ones after it.
    WithInterstitial();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place + std::string(" ") + c.custom);
        posted.clear();
        nowMs += 1000;
        ShowAndClose(c.place, c.custom);
        // Still zero after each show, so the cap has not begun to count at all.
        EXPECT_EQ(stack->lastIntTime(), 0);
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].name, c.posted);
    }
    // The custom event went once: the next plain show posts the default again, with its place.
    posted.clear();
    ShowAndClose("HelpGameUIPanel");
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].name, "IntADLoadSuccess");
    EXPECT_EQ(Text(posted[0].payload), "HelpGameUIPanel");
    // The plain show at an ordinary place is the first to stamp the time, which shows that the
    // zeros above came from the cases and not from a stamp that never works.
    EXPECT_EQ(stack->lastIntTime(), nowMs);
}

TEST_F(StackTest, TheCustomEventCarriesItsOwnPayload) {
    WithInterstitial();
    ShowAndClose("HelpGameUIPanel", "RvInsteadSuccess");
    ASSERT_EQ(posted.size(), 1u);
    // The 7 is the std::any(7) that ShowAndClose passes, read through the int branch of Text; the
    // place is not part of a custom event.
    EXPECT_EQ(Text(posted[0].payload), "7");
}

TEST_F(StackTest, NoInterstitialReadyReportsTheFailureAndPostsNothing) {
    Make();
    MakeStack();
    // Neither the clock nor the frames are run after Init, so no interstitial can have loaded by
    // the time of the show.
    stack->Init(nullptr);
    stack->ShowIntAd(std::string("HelpGameUIPanel"), "point");
    EXPECT_EQ(events, (std::vector<std::string>{"popups_timetoshow", "popups_fail reason=no_fill"}));
    EXPECT_TRUE(posted.empty());
}

// One stack goes through all three refusals while the switches change under it. They differ in
// what the caller hears: ad-free and a memory-short interstitial both post the result so the game
// goes on, while a memory-short rewarded video posts nothing and so gives no reward.
TEST_F(StackTest, AdFreeAndMemoryRefusals) {
    Make();
    // Ad-free: no analytics, the banner destroyed, the result posted at once.
    adsOn = false;
    MakeStack();
    stack->Init(nullptr);
    stack->ShowIntAd(std::string("HelpGameUIPanel"), "point");
    EXPECT_TRUE(events.empty());
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(Text(posted[0].payload), "HelpGameUIPanel");
    stack->SetBannerShow(true);
    EXPECT_FALSE(stack->CanLoadBanner());
    EXPECT_EQ(stack->relay()->banner(), nullptr);

    // Memory short for an interstitial: skipped as if shown.
    adsOn = true;
    posted.clear();
    memoryOk[1] = false;
    stack->ShowIntAd(std::string("LevelStart"), "point");
    // The analytics count this as a show although no ad appeared. The list needs no clearing
    // first, since it was found empty above.
    EXPECT_EQ(events, (std::vector<std::string>{"popups_timetoshow", "popups_show"}));
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(Text(posted[0].payload), "LevelStart");

    // Memory short for a rewarded video: the retry tip, nothing posted.
    posted.clear();
    memoryOk[2] = false;
    stack->ShowRvAd(std::string("x"), "tag", "point", "RvDone");
    EXPECT_EQ(retryTips, 1);
    // A rewarded result comes 0.1 s after a close, so a full second shows that it is absent and
    // not merely late.
    clock.RunUntil(clock.now + 1);
    EXPECT_TRUE(posted.empty());
}

TEST_F(StackTest, SetBannerShowLoadsOnceAndDestroysOnlyAWantedBanner) {
    Make();
    MakeStack();
    stack->Init(nullptr);
    stack->SetBannerShow(false);  // not wanted yet: nothing
    EXPECT_EQ(stack->relay()->banner(), nullptr);
    stack->SetBannerShow(true);
    stack->SetBannerShow(true);
    // An ASSERT, because the steps below go through this pointer.
    ASSERT_NE(stack->relay()->banner(), nullptr);
    ASSERT_TRUE(frames.StepUntil([this] { return stack->relay()->banner()->IsShowing(); }));
    EXPECT_GT(stack->BannerHeight(), 0);
    stack->SetBannerShow(false);
    // One frame for the scene to take the banner away before its object is looked up.
    frames.Step();
    EXPECT_FALSE(Active("PlatformOverlay/HouseBanner"));
    // The relay keeps its banner object and only the ad in it is gone, unlike the ad-free case,
    // where banner() itself is null.
    EXPECT_FALSE(stack->relay()->banner()->IsLoad());
}

TEST_F(StackTest, ARewardedVideoPostsItsSuccessOnlyWhenWatched) {
    Make();
    MakeStack();
    stack->Init(nullptr);
    stack->LoadRv();
    ASSERT_TRUE(frames.StepUntil([this] { return stack->CheckRvAdReady(); }));
    stack->ShowRvAd(std::string("coins"), "tag", "point", "RvDone");
    // Too short to count as watched: 3 s earns nothing and 15.5 s below does, so the required time
    // lies between them.
    frames.StepSeconds(3);
    CloseAd();
    clock.RunUntil(clock.now + 2.5);  // the result's 0.1 s and the reload
    EXPECT_TRUE(posted.empty());

    ASSERT_TRUE(frames.StepUntil([this] { return stack->CheckRvAdReady(); }));
    stack->ShowRvAd(std::string("coins"), "tag", "point", "RvDone");
    frames.StepSeconds(15.5f);
    CloseAd();
    clock.RunUntil(clock.now + 0.05);
    EXPECT_TRUE(posted.empty());  // 0.1 s after the close
    // Now 0.15 s after the close; with the look at 0.05 s this brackets the delay of 0.1 s.
    clock.RunUntil(clock.now + 0.1);
    // Exactly one result for two videos, so the one closed early did not post late either.
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].name, "RvDone");
    EXPECT_EQ(Text(posted[0].payload), "coins");
}

// Neither Make nor Init is called, so there is no relay. The queries have to answer false or 0,
// and load, show and Destroy have to return without touching it, in this order too, with a show
// after the Destroy.
TEST_F(StackTest, WithoutTheRelayNothingLoadsOrShows) {
    MakeStack();
    EXPECT_FALSE(stack->CheckIntAdReady());
    EXPECT_FALSE(stack->CheckRvAdReady());
    EXPECT_FLOAT_EQ(stack->BannerHeight(), 0);
    stack->LoadBanner();
    stack->ShowRvAd(std::string("x"), "tag", "point", "RvDone");
    stack->Destroy();
    stack->ShowIntAd(std::string("HelpGameUIPanel"), "point");
    EXPECT_TRUE(posted.empty());  // no relay, no interstitial: the failure only
}

}  // namespace
}  // namespace regionaltests
