/*
 * Runs the profile editor by holding a temporary avatar id, a frame id and the nickname text
 * beside the player record. Picks arrive as events that change the temporary ids and the preview,
 * then post CheckUserInfoModify, whose handler compares everything with the record and starts or
 * stops the confirm button's pulse. The close, confirm and back controls meet in
 * CheckModify(bool), which closes, applies the changes or asks through the confirm panel. Apply
 * writes the profile to the record, and _isClose keeps a panel that is already leaving from doing
 * any of this twice.
 */
#include "collections/profile/ModifyUserInfoUIPanel.h"

#include <string>

#include "collections/profile/AvatorAndFrameList.h"
#include "collections/profile/ProfileRules.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Sprite.h"
#include "framework/EventName.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/PopQueueManager.h"
#include "framework/ui/UIManager.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

namespace {

constexpr const char* kSingleHandGuide = "SingleHandGuideUIPanel";
// Colour bytes divided by 255, so 0x7a, which is 122, becomes about 0.48. The first colour marks
// the open tab and the second the other one.
const engine::Color kActiveCaption{0xeb / 255.0f, 0x7a / 255.0f, 0x00 / 255.0f, 1};
const engine::Color kIdleCaption{0x53 / 255.0f, 0x52 / 255.0f, 0x52 / 255.0f, 1};
// How much larger the highlight is than the tab it sits behind: a tab of 300 by 100 gets a
// highlight of 327 by 134.
constexpr engine::Vector2 kCursorGrowth{27, 34};
constexpr float kCursorTime = 0.2f;

GameDataManager& Data() {
    return GameDataManager::Instance();
}

// A missing record and a name that was never set both read as an empty string, so the nickname
// comparisons need no case for either.
std::string StoredName() {
    const auto& user = Data().UserData;
    return user && user->UserName ? *user->UserName : std::string();
}

void Show(const engine::Ref<engine::GameObject>& go, bool show) {
    if (go) go->SetActive(show);
}

}  // namespace

void ModifyUserInfoUIPanel::OnEnable() {
    UIPanel::OnEnable();
    auto& e = EventManager::Instance();
    e.RegisterEvent(EventName::TempSelectHead, this, &ModifyUserInfoUIPanel::OnTempSelectHead);
    e.RegisterEvent(EventName::TempSelectHeadFrame, this, &ModifyUserInfoUIPanel::OnTempSelectHeadFrame);
    e.RegisterEvent(EventName::ShowModifyUserInfoGuide, this,
                    &ModifyUserInfoUIPanel::OnShowModifyUserInfoGuide);
    // The panel posts this event itself after a pick and after an edit, so each recheck goes
    // through one handler. OnDisable has to name the same four pairs, or a disabled panel would
    // still be called.
    e.RegisterEvent(EventName::CheckUserInfoModify, this, &ModifyUserInfoUIPanel::OnCheckUserInfoModify);
}

void ModifyUserInfoUIPanel::OnDisable() {
    auto& e = EventManager::Instance();
    e.UnRegisterEvent(EventName::TempSelectHead, this, &ModifyUserInfoUIPanel::OnTempSelectHead);
    e.UnRegisterEvent(EventName::TempSelectHeadFrame, this, &ModifyUserInfoUIPanel::OnTempSelectHeadFrame);
    e.UnRegisterEvent(EventName::ShowModifyUserInfoGuide, this,
                      &ModifyUserInfoUIPanel::OnShowModifyUserInfoGuide);
    e.UnRegisterEvent(EventName::CheckUserInfoModify, this, &ModifyUserInfoUIPanel::OnCheckUserInfoModify);
    UIPanel::OnDisable();
}

