#include "board/core/Piece.h"

#include "engine/core/Transform.h"

namespace tessavel {

namespace {
void StorePiece(PieceGameData* data, const engine::Transform* transform) {
    if (!data) return;
    const auto state = static_cast<PieceStateID>(data->PieceState);
    if (state != PieceStateID::Normal && state != PieceStateID::Complete)
        data->PieceState = static_cast<std::int32_t>(PieceStateID::Normal);
    if (transform) {
        const engine::Vector3 p = transform->localPosition();
        data->Position = {p.x, p.y};
    }
}
}  // namespace

void Piece::SavePieceData() {
    StorePiece(LevelData, transform());
}
void PieceForRound::SavePieceData() {
    StorePiece(LevelData, transform());
}

}  // namespace tessavel
