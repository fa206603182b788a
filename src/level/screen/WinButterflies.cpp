/*
 * Flies five butterflies over the board and ends each flight with a burst or a quick removal.
 * GameScreenPanel::FlyButterFly works out the start, the targets and the layer's space; Fly then
 * schedules a delayed Launch per slot, whose tween drives Step and ends in Land, whose timer ends
 * in Removed. One slot index selects the butterfly, companion, burst and kRows entry. The flights
 * share finished_, callback_ and running_, so Fly begins with HideAll to stop earlier tweens
 * before it resets the count. The curve and reflection maths are plain functions without state.
 */
#include "level/screen/WinButterflies.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIRoot.h"
#include "level/screen/ButterFlyTargets.h"
#include "level/screen/ComboCounter.h"
#include "level/screen/GameUIPanel.h"
#include "gamedata/game/GameDataManager.h"
#include "board/core/LevelGameData.h"

namespace tessavel {

namespace butterfly {

namespace {
// How far each butterfly swings out sideways, in quarters of the screen's width, and when it leaves.
struct Row {
    // The sign picks the side; a magnitude of 2 gives half the screen width and 1 a quarter.
    int quarters;
    float delay;
};
// By delay the slots leave in the order 3, 0, 2, 4, 1, so successive butterflies take different
// paths.
constexpr std::array<Row, kCount> kRows{{{-2, 0.5f}, {-1, 2.0f}, {0, 1.0f}, {1, 0.0f}, {2, 1.5f}}};
}  // namespace

// Both control points get the same sideways swing but lie only a quarter and a third of the way
// up, so the bulge comes early in the path. For slot 0 with s (0, 0), e (100, 600), width 1080 and
// k 1, swing is -540, which gives c1 (-460, 150) and c2 of about (-456.7, 200).
Flight PlanFlight(int i, engine::Vector2 s, engine::Vector2 e, int screenWidth, float k) {
    const Row row = kRows[std::size_t(i) % kRows.size()];
    const int w2 = screenWidth / 2, w4 = screenWidth / 4;
    const float side = row.quarters == 0 ? 0.0f : k * float(std::abs(row.quarters) == 2 ? w2 : w4);
    const float swing = row.quarters < 0 ? -side : side;
    Flight f;
    f.c1 = {s.x + (e.x - s.x) * 4.0f / 5.0f + swing, s.y + (e.y - s.y) * 0.25f};
    f.c2 = {s.x + (e.x - s.x) * 5.0f / 6.0f + swing, s.y + (e.y - s.y) / 3.0f};
    f.delay = row.delay;
    return f;
}

// Cubic Bezier in Bernstein form: t = 0 gives s and t = 1 gives e. At t = 0.5 the control points
// together weigh 3/4, so a swing of 540 moves the butterfly 405 sideways there, not the full 540.
engine::Vector2 CurvePoint(engine::Vector2 s, const Flight& f, engine::Vector2 e, float t) {
    const float u = 1.0f - t;
    return u * u * u * s + 3.0f * t * u * u * f.c1 + 3.0f * t * t * u * f.c2 + t * t * t * e;
}

// On a 1080 wide screen -30 becomes 30 and 1100 becomes 1060. The left edge goes first because its
// result can pass the right one: -1200 becomes 1200, then 960. Values exactly on an edge are left
// alone.
bool ReflectIntoScreen(float& x, float screenWidth) {
    bool moved = false;
    if (x < 0) {
        x = -x;
        moved = true;
    }
    if (x > screenWidth) {
        x = 2 * screenWidth - x;
        moved = true;
    }
    return moved;
}

}  // namespace butterfly

namespace {
const engine::Camera* UiCamera() {
    UIRoot* root = UIRoot::Instance();
    return root ? root->Camera.get() : nullptr;
}

// An empty reference is ignored, so callers can pass a slot without testing it.
void Show(const engine::Ref<engine::RectTransform>& rect, bool on) {
    if (engine::RectTransform* r = rect.get()) r->gameObject()->SetActive(on);
}
}  // namespace

// Dividing the board's world scale by the parent's gives the local scale that multiplies back to
// the board's: board 0.5 under a parent of 2 gives 0.25. A zero parent scale falls back to 1 to
// avoid the division. Rotation is not copied.
void WinButterflies::MatchSpace(const engine::Transform* boardRoot) {
    if (!boardRoot) return;
    engine::Transform* self = transform();
    const engine::Vector3 board = boardRoot->lossyScale();
    const engine::Vector3 parent = self->parent() ? self->parent()->lossyScale() : engine::Vector3(1, 1, 1);
    auto ratio = [](float a, float b) { return b != 0 ? a / b : 1.0f; };
    self->SetLocalScale({ratio(board.x, parent.x), ratio(board.y, parent.y), 1});
    self->SetPosition(boardRoot->position());
}

void WinButterflies::Fly(engine::Vector2 start, const std::vector<engine::Vector2>& targets,
                         std::function<bool()> canFly, bool highQuality, std::function<void()> callback) {
    // Must come before the new state is stored: a tween left from an earlier run would otherwise
    // land in the new count.
    HideAll();
    canFly_ = std::move(canFly);
    callback_ = std::move(callback);
    highQuality_ = highQuality;
    finished_ = 0;
    const int width = engine::Screen::width();
    UIRoot* root = UIRoot::Instance();
    const float k = root ? root->ScaleFactor().x : 1.0f;
    for (int i = 0; i < butterfly::kCount; ++i) {
        engine::RectTransform* b = butterflies[std::size_t(i)].get();
        if (!b) continue;
        b->SetLocalPosition({start.x, start.y, 0});
        b->SetLocalRotation(engine::Quaternion::identity());
        // A slot beyond the end of the target list flies to a default-constructed point instead.
        const engine::Vector2 end = std::size_t(i) < targets.size() ? targets[std::size_t(i)] : engine::Vector2();
        const butterfly::Flight flight = butterfly::PlanFlight(i, start, end, width, k);
        // The delayed callbacks hold a Ref and test it when they run, as the layer may be gone by
        // then.
        engine::Ref<WinButterflies> self(this);
        engine::Sequence wait = engine::Tween::Sequence();
        wait.AppendInterval(flight.delay).AppendCallback([self, i, start, flight, end] {
            if (WinButterflies* layer = self.get()) layer->Launch(i, start, flight, end);
        });
        wait.SetLink(gameObject());
        running_.push_back(wait);
    }
}

void WinButterflies::Launch(int i, engine::Vector2 start, butterfly::Flight flight, engine::Vector2 end) {
    // Asked at launch time, not when the flight was scheduled, so a refusal during the delay still
    // counts. An empty function means yes. A refused butterfly stays hidden and never adds to
    // finished_.
    if (canFly_ && !canFly_()) return;
    Show(butterflies[std::size_t(i)], true);
    Show(companions[std::size_t(i)], true);
    engine::Ref<WinButterflies> self(this);
    engine::Tween flightTween =
        engine::Tween::To(
            [self, i, start, flight, end](float t) {
                if (WinButterflies* layer = self.get()) layer->Step(i, start, flight, end, t);
            },
            0.0f, 1.0f, butterfly::kFlightTime)
            .SetEase(engine::Ease::Linear)
            .OnComplete([self, i] {
                if (WinButterflies* layer = self.get()) layer->Land(i);
            })
            .SetLink(gameObject());
    running_.push_back(flightTween);
}

// Takes the curve point from layer space through world to screen space, since the edges are known
// only there, and converts back only if the reflection changed x. If that conversion fails, the
// unreflected curve point is used.
void WinButterflies::Step(int i, engine::Vector2 start, const butterfly::Flight& flight, engine::Vector2 end,
                          float t) {
    engine::RectTransform* b = butterflies[std::size_t(i)].get();
    if (!b) return;
    const engine::Vector2 q = butterfly::CurvePoint(start, flight, end, t);
    engine::Vector3 local{q.x, q.y, 0};
    auto* layer = static_cast<engine::RectTransform*>(transform());
    const engine::Camera* camera = UiCamera();
    engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(camera, layer->TransformPoint(local));
    if (butterfly::ReflectIntoScreen(screen.x, float(engine::Screen::width()))) {
        engine::Vector2 back;
        if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(layer, screen, camera, back))
            local = {back.x, back.y, 0};
    }
    // Measured before the new position is written; afterwards the difference would be zero and the
    // butterfly would stay upright.
    const engine::Vector3 move = local - b->localPosition();
    b->SetLocalPosition(local);
    const float length = move.magnitude();
    // Turns the butterfly's up axis along its move. The length test also keeps the division from
    // running on a zero move, such as a first step at t = 0.
    b->SetLocalRotation(length > butterfly::kStillMove
                            ? engine::Quaternion::FromToRotation(engine::Vector3::up(), move / length)
                            : engine::Quaternion::identity());
}

