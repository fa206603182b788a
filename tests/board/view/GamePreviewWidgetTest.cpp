// The picture preview window: its first place, the place restored from the level's board record,
// the drag limits, the diagonal resize from its handle with the pivot swap, one finger only, the
// save when a gesture ends and the fade at the end of the level.
#include <gtest/gtest.h>

#include <memory>

#include "board/support/BoardFixture.h"
#include "board/view/GamePreviewWidget.h"
#include "board/view/TouchZoom.h"
#include "engine/assets/Template.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"

namespace tessavel::testing {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kParentWidth = 1000.0f;
constexpr float kParentHeight = 1200.0f;
constexpr float kFit = 120.0f;
constexpr float kMin = 377.0f;

class GamePreviewTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        engine::Input::ResetForTests();
        RegisterGamePreviewTemplate(engine::AssetStore::Instance());
    }
    void TearDown() override {
        engine::Input::ResetForTests();
        BoardFixture::TearDown();
    }

    // The level in play with the window over a board area of its own.
    void Open(std::unique_ptr<LevelGameSaveData> record = nullptr) {
        level = Build(kThree, record ? std::move(record) : NewRecord());
        ASSERT_NE(level, nullptr);
        ASSERT_NE(level->TouchZoom.get(), nullptr);
        level->TouchZoom->MinScale = 0.8f;
        auto* areaObject = engine::GameObject::CreateWith<engine::RectTransform>("PreviewArea", canvas);
        area = static_cast<engine::RectTransform*>(areaObject->transform());
        area->SetAnchorMin({0.5f, 0.5f});
        area->SetAnchorMax({0.5f, 0.5f});
        area->SetSizeDelta({kParentWidth, kParentHeight});
        auto tpl = engine::AssetStore::Instance().Load<engine::Template>(GamePreviewWidget::kTemplateKey);
        ASSERT_NE(tpl, nullptr);
        engine::GameObject* go = tpl->Instantiate(area, false);
        ASSERT_NE(go, nullptr);
        widget = go->GetComponent<GamePreviewWidget>();
        ASSERT_NE(widget, nullptr);
        resize = widget->_dragHandle->GetComponent<GamePreviewWidgetDragHandle>();
        ASSERT_NE(resize, nullptr);
        rect = static_cast<engine::RectTransform*>(go->transform());
        Step();
    }

    void Step() { frames_.Step(1.0f / 60.0f); }

    // The screen point over a point of the board area's space.
    Vector2 Screen(Vector2 local) const {
        const Vector3 world = area->TransformPoint({local.x, local.y, 0});
        return engine::RectTransformUtility::WorldToScreenPoint(TouchZoom::UiCamera(area), world);
    }
    engine::PointerEventData At(Vector2 screen) const {
        engine::PointerEventData e;
        e.position = screen;
        return e;
    }
    Vector2 Centre() const { return {rect->localPosition().x, rect->localPosition().y}; }
    float Side() const { return rect->rect().width; }
    // The window's corners in the board area's space, whatever its pivot.
    engine::Rect Placed() const {
        const Vector3 p = rect->localPosition();
        const engine::Rect r = rect->rect();
        return {p.x + r.x, p.y + r.y, r.width, r.height};
    }

    // Drags the window, grabbed a little off its centre, so that its centre comes to the board
    // area's point `to`, in one step.
    void MoveTo(Vector2 to) {
        const Vector2 grab{7, 5};
        auto e = At(Screen(Centre() + grab));
        widget->OnBeginDrag(e);
        e = At(Screen(to + grab));
        widget->OnDrag(e);
        widget->OnEndDrag(e);
    }

    // The board record as the level file holds it.
    std::unique_ptr<LevelGameSaveData> Written() {
        EXPECT_TRUE(Drain());
        std::unique_ptr<LevelGameSaveData> loaded;
        bool over = false;
        gdm().LoadLevelSaveData(3, [&](std::unique_ptr<LevelGameSaveData> r) {
            loaded = std::move(r);
            over = true;
        });
        EXPECT_TRUE(StepUntil([&] { return over; }));
        return loaded;
    }

    LevelGameData* level = nullptr;
    engine::RectTransform* area = nullptr;
    engine::RectTransform* rect = nullptr;
    GamePreviewWidget* widget = nullptr;
    GamePreviewWidgetDragHandle* resize = nullptr;
};

