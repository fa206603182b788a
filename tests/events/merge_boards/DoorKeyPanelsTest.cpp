// The door's key panels opened by name as the door board opens them: the key's flight into the
// door and its close callback, the lifted door's tap lock and hand hint, the confirmation with and
// without its close button, covers cleared before the swirl, the items swirling into the door and
// "EnterNextStep" under the overlay, cancel, an empty room, and the back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "events/merge_boards/door/OpenDoorKeyPanels.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/ui/RectNodes.h"

namespace tessavel::testing {
namespace {

using doorkeys::Picture;

// Each key is the shared folder plus the theme's own subfolder and file name. A theme without door
// pictures yields an empty key rather than another theme's picture; 20002 lies between two known
// themes, so a plain range test on the number would not do.
TEST(DoorKeyRules, PicturesByTheme) {
    struct Case {
        int theme;
        Picture picture;
        const char* key;
    };
    const std::string f = "Assets/Textures/Texture/NewMerge/";
    const Case cases[] = {
        {20001, Picture::Door, "20001/Valentine_icon_door"},
        {20003, Picture::Key, "20003/Garden_icon_key"},
        {20004, Picture::LiftedDoor, "20004/Beauty_icon_door2"},
        {20001, Picture::TitleBackground, "20001/Valentine_header_01"},
        {20003, Picture::TitleBackground, "20003/Garden_header_01"},
        // The beauty board takes the sweetheart board's title.
        {20004, Picture::TitleBackground, "20001/Valentine_header_01"},
    };
    for (const Case& c : cases) EXPECT_EQ(doorkeys::PictureKey(c.theme, c.picture), f + c.key) << c.theme;
    for (int theme : {20000, 20002, 0})
        EXPECT_TRUE(doorkeys::PictureKey(theme, Picture::Door).empty()) << theme;
}

// The pivot is a fraction of the item's size, 0.5 plus the offset from item to door divided by the
// size. A door 100 to the right of a 100 wide item gives 0.5 + 100/100 = 1.5, so values outside 0
// to 1 are normal. In the last case x is 0.5 - 50/100 = 0 and y is 0.5 - 100/200 = 0.
TEST(DoorKeyRules, SwirlPivotPutsThePivotOnTheDoor) {
    struct Case {
        engine::Vector2 door, item, size, pivot;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}, {100, 100}, {0.5f, 0.5f}},
        {{100, 0}, {0, 0}, {100, 100}, {1.5f, 0.5f}},
        {{0, -50}, {50, 50}, {100, 200}, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        const engine::Vector2 p = doorkeys::SwirlPivot(c.door, c.item, c.size);
        EXPECT_FLOAT_EQ(p.x, c.pivot.x);
        EXPECT_FLOAT_EQ(p.y, c.pivot.y);
    }
}

// The result holds indices into the input, not positions. The distances here are 300, 10, 200 and
// 10; items 1 and 3 tie and keep their input order, which gives 1, 3, 2, 0.
TEST(DoorKeyRules, SwirlOrderIsNearestFirstAndStable) {
    const std::vector<engine::Vector3> at = {{300, 0, 0}, {10, 0, 0}, {0, 200, 0}, {10, 0, 0}};
    EXPECT_EQ(doorkeys::SwirlOrder(at, {0, 0, 0}), (std::vector<size_t>{1, 3, 2, 0}));
    EXPECT_TRUE(doorkeys::SwirlOrder({}, {0, 0, 0}).empty());
}

// Stands in for the board around the door panels: it hears the two events they send, hands out
// item copies on request and records what the door panel reports. The tests then read the counters
// and results as time is advanced by hand.
class DoorKeyPanelsTest : public MergeBoardTest {
protected:
    DoorKeyPanelsTest() : MergeBoardTest(20001, 25, 25) {
        EventManager::Instance().RegisterEvent(EventName::EnterNextStep, this, &DoorKeyPanelsTest::HearNext);
        EventManager::Instance().RegisterEvent(EventName::OpenDoorRemoveCover, this,
                                               &DoorKeyPanelsTest::HearCovers);
        _board = StretchedRectNode("TestBoard", nullptr);
    }
    ~DoorKeyPanelsTest() override {
        // The handlers are registered on this object, so both must come off before it dies. From
        // here on, events sent while the panels are torn down no longer count.
        EventManager::Instance().UnRegisterEvent(EventName::EnterNextStep, this,
                                                 &DoorKeyPanelsTest::HearNext);
        EventManager::Instance().UnRegisterEvent(EventName::OpenDoorRemoveCover, this,
                                                 &DoorKeyPanelsTest::HearCovers);
        // A door panel still open reports its result when removed, through a callback that holds
        // this fixture. The panels therefore go, and time runs on, while the members still exist;
        // the board the item source builds on goes after them.
        for (const char* name : {doorkeys::kGetKeyPanel, doorkeys::kWaitClickPanel, doorkeys::kConfirmPanel})
            UIManager::Instance().RemovePanel(name, {}, false);
        Advance(0.2f);
        if (_board) engine::Destroy(_board->gameObject());
        Step();
    }
    void HearNext(const EventObject&) { ++nextSteps; }
    void HearCovers(const EventObject&) { ++coverEvents; }

