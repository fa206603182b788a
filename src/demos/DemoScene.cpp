/*
 * Builds the canvases the demos draw on and waits, with a time limit, for the game data.
 * BuildDemoCanvas makes the full set-up with background, panel root and quit clean-up, while
 * BuildWidthScaledCanvas leaves the event system and everything else to its caller.
 * WaitForGameData is a routine that asks DemoWaitOver once a frame, so the decision to go on sits
 * in one plain function that can also be called without a routine.
 */
#include "demos/DemoScene.h"

#include <string>

#include "board/core/LevelGameData.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/DeviceClock.h"
#include "framework/LogUtility.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "gamedata/game/GameDataManager.h"
#include "level/session/LevelSession.h"

namespace tessavel {

engine::GameObject* BuildWidthScaledCanvas(const char* name) {
    auto* canvasObject = engine::GameObject::CreateWith<engine::RectTransform>(name);
    canvasObject->AddComponent<engine::Canvas>();
    auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    // Matching at 0 takes the scale from the width alone: a 1440 pixel wide screen gives 1440 /
    // 1080 = 1.33, whatever its height.
    scaler->SetMatchWidthOrHeight(0.0f);
    return canvasObject;
}

void EnsureEventSystem() {
    // The check lets several builders call this in one scene without adding a second event system.
    if (!engine::EventSystem::current())
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
}

engine::GameObject* BuildDemoCanvas(const char* name) {
    engine::GameObject* canvasObj = engine::GameObject::CreateWith<engine::RectTransform>(name);
    canvasObj->AddComponent<engine::Canvas>();
    auto* scaler = canvasObj->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
    engine::RectTransform* background = StretchedRectNode("Background", canvasObj->transform());
    auto* image = background->gameObject()->AddComponent<engine::Image>();
    image->SetColor(engine::Color(0.12f, 0.12f, 0.14f, 1));
    // The background covers the whole canvas, so as a raycast target it could take presses meant
    // for the board.
    image->SetRaycastTarget(false);
    // The panels (loading screen, home) open on this canvas, above the board.
    canvasObj->AddComponent<UIManagerCanvas>();
    // The root UI canvas, as scene "main" has one: the toast opens on it.
    canvasObj->AddComponent<UIRoot>();
    // The demo's level holds engine assets: it is left before the engine goes at exit.
    engine::Application::Instance().AddQuitListener([] {
        LevelSession::Instance().Clear();
    });
    EnsureEventSystem();
    return canvasObj;
}

bool DemoWaitOver(const std::function<bool()>& ready, std::int64_t startedMs, bool& timedOut) {
    timedOut = false;
    // Readiness is tested before the clock, so data that is ready counts as a success even when
    // the limit has passed.
    if (!ready || ready()) return true;
    // The comparison is strict: after exactly 60000 ms the wait goes on, at 60001 ms it ends as
    // timed out.
    timedOut = DeviceClock::Instance().SteadyMilliseconds() - startedMs > kDemoReadyLimitMs;
    return timedOut;
}

// `ready` is taken by value and lives in the routine. `demo` and `started` are plain pointers and
// must stay valid until the routine ends, as both are used after the last wait. If the data is
// ready at once, no frame is waited.
engine::Routine WaitForGameData(std::function<bool()> ready, const char* demo, bool* started) {
    const std::int64_t startedMs = DeviceClock::Instance().SteadyMilliseconds();
    bool timedOut = false;
    while (!DemoWaitOver(ready, startedMs, timedOut)) co_await engine::Wait::NextFrame();
    *started = !timedOut;
    if (timedOut) LogUtility::LogError(std::string(demo) + ": the game data did not start");
}

}  // namespace tessavel