// Counts the landing at once but removes the butterfly later, after kBurstTime or kLowQualityEnd,
// so finished_ runs ahead of the removals. The glow goes immediately, while the butterfly stays
// visible until the timer ends.
void WinButterflies::Land(int i) {
    Show(companions[std::size_t(i)], false);
    ++finished_;
    engine::Ref<WinButterflies> self(this);
    engine::Sequence later = engine::Tween::Sequence();
    if (highQuality_) {
        if (engine::RectTransform* burst = bursts[std::size_t(i)].get()) {
            // Butterfly and burst are both children of the layer, so the local position can be
            // copied directly.
            if (engine::RectTransform* b = butterflies[std::size_t(i)].get()) burst->SetLocalPosition(b->localPosition());
            // Scale and alpha are put back to their starting values because an earlier burst
            // leaves them at 1.6 and 0.
            burst->SetLocalScale({0.4f, 0.4f, 1});
            burst->gameObject()->SetActive(true);
            engine::Tween::DOScale(burst, 1.6f, butterfly::kBurstTime).SetLink(burst->gameObject());
            if (auto* group = burst->gameObject()->GetComponent<engine::CanvasGroup>()) {
                group->SetAlpha(1);
                engine::Tween::DOFade(group, 0.0f, butterfly::kBurstTime).SetLink(burst->gameObject());
            }
        }
        later.AppendInterval(butterfly::kBurstTime).AppendCallback([self, i] {
            WinButterflies* layer = self.get();
            if (!layer) return;
            Show(layer->bursts[std::size_t(i)], false);
            Show(layer->butterflies[std::size_t(i)], false);
            layer->Removed();
        });
    } else {
        later.AppendInterval(butterfly::kLowQualityEnd).AppendCallback([self, i] {
            WinButterflies* layer = self.get();
            if (!layer) return;
            Show(layer->butterflies[std::size_t(i)], false);
            layer->Removed();
        });
    }
    later.SetLink(gameObject());
    running_.push_back(later);
}

