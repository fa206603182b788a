#pragma once
// The board pieces: a grid piece keyed by its home cell and a shaped piece keyed by its image
// cell, each with its template, its save entry, its state machine and the bookkeeping of its
// joined group. They make no placing decision of their own: the states, the placing rules and the
// board view call them. Pieces are pooled scene objects: the tables keep weak handles.
//
// A joined group keeps one ordered member table that all its members share, in the order the
// members joined: a board solved into one group of n pieces holds n entries, not n per piece.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/core/LevelHandle.h"
#include "board/core/OrderedMap.h"
#include "board/core/PieceStateMachine.h"
#include "gamedata/board/templates/PieceMaskData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector.h"
#include "engine/render/DrawList.h"
#include "engine/tween/Tween.h"
#include "gamedata/game/DifficultyTables.h"
#include "gamedata/records/LevelRecords.h"

namespace engine {
class AssetStore;
class RectTransform;
class CanvasGroup;
class Graphic;
class RawImage;
class Mask;
class Image;
class Shadow;
class Transform;
}  // namespace engine

namespace tessavel {

class JigsawPieceGraphic;

// The members of one joined group, by key, in the order they joined.
template <class P>
struct PieceGroup {
    OrderedMap<engine::Vector2, engine::Ref<P>> members;
};

// What the join test is asked with.
struct PieceCollisionData {
    engine::Ref<tessavel::Piece> Piece;
    bool IgnoreBorderOver = false;
    bool IgnoreBlink = false;
    bool BlinkOver = false;
};
struct PieceCollisionDataForRound {
    engine::Ref<tessavel::PieceForRound> Piece;
    bool IgnoreBorderOver = false;
    bool IgnoreBlink = false;
    bool BlinkOver = false;
};

// The code-built piece templates and their pool.
inline constexpr const char* kPieceTemplate = "Game/Piece";
inline constexpr const char* kPieceForRoundTemplate = "Game/PieceForRound";
void RegisterPieceTemplates(engine::AssetStore& store);

class Piece : public engine::Behaviour {
public:
    using Group = PieceGroup<Piece>;
    using Members = OrderedMap<engine::Vector2, engine::Ref<Piece>>;

    // Scene references (set by the template).
    engine::Ref<JigsawPieceGraphic> pieceGraphic;
    engine::Ref<engine::RectTransform> _imgBlink;
    engine::Ref<engine::Mask> _maskIcon;
    engine::Ref<engine::Image> _blinkBorder;
    engine::Ref<JigsawPieceGraphic> _clickMask;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RectTransform> RectTrans;
    engine::Ref<engine::Shadow> _touchShadow;

    std::unique_ptr<tessavel::StateMachine> StateMachine;
    PieceMaskData TemplateData;
    // The piece's entry in the board record's piece map; the record owns it.
    PieceGameData* LevelData = nullptr;
    // The layer the piece hangs under: the board layer, or the upper layer while lifted.
    engine::Ref<engine::RectTransform> RectParent;

    // The directly joined neighbour by direction key (0 up, 90 left, 180 down, 270 right).
    OrderedMap<int, engine::Ref<Piece>>& CorrelationPieceTable();
    // The whole joined group, this piece included, in join order.
    const Members& JointPieces();
    const std::shared_ptr<Group>& group() const { return group_; }
    engine::Vector2 Key() const { return TemplateData.Pos; }

    void LoadPiece();
    void EachJoint(Piece* piece);
    void AddNewJoinPiece(Piece* piece);
    void FindJointPieces();
    int JoinPieceSort(const Piece* first, const Piece* second) const;

    engine::Vector2 Pos2LocalPosition(engine::Vector2 cell) const;
    engine::Vector2 LocalPosition2Pos(engine::Vector2 localPosition) const;
    engine::Vector2 GetStandardLocalPosition() const;
    engine::Vector2 GetStandardLocalPositionWithTargetPosition(engine::Vector2 localPosition) const;
    void SetCompletePosition();
    engine::Vector3 GetCompletePosition() const;
    bool IsAtCompletePosition() const;
    bool CheckComplete() const;
    bool CheckNewPlayerComplete() const { return false; }

