// The twins' own steps: what the board of each holds, how it loads, and its guides.
#include "level/screen/GameUIPanel.h"

#include <chrono>
#include <utility>
#include <vector>

#include "board/core/BoardPlayServices.h"
#include "board/core/LevelFlow.h"
#include "board/core/BoardProgress.h"
#include "board/core/DragGesture.h"
#include "board/core/LevelGameData.h"
#include "board/core/MoveExecution.h"
#include "board/core/Piece.h"
#include "board/core/PutDecision.h"
#include "board/modes/RingPiece.h"
#include "board/modes/TukuaiPiece.h"
#include "board/view/GameView.h"
#include "board/view/GameViewForRound.h"
#include "engine/core/GameObject.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventName.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/GameToolsUi.h"
#include "level/screen/GameScreenServices.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"

namespace tessavel {

namespace {
using T = ActivityLevelType;

// The Canju and Blank keys serve both twins, and the Block key serves Block and CanjuBlock alike,
// so a changed key changes every panel that passes it to ShowKindGuide.
constexpr int kCanjuGuideKey = 2000020;
constexpr int kBlockGuideKey = 2000022;
constexpr int kTukuaiGuideKey = 2000024;
constexpr int kBlankGuideKey = 2000026;
constexpr int kRingGuideKey = 2000037;

// The feature must be both shown and unlocked; the unlock test runs only once the first has
// passed.
bool LevelTaskOpen() {
    IFeatureUnlocks& unlocks = GameDataServices::Instance().featureUnlocks();
    return unlocks.CheckCanShow(FunctionType::LevelTask) && unlocks.CheckCanUnlock(FunctionType::LevelTask);
}

int MainPathIndex() { return GameDataServices::Instance().mainLevelPath().GetCurrentCanPlayIndex(); }

ILevelKindGuides& KindGuides() { return GameScreenServices::Instance().kindGuides(); }

// A table's pieces, so the walk survives a piece going away meanwhile.
template <class P, class Table>
std::vector<engine::Ref<P>> Snapshot(const Table& table) {
    // A null table gives an empty list, so callers need no check of their own. The entries are
    // references, not pieces: each walk calls get() again and skips a piece that has gone.
    std::vector<engine::Ref<P>> out;
    if (!table) return out;
    out.reserve(table->size());
    for (const auto& [key, ref] : *table) out.push_back(ref);
    return out;
}

// Forgets the pressed piece and draws every locked piece of the table opaque again.
template <class P, class Table>
bool ReleasePressOf(engine::Ref<P>& press, const Table& table) {
    // True means a press was really held and has been dropped, even when there is no table to
    // redraw. With nothing pressed the table is not walked at all.
    if (!press) return false;
    press.reset();
    if (!table) return true;
    for (const auto& [cell, ref] : *table)
        if (auto* piece = ref.get();
            piece && piece->LevelData && piece->LevelData->PieceState == int(PieceStateID::Complete))
            piece->SetFade(false);
    return true;
}

// Every piece of the level is out of the tray (a shaped board: 28, 44 or 64 by difficulty).
template <class Table>
bool FullBoard(const LevelGameData* level, const Table& table) {
    // The count must match exactly, and a null table counts as not full.
    return table && GameTools::GetPieceTotalCount(level) == int(table->size());
}

// What is tested is the changeGameBg object being active; a template without one reads as not
// shown.
bool BoardShown(const GameScreenViews& views) {
    return views.changeGameBg && views.changeGameBg->activeSelf();
}

bool OtherPanelOpen() { return !UIManager::Instance().CheckIsGameSinglePanel(); }
}  // namespace

// ---- Loading in slices ----------------------------------------------------------------------------

// Every step of `steps` in turn; a frame ends whenever the load measured in it fills the budget.
#define TESSAVEL_SLICED(panel, list, body)              \
    for (auto& ref : list) {                           \
        const std::int64_t started = GameScreenPanel::NowMs(); \
        if (auto* p = ref.get()) body;                 \
        if ((panel)->SliceAfter(started)) co_await engine::Wait::NextFrame(); \
    }

// Every piece onto the board layer and loaded, then every piece's joints found, each walk in
// slices of the frame's budget.
template <class P>
engine::Routine GameScreenPanel::LoadOntoBoard(GameScreenPanel* panel, std::vector<engine::Ref<P>> pieces,
                                               engine::Transform* board) {
    // The macro names the live piece p and may suspend after any piece. The list is therefore
    // taken by value: the routine's own frame keeps it alive across those frames.
    TESSAVEL_SLICED(panel, pieces, {
        if (board) p->transform()->SetParent(board, false);
        p->LoadPiece();
    });
    // This needs its own walk: joints are searched only after the first walk has gone through the
    // whole list, so no piece looks for neighbours that are still waiting to load.
    TESSAVEL_SLICED(panel, pieces, p->FindJointPieces());
}

// ==== GameUIPanel ================================================================================

void GameUIPanel::SetGameView(GameView* view) { gameView_ = view; }

// Hands the tray's roots to the level model, then switches on the tray and sets the bar height
// that the level's kind asks for. Without a current level the template's state stays as it is.
void GameUIPanel::CreateKind() {
    LevelGameData* current = level();
    if (!current) return;
    current->BlockBoxPoolRoot = views_.pieceBlockBoxPoolRoot;
    for (engine::RectTransform* root : views_.pieceBlockBoxItemRoot) {
        if (!root) continue;
        if (current->BlockShowItemRootlist) current->BlockShowItemRootlist->push_back(engine::Ref<engine::RectTransform>(root));
        // A root adds to the parent list only if it has a child named GameObject that is a
        // RectTransform; dynamic_cast turns anything else into null.
        if (current->BlockShowItemRootParentlist)
            if (auto* child = dynamic_cast<engine::RectTransform*>(root->Find("GameObject")))
                current->BlockShowItemRootParentlist->push_back(engine::Ref<engine::RectTransform>(child));
    }
    // The three tests compare one value, so at most one tray is active, and a kind that matches
    // none of them turns all three off.
    const GameScreenRules::TrayKind tray = GameScreenRules::TrayOf(current->ActivityLevelType);
    if (auto* go = views_.pieceBox) go->SetActive(tray == GameScreenRules::TrayKind::Piece);
    if (auto* go = views_.pieceBlockBox) go->SetActive(tray == GameScreenRules::TrayKind::Block);
    if (auto* go = views_.tukuaiBox) go->SetActive(tray == GameScreenRules::TrayKind::Tukuai);
    // No value means the kind leaves the bar at its template height. Zero is a value of its own:
    // it sets the minimum height to 0 and also collapses the band below.
    if (const auto height = GameScreenRules::BottomBarHeight(current->ActivityLevelType)) {
        if (auto* bar = views_.bottomLayoutElement) bar->SetMinHeight(*height);
        // A kind without a bar (tiles, rings) draws none either: the empty bar would cover the
        // board's last row, which the board area already reaches down to.
        if (GameScreenRules::BottomBarResizes(current->ActivityLevelType) || *height <= 0.0f)
            if (auto* move = views_.bottomMove)
                if (auto* band = dynamic_cast<engine::RectTransform*>(move->parent())) {
                    // The width is kept and y follows at half the height: a height of 200 puts the
                    // band at 100, a height of 0 at 0. Size and position must change together, or
                    // a band with a centred pivot would leave the bottom edge.
                    band->SetSizeDelta({band->sizeDelta().x, *height});
                    band->SetAnchoredPosition({0, *height / 2});
                }
    }
    if (current->ActivityLevelType == T::Tukuai) _checkAutoHintTime = 3.0f;
}

void GameUIPanel::LoadGameView() {
    if (GameView* view = gameView_.get()) view->LoadGameView();
}

// Runs over several frames, so the kind is copied up front and the level is asked for again after
// the load. Tiles and rings are only loaded where they are; the other kinds are also moved to the
// board layer and joined.
engine::Routine GameUIPanel::LoadBoard() {
    LevelGameData* current = level();
    if (!current) co_return;
    const T type = current->ActivityLevelType;
    if (type == T::Tukuai) {
        auto tiles = Snapshot<TukuaiPiece>(current->TukuaiPieceTable);
        TESSAVEL_SLICED(this, tiles, p->LoadPiece());
    } else if (type == T::Ring || type == T::CompAllLevelGamePlayRing) {
        auto rings = Snapshot<RingPiece>(current->RingPieceTable);
        TESSAVEL_SLICED(this, rings, p->LoadPiece());
    } else {
        co_await LoadOntoBoard(this, Snapshot<Piece>(current->PieceTable), current->ScaleRoot.get());
    }
    // The level may have gone while the load was suspended, and current must not be used past this
    // point without this check.
    if (!level()) co_return;
    GameView* view = gameView_.get();
    if (type == T::Tukuai) {
        if (view) view->LoadTukuaiBg();
    } else if (type == T::Ring || type == T::CompAllLevelGamePlayRing) {
        if (view) view->LoadRingBg();
    } else if (type == T::Block || type == T::CanjuBlock) {
        // Has to come after the load: the load walks a snapshot of PieceTable, and this step takes
        // the tray's pieces out of that table. Run earlier, it would leave them unloaded.
        BlockSetUp();
        co_await engine::Wait::NextFrame();
        GameTools::UpdateBlockShow();
    }
}

// Sorts the loose pieces of a block level into joined groups, parks them hidden under the pool
// root and moves them from PieceTable to BlockPieceTable. Does nothing unless all the tables and
// the list exist.
void GameUIPanel::BlockSetUp() {
    LevelGameData* current = level();
    if (!current || !current->PieceTable || !current->BlockBoxList || !current->BlockPieceTable) return;
    // Keeps a group from being listed once per member: if A and B are joined, A brings in both and
    // B is then skipped. The set is borrowed from a cache and goes back at the end.
    auto seen = HashSetCache::GetFreeList<Piece*>(512);
    for (const auto& ref : Snapshot<Piece>(current->PieceTable)) {
        Piece* first = ref.get();
        // Only pieces in the Normal state that are not yet marked BlockInTable belong in the tray;
        // the others stay in PieceTable.
        if (!first || !first->LevelData || first->LevelData->PieceState != int(PieceStateID::Normal) ||
            first->LevelData->BlockInTable || seen->contains(first))
            continue;
        GameTools::PieceList group = GameTools::GetPieceJoinPieces(first);
        for (const auto& member : *group) {
            Piece* p = member.get();
            if (!p) continue;
            seen->insert(p);
            p->transform()->SetParent(current->BlockBoxPoolRoot.get(), false);
            p->transform()->SetLocalPosition({0, 0, 0});
            p->gameObject()->SetActive(false);
        }
        // The list takes over the group here, so it is not recycled, and the local must not be
        // read afterwards.
        current->BlockBoxList->push_back(std::move(group));
    }
    // The tables change only after all groups have been gathered, so PieceTable stays whole while
    // joined pieces are being looked up. Each piece keeps its template position as key in the new
    // table.
    for (const auto& group : *current->BlockBoxList)
        for (const auto& member : *group)
            if (Piece* p = member.get()) {
                current->PieceTable->erase(p->TemplateData.Pos);
                (*current->BlockPieceTable)[p->TemplateData.Pos] = member;
            }
    HashSetCache::RecycleList(std::move(seen));
    // Comes last because only now do the group list and both tables agree.
    GameTools::UpdateBlockSuggestList();
}

void GameUIPanel::ArmFirstClickGuide(bool touching) {
    // Tested before the new-player flag, so another open panel also cancels a guide that
    // EntryGuides armed without setting that flag.
    if (OtherPanelOpen()) {
        DisarmFirstClick();
        return;
    }
    if (!_showNewPlayerGuide) return;
    // A touch cancels the wait, and it starts anew after release: with HintWaitTime 3 the player
    // gets three fresh seconds. Arming only when not armed matters, since doing it every frame
    // would restart the clock and it would never run out.
    if (touching || BoardShown(views_))
        DisarmFirstClick();
    else if (!willShowFirstClickGuide())
        ArmFirstClick(float(HintWaitTime));
}

std::string_view GameUIPanel::FirstClickGuideEvent() const {
    const LevelGameData* current = level();
    return current ? GameScreenRules::ClickGuideEvent(current->ActivityLevelType) : std::string_view{};
}

bool GameUIPanel::ReleasePress() {
    LevelGameData* current = level();
    // Grid pieces are pressed in the gesture's Grid slot, while the other twin uses Shaped; each
    // panel must clear its own.
    return current && ReleasePressOf(DragGesture::Current().Grid.Pressed, current->PieceTable);
}

bool GameUIPanel::BoardFull() const {
    const LevelGameData* current = level();
    if (!current || !current->PieceTable) return false;
    const T type = current->ActivityLevelType;
    // Tiles and rings live in their own tables, so the size of PieceTable says nothing about them
    // and they never report a full board. For block kinds the pieces in the tray have left
    // PieceTable, which keeps the count short.
    if (type == T::Tukuai || type == T::Ring || type == T::CompAllLevelGamePlayRing) return false;
    return FullBoard(current, current->PieceTable);
}

// For block kinds, switches off the tray's horizontal layout so that it no longer arranges the
// children of RawImage.
void GameUIPanel::AfterEntry() {
    LevelGameData* current = level();
    if (!current || (current->ActivityLevelType != T::Block && current->ActivityLevelType != T::CanjuBlock)) return;
    if (auto* box = views_.pieceBlockBox)
        if (engine::Transform* raw = box->transform()->Find("RawImage"))
            if (auto* layout = raw->gameObject()->GetComponent<engine::HorizontalLayoutGroup>())
                layout->SetEnabled(false);
}

void GameUIPanel::EntryGuides() {
    LevelGameData* current = level();
    if (!current || !current->LevelGameSaveData) return;
    const T type = current->ActivityLevelType;
    if (type == T::Normal) {
        HintWaitTime = 5;
        ShowAreaGuide({});
        return;
    }
    // Returns before the save record is touched, so the first-entry guides remain due for a later
    // entry once the feature is open.
    if (!LevelTaskOpen()) {
        HintWaitTime = 3;
        ArmFirstClick(0.0f);
        return;
    }
    HintWaitTime = 5;
    LevelGameSaveData& record = *current->LevelGameSaveData;
    // The mark is set and the save requested before any guide opens, so each level record gets one
    // pass through the code below, even if the player leaves while a guide is up.
    if (record.ShowActivityFirstInTip) return;
    record.ShowActivityFirstInTip = true;
    GameDataManager::Instance().SaveLevelData(false);

    ILevelKindGuides& flags = KindGuides();
    const int id = _levelDifficultyData.ID;
    engine::Ref<GameUIPanel> self(this);
    // The outer lambda captures by reference because it is called only within this method. The
    // close callback runs later and therefore copies clickEvent.
    auto kindGuide = [&](LevelKindGuide flag, int key, std::string_view clickEvent, bool positionNextFrame) {
        if (flags.HaveShown(flag)) return;
        flags.SetShown(flag);
        _showNewPlayerGuide = true;
        ShowKindGuide(key, [clickEvent] { EventManager::Instance().FireNameEvent(clickEvent); }, positionNextFrame);
    };
    switch (type) {
        case T::Canju: {
            // This lambda is copied into a callback that outlives the method; flags refers to the
            // service's object, not to a local. For whole numbers both tests start at 2:
            // difficulty 1 shows nothing, 2 shows the scale guide once.
            auto scaleGuide = [&flags](GameUIPanel& panel, int difficulty, bool fromTwo) {
                if ((fromTwo ? difficulty >= 2 : difficulty > 1) && !flags.HaveShown(LevelKindGuide::CanjuScale)) {
                    flags.SetShown(LevelKindGuide::CanjuScale);
                    panel.ShowOnlyScaleGuide();
                }
            };
            if (flags.HaveShown(LevelKindGuide::Canju)) {
                // With the Canju guide already seen, the click guide returns only while the main
                // path is at index 0, and then without a wait.
                if (MainPathIndex() == 0) {
                    _showNewPlayerGuide = true;
                    HintWaitTime = 3;
                    ArmFirstClick(0.0f);
                }
                scaleGuide(*this, id, true);
                return;
            }
            flags.SetShown(LevelKindGuide::Canju);
            _showNewPlayerGuide = true;
            HintWaitTime = 3;
            // Armed for the time the guide is up, then armed again with no wait when it closes,
            // because ArmFirstClickGuide disarms it whenever another panel is open.
            ArmFirstClick(float(HintWaitTime));
            ShowKindGuide(kCanjuGuideKey, [self, scaleGuide, id] {
                GameUIPanel* panel = self.get();
                if (!panel) return;
                scaleGuide(*panel, id, false);
                panel->_showNewPlayerGuide = true;
                panel->ArmFirstClick(0.0f);
            });
            return;
        }
        case T::Tukuai:
            kindGuide(LevelKindGuide::Tukuai, kTukuaiGuideKey, EventName::ShowTukuaiClickGuide, false);
            return;
        case T::Blank:
            kindGuide(LevelKindGuide::Blank, kBlankGuideKey, EventName::ShowBlankClickGuide, false);
            return;
        case T::Ring:
            kindGuide(LevelKindGuide::Ring, kRingGuideKey, EventName::ShowRingClickGuide, false);
            return;
        case T::Block:
        case T::CanjuBlock:
            // Both block kinds share one flag, so seeing the guide in one settles it for the
            // other. Only this guide asks to be positioned on the next frame.
            kindGuide(LevelKindGuide::Block, kBlockGuideKey, EventName::ShowBlockClickGuide, true);
            return;
        default:
            return;
    }
}

// ==== GameForRoundUIPanel ========================================================================

void GameForRoundUIPanel::SetGameView(GameViewForRound* view) { gameView_ = view; }

void GameForRoundUIPanel::LoadGameView() {
    if (GameViewForRound* view = gameView_.get()) view->LoadGameView();
}

engine::Routine GameForRoundUIPanel::LoadBoard() {
    LevelGameData* current = level();
    if (!current) co_return;
    // The same snapshot serves the load and the three walks after it; LoadOntoBoard receives a
    // copy.
    const auto pieces = Snapshot<PieceForRound>(current->PieceTableForRound);
    co_await LoadOntoBoard(this, pieces, current->ScaleRoot.get());
    if (!level()) co_return;
    // Groups rebuilt from the links, then the loose pieces drawn above the locked ones.
    int complete = 0;
    for (const auto& ref : pieces)
        if (PieceForRound* p = ref.get(); p && p->LevelData && p->LevelData->PieceState == int(PieceStateID::Complete))
            ++complete;
    // Links are added from each piece to the others of its group, so both directions get set: if
    // A, B and C each report the whole group, that makes six calls. The piece itself is left out.
    for (const auto& ref : pieces) {
        PieceForRound* p = ref.get();
        if (!p) continue;
        GameTools::PieceForRoundList group = GameTools::GetPieceForRoundJoinPieces(p);
        for (const auto& member : *group)
            if (PieceForRound* other = member.get(); other && other != p) GameTools::AddNewJoinPiece(p, other);
        ListCache::RecycleList(std::move(group));
    }
    // Each loose piece moves up by the number of locked ones: with 3 locked, a piece at index 4
    // asks for 7. A piece without LevelData counts as loose.
    for (const auto& ref : pieces)
        if (PieceForRound* p = ref.get(); p && (!p->LevelData || p->LevelData->PieceState != int(PieceStateID::Complete)))
            p->transform()->SetSiblingIndex(p->transform()->GetSiblingIndex() + complete);
}

void GameForRoundUIPanel::ArmFirstClickGuide(bool touching) {
    // Past the first main path level this method neither arms nor disarms anything.
    if (MainPathIndex() != 0) return;
    if (OtherPanelOpen()) {
        DisarmFirstClick();
        return;
    }
    const LevelGameData* current = level();
    // The guide is for a board with at most two pieces out: with 2 it can still be armed, with 3
    // the method returns before touching the clock.
    if (!current || !current->PieceTableForRound || current->PieceTableForRound->size() > 2) return;
    if (touching || BoardShown(views_))
        DisarmFirstClick();
    else if (!willShowFirstClickGuide())
        ArmFirstClick(kRoundClickGuideWait);
}

std::string_view GameForRoundUIPanel::FirstClickGuideEvent() const { return GameScreenRules::RoundClickGuideEvent(); }

bool GameForRoundUIPanel::ReleasePress() {
    LevelGameData* current = level();
    return current && ReleasePressOf(DragGesture::Current().Shaped.Pressed, current->PieceTableForRound);
}

bool GameForRoundUIPanel::BoardFull() const {
    const LevelGameData* current = level();
    return current && FullBoard(current, current->PieceTableForRound);
}

void GameForRoundUIPanel::EntryGuides() {
    LevelGameData* current = level();
    if (!current || !current->LevelGameSaveData) return;
    const T type = current->ActivityLevelType;
    if (type == T::Normal) {
        ShowAreaGuide({});
        return;
    }
    // Unlike the grid twin, no first-click guide is armed here; that is left to
    // ArmFirstClickGuide.
    if (!LevelTaskOpen()) return;
    LevelGameSaveData& record = *current->LevelGameSaveData;
    if (record.ShowActivityFirstInTip) return;
    record.ShowActivityFirstInTip = true;
    GameDataManager::Instance().SaveLevelData(false);
    ILevelKindGuides& flags = KindGuides();
    const int id = _levelDifficultyData.ID;
    if (type == T::Blank) {
        if (flags.HaveShown(LevelKindGuide::Blank)) return;
        flags.SetShown(LevelKindGuide::Blank);
        ShowKindGuide(kBlankGuideKey, [] { EventManager::Instance().FireNameEvent(EventName::ShowBlankClickGuide); });
        return;
    }
    if (type != T::Canju) return;
    if (flags.HaveShown(LevelKindGuide::Canju)) {
        // The scale guide comes on a later Canju level if the first one was below difficulty 2,
        // and its own flag keeps it to one showing.
        if (id >= 2 && !flags.HaveShown(LevelKindGuide::CanjuScale)) {
            flags.SetShown(LevelKindGuide::CanjuScale);
            ShowOnlyScaleGuide();
        }
        return;
    }
    flags.SetShown(LevelKindGuide::Canju);
    engine::Ref<GameForRoundUIPanel> self(this);
    // The click-guide event fires even if the panel has been destroyed by then; only the scale
    // guide needs the panel, so the check covers that part alone.
    ShowKindGuide(kCanjuGuideKey, [self, id] {
        EventManager::Instance().FireNameEvent(EventName::ShowCanjuClickGuide);
        GameForRoundUIPanel* panel = self.get();
        ILevelKindGuides& guides = KindGuides();
        if (panel && id > 1 && !guides.HaveShown(LevelKindGuide::CanjuScale)) {
            guides.SetShown(LevelKindGuide::CanjuScale);
            panel->ShowOnlyScaleGuide();
        }
    });
}

}  // namespace tessavel
