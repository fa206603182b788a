/*
 * Builds the language list and reacts to the choice made in it. The panel loads one row template,
 * instantiates it once per language across several frames, and gives each row its name and
 * language number. A tapped row sets the language in LocalizationManager and clears the reminders,
 * while the check marks follow the ChangeLanguage event that each enabled row listens to. When the
 * panel is destroyed it releases the template and, after a short delay, lets go of fonts that the
 * current language does not need.
 */
#include "framework/localization/ui/LanguageUIPanel.h"

#include "engine/core/Transform.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIManager.h"

namespace tessavel {

namespace {
// Touching the instance constructs the singleton and, with it, its reminders seam.
const SeamOwner kLanguagePanelSeams([] { LanguagePanelServices::Instance(); });
}  // namespace

// ---- Rows -------------------------------------------------------------------------------------------

void LanguageItem::Awake() {
    // Each part is optional: a child that is missing leaves its reference null, and the later
    // methods test for that.
    _btn = gameObject()->GetComponent<engine::Button>();
    if (engine::Transform* t = transform()->Find("Name")) _name = t->gameObject()->GetComponent<engine::Text>();
    if (engine::Transform* t = transform()->Find("CheckState")) _checkState = t->gameObject();
    if (engine::Transform* t = transform()->Find("Line")) _line = t->gameObject();
}

void LanguageItem::Start() {
    AddButtonClick(_btn.get(), [self = engine::Ref<LanguageItem>(this)] {
        if (self) self->OnClick();
    });
}

void LanguageItem::OnEnable() {
    EventManager::Instance().RegisterEvent(EventName::ChangeLanguage, this, &LanguageItem::OnChangeLanguage);
}

void LanguageItem::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::ChangeLanguage, this, &LanguageItem::OnChangeLanguage);
}

void LanguageItem::SetLanguageIndex(const std::string& showName, int index, bool lastIndex) {
    if (_name) {
        // The font is that of the row's own language, not the current one, so that each name can
        // be drawn in its script.
        _name->SetFont(LocalizationManager::Instance().GetFontAsset(index));
        _name->SetText(showName);
    }
    _languageType = index;
    if (_line) _line->SetActive(!lastIndex);
    // Called directly to set the first check mark, without waiting for an event. It compares
    // _languageType, which therefore has to be assigned before this.
    OnChangeLanguage({});
}

void LanguageItem::OnChangeLanguage(const EventObject& /*data*/) {
    if (_checkState) _checkState->SetActive(_languageType == LocalizationManager::Instance().GetCurrLanguage());
}

// Does not touch the check mark itself; that changes in OnChangeLanguage, for the row gaining it
// and the row losing it alike.
void LanguageItem::OnClick() {
    LocalizationManager::Instance().SetLocalization(_languageType);
    LanguagePanelServices::Instance().reminders().ClearReminders();
}

// ---- Panel ------------------------------------------------------------------------------------------

void LanguageUIPanel::Awake() {
    if (engine::Transform* t = transform()->Find("AnimiNode/BackBtn"))
        _btnBack = t->gameObject()->GetComponent<engine::Button>();
    if (engine::Transform* t = transform()->Find("AnimiNode/ScrollView")) {
        _scrollRect = t->gameObject()->GetComponent<engine::ScrollRect>();
        // _box, the parent of the rows, is the content of the scroll view and stays null without
        // one.
        if (_scrollRect && _scrollRect->content()) _box = _scrollRect->content();
    }
}

void LanguageUIPanel::Start() {
    engine::Ref<LanguageUIPanel> self(this);
    AddButtonClick(_btnBack.get(), [self] {
        if (self) self->ClosePanel();
    });
    StartCoroutine(LoadItems());
}

engine::Routine LanguageUIPanel::LoadItems() {
    // Held by value in the coroutine, as it is read again on later frames.
    auto list = LocalizationManager::Instance().GetLocalizationList();
    _loaderItemHandle = UiServices::Instance().LoadTemplateAsync(LanguageItem::kTemplateKey);
    // The load is waited for in place; only the creation of the rows is spread out. On failure the
    // panel stays open without rows and can still be closed.
    _loaderItemHandle.WaitForCompletion();
    if (!_loaderItemHandle.Succeeded() || !_loaderItemHandle.Result()) {
        LogUtility::LogError(std::string("LanguageUIPanel: cannot load ") + LanguageItem::kTemplateKey);
        co_return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        // The template is read through the handle for every row, so the handle is kept in a member
        // and released only in OnDestroy.
        engine::GameObject* row = _loaderItemHandle.Result()->Instantiate(_box.get());
        if (row) {
            row->transform()->SetPosition({0, 0, 0});
            row->transform()->SetRotation(engine::Quaternion::identity());
            if (auto* item = row->GetComponent<LanguageItem>())
                item->SetLanguageIndex(list[i].ShowName, list[i].LocalizationType, i + 1 == list.size());
        }
        // One row per frame: a list of ten languages takes ten frames to fill, which avoids
        // creating them all in one. For the last of them, i is 9 and 9 + 1 equals the size, so its
        // separator line is hidden.
        co_await engine::Wait::NextFrame();
    }
    list.clear();
}

// Once UIManager is initialised it removes the panel by name. Before that the panel destroys its
// own object and fires LoadingChangeLanguageOver, which tells listeners that the choice is
// finished.
void LanguageUIPanel::ClosePanel() {
    if (UIManager::Instance().InitOver()) {
        UIManager::Instance().RemovePanel(kPanelName, {}, true);
        return;
    }
    engine::Destroy(gameObject());
    EventManager::Instance().FireValueEvent<bool>(EventName::LoadingChangeLanguageOver, true);
}

void LanguageUIPanel::DoKeyBack(int64_t /*deltaTime*/) {
    ClosePanel();
}

void LanguageUIPanel::OnDestroy() {
    // The list loaded a font per script; the big CJK ones go again unless they are in use.
    DelayTaskManager::Instance().DelayToDo(0.5f, [] {
        auto& m = LocalizationManager::Instance();
        int current = m.GetCurrLanguage();
        if (current == LanguageCode::Korean) {
            m.RemoveFontAsset(LanguageCode::English);
            m.RemoveFontAsset(LanguageCode::Japanese);
        } else if (current == LanguageCode::Japanese) {
            m.RemoveFontAsset(LanguageCode::English);
            m.RemoveFontAsset(LanguageCode::Korean);
        } else {
            m.RemoveFontAsset(LanguageCode::Japanese);
            m.RemoveFontAsset(LanguageCode::Korean);
        }
    });
    // The handle is not valid when the panel is destroyed before LoadItems has started a load.
    if (_loaderItemHandle.IsValid()) _loaderItemHandle.Release();
    UIPanel::OnDestroy();
}

}  // namespace tessavel