    void SetSize(engine::Vector2 pieceSize, float value);
    engine::Vector2 GetSize() const;
    engine::Quaternion GetRotation() const;
    engine::Rect GetUVRect() const;
    void RotateNext();
    void CheckRotation();
    void SetTopUI(bool) {}
    void SetRaycast(bool isRaycast);
    void UpdateShadowShow(bool, float) {}
    void SetFade(bool isFade);
    // Hints and effects (PieceEffects.cpp): one flash (_fadeSequence) and one pulse
    // (_scaleSequence) at a time; the light sweep and the lone star run sequences of their own.
    void DoFade();
    void Blink(engine::Vector3 localPosition, bool center);
    void BlinkEnd(float delay);
    void ShowBorderBlink(float delayTime);
    void HintBink(engine::Vector3 centerLocalPosition);
    void StopHintBlink();
    // Flies the group home and locks it; the flight's seconds.
    float Hint(std::function<void()> callback);
    void MagnetHint();
    void OnlyPlayParticle();
    void PlayDiffuseAnim(engine::Vector2 screenPosition);
    void PlayGoonDiffuseAnim(engine::Transform* currTransform);
    void ResetClickAnim();
    void ForceStopClickAnim();
    void UpdateDiffuseAnimScale(engine::Transform* target);
    // The particle slots: star, light, tap, hint.
    engine::Ref<engine::Transform> _particleTransform, _particleTransform1, _clickParticleTransform,
        _hintParticleTransform;
    engine::Sequence _fadeSequence, _scaleSequence;

    // Writes the piece's state and board position into its save entry (see Piece.cpp).
    virtual void SavePieceData();

    void SetTargetScale(float scale, bool withAnim);
    void SetTargetLocalPosition(engine::Vector3 localPosition, float time);
    void SetTargetLocalPositionAndScaleWithEase(engine::Vector3 localPosition, float scale, float time,
                                                std::function<void(Piece*)> callback);

    // The image and click mask in use (the shader-mode graphics, or the atlas-mode images).
    engine::Graphic* refPiece() const;
    engine::Graphic* refPieceMask() const;
    bool atlasMode() const { return atlasMode_; }
    float shadowDistance() const { return _shadowDistance; }
    LevelGameData* level() const { return _levelGameData.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend struct PieceGroupOps;
    friend struct PieceEffectOps;
    void Relink(bool flag, engine::Vector2 cell, int key);
    // Ends the flashes. Ending the effects also ends the pulse and gives back the tap and hint
    // particles; when the piece is being destroyed its particles simply go with it.
    void StopFlashes();
    void EndEffects(bool destroying);
    void AdoptLevel();
    void LeaveGroup();

    LevelHandle _levelGameData;
    LevelDifficultyData _levelDifficultyData;
    float _shadowDistance = 0;
    float _targetScale = 0;
    engine::Vector3 _targetLocalPosition;
    engine::Ref<engine::RawImage> _pieceRawImage;
    engine::Ref<engine::RawImage> _clickMaskRawImage;
    bool atlasMode_ = false;
    std::unique_ptr<OrderedMap<int, engine::Ref<Piece>>> _correlationPieceTable;
    std::shared_ptr<Group> group_;
};

class PieceForRound : public engine::Behaviour {
public:
    using Group = PieceGroup<PieceForRound>;
    using Members = OrderedMap<engine::Vector2, engine::Ref<PieceForRound>>;

    engine::Ref<engine::RawImage> rawIcon;
    engine::Ref<engine::RectTransform> _imgBlink;
    engine::Ref<engine::Mask> _maskIcon;
    engine::Ref<engine::Image> _blinkBorder;
    engine::Ref<engine::RawImage> _clickMask;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RectTransform> RectTrans;
    engine::Ref<engine::Shadow> _touchShadow;
    // The image's material while lifted or flying home.
    engine::Material TopUI;
    // The image's material while a flash or border shows over it.
    engine::Material mAlphaClipMaterial = engine::Material::AlphaClip(0.5f);

    std::unique_ptr<StateMachineForRound> StateMachine;
    PieceMaskDataForRound TemplateData;
    PieceGameData* LevelData = nullptr;
    engine::Ref<engine::RectTransform> RectParent;

