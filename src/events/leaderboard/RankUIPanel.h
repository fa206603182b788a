#pragma once
// "RankUIPanel", the leaderboard's screen: the tier's header with the run's countdown, the podium
// of places 1 to 3, places 4 to 100 in a recycling list with lines between them and the zone
// borders where the tier can move, the player's row pinned to the list's top or bottom edge when it
// is scrolled away, the zone bubble, the podium's reward tooltip, and on a first visit the chain of
// guides (rules, podium box, header, profile) during which closing is ignored. RankTipView is the
// rules panel with its staged entry.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "base/rewards/RewardConfig.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Template.h"
#include "engine/routine/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "events/leaderboard/RankListItem.h"
#include "events/leaderboard/RankRules.h"
#include "framework/ui/RecyclingList.h"
#include "framework/ui/UIPanel.h"

namespace tessavel {

class RewardBoxContentTip;
class RankEndView;

class RankUIPanel : public UIPanel, public IRecyclingListDataSource {
public:
    static constexpr const char* kUpdateTimeInvoke = "UpdateTime";

    engine::Ref<engine::Image> _topBgImage;
    engine::Ref<engine::Button> _closeBtn, _helpBtn;
    engine::Ref<engine::RectTransform> _guideTopTransform;
    std::array<engine::Ref<engine::RectTransform>, 4> _topRankLevelTransforms;
    engine::Ref<engine::Image> _currRankLevelImageBg, _currRankLevelImage;
    engine::Ref<LocalizationText> _curRankLevelTitleText;
    engine::Ref<LocalizationText> _cutdownText;
    engine::Ref<engine::RectTransform> _timePointer;
    engine::Ref<engine::Image> _centerBgImage;
    std::array<engine::Ref<RankListItem>, 3> _topThreeRankListItems;
    std::array<engine::Ref<RankListLine>, 2> _topTwoRankListLines;
    engine::Ref<RecyclingList> _scroller;
    engine::Ref<RankLineTip> _rankLineTip;
    engine::Ref<RewardBoxContentTip> _rewardBoxContentTip;
    engine::Ref<engine::RectTransform> _centerRoot, _listRoot, _endRoot;
    engine::Ref<RankListItem> _selfTopRankListItem, _selfBottomRankListItem;
    engine::Ref<RankEndView> _endView;
    engine::Ref<engine::Button> _endCloseBtn;
    std::shared_ptr<engine::Template> mRankListLine, mRankListLineZone, mRankListItem;
    // The rise: the floating holder of the player's moving copy with its lift and arrival states,
    // its two light strips, the celebration effect (phone and tablet), the overlay rows laid over
    // the podium and the point at the list's middle.
    engine::Ref<engine::RectTransform> _rankUpTransform;
    engine::Ref<engine::Animator> _rankUpAnimator;
    engine::Ref<engine::RectTransform> _rankUpItemRootTransform;
    engine::Ref<engine::RectTransform> _rankUpLight1, _rankUpLight2;
    engine::Ref<engine::RectTransform> _rankUpOverParticle, _rankUpOverParticlePad;
    std::array<engine::Ref<RankListItem>, 3> _rankUpThreeRankListItems;
    engine::Ref<engine::RectTransform> _listCenterTransform;
    engine::Ref<RankListItem> _moveUpRankListItem;

    // IRecyclingListDataSource
    int GetNumberOfCells(RecyclingList& list) override;
    float GetCellViewSize(RecyclingList& list, int dataIndex) override;
    RecyclingListCell* GetCellView(RecyclingList& list, int dataIndex, int cellIndex) override;

    void UpdateTime();
    void ShowRankLineTip();
    void ShowRankBoxAward(const int& valueType);
    void CheckReceiveAward();
    void ClosePanel();