// With all five flying, landings come at 2, 2.5, 3, 3.5 and 4 s. At low quality only the removal
// at 4.1 s finds five. At high quality the removals at 4.5 and 5 s both do, so callback_ must
// tolerate repeated calls. If a flight was refused or stopped, the count stays below five and the
// callback does not run.
void WinButterflies::Removed() {
    if (finished_ == butterfly::kCount && callback_) callback_();
}

// Tweens are killed before the objects are hidden, so a pending launch cannot show one again.
// finished_ and callback_ keep their values; Fly replaces them.
void WinButterflies::HideAll() {
    for (engine::Tween& t : running_) t.Kill();
    running_.clear();
    for (std::size_t i = 0; i < std::size_t(butterfly::kCount); ++i) {
        Show(butterflies[i], false);
        Show(companions[i], false);
        Show(bursts[i], false);
    }
}

void WinButterflies::OnDestroy() {
    running_.clear();
    engine::Behaviour::OnDestroy();
}

// Builds each slot as a burst, then a butterfly whose children are the glow and the wings. As a
// child, the glow needs no moves of its own, yet it can be hidden separately when the butterfly
// lands.
WinButterflies* BuildWinButterflies(engine::Transform* parent) {
    engine::RectTransform* layer = RectNode("ComboFlyButterFlies", parent, {0, 0});
    auto* keeper = layer->gameObject()->AddComponent<SpriteKeeper>();
    auto* flies = layer->gameObject()->AddComponent<WinButterflies>();
    auto picture = [keeper](engine::RectTransform* rt, const char* key) {
        auto* image = rt->gameObject()->AddComponent<engine::Image>();
        image->SetSprite(keeper->Keep(key));
        // Keeps the pictures from taking taps meant for the controls beneath them.
        image->SetRaycastTarget(false);
        return image;
    };
    for (std::size_t i = 0; i < std::size_t(butterfly::kCount); ++i) {
        const std::string n = std::to_string(i);
        engine::RectTransform* burst = RectNode(("ButterFlyBomb_" + n).c_str(), layer, {220, 220});
        picture(burst, butterfly::kBurstSprite);
        burst->gameObject()->AddComponent<engine::CanvasGroup>();
        burst->gameObject()->SetActive(false);
        engine::RectTransform* fly = RectNode(("ButterFly_" + n).c_str(), layer, {96, 84});
        // The glow under the wings flies with its butterfly.
        engine::RectTransform* glow = RectNode(("ButterFlyGlow_" + n).c_str(), fly, {150, 150});
        picture(glow, butterfly::kGlowSprite);
        picture(StretchedRectNode("Wings", fly), butterfly::kButterflySprite);
        fly->gameObject()->SetActive(false);
        glow->gameObject()->SetActive(false);
        flies->butterflies[i] = fly;
        flies->companions[i] = glow;
        flies->bursts[i] = burst;
    }
    return flies;
}

}  // namespace tessavel

