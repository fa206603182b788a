/*
 * Runs a feature button from set-up to tap. Awake finds the parts by child name, Start lets the
 * subclass set its feature type and then calls UpdateShow(), which decides visibility, caption,
 * lock look and red point in that order. Later events refresh only the caption or the red point,
 * or take the padlock away. Each part is optional: a reference left empty is skipped where it is
 * used. Whether a tap works depends on CheckUnlcok(), not on how the button is drawn.
 */
#include "gameui/FunctionBtnBase.h"

#include <string>

#include "engine/text/Text.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/GameToolsUi.h"
#include "gameui/FunctionUnlcokManager.h"
#include "gameui/TipsManager.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

namespace {

template <class T>
T* ChildComponent(engine::Transform* root, const char* child) {
    engine::Transform* t = root->Find(child);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

void FunctionBtnBase::Awake() {
    engine::Transform* t = transform();
    _button = gameObject()->GetComponent<engine::Button>();
    _imageIcon = ChildComponent<engine::Image>(t, "ImageIcon");
    // The skeleton sits on a child of its own.
    for (int i = 0; i < t->childCount() && !_spineAnim; ++i)
        _spineAnim = t->GetChild(i)->gameObject()->GetComponentInChildren<engine::SkeletonGraphic>(true);
    if (engine::Transform* image = t->Find("Image"))
        _nameText = image->gameObject()->GetComponentInChildren<LocalizationText>(true);
    if (engine::Transform* red = t->Find("RedPoint")) {
        _redpoint = red->gameObject();
        for (int i = 0; i < red->childCount() && !_redpointText; ++i)
            _redpointText = red->GetChild(i)->gameObject()->GetComponentInChildren<LocalizationText>(true);
    }
    if (engine::Transform* lockRoot = t->Find("LockRoot"))
        _lockRoot = dynamic_cast<engine::RectTransform*>(lockRoot);
    // A plain pointer read once here: it does not own the record and would not follow a
    // replacement.
    _fragmentData = GameDataManager::Instance().FragmentData.get();
}

void FunctionBtnBase::Start() {
    if (_button) AddButtonClick(_button.get(), [this] { OnClick(); });
    // Must come before UpdateShow(), which logs an error and gives up while the type is still
    // None.
    InitFunctionType();
    UpdateShow();
}

// The subclass's own events are registered last, and OnDisable() mirrors the whole set, so its
// UnRegisterEvent() must undo what RegisterEvent() did.
void FunctionBtnBase::OnEnable() {
    EventManager& events = EventManager::Instance();
    events.RegisterEvent(EventName::UpdateFunctionBtnRedPoint, this, &FunctionBtnBase::OnUpdateRedPoint);
    events.RegisterEvent(EventName::CheckFunctionBtnPlayUnlockAnim, this,
                         &FunctionBtnBase::OnUnlockAnimEvent);
    events.RegisterEvent(EventName::UpdateInternetState, this, &FunctionBtnBase::OnUpdateInternetState);
    RegisterEvent();
}

void FunctionBtnBase::OnDisable() {
    EventManager& events = EventManager::Instance();
    events.UnRegisterEvent(EventName::UpdateFunctionBtnRedPoint, this, &FunctionBtnBase::OnUpdateRedPoint);
    events.UnRegisterEvent(EventName::CheckFunctionBtnPlayUnlockAnim, this,
                           &FunctionBtnBase::OnUnlockAnimEvent);
    events.UnRegisterEvent(EventName::UpdateInternetState, this, &FunctionBtnBase::OnUpdateInternetState);
    UnRegisterEvent();
}

void FunctionBtnBase::OnDestroy() {
    RemoveLock();
    BaseMonoBehaviour::OnDestroy();
}

// By default the same test as for taps. An override changes only the look chosen in UpdateShow();
// taps and the red point go on asking CheckUnlcok().
bool FunctionBtnBase::CheckUnlockForShow() {
    return CheckUnlcok();
}

bool FunctionBtnBase::CheckUnlcok() const {
    return FunctionUnlcokManager::Instance().CheckCanUnlock(_functionType);
}

void FunctionBtnBase::UpdateShow() {
    if (_functionType == FunctionType::None) {
        LogUtility::LogError("_functionType  还没有初始化");
        return;
    }
    const bool visible = FunctionUnlcokManager::Instance().CheckCanShow(_functionType) && CheckCanShow();
    // Hiding the object also disables this component, which ends its event registrations. A hidden
    // button therefore comes back only through another call of UpdateShow(), not through the
    // events registered here.
    gameObject()->SetActive(visible);
    if (!visible) return;
    InitIconOrSkeletonGraphic();
    if (NeedCheckInternet()) UpdateName();
    // A feature that is already unlocked still gets the locked look while its unlock moment is
    // due, so that there is a padlock for OnCheckFunctionBtnPlayUnlockAnim() to take away.
    if (!CheckUnlockForShow() || CanPlayUnlockAnim())
        ShowLockedLook();
    else
        ShowUnlockedLook();
    if (CheckUnlcok()) {
        UpdateRedPoint();
    } else {
        if (_redpoint) _redpoint->SetActive(false);
        HideCustomRedPoint();
    }
    StartShow();
}

void FunctionBtnBase::UpdateName() {
    if (GameDataManager::Instance().KeepGameData.HaveInternet()) {
        // A key below 1 means the caption is not from the table, as after ShowName(). The subclass
        // must then put its text back in InternetShow(), because the offline name may have
        // overwritten it.
        if (_nameKey >= 1) {
            if (_nameText)
                _nameText->SetText(LocalizationManager::Instance().GetLocalizationString(_nameKey), true);
        } else {
            InternetShow();
        }
    } else if (_nameText) {
        // The stored key is left alone, so the proper name can return with the network.
        _nameText->SetText(LocalizationManager::Instance().GetLocalizationString(kOfflineNameKey), true);
    }
    if (_nameText) _nameText->SetColor(kNetworkNameColor);
}

void FunctionBtnBase::ShowName(const std::string& text, engine::Color color) {
    if (!_nameText) return;
    _nameKey = 0;
    _nameText->SetText(text, true);
    _nameText->SetColor(color);
}

std::string FunctionBtnBase::nameShown() const {
    if (!_nameText) return {};
    const auto* text = _nameText->gameObject()->GetComponent<engine::Text>();
    return text ? text->text() : std::string();
}

void FunctionBtnBase::ShowLockedLook() {
    if (_lockRoot) {
        // The present padlock, or null, is handed in and the result replaces it, so one reference
        // is kept however often this runs.
        _lockAnim = GameTools::GetLockAnim(_lockAnim.get(), _lockRoot.get());
        if (_lockAnim) _lockAnim->Init();
    }
    if (_spineAnim) {
        _spineAnim->SetColor(kLockedTint);
        // A time scale of 0 freezes the skeleton in its pose; ShowUnlockedLook() sets it running
        // again.
        _spineAnim->SetTimeScale(0.0f);
    }
    if (_imageIcon) _imageIcon->SetColor(kLockedTint);
}

void FunctionBtnBase::ShowUnlockedLook() {
    RemoveLock();
    if (_spineAnim) {
        _spineAnim->SetTimeScale(1.0f);
        _spineAnim->SetColor(engine::Color::white());
    }
    if (_imageIcon) _imageIcon->SetColor(engine::Color::white());
}

void FunctionBtnBase::RemoveLock() {
    if (_lockAnim) GameTools::RecycleLockAnim(_lockAnim.get());
    // Cleared after recycling, so that a second call does nothing and no tap animates a padlock
    // that was given back.
    _lockAnim = nullptr;
}

void FunctionBtnBase::OnClick() {
    UIManager& ui = UIManager::Instance();
    // The guide panel goes on any tap, even one on a locked button.
    if (ui.CheckPanelIsShow(kForceGuidePanel)) ui.RemovePanel(kForceGuidePanel);
    if (CheckUnlcok()) {
        ButtonClick();
        return;
    }
    // A subclass that returns true has dealt with the tap itself, so neither the tip nor the
    // padlock animation follows.
    if (CustomLockLogic()) return;
    const int level = FunctionUnlcokManager::Instance().GetUnlockLevel(_functionType);
    TipsManager::Instance().ShowTip(GameTools::GetFormatStr(kLockedTipKey, level), TipShowTime::Middle);
    PlayClickUnlockAnimi();
}

void FunctionBtnBase::PlayClickUnlockAnimi() {
    if (_lockAnim) _lockAnim->PlayClickAnim();
}

void FunctionBtnBase::OnCheckFunctionBtnPlayUnlockAnim() {
    if (!CanPlayUnlockAnim()) return;
    if (_lockAnim) ShowUnlockedLook();
    // Reported even when no padlock was shown, so the subclass can mark the moment as done.
    HaveShowUnlockAnim();
}

void FunctionBtnBase::OnUpdateRedPoint(const FunctionType& type) {
    if (type != _functionType) return;
    if (CheckUnlcok())
        UpdateRedPoint();
    else if (_redpoint)
        _redpoint->SetActive(false);
}

void FunctionBtnBase::OnUnlockAnimEvent(const EventObject&) {
    OnCheckFunctionBtnPlayUnlockAnim();
}

void FunctionBtnBase::OnUpdateInternetState(const EventObject&) {
    if (NeedCheckInternet()) UpdateName();
}

}  // namespace tessavel
