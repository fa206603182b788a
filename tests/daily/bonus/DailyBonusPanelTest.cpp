// The daily bonus panel on a pinned network clock: the first opening, the hourly collection and its
// wait, the four ladder slots claimed only on a paid video, the developer switch, the cycle's reset
// with the panel open and closed, the close, and a kill right after a claim.
#include <gtest/gtest.h>

#include "DailyBonusFixture.h"
#include "gamedata/game/Payment.h"
#include "gameui/rewards/CurrencyBars.h"

namespace tessavel::testing {
namespace {

// Drives the daily bonus panel the way a player would, by opening it, pressing its buttons and
// letting frames run, and then compares widgets, records and disk files with the expected numbers.
// The clock and the frames move separately: Advance shifts the network time, while Wait steps
// frames so that the panel can notice. Balances are read before the action and compared as
// differences. The ladder tests rest on a video's success arriving on a later frame and its claim
// coming shortly after that, so their waits are part of what they check.
constexpr int64_t kHour = 3'599'999;
// Twelve hours in milliseconds. The tip shows 11:59:59, not 12:00:00, for a cycle that has this
// much left.
constexpr int64_t kCycle = 43'200'000;

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// WriteBaseline uses ASSERT_TRUE inside a void helper, so a failure there leaves the helper but
// not the calling test.
class DailyBonusPanelTest : public DailyBonusFixture {
protected:
    // Writes both records as they stand, so the disk has a known state before a test's claims.
    void WriteBaseline() {
        // The payment adds no item, and its mark asks for the flags without changing a field, so
        // both records can be written with their present values.
        Payment baseline;
        baseline.what = "baseline";
        baseline.mark = [](PaidRecords& paid) { paid.Flags(); };
        ASSERT_TRUE(gdm().Pay(std::move(baseline)));
        ASSERT_TRUE(Drain());
    }
    // Counts events by exact name over everything sent so far in the test. Each match adds true,
    // which is 1.
    int SentCount(const char* name) const {
        int n = 0;
        for (const auto& s : analytics.sent()) n += s.name == name;
        return n;
    }
};

// Opening alone must start the cycle, unlock the first slot and send one enter event, all before a
// button is pressed.
TEST_F(DailyBonusPanelTest, FirstOpeningCollectableWithAFreshCycle) {
    DailyBonusUIPanel* p = Open();
    ASSERT_TRUE(p);
    engine::Button* collect = p->_baseCoinCollectBtn.get();
    EXPECT_TRUE(collect->interactable());
    EXPECT_TRUE(ShowsSprite(collect, "cm_btn_green"));
    EXPECT_TRUE(Shown(p->_baseCoinCollectionNormalText.get()));
    EXPECT_FALSE(Shown(p->_baseCoinCollectionCDText.get()));
    EXPECT_TRUE(p->pulsing());
    EXPECT_EQ(TextOf(p->_baseCoinText.get()), "+5");
    // Exact equality works because the clock stays still between the opening and this line.
    EXPECT_EQ(flags().DailyNextRvRefreshTime, Now() + kCycle);
    EXPECT_TRUE(Contains(TextOf(p->_rvTipText.get()), "11:59:59")) << TextOf(p->_rvTipText.get());
    EXPECT_FLOAT_EQ(p->_pregressImage->fillAmount(), 0);
    // Rewards by slot index: three coin amounts, then a single hint in the last slot.
    const char* amounts[] = {"+20", "+30", "+40", "+1"};
    for (int i = 0; i < 4; ++i) {
        DailyBonusRvItem* slot = p->_dailyBonusRvItems[size_t(i)].get();
        EXPECT_EQ(TextOf(slot->_rvCointText.get()), amounts[i]);
        // With nothing claimed, slot 0 is next and takes presses. Slots 1 to 3 show the lock
        // instead of the normal video picture.
        EXPECT_EQ(slot->_getButton->interactable(), i == 0) << i;
        EXPECT_EQ(Shown(slot->_adLock.get()), i > 0) << i;
        EXPECT_EQ(Shown(slot->_adNormal.get()), i == 0) << i;
    }
    EXPECT_EQ(SentCount("daily_enter"), 1);
    // The coin bar here buys nothing: no "+" on it.
    engine::Transform* plus = p->_coinBarScript->_add->transform()->Find("Plus");
    ASSERT_TRUE(plus);
    // The "Plus" child still exists and is hidden by zero alpha, so looking for a missing or
    // inactive object would not prove this.
    EXPECT_FLOAT_EQ(plus->gameObject()->GetComponent<engine::Text>()->color().a, 0);
    // The cycle's countdown goes on second by second.
    Advance(1000);
    // Advance has already moved the time by a second; these frames give the panel its chance to
    // rewrite the text.
    Wait(1.0f);
    EXPECT_TRUE(Contains(TextOf(p->_rvTipText.get()), "11:59:58")) << TextOf(p->_rvTipText.get());
}

// The skin follows the date at the opening, so the clock is set first and the panel is opened anew
// for each case.
TEST_F(DailyBonusPanelTest, HolidaySkinsSwapTheirSprites) {
    const struct {
        DateTime day;
        ThemeType theme;
        const char* prefix;
        const char* ribbon;
    } cases[] = {
        {DateTime(2026, 6, 12, 10, 0, 0), ThemeType::WorldCup, "cup", "cm_ribbon_blue02"},
        {DateTime(2026, 6, 25, 10, 0, 0), ThemeType::Father, "father", "cm_ribbon_blue02"},
        {DateTime(2026, 7, 30, 10, 0, 0), ThemeType::Summer2026, "summer", "cm_ribbon_orange"},
    };
    // Fetches the expected sprite through the same atlas manager, so the checks below compare
    // sprite objects and not names.
    auto atlas = [](const char* atlasKey, const std::string& name) {
        return SpriteAtlasDataManager::Instance().GetSprite(atlasKey, name);
    };
    for (const auto& c : cases) {
        now = c.day;
        DailyBonusUIPanel* p = Open();
        ASSERT_TRUE(p);
        const std::string pre = c.prefix;
        EXPECT_EQ(p->themeType(), c.theme) << pre;
        EXPECT_EQ(p->_bgImage->sprite(), atlas(dailybonus::kAtlas, pre + "_bonus_frame_01")) << pre;
        EXPECT_EQ(p->_defaultImage->sprite(), atlas(dailybonus::kAtlas, pre + "_bonus_frame_04")) << pre;
        EXPECT_EQ(p->_bottomBgImage->sprite(), atlas(dailybonus::kAtlas, pre + "_bonus_frame_02")) << pre;
        EXPECT_EQ(p->_progressBgImage->sprite(), atlas(dailybonus::kAtlas, pre + "_bonus_progress_01")) << pre;
        for (auto& slot : p->_dailyBonusRvItems)
            EXPECT_EQ(slot->_bgImage->sprite(), atlas(dailybonus::kAtlas, pre + "_bonus_frame_03")) << pre;
        for (auto& point : p->_progressItems)
            EXPECT_EQ(point->Find("ImagePoint")->gameObject()->GetComponent<engine::Image>()->sprite(),
                      atlas(dailybonus::kAtlas, pre + "_bonus_progress_04"))
                << pre;
        EXPECT_EQ(p->_titleBgImage->sprite(), atlas(dailybonus::kCommonAtlas, c.ribbon)) << pre;
        EXPECT_TRUE(Shown(p->_titleBgImage.get())) << pre;
        EXPECT_FALSE(Shown(p->_titleBgDefault.get())) << pre;
        EXPECT_FALSE(Shown(p->_titleBgCenterPatticle.get())) << pre;
        EXPECT_TRUE(Shown(p->_titleBgBottomImage.get())) << pre << ": the title picture by key";
        // The tip's blue channel identifies the holiday text colour: 0xd2 is 210, and 210 / 255 is
        // about 0.824, hence a tolerance instead of equality.
        EXPECT_NEAR(p->_rvTipText->color().b, 0xd2 / 255.0f, 1e-3) << pre;
        // The panel has to be gone before the next date is set, or the next Open could meet one
        // that already wears the previous skin.
        UIManager::Instance().RemovePanel(dailybonus::kPanelName, {}, false);
        Wait(0.1f);
    }
    // Outside the holidays the layout's own look stays.
    now = DateTime(2026, 4, 8, 10, 0, 0);
    DailyBonusUIPanel* p = Open();
    EXPECT_EQ(p->themeType(), ThemeType::None);
    EXPECT_TRUE(Shown(p->_titleBgDefault.get()));
    EXPECT_FALSE(Shown(p->_titleBgImage.get()));
    EXPECT_FALSE(Shown(p->_titleBgBottomImage.get()));
}

// Follows one collection from the tap to the disk, including both sides of the moment when the
// button comes back.
TEST_F(DailyBonusPanelTest, CollectionPaysOnceThenWaitsAnHourLessAMillisecond) {
    DailyBonusUIPanel* p = Open();
    const int gold = Gold();
    const int64_t t0 = Now();
    engine::Button* collect = p->_baseCoinCollectBtn.get();
    // This check turns false after the collection although ladder slots remain, so it follows the
    // coins alone. The check of type 0 also counts an unclaimed slot, but just while a video is
    // ready.
    EXPECT_TRUE(GameTools::CheckHaveDailyBonusOnline());
    collect->Press();
    EXPECT_FALSE(GameTools::CheckHaveDailyBonusOnline());
    EXPECT_TRUE(GameTools::CheckHaveDailyBonus(0)) << "the ladder still waits, with a video ready";
    videos.ready = false;
    EXPECT_FALSE(GameTools::CheckHaveDailyBonus(0));
    videos.ready = true;
    // Paid and recorded at the tap; the burst only shows it.
    EXPECT_EQ(Gold(), gold + 5);
    // The wait is 3'599'999 ms from the tap, which drops to 3599 whole seconds and gives the 59:59
    // expected below.
    EXPECT_EQ(flags().DailyNextCollectionTime, t0 + kHour);
    EXPECT_EQ(flags().DailyRewardGetCount, 1);
    EXPECT_FALSE(collect->interactable());
    EXPECT_TRUE(ShowsSprite(collect, "cm_btn_ash"));
    EXPECT_EQ(TextOf(p->_baseCoinCollectionCDText.get()), "59:59");
    EXPECT_FALSE(Shown(p->_baseCoinCollectionNormalText.get()));
    EXPECT_FALSE(p->pulsing());
    // The touch blocker stays up while the coins fly, so taps cannot reach the panel during the
    // burst.
    EXPECT_TRUE(UIManager::Instance().CheckPanelIsShow("IgnoreTouchPanel"));
    // Calls the handler directly, past the disabled button, to prove that the handler itself
    // refuses a second collection before the time is up.
    p->OnCollectClick();
    EXPECT_EQ(Gold(), gold + 5) << "nothing to collect again";

    // Long enough for the burst to finish. After it the blocker must be gone and the coin bar must
    // agree with the balance.
    Wait(3.0f);
    EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow("IgnoreTouchPanel")) << "the burst has ended";
    EXPECT_EQ(TextOf(p->_coinBarScript->_coinText.get()), std::to_string(gold + 5));
    EXPECT_EQ(SentCount("daily_freecoins"), 1);

