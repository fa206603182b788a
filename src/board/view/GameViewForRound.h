#pragma once
// The playing surface of a shaped-piece level: the board view (BoardViewBase.h: the layers, the
// board save 2 s after the last drop, the win effects, the area mask's show and hide, the preview
// fade, the zoom limits and size reset) and BoardViewOf (BoardViewKind.h: the shadows, lifting and
// placing with no block-slot scale, the layer sort with frame pieces at the back) on shaped pieces.
// What is its own: the join test of a dropped piece along its template's links, the join blink
// spreading over linked pieces, the frame wave along linked frame pieces (no time lock, no
// vibration), where its area masks sit and the camera sound 0.2 s after the sweep. The in-level
// screen calls LoadGameView once per level and sets IsWin on the win.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "board/core/LevelHandle.h"
#include "board/core/Piece.h"
#include "board/core/PieceShadow.h"
#include "board/core/PieceStateComplete.h"
#include "board/view/BoardSaveTimer.h"
#include "board/view/BoardViewBase.h"
#include "board/view/BoardViewKind.h"
#include "board/view/TouchZoom.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Vector.h"
#include "engine/routine/Routine.h"
#include "framework/EventManager.h"
#include "persistence/SaveRegistry.h"
#include "gamedata/game/DifficultyTables.h"

namespace engine {
class CanvasGroup;
class RawImage;
class RectTransform;
class ScrollRect;
class Template;
class Texture2D;
}  // namespace engine

namespace tessavel {

class FadeRateMaterial;
class LevelGameData;
struct AreaMaskPlacement;

// Where a piece of a finished shaped group is drawn: frame pieces at the very back, the others at
// their index in the sorted group plus 4.
int RoundDrawingPosition(bool border, std::size_t sortedIndex);
// The asset key of the shaped board's mask of area `areaIndex`.
std::string AreaMaskKeyForRound(int difficultyId, int areaIndex);
// Only difficulty 2 moves its masks off centre; they keep scale 1.
AreaMaskPlacement GetAreaMaskPlacementForRound(int difficultyId, int areaIndex);
// The frame wave's step: 0.5 s spread over the waves (one when fewer than two).
float BorderWaveStepForRound(std::size_t waves);

class GameViewForRound : public BoardViewOf<PieceForRound> {
public:
    // The camera sound after the light sweep starts.
    static constexpr float kCameraSoundDelay = 0.2f;
    static constexpr float kBorderWaveTime = 0.5f;
    static constexpr std::size_t kPoolCapacity = 128;
    static constexpr std::size_t kShownShadowCapacity = 512;
    static constexpr const char* kShadowTemplate = "Game/PieceShadowForRound";

    // The view's layers under `parent` (a `pictureSize` board centred on it), written into the
    // level model before the view is enabled.
    static GameViewForRound* Create(engine::Transform* parent, LevelGameData& level,
                                    engine::Vector2 pictureSize);

    // The picture and cell sizes from the board's size, the zoom limits (opened fully zoomed out),
    // the outline under the board layer, the finish overlay off, no area mask.
    void LoadGameView();

    // Handlers (registered while enabled; the shared ones are BoardViewOf's).
    void OnPieceCollisionDetection(const PieceCollisionDataForRound& e);

    // The waves of the last frame wave, by picture cell, in order.
    const std::vector<std::vector<engine::Vector2>>& lastBorderWaves() const { return lastWaves_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    float CameraSoundDelay() const override { return kCameraSoundDelay; }
    void ShowAreaMask() override;
    // Waves along the linked frame pieces from the piece that finished the frame.
    engine::Routine PlayBorderAnim(BorderAnimData data) override;

private:
    engine::Routine ShowBlink(bool blinkOver);

    std::vector<std::vector<engine::Vector2>> lastWaves_;
};

}  // namespace tessavel
