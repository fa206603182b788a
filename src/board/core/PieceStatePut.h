#pragma once
// The states of a dropped or turned piece on its way to the put decision, for both piece kinds.
#include "board/core/PieceStateMachine.h"

namespace tessavel {

class PieceStatePut : public PieceState {};
class PieceStateRotate : public PieceState {};
class PieceStatePutForRound : public PieceStateForRound {};
class PieceStateRotateForRound : public PieceStateForRound {};

}  // namespace tessavel