    // Leaves exactly 1 ms of the wait. The text already reads 00:00, yet the button must stay
    // grey, so the text is no sign that the coins can be taken.
    Advance(kHour - 1);
    Wait(1.0f);
    EXPECT_FALSE(collect->interactable());
    EXPECT_EQ(TextOf(p->_baseCoinCollectionCDText.get()), "00:00");
    // Now equals the stored time, and that instant already counts as collectable.
    Advance(1);
    Wait(1.0f);
    EXPECT_TRUE(collect->interactable());
    EXPECT_TRUE(ShowsSprite(collect, "cm_btn_green"));
    EXPECT_TRUE(Shown(p->_baseCoinCollectionNormalText.get()));
    EXPECT_TRUE(p->pulsing());

    // Payments are written in the background, so the disk is read after the pending writes have
    // finished.
    ASSERT_TRUE(Drain());
    auto user = UserOnDisk();
    auto saved = FlagsOnDisk();
    ASSERT_TRUE(user && saved);
    EXPECT_EQ(user->GetItemCount(ItemType::Gold), gold + 5);
    EXPECT_EQ(saved->DailyNextCollectionTime, t0 + kHour);
}

// Climbs the whole ladder, one video per slot, and checks at each step that later slots stay shut
// until their turn.
TEST_F(DailyBonusPanelTest, LadderSlotsClaimInOrderOnPaidVideos) {
    DailyBonusUIPanel* p = Open();
    const int gold = Gold(), hints = Hints();
    // Amounts are running totals from the start of the test: 20, then 20 + 30 = 50, then 50 + 40 =
    // 90. The fourth slot leaves the coins at 90 and adds one hint.
    const struct {
        float fill;
        int gold, hints;
    } steps[] = {{0.299f, 20, 0}, {0.595f, 50, 0}, {0.89f, 90, 0}, {1.0f, 90, 1}};
    for (int k = 0; k < 4; ++k) {
        DailyBonusRvItem* slot = p->_dailyBonusRvItems[size_t(k)].get();
        for (int j = k + 1; j < 4; ++j)
            EXPECT_FALSE(p->_dailyBonusRvItems[size_t(j)]->_getButton->interactable())
                << j << " before " << k;
        slot->_getButton->Press();
        EXPECT_EQ(videos.shown, k + 1);
        EXPECT_EQ(flags().DailyRvItemCount, k) << "the video pays on a later frame";
        // Covers the frame that brings the video's success and the 0.1 s that the claim waits
        // after it.
        Wait(0.2f);
        EXPECT_EQ(flags().DailyRvItemCount, k + 1);
        // The hint's label is looked for here, before the longer wait, while it is still floating.
        if (k == 3) {
            auto* label = slot->gameObject()->GetComponentInChildren<GetPropItem>(true);
            ASSERT_TRUE(label) << "the hint floats up from its slot";
            engine::Transform* count = label->transform()->Find(GetPropItem::kCountName);
            ASSERT_TRUE(count);
            EXPECT_EQ(TextOf(count->gameObject()->GetComponentInChildren<engine::Text>(true)), "+ 1");
        }
        // Gives the bar time to reach its new fill; the record has already changed by now.
        Wait(0.8f);
        EXPECT_NEAR(p->_pregressImage->fillAmount(), steps[k].fill, 1e-3) << k;
        EXPECT_EQ(Gold(), gold + steps[k].gold) << k;
        EXPECT_EQ(Hints(), hints + steps[k].hints) << k;
        EXPECT_TRUE(Shown(slot->_pregressComplateImage.get())) << k;
        EXPECT_TRUE(Shown(slot->_overText.get())) << k;
        EXPECT_FALSE(Shown(slot->_getButton.get())) << k;
        // The last slot has no successor, so index k + 1 would run past the list.
        if (k < 3) {
            EXPECT_TRUE(p->_dailyBonusRvItems[size_t(k + 1)]->_getButton->interactable()) << k;
        }
    }
    EXPECT_EQ(SentCount("daily_extrabonus"), 4);
    EXPECT_TRUE(Contains(TextOf(p->_rvTipText.get()), "11:59:59")) << "the cycle keeps counting";
    // A fifth video pays nothing: no slot is next.
    EventManager::Instance().PostNameEvent(EventName::DailyBonusRVLoadSuccess);
    // The claimed count must stay at 4, the length of the ladder, and the coins at 90 above the
    // start.
    Wait(0.5f);
    EXPECT_EQ(flags().DailyRvItemCount, 4);
    EXPECT_EQ(Gold(), gold + 90);
}

// The second success arrives while the first claim is still pending and must not open another. Two
// claims would give 20 + 30 = 50 coins and a count of 2.
TEST_F(DailyBonusPanelTest, TwoSuccessesAtOnceClaimOneSlot) {
    DailyBonusUIPanel* p = Open();
    const int gold = Gold();
    EventManager::Instance().PostNameEvent(EventName::DailyBonusRVLoadSuccess);
    EventManager::Instance().PostNameEvent(EventName::DailyBonusRVLoadSuccess);
    Wait(1.0f);
    EXPECT_EQ(flags().DailyRvItemCount, 1);
    EXPECT_EQ(Gold(), gold + 20);
    EXPECT_TRUE(p->_dailyBonusRvItems[1]->_getButton->interactable());
}

// Once the video has been watched, the reward must not depend on the panel living through the
// claim's short delay.
TEST_F(DailyBonusPanelTest, APaidVideoIsClaimedEvenWhenThePanelGoesFirst) {
    DailyBonusUIPanel* p = Open();
    const int gold = Gold();
    p->_dailyBonusRvItems[0]->_getButton->Press();
    frames_.Step(kFrame);  // the video's success arrives; the claim waits its 0.1 s
    // Proves that the removal below falls inside the delay. Without this the claim might already
    // be paid and the test would show nothing.
    ASSERT_TRUE(p->_dailyBonusRvItems[0]->claimPending());
    UIManager::Instance().RemovePanel(dailybonus::kPanelName, {}, false);
    Wait(0.5f);
    ASSERT_FALSE(UIManager::Instance().CheckPanelIsShow(dailybonus::kPanelName));
    EXPECT_EQ(flags().DailyRvItemCount, 1);
    EXPECT_EQ(Gold(), gold + 20);
}

TEST_F(DailyBonusPanelTest, NoVideoClaimsNothingUntilOneIsReady) {
    videos.ready = false;
    DailyBonusUIPanel* p = Open();
    DailyBonusRvItem* slot = p->_dailyBonusRvItems[0].get();
    EXPECT_TRUE(Shown(slot->_adLoading.get()));
    EXPECT_FALSE(Shown(slot->_adNormal.get()));
    EXPECT_TRUE(slot->checkRvLoading());
    // Without a video the button shows the ads' tip; only the developer switch in a developer run
    // pays without one.
    const struct {
        bool debug, jumpOver;
        int claimed;
    } cases[] = {{false, false, 0}, {false, true, 0}, {true, false, 0}, {true, true, 1}};
    for (const auto& c : cases) {
        AppConst::DebugMode = c.debug;
        gdm().BaseData->RvJumpOver = c.jumpOver;
        slot->_getButton->Press();
        Wait(0.5f);
        EXPECT_EQ(flags().DailyRvItemCount, c.claimed) << c.debug << c.jumpOver;
    }
    // Every one of the four presses asked the ads and got the tip, including the press that paid
    // through the switch.
    EXPECT_EQ(videos.tips, 4);
    EXPECT_EQ(videos.shown, 0);
    AppConst::DebugMode = false;

    // The developer claim took slot 0, so slot 1 is now next and shows the loading picture until a
    // video is ready.
    DailyBonusRvItem* next = p->_dailyBonusRvItems[1].get();
    EXPECT_TRUE(Shown(next->_adLoading.get()));
    videos.ready = true;
    // A single frame is enough for the slot to notice the video, with no need to wait for a
    // once-a-second refresh.
    frames_.Step(kFrame);
    EXPECT_TRUE(Shown(next->_adNormal.get()));
    EXPECT_FALSE(Shown(next->_adLoading.get()));
}

// The same expiry ends differently by whether the panel is open, so both halves move the clock by
// the same amount.
TEST_F(DailyBonusPanelTest, CycleResetsOpenIntoANewCycleClosedIntoNone) {
    // Set before the opening, so the panel builds itself with the whole ladder claimed.
    flags().DailyRvItemCount = 4;
    DailyBonusUIPanel* p = Open();
    EXPECT_FALSE(Shown(p->_dailyBonusRvItems[3]->_getButton.get()));
    // One millisecond past the end of the cycle. The wait after it is a little over a second, so a
    // refresh made once a second falls inside it.
    Advance(kCycle + 1);
    Wait(1.1f);
    EXPECT_EQ(flags().DailyRvItemCount, 0);
    EXPECT_EQ(flags().DailyNextRvRefreshTime, Now() + kCycle) << "open: a new cycle at once";
    EXPECT_TRUE(p->_dailyBonusRvItems[0]->_getButton->interactable());
    EXPECT_FLOAT_EQ(p->_pregressImage->fillAmount(), 0);
    EXPECT_TRUE(Contains(TextOf(p->_rvTipText.get()), "11:59:59"));

    p->ClosePanel();
    Wait(0.5f);
    ASSERT_FALSE(UIManager::Instance().CheckPanelIsShow(dailybonus::kPanelName));
    // A claimed count is put back so that the reset to 0 can be seen. No panel exists now, so the
    // reset must come from elsewhere.
    flags().DailyRvItemCount = 2;
    Advance(kCycle + 1);
    Wait(0.1f);
    EXPECT_EQ(flags().DailyRvItemCount, 0);
    EXPECT_EQ(flags().DailyNextRvRefreshTime, 0) << "closed: no cycle until the next opening";
    Open();
    EXPECT_EQ(flags().DailyNextRvRefreshTime, Now() + kCycle);
}

// Both a press and a direct call ask for the close, and the two together must count as one.
TEST_F(DailyBonusPanelTest, CloseRunsItsCallbackOnceAndTellsTheHome) {
    int closed = 0, backToMain = 0;
    // The handler holds references to local counters. The same handler object is unregistered
    // below, before those locals go out of scope.
    auto handler = EventManager::Handler::From([&](const EventObject&) { ++backToMain; });
    EventManager::Instance().RegisterEvent(EventName::BackToMain, handler);
    // Shown through UIManager directly so that the test can pass its own close callback.
    UIManager::Instance().ShowPanel(dailybonus::kPanelName, {}, false, {}, [&] { ++closed; });
    frames_.Step(kFrame);
    auto* p = dynamic_cast<DailyBonusUIPanel*>(UIManager::Instance().GetPanel(dailybonus::kPanelName));
    ASSERT_TRUE(p);
    p->_closeBtn->Press();
    p->ClosePanel();
    Wait(1.0f);
    EventManager::Instance().UnRegisterEvent(EventName::BackToMain, handler);
    EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow(dailybonus::kPanelName));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(backToMain, 1);
}