    rank::ListGeometry Geometry() const;
    float GetMoveDistance(int rank) const { return Geometry().GetMoveDistance(rank); }
    float GetTopShowDistance(int rank) const { return Geometry().GetTopShowDistance(rank); }
    float GetBottomShowDistance(int rank) const { return Geometry().GetBottomShowDistance(rank); }
    engine::Vector3 GetTargetItemWorldPosition(int rank) const;
    int GetCenterRank() const { return Geometry().GetCenterRank(); }
    int GetMaxShowRankListCount() const { return Geometry().GetMaxShowRankListCount(); }

    // State, for tests and the developer read-out.
    bool canCloseRank() const { return _canCloseRank; }
    bool levelUpEnd() const { return _levelUpEnd; }
    bool needShowRankUp() const { return _needShowRankUp; }
    bool riseRunning() const { return _rise.IsRunning(); }
    bool showRankUp() const { return _showRankUp; }
    bool showLittleRank() const { return _showLittleRank; }
    // The row widget of a place on screen: the podium's for 1 to 3, else its list cell (null when
    // scrolled away).
    RankListItem* RowOfPlace(int place) const;
    int nowRankIndex() const { return _nowRankIndex; }
    int preRankIndex() const { return _preRankIndex; }
    bool haveLevelUp() const { return _haveLevelUp; }
    bool haveLevelUpDown() const { return _haveLevelUpDown; }
    const std::vector<RankShowData>& rankShowDataList() const { return _rankShowDataList; }
    bool topPinned() const;
    bool bottomPinned() const;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;
    void DoKeyBack(int64_t) override { CheckReceiveAward(); }

private:
    void InitHeader(int tier);
    void ShowEnded();
    void CheckPinnedRows();
    void SetPinned(RankListItem* item, bool shown);
    void SetPlayerCellAlpha(float alpha);
    // The guide chain, one step each.
    void StartGuides();
    void AfterRules();
    void CheckGuide();
    void GuideHeader();
    void GuideProfile();
    void FinishGuides();
    // The rise, each step to its end before the next.
    engine::Routine StartLevelUp();
    engine::Routine WaitLevelUp();
    engine::Routine Taiqi();
    engine::Routine MoveUp();
    engine::Routine PodiumStep();
    engine::Routine MoveUpEnd();
    engine::Routine FangXia();
    engine::Routine OnlyShowParticle();
    RankShowData PlayerRecord(int comboPlace) const;
    void ReloadKeepingPosition();
    void ResetPodiumFromList();
    void HideOverlayRows();
    engine::RectTransform* CelebrationEffect() const;
    void ShowCelebration();
    void PlayRankUpState(const char* state);
    // A distance between two world points in the rise's world units (100 canvas units).
    float WorldDistance(engine::Vector3 a, engine::Vector3 b) const;
    void OnForceExitRank(const EventObject&) { ClosePanel(); }
    void OnRefreshRankList(const EventObject&);
    std::int64_t EndTime() const;

    std::vector<RankShowData> _rankShowDataList;
    std::optional<RewardConfigSet> _rewardConfigSet;
    int _preRankIndex = -1;
    int _nowRankIndex = -1;
    bool _haveLevelUp = false;
    bool _haveLevelUpDown = false;
    bool _showParticle = false;
    bool _needShowRankUp = false;
    bool _showRankUp = false;
    bool _showLittleRank = false;
    bool _levelUpEnd = false;
    bool _canCloseRank = false;
    bool _closing = false;
    bool _endShown = false;
    bool _riseBlocksTouches = false;
    engine::RoutineHandle _rise;
    std::int64_t _startDeviceMs = 0;
    std::int64_t _startNetMs = 0;
};

class RankTipView : public UIPanel {
public:
    engine::Ref<engine::Button> _closeBtn;
    engine::Ref<engine::RectTransform> desc1, desc2, desc3, tipTrasnfrom;
    engine::Ref<engine::CanvasGroup> step1, step2, step3, arrow1, arrow2, rankImage;

    void Close() { ClosePanel(); }
    void ClosePanel();

protected:
    void Start() override;
    void OnDestroy() override;
    void DoKeyBack(int64_t) override { ClosePanel(); }

private:
    bool _closing = false;
};

}  // namespace tessavel
