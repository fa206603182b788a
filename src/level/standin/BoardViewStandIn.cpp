#include "level/standin/BoardViewStandIn.h"

#include <type_traits>
#include <unordered_map>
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
    for (P* piece : pieces) {
        if (board) piece->transform()->SetParent(board, false);
        piece->LoadPiece();
    }
    if constexpr (std::is_same_v<P, Piece>) {
        // A grid piece's group search gives every member of its group the same group, and its
        // sibling packing leaves a packed group as it is: of the searches run for each piece in
        // turn, only those from a group's first and last member change anything (the first packs
        // the group, the last one's search order is the group's member order). On a big board a
        // search for every member of a big group costs seconds.
        struct Searched {
            P* first;
            P* last;
        };
        std::unordered_map<const void*, Searched> groups;
        for (P* piece : pieces) {
            if (piece->group())
                if (auto it = groups.find(piece->group().get()); it != groups.end()) {
                    it->second.last = piece;
                    continue;
                }
            piece->FindJointPieces();
            groups[piece->group().get()] = {piece, piece};
        }
        for (P* piece : pieces)
            if (auto it = groups.find(piece->group().get()); it != groups.end() && it->second.last == piece) {
                const bool again = it->second.first != piece;
                groups.erase(it);
                if (again) piece->FindJointPieces();
            }
    } else {
        // A shaped piece's packing moves its group on at each search, so every one is run.
        for (P* piece : pieces) piece->FindJointPieces();
    }
}
}  // namespace

void BoardViewStandIn::LoadPieces(LevelGameData& level) {
    engine::Transform* board = level.ScaleRoot.get();
    if (level.PieceTable) LoadAll<Piece>(*level.PieceTable, board);
    if (level.PieceTableForRound) LoadAll<PieceForRound>(*level.PieceTableForRound, board);
}


using engine::Vector2;

BoardViewStandIn* BoardViewStandIn::Create(engine::Transform* parent, LevelGameData& level,
                                           Vector2 pictureSize) {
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
