/*
 * Decides what a dropped piece, with the group joined to it, does on the grid board or on the
 * shaped board: lock at home, join another group, slide back into view or rest where it lies. One
 * templated routine runs the tests in a fixed order, and the first that succeeds queues combo
 * steps, starts a move and answers true. It reads the board's groups before firing the collision
 * event, then sees a join by the growth of the owner's joint table. Trial placements shift the
 * real transforms, so positions are noted first and put back before a move starts. Lists and
 * tables are borrowed from shared caches and have to be handed back on each way out.
 */
#include "board/core/PutDecision.h"

#include <algorithm>
#include <functional>
#include <type_traits>
#include <unordered_map>

#include "gamedata/seams/GameToolsEvents.h"
#include "board/core/BoardPlayServices.h"
#include "board/core/BoardRules.h"
#include "board/core/LevelGameData.h"
#include "board/core/MoveExecution.h"
#include "board/core/PieceStateNormal.h"
#include "engine/core/SiblingMoveBatch.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/ui/UIRoot.h"

namespace tessavel::GameTools {

using engine::Ref;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kComboDelay = 0.2f;
constexpr float kPutLock = 0.2f;
// Reported when a join finds no board group to move to: this name for the join at the dropped
// position, the next one for the join after the pull back into view.
constexpr const char* kBlockEvent = "CheckPut - Block";
constexpr const char* kBlockEvent1 = "CheckPut - Block 1";

// A null piece, or one without level data, counts as not complete.
template <class P>
bool IsComplete(const P* p) {
    return p && p->LevelData && p->LevelData->PieceState == int(PieceStateID::Complete);
}
template <class P>
int DirectionOf(const P* p) {
    return p && p->LevelData ? p->LevelData->CurPieceDirection : 0;
}
bool IsBlock(const LevelGameData& level) {
    return level.ActivityLevelType == ActivityLevelType::Block ||
           level.ActivityLevelType == ActivityLevelType::CanjuBlock;
}

const engine::Camera* UiCamera() {
    UIRoot* root = UIRoot::Instance();
    return root ? root->Camera.get() : nullptr;
}

// One combo step, 0.2 s from now, on the level the decision ran on.
void QueueCombo(LevelGameData& level, size_t steps) {
    // The steps share one delay, so three steps mean three separate AddCombo calls falling due
    // together, not one after another.
    for (size_t i = 0; i < steps; ++i)
        DelayTaskManager::Instance().DelayToDo(
            kComboDelay,
            [self = level.Handle()] {
                // The handle is resolved when the task runs, not when it is queued, so a level
                // that ended in between gets no combo.
                if (LevelGameData* lv = self.get()) lv->AddCombo();
            },
            level.taskOwner());
}

// Maps a piece type to its own set of GameTools functions, so that Decide is written once for both
// boards. A step that differs between the boards belongs here or behind an if constexpr on the
// grid.
template <class P>
struct Kind;
template <>
struct Kind<Piece> {
    using List = PieceList;
    using Groups = PieceGroupList;
    static constexpr int kSnapshotCapacity = kGridPieceListCapacity;
    static List Group(Piece* p) { return GetPieceJoinPieces(p); }
    // The true keeps groups with completed pieces in the result, so a drop can also join pieces
    // already locked. The shaped version fixes the same choice inside its own function.
    static Groups Normal(const std::vector<Ref<Piece>>& ignore, const LevelGameData& level) {
        return GetNormalPieceList(ignore, level, true);
    }
    static CheckPieceExistedInGroupData Find(const std::vector<PieceList>& g, const Piece* p) {
        return CheckPieceExistInGroup(g, p);
    }
    static WillMovePositionAndPiecesData Joined(const std::vector<PieceList>& g,
                                                const std::vector<Ref<Piece>>& d, Piece* owner,
                                                const LevelGameData& level) {
        return GetWillMovePositionAndPieces(g, d, owner, level);
    }
    static bool CanOver(const std::vector<Ref<Piece>>& list) { return CheckPiecesCanOver(list); }
    static CanMoveCompleteData NearHome(const Piece* p) { return CheckCanMoveComplete(p); }
    static Vector3 Clamp(const Piece* p, const LevelGameData& level) {
        return GetCalculateMovePosition(p, level);
    }
    static void SetTemp(Vector2 at, const std::vector<Ref<Piece>>& list, const Piece* owner,
                        const LevelGameData& level) {
        DoSetTempPosition(at, list, owner, level);
    }
    static void Move(Vector2 at, const std::vector<Ref<Piece>>& list, bool canComplete, Piece* owner,
                     Piece* target, LevelGameData& level, bool checkSecondCombo) {
        DoMove(at, list, canComplete, owner, target, level, list, checkSecondCombo);
    }
    static void Rest(const std::vector<Ref<Piece>>& list) { DoChangeNormalState(list); }
    // Decide compares the joint tables right after this call, so it counts on the event's handlers
    // having made their joins by the time the call comes back.
    static void JoinTest(Piece* p) {
        EventManager::Instance().FireValueEvent(EventName::PieceCollisionDetection,
                                                PieceCollisionData{Ref<Piece>(p)});
    }
};
template <>
struct Kind<PieceForRound> {
    using List = PieceForRoundList;
    using Groups = PieceForRoundGroupList;
    static constexpr int kSnapshotCapacity = kShapedPieceListCapacity;
    static List Group(PieceForRound* p) { return GetPieceForRoundJoinPieces(p); }
    static Groups Normal(const std::vector<Ref<PieceForRound>>& ignore, const LevelGameData& level) {
        return GetNormalPieceForRoundList(ignore, level);
    }
    static CheckPieceExistedInGroupData Find(const std::vector<PieceForRoundList>& g,
                                             const PieceForRound* p) {
        return CheckPieceForRoundExistInGroup(g, p);
    }
    static WillMovePositionAndPiecesDataForRound Joined(const std::vector<PieceForRoundList>& g,
                                                        const std::vector<Ref<PieceForRound>>& d,
                                                        PieceForRound* owner, const LevelGameData& level) {
        return GetWillMovePositionAndPiecesForRound(g, d, owner, level);
    }
    static bool CanOver(const std::vector<Ref<PieceForRound>>& list) {
        return CheckPiecesForRoundCanOver(list);
    }
    static CanMoveCompleteData NearHome(const PieceForRound* p) { return CheckCanMoveCompleteForRound(p); }
    static Vector3 Clamp(const PieceForRound* p, const LevelGameData& level) {
        return GetCalculateMovePositionForRound(p, level);
    }
    static void SetTemp(Vector2 at, const std::vector<Ref<PieceForRound>>& list, const PieceForRound* owner,
                        const LevelGameData& level) {
        DoSetTempPositionForRound(at, list, owner, level);
    }
    static void Move(Vector2 at, const std::vector<Ref<PieceForRound>>& list, bool canComplete,
                     PieceForRound* owner, PieceForRound* target, LevelGameData& level,
                     bool checkSecondCombo) {
        DoMoveForRound(at, list, canComplete, owner, target, level, list, checkSecondCombo);
    }
    static void Rest(const std::vector<Ref<PieceForRound>>& list) { DoChangeNormalStateForRound(list); }
    static void JoinTest(PieceForRound* p) {
        EventManager::Instance().FireValueEvent(EventName::PieceCollisionDetection,
                                                PieceCollisionDataForRound{Ref<PieceForRound>(p)});
    }
};

// Copies the joint table into a borrowed list, leaving out dead references. A piece with no living
// entry there is a group of one, itself; a null piece gives an empty list. Being a copy, the list
// keeps its size when later joins enlarge the table. The caller recycles it.
template <class P>
typename Kind<P>::List JoinPieces(P* piece, int capacity) {
    auto list = ListCache::GetFreeList<Ref<P>>(capacity);
    if (!piece) return list;
    for (auto& [key, member] : piece->JointPieces())
        if (member) list->push_back(member);
    if (list->empty()) list->push_back(Ref<P>(piece));
    return list;
}

template <class P>
void Recycle(ListCache::List<ListCache::List<Ref<P>>> groups) {
    // The inner lists go back first, since the outer list holds them. A null outer list is
    // accepted.
    if (!groups) return;
    for (auto& g : *groups) ListCache::RecycleList(std::move(g));
    ListCache::RecycleList(std::move(groups));
}

// Splits the table into joined groups and keeps those without an ignored member. Mind the flag:
// ignoreComplete true means completion is not looked at and such groups stay, while false drops a
// group as soon as one member is complete.
template <class P, class Table>
ListCache::List<ListCache::List<Ref<P>>> NormalGroups(const std::vector<Ref<P>>& ignoreList,
                                                      const Table& table, bool ignoreComplete, int capacity) {
    auto groups = ListCache::GetFreeList<ListCache::List<Ref<P>>>(kGroupListCapacity);
    // Without a table the answer is an empty list rather than a null one, so callers can
    // dereference it.
    if (!table) return groups;
    // The cells already grouped: one lookup per piece keeps the walk linear on big boards. A flat
    // table: thousands of cells are marked without a node each.
    auto grouped = OrderedMapCache::GetFreeMap<Vector2, bool>(kGridPieceListCapacity);
    // The ignored pieces sorted, searched by halves: no node per piece.
    auto ignored = ListCache::GetFreeList<const P*>(kGridPieceListCapacity);
    for (const auto& m : ignoreList) ignored->push_back(m.get());
    // The sort and the binary search below have to use the same ordering; std::less also gives a
    // total order for pointers to unrelated objects, which a plain comparison does not promise.
    std::sort(ignored->begin(), ignored->end(), std::less<const P*>());
    auto isIgnored = [&](const P* p) {
        return std::binary_search(ignored->begin(), ignored->end(), p, std::less<const P*>());
    };
    for (auto& [key, ref] : *table) {
        P* piece = ref.get();
        if (!piece || grouped->contains(piece->Key())) continue;
        auto group = JoinPieces(piece, capacity);
        bool qualified = true;
        for (const auto& m : *group) {
            const P* p = m.get();
            // One such member rejects the whole group: if pieces A, B and C are joined and only B
            // is ignored, none of the three is listed.
            if ((!ignoreComplete && IsComplete(p)) || isIgnored(p)) {
                qualified = false;
                break;
            }
        }
        // Rejected groups are marked too, otherwise their remaining members would be collected and
        // tested again when the walk reaches them.
        for (const auto& m : *group)
            if (m) (*grouped)[m->Key()] = true;
        if (qualified)
            groups->push_back(std::move(group));
        else
            ListCache::RecycleList(std::move(group));
    }
    OrderedMapCache::RecycleMap(std::move(grouped));
    ListCache::RecycleList(std::move(ignored));
    return groups;
}

// Index1 of the answer is the group's place in the outer list and Index2 the piece's place in that
// group. Null groups are skipped but keep their number, so Index1 can be used on the same list
// directly.
template <class P, class Sub>
CheckPieceExistedInGroupData FindInGroups(const std::vector<ListCache::List<Ref<P>>>& groups, const P* piece,
                                          Sub sub) {
    for (size_t i = 0; i < groups.size(); ++i) {
        if (!groups[i]) continue;
        const auto found = sub(*groups[i], piece);
        if (found.Existed) return {true, int(i), found.Index};
    }
    return {};
}

// The groups' search, answered as FindInGroups answers it: the first group, and the first place in
// it, holding a piece of the same cell; a null or destroyed piece is never found. On the grid each
// cell is looked up once, where the search walks every group for each piece; shaped pieces are
// matched by a tolerance on their positions, so they are searched as before.
template <class P>
class GroupIndex {
public:
    // Keeps a reference to the groups and reads their cells once, so the groups have to stay
    // unchanged for as long as Find is used.
    explicit GroupIndex(const std::vector<ListCache::List<Ref<P>>>& groups) : groups_(groups) {
        if constexpr (std::is_same_v<P, Piece>) {
            cells_ = DictionaryCache::GetFreeDictionary<Vector2, std::pair<int, int>>(kGridPieceListCapacity);
            for (size_t i = 0; i < groups.size(); ++i) {
                if (!groups[i]) continue;
                const auto& group = *groups[i];
                // emplace leaves an existing key alone, so a cell held by both group 0 and group 4
                // answers with group 0, as the walk in order would.
                for (size_t j = 0; j < group.size(); ++j)
                    if (const P* p = group[j].get())
                        cells_->emplace(p->TemplateData.Pos, std::pair{int(i), int(j)});
            }
        }
    }
    // Must not read groups_: in Decide the groups are recycled by the return expression, before
    // this object goes out of scope. For shaped pieces no table was borrowed and nothing is handed
    // back.
    ~GroupIndex() {
        if (cells_) DictionaryCache::RecycleDictionary(std::move(cells_));
    }
    // The destructor hands the borrowed table back, so the index is tied to a single owner.
    GroupIndex(const GroupIndex&) = delete;
    GroupIndex& operator=(const GroupIndex&) = delete;

