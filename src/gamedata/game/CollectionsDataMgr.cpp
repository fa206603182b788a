/*
 * Keeps the loaded table untouched and works on a second list, copies of the groups already open
 * on the network day. Asking for that list rebuilds it when the day has changed, counts the
 * player's progress per group, turns the counts into one score and sorts by it, highest first.
 * Levels inside a group are ordered the same way, but on a separate call. Replacing the table
 * clears the list and its day stamp, which forces a rebuild on the next request.
 */
#include "gamedata/game/CollectionsDataMgr.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>

#include "framework/DateTime.h"
#include "framework/NetClock.h"

namespace tessavel {

namespace {
// The overloads are chosen by the callback's return type; an unset callback answers -1 here and
// false below.
int Ask(const std::function<int(int)>& f, int id) { return f ? f(id) : -1; }
bool Ask(const std::function<bool(int)>& f, int id) { return f && f(id); }
}  // namespace

// The generation decides whose table wins. If a load starts as 1 and SetGroups then raises the
// counter to 2, the late result of 1 is dropped, yet its callback still runs. The lambda holds
// this, so the manager must outlive the load.
void CollectionsDataMgr::LoadConfig(std::function<void()> callback) {
    const int generation = ++tableGeneration_;
    ConfigTableLoader::Load<LevelInfoCollectionsGroupData>(
        TableKey, [this, generation, callback = std::move(callback)](
                      std::unique_ptr<std::vector<LevelInfoCollectionsGroupData>> rows) mutable {
            if (generation == tableGeneration_)
                TakeTable(rows ? std::move(*rows) : std::vector<LevelInfoCollectionsGroupData>{});
            if (callback) callback();
        });
}

void CollectionsDataMgr::SetGroups(std::vector<LevelInfoCollectionsGroupData> groups) {
    ++tableGeneration_;
    TakeTable(std::move(groups));
}

// The index stores pointers into _configListData, so that vector and its level lists must not
// change without rebuilding the index here.
void CollectionsDataMgr::TakeTable(std::vector<LevelInfoCollectionsGroupData> groups) {
    _configListData = std::move(groups);
    _configMapData.clear();
    for (const auto& group : _configListData)
        for (const auto& level : group.LevelList)
            if (level.ID >= 1) _configMapData.emplace(level.ID, &level);  // the first of an id stays
    // The listed copies belong to the old table; list the new one on the next call.
    _collectionLevelList.clear();
    // No real date equals year 0, so the next GetLevelList sees a new day.
    _lastGetCollectionsLevelListTime = {0, 0, 0};
}

const LevelInfoCollectionsData* CollectionsDataMgr::GetLevelData(int levelId) const {
    auto it = _configMapData.find(levelId);
    return it == _configMapData.end() ? nullptr : it->second;
}

// Points into the live list: a later rebuild or sort can leave the pointer dangling or on another
// group.
LevelInfoCollectionsGroupData* CollectionsDataMgr::GetGroupData(int collectionType) {
    for (auto& group : GetLevelList(false))
        if (group.CollectionType == collectionType) return &group;
    return nullptr;
}

void CollectionsDataMgr::GetLevelListFromConfig() {
    const DateTime now = NetClock::Instance().Now();
    const int year = now.Year(), month = now.Month(), day = now.Day();
    _lastGetCollectionsLevelListTime = {year, month, day};
    _collectionLevelList.clear();
    for (const auto& group : _configListData) {
        // Compares year, then month, then day. For an opening on day 5 of month 3, day 4 of month
        // 3 is still closed, while day 1 of month 4 is open because the later month settles it.
        const bool open = year > group.OpenYear || (year == group.OpenYear && month > group.OpenMonth) ||
                          (year == group.OpenYear && month == group.OpenMonth && day >= group.OpenDay);
        if (!open) continue;
        _collectionLevelList.push_back(group);
        // Taken from open groups, after the date check, so a group still to come does not raise
        // the newest version.
        _maxVerstion = std::max(_maxVerstion, group.Version);
    }
}

// A locked group keeps zero counts and indexes of -1 without its levels being asked about. A group
// with no levels compares 0 with 0 and counts as complete.
CollectionsLevelTempData CollectionsDataMgr::TempFor(const LevelInfoCollectionsGroupData& group) const {
    CollectionsLevelTempData temp;
    if (Unlocked(group.CollectionType)) {
        for (const auto& level : group.LevelList) {
            if (Ask(progress_.isComplete, level.ID)) {
                ++temp.ComplateCount;
                const int index = Ask(progress_.completeIndex, level.ID);
                // Keeps the smallest index, the most recent one, and skips -1 answers: 4, -1, 2
                // gives 2.
                if (temp.CompleteIndex == -1 || (index != -1 && index < temp.CompleteIndex)) temp.CompleteIndex = index;
            } else if (Ask(progress_.inProgress, level.ID)) {
                ++temp.InProgressCount;
                const int index = Ask(progress_.inProgressIndex, level.ID);
                if (temp.InProgressIndex == -1 || (index != -1 && index < temp.InProgressIndex))
                    temp.InProgressIndex = index;
            }
        }
    }
    temp.IsMaxVersion = group.Version == _maxVerstion;
    temp.AllComplete = temp.ComplateCount == static_cast<int>(group.LevelList.size());
    return temp;
}

// Unlocked groups with levels in progress first (more in progress, then more completed, then the
// most recent play), then the other unlocked unfinished groups, then the locked ones with the new
// ahead, and the finished ones last (the oldest completion first).
int CollectionsDataMgr::GroupScore(const LevelInfoCollectionsGroupData& group,
                                   const CollectionsLevelTempData& temp) const {
    // A larger index is an older completion and scores higher. Index 3 in type 5 gives 3 - 1000000
    // + 5 = -999992, below any unfinished group of ordinary size.
    if (temp.AllComplete) return temp.CompleteIndex - 1000000 + group.CollectionType;
    int score = group.CollectionType + (temp.IsMaxVersion ? 10000 : 0);
    // Type 5, newest, with 2 levels in progress, 3 completed and indexes 0 and 4 scores 10005 +
    // 100000 + 200000 + 600 - 0 - 4 = 310601; locked, it would stay at 10005.
    if (Unlocked(group.CollectionType))
        score += 100000 + 100000 * temp.InProgressCount + 200 * temp.ComplateCount - temp.InProgressIndex -
                 temp.CompleteIndex;
    return score;
}

std::vector<LevelInfoCollectionsGroupData>& CollectionsDataMgr::GetLevelList(bool needResort) {
    const DateTime now = NetClock::Instance().Now();
    const std::array<int, 3> today{now.Year(), now.Month(), now.Day()};
    if (today != _lastGetCollectionsLevelListTime) {
        GetLevelListFromConfig();
    } else if (!needResort && !_collectionLevelList.empty()) {
        return _collectionLevelList;
    }
    // Scores are worked out once before sorting, so comparisons never call the progress callbacks.
    // They are keyed by type: groups sharing a type share the first one's score.
    std::unordered_map<int, int> scores;
    for (auto& group : _collectionLevelList) {
        group.MaxVersion = _maxVerstion;
        scores.emplace(group.CollectionType, GroupScore(group, TempFor(group)));
    }
    // Stable, so equal scores keep the order they had before the sort.
    std::stable_sort(_collectionLevelList.begin(), _collectionLevelList.end(),
                     [&](const LevelInfoCollectionsGroupData& a, const LevelInfoCollectionsGroupData& b) {
                         return scores[a.CollectionType] > scores[b.CollectionType];
                     });
    return _collectionLevelList;
}

// In progress (most recent first), then unlocked but never started (most recently unlocked
// first), then never played, and completed last (oldest completion first); a lower id first
// within a state.
int CollectionsDataMgr::LevelScore(const LevelInfoCollectionsData& level) const {
    const int inProgress = Ask(progress_.inProgressIndex, level.ID);
    const int complete = Ask(progress_.completeIndex, level.ID);
    const int unlock = Ask(progress_.unlockIndex, level.ID);
    // With type 5 and id 503, in progress at index 2 and unlocked at index 0 gives 399999800 +
    // 10000 + 50000 - 503 = 400059297. Never played gives 300049497, and completed at index 3
    // alone gives 299049797.
    long long score = inProgress == -1 ? 300000000LL : 400000000LL - 100LL * inProgress;
    if (complete != -1) score += 100LL * complete - 1000000;
    if (unlock != -1) score += 10000 - 100LL * unlock;
    score += 10000LL * level.CollectionType - level.ID;
    return static_cast<int>(score);
}

void CollectionsDataMgr::SortCollectionData(LevelInfoCollectionsGroupData& group) const {
    std::vector<std::pair<long long, LevelInfoCollectionsData>> scored;
    scored.reserve(group.LevelList.size());
    // std::move is just a cast here; the level is moved inside emplace_back, after LevelScore has
    // read it.
    for (auto& level : group.LevelList) scored.emplace_back(LevelScore(level), std::move(level));
    std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t i = 0; i < scored.size(); ++i) group.LevelList[i] = std::move(scored[i].second);
}

}  // namespace tessavel
