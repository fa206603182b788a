#pragma once
// One ring of a ring level. Ring `Index` shows the picture's band between its radii; the player
// turns it by dragging round the board centre, and a released ring that comes close enough to the
// free ring above it (or, with none above, to upright) locks: it takes that angle, fades out and
// is complete. Rings are pooled scene objects; a ring reads the level in play (its data and ring
// row) each time it is created or loaded. Main thread only.
#include "board/core/LevelHandle.h"
#include "gamedata/board/tables/RingDifficulty.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Vector.h"
#include "engine/render/DrawList.h"
#include "engine/ui/EventData.h"
#include "gamedata/records/LevelRecords.h"

namespace engine {
class AssetStore;
class CanvasGroup;
class RawImage;
class RectTransform;
class Transform;
}  // namespace engine

namespace tessavel {

class LevelGameData;

// The ring template and the pool rings are taken from.
inline constexpr const char* kRingPieceTemplate = "Game/RingPiece";
inline constexpr const char* kRingPiecePool = "InGameViewPiecePool";
// Lock tolerances of the innermost and the outermost ring, in degrees.
inline constexpr float kRingMaxCompleteAngle = 20.0f;
inline constexpr float kRingMinCompleteAngle = 7.0f;
// How long input stays locked after every release.
inline constexpr float kRingDragEndLock = 0.2f;
// The fade of a locked ring.
inline constexpr float kRingFadeTime = 0.5f;

// The lock tolerance of ring `index` of `row`: 20 degrees for ring 0 to 7 for the last, by mid
// radius; 20 when the first and the last ring's mid radii are equal (a single ring included).
float RingCompleteAngle(const RingDifficultyData& row, int index);

class RingPiece : public engine::Behaviour,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
public:
    // Scene references (set by the template).
    engine::Ref<engine::RawImage> rawIcon;        // its rotation about the view axis is the angle
    engine::Ref<engine::CanvasGroup> canvasGroup;  // fades the ring out
    engine::Material mAlphaClipMaterial = engine::Material::AlphaClip(0.5f);

    int Index = 0;
    // The ring's entry in the level save record's piece map; the record owns it.
    PieceGameData* LevelData = nullptr;
    // The board layer the ring hangs under (set by the board view on "PlaceRingGameView").
    engine::Ref<engine::RectTransform> RectParent;
    engine::Ref<engine::RectTransform> RectTrans;
    engine::Ref<engine::RectTransform> TouchRect;  // carries the ring's RingRaycastFilter
    engine::Ref<engine::Transform> _particleTransform;

    float _maxCompleteAngle = kRingMaxCompleteAngle;
    float _minCompleteAngle = kRingMinCompleteAngle;
    float _currComplateAngle = kRingMaxCompleteAngle;
    float startRotationZ = 0, currentAngle = 0, targetAngle = 0;
    engine::Vector2 startVector;
    float rotationVelocity = 0;
    float smoothTime = 0.05f;

    void LoadPiece();
    float GetCompleteAngle() const { return _currComplateAngle; }
    engine::Vector2 GetSize() const;
    void SetRaycast(bool isRaycast);
    void SavePieceData() {}
    void OnlyPlayParticle() {}

    // The ring image's angle about the view axis, in 0..360.
    float Angle() const;
    // One drag step's smoothed angle for the finger at `finger` (in the ring image's rectangle)
    // after `deltaTime` seconds: the finger's turn from startVector, doubled, taken the short way
    // round from currentAngle; sets targetAngle and rotationVelocity, turns nothing.
    float Turn(engine::Vector2 finger, float deltaTime);
    bool IsComplete() const;
    bool dragSelf() const { return _dragSelf; }
    LevelGameData* level() const { return _levelGameData.get(); }
    const RingDifficultyData& difficultyRow() const { return _ringDifficultyData; }

    // The touch handlers (on the touch band).
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void AdoptLevel();
    // The finger's position in the ring image's rectangle, seen by the camera of the press.
    bool FingerInImage(const engine::PointerEventData& e, engine::Vector2& local) const;
    // A one-finger release at angle `a`: the locks, the ring's record, the save and the win check.
    void Release(float a);
    // Locks ring `ring` (this one or another of the level): record (1, 0) and Complete, band
    // hidden, the fade, CurrPiecePos, combo and the particle event next frame.
    static void Lock(RingPiece* ring);

    LevelHandle _levelGameData;
    RingDifficultyData _ringDifficultyData;
    bool _dragSelf = false;
};

// Registers "Game/RingPiece".
void RegisterRingTemplates(engine::AssetStore& store);

}  // namespace tessavel