// ---- The screen's side ------------------------------------------------------------------------

namespace tessavel {

// Without a board root or a butterfly layer this returns before changing anything, and the
// callback is not run.
void GameScreenPanel::FlyButterFly(std::function<void()> callback) {
    LevelGameData* current = level();
    WinButterflies* flies = views_.winButterflies;
    engine::RectTransform* boardRoot = current ? current->ScaleRoot.get() : nullptr;
    if (!flies || !boardRoot) return;
    _isShowButterFlay = true;
    // The butterflies leave from the combo display, which hides as they go and takes no new count.
    engine::RectTransform* start = views_.butterFlyStart;
    engine::CanvasGroup* startGroup = start ? start->gameObject()->GetComponent<engine::CanvasGroup>() : nullptr;
    // The combo display takes precedence over butterFlyStart, which serves only when there is no
    // combo root.
    if (ComboCounter* combo = views_.combo; combo && combo->_comboRoot) {
        combo->SetShowButterFly(true);
        start = combo->_comboRoot.get();
        startGroup = combo->_comboRootCanvasGroup.get();
    }
    if (startGroup) startGroup->SetAlpha(0);
    flies->transform()->SetAsLastSibling();
    flies->MatchSpace(boardRoot);
    // Converted into the board root's space, which MatchSpace has just made the layer's space too,
    // so Fly can use it directly.
    engine::Vector2 from;
    if (start) {
        const engine::Camera* camera = UiCamera();
        const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(camera, start->position());
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(boardRoot, screen, camera, from);
    }
    ListCache::List<engine::Vector2> targets = GameTools::GetFlyButterFlyPositions(current, current->CurrPiecePos);
    engine::Ref<GameScreenPanel> self(this);
    flies->Fly(
        from, *targets,
        [self] {
            const GameScreenPanel* panel = self.get();
            return panel && panel->_canFlyButterFly;
        },
        GameDataManager::Instance().QualityType == QualityType::High, std::move(callback));
    // The pooled list can go back now: Fly has already copied each end point into its launch
    // callback.
    ListCache::RecycleList(std::move(targets));
}

void GameScreenPanel::StopButterFlies() {
    // Cleared along with the tweens, so the canFly question from FlyButterFly also answers no from
    // here on.
    _canFlyButterFly = false;
    if (WinButterflies* flies = views_.winButterflies) flies->HideAll();
}

}  // namespace tessavel
