#pragma once
// The board pieces: one piece model over two kinds, a grid piece keyed by its home cell and a
// shaped piece keyed by its image cell, each with its template, its save entry, its state machine
// and the bookkeeping of its joined group. They make no placing decision of their own: the
// states, the placing rules and the board view call them. Pieces are pooled scene objects: the
// tables keep weak handles.
//
// A joined group keeps one ordered member table that all its members share, in the order the
// members joined: a board solved into one group of n pieces holds n entries, not n per piece.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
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
template <class P>
struct PieceCollisionDataOf {
    engine::Ref<P> Piece;
    bool IgnoreBorderOver = false;
    bool IgnoreBlink = false;
    bool BlinkOver = false;
};
using PieceCollisionData = PieceCollisionDataOf<tessavel::Piece>;
using PieceCollisionDataForRound = PieceCollisionDataOf<tessavel::PieceForRound>;

// The code-built piece templates and their pool.
inline constexpr const char* kPieceTemplate = "Game/Piece";
inline constexpr const char* kPieceForRoundTemplate = "Game/PieceForRound";
void RegisterPieceTemplates(engine::AssetStore& store);

// What a piece kind is made of: its template, the key of its links (a grid piece's side, a
// shaped piece's neighbour id) and the factory of its states.
template <class P>
struct PieceKind;
template <>
struct PieceKind<Piece> {
    using Template = PieceMaskData;
    using LinkKey = int;
    using StateFactory = PieceStateFactory;
};
template <>
struct PieceKind<PieceForRound> {
    using Template = PieceMaskDataForRound;
    using LinkKey = std::string;
    using StateFactory = PieceStateFactoryForRound;
};

// The effects half of a piece of kind P (PieceEffects.cpp, over PieceEffectOps.h): one flash
// (_fadeSequence) and one pulse (_scaleSequence) at a time; the light sweep and the lone star run
// sequences of their own. The hint flights differ by kind and stand in Piece and PieceForRound.
template <class P>
class PieceEffectsOf : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> _imgBlink;
    engine::Ref<engine::Mask> _maskIcon;
    engine::Ref<engine::Image> _blinkBorder;
    // The particle slots: star, light, tap, hint.
    engine::Ref<engine::Transform> _particleTransform, _particleTransform1, _clickParticleTransform,
        _hintParticleTransform;
    engine::Sequence _fadeSequence, _scaleSequence;

    void DoFade();
    void Blink(engine::Vector3 localPosition, bool center);
    void BlinkEnd(float delay);
    void ShowBorderBlink(float delayTime);
    void HintBink(engine::Vector3 centerLocalPosition);
    void StopHintBlink();
    void MagnetHint();
    void OnlyPlayParticle();
    void PlayDiffuseAnim(engine::Vector2 screenPosition);
    void PlayGoonDiffuseAnim(engine::Transform* currTransform);
    void ResetClickAnim();
    void ForceStopClickAnim();
    void UpdateDiffuseAnimScale(engine::Transform* target);

protected:
    // Ends the flashes. Ending the effects also ends the pulse and gives back the tap and hint
    // particles; when the piece is being destroyed its particles simply go with it.
    void StopFlashes();
    void EndEffects(bool destroying);

private:
    friend struct PieceEffectOps;
    P& self() { return static_cast<P&>(*this); }
};

// A board piece of kind P: its template, its save entry, its state machine, its links and its
// joined group, its place and size on the board and its target moves. What the kinds do apart
// (their picture, how their links are kept, where home is and when they are complete) stands in
// Piece and PieceForRound, which this calls.
template <class P>
class PieceOf : public PieceEffectsOf<P> {
public:
    using Kind = PieceKind<P>;
    using Group = PieceGroup<P>;
    using Members = OrderedMap<engine::Vector2, engine::Ref<P>>;
    using Links = OrderedMap<typename Kind::LinkKey, engine::Ref<P>>;

    // Scene references (set by the template).
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RectTransform> RectTrans;
    engine::Ref<engine::Shadow> _touchShadow;

    std::unique_ptr<BasicStateMachine<P>> StateMachine;
    typename Kind::Template TemplateData;
    // The piece's entry in the board record's piece map; the record owns it.
    PieceGameData* LevelData = nullptr;
    // The layer the piece hangs under: the board layer, or the upper layer while lifted.
    engine::Ref<engine::RectTransform> RectParent;

    // The directly joined neighbours by link key.
    Links& CorrelationPieceTable();
    // The whole joined group, this piece included, in join order.
    const Members& JointPieces();
    const std::shared_ptr<Group>& group() const { return group_; }

    void LoadPiece();
    void EachJoint(P* piece);
    void AddNewJoinPiece(P* piece);
    void FindJointPieces();
    int JoinPieceSort(const P* first, const P* second) const;

    void SetCompletePosition();
    bool IsAtCompletePosition() const;
    bool CheckNewPlayerComplete() const { return false; }