    CheckPieceExistedInGroupData Find(const P* piece) const {
        if constexpr (std::is_same_v<P, Piece>) {
            // Building a Ref tells whether the object still lives; the cast is there because Ref
            // takes a non-const pointer.
            if (!piece || !Ref<P>(const_cast<P*>(piece))) return {};
            const auto it = cells_->find(piece->TemplateData.Pos);
            if (it == cells_->end()) return {};
            return {true, it->second.first, it->second.second};
        } else {
            return CheckPieceForRoundExistInGroup(groups_, piece);
        }
    }

private:
    const std::vector<ListCache::List<Ref<P>>>& groups_;
    DictionaryCache::Map<Vector2, std::pair<int, int>> cells_;
};

// Puts back the positions taken by Note. Pieces that were not noted, or have died since, are left
// alone.
template <class P>
void Restore(const std::unordered_map<const P*, Vector3>& positions, const std::vector<Ref<P>>& list) {
    for (const auto& m : list)
        if (P* p = m.get())
            if (auto it = positions.find(p); it != positions.end())
                p->transform()->SetLocalPosition(it->second);
}
template <class P>
void Note(std::unordered_map<const P*, Vector3>& positions, const std::vector<Ref<P>>& list) {
    // Cleared first because Decide uses one table for both trials, the one near home and the one
    // in the visible board.
    positions.clear();
    for (const auto& m : list)
        if (P* p = m.get()) positions[p] = p->transform()->localPosition();
}

template <class P>
bool AnyComplete(const std::vector<Ref<P>>& list) {
    return std::any_of(list.begin(), list.end(), [](const Ref<P>& m) { return IsComplete(m.get()); });
}

// Block levels: a block laid down without a fit leaves its slot for good.
void BlockBookkeeping(LevelGameData& level, const std::vector<Ref<Piece>>& dragged, const char* eventName) {
    if (!IsBlock(level)) return;
    const std::string name = eventName;
    PreSendEvent([name](EventParameters&, StringBuilder&) { LogNameEvent(name, false); });
    if (level.BlockPreCompelteList) {
        // The list ends up holding only the group laid down last; dead references are not carried
        // over.
        level.BlockPreCompelteList->clear();
        MoveBlockPiecesToBoard(level, dragged);
        for (const auto& m : dragged)
            if (m) level.BlockPreCompelteList->push_back(m);
        // A copy, so the release works on a list that stays the same even if the level's own list
        // changes meanwhile.
        const std::vector<Ref<Piece>> placed(*level.BlockPreCompelteList);
        ReleaseBlockSlots(level, placed);
    }
}

// True means the drop ended in a move that may complete; false covers a refused drop, a rest, a
// plain slide back and a level or owner lost on the way. False does not mean nothing happened: the
// combo may have been reset and pieces may have moved or changed state.
template <class P>
bool Decide(P* owner, LevelGameData& level) {
    constexpr bool grid = std::is_same_v<P, Piece>;
    // Tested before the first side effect, so a refused drop locks no input and leaves the level's
    // PutPiece as it was.
    if (!owner || !owner->LevelData || IsComplete(owner)) return false;
    // Both are taken before the first event is fired; they are how gone() later notices that the
    // piece or the level has disappeared.
    const Ref<P> self(owner);
    const LevelHandle handle = level.Handle();
    if constexpr (grid) {
        level.PutPiece = self;
        level.PutBackBorderPiece = self;
    }
    PlayInputLock(kPutLock);
    auto dragged = Kind<P>::Group(owner);
    if constexpr (grid) {
        // Only the first border piece in the group matters. It replaces the owner as
        // PutBackBorderPiece when the owner is not a border piece itself; a border owner keeps the
        // role.
        for (const auto& m : *dragged) {
            Piece* p = m.get();
            if (!p || !p->TemplateData.IsBorder()) continue;
            if (p != owner && !owner->TemplateData.IsBorder()) level.PutBackBorderPiece = m;
            break;
        }
    }
    const Vector3 home = owner->GetCompletePosition();
    // Already in place.
    if (Kind<P>::CanOver(*dragged))
        for (const auto& m : *dragged)
            if (P* p = m.get(); p && p->CheckComplete()) {
                QueueCombo(level, 1);
                // One member at home is enough once CanOver accepts the group. The target is the
                // owner itself, sent to its own home, and this is the one move that passes
                // checkSecondCombo as false.
                Kind<P>::Move({home.x, home.y}, *dragged, true, owner, owner, level, false);
                // Nothing but this list is borrowed so far; from the groups below onwards, leaving
                // goes through done().
                ListCache::RecycleList(std::move(dragged));
                return true;
            }

    // Taken before the join test, so the groups show the board as it was before this drop could
    // join anything. The dragged pieces are ignored here, or the group would find itself as a
    // partner.
    auto groups = Kind<P>::Normal(*dragged, level);
    auto states = DictionaryCache::GetFreeDictionary<const P*, int>(Kind<P>::kSnapshotCapacity);
    auto positions = DictionaryCache::GetFreeDictionary<const P*, Vector3>(Kind<P>::kSnapshotCapacity);
    auto indexes = HashSetCache::GetFreeIntHashSet(kGridPieceListCapacity);
    // The states are kept as well, because the count of combo steps asks which groups were locked
    // before the drop, not after the joins.
    for (const auto& g : *groups)
        for (const auto& m : *g)
            if (m && m->LevelData) (*states)[m.get()] = m->LevelData->PieceState;
    // Hands back what was borrowed and passes the result through. The lists are gone afterwards,
    // so it has to be the last call on a path, after a Move that still reads *dragged.
    auto done = [&](bool result) {
        RecycleGroups(std::move(groups));
        DictionaryCache::RecycleDictionary(std::move(states));
        DictionaryCache::RecycleDictionary(std::move(positions));
        HashSetCache::RecycleIntHashSet(std::move(indexes));
        ListCache::RecycleList(std::move(dragged));
        return result;
    };
    auto joinTests = [&] {
        for (const auto& m : *dragged)
            if (P* p = m.get()) Kind<P>::JoinTest(p);
    };
    // The join test may leave the level or drop the owner: nothing more is decided then.
    auto gone = [&] { return !handle || !self; };
    // dragged was copied before the test, so a larger table means new partners: two dragged pieces
    // and a table of five is a join. A lone piece with an empty table was listed as one, so its
    // table has to reach two.
    auto joined = [&] { return owner->JointPieces().size() > dragged->size(); };

    joinTests();
    if (gone()) return done(false);
    if (joined()) {
        const auto found = Kind<P>::Joined(*groups, *dragged, owner, level);
        if (found.Existed) {
            // Counts the combo steps: one for each loose group joined, but one in total for the
            // locked groups. Joining loose groups 0 and 3 and locked groups 1 and 4 leaves three
            // indexes in the set, so three steps. Several members from one group add only one
            // index.
            bool metComplete = false;
            // Each member's group found by its cell, and each group's lock read once.
            const GroupIndex<P> index(*groups);
            // -1 is not yet read, 0 loose, 1 locked.
            std::vector<signed char> lockedGroups(groups->size(), -1);
            for (auto& [key, member] : owner->JointPieces()) {
                const auto at = index.Find(member.get());
                if (!at.Existed) continue;
                signed char& known = lockedGroups[size_t(at.Index1)];
                if (known < 0) {
                    const auto& group = *(*groups)[size_t(at.Index1)];
                    known = std::any_of(group.begin(), group.end(), [&](const Ref<P>& g) {
                        // Looks in the states noted before the join test. A piece without an entry
                        // there had no level data and does not lock its group.
                        auto it = states->find(g.get());
                        return it != states->end() && it->second == int(PieceStateID::Complete);
                    });
                }
                const bool locked = known == 1;
                if (!locked) {
                    indexes->insert(at.Index1);
                } else if (!metComplete) {
                    indexes->insert(at.Index1);
                    metComplete = true;
                }
            }
            QueueCombo(level, indexes->size());
            const Vector3 at = found.InContrastPosition;
            // The found board piece is the target and its position the goal, so the dragged group
            // goes to the group it joined.
            Kind<P>::Move({at.x, at.y}, *dragged, true, owner, found.InContrastPiece.get(), level, true);
            return done(true);
        }
        // Joined, yet no partner group was found among those noted. The group is collected again
        // from the enlarged table, so the new partners are tested for completion too.
        auto grown = Kind<P>::Group(owner);
        if (AnyComplete(*grown)) {
            // Lives to the end of this branch, so it spans the Move below as well as the state
            // changes.
            const engine::SiblingMoveBatch siblings;
            // The owner is left out of the switch: the Move below takes it home with the dragged
            // pieces.
            for (const auto& m : *grown)
                if (P* p = m.get(); p && p != owner && !IsComplete(p) && p->StateMachine)
                    p->StateMachine->SwitchState(PieceStateID::Complete, -1);
            ListCache::RecycleList(std::move(grown));
            QueueCombo(level, 1);
            Kind<P>::Move({home.x, home.y}, *dragged, true, owner, owner, level, true);
            return done(true);
        }
        ListCache::RecycleList(std::move(grown));
        level.ResetCombo(false);
        if constexpr (grid) BlockBookkeeping(level, *dragged, kBlockEvent);
        Kind<P>::Rest(*dragged);
        return done(false);
    }

    // Near home.
    if (const auto snap = Kind<P>::NearHome(owner); snap.Can) {
        // A trial: the group is really placed at home, asked whether it is complete there, then
        // put back whatever the answer, so that the move starts from where the player let go. A
        // failed trial goes on to the pull back below.
        Note(*positions, *dragged);
        Kind<P>::SetTemp({snap.Position.x, snap.Position.y}, *dragged, owner, level);
        const bool locks = owner->CheckComplete() && Kind<P>::CanOver(*dragged);
        Restore(*positions, *dragged);
        if (locks) {
            QueueCombo(level, 1);
            Kind<P>::Move(
                owner->GetStandardLocalPositionWithTargetPosition({snap.Position.x, snap.Position.y}),
                *dragged, true, owner, owner, level, true);
            return done(true);
        }
    }

    // Pulled back into the visible board.
    const Vector3 clamped = Kind<P>::Clamp(owner, level);
    Note(*positions, *dragged);
    // The second trial differs from the first: if the group does not complete, it stays at the
    // clamped place, because the join test that follows has to meet the neighbours from there.
    Kind<P>::SetTemp({clamped.x, clamped.y}, *dragged, owner, level);
    if (owner->CheckComplete() && Kind<P>::CanOver(*dragged)) {
        Restore(*positions, *dragged);
        QueueCombo(level, 1);
        Kind<P>::Move(owner->GetStandardLocalPositionWithTargetPosition({clamped.x, clamped.y}), *dragged,
                      true, owner, owner, level, true);
        return done(true);
    }
    joinTests();
    if (gone()) return done(false);
    if (!joined()) {
        // No partner there either: the group returns to the drop point and slides to the clamped
        // place from it, with canComplete false and the combo lost.
        Restore(*positions, *dragged);
        level.ResetCombo(false);
        Kind<P>::Move({clamped.x, clamped.y}, *dragged, false, owner, owner, level, true);
        return done(false);
    }
    if (const auto found = Kind<P>::Joined(*groups, *dragged, owner, level); found.Existed) {
        Restore(*positions, *dragged);
        // One step however many groups were met, unlike the join at the dropped position, which
        // counts them.
        QueueCombo(level, 1);
        const Vector3 at = found.InContrastPosition;
        Kind<P>::Move({at.x, at.y}, *dragged, true, owner, found.InContrastPiece.get(), level, true);
        return done(true);
    }
    // Joined where no group of the board was found: the group rests at the clamped position. The
    // shaped board does the same as the grid, so the group is never left in Put, which takes no touch.
    level.ResetCombo(false);
    if constexpr (grid) BlockBookkeeping(level, *dragged, kBlockEvent1);
    // Reached without a Restore, so the pieces keep their clamped positions when they change
    // state.
    Kind<P>::Rest(*dragged);
    return done(false);
}

// Finds where a joined group belongs. The first member of the owner's joint table that lies in a
// board group decides, and later members are not tried. The record carries that board piece, its
// group's index and its current position, besides the position worked out from a dragged
// neighbour.
template <class P, class Sub>
auto WillMove(const std::vector<ListCache::List<Ref<P>>>& groups, const std::vector<Ref<P>>& dragged,
              P* owner, const LevelGameData& level, Sub sub) {
    using Record = std::conditional_t<std::is_same_v<P, Piece>, WillMovePositionAndPiecesData,
                                      WillMovePositionAndPiecesDataForRound>;
    Record record;
    if (!owner) return record;
    const GroupIndex<P> index(groups);
    for (auto& [key, member] : owner->JointPieces()) {
        const auto at = index.Find(member.get());
        if (!at.Existed) continue;
        const Ref<P>& piece = (*groups[size_t(at.Index1)])[size_t(at.Index2)];
        if (!piece) return record;
        const Vector3 position = piece->transform()->localPosition();
        if constexpr (std::is_same_v<P, Piece>) {
            const Vector2 size = level.PieceSize;
            auto& links = piece->CorrelationPieceTable();
            for (auto [dir, shift] :
                 {std::pair{kJointLeft, Vector3(size.x, 0, 0)},
                  std::pair{kJointRight, Vector3(-size.x, 0, 0)}, std::pair{kJointUp, Vector3(0, -size.y, 0)},
                  std::pair{kJointDown, Vector3(0, size.y, 0)}}) {
                const Ref<Piece>* n = links.find(dir);
                // Only a neighbour from the dragged group will do; links to other board pieces are
                // passed over.
                if (!n || !*n || !sub(dragged, n->get()).Existed) continue;
                const Vector3 np = (*n)->transform()->localPosition();
                // From the dragged neighbour, one piece size back towards the board piece. With a
                // width of 100, a left neighbour at (40, 7) gives (140, 7), the place the board
                // piece takes beside it.
                record = {true, Vector3(np.x + shift.x, np.y + shift.y, 0), piece, at.Index1, position,
                          piece};
                return record;
            }
            return record;
        } else {
            // Worked out the other way round from the grid: the board piece's position plus the
            // difference of the two template positions, which is where the dragged neighbour
            // belongs. The neighbour supplies only this position; the record counts as found
            // without it.
            Vector3 newPosition;
            for (auto& [id, n] : piece->CorrelationPieceTable()) {
                if (!n || !sub(dragged, n.get()).Existed) continue;
                const Vector2 d = n->TemplateData.Pos - piece->TemplateData.Pos;
                newPosition = {position.x + d.x, position.y + d.y, 0};
                break;
            }
            record = {true, newPosition, piece, at.Index1, position, piece};
            return record;
        }
    }
    return record;
}

// Needs a direction of 0, so a turned piece is never near home. The squares are compared to spare
// a root, and the edge itself counts: with radius 30 an offset of (18, 24) gives 324 + 576 = 900,
// which is not above 900. The answer carries the home position, not the present one.
template <class P>
CanMoveCompleteData NearHomeOf(const P* piece, float radius) {
    if (!piece || DirectionOf(piece) != 0) return {};
    const Vector3 home = piece->GetCompletePosition();
    const Vector3 at = piece->transform()->localPosition();
    const float dx = at.x - home.x, dy = at.y - home.y;
    if (dx * dx + dy * dy > radius * radius) return {};
    return {true, home};
}

// Works in the local space of the scale root, so the limits follow the board's present zoom and
// scroll. Only the position handed in is limited; the other members of a group are not looked at.
// Without a scale root the position comes back unchanged.
Vector3 ClampIntoVisibleBoard(const LevelGameData& level, Vector3 p) {
    const engine::RectTransform* root = level.ScaleRoot.get();
    if (!root) return p;
    const engine::Camera* camera = UiCamera();
    const float midY = float(engine::Screen::height() / 2);
    // The screen's left and right edges, taken at mid height and turned into the root's local
    // space.
    Vector2 left, right;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(root, {0, midY}, camera, left);
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        root, {float(engine::Screen::width()), midY}, camera, right);
    auto boundY = [&](const engine::RectTransform* bound, float fallback) {
        if (!bound) return fallback;
        // The bounds are objects in the scene, so they go from world to screen and from there into
        // the same local space as the edges.
        const Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(camera, bound->position());
        Vector2 local;
        if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(root, screen, camera, local))
            return fallback;
        return local.y;
    };
    const float bottom = boundY(level.PieceMinY.get(), p.y), top = boundY(level.PieceMaxY.get(), p.y);
    // The position is held half a piece inside the limits. With edges at -400 and 400 and a width
    // of 100, x stays between -350 and 350, so 390 becomes 350.
    const Vector2 half = level.PieceSize / 2;
    if (p.x < left.x + half.x)
        p.x = left.x + half.x;
    else if (p.x > right.x - half.x)
        p.x = right.x - half.x;
    if (p.y < bottom + half.y)
        p.y = bottom + half.y;
    else if (p.y > top - half.y)
        p.y = top - half.y;
    return p;
}

