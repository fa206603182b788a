/*
 * Divides a board into numbered areas and works out how the view locks onto one of them. The
 * constructor fills two maps, the cells and the size of each area, by grid or by piece id; the
 * completion checks and the lock geometry read them. Area numbers start at 1, and a lower number
 * means that no area is chosen. SetLockAreaIndex picks the area that LockScale, GetLockMoveRect
 * and GetLockMaskLocalPosition then work on. The level is fetched through its handle at each use
 * and may be gone, so each method has an answer for that case.
 */
#include "board/core/AreaData.h"

#include <algorithm>
#include <string>

#include "board/core/LevelGameData.h"
#include "board/core/LockTouchData.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/ui/UIRoot.h"

namespace tessavel {

namespace {
constexpr int AreaMapCapacity = 8;
constexpr int AreaListCapacity = 512;

bool HasNoAreas(ActivityLevelType type) {
    return type == ActivityLevelType::Tukuai || type == ActivityLevelType::Ring ||
           type == ActivityLevelType::CompAllLevelGamePlayRing;
}
}  // namespace

AreaData::AreaData(LevelHandle level)
    : pieceCount_(OrderedMapCache::GetFreeMap<int, engine::Vector2Int>(AreaMapCapacity)),
      areas_(OrderedMapCache::GetFreeMap<int, ListCache::List<engine::Vector2>>(AreaMapCapacity)),
      level_(std::move(level)) {
    LevelGameData* data = level_.get();
    // With no level, or a type that has no areas, both maps stay empty and the later queries fall
    // back to their defaults.
    if (!data || HasNoAreas(data->ActivityLevelType)) return;
    difficulty_ = data->LevelDifficultyData;
    rowColumn_ = {difficulty_.AreaRow, difficulty_.AreaColumn};
    if (data->IsRound())
        SplitShaped();
    else
        SplitGrid();
}

AreaData::~AreaData() {
    Clear();
}

void AreaData::SplitGrid() {
    auto split = area::SplitGrid(difficulty_.ID, difficulty_.RowCount, difficulty_.ColumnCount, rowColumn_.x,
                                 rowColumn_.y);
    if (!split) {
        // A row that cannot be split gets no areas rather than cells outside its grid.
        LogUtility::LogError("difficulty " + std::to_string(difficulty_.ID) + ": " +
                             std::to_string(difficulty_.RowCount) + " x " +
                             std::to_string(difficulty_.ColumnCount) + " pieces in " +
                             std::to_string(rowColumn_.x) + " x " + std::to_string(rowColumn_.y) +
                             " areas do not match the area split; the board has no areas");
        rowColumn_ = {};
        return;
    }
    // The sizes are matched to the split by position, so entry 0 of both lists describes area 1.
    const std::vector<area::AreaSize>& sizes = area::GridAreaSizes(difficulty_.ID);
    for (size_t a = 0; a < split->size(); ++a) {
        (*pieceCount_)[int(a) + 1] = {sizes[a].rows, sizes[a].columns};
        SetAreaPoses(int(a) + 1, (*split)[a]);
    }
}

// Shaped boards always have two areas, each recorded as 10 rows by 5 columns whatever number of
// cells the template puts in it.
void AreaData::SplitShaped() {
    LevelGameData* data = level_.get();
    std::vector<engine::Vector2> first, second;
    if (data->LevelDifficultyMaskDataForRound)
        for (const auto& [key, mask] : *data->LevelDifficultyMaskDataForRound) {
            // The first letter decides: "B2" and "C1" go to area 1, "A1" and "D3" to area 2. An
            // empty id is tested before its first letter is read and goes to area 2.
            const bool one = !mask.Id.empty() && (mask.Id[0] == 'B' || mask.Id[0] == 'C');
            (one ? first : second).push_back(mask.ImagePos);
        }
    // The template map has no order; cells are kept bottom row first, left to right.
    auto order = [](engine::Vector2 a, engine::Vector2 b) { return a.y != b.y ? a.y < b.y : a.x < b.x; };
    std::sort(first.begin(), first.end(), order);
    std::sort(second.begin(), second.end(), order);
    (*pieceCount_)[1] = {10, 5};
    (*pieceCount_)[2] = {10, 5};
    SetAreaPoses(1, first);
    SetAreaPoses(2, second);
}

// The flag is mirrored into the save data when there is any; without it the flag lives only here.
void AreaData::SetLockArea(bool lock) {
    lockArea_ = lock;
    if (LevelGameData* level = level_.get(); level && level->LevelGameSaveData)
        level->LevelGameSaveData->LockArea = lock;
}

void AreaData::SetLockAreaIndex(int areaIndex, bool withAnim, bool withNotify, bool forceWithAnim,
                                bool forceNoAnim) {
    lockAreaIndex_ = areaIndex;
    // No chosen area centres the scroll. If the split has no fraction for an area, the earlier
    // scroll position is kept.
    if (areaIndex < 1)
        lockHorVerPercent_ = {0.5f, 0.5f};
    else if (auto fraction = area::ScrollFraction(difficulty_.ID, areaIndex))
        lockHorVerPercent_ = *fraction;
    LevelGameData* level = level_.get();
    // The choice is saved before the notify test, so a silent change is remembered too.
    if (level && level->LevelGameSaveData) level->LevelGameSaveData->PreSelctAreaIndex = areaIndex;
    if (!withNotify) return;
    // The event fires a frame later, so the lambda holds its own copy of the data and nothing of
    // this object. The level's task owner is passed along with the task.
    const LockTouchData data{true, withAnim, false, forceWithAnim, forceNoAnim};
    DelayTaskManager::Instance().DoNextFrame(
        [data] { EventManager::Instance().FireValueEvent(EventName::UpdateLockTouchState, data); },
        level ? level->taskOwner() : nullptr);
}

// Replaces the area's cells and reuses its list if it has one. The cells are copied, so the
// caller's vector may go away.
void AreaData::SetAreaPoses(int areaIndex, const std::vector<engine::Vector2>& cells) {
    if (!areas_ || areaIndex < 1) return;
    auto& list = (*areas_)[areaIndex];
    if (!list) list = ListCache::GetFreeVector2List(AreaListCapacity);
    list->assign(cells.begin(), cells.end());
}

// Unknown areas share one static empty list, so the returned reference is valid in every case. A
// reference to a real area changes with SetAreaPoses and must not be kept past Clear.
const std::vector<engine::Vector2>& AreaData::GetTargetAreaPoses(int areaIndex) const {
    static const std::vector<engine::Vector2> none;
    if (!areas_) return none;
    const auto* list = areas_->find(areaIndex);
    return list && *list ? **list : none;
}

// In the result x is the number of rows and y the number of columns; an unknown area gives zero
// for both.
engine::Vector2Int AreaData::AreaPieceCount(int areaIndex) const {
    if (!pieceCount_) return {};
    const engine::Vector2Int* size = pieceCount_->find(areaIndex);
    return size ? *size : engine::Vector2Int{};
}

bool AreaData::CheckAreaComplete(int areaIndex) const {
    const auto& cells = GetTargetAreaPoses(areaIndex);
    // An area without cells counts as complete, and this is tested before the level, so it holds
    // even when the level is gone.
    if (cells.empty()) return true;
    LevelGameData* level = level_.get();
    if (!level) return false;
    auto complete = [](const PieceGameData* data) {
        return data && data->PieceState == static_cast<std::int32_t>(PieceStateID::Complete);
    };
    // Shaped and grid boards keep their pieces in different tables, but the rule is the same: a
    // cell with no piece, or a piece with no data, leaves the area incomplete.
    if (level->IsRound()) {
        if (!level->PieceTableForRound) return false;
        return std::all_of(cells.begin(), cells.end(), [&](engine::Vector2 cell) {
            const engine::Ref<PieceForRound>* ref = level->PieceTableForRound->find(cell);
            const PieceForRound* piece = ref ? ref->get() : nullptr;
            return piece && complete(piece->LevelData);
        });
    }
    if (!level->PieceTable) return false;
    return std::all_of(cells.begin(), cells.end(), [&](engine::Vector2 cell) {
        const engine::Ref<Piece>* ref = level->PieceTable->find(cell);
        const Piece* piece = ref ? ref->get() : nullptr;
        return piece && complete(piece->LevelData);
    });
}

// Gives the lowest unfinished area, or 0 when all are complete or there are none.
int AreaData::GetUnCompleteAreaIndex() const {
    const int count = GetAreaCount();
    for (int i = 1; i <= count; ++i)
        if (!CheckAreaComplete(i)) return i;
    return 0;
}

// Computes the scale afresh on each call and stores it; without a chosen area it returns 1 and
// leaves the stored value alone.
float AreaData::LockScale() {
    if (!IsArea(lockAreaIndex_)) return 1.0f;
    lockScale_ = RealLockScale();
    return lockScale_;
}

float AreaData::RealLockScale() const {
    const engine::Vector2Int size = AreaPieceCount(lockAreaIndex_);
    LevelGameData* level = level_.get();
    if (size.x <= 0 || !level || !level->GameViewTransform) return 1.0f;
    auto* parent = dynamic_cast<engine::RectTransform*>(level->GameViewTransform->parent());
    const engine::Vector2 piece = level->PieceSize;
    // A piece size of zero would divide by zero below, so it gives the neutral scale instead.
    if (!parent || piece.x <= 0 || piece.y <= 0) return 1.0f;
    const engine::Rect p = parent->rect();
    // One extra piece each way leaves a margin, and the tighter direction wins. For 10 rows by 5
    // columns of 100-unit pieces in a 1080 by 1920 parent, width gives 1.8 and height about 1.75,
    // so the result is 1.75.
    return std::min(p.width / (piece.x * float(size.y + 1)), p.height / (piece.y * float(size.x + 1)));
}

// Gathers what the area geometry needs from the level and the screen. Sizes whose source is
// missing keep the defaults of LockInputs.
area::LockInputs AreaData::Inputs(float scale) const {
    area::LockInputs in;
    in.scale = scale;
    const engine::Vector2Int size = AreaPieceCount(lockAreaIndex_);
    in.rows = size.x;
    in.columns = size.y;
    if (LevelGameData* level = level_.get()) {
        in.pieceSize = level->PieceSize;
        if (level->GameCenter) in.centerSize = level->GameCenter->rect().size();
        if (level->GameViewTransform) in.viewSize = level->GameViewTransform->rect().size();
    }
    in.pad = UIRoot::IsLogicPad();
    // The two screen flags exclude each other: a pad is never treated as a long screen.
    in.longScreen = !in.pad && UIRoot::IsLongScreen();
    return in;
}

engine::Rect AreaData::GetLockMoveRect() {
    if (!IsArea(lockAreaIndex_)) return {};
    return area::LockMoveRect(difficulty_.ID, lockAreaIndex_, Inputs(LockScale()));
}

engine::Vector3 AreaData::GetLockMaskLocalPosition() {
    if (!IsArea(lockAreaIndex_)) return {};
    const float scale = LockScale();
    return area::LockMaskLocalPosition(difficulty_.ID, lockAreaIndex_, GetLockMoveRect(), scale);
}

void AreaData::Clear() {
    if (areas_) {
        // The lists are handed back to their cache first, while the map that holds them can still
        // be walked.
        for (auto& [index, list] : *areas_) ListCache::RecycleVector2List(std::move(list));
        OrderedMapCache::RecycleMap(std::move(areas_));
    }
    if (pieceCount_) OrderedMapCache::RecycleMap(std::move(pieceCount_));
    lockArea_ = false;
    level_.reset();
}

}  // namespace tessavel
