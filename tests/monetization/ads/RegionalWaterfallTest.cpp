// The regional waterfall over the house channels: positions after failures and loads, the 50 s
// give-up checked only by the next Load, a clock set back, and the adapter dropped after a close
// or a Destroy.
#include <gtest/gtest.h>

#include "RegionalAdsFixture.h"
#include "monetization/regional/AdsWaterfall.h"

namespace regionaltests {
namespace {

using platform::AdOutcome;
using tessavel::AdsChannel;
using tessavel::InterstitialAds;
using tessavel::RecordAdsIdData;
using namespace std::chrono_literals;

// Each test hands a list of channel entries to one waterfall, scripts with Make and Plan how each
// unit answers, and then drives it by hand. Load picks the entry and creates its adapter, the
// stepped frames bring the answer, and the callbacks are counted in the event log. Two clocks are
// kept apart: frames carry the answers, while the wall clock only ages a hanging load, so a test
// can move one without the other. Make comes before Start and Start before the first Load wherever
// an answer is expected. The tests read the position, the current entry and the adapter together,
// because a fill resets the position while the current entry stays.
class WaterfallTest : public RegionalAdsTest {
protected:
    // Init gets a pointer, so the list is kept in a member that lives as long as the test instead
    // of in the caller's temporary. A failed ASSERT here ends only this helper, not the test that
    // called it.
    void Start(const std::vector<RecordAdsIdData>& list) {
        list_ = list;
        ASSERT_TRUE(waterfall.Init(&list_, log.Record()));
    }
    // One Load, answered after the channel's latency.
    void LoadAndAnswer() {
        waterfall.Load();
        frames.StepSeconds(1.5f);
    }
    // Names the entry of the running or loaded ad, not the one the position points at: after entry
    // 5 fills, this gives "u5" while index() is already 0.
    std::string CurrentUnit() const {
        return waterfall.current() ? tessavel::AdsIdText(waterfall.current()->AdsId) : "<none>";
    }

