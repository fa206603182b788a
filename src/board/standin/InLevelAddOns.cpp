/*
 * Adds to a level's panel what its type of level needs: a win check on the board for tiles and
 * rings, a win check with a banner for blocks, an area choice for shaped boards. AddTo takes the
 * type from the current level, so that level has to be set first; without one it adds nothing. It
 * also leaves the panel a callback that reports the board as shown once the entry is over.
 */
#include "board/standin/InLevelAddOns.h"

#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "board/standin/LevelScreenStandIn.h"
#include "board/standin/LoadingStandIn.h"
#include "board/standin/RingStandIn.h"
#include "board/standin/TukuaiStandIn.h"
#include "board/standin/WinFlightStandIn.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/ui/RectNodes.h"
#include "level/screen/GameScreenRules.h"
#include "level/screen/GameUIPanel.h"

namespace tessavel::InLevelAddOns {

namespace {
using T = ActivityLevelType;

bool IsBlock(T type) { return type == T::Block || type == T::CanjuBlock; }
bool IsRing(T type) { return type == T::Ring || type == T::CompAllLevelGamePlayRing; }

// True when the box list and the block table are empty or missing and every entry of the piece
// table is Complete. A missing or empty piece table gives false, so a level without pieces cannot
// count as won.
bool AllBlocksHome(const LevelGameData& level) {
    if ((level.BlockBoxList && !level.BlockBoxList->empty()) ||
        (level.BlockPieceTable && !level.BlockPieceTable->empty()) || !level.PieceTable || level.PieceTable->empty())
        return false;
    for (const auto& [cell, ref] : *level.PieceTable) {
        const Piece* p = ref.get();
        // An empty reference or a piece without a record counts as unfinished here, whereas
        // CutBoardStandIn::EveryPieceComplete passes over empty references.
        if (!p || !p->LevelData || p->LevelData->PieceState != int(PieceStateID::Complete)) return false;
    }
    return true;
}

// A block level's win check and its banner, until the win screen lands.
class BlockWonHost : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> wonBanner;
    void OnCheckWin(const EventObject&) {
        LevelGameData* level = CurrentLevelGameData();
        // GameEnd doubles as the guard against a second win: once it is set, later checks return
        // here.
        if (!level || level->GameEnd || !AllBlocksHome(*level)) return;
        level->GameEnd = true;
        if (auto* banner = wonBanner.get()) {
            banner->transform()->SetAsLastSibling();
            banner->SetActive(true);
        }
    }

protected:
    void OnEnable() override {
        EventManager::Instance().RegisterEvent(EventName::CheckWin, this, &BlockWonHost::OnCheckWin);
    }
    void OnDisable() override {
        EventManager::Instance().UnRegisterEvent(EventName::CheckWin, this, &BlockWonHost::OnCheckWin);
    }
};

void AddBlockWon(engine::Transform* root) {
    engine::RectTransform* won = RectNode("BlockWon", root, {720, 140}, {0, 560});
    auto* image = won->gameObject()->AddComponent<engine::Image>();
    image->SetColor(engine::Color(0.3f, 0.75f, 0.35f, 1));
    image->SetRaycastTarget(false);
    won->gameObject()->SetActive(false);
    // The host sits on the root, not on the banner. The banner starts inactive, and a component on
    // it would not be enabled and so would not hear CheckWin.
    root->gameObject()->AddComponent<BlockWonHost>()->wonBanner = won->gameObject();
}

// Null when the panel is of neither type or has no view yet, since a dynamic_cast of null is null
// again.
engine::RectTransform* BoardOf(GameScreenPanel& panel) {
    engine::Transform* view = nullptr;
    if (auto* grid = dynamic_cast<GameUIPanel*>(&panel); grid && grid->gameView()) view = grid->gameView()->transform();
    if (auto* round = dynamic_cast<GameForRoundUIPanel*>(&panel); round && round->gameView())
        view = round->gameView()->transform();
    return dynamic_cast<engine::RectTransform*>(view);
}

template <class S>
void AddCutBoardCheck(GameScreenPanel& panel) {
    engine::RectTransform* board = BoardOf(panel);
    if (!board) return;
    engine::Ref<S> check(S::Add(board->gameObject()));
    // The kind's own report when its options set one, else the loading stand-in's.
    panel.SetOnEntryOver([check] {
        S* s = check.get();
        if (!s) return;
        if (const auto& built = s->options().built)
            built(true);
        else if (const auto& loaded = LoadingStandIn::Options().built)
            loaded(true);
    });
}
}  // namespace

void AddTo(GameScreenPanel& panel) {
    LevelGameData* level = CurrentLevelGameData();
    if (!level) return;
    const T type = level->ActivityLevelType;
    WinFlightStandIn::Add(panel);
    // Tiles and rings end here, with the entry callback that AddCutBoardCheck sets, so the general
    // one below does not take its place.
    if (type == T::Tukuai) return AddCutBoardCheck<TukuaiStandIn>(panel);
    if (IsRing(type)) return AddCutBoardCheck<RingStandIn>(panel);

    engine::Transform* root = panel.transform();
    if (IsBlock(type)) AddBlockWon(root);
    if (level->IsRound()) LevelScreenStandIn::AddAreaChoice(BoardOf(panel), *level);
    panel.SetOnEntryOver([] {
        // Options are read when the entry ends, not when the panel is set up, so a callback set in
        // between is still found.
        if (auto& built = LoadingStandIn::Options().built) built(true);
    });
}

}  // namespace tessavel::InLevelAddOns