    // The door panel with the bool result recorded; `items` copies made on the test board (none
    // given for a negative count).
    OpenDoorWaitClickKeyUIPanel* OpenDoor(bool showFinger, bool autoClick, bool haveCover, int items) {
        // Opening is asynchronous. The first callback hands over the panel once it is made, the
        // second runs with the bool result when the panel ends. The first writes to this local, so
        // the wait below has to come before the return.
        OpenDoorWaitClickKeyUIPanel* made = nullptr;
        UIManager::Instance().ShowPanelAsync(
            doorkeys::kWaitClickPanel, {}, false, {}, {},
            [&](UIPanel* p) { made = dynamic_cast<OpenDoorWaitClickKeyUIPanel*>(p); },
            [this](bool goNext) { results.push_back(goNext); });
        // EXPECT and not ASSERT, because the fatal macros only work in functions returning void.
        // The caller checks the pointer for null.
        EXPECT_TRUE(StepUntil([&] { return made != nullptr; }));
        Step();
        OpenDoorWaitClickKeyData data;
        data.Position = {120, -40, 0};
        data.ShowFinger = showFinger;
        data.AutoClick = autoClick;
        data.HaveCover = haveCover;
        // The item source runs only after the confirmation, long after this function has returned,
        // so it holds its own reference to the board and takes the count by value.
        engine::Ref<engine::RectTransform> board(_board);
        // No source and a source that returns nothing are different cases: with zero copies the
        // room still changes, with no source the confirmed door stays as it is.
        if (items >= 0)
            data.Items = [board, items, this] {
                std::vector<engine::GameObject*> copies;
                for (int i = 0; i < items; ++i) {
                    // Copies stand 150 apart, at x 0, 150, 300 and so on, so their distances to
                    // the door differ. They are handed over inactive.
                    engine::RectTransform* c =
                        RectNode("Copy", board.get(), {100, 100}, {float(i) * 150.0f, 0});
                    c->gameObject()->SetActive(false);
                    copies.push_back(c->gameObject());
                    // These references turn false once the object is destroyed, which lets a test
                    // check that the panel took its copies with it.
                    made_.emplace_back(c->gameObject());
                }
                return copies;
            };
        // Position, flags and item source reach the panel by this event and not as opening
        // arguments, so it is sent only once the panel exists.
        EventManager::Instance().FireValueEvent(EventName::OpenDoorWaitClickKey, data);
        return made;
    }
    // Null while no confirmation is up, which the tests use both to wait for it and to prove that
    // a tap was ignored.
    static OpenDoorClickKeyConfirmUIPanel* Confirm() {
        return dynamic_cast<OpenDoorClickKeyConfirmUIPanel*>(
            UIManager::Instance().FindPanel(doorkeys::kConfirmPanel));
    }
    OpenDoorClickKeyConfirmUIPanel* WaitConfirm() {
        EXPECT_TRUE(StepUntil([] { return Confirm() != nullptr; }));
        Step();
        return Confirm();
    }

