#pragma once
// What both board views do alike on their own piece kind (GameView on grid pieces, GameViewForRound
// on shaped ones): the shadow pool and the shadows shown for a pulled-out piece or a lifted group,
// the lift into the drag layer and the put-down onto the board layer, the drop of everything still
// lifted, the removal of the pieces, the layer sort of finished groups a frame after a group comes
// to rest, and the start of the frame wave (one at a time, its sound and its first piece). What differs between the kinds stands
// in BoardViewSteps<P>: the shadow type and template, the piece table and its key, a block slot's
// scale (grid pieces only), what the sort does first and where it draws each member. The join test,
// the join blink and the frame wave's walk are each view's own.
#include <cstddef>
#include <type_traits>
#include <vector>

#include "board/core/Piece.h"
#include "board/core/PieceShadow.h"
#include "board/core/PieceStateComplete.h"
#include "board/view/BoardViewBase.h"
#include "engine/core/Vector.h"
#include "engine/routine/Routine.h"
#include "framework/EventManager.h"

namespace tessavel {

// The kind's own steps (BoardViewKind.cpp).
template <class P>
struct BoardViewSteps;

// The shadow the view binds to a piece of kind P.
template <class P>
using BoardShadowOf = std::conditional_t<std::is_same_v<P, Piece>, PieceShadow, PieceShadowForRound>;

template <class P>
class BoardViewOf : public BoardViewBase {
public:
    using Steps = BoardViewSteps<P>;
    using Shadow = BoardShadowOf<P>;

    // Destroys every piece of the view's kind on the board and drag layers.
    void HideGameView();

    // Handlers (registered while enabled, BoardViewLift.h).
    void OnPickUpGameView(const EventObject& data);
    void OnPickUpGameViewSingle(const EventObject& data);
    void OnPlaceGameView(const EventObject& data);
    void OnCheckPieceOnDrag(const EventObject& data);
    void OnShowShadow(const EventObject& data);
    void OnShowAllShadow(const EventObject& data);
    void OnShadowDrag(const engine::Vector2& position);
    void OnHideShadow(const EventObject& data);
    void OnSortPieceShadowLayer(const EventObject& data);
    void OnPlayBoderAnim(const BorderAnimData& data);

    // Shadows: one from the pool (made when it is empty), and all shown ones back to it.
    Shadow* GetOnePieceShadow();
    void RecyclePieceShadows();
    const std::vector<engine::Ref<Shadow>>& shownShadows() const { return _pieceShadows; }

protected:
    BoardViewOf();
    // Lets go of the frame, the save and the shadows.
    void ReleaseKindView();
    // The frame wave from the piece that finished the frame.
    virtual engine::Routine PlayBorderAnim(BorderAnimData data) = 0;
    // The wave's start, once the frame is found finished: the finish sound when the wave asks for
    // it and the level plays it (normal levels, event levels, and blank-mode levels where the
    // kind's steps say so), and the piece the wave starts from (null without a level or that
    // piece).
    P* StartBorderWave(const BorderAnimData& data);

private:
    void PickUp(P* piece, bool keepWorld);
    void ShowShadows(P* piece, bool wholeGroup);
    engine::Routine SortPieceShadowLayer();

    std::vector<engine::Ref<Shadow>> _pieceShadowRecycles;
    std::vector<engine::Ref<Shadow>> _pieceShadows;
};

extern template class BoardViewOf<Piece>;
extern template class BoardViewOf<PieceForRound>;

}  // namespace tessavel
