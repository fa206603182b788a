#pragma once
// The board pieces as the level model's tables hold them: a grid piece keyed by its home cell and
// a shaped piece keyed by its image cell, each with its template and its save entry. Their
// behaviour (loading, states, placing) comes with the piece code; the model needs only what is
// here. Pieces are pooled scene objects: the tables keep weak handles.
#include "board/templates/PieceMaskData.h"
#include "engine/core/Behaviour.h"
#include "persistence/records/LevelGameData.h"

namespace tessavel {

class Piece : public engine::Behaviour {
public:
    PieceMaskData TemplateData;
    // The piece's entry in the board record's piece map; the record owns it.
    PieceGameData* LevelData = nullptr;

    // Writes the piece's state and position into its save entry: a state between moves is stored
    // as Normal, and the position is the piece's local position.
    virtual void SavePieceData();
};

class PieceForRound : public engine::Behaviour {
public:
    PieceMaskDataForRound TemplateData;
    PieceGameData* LevelData = nullptr;

    virtual void SavePieceData();
};

}  // namespace tessavel