// Coins and the record of their collection belong to one payment. After a stop at any point tested
// here, the disk must hold both or neither.
TEST_F(DailyBonusPanelTest, AKillRightAfterAClaimKeepsRewardAndRecordTogether) {
    DailyBonusUIPanel* p = Open();
    // Taken after the opening, so the files hold the starting balance and no collection time
    // before the first claim.
    WriteBaseline();
    const int gold = Gold();
    const int64_t t0 = Now();
    const std::string folder = engine::Application::Instance().persistentDataPath();

    // Killed once the payment's journal is written: neither record has it yet, and the next start
    // writes both.
    PaymentJournal::StopAfterJournalForTests(true);
    p->_baseCoinCollectBtn->Press();
    ASSERT_TRUE(Drain());
    PaymentJournal::StopAfterJournalForTests(false);
    EXPECT_EQ(UserOnDisk()->GetItemCount(ItemType::Gold), gold);
    EXPECT_EQ(FlagsOnDisk()->DailyNextCollectionTime, 0);
    // Replay reports how many records it wrote: 2 stands for the user data and the flags together.
    EXPECT_EQ(PaymentJournal::Replay(folder), 2);
    EXPECT_EQ(UserOnDisk()->GetItemCount(ItemType::Gold), gold + 5);
    EXPECT_EQ(FlagsOnDisk()->DailyNextCollectionTime, t0 + kHour);

    PaymentJournal::StopAfterJournalForTests(true);
    // The second round starts from the files that Replay has just written, so its unpaid state is
    // gold + 5 and its paid state is gold + 5 + 20.
    p->_dailyBonusRvItems[0]->_getButton->Press();
    Wait(0.2f);
    ASSERT_TRUE(Drain());
    PaymentJournal::StopAfterJournalForTests(false);
    EXPECT_EQ(UserOnDisk()->GetItemCount(ItemType::Gold), gold + 5);
    EXPECT_EQ(FlagsOnDisk()->DailyRvItemCount, 0);
    EXPECT_EQ(PaymentJournal::Replay(folder), 2);
    EXPECT_EQ(UserOnDisk()->GetItemCount(ItemType::Gold), gold + 25);
    EXPECT_EQ(FlagsOnDisk()->DailyRvItemCount, 1);
}

}  // namespace
}  // namespace tessavel::testing
