#pragma once
// The states of a dropped or turned piece on its way to the put decision, for both piece kinds.
// Put lays the group back on the board and runs the decision, which switches it on before the
// entry returns. Rotate turns the whole group a quarter turn clockwise about the tapped piece in
// 0.2 s and then runs the same decision, so a turn can lock a group home. Neither takes touches:
// while one is current the input lock runs.
#include "board/core/PieceStateMachine.h"
#include "engine/tween/Tween.h"

namespace tessavel {

// How long the quarter turn takes.
inline constexpr float kRotateTime = 0.2f;

class PieceStatePut : public PieceState {
public:
    void OnEnter(Piece* owner, StateMachine* stateMachine, int stateValue) override;
};

class PieceStateRotate : public PieceState {
public:
    void OnEnter(Piece* owner, StateMachine* stateMachine, int stateValue) override;

protected:
    void OnDestroy() override;

private:
    void EndTurn();
    engine::Tweener turn_;
};

class PieceStatePutForRound : public PieceStateForRound {
public:
    void OnEnter(PieceForRound* owner, StateMachineForRound* stateMachine, int stateValue) override;
};

class PieceStateRotateForRound : public PieceStateForRound {
public:
    void OnEnter(PieceForRound* owner, StateMachineForRound* stateMachine, int stateValue) override;

protected:
    void OnDestroy() override;

private:
    void EndTurn();
    engine::Tweener turn_;
};

}  // namespace tessavel
