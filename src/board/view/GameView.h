#pragma once
// The playing surface of a grid level: the board view (BoardViewBase.h: the layers, the board
// save 2 s after the last drop, the win effects, the area mask's show and hide, the preview fade,
// the zoom limits and size reset) and BoardViewOf (BoardViewKind.h: the shadows, lifting and
// placing, the layer sort) on grid pieces, with the tile and ring levels' parts. What is its own:
// the join test of a dropped piece with its group merge, the join blink, the frame wave with its
// lock and vibration, and where its area masks sit. It listens on the event bus and reads the level in
// play; the in-level screen calls LoadGameView once per level and sets IsWin on the win.
//
// Effects stand in for shaders: the finish overlay `_front` draws through the Fade effect, its
// material's named float "_FadeRate" (0 → 5 over 2 s) setting the effect's alpha as rate / 5; the
// light sweep is the Animator state "ani_completelight"; the border ribbon the SkeletonGraphic
// animation "active".
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/core/LevelHandle.h"
#include "board/core/Piece.h"
#include "board/core/PieceShadow.h"
#include "board/core/PieceStateComplete.h"
#include "board/tray/TrayTypes.h"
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

class LevelGameData;
class RingPiece;
class TukuaiPiece;

// The overlay's material as a tween target: "_FadeRate" drives the Fade effect's alpha.
class FadeRateMaterial : public engine::Behaviour {
public:
    static constexpr float kFullRate = 5.0f;
    float GetFloat(const std::string& property) const;
    void SetFloat(const std::string& property, float value);
};

// Where the mask of a locked area sits relative to the area's mask position: its pivot and the
// offset added to that position. Pairs without a row keep the centred pivot and no offset.
struct AreaMaskPlacement {
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::Vector2 offset;
};
AreaMaskPlacement GetAreaMaskPlacement(int difficultyId, int areaIndex, bool pad, bool longScreen);
// The scale that maps a mask drawn RowCount x floor(2048 / RowCount) pixels onto the 1024 board.
float AreaMaskScale(int rowCount);
// The asset key of the mask of area `areaIndex` of a difficulty.
std::string AreaMaskKey(int difficultyId, int areaIndex);

// The hand guide's stroke over ring `ring` of a level of `ringCount` rings: along the circle of
// `radius` from `startAngle` to `endAngle` degrees; rings past the table's last take the outer
// stroke.
struct RingGuideStroke {
    float radius = 0, startAngle = 0, endAngle = 0;
};
RingGuideStroke GetRingGuideStroke(int ringCount, int ring);
// How many stars burst round ring `ring` when it is finished.
int RingCompleteStarCount(int ringCount, int ring);

class GameView : public BoardViewOf<Piece> {
public:
    // Seconds after a frame wave in which no other starts.
    static constexpr double kBorderWaveLock = 5.0;
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr const char* kCameraSound = "SoundCommon/Camera";
    // The camera sound after the light sweep starts.
    static constexpr float kCameraDelay = 0.5f;
    static constexpr const char* kLightSweepState = "ani_completelight";
    static constexpr const char* kRibbonAnimation = "active";
    static constexpr const char* kLightSweepController = "Game/CompleteLight";
    static constexpr const char* kRibbonSkeleton = "Game/BorderRibbon";
    // The ring hint: the turn onto the ring above, then the fade; the input lock over both; the
    // combo after the turn and the win check after that.
    static constexpr float kRingHintTurn = 0.5f;
    static constexpr float kRingHintLock = 1.0f;
    static constexpr float kRingHintStep = 0.5f;
    // The stars of a finished ring: this far inside its image's edge, back in their pool after.
    static constexpr int kRingStarInset = 30;
    static constexpr float kRingStarLife = 1.0f;

    // Builds the view's template under `parent` (a `pictureSize` board in a view of that size) for
    // the level in play and publishes its layers into the level model.
    static GameView* Create(engine::Transform* parent, LevelGameData& level, engine::Vector2 pictureSize);

    void LoadGameView();
    // Tile levels, once the tiles are loaded: finished tiles hidden, a hidden slot background
    // ("Prefabs/TukuaiBgItem") under every other tile, kept in TukuaiBgMap under the slot it
    // stands in.
    void LoadTukuaiBg();
    // Ring levels, once the rings are loaded: finished rings hidden.
    void LoadRingBg();
    // The group merge of a join: every member of each group joins every member of the other;
    // when either holds a finished piece, every loose piece of both is finished, first group first.
    static void AddNewJoinPiece(Piece* first, Piece* second);

    // Handlers (registered while enabled; the shared ones are BoardViewOf's).
    void OnPieceCollisionDetection(const PieceCollisionData& e);
    // Tiles and rings move under the board layer when they load, keeping their world position.
    void OnPlaceTukuaiGameView(const engine::Ref<TukuaiPiece>& tile);
    void OnPlaceRingGameView(const engine::Ref<RingPiece>& ring);
    // Ring levels only: the first unfinished ring turned onto the ring above and finished, paid
    // for and saved at once; "HintOver" false when every ring is finished.
    void OnHintPiece(const HintData& hint);
    // The hand guide over the outermost unfinished ring; its closing ends the level's auto hint.
    void OnShowRingClickGuide(const EventObject& data);
    // The burst of stars round ring `ring` (not on Low quality).
    void OnShowRingComplateParticle(const int& ring);

    const std::vector<std::pair<int, engine::Vector2>>& collisionOffsetTable() const {
        return _collisionOffsetTable;
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    float CameraSoundDelay() const override { return kCameraDelay; }
    void ShowAreaMask() override;
    // Two waves from the piece that finished the frame, at most one in 5 s, with a vibration.
    engine::Routine PlayBorderAnim(BorderAnimData data) override;

private:
    engine::Routine ShowBlink(bool blinkOver);
    engine::Routine PlayBorderAnimVibration(float duration, int count);

    engine::Ref<engine::RectTransform> _rectTukuaiBg;
    std::vector<std::pair<int, engine::Vector2>> _collisionOffsetTable;
    engine::Ref<engine::RectTransform> _tukuaiSelectBox;
    std::shared_ptr<engine::Template> _tukuaiBgItemHandle;
    // When the last frame wave started, on the engine's monotonic clock (none yet: far back).
    double _lastPlayBorderAnimTime = -1e9;

};

}  // namespace tessavel
