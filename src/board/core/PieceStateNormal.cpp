#include "board/core/PieceStateNormal.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <unordered_map>

#include "board/core/BoardPlayServices.h"
#include "board/core/BoardRules.h"
#include "board/core/DragGesture.h"
#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "board/core/PieceStateTouch.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlacementRevision.h"
#include "engine/core/SiblingMoveBatch.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/widgets/GameToolsUi.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

using engine::Vector2;
using engine::Vector3;
using namespace piecetouch;

namespace {

// ---- The join test and its repeats -----------------------------------------------------------
//
// A group of n pieces entering Normal in one step runs the join test of every member for each of
// them: n² tests. A repeat test, within one frame, of a piece whose position, state, links,
// group and neighbours are what they were after its last test joins nothing and adds nothing (the
// save timer, the flash and the progress post were set by that test), so it is skipped. What a
// test depends on is written down after it runs and compared exactly, not hashed.

// The inputs come in two parts: first what may change while nothing moves (which transforms,
// states, directions, links, group), then the placements of those transforms (positions and
// parents), which cannot change while engine::PlacementRevision() stays. Whether a test changed
// anything, or whether a record still holds, is then read from the first part alone whenever the
// revision has not moved.

// What the test reads of a state. The grid's test asks only whether a piece is locked (its own, to
// finish; its group's) and whether a neighbour is in the tray, so a piece coming to rest from the
// put or the drag reads as before; the shaped test takes the state as it is.
int GridStateRead(int state) {
    return state == int(PieceStateID::Complete) || state == int(PieceStateID::InBox) ? state : -3;
}
int StateRead(const Piece* p) {
    return GridStateRead(p->LevelData->PieceState);
}
int StateRead(const PieceForRound* p) {
    return p->LevelData->PieceState;
}

// What a piece (or an empty cell) gives to the first part: -2 for none, else its transform, state
// and direction. The transform's placement goes to the second part.
template <class P>
const engine::Transform* PutPiece(std::vector<double>& v, const P* p) {
    if (!p) {
        v.push_back(-2);
        return nullptr;
    }
    const engine::Transform* t = p->transform();
    v.push_back(t ? double(t->GetInstanceID()) : -1.0);
    v.push_back(p->LevelData ? StateRead(p) : -1);
    v.push_back(p->LevelData ? p->LevelData->CurPieceDirection : -1);
    return t;
}

void PutPlacement(std::vector<double>& v, const engine::Transform* t) {
    const Vector3 p = t->localPosition();
    v.insert(v.end(), {p.x, p.y, p.z, t->parent() ? double(t->parent()->GetInstanceID()) : -1.0});
}

// The transforms whose placements a test reads, in the order the first part named them; their
// room is kept (collecting calls nothing that collects).
std::vector<const engine::Transform*>& Placed() {
    static std::vector<const engine::Transform*> placed;
    return placed;
}

// The neighbours' cells of a piece, in the order its test reads them.
std::array<Vector2, 4> NeighbourCells(const Piece* p) {
    return {p->TemplateData.UpPos, p->TemplateData.DownPos, p->TemplateData.LeftPos, p->TemplateData.RightPos};
}

void CollectOwn(Piece* p, const LevelGameData& level, std::vector<double>& v) {
    Placed().push_back(PutPiece(v, p));
    v.push_back(double(reinterpret_cast<std::uintptr_t>(p->group().get())));
    v.push_back(double(p->JointPieces().size()));
    for (auto& [key, linked] : p->CorrelationPieceTable()) {
        const Piece* l = linked.get();
        v.push_back(l ? double(l->GetInstanceID()) : -1.0);
    }
    for (Vector2 cell : NeighbourCells(p)) {
        const auto* found = level.PieceTable ? level.PieceTable->find(cell) : nullptr;
        Placed().push_back(PutPiece(v, found ? found->get() : static_cast<Piece*>(nullptr)));
    }
}

void CollectOwn(PieceForRound* p, const LevelGameData& level, std::vector<double>& v) {
    Placed().push_back(PutPiece(v, p));
    v.push_back(double(reinterpret_cast<std::uintptr_t>(p->group().get())));
    v.push_back(double(p->JointPieces().size()));
    v.push_back(double(p->CorrelationPieceTable().size()));
    if (!p->TemplateData.LinkImagePoses) return;
    for (Vector2 cell : *p->TemplateData.LinkImagePoses) {
        const auto* found = level.PieceTableForRound ? level.PieceTableForRound->find(cell) : nullptr;
        Placed().push_back(PutPiece(v, found ? found->get() : static_cast<PieceForRound*>(nullptr)));
    }
}

// Writes the piece's inputs into `v`, the placements too when `placements` is set; returns the
// length of the first part.
template <class P>
size_t CollectInputs(P* p, const LevelGameData& level, std::vector<double>& v, bool placements) {
    v.clear();
    Placed().clear();
    CollectOwn(p, level, v);
    const size_t first = v.size();
    if (placements)
        for (const engine::Transform* t : Placed())
            if (t) PutPlacement(v, t);
    return first;
}

// Whether the first parts of two input lists are the same.
bool SameFirstPart(const std::vector<double>& a, size_t aFirst, const std::vector<double>& b, size_t bFirst) {
    return aFirst == bFirst && std::equal(a.begin(), a.begin() + std::ptrdiff_t(aFirst), b.begin());
}

// Each piece's record carries the span of one frame it was written in (a count that only grows,
// however the frame count is reset): a record of an earlier span counts as none. A record is found
// through its piece's object slot and holds the piece's instance id, so a slot taken over by
// another object finds none and hands its room on. The records and their room are kept from frame
// to frame, so a big group's tests do not allocate them afresh each frame; past this many pieces
// the table starts empty again.
constexpr size_t kMemoPieces = 8192;
struct JoinRecord {
    int id = 0;
    std::uint64_t span = 0;
    std::uint64_t revision = 0;  // the placement revision it was written at
    size_t first = 0;            // the length of the first part of `values`
    std::vector<double> values;
};
struct JoinMemo {
    int frame = -1;
    std::uint64_t span = 0;
    std::vector<std::uint32_t> bySlot;  // one past the place in `records`; 0 for none
    std::vector<JoinRecord> records;