    // Declared before the waterfall and so destroyed after it, which keeps the pointer given to
    // Init valid to the end.
    std::vector<RecordAdsIdData> list_;
    InterstitialAds waterfall;
    EventLog log;
};

TEST_F(WaterfallTest, AdapterNamesJoinTheWaterfallAndTheChannel) {
    struct Case {
        // All three waterfalls are held through a RewardAds pointer, so the different name
        // prefixes show that GetClassName follows the real type of the object.
        std::unique_ptr<tessavel::RewardAds> waterfall;
        AdsChannel channel;
        const char* name;
    };
    Case cases[] = {
        {std::make_unique<tessavel::RewardAds>(), AdsChannel::Yandex, "RewardAds_Yandex"},
        {std::make_unique<tessavel::InterstitialAds>(), AdsChannel::Bigo, "InterstitialAds_Bigo"},
        {std::make_unique<tessavel::BannerAds>(), AdsChannel::MyTarget, "BannerAds_MyTarget"},
    };
    // By reference, since a Case owns its waterfall through a unique_ptr and can't be copied.
    for (const Case& c : cases) {
        EXPECT_EQ(c.waterfall->GetClassName(c.channel), c.name);
        EXPECT_TRUE(tessavel::AdapterRegistry::Instance().Has(c.name));
    }
    // The channels 1 and 2 have no adapter.
    EXPECT_FALSE(tessavel::AdapterRegistry::Instance().Has(
        tessavel::RewardAds().GetClassName(static_cast<AdsChannel>(1))));
}

TEST_F(WaterfallTest, AnEmptyListIsRefused) {
    std::vector<RecordAdsIdData> empty;
    EXPECT_FALSE(waterfall.Init(&empty, log.Record()));
    EXPECT_FALSE(waterfall.Init(nullptr, log.Record()));
    waterfall.Load();  // nothing to load, no crash
    EXPECT_EQ(waterfall.adapter(), nullptr);
}

TEST_F(WaterfallTest, AChannelWithoutAdapterLeavesTheWaterfallEmpty) {
    Make();
    Start({RecordAdsIdData(static_cast<AdsChannel>(2), std::string("other"))});
    LoadAndAnswer();
    EXPECT_EQ(waterfall.adapter(), nullptr);
    EXPECT_FALSE(waterfall.IsLoad());
    // Neither callback comes: a channel without an adapter is not reported as a failure, so a
    // caller that waits for one would not hear of it.
    EXPECT_EQ(log.loads + log.failures, 0);
}

TEST_F(WaterfallTest, AOneEntryListRetriesTheSameEntryAfterEveryFailure) {
    // A unit's outcomes are used in order and the last one repeats, so this single NoFill answers
    // all three loads below.
    Make(Plan({{"only", {AdOutcome::NoFill()}}}));
    Start({RecordAdsIdData(AdsChannel::Yandex, std::string("only"))});
    for (int i = 1; i <= 3; ++i) {
        LoadAndAnswer();
        EXPECT_EQ(log.failures, i);
        // The position counts on past the end of the list and is wrapped only when an entry is
        // picked: with one entry, position 3 gives 3 % 1 = 0, the same unit again.
        EXPECT_EQ(waterfall.index(), i);
        EXPECT_EQ(waterfall.adapter(), nullptr);  // dropped after the failure
    }
    waterfall.Load();
    EXPECT_EQ(CurrentUnit(), "only");
    EXPECT_TRUE(waterfall.IsLoading());
}

TEST_F(WaterfallTest, FailuresAtEveryEntryOfTheTwentyTwoWrapBackToTheFirst) {
    // The star stands for every unit that has no outcomes of its own.
    Make(Plan({{"*", {AdOutcome::NoFill()}}}));
    // With its network not started, a Bigo entry would fail inside Load itself, before the unit
    // could be checked in flight.
    StartBigo();
    Start(tessavel::AdsIdData::InterstitialAdsIds());
    for (int i = 0; i < 22; ++i) {
        waterfall.Load();
        // Checked before the frames step, while the request is still unanswered.
        ASSERT_EQ(CurrentUnit(), tessavel::AdsIdText(list_[static_cast<std::size_t>(i)].AdsId)) << i;
        frames.StepSeconds(1.5f);
        ASSERT_EQ(log.failures, i + 1);
    }
    EXPECT_EQ(waterfall.index(), 22);
    waterfall.Load();
    // The record position keeps the unwrapped number the load was made with: 22 % 22 = 0 picks the
    // first entry, yet 22 is what is stored.
    EXPECT_EQ(waterfall.recordIndex(), 22);
    EXPECT_EQ(CurrentUnit(), tessavel::AdsIdText(list_[0].AdsId));
}

TEST_F(WaterfallTest, AHangingLoadIsGivenUpOnlyByALoadMoreThanFiftySecondsAfterItsStart) {
    Make(Plan({{"hangs", {AdOutcome::Hang()}}, {"fills", {AdOutcome::Fill()}}}));
    Start({RecordAdsIdData(AdsChannel::Yandex, std::string("hangs")),
           RecordAdsIdData(AdsChannel::Yandex, std::string("fills"))});
    waterfall.Load();
    // Stepping frames doesn't move the wall clock, so these two seconds add nothing to the age of
    // the load.
    frames.StepSeconds(2);
    EXPECT_TRUE(waterfall.IsLoading());
    // No timer: without a Load nothing moves, however long it hangs.
    wall += 10min;
    frames.StepSeconds(2);
    EXPECT_EQ(waterfall.index(), 0);
    // Wound back to the start of the load, so that the 50 s below are measured from there exactly.
    wall -= 10min;

    wall += 50s;
    waterfall.Load();  // exactly 50 s: still waiting
    EXPECT_EQ(waterfall.index(), 0);
    EXPECT_EQ(CurrentUnit(), "hangs");
    // The limit is exclusive: 50.000 s still waits, 50.001 s gives up. The same Load that gives up
    // also starts the next entry.
    wall += 1ms;
    waterfall.Load();
    EXPECT_EQ(waterfall.index(), 1);
    EXPECT_EQ(CurrentUnit(), "fills");
    EXPECT_TRUE(waterfall.IsLoading());
    frames.StepSeconds(1.5f);
    EXPECT_TRUE(waterfall.IsLoad());
    // Giving up moves the position but is not reported as a failure; only an answer from the
    // channel is.
    EXPECT_EQ(log.failures, 0);
    EXPECT_EQ(waterfall.index(), 0);
}

TEST_F(WaterfallTest, AClockSetBackRestartsTheCountInsteadOfGivingUp) {
    Make(Plan({{"hangs", {AdOutcome::Hang()}}}));
    Start({RecordAdsIdData(AdsChannel::Yandex, std::string("hangs")),
           RecordAdsIdData(AdsChannel::Yandex, std::string("next"))});
    waterfall.Load();
    // Without a new count the age would stay negative for ten minutes, and the hung load would
    // block the waterfall for 10 min 50 s.
    wall -= 10min;
    waterfall.Load();  // before the start: the count starts again from here
    EXPECT_EQ(waterfall.index(), 0);
    wall += 50s;
    waterfall.Load();
    EXPECT_EQ(waterfall.index(), 0);
    wall += 1s;  // 51 s after the set-back, still 9 min before the first start
    waterfall.Load();
    EXPECT_EQ(waterfall.index(), 1);
    EXPECT_EQ(CurrentUnit(), "next");
}

TEST_F(WaterfallTest, ALoadResetsBothPositionsAndTheCloseOfItsShowDropsTheAdapter) {
    std::vector<RecordAdsIdData> list;
    for (int i = 1; i <= 6; ++i) list.emplace_back(AdsChannel::Yandex, "u" + std::to_string(i));
    // u1 fails on the first pass and fills when asked again after the close; u5 and u6 have no
    // plan, and a unit without one fills.
    Make(Plan({{"u1", {AdOutcome::NoFill(), AdOutcome::Fill()}},
               {"u2", {AdOutcome::NoFill()}},
               {"u3", {AdOutcome::NoFill()}},
               {"u4", {AdOutcome::NoFill()}}}));
    Start(list);
    for (int i = 0; i < 4; ++i) LoadAndAnswer();
    EXPECT_EQ(waterfall.index(), 4);
    LoadAndAnswer();  // entry 5 fills
    ASSERT_TRUE(waterfall.IsLoad());
    EXPECT_EQ(CurrentUnit(), "u5");
    EXPECT_EQ(waterfall.index(), 0);
    EXPECT_EQ(waterfall.recordIndex(), 0);
    // A loaded adapter is left alone by further loads.
    waterfall.Load();
    EXPECT_EQ(CurrentUnit(), "u5");

    waterfall.Show();
    CloseAd();
    EXPECT_EQ(log.closes, 1);
    EXPECT_EQ(waterfall.adapter(), nullptr);
    LoadAndAnswer();
    // The search starts over at u1 and not at u6, because the fill had already set the position
    // back to 0.
    EXPECT_EQ(CurrentUnit(), "u1");
    EXPECT_TRUE(waterfall.IsLoad());
}

TEST_F(WaterfallTest, DestroyWhileLoadedDropsTheAdAndTheNextLoadStartsAtTheFirstEntry) {
    // The second outcome of "a" is for the load after Destroy, which has to ask the first entry
    // again even though "b" was the one that filled.
    Make(Plan({{"a", {AdOutcome::NoFill(), AdOutcome::Fill()}}}));
    Start({RecordAdsIdData(AdsChannel::Yandex, std::string("a")),
           RecordAdsIdData(AdsChannel::Yandex, std::string("b"))});
    LoadAndAnswer();
    LoadAndAnswer();
    ASSERT_TRUE(waterfall.IsLoad());
    EXPECT_EQ(CurrentUnit(), "b");
    waterfall.Destroy();
    EXPECT_EQ(waterfall.adapter(), nullptr);
    EXPECT_FALSE(waterfall.IsLoad());
    EXPECT_EQ(waterfall.index(), 0);
    waterfall.Load();
    EXPECT_NE(waterfall.adapter(), nullptr);
    EXPECT_EQ(CurrentUnit(), "a");
    frames.StepSeconds(1.5f);
    EXPECT_TRUE(waterfall.IsLoad());
}

TEST_F(WaterfallTest, NetworkBNotReadyFailsSoTheWaterfallMovesOn) {
    Make();
    Start({RecordAdsIdData(AdsChannel::Bigo, std::string("b1")),
           RecordAdsIdData(AdsChannel::Yandex, std::string("y2"))});
    waterfall.Load();  // network B was just asked to start: not ready yet
    // The failure arrives inside Load, with no frame stepped in between, so the position has moved
    // on by the time Load returns.
    EXPECT_EQ(log.failures, 1);
    // Only this part of the message is compared, spelled as the adapter sends it.
    EXPECT_NE(log.lastFailure.find("is no ready!"), std::string::npos) << log.lastFailure;
    EXPECT_EQ(waterfall.index(), 1);
    LoadAndAnswer();
    EXPECT_EQ(CurrentUnit(), "y2");
    EXPECT_TRUE(waterfall.IsLoad());
}

}  // namespace
}  // namespace regionaltests
