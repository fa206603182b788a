#pragma once
// The player's progress in the decoration story and the star balance that pays for decorations,
// saved whole as HelpGameSaveData.bin in the account folder. Members keep their stored names and
// order. Main thread only: the worker thread writes a private copy.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "base/nrbf/Nrbf.h"

namespace tessavel {

class HelpGameConfig;
class RewardConfigSet;
struct DecorationTaskVo;

enum class HelpGameGuideStep : std::int32_t {
    HelpGameGuideStep_None = 0,
    HelpGameGuideStep_1 = 1,
    HelpGameGuideStep_2 = 2,
    HelpGameGuideStep_3 = 3,
    HelpGameGuideStep_4 = 4,
    HelpGameGuideStep_5 = 5,
    HelpGameGuideStep_6 = 6,
};
constexpr std::string_view NrbfEnumName(HelpGameGuideStep) {
    return "HelpGameGuideStep";
}

class HelpGameData {
public:
    bool mHelpModule = false;
    std::int32_t mCurrentHelpSceneId = 1;
    std::int32_t mHadGetFinishBoxSceneId = 0;
    HelpGameGuideStep mGuideStep = HelpGameGuideStep::HelpGameGuideStep_None;
    bool mHasShowGuideFinger = false;
    std::optional<std::vector<std::int32_t>> mHadDecoratedIdList;
    std::int32_t mLastLevelWinStarCount = 0;
    std::int32_t mMaxFinishHelpSceneId = 0;
    std::int32_t mMaxVideoPlayedSceneId = 1;

    // The story's chapters; fixed, not read from the chapter table.
    static constexpr int SceneCount = 59;

    // Decorations of a chapter (negative id: the current chapter); 0 when it has no list.
    int GetScenceTotalDecorationCount(int id, const HelpGameConfig& config) const;
    int GetScenceTotalDecorationCount(int id) const;
    // Decorations bought in the current chapter.
    int GetHadDecoratedCount() const;

    // The rules below read the tables' indexes through the record's owner
    // (HelpGameProgressServices); "saves" means the record is handed to the owner, which arms the
    // one-second save.

    HelpGameGuideStep GuideStep() const { return mGuideStep; }
    // Stores the step and marks the cloud copy dirty; does not save.
    void SetGuideStep(HelpGameGuideStep step);
    void SetGuideStepSilence(HelpGameGuideStep step) { mGuideStep = step; }

    // The current chapter's decorations that can be bought now: not bought, prerequisites met.
    std::vector<const DecorationTaskVo*> GetCurrentNeedDecorationConfigList() const;
    // How many buyable decorations the budget pays for, cheapest first.
    int GetRedPointCount(int budget) const;
    bool IsAllScencesHadDecoratedFinished() const { return mMaxFinishHelpSceneId > SceneCount - 1; }
    // Whether every decoration of the chapter (0 or below: the current one) is bought.
    bool IsCurSceneHadDecoratedFinished(int id = 0) const;
    // How many decorations of the chapter's list are bought; 0 when it has no list.
    int GetCurSceneHadDecoratedFinishedCount(int id) const;
    // The current chapter's reward, or null.
    const RewardConfigSet* GetScenceRewardConfigSet() const;
    // True once every chapter is finished, else whether the decoration is bought.
    bool IsDecorationFinished(int decorationId) const;
    // A new id is appended, marks the cloud copy dirty and posts "RefreshDecorationProgress";
    // saves in every case.
    void RecordHadDecoratedId(int decorationId);
    // The next chapter becomes current with nothing bought; marks the cloud copy dirty, saves.
    void UnlockNewHelpScene();
    // At start-up: the next chapter opens when the shown chapter is the current one and complete,
    // unless every chapter is finished. A shown chapter below the current one (its scene is not on
    // the device) is complete by definition and opens nothing, or each start would skip a chapter.
    // True when it unlocked.
    bool UnlockWhenShownSceneFinished(int shownSceneId);
    void FinishHelpGameScene(int chapterId);
    void SaveData() const;
    // The chapter is derived again from the player's place on the main path (1-based): the highest
    // chapter from 59 down whose level range holds it becomes current, the one before it the
    // highest finished, and nothing is bought. Answers that chapter, or 0 (nothing changed) when
    // no range holds the place. Does not save.
    int ReDeriveSceneFromPath(int place);

    static constexpr auto NrbfLayout() {
        using D = HelpGameData;
        return nrbf::Class<D>("HelpGameData", nrbf::Member("mHelpModule", &D::mHelpModule),
                              nrbf::Member("mCurrentHelpSceneId", &D::mCurrentHelpSceneId),
                              nrbf::Member("mHadGetFinishBoxSceneId", &D::mHadGetFinishBoxSceneId),
                              nrbf::Member("mGuideStep", &D::mGuideStep),
                              nrbf::Member("mHasShowGuideFinger", &D::mHasShowGuideFinger),
                              nrbf::Member("mHadDecoratedIdList", &D::mHadDecoratedIdList),
                              nrbf::Member("mLastLevelWinStarCount", &D::mLastLevelWinStarCount),
                              nrbf::Member("mMaxFinishHelpSceneId", &D::mMaxFinishHelpSceneId),
                              nrbf::Member("mMaxVideoPlayedSceneId", &D::mMaxVideoPlayedSceneId));
    }
};

class HelpGameSaveData {
public:
    std::optional<tessavel::HelpGameData> HelpGameData;
    std::optional<std::vector<std::int32_t>> HadDownloadedSceneList;
    std::optional<std::vector<std::int32_t>> HadDownloadScrollMapImageList;
    bool IsHadPlayedHGScrollMapUnlockAni = false;
    std::int32_t StarCount = 1;
    std::int32_t ShowStarCount = 1;
    bool HaveShowEntranceGuide = false;
    std::int32_t HadShowHelpSceneTalk = 0;

    // Repairs a loaded or new record: makes missing parts and seeds empty download lists with the
    // two chapters that ship with the game. True when the record must be saved.
    bool CheckData();

    // Each change answers true when the caller must arm the save.
    bool SetDownloadScene(int id, bool isInit);
    bool RemoveDownloadScene(int id);
    bool SetDownloadScrollMapImage(int id, bool isInit);
    bool RemoveDownloadScrollMapImage(int id);
    bool IsSceneDownloaded(int id) const;
    bool IsScrollMapImageDownload(int id) const;
    bool IsAllSceneDownloaded(int count) const;
    // The chapter whose scene can be shown (id below 1: the current chapter).
    int GetShowSceneId(int id) const;
    int CurrentHelpSceneId() const;

    static constexpr auto NrbfLayout() {
        using S = HelpGameSaveData;
        return nrbf::Class<S>(
            "HelpGameSaveData", nrbf::Member("HelpGameData", &S::HelpGameData),
            nrbf::Member("HadDownloadedSceneList", &S::HadDownloadedSceneList),
            nrbf::Member("HadDownloadScrollMapImageList", &S::HadDownloadScrollMapImageList),
            nrbf::Member("IsHadPlayedHGScrollMapUnlockAni", &S::IsHadPlayedHGScrollMapUnlockAni),
            nrbf::Member("StarCount", &S::StarCount), nrbf::Member("ShowStarCount", &S::ShowStarCount),
            nrbf::Member("HaveShowEntranceGuide", &S::HaveShowEntranceGuide),
            nrbf::Member("HadShowHelpSceneTalk", &S::HadShowHelpSceneTalk));
    }
};

}  // namespace tessavel