    // The piece's record of this span, if any.
    const JoinRecord* Find(const engine::Object* piece) const {
        const std::uint32_t slot = piece->refSlot();
        if (slot >= bySlot.size() || bySlot[slot] == 0) return nullptr;
        const JoinRecord& r = records[bySlot[slot] - 1];
        return r.id == piece->GetInstanceID() && r.span == span ? &r : nullptr;
    }
    // The piece's record, to be written over; valid until the next call.
    JoinRecord& Take(const engine::Object* piece) {
        const std::uint32_t slot = piece->refSlot();
        if (slot >= bySlot.size()) bySlot.resize(size_t(slot) + 1, 0);
        if (bySlot[slot] == 0) {
            records.emplace_back();
            bySlot[slot] = std::uint32_t(records.size());
        }
        JoinRecord& r = records[bySlot[slot] - 1];
        r.id = piece->GetInstanceID();
        return r;
    }
};
JoinMemo& Memo() {
    static JoinMemo memo;
    return memo;
}

// The inputs read before a test, one list per test under way (a test may run entries, and so
// tests, inside it): their room is kept from test to test.
class InputsBefore {
public:
    InputsBefore() {
        if (Depth() == Lists().size()) Lists().emplace_back();
        list_ = &Lists()[Depth()++];
        list_->clear();
    }
    ~InputsBefore() { --Depth(); }
    InputsBefore(const InputsBefore&) = delete;
    InputsBefore& operator=(const InputsBefore&) = delete;
    std::vector<double>& list() { return *list_; }

private:
    static std::deque<std::vector<double>>& Lists() {
        static std::deque<std::vector<double>> lists;  // a deque: a list stays where it is as more come
        return lists;
    }
    static size_t& Depth() {
        static size_t depth = 0;
        return depth;
    }
    std::vector<double>* list_;
};

// Runs the piece's join test unless it is a repeat; true when the test may have changed anything
// (the piece's own inputs, any transform's placement, or the piece left the board). A caller that
// already knows something changed passes `verdict` false: a test that runs writes its record as
// ever, but nothing is read before it to tell whether it changed anything, and it answers true.
template <class P>
bool RunJoinTest(P* piece, const LevelGameData& level, bool verdict = true) {
    JoinMemo& memo = Memo();
    if (memo.frame != engine::Time::frameCount()) {
        memo.frame = engine::Time::frameCount();
        ++memo.span;
        if (memo.records.size() > kMemoPieces) {
            memo.records.clear();
            memo.bySlot.clear();
        }
    }
    InputsBefore before;
    std::vector<double>& now = before.list();
    size_t nowFirst = 0;
    bool collected = false;
    if (const JoinRecord* found = memo.Find(piece)) {
        // A repeat: with no placement moved since the record, its first part decides alone.
        const JoinRecord& last = *found;
        const bool unmoved = last.revision == engine::PlacementRevision();
        nowFirst = CollectInputs(piece, level, now, !unmoved);
        collected = true;
        if (unmoved ? SameFirstPart(now, nowFirst, last.values, last.first) : now == last.values) return false;
    } else if (verdict) {
        nowFirst = CollectInputs(piece, level, now, false);
        collected = true;
    }
    const std::uint64_t revision = engine::PlacementRevision();
    if constexpr (std::is_same_v<P, Piece>)
        EventManager::Instance().FireValueEvent(EventName::PieceCollisionDetection,
                                                PieceCollisionData{engine::Ref<Piece>(piece)});
    else
        EventManager::Instance().FireValueEvent(
            EventName::PieceCollisionDetection,
            PieceCollisionDataForRound{engine::Ref<PieceForRound>(piece)});
    // The piece may have left the board inside the test.
    if (!engine::Ref<P>(piece)) return true;
    // Written in place over the piece's last record, whose room is kept.
    JoinRecord& record = memo.Take(piece);
    record.span = memo.span;
    record.revision = engine::PlacementRevision();
    record.first = CollectInputs(piece, level, record.values, true);
    // Nothing moved: the placements are as they were, and the first parts tell the rest.
    return !collected || record.revision != revision ||
           !SameFirstPart(record.values, record.first, now, nowFirst);
}

// ---- Entries of one group in a row -------------------------------------------------------------
//
// What the last grid entry inside a batch left: its group's table, members and the transform
// revision, valid only when none of its join tests changed anything and it took neither the lock
// nor the re-layout. The next entry of that group then knows every member's inputs are as its
// last test left them, except the owner's (its state was just set) and so its neighbours'.

struct EntryRecord {
    bool valid = false;
    int frame = -1;
    const Piece::Group* group = nullptr;
    size_t size = 0;
    std::uint64_t revision = 0;
    std::vector<engine::Ref<Piece>> members;
    // Each member's place in `members`, filled when an entry first asks (most never do).
    std::unordered_map<const Piece*, std::ptrdiff_t> at;
};
int& BatchDepth() {
    static int depth = 0;
    return depth;
}
EntryRecord& Record() {
    static EntryRecord record;
    return record;
}

// Whether the record stands for this entry of `owner`.
bool RecordHolds(const Piece* owner) {
    const EntryRecord& r = Record();
    const auto& group = owner->group();
    return BatchDepth() > 0 && r.valid && r.frame == engine::Time::frameCount() && Memo().frame == r.frame &&
           group && group.get() == r.group && group->members.size() == r.size &&
           engine::PlacementRevision() == r.revision;
}

// The owner and those of its neighbours in its group, in the group's order: the only members
// whose inputs the owner's entry changed.
std::vector<std::pair<std::ptrdiff_t, Piece*>> Touched(Piece* owner, const LevelGameData& level,
                                                       EntryRecord& record) {
    std::vector<std::pair<std::ptrdiff_t, Piece*>> out;
    auto& places = record.at;
    if (places.empty())
        for (size_t i = 0; i < record.members.size(); ++i) places[record.members[i].get()] = std::ptrdiff_t(i);
    auto placeOf = [&](const Piece* p) -> std::ptrdiff_t {
        const auto it = places.find(p);
        return it == places.end() ? -1 : it->second;
    };
    out.emplace_back(placeOf(owner), owner);
    for (Vector2 cell : NeighbourCells(owner)) {
        const auto* found = level.PieceTable ? level.PieceTable->find(cell) : nullptr;
        Piece* n = found ? found->get() : nullptr;
        if (!n || n->group() != owner->group()) continue;
        const std::ptrdiff_t at = placeOf(n);
        if (at < 0 || std::any_of(out.begin(), out.end(), [&](const auto& e) { return e.second == n; }))
            continue;
        out.emplace_back(at, n);
    }
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

// `members` is the group as the entry ends; `taken`, when set, holds the same list and its places
// as they were taken out of the record, handed back.
void Remember(Piece* owner, const std::vector<engine::Ref<Piece>>& members, EntryRecord* taken) {
    EntryRecord& r = Record();
    const auto& group = owner->group();
    if (BatchDepth() == 0 || !group || group->members.size() != members.size()) {
        r.valid = false;
        return;
    }
    r.valid = true;
    r.frame = engine::Time::frameCount();
    r.group = group.get();
    r.size = members.size();
    r.revision = engine::PlacementRevision();
    if (taken) {
        r.members = std::move(taken->members);
        r.at = std::move(taken->at);
        return;
    }
    r.members = members;
    r.at.clear();
}
void Forget() {
    Record().valid = false;
}

bool CanOver(const std::vector<engine::Ref<Piece>>& group) {
    return GameTools::CheckPiecesCanOver(group);
}
bool CanOver(const std::vector<engine::Ref<PieceForRound>>& group) {
    return GameTools::CheckPiecesForRoundCanOver(group);
}

// Grid offsets are in cells; shaped template positions are already board units.
Vector2 CellOffset(const Piece* p, const Piece* from, const LevelGameData& level, int direction) {
    const Vector2 r = Turned(p->TemplateData.Pos - from->TemplateData.Pos, direction);
    return {r.x * level.PieceSize.x, r.y * level.PieceSize.y};
}
Vector2 CellOffset(const PieceForRound* p, const PieceForRound* from, const LevelGameData&, int direction) {
    return Turned(p->TemplateData.Pos - from->TemplateData.Pos, direction);
}

template <class P>
bool Holds(const std::vector<engine::Ref<P>>& list, const P* piece) {
    for (const auto& m : list)
        if (m.get() == piece) return true;
    return false;
}

template <class P>
void NormalEntry(P* owner, LevelGameData* level, int stateValue) {
    if (!owner) return;
    // Whether the grid's join test reads the owner's state as it did before this entry set it.
    bool readsAsBefore = false;
    if (owner->LevelData) {
        if constexpr (std::is_same_v<P, Piece>)
            readsAsBefore = GridStateRead(owner->LevelData->PieceState) == GridStateRead(int(PieceStateID::Normal));
        owner->LevelData->PieceState = int(PieceStateID::Normal);
    }
    owner->transform()->SetAsLastSibling();
    bool shortcut = false;
    if constexpr (std::is_same_v<P, Piece>) shortcut = stateValue != 0 && level && RecordHolds(owner);
    GroupList<P> before(shortcut ? nullptr : owner), after(shortcut ? nullptr : owner);
    // Under the shortcut the recorded members are the group as it stands: both lists. They are
    // taken out of the record, which an entry nested in a join test may overwrite.
    EntryRecord taken;
    std::vector<engine::Ref<P>>* kept = &before.items();
    if constexpr (std::is_same_v<P, Piece>)
        if (shortcut) {
            taken.members = std::move(Record().members);
            taken.at = std::move(Record().at);
            Forget();
            kept = &taken.members;
        }
    EntryRecord* reuse = shortcut ? &taken : nullptr;
    const std::vector<engine::Ref<P>>& was = *kept;
    const std::vector<engine::Ref<P>>* now = shortcut ? kept : &after.items();
    bool changed = false;
    if (stateValue != 0 && level) {
        size_t from = 0;  // every member from here on is compared with its last test
        if constexpr (std::is_same_v<P, Piece>) {
            // The owner's state, as its own test and its neighbours' tests read it, is all that
            // changed since the record: when it reads as before, every touched member's test
            // would find its inputs as its last test left them and be skipped.
            if (shortcut) {
                from = was.size();
                if (!readsAsBefore)
                    for (auto [at, p] : Touched(owner, *level, taken))
                        if (RunJoinTest(p, *level)) {
                            changed = true;
                            from = size_t(at) + 1;
                            break;
                        }
            }
        }
        // Once one test changed something, the rest still run but need not tell.
        for (size_t i = from; i < now->size(); ++i)
            if (P* p = (*now)[i].get()) changed = RunJoinTest(p, *level, !changed) || changed;
        if (!shortcut || changed) {
            after.Fill(owner);
            now = &after.items();
        }
        if (owner->CheckComplete()) {
            // A piece home whose group may not lock yet keeps its place: no re-layout either.
            if (!CanOver(*now)) {
                if constexpr (std::is_same_v<P, Piece>) {
                    if (changed)
                        Forget();
                    else
                        Remember(owner, *now, reuse);
                }
                return;
            }
            if constexpr (std::is_same_v<P, Piece>) Forget();
            const engine::SiblingMoveBatch siblings;
            for (auto& member : *now) {
                P* p = member.get();
                if (!p || Holds(was, static_cast<const P*>(p)) || !p->LevelData ||
                    p->LevelData->PieceState != int(PieceStateID::Normal))
                    continue;
                if (p->StateMachine) p->StateMachine->SwitchState(PieceStateID::Complete, -1);
                const Vector2 home = p->GetStandardLocalPosition();
                p->transform()->SetLocalPosition({home.x, home.y, p->transform()->localPosition().z});
            }
            PlayInputLock(0.2f);
            if (owner->StateMachine) owner->StateMachine->SwitchState(PieceStateID::Complete, -1);
            EventManager::Instance().FireNameEvent(EventName::SortPieceShadowLayer);
            return;
        }
    }
    if (was.size() == now->size() || !level) {
        if constexpr (std::is_same_v<P, Piece>) {
            if (changed || stateValue == 0 || !level)
                Forget();
            else
                Remember(owner, *now, reuse);
        }
        return;
    }
    if constexpr (std::is_same_v<P, Piece>) Forget();
    // The grown group is laid out round this piece, each member turned by its own direction.
    const Vector3 o = owner->transform()->localPosition();
    for (auto& member : *now) {
        P* p = member.get();
        if (!p) continue;
        const Vector2 d = CellOffset(p, owner, *level, p->LevelData ? p->LevelData->CurPieceDirection : 0);
        p->transform()->SetLocalPosition({o.x + d.x, o.y + d.y, o.z});
    }
}

template <class P>
void StopBoardHintBlinks(LevelGameData* level) {
    if (!level) return;
    auto visit = [](auto& table) {
        if (!table) return;
        for (auto& [key, piece] : *table)
            if (P* p = piece.get();
                p && p->LevelData && p->LevelData->PieceState != int(PieceStateID::Complete))
                p->StopHintBlink();
    };
    if constexpr (std::is_same_v<P, Piece>)
        visit(level->PieceTable);
    else
        visit(level->PieceTableForRound);
}

template <class P>
void Press(P* owner, const engine::PointerEventData& e) {
    if (!owner) return;
    GroupList<P> group(owner);
    for (auto& member : group.items())
        if (P* p = member.get()) p->PlayDiffuseAnim(e.position);
}

template <class P>
void Tap(P* owner, LevelGameData* level) {
    if (!owner || GameDataManager::Instance().KeepGameData.LockButtonClick) return;
    StopBoardHintBlinks<P>(level);
    if (level && level->LevelGameSaveData && level->LevelGameSaveData->Rotate && !level->IsPlayAnim &&
        owner->StateMachine)
        owner->StateMachine->SwitchState(PieceStateID::Rotate, -1);
}

bool MayBeginDrag(const LevelGameData* level) {
    return level && GameTools::IsSingleTouch() && !level->IsPlayAnim &&
           !GameDataManager::Instance().KeepGameData.LockButtonClick;
}

// Each member at its place round the dragged piece, turned by the dragged piece's direction, at
// the pick-up scale.
template <class P>
void LiftedLayout(P* owner, const LevelGameData& level, GroupList<P>& group) {
    const float s = GameDataManager::Instance().KeepGameData.PiecePickUpScale;
    const int direction = owner->LevelData ? owner->LevelData->CurPieceDirection : 0;
    const Vector3 o = owner->transform()->localPosition();
    for (auto& member : group.items()) {
        P* p = member.get();
        if (!p) continue;
        p->transform()->SetLocalScale({s, s, s});
        const Vector2 d = CellOffset(p, owner, level, direction);
        p->transform()->SetLocalPosition({o.x + d.x * s, o.y + d.y * s, 0});
    }
}

Vector2 ContainerScreenPosition(const engine::Transform* container) {
    return container ? engine::RectTransformUtility::WorldToScreenPoint(UiCamera(), container->position())
                     : Vector2();
}

}  // namespace

// ---- Batch --------------------------------------------------------------------------------------

namespace {
// The entries' moves to the end of their siblings, applied together when the outermost batch
// closes.
std::optional<engine::SiblingMoveBatch>& BatchSiblings() {
    static std::optional<engine::SiblingMoveBatch> siblings;
    return siblings;
}
}  // namespace

NormalEntryBatch::NormalEntryBatch() {
    if (BatchDepth()++ == 0) BatchSiblings().emplace();
}

NormalEntryBatch::~NormalEntryBatch() {
    if (--BatchDepth() > 0) return;
    Record() = EntryRecord{};
    BatchSiblings().reset();
}

// ---- Grid ---------------------------------------------------------------------------------------

void PieceStateNormal::OnEnter(Piece* owner, StateMachine* stateMachine, int stateValue) {
    PieceState::OnEnter(owner, stateMachine, stateValue);
    NormalEntry(owner, level(), stateValue);
}

void PieceStateNormal::OnInit(Piece* owner) {
    PieceState::OnInit(owner);
}

void PieceStateNormal::OnPointerDown(engine::PointerEventData& e) {
    Press(Owner.get(), e);
}

void PieceStateNormal::OnPointerClick(engine::PointerEventData&) {
    Tap(Owner.get(), level());
}

void PieceStateNormal::OnBeginDrag(engine::PointerEventData& e) {
    LevelGameData* lv = level();
    Piece* owner = Owner.get();
    if (!owner || !MayBeginDrag(lv)) return;
    StopBoardHintBlinks<Piece>(lv);
    DragGesture& gesture = DragGesture::Current();
    const bool block = IsBlockLevel(*lv);
    const bool onBoard = lv->PieceTable && lv->PieceTable->contains(owner->TemplateData.Pos);
    if (block) {
        lv->CanRecordTime = true;
        gesture.CheckCenter = onBoard ? UIRoot::IsLogicPad() : true;
    } else {
        gesture.CheckCenter = UIRoot::IsLogicPad();
    }
    // The drag entry lifts the group into the upper layer: positions below are read there.
    if (owner->StateMachine) owner->StateMachine->SwitchState(PieceStateID::Drag, -1);
    if (!Owner || level() != lv) return;

    const Vector2 p = ContainerScreenPosition(owner->RectParent.get());
    const float k = CanvasScaleX();
    const Vector2 size = lv->PieceSize;
    const int columns = lv->LevelDifficultyData.ColumnCount, rows = lv->LevelDifficultyData.RowCount;
    GroupList<Piece> group(owner);
    float minCol = float(columns), maxCol = 0, minRow = float(rows);
    for (auto& member : group.items())
        if (Piece* m = member.get()) {
            minCol = std::min(minCol, m->TemplateData.Pos.x);
            maxCol = std::max(maxCol, m->TemplateData.Pos.x);
            minRow = std::min(minRow, m->TemplateData.Pos.y);
        }
    const Vector2 own = owner->TemplateData.Pos;
    const bool pad = UIRoot::IsLogicPad();
    if (block && onBoard) {
        gesture.Offset = e.position - p;
    } else if (block) {
        // From a slot: lifted above the finger and centred on it.
        const float lift = pad ? 60.0f : 100.0f;
        const engine::Transform* target = lv->ScaleTarget.get();
        const float s = target && target->localScale().x != 0 ? target->localScale().x : 1.0f;
        gesture.Offset = {((minCol + maxCol) / 2 - own.x) * size.x / k,
                           ((minRow - 0.5f - own.y) * size.y - (lift / s + 0.5f * size.y)) / k};
    } else {
        const Vector3 at = BoardPosition(owner->transform(), *lv);
        const Vector2 home = owner->Pos2LocalPosition(own);
        const float fromHome = Vector2(at.x - home.x, at.y - home.y).magnitude();
        if (group.size() > 1 || fromHome < 2 * size.x) {
            gesture.Offset = e.position - p;
        } else {
            // A lone piece far from home rises above the finger, so the finger does not hide it.
            const float lift = pad ? 30.0f : 60.0f;
            gesture.Offset = {e.position.x - p.x, ((minRow - 0.5f - own.y) * size.y - lift) / k};
        }
    }
    LiftedLayout(owner, *lv, group);
}

// ---- Shaped -------------------------------------------------------------------------------------

void PieceStateNormalForRound::OnEnter(PieceForRound* owner, StateMachineForRound* stateMachine,
                                       int stateValue) {
    PieceStateForRound::OnEnter(owner, stateMachine, stateValue);
    NormalEntry(owner, level(), stateValue);
}

void PieceStateNormalForRound::OnInit(PieceForRound* owner) {
    PieceStateForRound::OnInit(owner);
}

void PieceStateNormalForRound::OnPointerDown(engine::PointerEventData& e) {
    Press(Owner.get(), e);
}

void PieceStateNormalForRound::OnPointerClick(engine::PointerEventData&) {
    Tap(Owner.get(), level());
}

void PieceStateNormalForRound::OnBeginDrag(engine::PointerEventData& e) {
    LevelGameData* lv = level();
    PieceForRound* owner = Owner.get();
    if (!owner || !MayBeginDrag(lv)) return;
    StopBoardHintBlinks<PieceForRound>(lv);
    DragGesture& gesture = DragGesture::Current();
    gesture.PreDragX = 0;
    gesture.PreDragIndex = 0;
    gesture.CheckCenter = UIRoot::IsLogicPad();
    if (owner->StateMachine) owner->StateMachine->SwitchState(PieceStateID::Drag, -1);
    if (!Owner || level() != lv) return;

    const Vector2 p = ContainerScreenPosition(owner->RectParent.get());
    const float k = CanvasScaleX();
    GroupList<PieceForRound> group(owner);
    const Vector3 at = BoardPosition(owner->transform(), *lv);
    const Vector2 home = owner->GetStandardLocalPosition();
    const float fromHome = Vector2(at.x - home.x, at.y - home.y).magnitude();
    if (group.size() > 1 || fromHome < 2 * lv->PieceSize.x) {
        gesture.Offset = e.position - p;
    } else {
        // Over the group's rectangles: the piece rises above the finger, centred on it.
        float bottom = float(lv->LevelDifficultyData.RowCount);
        float left = float(lv->LevelDifficultyData.ColumnCount), right = 0;
        for (auto& member : group.items())
            if (PieceForRound* m = member.get()) {
                const Vector3 q = m->transform()->localPosition();
                const Vector2 half = m->GetRectTransSize() * 0.5f;
                bottom = std::min(bottom, q.y - half.y);
                left = std::min(left, q.x - half.x);
                right = std::max(right, q.x + half.x);
            }
        const float lift = UIRoot::IsLogicPad() ? 30.0f : 60.0f;
        gesture.Offset = {(left + right) / 2 / k, (bottom - lift) / k};
    }
    LiftedLayout(owner, *lv, group);
}

}  // namespace tessavel