TEST_F(GamePreviewTest, TheFirstOpeningIsAtTheTopLeftAboveTheBoardAndSaved) {
    Open();
    widget->ShowPreview(true, kFit);  // not opened before in this level: the default place
    const Vector2 expected{kMin / 2 - kParentWidth / 2, kFit + kParentHeight / 2 - kMin / 2};
    EXPECT_FLOAT_EQ(Side(), kMin);
    EXPECT_FLOAT_EQ(rect->rect().height, kMin);
    EXPECT_NEAR(Centre().x, expected.x, 1e-3f);
    EXPECT_NEAR(Centre().y, expected.y, 1e-3f);
    // Its left edge on the board area's left edge, its top edge fitHeight above the area's top.
    EXPECT_NEAR(Placed().x, -kParentWidth / 2, 1e-3f);
    EXPECT_NEAR(Placed().y + Placed().height, kParentHeight / 2 + kFit, 1e-3f);
    EXPECT_EQ(level->LevelGameSaveData->PreviewPiectureData, (Vector3{expected.x, expected.y, kMin}));
    const auto written = Written();
    ASSERT_NE(written, nullptr);
    EXPECT_NEAR(written->PreviewPiectureData.x, expected.x, 1e-3f);
    EXPECT_NEAR(written->PreviewPiectureData.y, expected.y, 1e-3f);
    EXPECT_NEAR(written->PreviewPiectureData.z, kMin, 1e-3f);
}

TEST_F(GamePreviewTest, AContinuedLevelOpensThePreviewWhereItWasLeft) {
    Open();
    widget->ShowPreview(false, kFit);
    level->LevelGameSaveData->UseItemPreview = true;
    MoveTo({40, -60});
    auto e = At(Screen({0, 0}));
    resize->OnBeginDrag(e);
    e = At(e.position + Vector2{50, -50});
    resize->OnDrag(e);
    resize->OnEndDrag(e);
    const Vector2 centre = Centre();
    const float side = Side();
    ASSERT_GT(side, kMin);
    auto written = Written();
    ASSERT_NE(written, nullptr);
    EXPECT_TRUE(written->UseItemPreview);
    Leave();

    // The same level continued: the record read back from the level file.
    Open(std::move(written));
    widget->ShowPreview(true, kFit);
    EXPECT_NEAR(Centre().x, centre.x, 1e-2f);
    EXPECT_NEAR(Centre().y, centre.y, 1e-2f);
    EXPECT_NEAR(Side(), side, 1e-2f);
    // Without useSaveData the default place comes back, whatever the record holds.
    widget->ShowPreview(false, kFit);
    EXPECT_FLOAT_EQ(Side(), kMin);
    EXPECT_NEAR(Centre().x, kMin / 2 - kParentWidth / 2, 1e-3f);
}

struct LimitCase {
    const char* name;
    Vector2 to;
    // The window's centre where it stops.
    Vector2 stop;
};

