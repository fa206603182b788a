#pragma once
// A stand-in that builds the board view of either board kind and answers for it: a grid board is
// handed to GameView, a shaped board to GameViewForRound. The stand-in sits on the view's object so callers
// can keep finding it.
#include "board/core/LevelHandle.h"
#include "board/core/Piece.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Vector.h"

namespace engine {
class RectTransform;
class RawImage;
}  // namespace engine

namespace tessavel {

class GameView;
class GameViewForRound;
class LevelGameData;

class BoardViewStandIn : public engine::Behaviour {
public:
    // The view under `parent`, a `pictureSize` board centred on it, written into the level model.
    static BoardViewStandIn* Create(engine::Transform* parent, LevelGameData& level,
                                    engine::Vector2 pictureSize);

    void LoadGameView();

    engine::RectTransform* boardLayer() const { return _rectLayerDown.get(); }
    engine::RectTransform* upperLayer() const { return _rectLayerUp.get(); }
    // How many board saves the view's timer has made.
    int savesMade() const;
    bool HasPendingSave() const;
    void FlushPendingSave();
    // The board view the board was handed to; null for the other kind.
    GameView* gridView() const;
    GameViewForRound* roundView() const;

    // The shaped group merge (GameTools::AddNewJoinPiece).
    static void AddNewJoinPiece(PieceForRound* first, PieceForRound* second);

    // Every piece of the level's table under its board layer (the level's ScaleRoot, when there
    // is one), loaded, then every group rebuilt from the pieces' links: a board without the
    // in-level screen, for tests and benchmarks.
    static void LoadPieces(LevelGameData& level);

private:
    engine::Ref<engine::RectTransform> _rectLayerDown;
    engine::Ref<engine::RectTransform> _rectLayerUp;
    engine::Ref<GameView> gridView_;
    engine::Ref<GameViewForRound> roundView_;
};

}  // namespace tessavel
