#pragma once
// The tray's magnet: on "MagnetHint" a tray starts one run (a routine it owns, stopped with it)
// that puts two pieces home at once — the rightmost tray entry, else the first loose board piece
// not yet home with its whole group — adds one to the combo 0.2 s after each pick, fills from the
// next area's pieces when a locked level had too few, waits 0.5 s, lets each magnetized group
// ripple out two steps from the piece, reloads the tray once keeping its scroll offset and frees
// the in-level buttons. Both trays run the same steps on their piece kind; the kinds differ in
// their lists, keys, pool object and ripple walk (see the two kinds below). Main thread only.
#include <algorithm>
#include <type_traits>
#include <vector>

#include "board/core/AreaData.h"
#include "board/core/LevelGameData.h"
#include "board/core/LevelHandle.h"
#include "board/core/Piece.h"
#include "board/tray/PieceBoxShared.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/assets/ObjectPoolManager.h"
#include "base/data/CollectionCaches.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel::traytools {

inline constexpr int kMagnetPicks = 2;
inline constexpr float kMagnetComboDelay = 0.2f;
inline constexpr float kMagnetRippleWait = 0.5f;
inline constexpr int kMagnetRippleSteps = 2;

// Grid levels: templates keyed by home cell, lists and step cells of 512.
struct GridMagnet {
    using P = Piece;
    using Mask = PieceMaskData;
    static constexpr int kCapacity = 512;
    static constexpr const char* kTemplate = kPieceTemplate;
    static std::vector<Mask>* Shown(LevelGameData& l) { return l.CurrInBoxPieceData.get(); }
    static std::vector<Mask>* All(LevelGameData& l) { return l.AllInBoxPieceData.get(); }
    static OrderedMap<engine::Vector2, engine::Ref<P>>* Table(LevelGameData& l) { return l.PieceTable.get(); }
    static engine::Vector2 Key(const Mask& t) { return t.Pos; }
};

// Shaped levels: templates keyed by image cell (also on the area's cell lists), lists of 128.
struct ShapedMagnet {
    using P = PieceForRound;
    using Mask = PieceMaskDataForRound;
    static constexpr int kCapacity = 128;
    static constexpr const char* kTemplate = kPieceForRoundTemplate;
    static std::vector<Mask>* Shown(LevelGameData& l) { return l.CurrInBoxPieceDataForRound.get(); }
    static std::vector<Mask>* All(LevelGameData& l) { return l.AllInBoxPieceDataForRound.get(); }
    static OrderedMap<engine::Vector2, engine::Ref<P>>* Table(LevelGameData& l) {
        return l.PieceTableForRound.get();
    }
    static engine::Vector2 Key(const Mask& t) { return {float(t.ImagePos.x), float(t.ImagePos.y)}; }
};

// The normalized scroll position that keeps offset `offset` once `gone` cells of width
// `cellWidth` have left a list that scrolled `scrollSize`: 0 when nothing is left to scroll,
// always within [0, 1].
float MagnetReloadPosition(float offset, float scrollSize, float cellWidth, int gone);

// One more combo 0.2 s from now, on the level if it is still in play (not tied to the tray).
void QueueMagnetCombo(const LevelHandle& level);

// The group of `piece` blinks outwards from it, at most two cells (grid) or link rings (shaped)
// away; each piece reached enters `done` once.
void MagnetRipple(Piece& piece, LevelGameData& level, std::vector<engine::Ref<Piece>>& done);
void MagnetRipple(PieceForRound& piece, LevelGameData& level, std::vector<engine::Ref<PieceForRound>>& done);

// A tray template made a board piece and put home with the magnet: from the pool, its record
// (made when missing), the piece table, loaded and laid on the board layer (a tray record's
// state leaves it off the board), then with `drag` switched to Drag first, the drop-in. Null when
// the level cannot take it.
template <class Kind>
typename Kind::P* MagnetTemplate(LevelGameData& level, const typename Kind::Mask& e, bool drag) {
    using P = typename Kind::P;
    auto* table = Kind::Table(level);
    if (!table || !level.LevelGameSaveData || !level.LevelGameSaveData->PieceDataMap) return nullptr;
    engine::GameObject* go =
        ObjectPoolManager::Instance().GetObj(Kind::kTemplate, LevelGameData::PiecePoolName);
    P* p = go ? go->GetComponent<P>() : nullptr;
    if (!p) return nullptr;
    const engine::Vector2 key = Kind::Key(e);
    p->TemplateData = CopyTemplate(e);
    auto& records = *level.LevelGameSaveData->PieceDataMap;
    auto it = records.find(key);
    if (it == records.end()) it = records.emplace(key, PieceGameData{}).first;
    p->LevelData = &it->second;
    (*table)[key] = p;
    p->LoadPiece();
    if (drag && p->StateMachine) p->StateMachine->SwitchState(PieceStateID::Drag, 0);
    EventManager::Instance().FireObjectEvent(EventName::PlaceGameView, EventObject(engine::Ref<P>(p)));
    p->MagnetHint();
    return p;
}

template <class Mask>
void EraseTemplate(std::vector<Mask>* list, const Mask& t) {
    if (!list) return;
    auto it = std::find(list->begin(), list->end(), t);
    if (it != list->end()) list->erase(it);
}

