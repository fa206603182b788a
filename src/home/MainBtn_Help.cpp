/*
 * Keeps the home screen's decoration entrance in step with the saved progress and the shown star
 * balance. Events registered while the view is enabled lead to the refresh methods, which read
 * GameDataManager and the record behind Progress() and switch child objects on and off. Those
 * active flags are also state: RefreshState turns on the normal or the coming-soon object, and
 * UpdateProgress and ShowChat then read which one is on. The speech bubbles share one sequence,
 * which KillChats stops before another bubble starts.
 */
#include "home/MainBtn_Help.h"

#include <string>

#include "framework/EventName.h"
#include "framework/localization/LocalizationManager.h"
#include "gamedata/home/HelpGameSaveData.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

namespace {

GameDataManager& Data() {
    return GameDataManager::Instance();
}

void SetShown(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

bool Shown(const engine::Ref<engine::GameObject>& go) {
    return go && go->activeSelf();
}

engine::GameObject* ObjectOf(const engine::Ref<engine::RectTransform>& rt) {
    return rt ? rt->gameObject() : nullptr;
}

}  // namespace

// The record may not exist yet when the view wakes, so a missing one is looked up again on each
// call. Until it is found this returns null, and code that uses the result must test it.
HelpGameData* MainBtn_Help::Progress() {
    if (!_helpGameData && Data().HelpGameDataMgr) _helpGameData = Data().HelpGameDataMgr->LiveHelpGameData();
    return _helpGameData;
}

void MainBtn_Help::Awake() {
    Progress();
}

void MainBtn_Help::Start() {
    const bool high = Data().QualityType != QualityType::Low;
    SetShown(_roleSpine.get(), high);
    SetShown(_roleImg.get(), !high);
    RefreshTotalBtn();
    UpdateProgress();
    OnChangeLanguage();
}

void MainBtn_Help::OnEnable() {
    EventManager& e = EventManager::Instance();
    e.RegisterEvent(QVObserver::MainSceneUI_RefreshHelpBtn, this, &MainBtn_Help::OnRefreshEvent);
    e.RegisterEvent(QVObserver::Star_ShowChange, this, &MainBtn_Help::OnStarEvent);
    e.RegisterEvent(EventName::ShowHelpGameEntranceChat, this, &MainBtn_Help::OnChatEvent);
    e.RegisterEvent(EventName::RefreshDecorationProgress, this, &MainBtn_Help::OnProgressEvent);
    e.RegisterEvent(EventName::ChangeLanguage, this, &MainBtn_Help::OnLanguageEvent);
}

// The pairs mirror OnEnable: an event added there needs its line here, or it stays registered
// while the view is off.
void MainBtn_Help::OnDisable() {
    EventManager& e = EventManager::Instance();
    e.UnRegisterEvent(QVObserver::MainSceneUI_RefreshHelpBtn, this, &MainBtn_Help::OnRefreshEvent);
    e.UnRegisterEvent(QVObserver::Star_ShowChange, this, &MainBtn_Help::OnStarEvent);
    e.UnRegisterEvent(EventName::ShowHelpGameEntranceChat, this, &MainBtn_Help::OnChatEvent);
    e.UnRegisterEvent(EventName::RefreshDecorationProgress, this, &MainBtn_Help::OnProgressEvent);
    e.UnRegisterEvent(EventName::ChangeLanguage, this, &MainBtn_Help::OnLanguageEvent);
}

void MainBtn_Help::OnDestroy() {
    if (_showSequence.IsActive()) _showSequence.Kill(false);
    BaseMonoBehaviour::OnDestroy();
}

// RefreshState must run before UpdateProgress, which leaves the bar alone unless the normal state
// is on.
void MainBtn_Help::RefreshTotalBtn() {
    RefreshView();
    RefreshState();
    UpdateProgress();
}

void MainBtn_Help::RefreshView() {
    _currGoldCount = _targetGoldCount = Data().ShowStarCount();
    // Hidden first, so a missing record, a count of zero or an entrance guide not yet shown leaves
    // the point off.
    SetShown(_redPoint.get(), false);
    HelpGameData* help = Progress();
    if (!help) return;
    const int count = help->GetRedPointCount(_currGoldCount);
    if (count > 0 && Data().HaveShowEntranceGuide()) {
        SetShown(_redPoint.get(), true);
        if (_redPointText) _redPointText->SetText(std::to_string(count));
    }
}

void MainBtn_Help::RefreshState() {
    HelpGameData* help = Progress();
    // Without a record allDone is false and the normal state shows.
    const bool allDone = help && help->IsAllScencesHadDecoratedFinished();
    SetShown(_normalState.get(), !allDone);
    SetShown(_comingSoonState.get(), allDone);
}

void MainBtn_Help::UpdateProgress() {
    HelpGameData* help = Progress();
    if (!help || !Shown(_normalState) || !_progress || !_progressFront) return;
    const int total = help->GetScenceTotalDecorationCount(-1);
    const int done = help->GetHadDecoratedCount();
    const float barWidth = _progress->rect().width;
    const float fillHeight = _progressFront->rect().height;
    float width = barWidth;
    std::string text = "1/1";  // a chapter without decorations reads as done
    // With a bar 300 wide and a fill 30 high, 2 of 10 gives 30 + 270 * 0.2 = 84, 10 of 10 gives
    // the full 300, and none done gives 0.
    if (total >= 1) {
        // The fill is never narrower than it is high.
        width = done < 1 ? 0.0f : fillHeight + (barWidth - fillHeight) * float(done) / float(total);
        text = std::to_string(done) + "/" + std::to_string(total);
    }
    _progressFront->SetSizeDelta({width, _progressFront->sizeDelta().y});
    if (_progressText) _progressText->SetText(text);
}

// With 3 stars and 5 shown, the shown count drops to 3 and a refresh is set up. With 8 stars and 5
// shown it stays 5; if 5 is already the target, nothing happens until the shown count itself
// moves.
void MainBtn_Help::OnStarCountChange() {
    GameDataManager& data = Data();
    // Stars were spent: the shown balance follows the fall at once.
    if (data.StarCount() < data.ShowStarCount()) data.SetShowStarCount(data.StarCount());
    if (data.ShowStarCount() == _targetGoldCount) return;
    _targetGoldCount = data.ShowStarCount();
    // A further change within the delay replaces the waiting refresh, so the red point is worked
    // out once, after the last change.
    if (_refresh.IsRunning()) StopCoroutine(_refresh);
    _refresh = DelayToDo(kRefreshDelay, [this] { RefreshView(); });
}

void MainBtn_Help::OnChangeLanguage() {
    if (!_commingSoonText) return;
    const int language = LocalizationManager::Instance().GetCurrLanguage();
    _commingSoonText->SetFontSize(language == LanguageCode::Portuguese ? 56 : language == LanguageCode::French ? 60 : 70);
}

// Stops the motion but hides nothing, so callers switch the bubbles off themselves.
void MainBtn_Help::KillChats() {
    if (_showSequence.IsActive()) _showSequence.Kill(false);
    for (const auto& chat : {_chatBgNormal, _chatBgFinish, _chatBgLoading})
        if (chat) engine::Tween::Kill(chat.get());
}

void MainBtn_Help::ShowLoading(bool show) {
    if (show) {
        ShowChat(true);
        return;
    }
    // KillChats stops the animation of all three bubbles, so without this test a call with false
    // would also cut short a normal or finished one.
    if (!_chatBgLoading || !_chatBgLoading->gameObject()->activeSelf()) return;
    KillChats();
    _chatBgLoading->gameObject()->SetActive(false);
}

void MainBtn_Help::ShowChat(bool showLoading) {
    KillChats();
    if (_haveShowChat && _showOnlyOneChat) return;
    _haveShowChat = true;
    engine::RectTransform* chosen = nullptr;
    if (showLoading) {
        SetShown(ObjectOf(_chatBgNormal), false);
        SetShown(ObjectOf(_chatBgFinish), false);
        chosen = _chatBgLoading.get();
    } else {
        SetShown(ObjectOf(_chatBgLoading), false);
        if (Shown(_normalState)) {
            if (!Shown(_redPoint)) return;
            SetShown(ObjectOf(_chatBgFinish), false);
            chosen = _chatBgNormal.get();
        } else if (Shown(_comingSoonState)) {
            KeepGameData& keep = Data().KeepGameData;
            if (!keep.CanShowHelpCommingSoonTip) {
                SetShown(ObjectOf(_chatBgFinish), false);
                return;
            }
            // Cleared as the tip is used, so later calls take the branch above until the flag is
            // set again.
            keep.CanShowHelpCommingSoonTip = false;
            SetShown(ObjectOf(_chatBgNormal), false);
            chosen = _chatBgFinish.get();
        } else {
            return;
        }
    }
    if (!chosen) return;
    chosen->gameObject()->SetActive(true);
    // Growth starts from zero whatever scale a stopped run left behind. The bubble grows for 0.2,
    // stays for 2 and is hidden after 2.2 in all.
    chosen->SetLocalScale({0, 0, 1});
    engine::Ref<engine::RectTransform> bubble(chosen);
    _showSequence = engine::Tween::Sequence();
    _showSequence.Append(engine::Tween::DOScale(chosen, 1.0f, kChatGrow));
    _showSequence.AppendInterval(kChatStay);
    _showSequence.AppendCallback([bubble] {
        if (bubble) bubble->gameObject()->SetActive(false);
    });
}

// Null without a role figure and also when its transform is not a RectTransform.
engine::RectTransform* MainBtn_Help::GetRoleSpineTransform() const {
    if (!_roleSpine) return nullptr;
    return dynamic_cast<engine::RectTransform*>(_roleSpine->transform());
}

}  // namespace tessavel
