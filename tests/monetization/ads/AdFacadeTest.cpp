// The ad facade over a recording stack: the gates every format shares, the banner wish before the
// start-up, the rewarded video's tips and fallback, the first loads; then the memory gate and the
// banner spacer's height.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "gamedata/game/GameDataServices.h"
#include "gamedata/records/FragmentData.h"
#include "gamedata/records/KeepGameData.h"
#include "monetization/ads/AdManager.h"
#include "monetization/ads/AdRules.h"

namespace tessavel::testing {
namespace {

// Calls that make the stack do something append a line to `calls`; the readiness, loading and
// height queries just return the flags below and leave no trace. A test can therefore compare the
// whole list exactly, in order, however often the facade asks for readiness first. CanPlayIntAd is
// the one query that is recorded.
class RecordingStack : public IDefaultAdStack {
public:
    std::vector<std::string> calls;
    bool rvReady = false;
    bool intReady = false;
    bool intLoading = false;
    bool rvLoading = false;
    float height = 0;

    void Init(engine::Behaviour*) override { calls.push_back("Init"); }
    void SetBannerShow(bool show) override { calls.push_back(show ? "SetBannerShow(1)" : "SetBannerShow(0)"); }
    float BannerHeight() const override { return height; }
    // Answers with its own argument, so a true result shows both that the gate was open and that
    // the facade handed the flag through unchanged.
    bool CanPlayIntAd(bool ignoreTime) override {
        calls.push_back("CanPlayIntAd");
        return ignoreTime;
    }
    bool CheckIntAdReady() override { return intReady; }
    void ShowIntAd(const std::any&, std::string_view point) override {
        calls.push_back("ShowIntAd:" + std::string(point));
    }
    // Records under "ShowIntAd4" so that the interstitial standing in for a rewarded video can be
    // told from a plain ShowIntAd, and joins tag, point and success so a swapped argument changes
    // the text.
    void ShowIntAd(std::string_view tag, std::string_view point, std::string_view success,
                   const std::any&) override {
        calls.push_back("ShowIntAd4:" + std::string(tag) + "," + std::string(point) + "," + std::string(success));
    }
    bool CheckRvAdReady() override { return rvReady; }
    void ShowRvAd(const std::any&, std::string_view tag, std::string_view point, std::string_view success) override {
        calls.push_back("ShowRvAd:" + std::string(tag) + "," + std::string(point) + "," + std::string(success));
    }
    void DestroyBannerAndInt() override { calls.push_back("DestroyBannerAndInt"); }
    void Destroy() override { calls.push_back("Destroy"); }
    void LoadBanner() override { calls.push_back("LoadBanner"); }
    void LoadInt() override { calls.push_back("LoadInt"); }
    void LoadRv() override { calls.push_back("LoadRv"); }
    bool IntIsLoading() override { return intLoading; }
    bool RvIsLoading() override { return rvLoading; }
    void TryLoadRv() override { calls.push_back("TryLoadRv"); }
    void UpdateAppMuted() override { calls.push_back("UpdateAppMuted"); }
    void CheckAdTimeOut() override { calls.push_back("CheckAdTimeOut"); }
};

// A tip together with the place it was shown at, since the tests check the pair and not just the
// message.
struct Tip {
    AdTip tip;
    AdTipPlace place;
    // Needed by EXPECT_EQ on single tips and on whole vectors of them; both fields take part, so
    // the right text at the wrong place fails.
    bool operator==(const Tip&) const = default;
};

// The defaults leave each gate open: started up, nothing locked, network present, no skip switch,
// no developer run. A test closes just the gate it is about. The flags are plain fields read on
// each query, so changing one in mid-test takes effect at the next facade call.
class FakeHost : public IAdFacadeHost {
public:
    bool ready = true;
    // Lists the locked formats, not the unlocked ones; the empty set means that every format is
    // unlocked.
    std::set<FunctionType> locked;
    bool network = true;
    bool rvJumpOver = false;
    bool debug = false;
    std::vector<Tip> tips;
    int saves = 0;
    KeepGameData keep;
    FragmentData fragments;