template <class P>
void Rest(const std::vector<Ref<P>>& list) {
    // Chosen once for the whole list before a piece is switched: a single completed member locks
    // its partners too, so a group never ends up half locked by this call.
    const PieceStateID to = AnyComplete(list) ? PieceStateID::Complete : PieceStateID::Normal;
    const NormalEntryBatch batch;
    for (const auto& m : list)
        if (P* p = m.get(); p && p->StateMachine) p->StateMachine->SwitchState(to, -1);
}

}  // namespace

bool CheckPut(Piece* owner, LevelGameData& levelGameData) {
    return Decide(owner, levelGameData);
}
bool CheckPutForRound(PieceForRound* owner, LevelGameData& levelGameData) {
    return Decide(owner, levelGameData);
}

PieceList GetPieceJoinPieces(Piece* piece) {
    return JoinPieces(piece, kGridPieceListCapacity);
}
PieceForRoundList GetPieceForRoundJoinPieces(PieceForRound* piece) {
    return JoinPieces(piece, kShapedPieceListCapacity);
}
// Overloads under one name, so the templated decision can recycle the groups of either board.
void RecycleGroups(PieceGroupList groups) {
    Recycle<Piece>(std::move(groups));
}
void RecycleGroups(PieceForRoundGroupList groups) {
    Recycle<PieceForRound>(std::move(groups));
}

