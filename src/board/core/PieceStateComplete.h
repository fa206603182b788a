#pragma once
// The state of a piece that sits home and is locked, for both piece kinds. Entering it records the
// piece as finished, sends it behind the loose pieces and tells the board view and the in-level
// screen what the lock finished: the locked area, the whole board, the frame. While a piece is in
// it, a press fades every locked piece until the in-level screen sees no finger down.
//
// Each state keeps its piece in the level's CompleteCount while it is current: counted in on entry
// and initialisation, counted out when left, when SetState puts another state in its place and
// when destroyed. The count follows the state, not whoever switched to it.
#include "board/core/LevelHandle.h"
#include "board/core/PieceStateMachine.h"
#include "engine/core/Vector.h"
#include "engine/ui/EventData.h"

namespace tessavel {

// The payload of "PlayBoderAnim": the cell the frame ripple starts from and whether it plays the
// frame-complete sound.
struct BorderAnimData {
    engine::Vector2 Pos;
    bool PlaySound = false;
};

// The state's hold on the level's count of Complete pieces.
class CompleteTally {
public:
    // Counts the piece in (once) in the level in play.
    void CountIn(LevelGameData* level, bool frame);
    // Counts it out of the level it was counted in, when that is still open.
    void CountOut();
    bool counted() const { return counted_; }

private:
    LevelHandle level_;
    bool counted_ = false;
    bool frame_ = false;
};

class PieceStateComplete : public PieceState, public engine::IPointerDownHandler {
public:
    void OnEnter(Piece* owner, StateMachine* stateMachine, int stateValue) override;
    void OnInit(Piece* owner) override;
    void OnLeave() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void CountIn();
    CompleteTally tally_;
};

class PieceStateCompleteForRound : public PieceStateForRound, public engine::IPointerDownHandler {
public:
    void OnEnter(PieceForRound* owner, StateMachineForRound* stateMachine, int stateValue) override;
    void OnInit(PieceForRound* owner) override;
    void OnLeave() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void CountIn();
    CompleteTally tally_;
};

}  // namespace tessavel
