#pragma once
// The developer panel "DebugUIPanel": one scrolling list of labelled rows, each a button with the
// number or text fields it reads, with which a developer changes the player's items, progress and
// event state, switches ad-related developer flags, completes boards and tasks, steers the timed
// events and starts the diagnostics. Subsystems above this library are reached through
// DebugServices. It opens only in debug mode: anywhere else it logs a warning and removes itself,
// whoever asked for it.
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/debug/DebugDiagnostics.h"
#include "base/data/MonoPolyType.h"
#include "engine/assets/AssetStore.h"
#include "engine/routine/Routine.h"
#include "engine/text/InputField.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/assets/DownloadTaskData.h"
#include "framework/ui/UIPanel.h"

namespace tessavel {

// A decimal integer with an optional sign and blanks around it; nothing else.
std::optional<int> ParseDebugNumber(std::string_view text);
// "year/month/day", each part a decimal number; nothing else.
struct DebugDate {
    int year = 0, month = 0, day = 0;
    bool operator==(const DebugDate&) const = default;
};
std::optional<DebugDate> ParseDebugDate(std::string_view text);
// The address of the test picture server: a host name or an IP address (IPv6 in brackets) with an
// optional port, and nothing else (no scheme, path, user or blanks).
bool IsAcceptedTestHost(std::string_view address);

class DebugUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "DebugUIPanel";
    static constexpr const char* kTemplateKey = "Main/DebugUIPanel";

    // The controls by field name ("_goldBtn", "_goldInputField"); null when there is none.
    engine::Button* button(std::string_view name) const;
    engine::InputField* field(std::string_view name) const;
    engine::Text* stateText(std::string_view name) const;
    // The names of the bound buttons in the order they were bound.
    const std::vector<std::string>& boundOrder() const { return boundOrder_; }
    EventCheckTable& eventCheckNameMap() { return _eventCheckNameMap; }
    bool testDownloadPending() const { return downloadPending_; }

    // The template's builder assigns the controls.
    void AddControl(const std::string& name, engine::Button* b);
    void AddControl(const std::string& name, engine::InputField* f);
    void AddStateText(const std::string& name, engine::Text* t);
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::RectTransform> _achievementRoot;

    // Registers the code-built template "Main/DebugUIPanel".
    static void RegisterTemplate(engine::AssetStore& store);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void DoKeyBack(int64_t) override { Close(); }

private:
    using Handler = void (DebugUIPanel::*)();
    struct Binding {
        const char* button;
        Handler handler;
    };
    static std::span<const Binding> Bindings();
    friend struct DebugUIPanelLayout;

    void Close();
    std::optional<int> Number(std::string_view fieldName) const;
    std::string Text(std::string_view fieldName) const;
    void Tip(const std::string& text, int showTime = 1);
    void RefreshStates();
    // The clock row: the calendar's date and time as it reads now.
    void RefreshClock();
    void AddItems(int itemType, std::string_view fieldName);
    void ClearItems(int itemType);
    void ToggleBaseFlag(bool& flag);

    void OnTestImageDownloadSuccess(const DownloadTaskData& data);
    void OnTestImageDownloadFailed(const DownloadTaskData& data);

    // Handlers, in the order the panel binds them.
    void OnBack() { Close(); }
    void OnGold();
    void OnGoldClear();
    void OnHint();
    void OnHintClear();
    void OnMonoType();
    void OnMonoTypeClear();
    void OnParseOnly();
    void OnNothing() {}
    void OnArea();
    void OnAreaClear();
    void OnAreaSelect();
    void OnChangeRussia();
    void OnChangeRussiaYandex();
    void OnChangeRussiaBigo();
    void OnChangeRussiaMyTarget();
    void OnChangeRvJumpOver();
    void OnLevel();
    void OnLevelClear();
    void OnCueTimes();
    void OnCueTimesClear();
    void OnCueFirst();
    void OnMagnetHintCount();
    void OnMagnetCutDown();
    void OnDecorationPiece();
    void OnDecorationPieceClear();
    void OnDecorationJump();
    void OnCompleteLevelCount();
    void OnChangeLanguage();
    void OnAutoCompleteArea();
    void OnAutoComplete();
    void OnShowDebugCombo();
    void OnShowRankRefreshTime();
    void OnModifyCombo();
    void OnFinishRank();
    void OnRankBronze() { EndRank(0); }
    void OnRankSilver() { EndRank(1); }
    void OnRankGold() { EndRank(2); }
    void OnRankSupreme() { EndRank(3); }
    void EndRank(int rankType);
    void OnJumpOverGuide();
    void OnDaily();
    void OnDailyCompleteDayCount();
    void OnDiffusePattern();
    void OnRecreateAllTasks();
    void OnCompleteAllTasks();
    void OnSingleDayTask();
    void OnSingleDayAllTask();
    void OnMergeAddItem();
    void OnCompAllLevelCurrStage();
    void OnCompAllLevelLoopIndex();
    void OnHideDebugIcon();
    void OnDeveloperCloseReleaseEvent();
    void OnDeveloperPrintEvent();
    void OnDeveloperCheckEvent();
    void OnDeveloperTestTime();
    void OnDeveloperTestMainLevel();
    void OnStoreSettlePending();
    // Opens the show of an avatar, frame or gallery picture (grant) or its preview, with the type
    // and id of the row's fields.
    void OnRewardShow(bool grant);
    void OnClock();
    void OnClockClear();
    void OnMonopolyAddDice();
    void OnMonopolyClearDice();
    void OnMonopolyAddMoney();
    void OnMonopolyDiceNum();
    void OnMonopolyEvent(MonoPolyEventType type);
    void OnMonopolyEventMoney40() { OnMonopolyEvent(MonoPolyEventType::GetMonoPolyMoney40); }
    void OnMonopolyEventMoney30() { OnMonopolyEvent(MonoPolyEventType::GetMonoPolyMoney30); }
    void OnMonopolyEventMoney20() { OnMonopolyEvent(MonoPolyEventType::GetMonoPolyMoney20); }
    void OnMonopolyEventGetDice() { OnMonopolyEvent(MonoPolyEventType::GetDice); }
    void OnMonopolyEventBack() { OnMonopolyEvent(MonoPolyEventType::Back); }
    void OnMonopolyGame(MonoPolyGameType type);
    void OnMonopolyGameShoot() { OnMonopolyGame(MonoPolyGameType::CutFruits); }
    void OnMonopolyGameCard() { OnMonopolyGame(MonoPolyGameType::FlipBoard); }
    void OnLevelPromotionCompleteLevelCount();
    void OnLevelPromotionTestOrder();
    void OnActivityJumpIndex();
    void OnAddMagicWand();
    void OnClearMagicWand();
    void OnFindCurStepAllTieZhi();
    void OnNewMergeBoxCount();
    void OnNewMergeBoxCountClear();
    void OnNewMergeAddItem();
    void OnResetNewMerge();

    // Reads the day of a task button and the task number; false after showing its tip.
    bool ReadTaskDay(std::string_view fieldName, int& day);
    void FinishTaskChange(int day);

    std::map<std::string, engine::Ref<engine::Button>, std::less<>> buttons_;
    std::map<std::string, engine::Ref<engine::InputField>, std::less<>> fields_;
    std::map<std::string, engine::Ref<engine::Text>, std::less<>> states_;
    std::vector<std::string> boundOrder_;
    EventCheckTable _eventCheckNameMap;
    engine::RoutineHandle printRoutine_;
    engine::RoutineHandle testRoutine_;
    bool refused_ = false;
    bool downloadPending_ = false;
};

}  // namespace tessavel