    // The directly joined pieces by template id.
    OrderedMap<std::string, engine::Ref<PieceForRound>>& CorrelationPieceTable();
    const Members& JointPieces();
    const std::shared_ptr<Group>& group() const { return group_; }
    engine::Vector2 Key() const;

    void LoadPiece();
    void EachJoint(PieceForRound* piece);
    void AddNewJoinPiece(PieceForRound* piece);
    void FindJointPieces();
    int JoinPieceSort(const PieceForRound* first, const PieceForRound* second) const;

    engine::Vector2 GetStandardLocalPosition() const;
    engine::Vector2 GetStandardLocalPositionWithTargetPosition(engine::Vector2 p) const { return p; }
    void SetCompletePosition();
    engine::Vector3 GetCompletePosition() const;
    bool IsAtCompletePosition() const;
    bool CheckComplete() const;
    bool CheckNewPlayerComplete() const { return false; }

    void SetSize(engine::Vector2 pieceSize, float value);
    engine::Vector2 GetSize() const;
    engine::Vector2 GetAnchorMin() const;
    engine::Vector2 GetAnchorMax() const;
    engine::Vector3 GetLocalScale() const;
    engine::Vector2 GetTemplateSize() const;
    engine::Vector2 GetRectTransSize() const;
    engine::Quaternion GetRotation() const;
    void RotateNext();
    void CheckRotation();
    void SetTopUI(bool isTop);
    void SetRaycast(bool isRaycast);
    void UpdateShadowShow(bool, float) {}
    void SetFade(bool isFade);
    // Hints and effects (PieceEffectsForRound.cpp): one flash (_fadeSequence) and one pulse
    // (_scaleSequence) at a time; the light sweep and the lone star run sequences of their own.
    void DoFade();
    void Blink(engine::Vector3 localPosition, bool center);
    void BlinkEnd(float delay);
    void ShowBorderBlink(float delayTime);
    void HintBink(engine::Vector3 centerLocalPosition);
    void StopHintBlink();
    // Flies each member home at its own time and locks it; the longest time.
    float Hint();
    void MagnetHint();
    void OnlyPlayParticle();
    void PlayDiffuseAnim(engine::Vector2 screenPosition);
    void PlayGoonDiffuseAnim(engine::Transform* currTransform);
    void ResetClickAnim();
    void ForceStopClickAnim();
    void UpdateDiffuseAnimScale(engine::Transform* target);
    // The particle slots: star, light, tap, hint.
    engine::Ref<engine::Transform> _particleTransform, _particleTransform1, _clickParticleTransform,
        _hintParticleTransform;
    engine::Sequence _fadeSequence, _scaleSequence;

    virtual void SavePieceData();

    void SetTargetScale(float scale, bool withAnim);
    void SetTargetLocalPosition(engine::Vector3 localPosition, float time);
    void SetTargetLocalPositionAndScaleWithEase(engine::Vector3 localPosition, float scale, float time,
                                                std::function<void(PieceForRound*)> callback);

    float shadowDistance() const { return _shadowDistance; }
    LevelGameData* level() const { return _levelGameData.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend struct PieceGroupOps;
    friend struct PieceEffectOps;
    void LeaveGroup();
    void AdoptLevel();
    void StopFlashes();
    void EndEffects(bool destroying);

    LevelHandle _levelGameData;
    LevelDifficultyData _levelDifficultyData;
    float _shadowDistance = 0;
    float _targetScale = 0;
    engine::Vector3 _targetLocalPosition;
    std::unique_ptr<OrderedMap<std::string, engine::Ref<PieceForRound>>> _correlationPieceTable;
    std::shared_ptr<Group> group_;
};

// The direction keys of the grid links, and the opposite of one.
inline constexpr int kJointUp = 0, kJointLeft = 90, kJointDown = 180, kJointRight = 270;
int OppositeJoint(int key);
// The length of a piece's drop shadow on a level of that grid.
float PieceShadowDistance(const LevelDifficultyData& level);

// The save record's position of a piece: its rect's position in the board layer's space (the
// same as its local position while it lies there), so a piece saved while lifted resumes where it
// lay on the board.
engine::Vector2 BoardPositionOf(const engine::Transform* rect, const engine::Transform* boardLayer);

}  // namespace tessavel