TEST_F(GamePreviewTest, DraggedFarOffEachSideItStopsWithHalfTheSmallestSideOver) {
    Open();
    widget->ShowPreview(false, kFit);
    const float keep = kMin / 2;  // 188.5 units stay over the board area
    const float halfW = kParentWidth / 2, halfH = kParentHeight / 2;
    const LimitCase cases[] = {
        {"left", {-5000, 0}, {-halfW - kMin / 2 + keep, 0}},
        {"right", {5000, 0}, {halfW + kMin / 2 - keep, 0}},
        // Below, the progress bar is room as well; above, the top bar and fitHeight.
        {"down", {0, -5000}, {0, -halfH - 90 - kMin / 2 + keep}},
        {"up", {0, 5000}, {0, halfH + 140 + kFit + kMin / 2 - keep}},
        {"inside", {100, -200}, {100, -200}},
        {"corner", {-5000, 5000}, {-halfW - kMin / 2 + keep, halfH + 140 + kFit + kMin / 2 - keep}},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        MoveTo({0, 0});
        ASSERT_NEAR(Centre().x, 0, 1e-2f);
        MoveTo(c.to);
        EXPECT_NEAR(Centre().x, c.stop.x, 1e-2f);
        EXPECT_NEAR(Centre().y, c.stop.y, 1e-2f);
        EXPECT_EQ(level->LevelGameSaveData->PreviewPiectureData, (Vector3{Centre().x, Centre().y, kMin}));
    }
    // A left stop leaves exactly half the smallest side over the area.
    MoveTo({-5000, 0});
    EXPECT_NEAR(Placed().x + Placed().width - (-halfW), keep, 1e-2f);
}

TEST_F(GamePreviewTest, TheGrabPointStaysUnderTheFinger) {
    Open();
    widget->ShowPreview(false, kFit);
    MoveTo({0, 0});
    auto e = At(Screen({30, 20}));  // grabbed off centre
    widget->OnBeginDrag(e);
    e = At(Screen({130, -80}));
    widget->OnDrag(e);
    e = At(Screen({180, -130}));
    widget->OnDrag(e);
    widget->OnEndDrag(e);
    EXPECT_NEAR(Centre().x, 150, 1e-2f);
    EXPECT_NEAR(Centre().y, -150, 1e-2f);
}

struct ResizeCase {
    const char* name;
    Vector2 delta;  // screen pixels, y up
    float side;     // after the drag, from a side of 500
};

TEST_F(GamePreviewTest, OnlyDiagonalDragsResizeBetweenTheLimits) {
    Open();
    widget->ShowPreview(false, kFit);
    const float largest = 1064.0f * 0.8f;
    EXPECT_FLOAT_EQ(resize->MaxSide(), largest);
    const ResizeCase cases[] = {
        {"right and down grows", {60, -40}, 560},
        {"down and right, the larger component counts", {10, -70}, 570},
        {"left and up shrinks", {-60, 40}, 440},
        {"right only", {80, 0}, 500},
        {"down only", {0, -80}, 500},
        {"right and up", {50, 50}, 500},
        {"left and down", {-50, -50}, 500},
        {"past the largest", {2000, -2000}, largest},
        {"past the smallest", {-2000, 2000}, kMin},
    };
    for (const ResizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        MoveTo({0, 0});
        rect->SetSizeDelta({500, 500});
        auto e = At(Screen({200, -200}));
        resize->OnBeginDrag(e);
        e = At(e.position + c.delta);
        resize->OnDrag(e);
        EXPECT_NEAR(Side(), c.side, 1e-2f);
        EXPECT_NEAR(rect->rect().height, c.side, 1e-2f);
        resize->OnEndDrag(e);
        EXPECT_EQ(rect->pivot(), (Vector2{0.5f, 0.5f}));
        EXPECT_NEAR(level->LevelGameSaveData->PreviewPiectureData.z, c.side, 1e-2f);
    }
}

