/*
 * Makes the board view that fits the level's kind and answers for it. Create puts this component
 * on the view's own object and fills one of gridView_ and roundView_; loading, save counts and
 * flushes are then passed on to whichever is set. LoadPieces works on the level's piece tables
 * alone and does not touch the view.
 */
#include "board/standin/BoardViewStandIn.h"

#include <vector>

#include "board/core/LevelGameData.h"
#include "board/core/MoveExecution.h"
#include "board/view/GameView.h"
#include "board/view/GameViewForRound.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace tessavel {

namespace {
template <class P, class Table>
void LoadAll(const Table& table, engine::Transform* board) {
    std::vector<P*> pieces;
    for (auto& [key, ref] : table)
        if (P* piece = ref.get()) pieces.push_back(piece);
    // Loading is a pass of its own, since a piece may be joined to one that comes later in the
    // table's order and must be loaded before FindJointPieces runs.
    for (P* piece : pieces) {
        if (board) piece->transform()->SetParent(board, false);
        piece->LoadPiece();
    }
    for (P* piece : pieces) piece->FindJointPieces();
}
}  // namespace

void BoardViewStandIn::LoadPieces(LevelGameData& level) {
    // Without a ScaleRoot the pieces keep their present parent but are still loaded and joined.
    engine::Transform* board = level.ScaleRoot.get();
    if (level.PieceTable) LoadAll<Piece>(*level.PieceTable, board);
    if (level.PieceTableForRound) LoadAll<PieceForRound>(*level.PieceTableForRound, board);
}


using engine::Vector2;

BoardViewStandIn* BoardViewStandIn::Create(engine::Transform* parent, LevelGameData& level,
                                           Vector2 pictureSize) {
    // The kind is settled here once. A level that changed between grid and shaped afterwards would
    // need a new view.
    if (!level.IsRound()) {
        GameView* grid = GameView::Create(parent, level, pictureSize);
        auto* view = grid->gameObject()->AddComponent<BoardViewStandIn>();
        view->gridView_ = grid;
        view->_rectLayerDown = grid->boardLayer();
        view->_rectLayerUp = grid->upperLayer();
        return view;
    }
    GameViewForRound* round = GameViewForRound::Create(parent, level, pictureSize);
    engine::GameObject* go = round->gameObject();
    auto* view = go->AddComponent<BoardViewStandIn>();
    view->roundView_ = round;
    view->_rectLayerDown = round->boardLayer();
    view->_rectLayerUp = round->upperLayer();
    return view;
}

GameView* BoardViewStandIn::gridView() const {
    return gridView_.get();
}

GameViewForRound* BoardViewStandIn::roundView() const {
    return roundView_.get();
}

void BoardViewStandIn::LoadGameView() {
    if (gridView_) gridView_->LoadGameView();
    if (roundView_) roundView_->LoadGameView();
}

// A grid view's answer is final, the shaped view is asked only when there is none, and with
// neither the count is 0.
int BoardViewStandIn::savesMade() const {
    if (gridView_) return gridView_->savesMade();
    return roundView_ ? roundView_->savesMade() : 0;
}

bool BoardViewStandIn::HasPendingSave() const {
    if (gridView_) return gridView_->HasPendingSave();
    return roundView_ && roundView_->HasPendingSave();
}

void BoardViewStandIn::FlushPendingSave() {
    if (gridView_) gridView_->FlushPendingSave();
    if (roundView_) roundView_->FlushPendingSave();
}

void BoardViewStandIn::AddNewJoinPiece(PieceForRound* first, PieceForRound* second) {
    GameTools::AddNewJoinPiece(first, second);
}

}  // namespace tessavel
