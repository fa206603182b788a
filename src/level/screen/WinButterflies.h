#pragma once
// The five butterflies of a won level: they leave the combo display one every 0.5 s, swing out
// along a cubic curve (two to the left, two to the right, one straight), bounce off the screen's
// side edges, land on pieces of the finished picture and burst there. The layer they fly in has
// the board root's local space, so the targets are board points. Main thread only.
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/tween/Tween.h"

namespace engine {
class Camera;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace tessavel {

namespace butterfly {

inline constexpr int kCount = 5;
inline constexpr float kFlightTime = 2.0f;
// At High quality the burst shows this long before butterfly and burst go; at Low the butterfly
// goes this soon after landing.
inline constexpr float kBurstTime = 1.0f;
inline constexpr float kLowQualityEnd = 0.1f;
// A move this short or shorter leaves the butterfly upright.
inline constexpr float kStillMove = 1e-5f;
// Sprite keys of the generated butterfly, its glow and its burst.
inline constexpr const char* kButterflySprite = "Game/Butterfly";
inline constexpr const char* kGlowSprite = "Game/ButterflyGlow";
inline constexpr const char* kBurstSprite = "Game/ButterflyBurst";

// Butterfly i's curve from S to E: its two control points and its start delay. `screenWidth` in
// pixels, `k` canvas units per pixel.
struct Flight {
    engine::Vector2 c1, c2;
    float delay = 0;
};
Flight PlanFlight(int i, engine::Vector2 s, engine::Vector2 e, int screenWidth, float k);
// The point at t (0..1) on the cubic curve S, C1, C2, E.
engine::Vector2 CurvePoint(engine::Vector2 s, const Flight& flight, engine::Vector2 e, float t);
// A screen x brought back over the screen by reflecting off its left edge, then its right edge;
// false when it was on the screen already.
bool ReflectIntoScreen(float& x, float screenWidth);

}  // namespace butterfly

class WinButterflies : public engine::Behaviour {
public:
    using Slots = std::array<engine::Ref<engine::RectTransform>, butterfly::kCount>;
    // The butterflies, the companions shown with each during its flight, and the bursts at the
    // flight's end (the scene content; BuildWinButterflies makes it).
    Slots butterflies, companions, bursts;

    // Starts the five flights from `start` to `targets` (points of this layer). `canFly` is asked
    // when each delay has passed; `highQuality` picks the burst. `callback` runs at every removal
    // that finds all five flights ended (more than once at High quality).
    void Fly(engine::Vector2 start, const std::vector<engine::Vector2>& targets, std::function<bool()> canFly,
             bool highQuality, std::function<void()> callback);
    // Hides every butterfly, companion and burst, and stops the flights.
    void HideAll();
    // Lays this layer over `boardRoot`: the same world origin and scale, so its local points are
    // the board root's.
    void MatchSpace(const engine::Transform* boardRoot);

    int finishedFlights() const { return finished_; }

protected:
    void OnDestroy() override;

private:
    void Launch(int i, engine::Vector2 start, butterfly::Flight flight, engine::Vector2 end);
    void Land(int i);
    void Removed();
    void Step(int i, engine::Vector2 start, const butterfly::Flight& flight, engine::Vector2 end, float t);

    std::vector<engine::Tween> running_;
    std::function<bool()> canFly_;
    std::function<void()> callback_;
    bool highQuality_ = false;
    int finished_ = 0;
};

// The layer with its five butterflies under `parent` (hidden until a flight).
WinButterflies* BuildWinButterflies(engine::Transform* parent);

}  // namespace tessavel
