#pragma once
// The resting and dragged states of a loose piece, for both piece kinds.
#include "board/core/PieceStateMachine.h"

namespace tessavel {

class PieceStateNormal : public PieceState {};
class PieceStateDrag : public PieceState {};
class PieceStateNormalForRound : public PieceStateForRound {};
class PieceStateDragForRound : public PieceStateForRound {};

}  // namespace tessavel
