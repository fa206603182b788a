#pragma once
// The state of a piece that sits home and is locked, for both piece kinds.
#include "board/core/PieceStateMachine.h"

namespace tessavel {

class PieceStateComplete : public PieceState {};
class PieceStateCompleteForRound : public PieceStateForRound {};

}  // namespace tessavel
