// The area buttons on a board split into two areas (difficulty 2: ten by ten, one row of two
// areas): what a tap spends and marks, and that it locks play to the area, on a complete and on an
// incomplete area, with and without a free area pick.
#include <gtest/gtest.h>

#include <vector>

#include "board/core/AreaData.h"
#include "board/support/BoardFixture.h"
#include "board/view/GameView.h"
#include "board/view/SingleAreaTouch.h"
#include "board/view/TouchZoom.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"

namespace tessavel::testing {
namespace {

constexpr LevelDifficultyType kTwoAreas = static_cast<LevelDifficultyType>(2);

// SetUp leaves a level in which area 1 is finished and area 2 is not, and records each lock event
// and first-tip event in a vector. The tests then tap a button and compare the level's own state
// with what was heard, frame by frame.
class SingleAreaTouchTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        if (!gdm().UserData) gdm().UserData = std::make_unique<UserData>();
        // Area 1 finished: its pieces locked home on the board; area 2's pieces in the tray.
        level = Build(kTwoAreas, NewRecord());
        ASSERT_NE(level, nullptr);
        if (!level->AreaData) level->MakeAreaData();
        ASSERT_EQ(level->AreaData->AreaCount(), 2);
        // The first level is built only to learn which cells belong to area 1. They are kept in a
        // local vector, so they outlast Leave(), and the second level is built from a record that
        // holds a completed piece on each of them.
        const std::vector<engine::Vector2> first = level->AreaData->GetTargetAreaPoses(1);
        ASSERT_FALSE(first.empty());
        Leave();
        auto record = NewRecord();
        PieceSpec locked;
        locked.state = int(PieceStateID::Complete);
        for (engine::Vector2 cell : first) record->PieceDataMap->emplace(cell, locked.Make());
        level = Build(kTwoAreas, std::move(record));
        ASSERT_NE(level, nullptr);
        if (!level->AreaData) level->MakeAreaData();
        ASSERT_EQ(level->AreaData->AreaCount(), 2);
        ASSERT_TRUE(level->AreaData->CheckAreaComplete(1));
        ASSERT_FALSE(level->AreaData->CheckAreaComplete(2));
        auto& events = EventManager::Instance();
        // Both handlers capture this and write into the fixture's vectors. They are kept as
        // members because TearDown needs the same handlers again to unregister them.
        lockRecorder = EventManager::ValueHandler<LockTouchData>::From(
            [this](const LockTouchData& d) { locks.push_back(d); });
        tipRecorder = EventManager::ValueHandler<bool>::From([this](const bool& v) { tips.push_back(v); });
        events.RegisterEvent(EventName::UpdateLockTouchState, lockRecorder);
        events.RegisterEvent(EventName::UpdateFirstTipShow, tipRecorder);
    }
    // The recorders come off the event manager before the base fixture is torn down. The manager
    // is reached through Instance() and is not owned by the test, so a handler left behind would
    // still point at a destroyed fixture.
    void TearDown() override {
        auto& events = EventManager::Instance();
        events.UnRegisterEvent(EventName::UpdateLockTouchState, lockRecorder);
        events.UnRegisterEvent(EventName::UpdateFirstTipShow, tipRecorder);
        BoardFixture::TearDown();
    }

    // Index is set after AddComponent, and the tests step one frame before they ask for button(),
    // so the component has its index by the time that frame runs.
    SingleAreaTouch* Button(int index) {
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Area", canvas);
        auto* touch = go->AddComponent<SingleAreaTouch>();
        touch->Index = index;
        return touch;
    }

    int AreaFree() const { return gdm().UserData->GetItemCount(ItemType::AreaFree); }
    void Step() { frames_.Step(1.0f / 60.0f); }

    LevelGameData* level = nullptr;
    std::vector<LockTouchData> locks;
    std::vector<bool> tips;
    EventManager::ValueHandler<LockTouchData> lockRecorder;
    EventManager::ValueHandler<bool> tipRecorder;
};

struct AreaCase {
    const char* name;
    int freePicks;
    bool complete;
    // What follows the tap.
    int picksLeft;
    bool marked;
    bool locks;
};

