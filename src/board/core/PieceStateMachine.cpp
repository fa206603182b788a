/*
 * Maps a state id to its pool key, and that key to a behaviour on the piece's object. The state
 * machine asks a factory only when its pool holds no live state for the key, then stores the
 * result; entering or initialising that state runs FetchLevel.
 */
#include "board/core/PieceStateMachine.h"

#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "board/core/PieceStateComplete.h"
#include "board/core/PieceStateNormal.h"
#include "board/core/PieceStatePut.h"

namespace tessavel {

const char* PieceStateName(PieceStateID id) {
    switch (id) {
        case PieceStateID::Normal:
            return "Normal";
        case PieceStateID::Drag:
            return "Drag";
        case PieceStateID::Put:
            return "Put";
        case PieceStateID::Rotate:
            return "Rotate";
        case PieceStateID::InBox:
            return "InBox";
        case PieceStateID::Complete:
            return "Complete";
    }
    // A value outside the cases shares the normal state's key.
    return "Normal";
}

template <class P>
void BasicPieceState<P>::FetchLevel() {
    // Again once the level it held was left: states live as long as their pooled piece.
    if (level_) return;
    // With no current level the handle stays empty, and the next entry or initialisation tries
    // again.
    if (LevelGameData* level = CurrentLevelGameData()) level_ = level->Handle();
}

// FetchLevel's body is visible only here, so another piece type needs its own instantiation.
template class BasicPieceState<Piece>;
template class BasicPieceState<PieceForRound>;

PieceState* PieceStateFactory::Create(const std::string& stateID, engine::GameObject* owner) {
    if (!owner) return nullptr;
    if (stateID == "Normal") return owner->GetOrAddComponent<PieceStateNormal>();
    if (stateID == "Drag") return owner->GetOrAddComponent<PieceStateDrag>();
    if (stateID == "Put") return owner->GetOrAddComponent<PieceStatePut>();
    if (stateID == "Rotate") return owner->GetOrAddComponent<PieceStateRotate>();
    if (stateID == "Complete") return owner->GetOrAddComponent<PieceStateComplete>();
    // "InBox" ends here; DisableAllBut compares pointers, so a behaviour pooled under two keys is
    // not disabled through the other.
    return owner->GetOrAddComponent<PieceStateNormal>();
}

PieceStateForRound* PieceStateFactoryForRound::Create(const std::string& stateID, engine::GameObject* owner) {
    if (!owner) return nullptr;
    // AddComponent adds another behaviour on each call, so it is the pool that holds a key to one.
    if (stateID == "Normal") return owner->AddComponent<PieceStateNormalForRound>();
    if (stateID == "Drag") return owner->AddComponent<PieceStateDragForRound>();
    if (stateID == "Put") return owner->AddComponent<PieceStatePutForRound>();
    if (stateID == "Rotate") return owner->AddComponent<PieceStateRotateForRound>();
    if (stateID == "Complete") return owner->AddComponent<PieceStateCompleteForRound>();
    return owner->AddComponent<PieceStateNormalForRound>();
}

}  // namespace tessavel