    int nextSteps = 0;
    int coverEvents = 0;
    // One entry per finished door panel: true after a room change, false after a cancel or a
    // removal from outside. Empty means the panel has not reported yet.
    std::vector<bool> results;
    std::vector<engine::Ref<engine::GameObject>> made_;
    engine::RectTransform* _board = nullptr;
};

TEST_F(DoorKeyPanelsTest, KeyFliesIntoTheDoorThenTheCallbackRunsOnceAndThePanelGoes) {
    int called = 0;
    auto* panel = OpenAs<OpenDoorGetKeyUIPanel>(doorkeys::kGetKeyPanel, [&] { ++called; });
    ASSERT_NE(panel, nullptr);
    OpenDoorKeyData data;
    data.StartPosition = {-200, 500, 0};
    data.EndPosition = {150, -100, 0};
    data.Scale = {0.75f, 0.75f, 1};
    EventManager::Instance().FireValueEvent(EventName::OpenDoorGetKey, data);
    // The event gives world positions while the icon moves in the root's local space, so the start
    // is converted first. The icon begins 70 above that point. These checks run before time
    // advances, as they describe the first pose.
    const engine::Vector3 startLocal = panel->_root->InverseTransformPoint(data.StartPosition);
    EXPECT_NEAR(panel->iconTrasnform->localPosition().y, startLocal.y + 70, 0.01f);
    EXPECT_NEAR(panel->iconTrasnform->localScale().x, 0.35f, 1e-4f);
    EXPECT_NEAR(panel->_doorTransform->localScale().x, 0.6f, 1e-3f);
    Advance(0.55f);
    EXPECT_NEAR(panel->iconTrasnform->localPosition().x, 0, 0.5f);
    EXPECT_NEAR(panel->iconTrasnform->localScale().x, 1, 1e-3f);
    EXPECT_NEAR(panel->_doorTransform->localScale().x, 0.75f, 1e-3f);
    // Burst, pause, to the door and shrink: 0.5 + 0.5 + 0.4 s after the fly-in.
    Advance(1.2f);
    // This is 1.75 s after the start, and the key is still on its way; at 2.05 s it has arrived.
    EXPECT_EQ(called, 0);
    EXPECT_FALSE(panel->arrived());
    Advance(0.3f);
    EXPECT_TRUE(panel->arrived());
    // The callback belongs to the arrival, not to the closing: the panel is still up for more than
    // half a second, and its later removal must not call a second time.
    EXPECT_EQ(called, 1);
    EXPECT_NEAR(panel->_bgParticle->localScale().x, 140, 0.5f);
    EXPECT_NEAR(panel->_root->position().x, data.EndPosition.x, 0.5f);
    EXPECT_FALSE(panel->_doorTransform->gameObject()->activeSelf());
    EXPECT_TRUE(panel->_endParticle->activeSelf());
    // The back key does nothing.
    panel->OnKeyBack(1000);
    Advance(0.5f);
    EXPECT_TRUE(Shown(doorkeys::kGetKeyPanel));
    Advance(0.4f);
    EXPECT_FALSE(Shown(doorkeys::kGetKeyPanel));
    EXPECT_EQ(called, 1);
}

TEST_F(DoorKeyPanelsTest, FirstDoorLocksTapsShowsTheHandAndConfirmsWithoutClose) {
    auto* panel = OpenDoor(true, false, false, 3);
    ASSERT_NE(panel, nullptr);
    EXPECT_NEAR(panel->_doorTransform->position().x, 120, 0.01f);
    EXPECT_NEAR(panel->_clickBtn->transform()->position().x, 120, 0.01f);
    EXPECT_NEAR(panel->_bgCanvasGroup->alpha(), 0.01f, 1e-4f);
    // A tap in the first 0.8 s does nothing.
    Advance(0.5f);
    panel->_clickBtn->onClick().Invoke();
    Advance(0.2f);
    EXPECT_EQ(Confirm(), nullptr);
    Advance(1.0f);
    // The hand is still hidden at 1.7 s and out at 1.9 s, well after the tap lock has ended.
    EXPECT_FALSE(panel->_fingerTransform->gameObject()->activeSelf());
    Advance(0.2f);
    EXPECT_TRUE(panel->_fingerTransform->gameObject()->activeSelf());
    panel->_clickBtn->onClick().Invoke();
    EXPECT_FALSE(panel->_fingerTransform->gameObject()->activeSelf());
    OpenDoorClickKeyConfirmUIPanel* confirm = WaitConfirm();
    ASSERT_NE(confirm, nullptr);
    EXPECT_FALSE(confirm->_closeBtn->gameObject()->activeSelf());
    EXPECT_TRUE(confirm->_titleBgImage_20001->gameObject()->activeSelf());
    EXPECT_FALSE(confirm->_titleBgImage_20003->gameObject()->activeSelf());
    // Without a close button the back key must not offer another way out, so the confirmation has
    // to survive it.
    confirm->OnKeyBack(1000);
    Step();
    EXPECT_NE(Confirm(), nullptr);
    confirm->_confirmBtn->onClick().Invoke();
    Step();
    Step();
    // No covers: the items come at once and swirl after the burst.
    ASSERT_EQ(panel->swirlItems().size(), 3u);
    EXPECT_EQ(coverEvents, 0);
    // The copies are moved from the board to the panel's own node, which is why they are destroyed
    // along with it.
    for (auto& item : panel->swirlItems()) EXPECT_EQ(item->parent(), panel->_nodeRoot.get());
    Advance(1.6f);
    // Counted from the confirmation, nothing has changed at 1.6 s, all three items have shrunk to
    // nothing by 3.2 s and the room change is sent by 3.8 s.
    EXPECT_EQ(nextSteps, 0);
    Advance(1.6f);
    EXPECT_EQ(panel->turnsDone(), 3);
    for (auto& item : panel->swirlItems()) EXPECT_NEAR(item->localScale().x, 0, 1e-3f);
    Advance(0.6f);
    EXPECT_EQ(nextSteps, 1);
    // The order matters: the next room is requested while the panel is still up, and only
    // afterwards does the panel report true and go.
    EXPECT_TRUE(results.empty());
    Advance(0.6f);
    EXPECT_EQ(results, (std::vector<bool>{true}));
    EXPECT_FALSE(Shown(doorkeys::kWaitClickPanel));
    // The copies went with the panel.
    for (auto& copy : made_) EXPECT_FALSE(copy);
}

TEST_F(DoorKeyPanelsTest, LaterDoorOpensTheConfirmationAtOnceAndCancelReportsFalse) {
    auto* panel = OpenDoor(false, true, false, 2);
    ASSERT_NE(panel, nullptr);
    OpenDoorClickKeyConfirmUIPanel* confirm = WaitConfirm();
    ASSERT_NE(confirm, nullptr);
    // The close button is active from the start but transparent. It is still at alpha 0 after 0.6
    // s and fully visible by 1.3 s.
    EXPECT_TRUE(confirm->_closeBtn->gameObject()->activeSelf());
    EXPECT_NEAR(confirm->_closeBtnCanvasGroup->alpha(), 0, 1e-3f);
    Advance(0.6f);
    EXPECT_NEAR(confirm->_closeBtnCanvasGroup->alpha(), 0, 1e-3f);
    Advance(0.7f);
    EXPECT_NEAR(confirm->_closeBtnCanvasGroup->alpha(), 1, 1e-3f);
    Advance(2.0f);
    // By now 3.3 s have passed, far beyond the 1.9 s at which the first door has its hand out, so
    // the hint is off and not merely late.
    EXPECT_FALSE(panel->_fingerTransform->gameObject()->activeSelf());
    confirm->_closeBtn->onClick().Invoke();
    Advance(0.1f);
    EXPECT_EQ(results, (std::vector<bool>{false}));
    EXPECT_FALSE(Shown(doorkeys::kWaitClickPanel));
    EXPECT_EQ(nextSteps, 0);
}

TEST_F(DoorKeyPanelsTest, CoversComeOffASecondBeforeTheItemsFly) {
    auto* panel = OpenDoor(false, true, true, 1);
    ASSERT_NE(panel, nullptr);
    WaitConfirm()->_confirmBtn->onClick().Invoke();
    Step();
    EXPECT_EQ(coverEvents, 1);
    Advance(0.9f);
    // The item source has not delivered at 0.9 s and has at 1.1 s, so the copies are taken from
    // the board after the cover event has been handled.
    EXPECT_TRUE(panel->swirlItems().empty());
    Advance(0.2f);
    EXPECT_EQ(panel->swirlItems().size(), 1u);
}

// With no item to wait for, the end of the swirl cannot hang on a last item finishing; the room
// change and the result must come all the same.
TEST_F(DoorKeyPanelsTest, AnEmptyRoomStillChangesAndReportsTrue) {
    OpenDoor(false, true, false, 0);
    WaitConfirm()->_confirmBtn->onClick().Invoke();
    Advance(3.0f);
    EXPECT_EQ(nextSteps, 1);
    EXPECT_EQ(results, (std::vector<bool>{true}));
}

TEST_F(DoorKeyPanelsTest, ConfirmedWithoutAnItemSourceTheDoorStaysOpen) {
    OpenDoor(false, true, false, -1);
    WaitConfirm()->_confirmBtn->onClick().Invoke();
    Advance(3.0f);
    EXPECT_TRUE(Shown(doorkeys::kWaitClickPanel));
    EXPECT_EQ(nextSteps, 0);
    EXPECT_TRUE(results.empty());
}

TEST_F(DoorKeyPanelsTest, ClosedWithinTheTapLockLeavesNothingBehind) {
    OpenDoor(false, false, false, 1);
    Advance(0.3f);
    UIManager::Instance().RemovePanel(doorkeys::kWaitClickPanel, {}, false);
    // Runs past the end of the 0.8 s lock, so anything still waiting on it would show up here. The
    // removal itself reports false, exactly once.
    Advance(1.0f);
    EXPECT_FALSE(Shown(doorkeys::kWaitClickPanel));
    EXPECT_EQ(results, (std::vector<bool>{false}));
}

// Changing a pivot alone shifts the rectangle. From 0.5 to 2.5 on a 100 wide item at half scale,
// the centre would jump by 2 x 100 x 0.5 = 100 units unless the position is corrected. The scale
// is not 1 so that a correction that ignores it fails, and the pivots outside 0 to 1 are of the
// kind the swirl uses.
TEST_F(DoorKeyPanelsTest, PivotMovesWithoutMovingTheItem) {
    for (engine::Vector2 pivot :
         {engine::Vector2{0, 0}, engine::Vector2{2.5f, -1}, engine::Vector2{0.5f, 0.5f}}) {
        engine::RectTransform* rt = RectNode("Item", _board, {100, 60}, {40, 30});
        rt->SetLocalScale({0.5f, 0.5f, 1});
        const engine::Vector3 before = rt->TransformPoint({rt->rect().center().x, rt->rect().center().y, 0});
        OpenDoorWaitClickKeyUIPanel::SetPivotKeepPosition(rt, pivot);
        const engine::Vector3 after = rt->TransformPoint({rt->rect().center().x, rt->rect().center().y, 0});
        EXPECT_FLOAT_EQ(rt->pivot().x, pivot.x);
        EXPECT_NEAR(after.x, before.x, 1e-3f);
        EXPECT_NEAR(after.y, before.y, 1e-3f);
    }
}

class GardenDoorKeyPanelsTest : public MergeBoardTest {
protected:
    GardenDoorKeyPanelsTest() : MergeBoardTest(20003, 25, 25) {}
};

// The confirmation is opened on its own here, without a door panel to take its answer. The title
// follows the theme given to the fixture, and closing still works with nobody listening.
TEST_F(GardenDoorKeyPanelsTest, ConfirmationShowsTheGardenTitle) {
    auto* confirm = OpenAs<OpenDoorClickKeyConfirmUIPanel>(doorkeys::kConfirmPanel);
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(confirm->_titleBgImage_20003->gameObject()->activeSelf());
    EXPECT_FALSE(confirm->_titleBgImage_20001->gameObject()->activeSelf());
    confirm->ClosePanel(true);
    Step();
    EXPECT_FALSE(Shown(doorkeys::kConfirmPanel));
}

}  // namespace
}  // namespace tessavel::testing