// The caller owns the returned groups and hands them back through RecycleGroups.
PieceGroupList GetNormalPieceList(const std::vector<Ref<Piece>>& ignoreList,
                                  const LevelGameData& levelGameData, bool ignoreComplete) {
    return NormalGroups<Piece>(ignoreList, levelGameData.PieceTable, ignoreComplete, kGridPieceListCapacity);
}
PieceForRoundGroupList GetNormalPieceForRoundList(const std::vector<Ref<PieceForRound>>& ignoreList,
                                                  const LevelGameData& levelGameData) {
    return NormalGroups<PieceForRound>(ignoreList, levelGameData.PieceTableForRound, true,
                                       kShapedPieceListCapacity);
}

CheckPieceExistedInGroupData CheckPieceExistInGroup(const std::vector<PieceList>& pieceList,
                                                    const Piece* piece) {
    return FindInGroups(pieceList, piece, CheckPieceExistInSubGroup);
}
// Also the path GroupIndex takes for shaped pieces, which are not looked up by cell.
CheckPieceExistedInGroupData CheckPieceForRoundExistInGroup(const std::vector<PieceForRoundList>& pieceList,
                                                            const PieceForRound* piece) {
    return FindInGroups(pieceList, piece, CheckPieceForRoundExistInSubGroup);
}