void ModifyUserInfoUIPanel::Start() {
    UIPanel::Start();
    const auto& user = Data().UserData;
    // Without a record the editor still opens, on avatar 0 and the default frame; CheckModify()
    // then reports no change and the panel just closes.
    _tempHeadId = user ? user->HeadId : 0;
    _tempHeadFrameId = user ? user->HeadFrameId : UserData::DefaultHeadFrameId;

    // The background has no click sound.
    if (_bg) _bg->onClick().AddListener([this] { CheckModify(true); });
    if (_btnClose) AddButtonClick(_btnClose.get(), [this] { CheckModify(true); });
    if (_btnConfirm) AddButtonClick(_btnConfirm.get(), [this] { CheckModify(false); });
    if (_avatorBtn) AddButtonClick(_avatorBtn.get(), [this] { SetTabIndex(0, true); });
    if (_frameBtn) AddButtonClick(_frameBtn.get(), [this] { SetTabIndex(1, true); });
    if (_modifyNickNameBtn) AddButtonClick(_modifyNickNameBtn.get(), [this] { StartEdit(); });
    if (engine::InputField* field = _nickNameInputField.get()) {
        field->SetCharacterLimit(profile::kMaxNicknameLength);
        field->onEndEdit().AddListener(engine::BindTo(this, [this](const std::string& t) { OnEndEdit(t); }));
        field->onValueChanged().AddListener(
            engine::BindTo(this, [this](const std::string& t) { OnValueChanged(t); }));
        field->SetText(StoredName());
        // The field stays locked until the pencil button calls StartEdit, and OnEndEdit locks it
        // again.
        field->SetInteractable(false);
    }
    Show(_inputTip, false);

    LoadPreview(_headHandle, _headImage.get(), "Head/head_" + std::to_string(_tempHeadId));
    LoadPreview(_headFrameHandle, _headFrameImage.get(),
                "Head/headFrame_" + std::to_string(_tempHeadFrameId));

    const auto& flags = Data().FragmentData;
    SetTabIndex(profile::FirstTabIndex(flags ? flags->NewHeadId : 0, flags ? flags->NewHeadFrameId : 0),
                false);

    // A player who has never set a name starts with an empty field and a hint instead of the
    // stored name. The flag goes along to the nickname rules, so they can tell this empty field
    // from a name that was deleted.
    if (!user || !user->HaveModifyUserInfo) {
        _modifyNickName = true;
        if (_nickNameInputField) _nickNameInputField->SetText("");
        if (_placeholderText)
            _placeholderText->SetText(
                LocalizationManager::Instance().GetLocalizationString(profile::kNamePlaceholderKey));
    }

    PopQueueManager& pops = PopQueueManager::Instance();
    // Opening the editor is what the queued guide was waiting for, so its queue entry and the
    // saved flag, both set by GetHeadAndFrameUIPanel, are dropped together.
    if (pops.HavePopType(PopType::NewHeadGuide)) {
        pops.RemovePopType(PopType::NewHeadGuide);
        if (flags) flags->NeedShowNewHeadGuide = false;
        Data().SaveFragmentData();
    }
}

void ModifyUserInfoUIPanel::OnDestroy() {
    GameTools::ReleaseSprite(_headHandle);
    GameTools::ReleaseSprite(_headFrameHandle);
    UIManager& ui = UIManager::Instance();
    // The hand guide is a panel of its own and would stay on screen after the editor has gone.
    if (ui.CheckPanelIsShow(kSingleHandGuide)) ui.RemovePanel(kSingleHandGuide, {}, false);
    SpriteAtlasDataManager::Instance().UnLoadSpriteAtlas(profile::kAtlasKey);
    StopPulse();
    UIPanel::OnDestroy();
}

void ModifyUserInfoUIPanel::LoadPreview(engine::AssetHandle<engine::Asset>& handle, engine::Image* image,
                                        const std::string& key) {
    // The old handle is released before it is overwritten, or its asset could no longer be given
    // back. The new one stays with the caller because the image only gets a pointer into it; a
    // failed load clears the picture.
    GameTools::ReleaseSprite(handle);
    handle = GameTools::GetSprite(key);
    if (!image) return;
    const auto& asset = handle.Result();
    image->SetSprite(asset ? dynamic_cast<engine::Sprite*>(asset->object()) : nullptr);
}

void ModifyUserInfoUIPanel::MoveCursor(engine::RectTransform* target) {
    engine::RectTransform* cursor = _cursorTransform.get();
    if (!cursor || !target) return;
    // A quick second tab change takes over from the first.
    engine::Tween::Kill(cursor);
    // Both tweens are filed under the cursor, which is what lets the Kill above find the pair and
    // stop it.
    engine::Tween::DOLocalMove(cursor, target->localPosition(), kCursorTime).SetTarget(cursor);
    engine::Tween::DOSizeDelta(cursor, target->sizeDelta() + kCursorGrowth, kCursorTime).SetTarget(cursor);
}

