/*
 * Keeps the waiting pop-up types sorted per queue and decides which one may show next. The
 * constructor spreads the range table into a lookup from type to queue and group, which adding,
 * removing and testing a type go through. GetPopType only peeks: a type keeps its place until
 * RemovePopType takes it out, called directly or by Update when a timed removal falls due. The
 * limited groups it lets through, and RemoveAll, stay in _popGroupSet until that set is cleared.
 * The two Check methods work on the installed game data alone.
 */
#include "framework/ui/PopQueueManager.h"

#include <algorithm>

#include "framework/DueTime.h"

namespace tessavel {

namespace {
const SeamOwner kPopQueueManagerSeams([] { PopQueueManager::Instance(); });
}  // namespace

namespace {
struct Range {
    int from, to;
    PopQueueType queue;
    PopGroupType group;
};
// Both ends of a range are inclusive, and together the ranges cover 1 to 44 once each. A new type
// needs a range here, or AddPopType ignores it. Queues need not be contiguous: 25 and 26 are in
// Level_1 although their neighbours 24 and 27 are in Level_3.
constexpr Range kTable[] = {
    {1, 3, PopQueueType::Special, PopGroupType::Default},
    {4, 13, PopQueueType::Level_1, PopGroupType::Default},
    {25, 26, PopQueueType::Level_1, PopGroupType::Default},
    {14, 22, PopQueueType::Level_2, PopGroupType::LimitActivity},
    {23, 24, PopQueueType::Level_3, PopGroupType::RemoveAll},
    {27, 35, PopQueueType::Level_3, PopGroupType::RemoveAll},
    {36, 40, PopQueueType::Level_4, PopGroupType::Gift},
    {41, 41, PopQueueType::Level_4, PopGroupType::Evaluation},
    {42, 43, PopQueueType::Level_4, PopGroupType::RemoveAd},
    {44, 44, PopQueueType::Level_5, PopGroupType::Default},
};
// The order in which GetPopType looks; a queue left out here could be filled but its types would
// not be returned.
constexpr PopQueueType kQueueOrder[] = {PopQueueType::Special, PopQueueType::Level_1, PopQueueType::Level_2,
                                        PopQueueType::Level_3, PopQueueType::Level_4, PopQueueType::Level_5};
}  // namespace

PopQueueManager::PopQueueManager() {
    for (const Range& r : kTable)
        for (int t = r.from; t <= r.to; ++t) _popMap[static_cast<PopType>(t)] = {r.queue, r.group};
    for (PopQueueType q : kQueueOrder) _popQueueMap[q];
}

PopTypeData PopQueueManager::DataOf(PopType type) {
    for (const Range& r : kTable) {
        int t = static_cast<int>(type);
        if (t >= r.from && t <= r.to) return {r.queue, r.group};
    }
    return {};
}

const std::vector<PopType>& PopQueueManager::Queue(PopQueueType queue) const {
    static const std::vector<PopType> empty;
    auto it = _popQueueMap.find(queue);
    return it == _popQueueMap.end() ? empty : it->second;
}

// Ignores a type without a table entry, such as None, and one already queued. Otherwise it inserts
// by enum value, whatever the order of calls: adding 7 to a queue of 5 and 10 gives 5, 7, 10.
void PopQueueManager::AddPopType(PopType type) {
    auto data = _popMap.find(type);
    if (data == _popMap.end()) return;
    auto& list = _popQueueMap[data->second.PopQueueType];
    if (std::find(list.begin(), list.end(), type) != list.end()) return;
    list.insert(std::upper_bound(list.begin(), list.end(), type), type);
}

void PopQueueManager::RemovePopType(PopType type) {
    auto data = _popMap.find(type);
    if (data == _popMap.end()) return;
    auto& list = _popQueueMap[data->second.PopQueueType];
    auto it = std::find(list.begin(), list.end(), type);
    if (it != list.end()) list.erase(it);
}

void PopQueueManager::RemovePopTypeLater(PopType type, float waitTime) {
    _waitPopPanelLaterList.push_back({type, waitTime});
}

bool PopQueueManager::HavePopType(PopType type) const {
    auto data = _popMap.find(type);
    if (data == _popMap.end()) return false;
    const auto& list = Queue(data->second.PopQueueType);
    return std::find(list.begin(), list.end(), type) != list.end();
}

// A head that may not show hides the rest of its queue, and the search moves on to the next one.
// With Gift and Evaluation already let through, a RemoveAd head of Level_4 is passed over and
// DailyNewTask in Level_5 can be returned.
PopType PopQueueManager::GetPopType() {
    for (PopQueueType q : kQueueOrder) {
        const auto& list = Queue(q);
        if (list.empty()) continue;
        PopType head = list.front();
        PopGroupType group = _popMap[head].PopGroupType;
        switch (group) {
            case PopGroupType::Default:
            case PopGroupType::LimitActivity:
                return head;
            case PopGroupType::RemoveAll:
                _popGroupSet.insert(PopGroupType::RemoveAll);
                return head;
            default:
                // Tested before the count, so RemoveAll in the set never uses up one of the two
                // places.
                if (_popGroupSet.count(PopGroupType::RemoveAll)) continue;
                // A group already let through takes no new place, so asking again each frame gives
                // the same head.
                if (_popGroupSet.count(group)) return head;
                if (static_cast<int>(_popGroupSet.size()) < MAX_POP_GROUP_COUNT) {
                    _popGroupSet.insert(group);
                    return head;
                }
                continue;
        }
    }
    return PopType::None;
}

void PopQueueManager::Update(double deltaTime) {
    for (size_t i = 0; i < _waitPopPanelLaterList.size();) {
        // Erasing moves the next entry into slot i, so i advances only when nothing was erased;
        // otherwise that entry would miss this frame's countdown.
        if (CountDown(_waitPopPanelLaterList[i].LeftTime, deltaTime)) {
            PopType type = _waitPopPanelLaterList[i].PopType;
            _waitPopPanelLaterList.erase(_waitPopPanelLaterList.begin() + static_cast<std::ptrdiff_t>(i));
            RemovePopType(type);
        } else {
            ++i;
        }
    }
}

void PopQueueManager::CheckShowEvaluation() {
    if (!gameData_->FunctionShowsAndUnlocks(kEvaluationFunction)) return;
    if (!gameData_->EvaluationCanShow()) return;
    gameData_->SetWaitShowEvaluation();
    gameData_->SaveFragmentData();
}

void PopQueueManager::CheckCanShowLimitRemoveAd() {
    if (!gameData_->FunctionShowsAndUnlocks(kRemoveAdFunction) || !gameData_->UserShowAd()) return;
    int64_t endTime = gameData_->LimitRemoveAdEndTime();
    // An end time of 0 counts as open and a negative one as closed. With an end of 5000, the offer
    // is open at 4999 and closed at 5000.
    bool offerOpen = endTime == 0 || (endTime > 0 && gameData_->NetNowMilliseconds() < endTime);
    if (!offerOpen) return;
    // At most one automatic showing a day: a last showing at or after the start of today stops
    // here.
    if (gameData_->LastAutoShowLimitRemoveAdTime() >= gameData_->TodayStartMilliseconds()) return;
    gameData_->SetWaitShowLimitRemoveAd();
    gameData_->SaveFragmentData();
}

void PopQueueManager::ResetForTests() {
    for (auto& [queue, list] : _popQueueMap) list.clear();
    _waitPopPanelLaterList.clear();
    _popGroupSet.clear();
    gameData_.Install(nullptr);
}

}  // namespace tessavel
