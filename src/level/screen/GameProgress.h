#pragma once
// The progress bar of list puzzles on the in-level screen: how many pieces are done out of the
// level's total, with up to five milestones read from the level's difficulty row. A milestone
// reached turns its marker from in-progress to done and pays its coins through
// "ProgressOverUIPanel"; the last one sets LevelGameData::ProgressOver and posts "CheckWin" instead.
// Milestones already handled (the level save's OverPieceCount) show done at once and pay nothing.
//
// Awards wait for the finger to lift, and for an open or loading award panel to close, so every
// milestone of one update gets its own panel, one after the other. While an area lock is on and
// the area-complete panel is up an award is parked on the level model (the coins of awards parked
// together add up) until "ShowGameProgressAward". Main thread only.
#include <array>
#include <string>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "board/core/LevelGameData.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/BaseMonoBehaviour.h"
#include "gamedata/game/DifficultyTables.h"

namespace tessavel {

// The milestones of a level, parsed from its difficulty row.
struct ProgressMilestones {
    std::vector<float> Progress;        // percent of the bar at each marker
    std::vector<int> NormalAward;       // coins without rotation
    std::vector<int> RotateAward;       // coins with rotation
    std::vector<int> PieceCount;        // progress count reaching each milestone
    int count() const { return int(Progress.size()); }
};

// How far the board is: pieces counted, the total and the count before the shaped-board offset.
struct ProgressCount {
    int Count = 0;
    int Total = 0;
    int RawCount = 0;
    // floor(100 x count / total); 0 for a total of 0.
    int Percent() const;
};

// One award on its way to the panel.
struct ProgressAward {
    int Coins = 0;
    float Percent = 0;
    engine::Vector2 ScreenPosition;
    float Width = 0;
    // Shown only once no finger touches the screen.
    bool WaitFinger = true;
};

class GameProgress : public BaseMonoBehaviour {
public:
    static constexpr int kMaxMilestones = 5;
    static constexpr int kRecordCapacity = 512;
    static constexpr int kShapedOffset = 4;
    static constexpr float kAnimDelay = 0.5f;
    static constexpr float kFullBarWait = 0.2f;
    static constexpr float kChangeStep = 0.2f;
    static constexpr float kHideSeconds = 1.0f;
    static constexpr float kTextMargin = 18.0f;
    static constexpr const char* kWaitShowAnim = "WaitShowAnim";
    static constexpr const char* kAreaCompletePanel = "AreaCompleteUIPanel";

    engine::Ref<engine::RectTransform> _progressBg;
    engine::Ref<engine::RectTransform> _progressFront;
    engine::Ref<LocalizationText> _progressText;
    engine::Ref<engine::RectTransform> _saoLightTransform;
    engine::Ref<engine::RectTransform> _progressParticle;
    engine::Ref<engine::LayoutElement> _progressLayoutElement;
    engine::Ref<engine::CanvasGroup> _progressCanvasGroup;
    std::array<engine::Ref<engine::RectTransform>, kMaxMilestones> _progressGameObjects;
    std::array<engine::Ref<engine::RectTransform>, kMaxMilestones> _progressInProgressGameObjects;
    std::array<engine::Ref<engine::RectTransform>, kMaxMilestones> _progressOverGameObjects;

    // Reads the milestones of the level in play, places the markers and shows the count at once.
    // Does nothing while the bar is inactive. A row whose texts do not parse, or whose award or
    // count lists are shorter than its percents, shows no milestones (logged).
    void Init();
    // Counts the board; with anim the display follows 0.5 s later, else at once.
    void DoProgress(bool anim);

    // The milestones of a row (shaped boards take the fixed counts of their difficulty); none,
    // with the reason in `error`, when the row does not parse.
    static std::optional<ProgressMilestones> ParseMilestones(const LevelDifficultyData& row, bool shaped,
                                                             std::string& error);
    // Pieces done on the level's board: a placed piece counts 1, a loose group of k joined pieces
    // k - 1; the total is the board's pieces and the tray's; shaped boards take 4 off both.
    static ProgressCount CountProgress(LevelGameData& level);

    const ProgressMilestones& milestones() const { return _milestones; }
    const ProgressCount& current() const { return _current; }
    float maxLength() const { return _maxLength; }
    float minLength() const { return _minLength; }
    // Awards waiting for the finger or for an open award panel.
    const std::deque<ProgressAward>& pendingAwards() const { return _pending; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnUpdateGameProgress(const EventObject&);
    void OnHideGameProgressBar(const EventObject&);
    void OnShowGameProgressAward(const EventObject&);
    void WaitShowAnim();
    // Pays the milestones reached since the last mark, with the mark, in one payment.
    void PayReached(LevelGameSaveData& record, int percent);
    void ShowCount(bool tween);
    void PlaySaoLightAnim(float targetWidth, float time);
    void DoChangeState(int index, float time, bool last, const ProgressAward& award);
    void ShowProgressCompletePanel(const ProgressAward& award);
    void Enqueue(const ProgressAward& award);
    engine::Routine ShowPending();
    void SetLast();
    float FillWidth(int percent) const;

    ProgressMilestones _milestones;
    ProgressCount _current;
    float _maxLength = 0;
    float _minLength = 0;
    bool _inited = false;
    std::deque<ProgressAward> _pending;
    engine::RoutineHandle _pendingRoutine;
    std::vector<engine::Sequence> _changeSequences;
};

// Adds the bar's widget tree under `parent` (a strip 1000 wide) and returns the bar.
GameProgress* AddGameProgress(engine::Transform* parent);

}  // namespace tessavel
