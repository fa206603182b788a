#pragma once
// The drop shadow a lifted piece casts on the board: a flat copy of the piece's image a little
// right of and below the piece, following it every frame. The board view pools the shadow objects
// under its shadow layer and binds one to each lifted piece; binding copies shape, size, turn and
// scale, the tint and transparency are the template's own. Main thread only.
#include "board/core/Piece.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RawImage.h"
#include "framework/EventManager.h"

namespace engine {
class AssetStore;
}  // namespace engine

namespace tessavel {

class JigsawPieceGraphic;

// The code-built shadow templates.
inline constexpr const char* kPieceShadowTemplate = "Game/PieceShadow";
inline constexpr const char* kPieceShadowForRoundTemplate = "Game/PieceShadowForRound";
void RegisterPieceShadowTemplates(engine::AssetStore& store);

class PieceShadow : public engine::Behaviour {
public:
    // The template's shadow image, used as it is in shader mode.
    engine::Ref<JigsawPieceGraphic> _icon;

    void BindPiece(Piece* piece);
    // Follows the bound piece: 1/15 of the image to the right and below, on the turned piece.
    void UpdateShadowPosition();
    void OnUpdateDragPieceShadowScale(const EventObject& data);
    void OnUpdateDragPieceShadowPositionAndScale(const EventObject& data);

    Piece* bindPiece() const { return _bindPiece.get(); }
    // The image shown: the template's, or the raw image that replaced it in atlas mode.
    engine::Graphic* refIcon() const { return _refIcon.get(); }
    engine::RawImage* iconRawImage() const { return _iconRawImage.get(); }

protected:
    void Awake() override;
    void Update() override { UpdateShadowPosition(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { _bindPiece = {}; }

private:
    engine::Ref<Piece> _bindPiece;
    engine::Ref<engine::Graphic> _refIcon;
    engine::Ref<engine::RawImage> _iconRawImage;
};

class PieceShadowForRound : public engine::Behaviour {
public:
    engine::Ref<engine::RawImage> _icon;

    void BindPiece(PieceForRound* piece);
    void UpdateShadowPosition();
    void OnUpdateDragPieceShadowScale(const EventObject& data);
    void OnUpdateDragPieceShadowPositionAndScale(const EventObject& data);

    PieceForRound* bindPiece() const { return _bindPiece.get(); }

protected:
    void Update() override { UpdateShadowPosition(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { _bindPiece = {}; }

private:
    engine::Ref<PieceForRound> _bindPiece;
};

}  // namespace tessavel
