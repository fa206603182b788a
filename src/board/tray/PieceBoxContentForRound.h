#pragma once
// The shaped tray's touch surface, the twin of PieceBoxContent: the same scroll, pull-out and
// band test, with the shaped tray's differences: a long press finds its cell by summed widths
// (nothing inside the left padding, no cancel without a press), a drag from the tray starts the
// tray's direction memory afresh, and pieces over the tray or just pulled out show at the scale
// that matches their cell's picture × 1.2.
#include "board/core/LevelHandle.h"
#include "board/tray/TrayMath.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/EventManager.h"

namespace tessavel {

class PieceForRound;
class PieceBoxForRound;

class PieceBoxContentForRound : public engine::Behaviour,
                                public engine::IInitializePotentialDragHandler,
                                public engine::IBeginDragHandler,
                                public engine::IDragHandler,
                                public engine::IEndDragHandler,
                                public engine::IPointerDownHandler,
                                public engine::IPointerUpHandler {
public:
    static constexpr float kPullOutDistance = 40.0f;

    engine::Ref<engine::ScrollRect> scrollPieceBox;
    engine::Ref<PieceBoxForRound> pieceBox;

    void OnInitializePotentialDrag(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    void OnRealPieceOnDrag(const EventObject& data);

    int dragIndex() const { return _dragIndex; }
    bool isDragItem() const { return _isDragItem; }
    PieceForRound* linkPiece() const { return _linkPiece.get(); }
    int longPressIndex() const { return _longPressIndex; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Ref<PieceForRound> _linkPiece;
    bool _isDragItem = false;
    traymath::Fling _fling;
    engine::Vector2 _startDragPosition;
    int _dragIndex = -1;
    LevelHandle _levelGameData;
    int _longPressIndex = -1;
};

namespace GameTools {
// The shaped board piece pulled out of tray cell dragIndex, under the cell at the scale matching
// the cell's picture × 1.2; none without a level, for a negative index, while another shaped
// piece is pulled out, or when no cell of that index is on screen.
PieceForRound* CheckCreateDragPieceForRound(int dragIndex);
}  // namespace GameTools

}  // namespace tessavel