WillMovePositionAndPiecesData GetWillMovePositionAndPieces(const std::vector<PieceList>& normalPieceList,
                                                           const std::vector<Ref<Piece>>& ownerJointPieceList,
                                                           Piece* owner, const LevelGameData& levelGameData) {
    return WillMove(normalPieceList, ownerJointPieceList, owner, levelGameData, CheckPieceExistInSubGroup);
}
WillMovePositionAndPiecesDataForRound GetWillMovePositionAndPiecesForRound(
    const std::vector<PieceForRoundList>& normalPieceList,
    const std::vector<Ref<PieceForRound>>& ownerJointPieceList, PieceForRound* owner,
    const LevelGameData& levelGameData) {
    return WillMove(normalPieceList, ownerJointPieceList, owner, levelGameData,
                    CheckPieceForRoundExistInSubGroup);
}

// Only the x of the adsorption size is used, as the radius of a circle around home.
CanMoveCompleteData CheckCanMoveComplete(const Piece* piece) {
    return NearHomeOf(piece, GetAdsorptionSize(GameMode::Normal).x);
}
CanMoveCompleteData CheckCanMoveCompleteForRound(const PieceForRound* piece) {
    return NearHomeOf(piece, GetAdsorptionSize(GameMode::Round).x);
}

// A null owner gives a default vector, so the caller checks the owner first if that matters.
Vector3 GetCalculateMovePosition(const Piece* owner, const LevelGameData& levelGameData) {
    return owner ? ClampIntoVisibleBoard(levelGameData, owner->transform()->localPosition()) : Vector3();
}
Vector3 GetCalculateMovePositionForRound(const PieceForRound* owner, const LevelGameData& levelGameData) {
    return owner ? ClampIntoVisibleBoard(levelGameData, owner->transform()->localPosition()) : Vector3();
}

void DoChangeNormalState(const std::vector<Ref<Piece>>& pieceList) {
    Rest(pieceList);
}
void DoChangeNormalStateForRound(const std::vector<Ref<PieceForRound>>& pieceList) {
    Rest(pieceList);
}

}  // namespace tessavel::GameTools
