// The box arrival panel opened by name and fed its event as the home does: "+N", at most five
// copies, the pulse and the callback once at the first landing, the removal half a second after the
// last, the badge's default place, the stash mode's entries, and a request with nothing to fly.
#include <gtest/gtest.h>

#include <vector>

#include "events/loop_merge/NewMergeManager.h"
#include "events/loop_merge/ui/FinishGetNewMergeBoxUIPanel.h"
#include "events/loop_merge/ui/NewMergeHomeContent.h"
#include "framework/EventName.h"
#include "framework/ui/UIManager.h"
#include "gameui/rewards/CoinEffect.h"
#include "gameui/rewards/RewardTestSupport.h"

namespace tessavel::testing {
namespace {

// Opens the panel by name, hands it a NewMergeGetBoxStruct through an event and steps the test
// clock until the panel is no longer shown. Along the way the tests sample its counters and
// compare times: the callback against the moment the event was fired, the later landings against
// the callback. The pure helpers in mergebox (badge offset, flight count, stash index) are checked
// directly beside the live panel. The manager is a singleton, so the fixture gives it an empty
// record before a test and resets it afterwards.
constexpr float kTimeTolerance = 0.021f;

class FinishGetNewMergeBoxTest : public RewardTest {
protected:
    FinishGetNewMergeBoxTest() {
        // Done in the constructor so the panel's name can be resolved when a test calls Open.
        RegisterNewMergeHomeTemplates(engine::AssetStore::Instance());
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>("MergeButton", canvasRect);
        target = static_cast<engine::RectTransform*>(go->transform());
        target->SetSizeDelta({120, 120});
        target->SetAnchoredPosition({380, 300});
        // The firings recorded here are read back through `fired`, where the twelve-box test
        // expects one pulse per landed copy.
        Count(EventName::FireNewMergeBtnSmallBigAnim);
        NewMergeManager::Instance().ResetForTests();
        NewMergeManager::Instance().SetRecordForTests(std::make_unique<NewMergeSaveData>());
    }
    ~FinishGetNewMergeBoxTest() override { NewMergeManager::Instance().ResetForTests(); }

    // Returns null, with a failed expectation, if the panel does not appear or has another type;
    // callers assert on the result before using it.
    FinishGetNewMergeBoxUIPanel* Open(int count, engine::Vector2 offset = {0, 0}, bool inSaveData = false) {
        NewMergeGetBoxStruct data;
        data.Count = count;
        data.StartOffset = offset;
        data.InSaveData = inSaveData;
        data.Target = target;
        // Storing the time instead of a flag lets one vector prove both how often the callback ran
        // and when.
        data.Callback = [this] { callbacks.push_back(now); };
        FinishGetNewMergeBoxUIPanel* made = nullptr;
        // The struct is captured by copy, while `made` is captured by reference to a local, so
        // Open waits for the callback before it returns.
        UIManager::Instance().ShowPanelAsync(mergebox::kPanelName, {}, false, {}, {}, [&, data](UIPanel* p) {
            made = dynamic_cast<FinishGetNewMergeBoxUIPanel*>(p);
            opened = now;
            EventManager::Instance().FireValueEvent(EventName::FinishGetNewMergeBoxEndPosition, data);
        });
        EXPECT_TRUE(StepUntil([&] { return made != nullptr; }));
        return made;
    }
    // Asks by name, so it still works after the panel object has gone.
    bool Shown() const { return UIManager::Instance().CheckPanelIsShow(mergebox::kPanelName); }

