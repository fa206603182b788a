#pragma once
// The zoom tests' board: the board fixture on a 1080 x 1920 screen with the UI's frame phases, an
// event system fed by Input::Device fingers, a camera-drawn canvas (0.01 world units a pixel, so
// world and canvas units differ) or the plain overlay, and a TouchZoom on a board area laid as the
// board view lays it: the area (a clear hit surface) holds the scroll view's content, the scroll
// view beside it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "board/support/BoardFixture.h"
#include "board/view/TouchZoom.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UISystem.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/ui/UIRoot.h"

namespace tessavel::testing {

// Area geometry as level play's board areas will give it.
class FakeZoomAreas final : public IZoomAreas {
public:
    bool locked = false;
    float lockScale = 1.5f;
    engine::Vector2 percent{0.25f, 0.75f};
    engine::Rect margins{10, 20, 160, 320};
    bool LockArea() const override { return locked; }
    void SetLockArea(bool lock) override { locked = lock; }
    float LockScale() const override { return lockScale; }
    engine::Vector2 LockHorVerPercent() const override { return percent; }
    engine::Rect GetLockMoveRect() const override { return margins; }
};

class ZoomFixture : public BoardFixture {
protected:
    static constexpr int kScreenWidth = 1080, kScreenHeight = 1920;
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        BoardFixture::SetUp();
        engine::UISystem::Instance().ResetForTests();
        engine::UISystem::Instance().Install();
        engine::Screen::SetSize(kScreenWidth, kScreenHeight);
        engine::Input::ResetForTests();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        gdm().KeepGameData.SupportMultiTouch = true;
        for (std::string_view name :
             {EventName::CheckPieceOnDrag, EventName::SetAreaMaskShow,
              EventName::CheckComboFitShow, EventName::UpdateComboShowPosition, EventName::CheckAutoHint}) {
            auto handler = EventManager::Handler::From([this, n = std::string(name)](const EventObject& e) {
                ++fired[n];
                if (const bool* b = std::any_cast<bool>(&e)) lastBool[n] = *b;
            });
            EventManager::Instance().RegisterEvent(name, handler);
            handlers.emplace_back(name, handler);
        }
        // The scale button's switch is a value event, as the level screen listens for it.
        scaleButton = EventManager::ValueHandler<bool>::From([this](const bool& shown) {
            ++fired[std::string(EventName::UpdateScaleButtonVisible)];
            lastBool[std::string(EventName::UpdateScaleButtonVisible)] = shown;
        });
        EventManager::Instance().RegisterEvent(EventName::UpdateScaleButtonVisible, scaleButton);
    }
    void TearDown() override {
        DropZoom();
        for (auto& [name, handler] : handlers) EventManager::Instance().UnRegisterEvent(name, handler);
        EventManager::Instance().UnRegisterEvent(EventName::UpdateScaleButtonVisible, scaleButton);
        engine::Input::ResetForTests();
        Leave();
        UIRoot::ResetForTests();
        engine::UISystem::Instance().ResetForTests();
        BoardFixture::TearDown();
    }

    // The canvas drawn by a camera centred on world (0, 0): 0.01 world units a pixel.
    void UseCameraCanvas() {
        if (camera) return;
        auto* camObject = engine::GameObject::Create("UICamera");
        camObject->transform()->SetPosition({0, 0, -100});
        camera = camObject->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(kScreenHeight * 0.01f / 2);
        auto* c = canvas->gameObject()->GetComponent<engine::Canvas>();
        c->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
        c->SetWorldCamera(camera);
        c->SetPlaneDistance(100);
        frames_.Step();
    }

    // The canvas as the game draws its screens: by the UI camera, in screen pixels.
    void UseGameCanvas() {
        if (camera) return;
        camera = DrawWithUiCamera(*canvas->gameObject()->GetComponent<engine::Canvas>());
        frames_.Step();
    }

    // A board of the 3 x 3 grid with these records (cells not listed stay in the tray).
    LevelGameData* BuildBoard(const std::vector<std::pair<engine::Vector2, PieceSpec>>& pieces,
                              int areaColumn = 2) {
        auto record = NewRecord(GameMode::Normal);
        record->LevelDifficultyType = kThreeId;
        for (auto& [cell, wanted] : pieces) (*record->PieceDataMap)[cell] = wanted.Make();
        LevelGameData* level = Build(kThree, std::move(record));
        if (level) level->LevelDifficultyData.AreaColumn = areaColumn;
        frames_.Step();
        return level;
    }