// Redraws the tabs for the given index, moves the highlight and then tells listeners which tab is
// open. It does not check whether the index has changed, so Start can use it for the first tab
// too.
void ModifyUserInfoUIPanel::SetTabIndex(int index, bool withAnim) {
    _tabIndex = index;
    if (_avatorText) _avatorText->SetColor(index == 0 ? kActiveCaption : kIdleCaption);
    if (_frameText) _frameText->SetColor(index == 1 ? kActiveCaption : kIdleCaption);
    // The open tab cannot be tapped, so a tap always means a change to the other one.
    if (_avatorBtn) _avatorBtn->SetInteractable(index != 0);
    if (_frameBtn) _frameBtn->SetInteractable(index != 1);
    const auto& flags = Data().FragmentData;
    // A dot appears only on the tab that is not open, and only while the saved data holds a new
    // item for it. With a new avatar and the frame tab open, the avatar tab shows its dot.
    Show(_avatorRedPoint, index == 1 && flags && flags->NewHeadId > 0);
    Show(_frameRedPoint, index == 0 && flags && flags->NewHeadFrameId > 0);

    engine::Button* active = index == 1 ? _frameBtn.get() : _avatorBtn.get();
    engine::Ref<engine::RectTransform> target(
        active ? static_cast<engine::RectTransform*>(active->transform()) : nullptr);
    // At opening the same move starts two frames later, so it works with the tab's position and
    // size as they are then.
    if (withAnim)
        MoveCursor(target.get());
    else
        DelayFrameToDo(2, [this, target] { MoveCursor(target.get()); });

    // Carries the temporary id and not the stored one, so a choice made before switching tabs is
    // still the current one on coming back.
    EventManager::Instance().FireValueEvent(
        EventName::MofifyUserInfoTabIndex,
        ModifyUserInfoTabData{index, index == 1 ? _tempHeadFrameId : _tempHeadId});
    engine::Ref<engine::RectTransform> bar = _scrollBarTransform;
    // The last sibling is drawn on top, which keeps the scroll bar above the list content. The Ref
    // is captured by itself, so the step does not need the panel.
    DoNextFrame([bar] {
        if (bar) bar->SetAsLastSibling();
    });
}

void ModifyUserInfoUIPanel::OnTempSelectHead(const int& id) {
    // Stored before the event is posted, because the handler compares this field with the record.
    _tempHeadId = id;
    LoadPreview(_headHandle, _headImage.get(), "Head/head_" + std::to_string(id));
    EventManager::Instance().PostNameEvent(EventName::CheckUserInfoModify);
}

void ModifyUserInfoUIPanel::OnTempSelectHeadFrame(const int& id) {
    _tempHeadFrameId = id;
    LoadPreview(_headFrameHandle, _headFrameImage.get(), "Head/headFrame_" + std::to_string(id));
    EventManager::Instance().PostNameEvent(EventName::CheckUserInfoModify);
}

void ModifyUserInfoUIPanel::StartEdit() {
    engine::InputField* field = _nickNameInputField.get();
    if (!field) return;
    // Has to come first, since the field was locked by Start or by the last edit. The pencil stays
    // off until OnEndEdit switches it on again.
    field->SetInteractable(true);
    field->ActivateInputField();
    Show(_inputTip, true);
    if (_modifyNickNameBtn) _modifyNickNameBtn->SetInteractable(false);
}

void ModifyUserInfoUIPanel::OnValueChanged(const std::string& text) {
    // What the field holds is a name the apply step would keep: no control characters, no
    // broken bytes, at most the limit (the field counts what it takes, spaces included).
    const std::string clean = profile::CleanNickname(text);
    // The test looks at the trimmed text but the field keeps what was typed, so the space after a
    // first word survives while the second is being written. Only a text that is still invalid
    // after trimming is replaced by its cleaned form.
    if (profile::IsValidNickname(profile::Trim(text)) || !_nickNameInputField) return;
    _nickNameInputField->SetText(clean);
}

void ModifyUserInfoUIPanel::OnEndEdit(const std::string& text) {
    if (_nickNameInputField) _nickNameInputField->SetInteractable(false);
    if (_modifyNickNameBtn) _modifyNickNameBtn->SetInteractable(true);
    // An empty result leaves the field alone. A replacement is set one frame later, through a Ref
    // to the field and a copy of the text, so it does not depend on the panel still being there.
    if (std::optional<std::string> later = profile::EndEditText(text, StoredName(), _modifyNickName)) {
        engine::Ref<engine::InputField> field = _nickNameInputField;
        DelayFrameToDo(1, [field, value = *later] {
            if (field) field->SetText(value);
        });
    }
    Show(_inputTip, false);
    EventManager::Instance().PostNameEvent(EventName::CheckUserInfoModify);
}