TEST_F(SingleAreaTouchTest, ATapSpendsAFreePickAndLocksOnlyAnUnfinishedArea) {
    const AreaCase cases[] = {
        {"free pick, unfinished area", 2, false, 1, true, true},
        {"no free pick, unfinished area", 0, false, 0, false, true},
        // A finished area has nothing to play: no item spent, no mark, no lock.
        {"free pick, finished area", 2, true, 2, false, false},
        {"no free pick, finished area", 0, true, 0, false, false},
    };
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Area 1 is the finished one, area 2 the unfinished one.
        const int index = c.complete ? 1 : 2;
        gdm().UserData->SetItemCount(ItemType::AreaFree, c.freePicks);
        // The rows share one level, so the mark, the lock and the recorded events are reset here.
        // Without this the first row would leave the mark set and area 2 locked, and the
        // finished-area rows, which expect no mark and index 0, would fail.
        level->LevelGameSaveData->UseItemArea = false;
        level->AreaData->SetLockAreaIndex(0);
        locks.clear();
        tips.clear();
        SingleAreaTouch* touch = Button(index);
        Step();
        touch->button()->onClick().Invoke();
        EXPECT_EQ(AreaFree(), c.picksLeft);
        EXPECT_EQ(level->LevelGameSaveData->UseItemArea, c.marked);
        // A marked tap must send exactly one tip event carrying true, and it is heard within the
        // tap itself. The lock event comes a frame later.
        EXPECT_EQ(tips, c.marked ? std::vector<bool>{true} : std::vector<bool>{});
        // The lock index changes inside the tap, while the event that acts on it waits for the
        // next frame. That is why this check stands before Step() and the check on the number of
        // lock events after it.
        EXPECT_EQ(level->AreaData->GetLockAreaIndex(), c.locks ? index : 0);
        EXPECT_TRUE(locks.empty()) << "the lock is heard on the next frame";
        Step();
        ASSERT_EQ(locks.size(), c.locks ? 1u : 0u);
        if (c.locks) {
            EXPECT_TRUE(locks[0].LockArea);
            EXPECT_TRUE(locks[0].LoadWithAnim);
            EXPECT_FALSE(locks[0].ForceLockWithAnim);
            EXPECT_FALSE(locks[0].ForceLockNoAnim);
        }
        // Destroyed at once rather than at the end of a frame, so the next row starts with no
        // button but its own.
        engine::DestroyImmediate(touch->gameObject());
    }
}

// No free pick is set up here because the lock does not depend on one: an unfinished area locks
// with zero picks too.
TEST_F(SingleAreaTouchTest, AfterATapTheBoardZoomsOntoTheAreaAndItsMaskFadesIn) {
    GameView* gameView = view->gridView();
    ASSERT_NE(gameView, nullptr);
    TouchZoom* zoom = level->TouchZoom.get();
    ASSERT_NE(zoom, nullptr);
    const float before = zoom->target->localScale().x;
    SingleAreaTouch* touch = Button(2);
    Step();
    touch->button()->onClick().Invoke();
    // The tap has chosen the area, but LockArea() turns true only in the frame that delivers the
    // lock event.
    EXPECT_FALSE(level->AreaData->LockArea());
    Step();
    ASSERT_EQ(locks.size(), 1u);
    EXPECT_TRUE(level->AreaData->LockArea());
    // One second outlasts both the zoom and the mask's fade, which the exact comparisons of scale
    // and alpha below rely on.
    frames_.StepSeconds(1.0f);
    const float lockScale = level->AreaData->LockScale();
    EXPECT_GT(lockScale, before);
    EXPECT_FLOAT_EQ(zoom->target->localScale().x, lockScale);
    engine::RawImage* mask = gameView->areaMask();
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(mask->gameObject()->activeInHierarchy());
    auto* group = mask->gameObject()->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    // The tray holds the locked area's pieces only.
    EXPECT_EQ(level->pieceAreaType(), PieceAreaType::Single);
}

}  // namespace
}  // namespace tessavel::testing
