// Digging on the dig screen: the rules of rockets, reveals, awards and the tip by theme; the tap
// sequence, the firework bar and the salvo on a stepped clock; the stickers' collection and the
// level's award paid with its close in one write; the sticker popups and the wand flight.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WaBaoFixture.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventData.h"
#include "events/dig/WaBaoDigRules.h"
#include "events/dig/WaBaoPopups.h"
#include "events/dig/WaBaoScreenContent.h"
#include "events/dig/WaBaoUIPanel.h"
#include "events/dig/WaBaoWidgets.h"
#include "framework/EventName.h"
#include "framework/ui/UIManager.h"
#include "gamedata/records/UserData.h"
#include "gameui/giftbox/GiftBoxContent.h"
#include "gameui/rewards/RewardContent.h"
#include "support/PanelTestStage.h"

namespace tessavel::testing {
namespace {

// Builds a grid in reading order, so a pair's position is the cell index the rules answer with.
// The id "0" stands for a cell without a sticker, and the number is how many covers still lie on
// the cell.
std::vector<WaBaoCellData> Covers(std::vector<std::pair<const char*, int>> cells) {
    std::vector<WaBaoCellData> out;
    for (auto [id, covers] : cells) out.push_back({id, covers});
    return out;
}

// ---- Rules ---------------------------------------------------------------------------------------------

TEST(DigRules, RocketTargets) {
    struct Case {
        const char* name;
        std::vector<WaBaoCellData> cells;
        // Rockets on hand before planning. Those that get no target come back as the return value,
        // which `left` checks.
        int rockets;
        std::vector<int> targets;  // empty with `distinct`: any three different candidates
        bool distinct;
        int left;
    };
    // With the pick fixed at the first candidate, a cell takes no more rockets than it has covers.
    // In the first row the "a" cell uses up its one cover with one rocket, so the other two go to
    // index 2, and index 1 is passed over as it holds no sticker. In the second row the single
    // cover uses one rocket and 3 - 1 = 2 are left.
    const Case cases[] = {
        {"covers 1 and 4: one, then two", Covers({{"a", 1}, {"0", 3}, {"b", 4}}), 3, {0, 2, 2}, false, 0},
        {"one cell of one cover: one flies", Covers({{"a", 1}, {"0", 2}, {"b", 0}}), 3, {0}, false, 2},
        {"covers 2 and 1: the first takes two", Covers({{"a", 1}, {"b", 2}}), 3, {0, 1, 1}, false, 0},
        {"only covered empty cells: none", Covers({{"0", 3}, {"a", 0}}), 3, {}, false, 3},
        {"no rockets", Covers({{"a", 1}}), 0, {}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> targets;
        // The pick function gets the number of candidates and returns a position among them.
        // Answering 0 takes chance out, so the targets can be compared exactly.
        const int left = wabao::PlanRockets(c.cells, c.rockets, [](int) { return 0; }, targets);
        EXPECT_EQ(targets, c.targets);
        EXPECT_EQ(left, c.left);
    }
    // Five candidates, three rockets: three different cells, each picked among those left.
    const std::vector<WaBaoCellData> five = Covers({{"a", 1}, {"b", 2}, {"0", 1}, {"c", 1}, {"d", 3}, {"e", 1}});
    std::vector<int> counts;
    std::vector<int> targets;
    // Answering n - 1 takes the last candidate. The sticker cells are 0, 1, 3, 4 and 5, so the
    // picks are 5, then 4, then 3, and the counts 5, 4, 3 show that a chosen cell leaves the list
    // before the next pick.
    const int left = wabao::PlanRockets(five, 3, [&counts](int n) { counts.push_back(n); return n - 1; }, targets);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(counts, (std::vector<int>{5, 4, 3}));
    EXPECT_EQ(targets, (std::vector<int>{5, 4, 3}));
}

TEST(DigRules, RocketPathsBowAwayThenTurnIn) {
    const engine::Vector3 s{0, 0, 0}, e{300, 600, 0};
    // Shares of the horizontal distance for the first and second control point, one pair per
    // rocket slot. For slot 0 and a distance of 300 the controls lie at x = 240 and x = 250. The
    // last two slots share one pair.
    const std::pair<float, float> factors[] = {{4.0f / 5, 5.0f / 6}, {3.0f / 4, 4.0f / 5}, {2.0f / 3, 3.0f / 4},
                                               {2.0f / 3, 3.0f / 4}};
    for (int slot = 0; slot < 4; ++slot) {
        const auto [c1, c2] = wabao::RocketControls(s, e, slot);
        EXPECT_FLOAT_EQ(c1.x, 300 * factors[slot].first) << slot;
        EXPECT_FLOAT_EQ(c2.x, 300 * factors[slot].second) << slot;
        // The target lies 600 above the start, yet both controls lie below it, at -600 and -300.
        // That is what makes the rocket dip before it climbs.
        EXPECT_FLOAT_EQ(c1.y, -600) << slot;
        EXPECT_FLOAT_EQ(c2.y, -300) << slot;
        // At t = 1 the curve has to end on the target itself, whatever the controls are, or a
        // rocket would land beside its cell.
        const engine::Vector3 end = wabao::CubicBezier(s, c1, c2, e, 1);
        EXPECT_NEAR(end.x, 300, 1e-3);
        EXPECT_NEAR(end.y, 600, 1e-3);
    }
    // Two points about a millionth apart give a zero vector and not a direction made of rounding
    // noise. A real step of 5 upwards gives a unit vector, as the next check shows.
    EXPECT_FLOAT_EQ(wabao::Heading({1, 1, 0}, {1, 1.000001f, 0}).magnitude(), 0);
    EXPECT_NEAR(wabao::Heading({0, 0, 0}, {0, 5, 0}).y, 1, 1e-6);
}

TEST(DigRules, RevealFromTheBottomRowUp) {
    // 3 × 3: two covered empty cells left, in the top and the middle row.
    const std::vector<WaBaoCellData> cells = Covers({{"0", 0}, {"0", 2}, {"0", 0},  //
                                                     {"0", 1}, {"0", 0}, {"0", 0},  //
                                                     {"0", 0}, {"0", 0}, {"0", 0}});
    // Indices run row by row from the top, so 3 is the first cell of the middle row and 1 the
    // second of the top row. Cells without covers are left out, and the lower row comes first.
    EXPECT_EQ(wabao::RevealOrder(cells, 3, 3), (std::vector<int>{3, 1}));
    // A sticker counts as complete only when no cell of its id has a cover left: one of the two
    // "a" cells still has one. "b" is listed once although it fills two cells, and "0" is no
    // sticker.
    EXPECT_EQ(wabao::CompletedStickers(Covers({{"a", 0}, {"a", 1}, {"b", 0}, {"0", 0}, {"b", 0}})),
              std::vector<std::string>{"b"});
}

TEST(DigRules, AwardTextTitleAndTip) {
    const std::vector<WaBaoAwardData> awards{{13, 1}, {0, 200}, {12, 5}};
    wabao::EventRewardIds ids;
    // With default ids each award is written as its type and its own count, joined by a bar.
    EXPECT_EQ(wabao::AwardText(awards, ids), "13_1|0_200|12_5");
    // Once the flag is set, types 13, 11 and 10 take their number from these ids, in that order,
    // in place of the table's count. Types 0 and 12 keep their counts, so 0_200 and 12_5 stay as
    // they were.
    ids = {true, 21, 1400, 300};
    EXPECT_EQ(wabao::AwardText(awards, ids), "13_21|0_200|12_5");
    EXPECT_EQ(wabao::AwardText({{11, 1}, {10, 1}}, ids), "11_1400|10_300");
    // 13 and 14 sit on both sides of the step where the tip and the other title begin. 0 and 20
    // show that nothing changes further out.
    for (int level : {0, 13, 14, 20}) {
        EXPECT_EQ(wabao::AwardHasTip(level), level >= 14) << level;
        EXPECT_EQ(wabao::AwardTitleKey(level), level >= 14 ? 4040030 : 4040029) << level;
    }
}

TEST(DigRules, LooksByTheme) {
    struct Case {
        int theme;
        const char* wand;
        // Expected scale for the size 204. Theme 10000 works it out from the size, 204 * 150 /
        // 165, about 185.5, while the other themes listed give a flat 100.
        float hitScaleAt204;
        const char* prefix;
        std::array<int, 4> keys;
    };
    const Case cases[] = {
        {10000, "active", 204 * 150.0f / 165, "sticker", {4040009, 4040010, 4040011, 4040012}},
        {10001, "active", 100, "winter", {4040061, 4040062, 4040011, 4040090}},
        {10002, "active", 100, "spring", {4040095, 4040096, 4040011, 4040097}},
        {10003, "actve", 100, "summer", {4040095, 4040096, 4040011, 4040097}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theme);
        EXPECT_STREQ(wabao::WandAnimation(c.theme), c.wand);
        EXPECT_FLOAT_EQ(wabao::HitEffectScale(c.theme, 204), c.hitScaleAt204);
        const wabao::TipContent* tip = wabao::FindTipContent(c.theme);
        // Stops the test here on a missing theme, since the lines below read through the pointer.
        ASSERT_NE(tip, nullptr);
        EXPECT_STREQ(tip->prefix, c.prefix);
        EXPECT_EQ(tip->keys, c.keys);
        // The number is padded to two digits and the theme names the folder, so for theme 10001
        // the key ends in "10001/winter_img_illustrate_04".
        EXPECT_EQ(wabao::TipPictureKey(*tip, 4), "Assets/Textures/Texture/Wabao/" + std::to_string(c.theme) + "/" +
                                                     c.prefix + "_img_illustrate_04");
    }
    // A theme without tip content gives null and no fallback to another theme, so callers have to
    // check.
    EXPECT_EQ(wabao::FindTipContent(20000), nullptr);
    // The rotation step is a count of quarter turns, and the sign turns the icon clockwise. The
    // popup test below sees the same two angles on a real icon.
    EXPECT_FLOAT_EQ(wabao::IconRotationZ(1), -90);
    EXPECT_FLOAT_EQ(wabao::IconRotationZ(2), -180);
}

// ---- The screen ----------------------------------------------------------------------------------------

class DigPlayTest : public WaBaoTest {
protected:
    void SetUp() override {
        // The base comes first: it resets the data manager and puts in the record and the clock
        // that the lines below write to and read from.
        WaBaoTest::SetUp();
        engine::AssetStore& store = engine::AssetStore::Instance();
        LoadPanelStore(store);
        RegisterRewardTemplates(store);
        RegisterGiftBoxTemplates(store);
        RegisterGiftBoxPanelTemplates(store);
        RegisterWaBaoScreenTemplates(store);
        RegisterWaBaoPopupTemplates(store);
        canvas_ = MakePanelCanvas();
        auto user = std::make_unique<UserData>();
        GameDataManager::Instance().UserData = std::move(user);
        // Marks the guide as passed and the wand offer as already shown on the pinned day, so that
        // neither is due when a test opens the screen.
        Record().JumpOverGuide = true;
        Record().GuideStep = 3;
        Record().LastAutoShowBuyMagicWandTime = WaBaoManager::TodayStartMs();
    }
    // The screen is taken down and waited for while the managers it reads still exist. Only then
    // do the UI manager, the canvas and, last, the base's managers go.
    void TearDown() override {
        UIManager::Instance().RemovePanel(WaBaoUIPanel::kPanelName, {}, false);
        StepUntil([] { return !UIManager::Instance().CheckPanelIsShow(WaBaoUIPanel::kPanelName); });
        UIManager::Instance().ResetForTests();
        if (canvas_) engine::DestroyImmediate(canvas_->gameObject());
        WaBaoTest::TearDown();
    }
    // Levels of the given rows (the library repeats the last).
    void Levels(std::vector<WaBaoLevelData> levels, std::vector<std::string> items) {
        // Copies the last row before `levels` is moved away in the next statement. The list must
        // hold at least one row, as back() on an empty vector is undefined.
        std::vector<WaBaoLevelData> library{levels.back()};
        Dig().SetTablesForTests(Items(std::move(items)), std::move(levels), std::move(library));
    }
    WaBaoUIPanel* Open() {
        // A failed show or a panel of another type both end up as null here, which is why the
        // tests assert on the result before they touch the screen.
        auto* panel = dynamic_cast<WaBaoUIPanel*>(UIManager::Instance().ShowPanel(WaBaoUIPanel::kPanelName, {}, false));
        if (!panel) return nullptr;
        screen_ = panel;
        // Showing the panel does not mean its grid is built. The wait ends when the cells have a
        // size and as many stickers stand there as there are bases; tests that read cells or
        // particles earlier would find them incomplete.
        StepUntil([&] { return screen_ && screen_->cellSize() > 0 && screen_->stickerCount() == screen_->stickerBases().size(); });
        Settle();
        return screen_.get();
    }
    // Until no sequence of the screen holds the touches.
    void Settle() {
        // A sequence that has just been started may need a frame to put up its touch blocker.
        // Without these frames the wait below could end before the blocker ever showed.
        Frames(2);
        StepUntil([] { return !UIManager::Instance().CheckPanelIsShow("IgnoreTouchPanel"); });
        Frames(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) frames_.Step(1.0f / 60.0f);
    }
    // Rounds to the nearest whole frame. Plain truncation could lose a frame when a product such
    // as 0.05 * 60 falls just under 3.
    void Seconds(float s) { Frames(int(s * 60.0f + 0.5f)); }
    // Sends the event for the cell directly and goes through no pointer or raycast, so a test has
    // to call Settle itself if it wants the earlier sequence to be over.
    void Tap(int index) { EventManager::Instance().FireValueEvent<int>(EventName::ClickCell, index); }
    bool Open(const char* panel) const { return UIManager::Instance().CheckPanelIsShow(panel); }
    // Reads the object's own flag and not its parents', and takes null as not shown.
    static bool Shown(engine::GameObject* go) { return go && go->activeSelf(); }
    // Closes whichever popup or award panel waits, the way its button does.
    void AnswerPanels() {
        StepUntil([this] { return Open(WaBaoNewTieZhi::kPanelName); });
        UIManager& ui = UIManager::Instance();
        // The wait above can run out without the popup having come. In that case there is nothing
        // to close, and the test's own checks tell the rest.
        if (!ui.CheckPanelIsShow(WaBaoNewTieZhi::kPanelName)) return;
        if (auto* p = dynamic_cast<WaBaoTieZhiPopup*>(ui.GetPanel(WaBaoNewTieZhi::kPanelName))) p->ClosePanel();
    }
    void Close() {
        UIManager::Instance().RemovePanel(WaBaoUIPanel::kPanelName, {}, false);
        StepUntil([] { return !UIManager::Instance().CheckPanelIsShow(WaBaoUIPanel::kPanelName); });
        // With an empty list of exceptions every other panel goes too. A test that loops over
        // cases needs this, or an award panel left from one case would satisfy the wait of the
        // next.
        UIManager::Instance().RemoveAllPsnelExcept(std::vector<std::string>{});
        Frames(3);
    }

    engine::RectTransform* canvas_ = nullptr;
    // Checked for null inside the waits, because the panel can be gone while a test is still
    // stepping frames.
    engine::Ref<WaBaoUIPanel> screen_;
};

TEST_F(DigPlayTest, ACellOfThreeCoversOverThreeTaps) {
    // One sticker on a single cell under three covers, so only the third tap completes it. The
    // other cells hold no sticker.
    Levels({Row(1, 2, 2, Covers({{"1.1", 3}, {"0", 1}, {"0", 1}, {"0", 1}}), {{0, 50}})}, {"1.1"});
    Record().MagicWandCount = 5;
    WaBaoUIPanel* screen = Open();
    ASSERT_NE(screen, nullptr);
    engine::GameObject* hit = screen->_webBombParticles[0].get();
    ASSERT_NE(hit, nullptr);
    // Both times are read from the screen, so the steps below follow its settings and do not
    // repeat the numbers.
    const float keep = screen->_magicWandAnimKeepTime, wait = screen->_collectFirewarkParticleWaitTime;
    for (int tap = 1; tap <= 3; ++tap) {
        SCOPED_TRACE(tap);
        Tap(0);
        EXPECT_TRUE(Open("IgnoreTouchPanel"));
        Seconds(keep + 0.05f);
        if (tap < 3) {
            // A cover stays: the hit shows 0.2 s later.
            EXPECT_FALSE(Shown(hit));
            Seconds(0.2f);
            EXPECT_TRUE(Shown(hit));
        }
        Seconds(wait);
        // The point counted before it lands; the wand not paid yet.
        EXPECT_EQ(Record().FireworkBouquetProgressCount, tap);
        EXPECT_EQ(Record().Cells[0].CoverCount, 3 - tap);
        EXPECT_EQ(Record().MagicWandCount, 5 - tap + 1);
        if (tap == 3) {
            EXPECT_TRUE(Shown(screen->_cardBreakParticles[0].get()) || Shown(screen->_cellFlipParticles[0].get()));
        }
        Seconds(0.4f);
        EXPECT_EQ(Record().MagicWandCount, 5 - tap);
        if (tap < 3) {
            Settle();
            // Seven points fill the bar, so the first tap leaves it at 1/7 and the second at 2/7.
            EXPECT_NEAR(screen->_fireworksProgressImage->fillAmount(), tap / 7.0f, 1e-4);
        } else {
            // The last cover completes the sticker and its popup comes up. It is closed before the
            // wait for quiet, which leads on to the collection checked below.
            AnswerPanels();
            Settle();
        }
    }
    EXPECT_EQ(Record().UseMagnetWandCount, 3);
    EXPECT_EQ(screen->collectedOnScreen(), std::vector<std::string>{"1.1"});
}

TEST_F(DigPlayTest, TheWandIsKeptWhenTheScreenGoesBeforeItIsPaid) {
    Levels({Row(1, 2, 2, Covers({{"1.1", 2}, {"0", 1}, {"0", 1}, {"0", 1}}))}, {"1.1"});
    Record().MagicWandCount = 2;
    ASSERT_NE(Open(), nullptr);
    Tap(0);
    // Stops between the two bookings: the cover is already off, the wand not yet paid.
    Seconds(screen_->_magicWandAnimKeepTime + screen_->_collectFirewarkParticleWaitTime + 0.05f);
    EXPECT_EQ(Record().Cells[0].CoverCount, 1);
    UIManager::Instance().RemovePanel(WaBaoUIPanel::kPanelName, {}, false);
    StepUntil([] { return !UIManager::Instance().CheckPanelIsShow(WaBaoUIPanel::kPanelName); });
    // Longer than the 0.4 s in which a tap is paid elsewhere in these tests, so a payment still
    // pending after the screen's removal would show up here.
    Seconds(1);
    EXPECT_EQ(Record().MagicWandCount, 2);
    EXPECT_EQ(Record().UseMagnetWandCount, 0);
}

TEST_F(DigPlayTest, TheSeventhTapArmsThreeRocketsThatAllLandAndResetTheBar) {
    // Covers 1 and 4 left on sticker cells once the seventh tap is through.
    Levels({Row(1, 3, 3, Covers({{"1.1", 1}, {"1.2", 4}, {"0", 1}, {"0", 1}, {"0", 1}, {"0", 1}, {"0", 1}, {"0", 1},
                                  {"0", 1}}))},
           {"1.1", "1.2"});
    Record().MagicWandCount = 10;
    // One point short of the seven that arm the rockets.
    Record().FireworkBouquetProgressCount = 6;
    ASSERT_NE(Open(), nullptr);
    // Cell 2 holds no sticker, so the tap brings the seventh point and leaves both sticker cells
    // with the covers the salvo is meant to meet.
    Tap(2);
    StepUntil([] { return WaBaoManager::Instance().FireworkBouquetLeftCount() == 3; });
    EXPECT_EQ(Record().FireworkBouquetProgressCount, 7);
    StepUntil([&] { return screen_->rocketsInFlight() > 0; });
    // Two cells for three rockets: the single cover of cell 0 takes one and cell 1 the other two.
    // That leaves 1 - 1 = 0 and 4 - 2 = 2 covers, as checked after the landing.
    EXPECT_EQ(screen_->salvoTargets(), (std::vector<int>{0, 1, 1}));
    EXPECT_TRUE(Shown(screen_->_rocketSkeletonGraphic[0]->gameObject()));
    EXPECT_TRUE(Shown(screen_->_rocketTrail[0]->gameObject()));
    // Every rocket placed: the bar resets as the last one leaves.
    StepUntil([&] { return screen_->_rocketSkeletonGraphic[2]->gameObject()->activeSelf(); });
    EXPECT_FLOAT_EQ(screen_->_fireworksProgressImage->fillAmount(), 0);
    StepUntil([&] { return screen_->rocketsInFlight() == 0; });
    EXPECT_EQ(Record().FireworkBouquetLeftCount, 0);
    EXPECT_EQ(Record().FireworkBouquetProgressCount, 0);
    EXPECT_EQ(Record().Cells[0].CoverCount, 0);
    EXPECT_EQ(Record().Cells[1].CoverCount, 2);
    // "1.1" completed by the salvo: collected (its popup answered).
    AnswerPanels();
    Settle();
    EXPECT_EQ(screen_->collectedOnScreen(), std::vector<std::string>{"1.1"});
}

TEST_F(DigPlayTest, RocketsThatFindNoCellStayAndFlyOnTheNextGrid) {
    Levels({Row(1, 2, 2, Covers({{"1.1", 1}, {"0", 0}, {"0", 0}, {"0", 0}}), {{0, 50}}),
            Row(2, 2, 2, Covers({{"1.2", 3}, {"0", 1}, {"0", 1}, {"0", 1}}), {{0, 60}})},
           {"1.1", "1.2"});
    Record().MagicWandCount = 3;
    // A save left with rockets unfired and the bar full. No tap is made in this test, so whatever
    // flies comes from the screen itself.
    Record().FireworkBouquetLeftCount = 3;
    Record().FireworkBouquetProgressCount = 7;
    Record().CollectTieZhis = {"1.1"};
    ASSERT_NE(Open(), nullptr);
    // The start-up check fires the waiting rockets: one flies, two stay, the bar stays full.
    StepUntil([&] { return screen_->rocketsInFlight() > 0; });
    EXPECT_EQ(screen_->salvoTargets(), std::vector<int>{0});
    StepUntil([&] { return screen_->rocketsInFlight() == 0; });
    // One cover takes one rocket, 3 - 1 = 2. The progress stays at 7 because it is cleared only
    // when no rocket is left over.
    EXPECT_EQ(Record().FireworkBouquetLeftCount, 2);
    EXPECT_EQ(Record().FireworkBouquetProgressCount, 7);
    EXPECT_TRUE(Shown(screen_->_fireworksProgressFull->gameObject()));
    // The known sticker goes to the book without its popup; the level clears and pays.
    StepUntil([] { return UIManager::Instance().CheckPanelIsShow(WaBaoSingleAwardUIPanel::kPanelName); });
    EXPECT_FALSE(Open(WaBaoNewTieZhi::kPanelName));
    auto* award = dynamic_cast<WaBaoSingleAwardUIPanel*>(UIManager::Instance().GetPanel(WaBaoSingleAwardUIPanel::kPanelName));
    ASSERT_NE(award, nullptr);
    // Closing the award lets the screen move on to the next grid. Until then the two rockets have
    // no cell to fly to.
    award->ClosePanel();
    // The next grid: the two rockets fly at once.
    StepUntil([] { return WaBaoManager::Instance().LevelIndex() == 1 && WaBaoManager::Instance().FireworkBouquetLeftCount() == 0; });
    StepUntil([&] { return screen_->rocketsInFlight() == 0 && !screen_->salvoTargets().size(); });
    // Both waiting rockets hit the only sticker cell, 3 - 2 = 1, and with none left the progress
    // goes back to 0.
    EXPECT_EQ(Record().Cells[0].CoverCount, 1);
    EXPECT_EQ(Record().FireworkBouquetProgressCount, 0);
}

TEST_F(DigPlayTest, ASalvoCompletingTwoCollectsThemInLandingOrder) {
    Levels({Row(1, 2, 2, Covers({{"1.2", 1}, {"1.1", 1}, {"0", 1}, {"0", 1}}), {{0, 50}})}, {"1.1", "1.2"});
    Record().MagicWandCount = 3;
    Record().FireworkBouquetLeftCount = 2;
    // Both stickers are already known, so no popup steps in between the two collections.
    Record().CollectTieZhis = {"1.1", "1.2"};
    ASSERT_NE(Open(), nullptr);
    StepUntil([&] { return screen_->rocketsInFlight() == 2; });
    // Picked at random, landed in launch order: the stickers are collected in that order.
    const std::vector<int> targets = screen_->salvoTargets();
    // Has to stop the test on another size, as the two targets are used as indices right after.
    ASSERT_EQ(targets.size(), 2u);
    const char* ids[] = {"1.2", "1.1"};
    // Turns the random picks into the expected order: targets 1 and 0 mean "1.1" first, then
    // "1.2". The check therefore holds for either draw.
    const std::vector<std::string> expected{ids[targets[0]], ids[targets[1]]};
    StepUntil([&] { return screen_->collectedOnScreen().size() == 2; });
    EXPECT_EQ(screen_->collectedOnScreen(), expected);
    // Both cleared: the two covered empty cells flip from the bottom row up, then the award.
    StepUntil([] { return UIManager::Instance().CheckPanelIsShow(WaBaoSingleAwardUIPanel::kPanelName); });
    // Both cells lie in the bottom row of the 2 × 2 grid, and within a row the order runs from
    // left to right.
    EXPECT_EQ(screen_->lastReveal(), (std::vector<int>{2, 3}));
}

TEST_F(DigPlayTest, TheAwardIsPaidWithTheLevelsCloseBeforeAnyPanel) {
    struct Case {
        const char* name;
        std::vector<WaBaoAwardData> awards;
        const char* panel;
        int gold, wands;
        // Text handed to the gift box. A single award goes to its own panel and leaves it empty.
        // In the last row 13_1 becomes 13_21 through the event's picture.
        const char* text;
    };
    const Case cases[] = {
        {"one award: the single panel", {{0, 50}}, WaBaoSingleAwardUIPanel::kPanelName, 50, 0, ""},
        {"one award of wands: to the event", {{12, 3}}, WaBaoSingleAwardUIPanel::kPanelName, 0, 3, ""},
        {"three: the gift box", {{13, 1}, {0, 200}, {12, 5}}, "FlyRewardGiftBoxAndOpen", 200, 5, "13_21|0_200|12_5"},
    };
    // The running event's picture stands in for the table's.
    loop_.picture = 21;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first grid has no cover left, so opening the screen is enough to end the level and
        // no tap is needed.
        Levels({Row(1, 2, 2, Covers({{"1.1", 0}, {"0", 0}, {"0", 0}, {"0", 0}}), c.awards),
                Row(2, 2, 2, Covers({{"1.1", 1}, {"0", 1}, {"0", 1}, {"0", 1}}))},
               {"1.1"});
        // The cases share one fixture, so the record is replaced as a whole and the guide and
        // offer marks are set again. Otherwise the second case would start at level index 1 with
        // the first case's wands.
        Record() = {};
        Record().JumpOverGuide = true;
        Record().GuideStep = 3;
        Record().LastAutoShowBuyMagicWandTime = WaBaoManager::TodayStartMs();
        Record().CollectTieZhis = {"1.1"};
        Record().Cells.clear();
        Record().HistoryLevelData.clear();
        GameDataManager::Instance().UserData = std::make_unique<UserData>();
        const int goldBefore = GameDataManager::Instance().UserData->GetItemCount(ItemType::Gold);
        ASSERT_NE(Open(), nullptr);
        StepUntil([&] { return Open(c.panel); });
        // Paid and closed before the panel shows: both in the records and in the written save.
        EXPECT_EQ(GameDataManager::Instance().UserData->GetItemCount(ItemType::Gold) - goldBefore, c.gold);
        EXPECT_EQ(Record().MagicWandCount, c.wands);
        EXPECT_EQ(Record().LevelIndex, 1);
        EXPECT_EQ(screen_->levelsPaid(), std::vector<int>{0});
        EXPECT_EQ(screen_->lastAwardText(), c.text);
        // The panels only show: however far their show runs, nothing is paid a second time.
        Seconds(3);
        EXPECT_EQ(GameDataManager::Instance().UserData->GetItemCount(ItemType::Gold) - goldBefore, c.gold);
        EXPECT_EQ(Record().MagicWandCount, c.wands);
        StepUntil([] { return !WaBaoManager::Instance().saveLeftTime(); }, 1.0f / 60.0f);
        Close();
    }
}

// The collection, a tap and the rockets can each find the grid clear: the level still ends once, and
// the next level's award is not paid with it.
TEST_F(DigPlayTest, AClearGridFoundTwiceEndsItsLevelOnce) {
    // Two empty cells still covered: the reveal shows the level's end has begun.
    Levels({Row(1, 2, 2, Covers({{"1.1", 0}, {"0", 0}, {"0", 1}, {"0", 1}}), {{0, 50}}),
            Row(2, 2, 2, Covers({{"1.2", 0}, {"0", 0}, {"0", 0}, {"0", 0}}), {{0, 70}})},
           {"1.1", "1.2"});
    // Starts from an empty record and sets again the marks SetUp had put in, since the assignment
    // wipes them too.
    Record() = {};
    Record().JumpOverGuide = true;
    Record().GuideStep = 3;
    Record().LastAutoShowBuyMagicWandTime = WaBaoManager::TodayStartMs();
    Record().CollectTieZhis = {"1.1"};
    GameDataManager::Instance().UserData = std::make_unique<UserData>();
    const int goldBefore = GameDataManager::Instance().UserData->GetItemCount(ItemType::Gold);
    ASSERT_NE(Open(), nullptr);
    // The reveal is the first visible trace of the level's end. Waiting for it makes sure that the
    // call below comes while that end is already running.
    ASSERT_TRUE(StepUntil([&] { return !screen_->lastReveal().empty(); }));
    screen_->CheckAllOver();
    ASSERT_TRUE(StepUntil([&] { return Open(WaBaoSingleAwardUIPanel::kPanelName); }));
    Seconds(2);
    EXPECT_EQ(screen_->levelsPaid(), std::vector<int>{0});
    EXPECT_EQ(Record().LevelIndex, 1);
    // The second grid is clear as well and worth 70, so a level ended twice could show up as 120
    // gold, or as a second entry in the list of paid levels.
    EXPECT_EQ(GameDataManager::Instance().UserData->GetItemCount(ItemType::Gold) - goldBefore, 50);
}

TEST_F(DigPlayTest, AnAwardPanelThatCannotOpenCountsAsClosed) {
    Levels({Row(1, 2, 2, Covers({{"1.1", 0}, {"0", 0}, {"0", 0}, {"0", 0}}), {{0, 50}}),
            Row(2, 2, 2, Covers({{"1.2", 1}, {"0", 1}, {"0", 1}, {"0", 1}}))},
           {"1.1", "1.2"});
    Record().CollectTieZhis = {"1.1"};
    // Replaces the panel's template with one that builds nothing, so showing it fails. The level
    // has to go on as if the panel had been closed.
    engine::AssetStore::Instance().RegisterTemplate(std::string("Main/") + WaBaoSingleAwardUIPanel::kPanelName,
                                                    [](engine::Transform*) -> engine::GameObject* { return nullptr; });
    ASSERT_NE(Open(), nullptr);
    // No panel is answered here. The wait ends only when the second level's four cells stand on
    // the screen and the touches are free again.
    StepUntil([&] { return screen_->_cellItems.size() == 4 && Record().LevelIndex == 1 && !Record().Cells.empty() &&
                           Record().Cells[0].Id() == "1.2" && !Open("IgnoreTouchPanel"); });
    EXPECT_EQ(Record().LevelIndex, 1);
    EXPECT_EQ(screen_->_cellItems[0]->GetData().Id(), "1.2");
}

// ---- Popups --------------------------------------------------------------------------------------------

TEST_F(DigPlayTest, TheNewStickerPopupClosesOnlyOnceShownButTheBackKeyAlways) {
    std::vector<WaBaoItemData> items{{"1.1", 1, 0.8f, 1, 2, 7000001}, {"2.1", 2, 0.5f, 2, 1, 7000013}};
    Dig().SetTablesForTests(items, {Row(1, 1, 1, Covers({{"1.1", 1}}))}, {Row(1, 1, 1, Covers({{"1.1", 1}}))});
    struct Case {
        const char* id;
        float rotation, scale;
    };
    // One popup per rotation step, with different scales, so an icon that kept the first sticker's
    // look would fail on the second.
    for (const Case& c : {Case{"1.1", -90, 0.8f}, Case{"2.1", -180, 0.5f}}) {
        SCOPED_TRACE(c.id);
        int closed = 0;
        WaBaoNewTieZhi* popup = nullptr;
        UIManager::Instance().ShowPanelAsync(
            WaBaoNewTieZhi::kPanelName, {}, false, {}, [&closed] { ++closed; },
            [&popup, &c](UIPanel* p) {
                popup = dynamic_cast<WaBaoNewTieZhi*>(p);
                // The popup learns which sticker to show from this event. It is sent from the
                // callback that hands over the panel, since an earlier one would find no popup to
                // receive it.
                EventManager::Instance().FireObjectEvent(EventName::UpdateNewWaBaoTieZhi, std::string(c.id));
            });
        StepUntil([&] { return popup != nullptr; });
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->newForm());
        // The engine reports angles from 0 to 360, so -90 reads as 270 and -180 as 180.
        EXPECT_NEAR(popup->newIcon->transform()->localEulerAngles().z, c.rotation < -100 ? 180 : 270, 0.01f);
        EXPECT_FLOAT_EQ(popup->newIcon->transform()->localScale().x, c.scale);
        // Before the continue button has grown in, its tap does nothing.
        popup->Close();
        Frames(2);
        EXPECT_EQ(closed, 0);
        EXPECT_TRUE(Open(WaBaoNewTieZhi::kPanelName));
        if (std::string(c.id) == "1.1") {
            // The back key closes at once and goes on.
            UIManager::Instance().GetPanel(WaBaoNewTieZhi::kPanelName);
            // This way out does not wait for the button, unlike Close just above, which had no
            // effect at the same moment.
            popup->ClosePanel();
        } else {
            Seconds(0.3f);
            EXPECT_TRUE(popup->canClose);
            popup->Close();
        }
        StepUntil([&] { return !Open(WaBaoNewTieZhi::kPanelName); });
        // Whichever way the popup was closed, its close callback runs exactly once.
        EXPECT_EQ(closed, 1);
    }
}

TEST_F(DigPlayTest, TheWandFlight) {
    auto* target = RectNode("Target", canvas_, {100, 100}, {-300, 600});
    struct Case {
        int count;
        int launched;
        std::string badge;
    };
    // More wands than five still send only five, while the badge names the full count: 8 gives
    // "+8" and 5 launched. 0 covers the way out without a flight.
    for (const Case& c : {Case{8, 5, "+8"}, Case{1, 1, "+1"}, Case{0, 0, ""}}) {
        SCOPED_TRACE(c.count);
        int called = 0;
        FinishGetMagicWandUIPanel* panel = nullptr;
        UIManager::Instance().ShowPanelAsync(FinishGetMagicWandUIPanel::kPanelName, {}, false, {}, {},
                                             [&](UIPanel* p) { panel = dynamic_cast<FinishGetMagicWandUIPanel*>(p); });
        StepUntil([&] { return panel != nullptr; });
        Frames(2);
        GetComboStruct data;
        data.Count = c.count;
        data.Target = target;
        // Counts the calls. Whatever waits for the flight goes on from this callback, so it must
        // run once, also when nothing flies.
        data.Callback = [&called] { ++called; };
        EventManager::Instance().FireValueEvent(EventName::FinishGetMagicWandEndPosition, data);
        StepUntil([&] { return panel != nullptr || called > 0; });
        if (c.count < 1) {
            // Nothing to fly: the callback and the removal at once.
            EXPECT_EQ(called, 1);
            StepUntil([&] { return !Open(FinishGetMagicWandUIPanel::kPanelName); });
            EXPECT_FALSE(Open(FinishGetMagicWandUIPanel::kPanelName));
            // Skips the badge and launch checks, because with a count of 0 the panel is already
            // gone.
            continue;
        }
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->_countText->text(), c.badge);
        // The badge grows in 0.3 s and holds 0.5 s; then the wands leave 0.05 s apart.
        Seconds(0.85f);
        // 0.85 s covers the badge's 0.3 + 0.5 s with a little to spare. Five wands then need 5 *
        // 0.05 = 0.25 s, a single one 0.05 s.
        Seconds(0.05f * float(c.launched));
        EXPECT_EQ(panel->wandsLaunched(), c.launched);
        if (c.count == 8) {
            EXPECT_LT(panel->_countCanvasGroup->alpha(), 1.0f + 1e-6f);
        }
        StepUntil([&] { return called > 0; });
        EXPECT_EQ(called, 1);
        StepUntil([&] { return !Open(FinishGetMagicWandUIPanel::kPanelName); });
        // Asked again once the panel is gone, so that its removal is shown not to run the callback
        // a second time.
        EXPECT_EQ(called, 1);
    }
}

}  // namespace
}  // namespace tessavel::testing