// The first loose piece of the board table, in table order, whose record is not Complete and
// that the magnet has not touched yet.
template <class Kind>
typename Kind::P* MagnetLoosePiece(LevelGameData& level,
                                   const std::vector<engine::Ref<typename Kind::P>>& touched) {
    auto* table = Kind::Table(level);
    if (!table) return nullptr;
    for (auto& [cell, ref] : *table) {
        typename Kind::P* p = ref.get();
        if (!p || !p->LevelData || p->LevelData->PieceState == int(PieceStateID::Complete)) continue;
        if (std::find(touched.begin(), touched.end(), ref) != touched.end()) continue;
        return p;
    }
    return nullptr;
}

// The run of one "MagnetHint". `reload(startCount)` reloads the tray at the end, keeping the
// scroll offset for the entries gone since the start; the routine's owner is the tray, so nothing
// of the end runs once the tray is gone.
template <class Kind, class Reload>
engine::Routine MagnetRun(LevelHandle handle, Reload reload) {
    using P = typename Kind::P;
    using Mask = typename Kind::Mask;
    LevelGameData* lv = handle.get();
    if (!lv || !Kind::Shown(*lv) || !Kind::All(*lv)) co_return;
    const int startCount = int(Kind::Shown(*lv)->size());
    int picks = 0;
    auto magnetized = ListCache::GetFreeList<engine::Ref<P>>(Kind::kCapacity);
    auto done = ListCache::GetFreeList<engine::Ref<P>>(Kind::kCapacity);

    // 1. Two picks, a frame each.
    for (int turn = 0; turn < kMagnetPicks; ++turn) {
        if (!(lv = handle.get())) co_return;
        std::vector<Mask>& shown = *Kind::Shown(*lv);
        if (!shown.empty()) {
            const Mask e = CopyTemplate(shown.back());
            if (P* p = MagnetTemplate<Kind>(*lv, e, false)) {
                magnetized->push_back(p);
                EraseTemplate(Kind::All(*lv), e);
                EraseTemplate(Kind::Shown(*lv), e);
                ++picks;
                QueueMagnetCombo(handle);
            }
        } else if (P* q = MagnetLoosePiece<Kind>(*lv, *magnetized)) {
            // The whole group: a loose group is never picked twice.
            for (auto& [cell, member] : q->JointPieces()) magnetized->push_back(member);
            q->MagnetHint();
            ++picks;
            QueueMagnetCombo(handle);
        }
        co_await engine::Wait::NextFrame();
    }

    // 2. Too few on a locked level: non-border pieces of the next area, straight from the tray.
    if (!(lv = handle.get())) co_return;
    const AreaData* areas = lv->AreaData.get();
    if (picks < kMagnetPicks && areas && areas->LockArea() &&
        areas->GetLockAreaIndex() + 1 <= areas->GetAreaCount()) {
        auto cells = ListCache::GetFreeVector2List(Kind::kCapacity);
        const auto& next = areas->GetTargetAreaPoses(areas->GetLockAreaIndex() + 1);
        cells->assign(next.begin(), next.end());
        int wanted = kMagnetPicks - picks;
        size_t index = 0;
        while (wanted > 0) {
            if (!(lv = handle.get())) co_return;
            std::vector<Mask>* all = Kind::All(*lv);
            if (!all || index >= all->size()) break;
            const Mask& entry = (*all)[index];
            const bool inNext = std::find(cells->begin(), cells->end(), Kind::Key(entry)) != cells->end();
            if (!inNext || entry.IsBorder()) {
                ++index;
                continue;
            }
            const Mask e = CopyTemplate(entry);
            // The next entry moves into this place: the index stays.
            all->erase(all->begin() + long(index));
            // A tray showing every piece lists it too; it is on the board now.
            EraseTemplate(Kind::Shown(*lv), e);
            if (P* p = MagnetTemplate<Kind>(*lv, e, true)) magnetized->push_back(p);
            QueueMagnetCombo(handle);
            if (--wanted == 0) break;
            co_await engine::Wait::NextFrame();
        }
        ListCache::RecycleVector2List(std::move(cells));
    }

    // 3. The ripples, one group a frame.
    co_await engine::Wait::Seconds(kMagnetRippleWait);
    for (size_t i = 0; i < magnetized->size(); ++i) {
        if (!(lv = handle.get())) co_return;
        P* p = (*magnetized)[i].get();
        if (!p || std::find(done->begin(), done->end(), (*magnetized)[i]) != done->end()) continue;
        if (p->JointPieces().size() < 2) continue;
        MagnetRipple(*p, *lv, *done);
        co_await engine::Wait::NextFrame();
    }

    // 4. The end.
    if (!(lv = handle.get())) co_return;
    if (!magnetized->empty())
        if (P* last = magnetized->back().get()) lv->CurrPiecePos = last->Key();
    ListCache::RecycleList(std::move(done));
    ListCache::RecycleList(std::move(magnetized));
    reload(startCount);
    GameDataManager::Instance().KeepGameData.LockButtonClick = false;
}

}  // namespace tessavel::traytools