    engine::RectTransform* target = nullptr;
    std::vector<double> callbacks;
    // Stamped just before the event is fired; the zero point for the timings.
    double opened = -1.0;
};

TEST_F(FinishGetNewMergeBoxTest, TwelveBoxesShowTheirCountFlyFiveAndGoHalfASecondAfterTheLast) {
    FinishGetNewMergeBoxUIPanel* panel = Open(12);
    ASSERT_TRUE(panel);
    // The panel goes away while the predicate is still polling, so it is read through this
    // reference, which is tested before each use.
    engine::Ref<FinishGetNewMergeBoxUIPanel> alive(panel);
    EXPECT_EQ(panel->_countText->text(), "+12");
    double lastLanding = -1;
    int landed = 0;
    ASSERT_TRUE(StepUntil([&] {
        // Runs on a change of the counter, so after the last change lastLanding keeps the time of
        // the final copy.
        if (alive && alive->landed() != landed) {
            landed = alive->landed();
            lastLanding = now;
        }
        return !Shown();
    }));
    EXPECT_EQ(landed, 5);
    EXPECT_EQ(fired[std::string(EventName::FireNewMergeBtnSmallBigAnim)].size(), 5u);
    ASSERT_EQ(callbacks.size(), 1u);
    // Grown 0.3 s, held 0.5 s, then the first copy's 0.5 s flight.
    EXPECT_NEAR(callbacks[0] - opened, 1.3, kTimeTolerance);
    // The tiny tolerance means the sound belongs to the same step as the callback, not merely
    // close to it.
    EXPECT_NEAR(soundTimes["SoundCommon/FinishGetCoin"].at(0), callbacks[0], 1e-9);
    // The fifth copy leaves 0.2 s after the first.
    EXPECT_NEAR(lastLanding - callbacks[0], 0.2, kTimeTolerance);
    EXPECT_NEAR(now - lastLanding, 0.5, kTimeTolerance);
    // Another second after the removal shows that no late landing runs the callback again.
    Advance(1.0f);
    EXPECT_EQ(callbacks.size(), 1u);
}

TEST_F(FinishGetNewMergeBoxTest, TheBadgeSitsBesideTheTargetByTheOffsetOrTheDefault) {
    // A zero offset means "not given" and becomes (220, -50); any other value, here (-100, 40), is
    // used unchanged.
    struct Case {
        engine::Vector2 requested, used;
    } cases[] = {{{0, 0}, {220, -50}}, {{-100, 40}, {-100, 40}}};
    for (const Case& c : cases) {
        EXPECT_EQ(mergebox::BadgeOffset(c.requested), c.used);
        FinishGetNewMergeBoxUIPanel* panel = Open(2, c.requested);
        ASSERT_TRUE(panel);
        // The badge's localPosition is relative to its parent, so the target's world position is
        // first converted into that same space.
        auto* parent = dynamic_cast<engine::RectTransform*>(panel->_centerRoot->parent());
        const engine::Vector3 at = coinfx::WorldToLocal(target->position(), parent);
        EXPECT_NEAR(panel->_centerRoot->localPosition().x, at.x + c.used.x, 1e-3f);
        EXPECT_NEAR(panel->_centerRoot->localPosition().y, at.y + c.used.y, 1e-3f);
        // The panel must be gone before the next case opens it under the same name.
        ASSERT_TRUE(StepUntil([&] { return !Shown(); }));
        Step();
    }
}

TEST_F(FinishGetNewMergeBoxTest, StashModeFliesTheLastEntriesInStashOrder) {
    const int n = mergebox::FlightCount(3, true, 7);
    ASSERT_EQ(n, 3);
    std::vector<int> shown;
    // The copies take the tail of the stash in ascending order: with 7 entries and 3 copies the
    // indices are 7 - 3 + i, so 4, 5, 6.
    for (int i = 0; i < n; ++i) shown.push_back(mergebox::StashIndexOfCopy(7, n, i));
    EXPECT_EQ(shown, (std::vector<int>{4, 5, 6}));
    // The badge shows the first of the entries that fly, index 7 - 3 = 4.
    EXPECT_EQ(mergebox::StashIndexOfBadge(7, 3), 4);
    // Never more copies than the stash holds, never more than five.
    EXPECT_EQ(mergebox::FlightCount(4, true, 2), 2);
    // Outside stash mode the stash size of 0 does not limit the flight; 9 is cut to five.
    EXPECT_EQ(mergebox::FlightCount(9, false, 0), 5);

    // Seven entries, matching the stash size used with the helpers above.
    for (int i = 0; i < 7; ++i) {
        NewMergeCellData cell;
        cell.ItemId = 10 + i;
        NewMergeManager::Instance().AddSimpleSaveCellData(cell);
    }
    FinishGetNewMergeBoxUIPanel* panel = Open(3, {0, 0}, true);
    ASSERT_TRUE(panel);
    engine::Ref<FinishGetNewMergeBoxUIPanel> alive(panel);
    int launched = 0;
    ASSERT_TRUE(StepUntil([&] {
        // Copied out while the panel lives, so the last value can still be checked after it has
        // gone.
        if (alive) launched = alive->launched();
        return !Shown();
    }));
    EXPECT_EQ(launched, 3);
    EXPECT_EQ(callbacks.size(), 1u);
}

TEST_F(FinishGetNewMergeBoxTest, NothingToFlyRunsTheCallbackAndGoesAtOnce) {
    struct Case {
        const char* what;
        int count;
        bool inSaveData;
    } cases[] = {{"no box", 0, false}, {"a negative count", -3, false}, {"an empty stash", 2, true}};
    for (const Case& c : cases) {
        // The cases share one fixture, so an earlier case's callback must not be counted here.
        callbacks.clear();
        ASSERT_TRUE(Open(c.count, {0, 0}, c.inSaveData)) << c.what;
        // Checked before any further stepping: the callback has already run by the time Open
        // returns.
        EXPECT_EQ(callbacks.size(), 1u) << c.what;
        // A limit of 0.1 s is far below the 1.3 s a normal flight needs to its first landing, so
        // no part of the animation may be waited for.
        ASSERT_TRUE(StepUntil([&] { return !Shown(); }, 0.1f)) << c.what;
    }
}

}  // namespace
}  // namespace tessavel::testing