    // The zoom on a board area in the middle of the canvas, limits 1 to 3; `zoomed` is its target (the board
    // view's rect when null).
    TouchZoom* MakeZoom(engine::RectTransform* zoomed = nullptr) {
        DropZoom();
        LevelGameData* level = CurrentLevelGameData();
        if (!zoomed && level) zoomed = level->GameViewTransform.get();
        // A grid board view carries a zoom of its own: off, so that this one alone takes the drags
        // and the events.
        if (level && level->TouchZoom) level->TouchZoom->gameObject()->SetActive(false);
        auto* area = engine::GameObject::CreateWith<engine::RectTransform>("BoardArea", canvas);
        auto* areaRect = static_cast<engine::RectTransform*>(area->transform());
        // A square of the board's content side: at the lowest step the content fills it, so the
        // scroll view never pulls a zoomed board back on its own.
        areaRect->SetAnchorMin({0.5f, 0.5f});
        areaRect->SetAnchorMax({0.5f, 0.5f});
        areaRect->SetSizeDelta({TouchZoom::kContentSide, TouchZoom::kContentSide});
        areaRect->SetAsFirstSibling();
        auto* surface = area->AddComponent<engine::Image>();
        surface->SetColor(engine::Color(0, 0, 0, 0));
        auto* scrollObject = engine::GameObject::CreateWith<engine::RectTransform>("ScrollView", canvas);
        scroll = scrollObject->AddComponent<engine::ScrollRect>();
        scroll->SetViewport(areaRect);
        scroll->SetContent(zoomed);
        scroll->SetInertia(false);
        area->SetActive(false);
        zoom = area->AddComponent<TouchZoom>();
        zoom->target = zoomed;
        zoom->scrollRect = scroll;
        zoom->SetAreas(&areas);
        zoom->MinScale = 1.0f;
        zoom->MaxScale = 3.0f;
        area->SetActive(true);
        if (level) level->TouchZoom = zoom;
        // As the board view opens a level.
        zoom->OnResetTouchArea(EventObject(false));
        zoom->SetScale(zoom->MinScale);
        frames_.Step();
        return zoom;
    }

    // The zoom's objects go (tests that build several boards in turn).
    void DropZoom() {
        if (zoom) engine::DestroyImmediate(zoom->gameObject());
        if (scroll) engine::DestroyImmediate(scroll->gameObject());
        zoom = nullptr;
        scroll = nullptr;
    }

    // Two fingers about `centre`, `from` and then `to` pixels apart along x: down, then a move that
    // begins the drag (its centre a little aside, so that the step proper moves the pivot under
    // the fingers), then the pinch step proper; the fingers stay down.
    void Pinch(engine::Vector2 centre, float from, float begin, float to) {
        Fingers(centre, from);
        Fingers(centre - engine::Vector2(0, 12), begin);
        Fingers(centre, to);
    }
    void Fingers(engine::Vector2 centre, float apart) {
        engine::Input::Device::SetFinger(0, {centre.x - apart / 2, centre.y}, true);
        engine::Input::Device::SetFinger(1, {centre.x + apart / 2, centre.y}, true);
        frames_.Step(kDt);
    }
    void Lift() {
        engine::Input::Device::SetFinger(0, {}, false);
        engine::Input::Device::SetFinger(1, {}, false);
        frames_.Step(kDt);
        frames_.Step(kDt);
    }

    engine::Vector2 ScreenOfLocal(const engine::RectTransform* rect, engine::Vector2 local) const {
        const engine::Vector3 world = rect->localToWorldMatrix().MultiplyPoint3x4({local.x, local.y, 0});
        return engine::RectTransformUtility::WorldToScreenPoint(camera, world);
    }
    engine::Vector2 LocalOfScreen(const engine::RectTransform* rect, engine::Vector2 screen) const {
        engine::Vector2 local;
        EXPECT_TRUE(
            engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screen, camera, local));
        return local;
    }

    engine::Camera* camera = nullptr;
    engine::ScrollRect* scroll = nullptr;
    TouchZoom* zoom = nullptr;
    FakeZoomAreas areas;
    std::map<std::string, int> fired;
    std::map<std::string, bool> lastBool;
    std::vector<std::pair<std::string_view, EventManager::Handler>> handlers;
    EventManager::ValueHandler<bool> scaleButton;
};

}  // namespace tessavel::testing