TEST_F(GamePreviewTest, ThePivotSwapDoesNotMoveTheWindowAndTheTopLeftCornerStays) {
    Open();
    widget->ShowPreview(false, kFit);
    MoveTo({50, -100});
    const engine::Rect before = Placed();
    auto e = At(Screen({200, -200}));
    resize->OnBeginDrag(e);
    EXPECT_EQ(rect->pivot(), (Vector2{0, 1}));
    const engine::Rect during = Placed();
    EXPECT_NEAR(during.x, before.x, 1e-3f);
    EXPECT_NEAR(during.y, before.y, 1e-3f);
    e = At(e.position + Vector2{100, -100});
    resize->OnDrag(e);
    // It grew to the right and down: the top-left corner did not move.
    const engine::Rect grown = Placed();
    EXPECT_NEAR(grown.x, before.x, 1e-3f);
    EXPECT_NEAR(grown.y + grown.height, before.y + before.height, 1e-3f);
    EXPECT_NEAR(grown.width, kMin + 100, 1e-3f);
    resize->OnEndDrag(e);
    const engine::Rect after = Placed();
    EXPECT_NEAR(after.x, grown.x, 1e-3f);
    EXPECT_NEAR(after.y, grown.y, 1e-3f);
    // The record holds the centre, not the corner.
    const Vector3 saved = level->LevelGameSaveData->PreviewPiectureData;
    EXPECT_NEAR(saved.x, after.x + after.width / 2, 1e-3f);
    EXPECT_NEAR(saved.y, after.y + after.height / 2, 1e-3f);
    const auto written = Written();
    ASSERT_NE(written, nullptr);
    EXPECT_NEAR(written->PreviewPiectureData.z, kMin + 100, 1e-3f);
}

TEST_F(GamePreviewTest, ASecondFingerIsIgnoredAndTheFirstGoesOn) {
    Open();
    widget->ShowPreview(false, kFit);
    MoveTo({0, 0});
    const Vector2 grab{7, 5};
    auto e = At(Screen(grab));
    widget->OnBeginDrag(e);
    engine::Input::Device::SetFinger(0, Screen(grab), true);
    engine::Input::Device::SetFinger(1, Screen({300, 300}), true);
    engine::Input::Update(0);
    ASSERT_EQ(engine::Input::touchCount(), 2);
    e = At(Screen(Vector2{200, 0} + grab));
    widget->OnDrag(e);
    EXPECT_NEAR(Centre().x, 0, 1e-3f);
    auto r = At(Screen({300, -300}));
    resize->OnBeginDrag(r);
    r = At(r.position + Vector2{100, -100});
    resize->OnDrag(r);
    EXPECT_FLOAT_EQ(Side(), kMin);
    EXPECT_EQ(rect->pivot(), (Vector2{0.5f, 0.5f}));
    engine::Input::Device::SetFinger(1, Screen({300, 300}), false);
    engine::Input::Update(0);
    engine::Input::Update(0);
    ASSERT_LE(engine::Input::touchCount(), 1);
    // The first finger's next step moves the window, its grab point still under it.
    e = At(Screen(Vector2{100, 50} + grab));
    widget->OnDrag(e);
    EXPECT_NEAR(Centre().x, 100, 1e-2f);
    EXPECT_NEAR(Centre().y, 50, 1e-2f);
}

TEST_F(GamePreviewTest, TheEndOfTheLevelFadesItOutAndCloseRunsTheCallback) {
    Open();
    widget->ShowPreview(false, kFit);
    int closed = 0;
    widget->SetCloseCallback([&] { ++closed; });
    widget->_closeBtn->onClick().Invoke();
    EXPECT_EQ(closed, 1);
    auto* group = rect->gameObject()->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EventManager::Instance().FireNameEvent(EventName::EndHideGamePreview);
    for (int i = 0; i < 6; ++i) Step();  // 0.1 s
    EXPECT_GT(group->alpha(), 0.0f);
    EXPECT_LT(group->alpha(), 1.0f);
    for (int i = 0; i < 8; ++i) Step();
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    // Hidden, the frame and picture draw nothing and the buttons are gone; shown again, all is back.
    widget->HidePreview();
    EXPECT_FALSE(widget->_imageBg->enabled());
    EXPECT_FALSE(widget->_dragHandle->activeSelf());
    widget->ShowPreview(false, kFit);
    EXPECT_TRUE(widget->_imageBg->enabled());
    EXPECT_TRUE(widget->_closeBtn->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

}  // namespace
}  // namespace tessavel::testing
