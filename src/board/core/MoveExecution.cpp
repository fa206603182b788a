/*
 * Carries out a drop in timed steps, with one set of templates for grid and shaped pieces; Kind<P>
 * supplies what differs. Move tweens the pieces and, after a delay, places the owner and starts
 * the second move. That step either handles a miss, or runs the join test, collects the grown
 * group, sends it home or into line, and schedules the state switches. Delayed steps test their
 * level handle first, because the level may have ended. A pooled list handed to the second move
 * belongs to it and is recycled on each path.
 */
#include "board/core/MoveExecution.h"

#include <algorithm>
#include <memory>
#include <type_traits>

#include "gamedata/services/AudioManager.h"
#include "board/core/BoardPlayServices.h"
#include "board/core/BoardRules.h"
#include "board/core/LevelGameData.h"
#include "board/core/MagnetOffer.h"
#include "board/core/PieceEffectServices.h"
#include "board/core/PieceStateNormal.h"
#include "engine/core/SiblingMoveBatch.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel::GameTools {

using engine::Ref;
using engine::Vector2;
using engine::Vector3;

namespace {

// There is no tolerance here: a piece even slightly off its place does not count as at rest and
// still gets its tween.
bool Exactly(Vector3 a, Vector3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool SameCell(Vector2 a, Vector2 b) {
    return (a - b).sqrMagnitude() < 1e-10f;
}

template <class P>
bool IsComplete(const P* p) {
    return p && p->LevelData && p->LevelData->PieceState == int(PieceStateID::Complete);
}
// A piece without level data reads as direction 0, for which TurnedOffset leaves the offset as it
// is.
template <class P>
int DirectionOf(const P* p) {
    return p && p->LevelData ? p->LevelData->CurPieceDirection : 0;
}
// Compares by identity, not by cell, unlike SubGroup below.
template <class P>
bool Holds(const std::vector<Ref<P>>& list, const P* piece) {
    for (const auto& m : list)
        if (m.get() == piece) return true;
    return false;
}
template <class P>
void Switch(P* p, PieceStateID id) {
    if (p && p->StateMachine) p->StateMachine->SwitchState(id, -1);
}

bool IsBlock(const LevelGameData& level) {
    return level.ActivityLevelType == ActivityLevelType::Block ||
           level.ActivityLevelType == ActivityLevelType::CanjuBlock;
}

// What differs between the two piece kinds.
template <class P>
struct Kind;
template <>
struct Kind<Piece> {
    using List = PieceList;
    using Groups = PieceGroupList;
    static constexpr int kCapacity = kGridPieceListCapacity;
    // Guards the block-level code with if constexpr, so that code working on tables of Piece is
    // not instantiated for shaped pieces.
    static constexpr bool kBlocks = true;
    static Vector2 Offset(const Piece* p, const Piece* from, const LevelGameData& level, int direction) {
        // Template positions are in cells. The turn comes before the scaling, so width and height
        // stay on their own axes: one cell right at direction 90 is (0, 1), and with a piece size
        // of 50 by 60 the offset is (0, 60).
        const Vector2 r = TurnedOffset(p->TemplateData.Pos - from->TemplateData.Pos, direction);
        return {r.x * level.PieceSize.x, r.y * level.PieceSize.y};
    }
    // The cell a miss record holds.
    static Vector2 RecordCell(const Piece* p) { return p->TemplateData.Pos; }
    static List Group(Piece* p) { return GetPieceJoinPieces(p); }
    static Groups Normal(const std::vector<Ref<Piece>>& ignore, const LevelGameData& level) {
        return GetNormalPieceList(ignore, level, true);
    }
    static CheckPieceExistedInGroupData Find(const std::vector<PieceList>& groups, const Piece* p) {
        return CheckPieceExistInGroup(groups, p);
    }
    static bool CanOver(const std::vector<Ref<Piece>>& list) { return CheckPiecesCanOver(list); }
    static void JoinTest(Piece* p) {
        // Fit reads the owner's group as soon as this call returns, so the joining has to be done
        // inside the event's handlers.
        EventManager::Instance().FireValueEvent(EventName::PieceCollisionDetection,
                                                PieceCollisionData{Ref<Piece>(p), true, false, true});
    }
    static bool Record(const std::vector<Ref<Piece>>& moved, const Piece* owner) {
        return RecordUnCompletePieces(moved, owner);
    }
};
template <>
struct Kind<PieceForRound> {
    using List = PieceForRoundList;
    using Groups = PieceForRoundGroupList;
    static constexpr int kCapacity = kShapedPieceListCapacity;
    static constexpr bool kBlocks = false;
    static Vector2 Offset(const PieceForRound* p, const PieceForRound* from, const LevelGameData&,
                          int direction) {
        // Shaped template positions are used at their own scale; no piece size is applied.
        return TurnedOffset(p->TemplateData.Pos - from->TemplateData.Pos, direction);
    }
    static Vector2 RecordCell(const PieceForRound* p) {
        return {float(p->TemplateData.ImagePos.x), float(p->TemplateData.ImagePos.y)};
    }
    static List Group(PieceForRound* p) { return GetPieceForRoundJoinPieces(p); }
    static Groups Normal(const std::vector<Ref<PieceForRound>>& ignore, const LevelGameData& level) {
        return GetNormalPieceForRoundList(ignore, level);
    }
    static CheckPieceExistedInGroupData Find(const std::vector<PieceForRoundList>& groups,
                                             const PieceForRound* p) {
        return CheckPieceForRoundExistInGroup(groups, p);
    }
    static bool CanOver(const std::vector<Ref<PieceForRound>>& list) {
        return CheckPiecesForRoundCanOver(list);
    }
    static void JoinTest(PieceForRound* p) {
        EventManager::Instance().FireValueEvent(
            EventName::PieceCollisionDetection,
            PieceCollisionDataForRound{Ref<PieceForRound>(p), true, false, true});
    }
    static bool Record(const std::vector<Ref<PieceForRound>>& moved, const PieceForRound* owner) {
        return RecordUnCompletePiecesForRound(moved, owner);
    }
};

// A pooled list a timed step holds: back to its pool when the step has run or was cancelled.
template <class T>
struct Pooled {
    ListCache::List<T> list;
    explicit Pooled(ListCache::List<T> l) : list(std::move(l)) {}
    ~Pooled() { ListCache::RecycleList(std::move(list)); }
    // Two holders of one list would each recycle it, so copying is ruled out.
    Pooled(const Pooled&) = delete;
    Pooled& operator=(const Pooled&) = delete;
};
template <class T>
std::shared_ptr<Pooled<T>> Hold(ListCache::List<T> list) {
    // The shared pointer lets a lambda that captures the list be copied although Pooled cannot be.
    // The list goes back when the last copy of the lambda is gone.
    return std::make_shared<Pooled<T>>(std::move(list));
}

template <class P>
typename Kind<P>::List CopyOf(const std::vector<Ref<P>>& list) {
    // The delayed step runs after the caller has returned, so it needs a list of its own rather
    // than a reference to the caller's.
    auto copy = ListCache::GetFreeList<Ref<P>>(Kind<P>::kCapacity);
    copy->assign(list.begin(), list.end());
    return copy;
}

Vector3 WorldPosition(const engine::Component* p) {
    return p ? p->transform()->position() : Vector3();
}

// ---- Block release --------------------------------------------------------------------------------

// Each piece leaves the block table for the piece table (a cell already taken keeps its piece).
template <class Range>
void MoveToBoard(LevelGameData& level, const Range& pieces) {
    for (const auto& ref : pieces) {
        Piece* p = ref.get();
        if (!p) continue;
        const Vector2 cell = p->TemplateData.Pos;
        // The block table lets go of the cell even when the piece table already has a piece there.
        if (level.BlockPieceTable) level.BlockPieceTable->erase(cell);
        if (level.PieceTable && !level.PieceTable->contains(cell)) (*level.PieceTable)[cell] = ref;
    }
}

}  // namespace

// The slots holding a released piece are emptied and refilled; the slots redraw two frames later
// and "CheckWin" is posted 0.5 s after that, under the level's task owner.
void ReleaseBlockSlots(LevelGameData& level, const std::vector<Ref<Piece>>& released) {
    if (level.BlockShowMap) {
        // Slot numbers are collected first and erased after the walk, so the map does not change
        // while it is being iterated. One released piece is enough to empty a slot, and the break
        // keeps the slot from being listed twice.
        std::vector<int> slots;
        for (auto& [slot, shown] : *level.BlockShowMap) {
            if (!shown) continue;
            for (const auto& s : *shown)
                if (s && Holds(released, s.get())) {
                    slots.push_back(slot);
                    break;
                }
        }
        for (int slot : slots) {
            // The list is handed back to the pool before its entry goes, since the erase would
            // otherwise destroy it with the entry.
            if (auto* shown = level.BlockShowMap->find(slot)) ListCache::RecycleList(std::move(*shown));
            level.BlockShowMap->erase(slot);
        }
    }
    UpdateBlockSuggestList();
    const void* owner = level.taskOwner();
    DelayTaskManager::Instance().DelayFrameToDo(
        kBlockRedrawFrames,
        [self = level.Handle(), owner] {
            // The handle is tested here and again in the inner task, because the level can end
            // during either wait. Both tasks carry the level's task owner.
            if (!self) return;
            UpdateBlockShow();
            DelayTaskManager::Instance().DelayToDo(
                kBlockCheckWinDelay,
                [self] {
                    if (self) EventManager::Instance().PostNameEvent(EventName::CheckWin, true);
                },
                owner);
        },
        owner);
}

void MoveBlockPiecesToBoard(LevelGameData& level, const std::vector<Ref<Piece>>& pieces) {
    MoveToBoard(level, pieces);
}

namespace {

// ---- The move and the second move, for both kinds ------------------------------------------------

// A group of the board before the join counts once for each loose group the owner's group now
// holds, and once for all the locked ones together: each combo past the first is added.
template <class P>
void SecondComboCount(P* owner, const std::vector<typename Kind<P>::List>& groups,
                      const std::vector<char>& lockedBefore, LevelGameData& level) {
    // One flag for each group taken before the join test, set when the owner's group now contains
    // it.
    std::vector<char> held(groups.size(), 0);
    if constexpr (std::is_same_v<P, Piece>) {
        // On the grid a group is held when a member sits on one of its cells; the groups hold
        // cells of their own, so each is looked up until its first held cell.
        const auto& members = owner->JointPieces();
        for (size_t i = 0; i < groups.size(); ++i) {
            if (!groups[i]) continue;
            for (const auto& g : *groups[i])
                if (const P* p = g.get()) {
                    const auto* m = members.find(p->TemplateData.Pos);
                    if (m && m->get()) {
                        held[i] = 1;
                        break;
                    }
                }
        }
    } else {
        // Shaped members are looked up the other way round: each member is searched for in the
        // groups, and the group that has it is marked.
        for (auto& [key, member] : owner->JointPieces())
            if (const auto found = Kind<P>::Find(groups, member.get()); found.Existed)
                held[size_t(found.Index1)] = 1;
    }
    size_t n = 0;
    bool metComplete = false;
    for (size_t i = 0; i < groups.size(); ++i) {
        if (!held[i]) continue;
        if (!lockedBefore[i]) {
            ++n;
        } else if (!metComplete) {
            ++n;
            metComplete = true;
        }
    }
    // Counting starts at 1 because the first combo is not added here. With two loose and two
    // locked groups held, n is 2 + 1 = 3 and AddCombo runs twice; with n at 0 or 1 it does not
    // run.
    for (size_t i = 1; i < n; ++i) level.AddCombo();
}

template <class P>
void Miss(typename Kind<P>::List pre, P* owner, LevelGameData& level) {
    bool recorded = false;
    // The batch object lives to the end of the function, so it spans all the switches to Normal in
    // the loop.
    const NormalEntryBatch batch;
    for (const auto& ref : *pre) {
        P* p = ref.get();
        if (!p) continue;
        // A piece that is already locked keeps its state even when the drop missed.
        if (!IsComplete(p)) Switch(p, PieceStateID::Normal);
        // The search is for one moved cell already on record. Once found, later pieces still
        // change state but skip the search, and the whole miss goes unrecorded.
        if (recorded || !level.CanRecordUnCompletePieceList || !level.RecordUnCompletePieceList) continue;
        const Vector2 cell = Kind<P>::RecordCell(p);
        for (const auto& list : *level.RecordUnCompletePieceList) {
            if (list &&
                std::any_of(list->begin(), list->end(), [&](Vector2 c) { return SameCell(c, cell); })) {
                recorded = true;
                break;
            }
        }
    }
    if constexpr (Kind<P>::kBlocks) {
        // On block levels a miss still places the pieces: they enter the piece table and the slots
        // they came from are freed.
        if (IsBlock(level)) {
            MoveToBoard(level, *pre);
            ReleaseBlockSlots(level, *pre);
        }
    }
    if (!recorded) Kind<P>::Record(*pre, owner);
    // The list is recycled after its last reader, Record; the hook below needs just the owner.
    ListCache::RecycleList(std::move(pre));
    CheckGetMagnet(WorldPosition(owner), false);
}

template <class P>
void Home(P* p, float time) {
    engine::RectTransform* rect = p ? p->RectTrans.get() : nullptr;
    if (!rect) return;
    // A locked piece first loses any running tween. If it then stands exactly at home at scale 1
    // there is nothing left to do; otherwise it gets a new tween, as an unlocked piece does.
    if (IsComplete(p)) {
        engine::Tween::Kill(rect);
        const Vector3 home = p->GetCompletePosition();
        if (Exactly(rect->localPosition(), home) && Exactly(rect->localScale(), Vector3(1, 1, 1))) return;
    }
    p->SetTargetLocalPositionAndScaleWithEase(p->GetCompletePosition(), 1, time, nullptr);
}

template <class P>
void LockFinish(const std::vector<Ref<P>>& grown, const Ref<P>& owner, LevelGameData& level) {
    const bool block = Kind<P>::kBlocks && IsBlock(level);
    if constexpr (Kind<P>::kBlocks)
        if (block && level.BlockPreCompelteList) level.BlockPreCompelteList->clear();
    const engine::SiblingMoveBatch siblings;
    for (const auto& ref : grown) {
        P* p = ref.get();
        if (!p) continue;
        if constexpr (Kind<P>::kBlocks) {
            if (block) {
                // The piece is in the piece table before it switches to Complete, so code run by
                // the switch finds it on the board.
                MoveToBoard(level, std::vector<Ref<P>>{ref});
                if (level.BlockPreCompelteList) level.BlockPreCompelteList->push_back(ref);
            }
        }
        // Members that were locked before the drop are not switched a second time.
        if (!IsComplete(p)) Switch(p, PieceStateID::Complete);
    }
    EventManager::Instance().FireNameEvent(EventName::SortPieceShadowLayer);
    EventManager::Instance().PostNameEvent(EventName::UpdateGameProgress, true);
    CheckGetMagnet(WorldPosition(owner.get()), true);
    if constexpr (Kind<P>::kBlocks)
        if (block && level.BlockPreCompelteList) {
            // A copy is passed on, so the release does not depend on the level's own list staying
            // as it is meanwhile.
            const std::vector<Ref<Piece>> done(*level.BlockPreCompelteList);
            ReleaseBlockSlots(level, done);
        }
}

template <class P>
void AlignFinish(const std::vector<Ref<P>>& grown, const std::vector<Ref<P>>& kept, const Ref<P>& owner,
                 LevelGameData& level) {
    {
        // The inner scope ends the batch before any block pieces are moved and their slots
        // released.
        const NormalEntryBatch batch;
        for (const auto& ref : grown) Switch(ref.get(), PieceStateID::Normal);
    }
    if constexpr (Kind<P>::kBlocks) {
        if (IsBlock(level) && !kept.empty() && level.BlockPieceTable) {
            // One kept piece still in the block table means the group came from a slot. A group
            // already lying on the board has no slot to free and is left alone.
            const bool inSlot = std::any_of(kept.begin(), kept.end(), [&](const Ref<P>& k) {
                return k && level.BlockPieceTable->contains(k->TemplateData.Pos);
            });
            if (inSlot) {
                MoveToBoard(level, kept);
                ReleaseBlockSlots(level, kept);
            }
        }
    }
    CheckGetMagnet(WorldPosition(owner.get()), true);
}

template <class P>
void Fit(typename Kind<P>::List pre, P* owner, float time, LevelGameData& level, bool checkSecondCombo) {
    // A fit ends the run of misses, so the records are emptied before anything else happens.
    if (level.CanRecordUnCompletePieceList) ClearUnCompletePieceRecord();
    typename Kind<P>::Groups groups;
    // Whether each group held a locked piece before the join test.
    std::vector<char> lockedBefore;
    size_t before = 0;
    // The groups, their locked flags and the group's size must be taken before the join test,
    // because the test changes all three. When checkSecondCombo is true none of this is gathered
    // and no extra combo is counted.
    if (!checkSecondCombo) {
        auto group = Kind<P>::Group(owner);
        before = group->size();
        groups = Kind<P>::Normal(*group, level);
        lockedBefore.reserve(groups->size());
        for (const auto& g : *groups)
            lockedBefore.push_back(
                std::any_of(g->begin(), g->end(), [](const Ref<P>& m) { return IsComplete(m.get()); }));
        ListCache::RecycleList(std::move(group));
    }
    const Ref<P> self(owner);
    const LevelHandle handle = level.Handle();
    Kind<P>::JoinTest(owner);
    AudioManager::Instance().PlaySound(kSoundCheckComplete, false);
    PieceEffectServices::Instance().feedback().PlayVibrationComplete();
    // The join test may have left the level or dropped the owner.
    if (!handle || !self) {
        if (groups) RecycleGroups(std::move(groups));
        ListCache::RecycleList(std::move(pre));
        return;
    }
    // The group is collected afresh, as it now includes whatever the join test linked to the
    // owner.
    auto grown = Kind<P>::Group(owner);
    if (!checkSecondCombo) {
        // An unchanged size means that nothing joined. For example, a group that grows from 3 to 5
        // pieces is examined for further combos, while one that stays at 3 is not.
        if (grown->size() != before) SecondComboCount(owner, *groups, lockedBefore, level);
        RecycleGroups(std::move(groups));
    }

    // Read after the join, so it also sees a locked piece the owner's group has just been linked
    // to.
    const bool holdsComplete =
        std::any_of(grown->begin(), grown->end(), [](const Ref<P>& m) { return IsComplete(m.get()); });
    // Whether a piece was in the group before the second move: one sorted list searched, where a
    // walk of the group for each member of the grown one is n times m.
    std::vector<const P*> previous;
    previous.reserve(pre->size());
    for (const auto& m : *pre) previous.push_back(m.get());
    std::sort(previous.begin(), previous.end());
    auto wasIn = [&](const P* p) { return std::binary_search(previous.begin(), previous.end(), p); };
    // Two conditions have to hold for a new lock: the owner passes its own check, and the whole
    // grown group may be completed. The group is not examined when the owner fails.
    const bool locks = owner->CheckComplete() && Kind<P>::CanOver(*grown);
    const void* taskOwner = level.taskOwner();
    // A group that has joined a locked piece goes home as well, even if the check above failed,
    // since locked pieces stay at their home positions.
    if (locks || holdsComplete) {
        for (const auto& ref : *grown) {
            P* p = ref.get();
            if (!p) continue;
            if (IsComplete(p)) {
                // A locked member already at rest at home has nothing to show or fly.
                const engine::RectTransform* rect = p->RectTrans.get();
                const Vector3 at = p->transform()->localPosition(), home = p->GetCompletePosition();
                if (rect && rect == p->transform() && Exactly(at, home) &&
                    Exactly(rect->localScale(), Vector3(1, 1, 1))) {
                    // Any tween left on the resting piece is stopped so that it cannot carry the
                    // piece away again.
                    engine::Tween::Kill(rect);
                    continue;
                }
                // A locked piece less than one unit from home is moved without the effect: at 0.5
                // units it just slides, at 3 units it also plays the particles.
                if (Vector3::Distance(at, home) >= 1.0f) p->OnlyPlayParticle();
            } else if (!wasIn(p)) {
                // Pieces of the original list are left out here; the effect is for those the join
                // test brought in.
                p->OnlyPlayParticle();
            }
            Home(p, time);
        }
        if (holdsComplete && GameDataManager::Instance().QualityType >= QualityType::High)
            EventManager::Instance().FireNameEvent(EventName::SortPieceShadowLayer);
        PlayInputLock(0.2f);
        // The wait covers the flight plus the settling time, so the states switch once the pieces
        // have arrived. The grown list moves into the task here and must not be used afterwards.
        DelayTaskManager::Instance().DelayToDo(
            time + kMoveSettleTime,
            [h = handle, g = Hold(std::move(grown)), self] {
                if (LevelGameData* lv = h.get()) LockFinish(*g->list, self, *lv);
            },
            taskOwner);
    } else {
        // The group is lined up around the owner where it now stands. The owner's own offset is
        // zero, so its target is its present place, and its depth is passed on to the others.
        const Vector3 o = owner->transform()->localPosition();
        for (const auto& ref : *grown) {
            P* p = ref.get();
            if (!p) continue;
            const Vector2 d = Kind<P>::Offset(p, owner, level, DirectionOf(p));
            p->SetTargetLocalPositionAndScaleWithEase({o.x + d.x, o.y + d.y, o.z}, 1, time, nullptr);
            if (!wasIn(p)) p->OnlyPlayParticle();
        }
        PlayInputLock(0.2f);
        // Filled on block levels alone. Elsewhere it stays empty, which makes AlignFinish skip the
        // slot release.
        auto kept = ListCache::GetFreeList<Ref<P>>(kGridPieceListCapacity);
        if (Kind<P>::kBlocks && IsBlock(level)) kept->assign(pre->begin(), pre->end());
        DelayTaskManager::Instance().DelayToDo(
            time + kMoveSettleTime,
            [h = handle, g = Hold(std::move(grown)), k = Hold(std::move(kept)), self] {
                if (LevelGameData* lv = h.get()) AlignFinish(*g->list, *k->list, self, *lv);
            },
            taskOwner);
    }
    ListCache::RecycleList(std::move(pre));
}

template <class P>
void SecondMove(bool canComplete, typename Kind<P>::List pre, P* owner, float time, LevelGameData& level,
                bool checkSecondCombo) {
    // From here on the list is owned by this step: it is recycled at once without an owner, and by
    // Fit or Miss otherwise.
    if (!pre) return;
    if (!owner) {
        ListCache::RecycleList(std::move(pre));
        return;
    }
    if (canComplete)
        Fit<P>(std::move(pre), owner, time, level, checkSecondCombo);
    else
        Miss<P>(std::move(pre), owner, level);
}

template <class P>
void Move(Vector2 localPosition, const std::vector<Ref<P>>& pieceList, bool canComplete, P* owner,
          P* targetMovePiece, LevelGameData& level, const std::vector<Ref<P>>& ownerJointPieceList,
          bool checkSecondCombo) {
    if (!owner) return;
    // localPosition is the target of this anchor, not necessarily of the owner. If the anchor goes
    // to (200, 100), an unturned piece one cell to its right goes to (250, 100) with pieces 50
    // wide.
    const P* anchor = targetMovePiece ? targetMovePiece : owner;
    bool ownerMet = false;
    Vector2 final;
    for (const auto& ref : pieceList) {
        P* p = ref.get();
        if (!p) continue;
        const Vector2 target = localPosition + Kind<P>::Offset(p, anchor, level, DirectionOf(p));
        p->SetTargetLocalPositionAndScaleWithEase({target.x, target.y, 0}, 1, kMoveTweenTime, nullptr);
        if (p == owner) {
            ownerMet = true;
            final = target;
        }
        if (canComplete) p->OnlyPlayParticle();
    }
    // When the owner is not among the moved pieces it stays where it is, and its own group is laid
    // out around it using the owner's direction for every member.
    if (!Holds(pieceList, owner)) {
        const Vector3 o = owner->transform()->localPosition();
        for (const auto& ref : ownerJointPieceList) {
            P* p = ref.get();
            if (!p) continue;
            const Vector2 d = Kind<P>::Offset(p, owner, level, DirectionOf(owner));
            p->SetTargetLocalPositionAndScaleWithEase({o.x + d.x, o.y + d.y, 0}, 1, kMoveTweenTime, nullptr);
        }
    }
    auto copy = CopyOf(pieceList);
    // An owner that was not moved ends where it stands now, so the delayed step puts it back on
    // that spot.
    if (!ownerMet) {
        const Vector3 o = owner->transform()->localPosition();
        final = {o.x, o.y};
    }
    DelayTaskManager::Instance().DelayToDo(
        kMoveTweenTime + kMoveSettleTime,
        [h = level.Handle(), self = Ref<P>(owner), c = Hold(std::move(copy)), final, canComplete,
         checkSecondCombo] {
            LevelGameData* lv = h.get();
            P* o = self.get();
            // An early return leaves the list in its holder, which gives it back to the pool.
            if (!lv || !o) return;
            // The owner is put exactly on its target before the second move, because Fit reads the
            // owner's position to line up the rest of the group.
            o->transform()->SetLocalPosition({final.x, final.y, 0});
            if constexpr (std::is_same_v<P, Piece>)
                DoSecondMove(canComplete, std::move(c->list), o, kMoveTweenTime, *lv, checkSecondCombo);
            else
                DoSecondMoveForRound(canComplete, std::move(c->list), o, kMoveTweenTime, *lv,
                                     checkSecondCombo);
        },
        level.taskOwner());
}

// Places the pieces at once, without a tween. The position given is the owner's, and the owner
// need not be in the list.
template <class P>
void SetTemp(Vector2 localPosition, const std::vector<Ref<P>>& pieceList, const P* owner,
             const LevelGameData& level) {
    if (!owner) return;
    for (const auto& ref : pieceList) {
        P* p = ref.get();
        if (!p) continue;
        const Vector2 d = Kind<P>::Offset(p, owner, level, DirectionOf(p));
        p->transform()->SetLocalPosition({localPosition.x + d.x, localPosition.y + d.y, 0});
    }
}

template <class P>
CheckPieceExistInSubGroupData SubGroup(const std::vector<Ref<P>>& list, const P* piece) {
    if (!piece || !Ref<P>(const_cast<P*>(piece))) return {};
    const Vector2 cell = piece->TemplateData.Pos;
    // Matches by home cell rather than by pointer and gives the index of the first match; a list
    // without one gives the default result.
    for (size_t i = 0; i < list.size(); ++i)
        if (const P* p = list[i].get(); p && SameCell(p->TemplateData.Pos, cell)) return {true, int(i)};
    return {};
}

}  // namespace

// Turns an offset by a quarter, half or three quarters. For (2, 1), 90 gives (-1, 2), 180 gives
// (-2, -1) and 270 gives (1, -2). Any other value, such as 0, 360 or -90, leaves it unchanged, so
// callers must pass a direction already brought into this range.
Vector2 TurnedOffset(Vector2 d, int direction) {
    switch (direction) {
        case 90:
            return {-d.y, d.x};
        case 180:
            return {-d.x, -d.y};
        case 270:
            return {d.y, -d.x};
        default:
            return d;
    }
}

void DoSetTempPosition(Vector2 localPosition, const std::vector<Ref<Piece>>& pieceList, const Piece* owner,
                       const LevelGameData& levelGameData) {
    SetTemp(localPosition, pieceList, owner, levelGameData);
}
void DoSetTempPositionForRound(Vector2 localPosition, const std::vector<Ref<PieceForRound>>& pieceList,
                               const PieceForRound* owner, const LevelGameData& levelGameData) {
    SetTemp(localPosition, pieceList, owner, levelGameData);
}

void DoMove(Vector2 localPosition, const std::vector<Ref<Piece>>& pieceList, bool canComplete, Piece* owner,
            Piece* targetMovePiece, LevelGameData& levelGameData,
            const std::vector<Ref<Piece>>& ownerJointPieceList, bool checkSecondCombo) {
    Move(localPosition, pieceList, canComplete, owner, targetMovePiece, levelGameData, ownerJointPieceList,
         checkSecondCombo);
}
void DoMoveForRound(Vector2 localPosition, const std::vector<Ref<PieceForRound>>& pieceList, bool canComplete,
                    PieceForRound* owner, PieceForRound* targetMovePiece, LevelGameData& levelGameData,
                    const std::vector<Ref<PieceForRound>>& ownerJointPieceList, bool checkSecondCombo) {
    Move(localPosition, pieceList, canComplete, owner, targetMovePiece, levelGameData, ownerJointPieceList,
         checkSecondCombo);
}

// Public entry to the same flight that Fit uses, so a locked piece already at rest at home is left
// there.
void FlyHome(Piece* piece, float time) {
    Home(piece, time);
}
void FlyHomeForRound(PieceForRound* piece, float time) {
    Home(piece, time);
}

// Takes the list over from the caller, which must not use it afterwards.
void DoSecondMove(bool canComplete, PieceList prePieceList, Piece* owner, float time,
                  LevelGameData& levelGameData, bool checkSecondCombo) {
    SecondMove<Piece>(canComplete, std::move(prePieceList), owner, time, levelGameData, checkSecondCombo);
}
void DoSecondMoveForRound(bool canComplete, PieceForRoundList prePieceList, PieceForRound* owner, float time,
                          LevelGameData& levelGameData, bool checkSecondCombo) {
    SecondMove<PieceForRound>(canComplete, std::move(prePieceList), owner, time, levelGameData,
                              checkSecondCombo);
}

CheckPieceExistInSubGroupData CheckPieceExistInSubGroup(const std::vector<Ref<Piece>>& pieceList,
                                                        const Piece* piece) {
    return SubGroup(pieceList, piece);
}
CheckPieceExistInSubGroupData CheckPieceForRoundExistInSubGroup(
    const std::vector<Ref<PieceForRound>>& pieceList, const PieceForRound* piece) {
    return SubGroup(pieceList, piece);
}

// Joins two shaped groups by linking every member of one with every member of the other. Groups of
// 2 and 3 pieces give 6 pairs, each linked in both directions. If one of the pieces is locked, the
// rest are locked too.
void AddNewJoinPiece(PieceForRound* first, PieceForRound* second) {
    if (!first || !second) return;
    // Both member lists are taken before the first link is made, so the loops run over the groups
    // as they were, even while the joins change the tables.
    auto a = GetPieceForRoundJoinPieces(first);
    auto b = GetPieceForRoundJoinPieces(second);
    bool anyComplete = false;
    for (const auto& x : *a)
        for (const auto& y : *b) {
            PieceForRound* p = x.get();
            PieceForRound* q = y.get();
            if (!p || !q) continue;
            p->AddNewJoinPiece(q);
            q->AddNewJoinPiece(p);
            // Once the groups share one table the piece's own join adds no link: every cross pair
            // is linked by id and saved, as pairwise joins leave it.
            p->CorrelationPieceTable()[q->TemplateData.Id] = y;
            q->CorrelationPieceTable()[p->TemplateData.Id] = x;
            // The saved ids are written from both sides, so the link can be read from either
            // piece's data. A piece without level data is skipped while its partner still gets the
            // id.
            for (auto [from, to] : {std::pair{p, q}, std::pair{q, p}}) {
                if (!from->LevelData) continue;
                if (!from->LevelData->LinkIdList)
                    from->LevelData->LinkIdList = ListCache::GetFreeList<std::string>(kGridPieceListCapacity);
                auto& ids = *from->LevelData->LinkIdList;
                // The search keeps an id from being saved twice when the pair was already linked.
                if (std::find(ids.begin(), ids.end(), to->TemplateData.Id) == ids.end())
                    ids.push_back(to->TemplateData.Id);
            }
        }
    for (const auto* list : {&a, &b})
        for (const auto& m : **list)
            if (IsComplete(m.get())) anyComplete = true;
    // The switches wait until all pairs are linked, so a piece entering Complete already has its
    // full set of links.
    if (anyComplete)
        for (const auto* list : {&a, &b})
            for (const auto& m : **list)
                if (PieceForRound* p = m.get(); p && !IsComplete(p)) Switch(p, PieceStateID::Complete);
    ListCache::RecycleList(std::move(a));
    ListCache::RecycleList(std::move(b));
}

}  // namespace tessavel::GameTools
