/*
 * Keeps the home leaderboard button in step with the run held by RankManager and the saved flags
 * in _fragmentData. StartShow is the main path: it either reopens a run with no shown combo or
 * picks up one that has begun, then redraws place, name and trophy. While a run has time left, a
 * repeating invoke calls RefreshTime, which stops itself at the end and asks for a fresh show.
 * Events registered here start the run, animate the button and open the guides, whose callbacks
 * take their entries out of the pop-up queue again. BuildFunctionBtnRank assembles the widget tree
 * and attaches the component last.
 */
#include "events/leaderboard/FunctionBtnRank.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/render/Screen.h"
#include "engine/text/Text.h"
#include "events/leaderboard/RankManager.h"
#include "events/leaderboard/RankRules.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/assets/SkeletonFromStore.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/PopQueueManager.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/TemplateParts.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/seams/AppServices.h"
#include "gamedata/services/NotificationManager.h"
#include "gameui/HomeFeatureButtons.h"
#include "gameui/guides/GuideTypes.h"

namespace tessavel {

namespace {

constexpr int kEntranceGuideStep = 8;
constexpr const char* kSkeletonKey = "Spines/RankBtnSkeleton";

RankManager& Rank() {
    return RankManager::Instance();
}

bool Online() {
    return GameDataManager::Instance().KeepGameData.HaveInternet();
}

std::string Text(int key) {
    return LocalizationManager::Instance().GetLocalizationString(key);
}

void SaveFlags() {
    GameDataManager::Instance().SaveFragmentData();
}

}  // namespace

void FunctionBtnRank::OnDestroy() {
    _smallBigSequence.Kill();
    _textScaleSequence.Kill();
    FunctionBtnBase::OnDestroy();
}

void FunctionBtnRank::InitFunctionType() {
    _functionType = FunctionType::Rank;
}

// Holds from the unlock until HaveShowUnlockAnim saves the flag. Without _fragmentData the answer
// is no, so nothing is queued while the saved state is absent.
bool FunctionBtnRank::CanPlayUnlockAnim() {
    return CheckUnlcok() && _fragmentData && !_fragmentData->HaveShowRankIconUnlockAnim;
}

void FunctionBtnRank::HaveShowUnlockAnim() {
    if (!_fragmentData) return;
    _fragmentData->HaveShowRankIconUnlockAnim = true;
    SaveFlags();
}

void FunctionBtnRank::RegisterEvent() {
    auto& e = EventManager::Instance();
    e.RegisterEvent(EventName::ShowRankUnlockGuide, this, &FunctionBtnRank::OnShowRankUnlockGuide);
    e.RegisterEvent(EventName::ShowRankEntranceGuide, this, &FunctionBtnRank::OnShowRankEntranceGuide);
    e.RegisterEvent(EventName::UpdateSelfRankIndex, this, &FunctionBtnRank::OnUpdateSelfRankIndex);
    e.RegisterEvent(EventName::FireRankBtnSmallBigAnim, this, &FunctionBtnRank::OnFireRankBtnSmallBigAnim);
    e.RegisterEvent(EventName::RefreshRankBtn, this, &FunctionBtnRank::OnRefreshRankBtn);
    e.RegisterEvent(EventName::CheckRankStart, this, &FunctionBtnRank::OnCheckRankStart);
}

// Mirrors RegisterEvent pair by pair, with the same name and the same handler. An event added to
// one list must be added to the other, or the manager keeps a handler to this button after it has
// unregistered.
void FunctionBtnRank::UnRegisterEvent() {
    auto& e = EventManager::Instance();
    e.UnRegisterEvent(EventName::ShowRankUnlockGuide, this, &FunctionBtnRank::OnShowRankUnlockGuide);
    e.UnRegisterEvent(EventName::ShowRankEntranceGuide, this, &FunctionBtnRank::OnShowRankEntranceGuide);
    e.UnRegisterEvent(EventName::UpdateSelfRankIndex, this, &FunctionBtnRank::OnUpdateSelfRankIndex);
    e.UnRegisterEvent(EventName::FireRankBtnSmallBigAnim, this, &FunctionBtnRank::OnFireRankBtnSmallBigAnim);
    e.UnRegisterEvent(EventName::RefreshRankBtn, this, &FunctionBtnRank::OnRefreshRankBtn);
    e.UnRegisterEvent(EventName::CheckRankStart, this, &FunctionBtnRank::OnCheckRankStart);
}

void FunctionBtnRank::UpdateRedPoint() {
    // Lit until StartShow sets HaveActiveRank; missing data hides it. The point carries no number,
    // so its text stays off.
    if (_redpoint) _redpoint->SetActive(_fragmentData && !_fragmentData->HaveActiveRank);
    if (_redpointText) _redpointText->gameObject()->SetActive(false);
}

void FunctionBtnRank::SetRankText() {
    if (!_rankText) return;
    RankManager& rank = Rank();
    // Both values must be at least 1: three shown combos at place 12 give "12", while three combos
    // with place 0 give an empty label.
    if (rank.ShowComboCount() >= 1 && rank.NowRankIndex() >= 1)
        _rankText->SetText(std::to_string(rank.NowRankIndex()), false);
    else
        _rankText->SetText("", false);
}

void FunctionBtnRank::SetNameByTier(bool online) {
    if (!_nameText) return;
    const int key = rank::ButtonNameKey(Rank().RankType(), online);
    // Key 0 means there is no name to show for this state, and the label keeps its present text.
    if (key) _nameText->SetText(Text(key), true);
}

void FunctionBtnRank::SetSkeletonAnimation() {
    if (!_spineAnim) return;
    const std::string name = rank::SkeletonAnimation(Rank().RankType());
    // StartShow comes through here on each refresh; setting the same looping animation again would
    // make it jump back to its first frame.
    if (name == _playingAnimation) return;
    _playingAnimation = name;
    _spineAnim->AnimationState().SetAnimation(0, name, true);
}

void FunctionBtnRank::StartRefresh() {
    // The first tick has no delay, then one follows each second. Both callers cancel
    // kRefreshInvoke beforehand, so two countdowns never run side by side.
    InvokeRepeating(kRefreshInvoke, &FunctionBtnRank::RefreshTime, 0.0f, 1.0f);
}

void FunctionBtnRank::StartShow() {
    RankManager& rank = Rank();
    // The old countdown goes first and comes back only in the branch where the run still has time.
    // A leftover tick would write over the tier name set further down.
    CancelInvoke(kRefreshInvoke);
    // Tests the total count, whereas the branches below test the shown count. With a total of 2
    // and none shown yet, the red point goes out here although the run is still reopened below.
    if (rank.TotalComboCount() > 0 && _fragmentData && !_fragmentData->HaveActiveRank) {
        _fragmentData->HaveActiveRank = true;
        SaveFlags();
        UpdateRedPoint();
    }
    if (rank.ShowComboCount() < 1) {
        // Until a combo has been shown the run has not begun: each show starts it afresh.
        if (rank.ShowComboCount() == 0 && CheckUnlcok()) {
            rank.RankOpen();
            SetRankText();
            if (rank.GetRankShowDataList().empty()) rank.ReAddRankData();
            NotificationManager::Instance().ReRegistNotification();
        } else {
            // Reached when the feature is locked or the count is below zero. SetRankText then
            // blanks the place, because the shown count is under 1.
            SetRankText();
        }
    } else {
        // A combo shown before the run could start (the game closed before "CheckRankStart")
        // starts it now, so the run is never read as one that has ended.
        if (rank.StartTime() == 0 && CheckUnlcok()) {
            // Type -1 becomes tier 0 before the clock starts, so a started run has a real tier.
            // ButtonClick and OnCheckRankStart apply the same rule.
            if (rank.RankType() == -1) rank.SetRankType(0);
            rank.StartRankCutDown();
        }
        SetRankText();
        if (rank.GetRankShowDataList().empty()) rank.ReAddRankData();
        // Comes after the possible start above, so it judges the end time that start leaves
        // behind. A run at or past its end gets no ticks and keeps the tier name.
        if (RankManager::NowMs() < rank.EndTime()) StartRefresh();
        NotificationManager::Instance().ReRegistNotification();
    }
    // Shares its label with the countdown: while a run ticks, the tier name lasts only until the
    // next RefreshTime.
    SetNameByTier(Online());
    if (CanPlayUnlockAnim()) {
        PopQueueManager::Instance().AddPopType(PopType::RankUnlock);
        AppServices::Instance().analytics().LogEvent("combo_unlock", {}, false);
    }
    SetSkeletonAnimation();
    OnCheckFunctionBtnPlayUnlockAnim();
}

void FunctionBtnRank::RefreshTime() {
    if (!_nameText) return;
    // Offline, the tick shows the grey notice but does not cancel the repeat, so the first tick
    // after the connection returns brings the countdown back.
    if (!Online()) {
        _nameText->SetText(Text(rank::kOfflineKey), true);
        _nameText->SetColor(rank::kOfflineGrey);
        return;
    }
    const rank::Countdown shown = rank::ButtonCountdown(Rank().EndTime() - RankManager::NowMs(),
                                                        Text(rank::kDaysHoursKey), Text(rank::kRunOverKey));
    _nameText->SetText(shown.text, true);
    _nameText->SetColor(shown.color);
    // The last tick still writes its text and colour. Cancelling must come before UpdateShow: the
    // other way round, a countdown started during that update would be cancelled at once.
    if (!shown.running) {
        CancelInvoke(kRefreshInvoke);
        UpdateShow();
    }
}

void FunctionBtnRank::InternetShow() {
    if (!_nameText) return;
    RankManager& rank = Rank();
    // Locked, or with no combo shown, there is no run to count down, so the online tier name is
    // used. Otherwise the remaining time is written right away, without waiting for a tick.
    if (!CheckUnlcok() || rank.ShowComboCount() < 1) {
        SetNameByTier(true);
        return;
    }
    _nameText->SetText(rank::InternetCountdown(rank.EndTime() - RankManager::NowMs(),
                                               Text(rank::kDaysHoursKey), Text(rank::kRunOverKey)),
                       true);
}

void FunctionBtnRank::ButtonClick() {
    if (!Online()) {
        GameDataServices::Instance().tips().ShowNetworkTipAtCentre();
        return;
    }
    RankManager& rank = Rank();
    if (rank.ShowComboCount() < 1) {
        UIManager::Instance().ShowPanelAsync(rank::kOpenPanel);
        return;
    }
    if (rank.RankType() == -1) rank.SetRankType(0);
    // The lambdas capture nothing from the button, so they can run even if it is destroyed while
    // the panel loads. The event goes out a frame after the panel's callback, not inside it.
    UIManager::Instance().ShowPanelAsync(rank::kRankPanel, [] {
        DelayTaskManager::Instance().DoNextFrame([] {
            EventManager::Instance().FireValueEvent<bool>(EventName::UpdateHelpGameVisibleState, false);
        });
    });
}

void FunctionBtnRank::OnCheckRankStart(const EventObject&) {
    RankManager& rank = Rank();
    // Without a shown combo the event changes nothing, and StartShow goes on reopening the run.
    // Past this point the run starts without the StartTime and unlock tests that StartShow makes.
    if (rank.ShowComboCount() < 1) return;
    CancelInvoke(kRefreshInvoke);
    if (_fragmentData && !_fragmentData->HaveShowRankEntranceGuide)
        PopQueueManager::Instance().AddPopType(PopType::RankEntranceGuide);
    if (rank.RankType() == -1) rank.SetRankType(0);
    SetRankText();
    rank.StartRankCutDown();
    StartRefresh();
    NotificationManager::Instance().ReRegistNotification();
}

void FunctionBtnRank::OnShowRankUnlockGuide(const EventObject&) {
    UIManager& ui = UIManager::Instance();
    // Raised before the asynchronous load so that taps cannot land on the home in the meantime.
    // The first and the last callback below both remove it, so either outcome frees the screen.
    ui.ShowPanel(rank::kIgnoreTouchPanel, {}, false);
    ui.ShowPanelAsync(
        rank::kOpenPanel, [] { UIManager::Instance().RemovePanel(rank::kIgnoreTouchPanel, {}, false); }, true,
        {}, [] {}, {},
        [](bool confirm) {
            // Confirming keeps the queue entry for a further delay of 1.0; closing without
            // confirming drops it at once.
            if (confirm)
                PopQueueManager::Instance().RemovePopTypeLater(PopType::RankUnlock, 1.0f);
            else
                PopQueueManager::Instance().RemovePopType(PopType::RankUnlock);
        },
        [] {
            UIManager::Instance().RemovePanel(rank::kIgnoreTouchPanel, {}, false);
            PopQueueManager::Instance().RemovePopType(PopType::RankUnlock);
        });
}

void FunctionBtnRank::OnShowRankEntranceGuide(const EventObject&) {
    if (_fragmentData) {
        // Saved before the guide appears, so a game closed halfway through it does not queue the
        // guide again in OnCheckRankStart.
        _fragmentData->HaveShowRankEntranceGuide = true;
        SaveFlags();
    }
    UIManager::Instance().ShowPanel(guides::kHelpForceGuidePanelName, {}, true, {}, [] {
        PopQueueManager::Instance().RemovePopTypeLater(PopType::RankEntranceGuide, 1.0f);
    });
    // Follows the direct ShowPanel call, because the guide panel has to exist before it can hear
    // where the button is.
    EventManager::Instance().FireValueEvent(
        EventName::NotifyHelpGuidePosition,
        HelpGameGuideData{kEntranceGuideStep, transform()->position(), 0});
}

void FunctionBtnRank::OnUpdateSelfRankIndex(const bool& pop) {
    if (!_rankText) return;
    engine::Transform* t = _rankText->transform();
    // A pop cut short would leave the label enlarged, say at 1.3, so its tweens are stopped and
    // the scale returns to 1 before any early return.
    _textScaleSequence.Kill();
    engine::Tween::Kill(t);
    t->SetLocalScale({1, 1, 1});
    if (Rank().ShowComboCount() < 1) {
        _rankText->SetText("", false);
        return;
    }
    _rankText->SetText(std::to_string(Rank().NowRankIndex()), false);
    if (!pop) return;
    // Grows to 1.5 in 0.3 s and falls back in 0.1 s, 0.4 s in all.
    _textScaleSequence = engine::Tween::Sequence()
                             .Append(engine::Tween::DOScale(t, 1.5f, 0.3f))
                             .Append(engine::Tween::DOScale(t, 1.0f, 0.1f))
                             .SetTarget(t);
}

void FunctionBtnRank::OnFireRankBtnSmallBigAnim(const EventObject&) {
    if (!_spineAnim) return;
    engine::Transform* t = _spineAnim->transform();
    if (_smallBigSequence.IsActive()) {
        // A combo landed mid-pulse: finish the shrink from where it is, then grow back.
        const float s = t->localScale().x;
        _smallBigSequence.Kill();
        engine::Tween::Sequence()
            .Append(engine::Tween::DOScale(t, 0.8f, (0.6f - s) * (1.0f / 6.0f) / 0.4f))
            .Append(engine::Tween::DOScale(t, 1.0f, 0.13333334f))
            .SetTarget(t);
    }
    // Shrinks to 0.8 and grows back in about 0.22 s. It is kept in the member because pulsing()
    // and the test above read it.
    _smallBigSequence = engine::Tween::Sequence()
                            .Append(engine::Tween::DOScale(t, 0.8f, 0.083333336f))
                            .Append(engine::Tween::DOScale(t, 1.0f, 0.13333334f))
                            .SetTarget(t);
}

void FunctionBtnRank::OnRefreshRankBtn(const EventObject&) {
    StartShow();
    // StartShow redraws the red point only when it sets the flag itself; this call also covers a
    // flag changed elsewhere.
    UpdateRedPoint();
}

engine::GameObject* BuildFunctionBtnRank(engine::Transform* parent) {
    using namespace templateparts;
    engine::RectTransform* root = BuildFunctionBtnFrame(parent, "FunctionBtnRank");
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    // A light plate, so the name reads in the network colour, and a round red point.
    if (engine::Transform* plate = root->Find("Image")) {
        static_cast<engine::RectTransform*>(plate)->SetSizeDelta({208, 44});
        if (auto* image = plate->gameObject()->GetComponent<engine::Image>())
            image->SetColor({1, 0.96f, 0.86f, 0.95f});
        if (engine::Transform* caption = plate->Find("Text")) {
            static_cast<engine::RectTransform*>(caption)->SetSizeDelta({204, 40});
            if (auto* text = caption->gameObject()->GetComponent<engine::Text>()) text->SetFontSize(24);
        }
    }
    if (engine::Transform* red = root->Find("RedPoint"))
        if (auto* image = red->gameObject()->GetComponent<engine::Image>())
            if (engine::Sprite* disc = keeper->Keep("Sprites/HelpGame/Disc")) image->SetSprite(disc);
    // The trophy's skeleton over the icon's place; the icon itself stays the combos' landing point.
    auto* icon = static_cast<engine::RectTransform*>(root->Find("ImageIcon"));
    // Off, not clear: the unlocked look paints the icon white again.
    if (auto* image = icon ? icon->gameObject()->GetComponent<engine::Image>() : nullptr)
        image->SetEnabled(false);
    auto* spine = RectNode("Spine", root, {130, 130}, {0, -69}, {0.5f, 1});
    auto* skeleton = spine->gameObject()->AddComponent<engine::SkeletonGraphic>();
    // Lets taps pass through the trophy to whatever lies under it.
    skeleton->SetRaycastTarget(false);
    SetSkeletonFromStore(skeleton, kSkeletonKey);
    // Siblings draw in order, so index 1 puts the trophy over the root's first child and beneath
    // the later ones.
    spine->SetSiblingIndex(1);
    // The place, on a small ribbon at the trophy's foot.
    auto* place = RectNode("RankText", spine, {110, 46}, {0, -38});
    // The label is a child of the trophy's node, so the combo pulse scales both together, while
    // the pop in OnUpdateSelfRankIndex scales the label alone.
    auto* rankText = Localized(place, 34, engine::Color::white());
    Outlined(place, rank::Hex(0x7a3d12), 3);
    auto* button = root->gameObject()->AddComponent<FunctionBtnRank>();
    // Set after AddComponent, so code run during the attach finds it null; SetRankText and
    // OnUpdateSelfRankIndex return early in that case.
    button->_rankText = rankText;
    return root->gameObject();
}

}  // namespace tessavel
