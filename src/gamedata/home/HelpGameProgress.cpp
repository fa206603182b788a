// The decoration progress rules of HelpGameData: what can be bought, what is finished, and the
// chapter's advance.
#include <algorithm>
#include <string>
#include <string_view>

#include "base/const/AppConst.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "gamedata/home/DecorationConfig.h"
#include "gamedata/home/HelpGameProgressOwner.h"
#include "gamedata/home/HelpGameSaveData.h"
#include "gamedata/home/ChapterReward.h"
#include "gamedata/records/RecordServices.h"

namespace tessavel {

namespace {

// Asked of the owner on each call, so the owner must be installed before a rule here reads the
// tables.
const HelpGameConfig& Config() {
    return HelpGameProgressServices::Instance().owner().DecorationConfig();
}

// A list that does not exist counts as nothing bought.
bool Bought(const std::optional<std::vector<std::int32_t>>& list, int id) {
    return list && std::find(list->begin(), list->end(), id) != list->end();
}

// "a&b&c": met when every part is bought, up to a part that is 0 (or does not read as a number),
// which ends the check as met. So "0" and "" mean no prerequisite.
bool PrerequisitesMet(std::string_view precedence, const std::optional<std::vector<std::int32_t>>& bought) {
    // With only 3 bought, "3&7" passes 3, moves start to 2, reads 7 and answers false. "3&0&9"
    // answers true at the 0, and 9 is never looked at.
    size_t start = 0;
    while (true) {
        const size_t end = precedence.find('&', start);
        const std::string part(precedence.substr(start, end == std::string_view::npos ? end : end - start));
        int id = 0;
        try {
            size_t used = 0;
            id = std::stoi(part, &used);
            // Text left over after the number makes the part 0: "12x" uses 2 of 3 characters.
            // Empty text and numbers too big for an int throw and end up as 0 too.
            if (used != part.size()) id = 0;
        } catch (const std::exception&) {
            id = 0;
        }
        if (id == 0) return true;
        if (!Bought(bought, id)) return false;
        if (end == std::string_view::npos) return true;
        // After a trailing '&' start equals the length, which substr still accepts; the empty part
        // then reads as 0 and ends the loop.
        start = end + 1;
    }
}

}  // namespace

int HelpGameData::GetScenceTotalDecorationCount(int id) const {
    return GetScenceTotalDecorationCount(id, Config());
}

void HelpGameData::SetGuideStep(HelpGameGuideStep step) {
    mGuideStep = step;
    records::MarkCloudDirty();
}

// The pointers refer to rows owned by the configuration and keep the table's order, so they must
// not outlive it.
std::vector<const DecorationTaskVo*> HelpGameData::GetCurrentNeedDecorationConfigList() const {
    std::vector<const DecorationTaskVo*> buyable;
    const HelpGameDecorationConfig* scene = Config().getScencefCfgBySceneId(mCurrentHelpSceneId);
    if (!scene) return buyable;
    for (const DecorationTaskVo* vo : scene->helpGameDecorationVoList)
        if (!Bought(mHadDecoratedIdList, vo->DecorateId) && PrerequisitesMet(vo->Precedence, mHadDecoratedIdList))
            buyable.push_back(vo);
    return buyable;
}

int HelpGameData::GetRedPointCount(int budget) const {
    if (mCurrentHelpSceneId > SceneCount || IsAllScencesHadDecoratedFinished()) return 0;
    std::vector<int> prices;
    for (const DecorationTaskVo* vo : GetCurrentNeedDecorationConfigList()) prices.push_back(vo->CostStarNumber);
    std::sort(prices.begin(), prices.end());
    int count = 0;
    // The sum is wider than int so that adding many prices cannot overflow.
    long long sum = 0;
    for (int price : prices) {
        sum += price;
        // A sum equal to the budget still counts. With budget 5 and prices 3, 1, 2 the sorted sums
        // are 1, 3, 6, so the answer is 2.
        if (sum > budget) break;
        ++count;
    }
    return count;
}

bool HelpGameData::IsCurSceneHadDecoratedFinished(int id) const {
    if (IsAllScencesHadDecoratedFinished()) return true;
    if (id <= 0) id = mCurrentHelpSceneId;
    // The bought list is emptied when a chapter advances, so earlier chapters are judged by their
    // number alone. With chapter 4 current, 3 is finished and 5 is not, whatever the list holds.
    if (id < mCurrentHelpSceneId) return true;
    if (id > mCurrentHelpSceneId) return false;
    const HelpGameDecorationConfig* scene = Config().getScencefCfgBySceneId(id);
    // A chapter without a list has nothing left to buy and counts as finished, as does one whose
    // list is empty.
    if (!scene) return true;
    return std::all_of(scene->helpGameDecorationVoList.begin(), scene->helpGameDecorationVoList.end(),
                       [this](const DecorationTaskVo* vo) { return Bought(mHadDecoratedIdList, vo->DecorateId); });
}

// The id is looked up as given, with no mapping of 0 to the current chapter. The bought ids are
// those since the last advance, so an earlier chapter's purchases are no longer counted.
int HelpGameData::GetCurSceneHadDecoratedFinishedCount(int id) const {
    const HelpGameDecorationConfig* scene = Config().getScencefCfgBySceneId(id);
    if (!scene) return 0;
    return static_cast<int>(
        std::count_if(scene->helpGameDecorationVoList.begin(), scene->helpGameDecorationVoList.end(),
                      [this](const DecorationTaskVo* vo) { return Bought(mHadDecoratedIdList, vo->DecorateId); }));
}

const RewardConfigSet* HelpGameData::GetScenceRewardConfigSet() const {
    return Config().getHelpGameRewardConfigset(mCurrentHelpSceneId);
}

bool HelpGameData::IsDecorationFinished(int decorationId) const {
    return IsAllScencesHadDecoratedFinished() || Bought(mHadDecoratedIdList, decorationId);
}

void HelpGameData::RecordHadDecoratedId(int decorationId) {
    if (!mHadDecoratedIdList) mHadDecoratedIdList.emplace();
    // A repeated id is not appended again, which keeps GetHadDecoratedCount correct, and it posts
    // no event.
    if (!Bought(mHadDecoratedIdList, decorationId)) {
        mHadDecoratedIdList->push_back(decorationId);
        records::MarkCloudDirty();
        EventManager::Instance().PostNameEvent(EventName::RefreshDecorationProgress);
    }
    SaveData();
}

// True while the chapter is complete but its finish box is not yet recorded. With chapter 4
// complete, a box value of 3 is pending and 4 is not.
bool IsCurSceneRewardPending(const HelpGameData& data) {
    return data.mHadGetFinishBoxSceneId < data.mCurrentHelpSceneId && data.IsCurSceneHadDecoratedFinished(-1);
}

void HelpGameData::UnlockNewHelpScene() {
    // This stops a complete chapter with its reward still due. It does not test that the chapter
    // is complete; UnlockWhenShownSceneFinished does so before calling.
    if (IsCurSceneRewardPending(*this)) {
        LogUtility::LogWarning("章节奖励未发放，不能解锁下一章 " + std::to_string(mCurrentHelpSceneId));
        return;
    }
    mHasShowGuideFinger = false;
    if (mHadDecoratedIdList)
        mHadDecoratedIdList->clear();
    else
        mHadDecoratedIdList.emplace();
    // The list is cleared together with this step, because its ids belong to the chapter being
    // left. From 59 the value becomes 60, for which GetRedPointCount answers 0.
    ++mCurrentHelpSceneId;
    records::MarkCloudDirty();
    SaveData();
}

bool HelpGameData::UnlockWhenShownSceneFinished(int shownSceneId) {
    if (shownSceneId != mCurrentHelpSceneId || !IsCurSceneHadDecoratedFinished(shownSceneId)) return false;
    if (AppConst::LogOpen) LogUtility::Log("当前场景已经全部装修搞完=>" + std::to_string(shownSceneId));
    // Needed although the chapter was just tested: once every chapter is finished that test is
    // always true, and each call could advance again.
    if (IsAllScencesHadDecoratedFinished()) return false;
    if (IsCurSceneRewardPending(*this)) return false;
    if (AppConst::LogOpen) LogUtility::Log("解锁下一个场景=>" + std::to_string(shownSceneId + 1));
    UnlockNewHelpScene();
    return true;
}

void HelpGameData::FinishHelpGameScene(int chapterId) {
    // Stored as given, without a maximum against the old value. From 59 on,
    // IsAllScencesHadDecoratedFinished answers true.
    mMaxFinishHelpSceneId = chapterId;
    SaveData();
}

void HelpGameData::SaveData() const {
    HelpGameProgressServices::Instance().owner().SaveHelpGameData(*this);
}

int HelpGameData::ReDeriveSceneFromPath(int place) {
    const HelpGameConfig& config = Config();
    // Going downward lets the higher chapter win where ranges overlap. With ranges 1 to 10 and 11
    // to 20 for chapters 1 and 2, place 12 makes 2 current and 1 the highest finished.
    for (int id = SceneCount; id >= 1; --id) {
        const LevelDecorationData range = config.GetLevelDecorationData(id);
        if (range.EndLevel < 1) continue;  // a chapter without a range
        if (range.StartLevel <= place && place <= range.EndLevel) {
            mCurrentHelpSceneId = id;
            mMaxFinishHelpSceneId = id - 1;
            if (mHadDecoratedIdList)
                mHadDecoratedIdList->clear();
            else
                mHadDecoratedIdList.emplace();
            if (AppConst::LogOpen) LogUtility::Log("矫正剧情场景id=>" + std::to_string(id));
            return id;
        }
    }
    return 0;
}

}  // namespace tessavel
