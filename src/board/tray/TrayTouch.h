#pragma once
// The tray's touch surface on either piece kind, drawn and hit above the tray's list: it forwards
// scroll drags to the tray's scroll view, reports long presses on cells, turns a drag that rises
// more than 40 canvas units from a cell into a board piece (which then receives the rest of the
// gesture), and, while a single loose piece is dragged, tells the tray whether it is inside the
// tray band (its slot moves there) or above it (its slot goes).
//
// The fling at the end of a scroll is measured from the last change of vertical direction, or
// from the start of this gesture when there was none; a release in the same instant as the mark
// gives no velocity.
//
// The kinds (PieceBoxContent, PieceBoxContentForRound) differ in what is theirs (TrayKindSteps.h):
// a grid long press truncates toward the cell under it, a shaped one sums the cells' widths
// (nothing inside the left padding, no cancel without a press); a shaped drag from the tray starts
// the tray's direction memory afresh; and pieces over the tray or just pulled out show at the tray
// scale × 1.2, the grid's one for every piece, the shaped one matching their cell's picture.
#include "board/core/LevelHandle.h"
#include "board/tray/TrayBox.h"
#include "board/tray/TrayMath.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/EventManager.h"

namespace tessavel {

class PieceBox;
class PieceBoxForRound;

// The tray class of each kind, as the touch surface holds it.
template <class K>
struct TrayOf;
template <>
struct TrayOf<GridTray> {
    using Box = PieceBox;
};
template <>
struct TrayOf<ShapedTray> {
    using Box = PieceBoxForRound;
};

template <class K>
class TrayTouch : public engine::Behaviour,
                  public engine::IInitializePotentialDragHandler,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler {
public:
    using PieceType = typename K::PieceType;
    using Box = typename TrayOf<K>::Box;

    // Canvas units a drag must rise from a cell before the piece comes out.
    static constexpr float kPullOutDistance = 40.0f;

    engine::Ref<engine::ScrollRect> scrollPieceBox;
    engine::Ref<Box> pieceBox;

    void OnInitializePotentialDrag(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    void OnRealPieceOnDrag(const EventObject& data);

    int dragIndex() const { return _dragIndex; }
    bool isDragItem() const { return _isDragItem; }
    PieceType* linkPiece() const { return _linkPiece.get(); }
    int longPressIndex() const { return _longPressIndex; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Ref<PieceType> _linkPiece;
    bool _isDragItem = false;
    traymath::Fling _fling;
    engine::Vector2 _startDragPosition;
    int _dragIndex = -1;
    LevelHandle _levelGameData;
    int _longPressIndex = -1;
};

extern template class TrayTouch<GridTray>;
extern template class TrayTouch<ShapedTray>;

// The board piece of the level's tray of kind K pulled out of tray cell dragIndex, under the cell
// at the tray scale × 1.2; none without a level or such a tray, for a negative index, while
// another piece of the kind is pulled out, or when no cell of that index is on screen.
template <class K>
typename K::PieceType* PullOutOfTray(int dragIndex);

namespace GameTools {
// The kinds' names of PullOutOfTray.
Piece* CheckCreateDragPiece(int dragIndex);
PieceForRound* CheckCreateDragPieceForRound(int dragIndex);
// The width of tray cell `index`: pieceMaxHeight on grid levels; on shaped levels pieceMaxHeight
// − 20 for an index of the shaped tray list, else 0; 0 without a level.
float GetPieceWidthInPieceBox(int index, float pieceMaxHeight);
}  // namespace GameTools

}  // namespace tessavel