    engine::Vector2 GetSize() const;
    engine::Quaternion GetRotation() const;
    void RotateNext();
    void CheckRotation();
    void SetRaycast(bool isRaycast);
    void UpdateShadowShow(bool, float) {}
    void SetFade(bool isFade);

    // Writes the piece's state and board position into its save entry (see Piece.cpp).
    virtual void SavePieceData();

    void SetTargetScale(float scale, bool withAnim);
    void SetTargetLocalPosition(engine::Vector3 localPosition, float time);
    void SetTargetLocalPositionAndScaleWithEase(engine::Vector3 localPosition, float scale, float time,
                                                std::function<void(P*)> callback);

    float shadowDistance() const { return _shadowDistance; }
    LevelGameData* level() const { return _levelGameData.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

    LevelHandle _levelGameData;
    LevelDifficultyData _levelDifficultyData;

private:
    friend struct PieceGroupOps;
    friend struct PieceEffectOps;
    static constexpr bool kShaped = std::is_same_v<P, PieceForRound>;
    P& self() { return static_cast<P&>(*this); }
    const P& self() const { return static_cast<const P&>(*this); }
    void AdoptLevel();
    void LeaveGroup();

    float _shadowDistance = 0;
    float _targetScale = 0;
    engine::Vector3 _targetLocalPosition;
    std::unique_ptr<Links> _correlationPieceTable;
    std::shared_ptr<Group> group_;
};

// A grid piece, keyed by its home cell; its links by side.
class Piece : public PieceOf<Piece> {
public:
    // Scene references (set by the template): the shader-mode graphics.
    engine::Ref<JigsawPieceGraphic> pieceGraphic;
    engine::Ref<JigsawPieceGraphic> _clickMask;

    engine::Vector2 Key() const { return TemplateData.Pos; }

    engine::Vector2 Pos2LocalPosition(engine::Vector2 cell) const;
    engine::Vector2 LocalPosition2Pos(engine::Vector2 localPosition) const;
    engine::Vector2 GetStandardLocalPosition() const;
    engine::Vector2 GetStandardLocalPositionWithTargetPosition(engine::Vector2 localPosition) const;
    engine::Vector3 GetCompletePosition() const;
    // Home, unturned and, on main-path levels, within the snap radius.
    bool CheckComplete() const;

    void SetSize(engine::Vector2 pieceSize, float value);
    engine::Rect GetUVRect() const;
    void SetTopUI(bool) {}
    // Flies the group home and locks it; the flight's seconds (PieceEffects.cpp).
    float Hint(std::function<void()> callback);

    // The image and click mask in use (the shader-mode graphics, or the atlas-mode images).
    engine::Graphic* refPiece() const;
    engine::Graphic* refPieceMask() const;
    bool atlasMode() const { return atlasMode_; }

protected:
    void Awake() override;

private:
    friend class PieceOf<Piece>;
    // The kind's steps of LoadPiece: the picture, then the links its record holds.
    void LoadPicture();
    void LoadLinks();
    void Relink(bool flag, engine::Vector2 cell, int key);
    // Records the link to a newly joined neighbour on the side it lies.
    void Link(Piece* piece);

    engine::Ref<engine::RawImage> _pieceRawImage;
    engine::Ref<engine::RawImage> _clickMaskRawImage;
    bool atlasMode_ = false;
};

// A shaped piece, keyed by its image cell; its links by neighbour id.
class PieceForRound : public PieceOf<PieceForRound> {
public:
    // Scene references (set by the template).
    engine::Ref<engine::RawImage> rawIcon;
    engine::Ref<engine::RawImage> _clickMask;
    // The image's material while lifted or flying home.
    engine::Material TopUI;
    // The image's material while a flash or border shows over it.
    engine::Material mAlphaClipMaterial = engine::Material::AlphaClip(0.5f);

    engine::Vector2 Key() const;

    engine::Vector2 GetStandardLocalPosition() const;
    engine::Vector2 GetStandardLocalPositionWithTargetPosition(engine::Vector2 p) const { return p; }
    engine::Vector3 GetCompletePosition() const;
    // Home within one unit, unturned.
    bool CheckComplete() const;

    void SetSize(engine::Vector2 pieceSize, float value);
    engine::Vector2 GetAnchorMin() const;
    engine::Vector2 GetAnchorMax() const;
    engine::Vector3 GetLocalScale() const;
    engine::Vector2 GetTemplateSize() const;
    engine::Vector2 GetRectTransSize() const;
    void SetTopUI(bool isTop);
    // Flies each member home at its own time and locks it; the longest time (PieceEffects.cpp).
    float Hint();

    // The image and click mask.
    engine::Graphic* refPiece() const;
    engine::Graphic* refPieceMask() const;

private:
    friend class PieceOf<PieceForRound>;
    void LoadPicture();
    void LoadLinks();
    void Link(PieceForRound* piece);
};

extern template class PieceEffectsOf<Piece>;
extern template class PieceEffectsOf<PieceForRound>;
extern template class PieceOf<Piece>;
extern template class PieceOf<PieceForRound>;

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