    bool SdkReady() const override { return ready; }
    bool Unlocked(FunctionType format) const override { return !locked.contains(format); }
    bool HaveNetwork() const override { return network; }
    bool RvJumpOver() const override { return rvJumpOver; }
    bool DebugMode() const override { return debug; }
    void ShowTip(AdTip tip, AdTipPlace place) override { tips.push_back({tip, place}); }
    // Hands out a reference, so what the facade writes to the record (the banner wish, for
    // instance) can be read back from `keep`, and what a test writes there is what the facade
    // sees.
    KeepGameData& Keep() override { return keep; }
    FragmentData& Fragments() override { return fragments; }
    void SaveFragments() override { ++saves; }
};

// The host and both stacks are declared before `ads` because members are constructed in
// declaration order and the facade is built on them; they also outlive it on destruction.
class AdFacadeTest : public ::testing::Test {
protected:
    FakeHost host;
    RecordingStack google;
    RecordingStack regional;
    AdManager ads{host, google, regional};
};

// The stack is looked up from the keep record on each call and not fixed at Init. Flipping
// IsRussiaUser between the two Init calls sends the first to one stack and the second to the
// other.
TEST_F(AdFacadeTest, RoutesToTheStackChosenForTheRun) {
    ads.Init(nullptr);
    host.keep.IsRussiaUser = true;
    ads.Init(nullptr);
    ads.DestroyBannerAndInt();
    EXPECT_EQ(google.calls, (std::vector<std::string>{"Init"}));
    EXPECT_EQ(regional.calls, (std::vector<std::string>{"Init", "DestroyBannerAndInt"}));

    // The default stack's extras never reach the regional stack.
    ads.TryLoadRv();
    ads.UpdateAppMuted();
    ads.CheckAdTimeOut();
    // The counts are still those from before the three calls: 1 for the default stack, which is
    // not the chosen one, and 2 for the regional one, which is not given these calls.
    EXPECT_EQ(google.calls.size(), 1u);
    EXPECT_EQ(regional.calls.size(), 2u);

    regional.intLoading = true;
    EXPECT_TRUE(ads.AdIsLoading());
    host.keep.IsRussiaUser = false;
    // Back on the default stack the answer is false although the regional stack still reports a
    // loading interstitial, so the two stacks' states are not mixed.
    EXPECT_FALSE(ads.AdIsLoading());
    google.rvLoading = true;
    EXPECT_TRUE(ads.AdIsLoading());
    EXPECT_TRUE(ads.RvIsLoading());
}

// Each gate over every combination of start-up and unlock (the ad-free switch is the stacks' own
// gate, applied before every load and show).
TEST_F(AdFacadeTest, GatesTable) {
    for (bool unlocked : {false, true}) {
        for (bool ready : {false, true}) {
            {
                SCOPED_TRACE(::testing::Message() << "unlocked " << unlocked << " ready " << ready);
                // Host, stacks and facade are built anew for each combination, because the call
                // list and RecordBannerCount would otherwise carry over from the previous one.
                FakeHost h;
                h.ready = ready;
                if (!unlocked) h.locked = {FunctionType::BannerAd, FunctionType::IntAd, FunctionType::RvAd};
                RecordingStack g;
                RecordingStack r;
                g.intReady = true;
                g.rvReady = true;
                g.height = 150;
                g.rvLoading = true;
                AdManager m{h, g, r};

                EXPECT_EQ(m.CheckIntAdUnlock(), unlocked);
                EXPECT_EQ(m.CheckRvAdUnlock(), unlocked);
                // A locked banner counts as height 0 even though the stack reports 150; the
                // start-up state makes no difference here.
                EXPECT_EQ(m.BannerHeight(), unlocked ? 150.0f : 0.0f);
                EXPECT_EQ(m.CanPlayIntAd(true), unlocked);
                EXPECT_EQ(m.CheckIntAdReady(), unlocked);
                EXPECT_EQ(m.CheckRvAdReady(false), unlocked);
                // The raw query skips the unlock gate: it is true in all four combinations, while
                // CheckRvAdReady just above is false when the format is locked.
                EXPECT_TRUE(m.IsRvAdReadyRaw());
                EXPECT_EQ(m.RvIsLoading(), ready);
                // Just the rewarded video is loading in this stack, which is enough for the
                // combined answer; one loading format suffices.
                EXPECT_EQ(m.AdIsLoading(), ready);
                EXPECT_TRUE(AdManager::BannerIsVisible());

                m.ShowIntAd(std::any{}, "puzzle_enter");
                m.SetBannerShow(true);
                m.LoadBanner();
                m.TryLoadRv();
                m.UpdateAppMuted();
                m.Destroy();
                // Built in the order of the calls above, starting with the CanPlayIntAd recorded
                // by the query further up. Unlocked and ready gives seven entries; locked and
                // ready gives LoadBanner, UpdateAppMuted and Destroy; unlocked but not ready gives
                // CanPlayIntAd, ShowIntAd and TryLoadRv; neither gives an empty list.
                std::vector<std::string> expected;
                if (unlocked) expected.insert(expected.end(), {"CanPlayIntAd", "ShowIntAd:puzzle_enter"});
                if (ready && unlocked) expected.push_back("SetBannerShow(1)");
                if (ready) expected.push_back("LoadBanner");
                if (unlocked) expected.push_back("TryLoadRv");
                if (ready) expected.insert(expected.end(), {"UpdateAppMuted", "Destroy"});
                EXPECT_EQ(g.calls, expected);
                EXPECT_TRUE(r.calls.empty());
                // Before the start-up the banner wish is kept for the first load.
                EXPECT_EQ(h.keep.RecordBannerCount, ready ? 0 : 1);
            }
        }
    }
}

// RecordBannerCount marks that a wish exists and does not add up: two calls leave it at 1.
// RecordBannerState is overwritten by each call, so false, true, false ends as false, and the
// stack hears none of it.
TEST_F(AdFacadeTest, TheLastBannerWishBeforeTheStartUpIsKept) {
    host.ready = false;
    ads.SetBannerShow(false);
    ads.SetBannerShow(true);
    EXPECT_EQ(host.keep.RecordBannerCount, 1);
    EXPECT_TRUE(host.keep.RecordBannerState);
    ads.SetBannerShow(false);
    EXPECT_FALSE(host.keep.RecordBannerState);
    EXPECT_TRUE(google.calls.empty());
}

// Neither format is ready at first, so each asking call ends in a tip chosen by the network state.
// The argument decides whether a tip may be shown at all; with false the answer is the same but
// silent, which is why the count stays at 2.
TEST_F(AdFacadeTest, RewardedReadinessFallsBackToTheInterstitialThenTips) {
    EXPECT_FALSE(ads.CheckRvAdReady(true));
    EXPECT_EQ(host.tips, (std::vector<Tip>{{AdTip::NetworkRetry, AdTipPlace::ScreenCentre}}));
    host.network = false;
    EXPECT_FALSE(ads.CheckRvAdReady(true));
    EXPECT_EQ(host.tips.back(), (Tip{AdTip::NoNetwork, AdTipPlace::ScreenCentre}));
    EXPECT_FALSE(ads.CheckRvAdReady(false));
    EXPECT_EQ(host.tips.size(), 2u);

    // The skip switch silences the tip only in a developer run.
    host.rvJumpOver = true;
    // With the switch on but no developer run the third tip still appears; once `debug` is set as
    // well the count stays at 3. The answer itself is false in both cases, so the switch does not
    // make a video count as ready.
    EXPECT_FALSE(ads.CheckRvAdReady(true));
    EXPECT_EQ(host.tips.size(), 3u);
    host.debug = true;
    EXPECT_FALSE(ads.CheckRvAdReady(true));
    EXPECT_EQ(host.tips.size(), 3u);

    google.intReady = true;
    // A ready interstitial makes the rewarded check pass although no rewarded video is loaded. The
    // lock on the rewarded format still wins over that fallback, and it refuses without a tip.
    EXPECT_TRUE(ads.CheckRvAdReady(true));
    host.locked = {FunctionType::RvAd};
    EXPECT_FALSE(ads.CheckRvAdReady(true));
    EXPECT_EQ(host.tips.size(), 3u);
}

// The table covers the refusals, each with a video ready so that only the start-up or the network
// can be the cause. The calls after it cover which format is shown once both are fine.
TEST_F(AdFacadeTest, ShowRvAdTipsPlacesAndFallback) {
    struct Case {
        const char* name;
        bool ready;
        bool network;
        const char* tag;
        std::vector<Tip> tips;
    };
    // The tag picks the tip's place only when offline: FinishGetCoin moves it to the coin award.
    // Before the start-up the same tag still gets the screen centre, and the retry text, since the
    // network is up.
    const Case cases[] = {
        {"before the start-up", false, true, "FinishGetCoin", {{AdTip::NetworkRetry, AdTipPlace::ScreenCentre}}},
        {"offline at the coin award", true, false, "FinishGetCoin", {{AdTip::NoNetwork, AdTipPlace::CoinAward}}},
        {"offline elsewhere", true, false, "DailyBonus", {{AdTip::NoNetwork, AdTipPlace::ScreenCentre}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHost h;
        h.ready = c.ready;
        h.network = c.network;
        RecordingStack g;
        RecordingStack r;
        g.rvReady = true;
        AdManager m{h, g, r};
        m.ShowRvAd(std::any{}, c.tag, "get_doublecoins", "FinishGetCoinRVLoadSuccess");
        EXPECT_EQ(h.tips, c.tips);
        EXPECT_TRUE(g.calls.empty());
    }

    // Four calls, three entries. With nothing ready the request still goes to the rewarded side;
    // with just the interstitial ready it becomes ShowIntAd4 with the same three texts; with both
    // ready the rewarded video wins; with the format locked nothing is passed on. The facade
    // itself shows no tip in any of them.
    ads.ShowRvAd(std::any{}, "DailyBonus", "get_daliybonus", "DailyBonusRVLoadSuccess");
    google.intReady = true;
    ads.ShowRvAd(std::any{}, "DailyBonus", "get_daliybonus", "DailyBonusRVLoadSuccess");
    google.rvReady = true;
    ads.ShowRvAd(std::any{}, "DailyBonus", "get_daliybonus", "DailyBonusRVLoadSuccess");
    host.locked = {FunctionType::RvAd};
    ads.ShowRvAd(std::any{}, "DailyBonus", "get_daliybonus", "DailyBonusRVLoadSuccess");
    EXPECT_EQ(google.calls, (std::vector<std::string>{
                                "ShowRvAd:DailyBonus,get_daliybonus,DailyBonusRVLoadSuccess",
                                "ShowIntAd4:DailyBonus,get_daliybonus,DailyBonusRVLoadSuccess",
                                "ShowRvAd:DailyBonus,get_daliybonus,DailyBonusRVLoadSuccess",
                            }));
    EXPECT_TRUE(host.tips.empty());
}

// A first load needs three things: the start-up step's flag in the keep record, an unlocked
// format, and no load yet according to the fragments record. The load then sets the fragments flag
// and saves, so a repeated call does nothing.
TEST_F(AdFacadeTest, CheckLoadLoadsAFormatOnceAfterItsStartUpStep) {
    // Before the start-up step nothing loads.
    ads.CheckLoadBanner();
    ads.CheckLoadInt();
    ads.CheckLoadRv();
    EXPECT_TRUE(google.calls.empty());

    host.keep.HaveLoadBanner = host.keep.HaveLoadInt = host.keep.HaveLoadRv = true;
    host.locked = {FunctionType::IntAd};
    host.fragments.HaveLoadRv = true;  // loaded on an earlier run: the start-up loads it
    ads.CheckLoadBanner();
    ads.CheckLoadInt();
    ads.CheckLoadRv();
    EXPECT_EQ(google.calls, (std::vector<std::string>{"LoadBanner"}));
    EXPECT_TRUE(host.fragments.HaveLoadBanner);
    // A locked format must leave its flag unset. If it were marked as loaded here, the load after
    // the unlock below would be skipped.
    EXPECT_FALSE(host.fragments.HaveLoadInt);
    EXPECT_EQ(host.saves, 1);

    host.locked.clear();
    ads.CheckLoadBanner();
    ads.CheckLoadInt();
    ads.CheckLoadInt();
    ads.CheckLoadRv();
    // The second CheckLoadInt adds nothing, and the banner and rewarded calls stay quiet because
    // their flags are set. One new load means one more save, 2 in total.
    EXPECT_EQ(google.calls, (std::vector<std::string>{"LoadBanner", "LoadInt"}));
    EXPECT_EQ(host.saves, 2);
}

// Total memory decides first: 3073 passes with 10 available and 5000 in use. At 3072 and below, at
// least 200 must be available and the process may use up to a limit by kind: 600 for type 0 and
// 700 for types 1 and 2 at 3072, but 500 and 600 at 2048. Other types get 800. The limits are
// inclusive, so each one is tried at its value or one over.
TEST(AdMemoryGateTest, Table) {
    const AdMemoryConfig defaults = KeepGameData::DefaultADConfig;
    struct Case {
        const char* name;
        int total;
        int available;
        int process;
        int type;
        bool pass;
    };
    const Case cases[] = {
        {"above the always-load size", 3073, 10, 5000, 0, true},
        {"exactly 3072 is checked", 3072, 1000, 601, 0, false},
        {"3072 banner at its limit", 3072, 1000, 600, 0, true},
        {"3072 interstitial one over", 3072, 1000, 701, 1, false},
        {"3072 rewarded at its limit", 3072, 1000, 700, 2, true},
        {"2048 banner uses the small limit", 2048, 1000, 501, 0, false},
        {"2048 banner at the small limit", 2048, 1000, 500, 0, true},
        {"2048 interstitial at the small limit", 2048, 1000, 600, 1, true},
        {"2048 rewarded one over", 2048, 1000, 601, 2, false},
        {"other kind at its limit", 2048, 1000, 800, 7, true},
        {"other kind one over", 3000, 1000, 801, -1, false},
        {"available under the least", 2048, 199, 1, 0, false},
        {"available at the least", 2048, 200, 1, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdMemoryQueries q{[&] { return c.total; }, [&] { return c.available; }, [&] { return c.process; }};
        EXPECT_EQ(CanDoAdLogic(defaults, q, c.type, false), c.pass);
        EXPECT_TRUE(CanDoAdLogic(defaults, q, c.type, true));  // a developer run always passes
    }
}

TEST(AdMemoryGateTest, FailedQueriesFallBack) {
    const AdMemoryConfig defaults = KeepGameData::DefaultADConfig;
    int availableCalls = 0;
    int processCalls = 0;
    AdMemoryQueries q{[] { return 1024; },
                      [&]() -> int {
                          ++availableCalls;
                          throw std::runtime_error("no bridge");
                      },
                      [&]() -> int {
                          ++processCalls;
                          throw std::runtime_error("no bridge");
                      }};
    EXPECT_TRUE(CanDoAdLogic(defaults, q, 0, false));  // 1024 available, -1 in use
    AdMemoryConfig strict = defaults;
    // Entry 1 is the least available memory. Raising it to 1025 turns the pass into a refusal,
    // which shows that the value used for the failed query is not above the 1024 reported as
    // total.
    strict[1] = 1025;
    EXPECT_FALSE(CanDoAdLogic(strict, q, 0, false));
    // Both are read before any comparison.
    EXPECT_EQ(availableCalls, 2);
    // One call of each per decision. The strict decision fails on available memory, yet the
    // process query still ran, so no early return sits between the two reads.
    EXPECT_EQ(processCalls, 2);
    // An empty query counts like a failed one and gives the fallback; it must not be invoked, as
    // calling an empty std::function throws.
    EXPECT_EQ(QueryMemoryMb({}, 7), 7);
}

TEST(AdRulesTest, CanShowAdNeedsThePlayerRecordAndNoAdFree) {
    // Both arguments are given in the permitting sense, so one false is enough to refuse.
    EXPECT_TRUE(CanShowAd(true, true));
    EXPECT_FALSE(CanShowAd(true, false));
    EXPECT_FALSE(CanShowAd(false, true));
}

// The target is a banner height plus 4, or 172 when there is no height to use. With ads shown the
// measured height counts, and a stored 140 is ignored while it is 0. Ad-free uses the stored
// height instead: 140 gives 144 although 150 was measured. The values are small whole numbers, so
// exact float comparison works.
TEST(AdRulesTest, SpacerHeights) {
    struct Case {
        bool showAd;
        float banner;
        float stored;
        float target;
    };
    const Case cases[] = {
        {true, 0, 140, 172},    // no banner measured yet
        {true, 150, 140, 154},  // the banner and 4
        {false, 150, 140, 144}, // ad-free: the stored height of the last banner
        {false, 150, 0, 172},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AdBannerTargetHeight(c.showAd, c.banner, c.stored), c.target)
            << c.showAd << " " << c.banner << " " << c.stored;
    }
}

}  // namespace
}  // namespace tessavel::testing
