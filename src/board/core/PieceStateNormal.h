#pragma once
// The resting and dragged states of a loose piece, for both piece kinds. A resting piece (also one
// still in the tray) takes the press ripple, the tap that turns it and the drag begin that lifts
// its whole joined group; entering it runs the join test of every member and locks a group that
// sits home. The dragged state moves the lifted group under the finger and, when the finger
// lifts or a second one lands, hands the piece back to the tray, lays the group into a block slot
// or puts it down. The engine's pointer events reach only the enabled state.
#include <vector>

#include "board/core/PieceStateMachine.h"
#include "engine/core/Vector.h"
#include "engine/ui/EventData.h"

namespace tessavel {

// Held round a loop that switches the members of one group to Normal one after another with
// nothing else in between. Within it a grid entry that follows an entry of the same, unchanged
// group (same table, same members, no transform moved, no join test changed anything) compares
// only the owner and its neighbours with their last join test; the others are known unchanged.
// The join tests that run, and their order, are those of the plain entry.
class NormalEntryBatch {
public:
    NormalEntryBatch();
    ~NormalEntryBatch();
    NormalEntryBatch(const NormalEntryBatch&) = delete;
    NormalEntryBatch& operator=(const NormalEntryBatch&) = delete;
};

class PieceStateNormal : public PieceState,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler,
                         public engine::IPointerClickHandler,
                         public engine::IBeginDragHandler,
                         public engine::IDragHandler {
public:
    void OnEnter(Piece* owner, StateMachine* stateMachine, int stateValue) override;
    void OnInit(Piece* owner) override;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData&) override {}
    void OnPointerClick(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData&) override {}
};

class PieceStateDrag : public PieceState, public engine::IDragHandler, public engine::IEndDragHandler {
public:
    void OnEnter(Piece* owner, StateMachine* stateMachine, int stateValue) override;

    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    // Moves the group's container under the pointer; with sendEvent tells the tray and the shadows.
    void UpdatePiecePosition(const engine::PointerEventData& e, bool sendEvent);
    // Ends the drag where the group is, without a final move.
    void ForceEnd();

    // Block levels: a group dropped while it lay on the board goes into a free slot below the
    // board, or is put.
    void CheckBlockLastBackToBottom();
    // Lays the group into a block slot: realIndex when it is free, else the slot it came from (-1:
    // always that one).
    void BlockBackResPosition(int realIndex);

    // The finger taken at entry; -1 while no drag runs.
    int dragPointerId() const { return _dragPointerId; }

protected:
    void Update() override;

private:
    void EndDrag(const engine::PointerEventData* e);
    int _dragPointerId = -1;
};

class PieceStateNormalForRound : public PieceStateForRound,
                                 public engine::IPointerDownHandler,
                                 public engine::IPointerUpHandler,
                                 public engine::IPointerClickHandler,
                                 public engine::IBeginDragHandler,
                                 public engine::IDragHandler {
public:
    void OnEnter(PieceForRound* owner, StateMachineForRound* stateMachine, int stateValue) override;
    void OnInit(PieceForRound* owner) override;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData&) override {}
    void OnPointerClick(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData&) override {}
};

class PieceStateDragForRound : public PieceStateForRound,
                               public engine::IDragHandler,
                               public engine::IEndDragHandler {
public:
    void OnEnter(PieceForRound* owner, StateMachineForRound* stateMachine, int stateValue) override;

    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void UpdatePiecePosition(const engine::PointerEventData& e, bool sendEvent);
    void ForceEnd();

    int dragPointerId() const { return _dragPointerId; }

protected:
    void Update() override;

private:
    void EndDrag(const engine::PointerEventData* e);
    int _dragPointerId = -1;
};

}  // namespace tessavel