bool ModifyUserInfoUIPanel::CheckModify() const {
    const auto& user = Data().UserData;
    if (!user) return false;
    const std::string text = _nickNameInputField ? _nickNameInputField->text() : std::string();
    // One difference is enough, and going back to the stored avatar, frame and name makes the
    // result false again.
    return _tempHeadId != user->HeadId || _tempHeadFrameId != user->HeadFrameId ||
           profile::NicknameChanged(text, StoredName(), _modifyNickName);
}

// Also called when no pulse is running, as from OnDestroy, so it must not count on _pulsing being
// true.
void ModifyUserInfoUIPanel::StopPulse() {
    if (_btnConfirm) GameTools::StopBubbleAnim(_btnConfirm->transform(), _bubbleAnimData, 1.0f);
    _bubbleAnimData = {};
    _pulsing = false;
}

void ModifyUserInfoUIPanel::OnCheckUserInfoModify(const EventObject&) {
    const bool changed = CheckModify();
    // Acts only when the answer flips. A second pick that also differs from the record leaves the
    // running pulse alone instead of restarting it.
    if (changed == _modifyState) return;
    _modifyState = changed;
    StopPulse();
    if (changed && _btnConfirm) {
        _bubbleAnimData = GameTools::PlayBubbleAnim(_btnConfirm->transform(), 1.0f, -1, false, 1.0f);
        _pulsing = true;
    }
}

void ModifyUserInfoUIPanel::CheckModify(bool withAlert) {
    if (_isClose) return;
    // The text is taken now and handed to the answer callback as a copy, so Save applies the name
    // the field held when the question was asked.
    const std::string text = profile::Trim(_nickNameInputField ? _nickNameInputField->text() : std::string());
    if (!CheckModify()) {
        ClosePanel();
        return;
    }
    if (!withAlert) {
        Apply(text);
        return;
    }
    // The answer comes some time later, when this panel may be gone; the callback tests the Ref
    // before it touches anything.
    engine::Ref<ModifyUserInfoUIPanel> self(this);
    UIManager::Instance().ShowPanelAsync(profile::kConfirmPanelName, {}, true, {}, {}, {},
                                         [self, text](bool save) {
                                             if (!self) return;
                                             if (save)
                                                 self->Apply(text);
                                             else
                                                 self->ClosePanel();
                                         });
    StopPulse();
    // The pulse starts again only when the change state flips.
}

void ModifyUserInfoUIPanel::Apply(const std::string& text) {
    UserData* user = Data().UserData.get();
    if (!user) {
        ClosePanel();
        return;
    }
    const std::string stored = StoredName();
    const bool nameChanged = profile::NicknameChanged(text, stored, _modifyNickName);
    if (_tempHeadId != user->HeadId) user->UpdateHeadId(_tempHeadId, true);
    if (_tempHeadFrameId != user->HeadFrameId) user->UpdateHeadFrameId(_tempHeadFrameId, true);
    if (nameChanged) {
        // Checked again here: the name goes to the cloud save and the leaderboard.
        const std::string name = profile::CleanNickname(text);
        // Cleaning can leave nothing, or just the stored name again. In both cases the name is not
        // written, and HaveModifyUserInfo stays as it was.
        if (!name.empty() && name != profile::Trim(stored)) {
            user->HaveModifyUserInfo = true;
            user->UpdateUserName(name, true);
        }
    }
    // One save after all the updates, and before the event, so listeners are told only once the
    // record is complete.
    Data().SaveUserData(false);
    EventManager::Instance().PostNameEvent(EventName::UpdateUserInfo);
    ClosePanel();
}

void ModifyUserInfoUIPanel::ClosePanel() {
    if (_isClose) return;
    // Set before the callback runs, so a callback that asks this panel to close again returns at
    // once.
    _isClose = true;
    if (CloseCallback) {
        Action callback = std::move(CloseCallback);
        CloseCallback = nullptr;
        callback();
    }
    UIManager::Instance().RemovePanel(profile::kPanelName);
}

void ModifyUserInfoUIPanel::OnShowModifyUserInfoGuide(const EventObject&) {
    if (_isClose) return;
    // Shown before the two events below are sent, so that the guide can already be there to
    // receive the position and the flip.
    UIManager::Instance().ShowPanel(kSingleHandGuide, {}, true);
    if (_guideTarget)
        EventManager::Instance().FireValueEvent<engine::Vector3>(EventName::SingleHandGuidePosition,
                                                                 _guideTarget->position());
    EventManager::Instance().PostNameEvent(EventName::ShowFlipHand);
}

}  // namespace tessavel
