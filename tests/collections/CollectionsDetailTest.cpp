// The detail panel of a group: the locked and the unlocked header, the unlock button that buys the
// group for exactly 3000 gold (2999 opens the shop and takes nothing) and turns the panel into the
// unlocked look without reopening it, the progress bar's length, closing with and without a
// purchase (the collections list reloads only after one), the picture grey until it arrives, the
// list's row sizes and the jump to the end of the levels.
#include <gtest/gtest.h>

#include <cmath>

#include "CollectionsBuyFixture.h"
#include "gamedata/game/LevelSaveDataMgr.h"

namespace tessavel::testing {
namespace {

// Adds nothing to the fixture; it gives these tests their own suite name.
class CollectionsDetailTest : public CollectionsBuyFixture {};

// A plain TEST is enough, as both functions work from their arguments and need no panel, canvas or
// game data.
TEST(CollectionsDetailSizes, RowHeightAndLines) {
    const struct {
        int perRow;
        float height;
    } heights[] = {
        {2, 502.0f},  // 502.5, halves to even
        {3, 327.0f},  // 326.67
        {4, 239.0f},  // 238.75
        {1, 1030.0f},
    };
    // The expected heights fit (1080 - 25 x (n + 1)) / n, rounded to a whole number: for n = 2
    // that is 1005 / 2 = 502.5, which goes to the even 502, and for n = 4 it is 955 / 4 = 238.75,
    // which goes to 239. Whole results make the exact float comparison sound.
    for (const auto& c : heights)
        EXPECT_EQ(collections::SubListRowHeight(1080, c.perRow), c.height) << c.perRow;
    EXPECT_EQ(collections::SubListRowHeight(1080, 0), 1030.0f) << "at least one a row";
    // A part-filled row counts as a full line: 11 levels at 4 a row is 2.75, so 3 lines, and no
    // levels give no lines.
    const struct {
        int levels, perRow, lines;
    } lines[] = {{12, 2, 6}, {11, 2, 6}, {11, 4, 3}, {1, 4, 1}, {0, 2, 0}};
    for (const auto& c : lines)
        EXPECT_EQ(collections::SubListLineCount(c.levels, c.perRow), c.lines) << c.levels;
}

TEST_F(CollectionsDetailTest, ALockedGroupTurnsUnlockedWithoutReopening) {
    // Five levels at two a row make the three lines checked below. The face picture is the first
    // level, 401000101.
    Groups({CollectionGroup(1, 1, 5)});
    SetGold(3000);
    CollectionsSubUIPanel* panel = OpenDetail(1);
    ASSERT_TRUE(panel);
    CollectionTopViewFront* top = panel->_top.get();
    EXPECT_TRUE(Shown(panel->_unlockRoot.get()));
    EXPECT_TRUE(Shown(top->_unlockTip.get()));
    EXPECT_FALSE(Shown(top->_progressBg->gameObject()));
    EXPECT_EQ(panel->_list->_lineCount, 3);
    // The scroller must have built its first row before the purchase, so the unlock is tried on a
    // panel that is already filled.
    ASSERT_TRUE(panel->_list->_scroller->GetCellViewAtDataIndex(0));

    panel->OnUnlockAll();
    // No frame is stepped between the call and these checks, so the gold, the group's flag and its
    // levels must all change within OnUnlockAll itself. Only the unlock panel needs the wait that
    // follows.
    EXPECT_EQ(Gold(), 0) << "exactly the price";
    EXPECT_TRUE(flags().CheckCollectionTypeUnlock(1));
    EXPECT_TRUE(AllLevelsUnlocked(*gdm().GetGroupData(1)));
    Wait(0.5f);
    UnLockCollectionsUIPanel* unlock = UnlockPanel();
    ASSERT_TRUE(unlock) << "the unlock panel celebrates the purchase";
    EXPECT_TRUE(unlock->preBuyOver());
    EXPECT_EQ(unlock->level().ID, gdm().GetGroupData(1)->SingleFaceId);
    EXPECT_EQ(unlock->level().CollectionType, 1);
    // The same panel, now unlocked.
    EXPECT_FALSE(Shown(panel->_unlockRoot.get()));
    EXPECT_FALSE(Shown(top->_unlockTip.get()));
    EXPECT_TRUE(Shown(top->_progressBg->gameObject()));
    EXPECT_FALSE(Shown(top->_progress->gameObject())) << "nothing finished: no bar";
    EXPECT_EQ(top->_progressText->text(), "0/5");
    // Exactly one single-list refresh goes out for the purchase; a second one would fail here.
    EXPECT_EQ(refreshSingle, 1);
}

TEST_F(CollectionsDetailTest, NotEnoughGoldOpensTheShopAndTakesNothing) {
    Groups({CollectionGroup(2, 1, 3)});
    // One gold short of the price, to pin the boundary from below; the test above pins it at
    // exactly 3000.
    SetGold(2999);
    CollectionsSubUIPanel* panel = OpenDetail(2);
    ASSERT_TRUE(panel);
    panel->OnUnlockAll();
    Wait(0.3f);
    EXPECT_EQ(Gold(), 2999);
    EXPECT_FALSE(flags().CheckCollectionTypeUnlock(2));
    EXPECT_FALSE(gdm().CheckUnLock(gdm().GetGroupData(2)->LevelList.front().ID));
    EXPECT_FALSE(UnlockPanel());
    EXPECT_TRUE(Shown(panel->_unlockRoot.get()));
    const KeptAnalytics::Sent* fail = LastEvent("collection_buy_fail");
    ASSERT_TRUE(fail);
    // The event carries the group's type as text. at() throws if the key is absent, so a missing
    // parameter fails the test too.
    EXPECT_EQ(fail->parameters.at("collection_num"), "2");
}

TEST_F(CollectionsDetailTest, TheProgressBarGrowsWithTheFinishedLevels) {
    Groups({CollectionGroup(3, 1, 4)});
    // The flag is set directly, with no gold spent, and before opening, so the panel comes up in
    // its unlocked look.
    flags().AddCollectionType(3);
    // The id is the group's first level: 401000000 + 3 x 100 + 1. One finished level out of four
    // gives the "1/4" below.
    gdm().levelSaveDataMgr()->DebugSetDailyLevelComplete(401000301);
    CollectionsSubUIPanel* panel = OpenDetail(3);
    ASSERT_TRUE(panel);
    CollectionTopViewFront* top = panel->_top.get();
    EXPECT_FALSE(Shown(panel->_unlockRoot.get()));
    ASSERT_TRUE(Shown(top->_progress->gameObject()));
    EXPECT_EQ(top->_progressText->text(), "1/4");
    // The bar starts from its minimum length, not from zero, and one level of four adds a quarter
    // of the span between minimum and maximum.
    const float expected = top->_progressMinLength + (top->_progressMaxLength - top->_progressMinLength) / 4;
    EXPECT_FLOAT_EQ(top->_progress->sizeDelta().x, expected);
    // If both lengths were equal, the check above would pass for any progress.
    EXPECT_GT(top->_progressMaxLength, top->_progressMinLength);
}

TEST_F(CollectionsDetailTest, ClosingReloadsTheListOnlyAfterAPurchase) {
    for (bool buy : {false, true}) {
        SCOPED_TRACE(buy ? "after a purchase" : "without one");
        Groups({CollectionGroup(4, 1, 3)});
        SetGold(5000);
        // Both passes share one fixture, so what the first one recorded is cleared before the
        // second.
        refreshList = 0;
        visibleStates.clear();
        CollectionsSubUIPanel* panel = OpenDetail(4);
        ASSERT_TRUE(panel);
        if (buy) {
            panel->OnUnlockAll();
            Wait(0.5f);
            ASSERT_TRUE(UnlockPanel());
            // The unlock panel lies over the detail panel and has to be gone before the back key
            // is sent to the one below.
            UnlockPanel()->StartCloseAnim();
            Wait(0.5f);
            ASSERT_FALSE(UnlockPanel());
        }
        panel->OnKeyBack(1000);
        panel->OnKeyBack(1000);
        Wait(0.6f);
        EXPECT_FALSE(Open(collections::kSubPanelName));
        ASSERT_FALSE(visibleStates.empty());
        EXPECT_TRUE(visibleStates.back()) << "the collections panel shows again";
        EXPECT_EQ(refreshList, buy ? 1 : 0);
        // Clears the unlocked groups so that no pass leaves group 4 bought for the next.
        flags().UnlockCollectionIdList->clear();
    }
}

TEST_F(CollectionsDetailTest, ThePictureStaysGreyUntilItArrivesThenFadesIn) {
    Groups({CollectionGroup(5, 1, 3)});
    CollectionsSubUIPanel* panel = OpenDetail(5);
    ASSERT_TRUE(panel);
    CollectionSelectIcon* icon = panel->_icon.get();
    EXPECT_FALSE(icon->hasTexture());
    EXPECT_EQ(icon->_bg->color(), (engine::Color{0.8f, 0.8f, 0.8f, 1}));
    const int id = gdm().GetGroupData(5)->SingleFaceId;
    // The icon already waits for this id while it has no texture; the arrival event is matched to
    // it through the picture's path.
    EXPECT_EQ(icon->_showId, id);
    // The file has to be on disk before the event announces it, and both use the same path, built
    // from the id and the true flag.
    WritePicture(id);
    EventManager::Instance().FireObjectEvent(EventName::TextureLoadSuccess,
                                             EventObject(FileConfig::GetLevelImagePersistentPath(id, true)));
    ASSERT_TRUE(StepUntil([&] {
        // The decode ends with its own event, which shows it.
        return icon->hasTexture();
    }));
    // Stepping stopped on the frame the texture showed, so the fade is about 0.25 seconds in. The
    // bounds are wide because only a half-way alpha matters, not the exact curve.
    Wait(0.25f);
    EXPECT_GT(icon->_bg->color().a, 0.2f);
    EXPECT_LT(icon->_bg->color().a, 0.9f);
    // About 0.6 seconds in all, after which the fade must have ended on opaque white.
    Wait(0.35f);
    EXPECT_EQ(icon->_bg->color(), engine::Color::white());
}

TEST_F(CollectionsDetailTest, TheMarkOpensTheListAtItsEnd) {
    // Twelve levels make six rows, indexes 0 to 5. At the 502 a row tested above, they need 3012,
    // more than the 1920 screen height, so the first and last rows cannot both be in view.
    Groups({CollectionGroup(6, 1, 12)});
    flags().AddCollectionType(6);
    for (bool mark : {false, true}) {
        SCOPED_TRACE(mark ? "with the mark" : "without it");
        CollectionsSubUIPanel* panel = OpenDetail(6, mark);
        ASSERT_TRUE(panel);
        CollectionSubUIList* list = panel->_list.get();
        EXPECT_EQ(list->_jumpToLast, mark);
        EXPECT_EQ(list->jumped(), mark);
        // The scroller holds views only for rows near the visible part, so which end has a view
        // shows where the list stands.
        EXPECT_EQ(list->_scroller->GetCellViewAtDataIndex(5) != nullptr, mark) << "the last of six rows";
        EXPECT_EQ(list->_scroller->GetCellViewAtDataIndex(0) != nullptr, !mark);
        // Closed and waited out, so the next pass opens the panel afresh and not with this pass's
        // scroll position.
        panel->ClosePanel();
        Wait(0.6f);
    }
}

}  // namespace
}  // namespace tessavel::testing
