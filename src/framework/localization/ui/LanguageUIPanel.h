#pragma once
// The language list: one row per language of the language list, each name in its own script and
// font, a check mark on the current language; tapping a row switches the game's language.
//
// Opened by name ("LanguageUIPanel") once the main scene's canvas exists, or instantiated from
// "Main/LanguageUIPanel" by the splash screen before it; ClosePanel handles both.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "framework/EventManager.h"
#include "framework/Seam.h"
#include "framework/Singleton.h"
#include "framework/ui/BaseMonoBehaviour.h"
#include "framework/ui/UIPanel.h"
#include "framework/ui/UiServices.h"

namespace tessavel {

// What a language change asks of the local reminders: their texts were localized when they were
// scheduled, so they are cleared and scheduled again in the new language at the next start.
class ILanguageReminders {
public:
    virtual ~ILanguageReminders() = default;
    virtual void ClearReminders() = 0;
};

// No reminders to clear.
class NoLanguageReminders final : public ILanguageReminders {
public:
    void ClearReminders() override {}
};

class LanguagePanelServices : public Singleton<LanguagePanelServices> {
public:
    void SetReminders(ILanguageReminders* reminders) { reminders_.Install(reminders); }
    ILanguageReminders& reminders() const { return reminders_.get(); }
    void ResetForTests() { SetReminders(nullptr); }

private:
    friend class Singleton<LanguagePanelServices>;
    LanguagePanelServices() = default;
    Seam<ILanguageReminders, NoLanguageReminders> reminders_{"LanguagePanelServices.reminders"};
};

class LanguageItem : public BaseMonoBehaviour {
public:
    static constexpr const char* kTemplateKey = "Widgets/LanguageItem";

    void SetLanguageIndex(const std::string& showName, int index, bool lastIndex);
    void OnChangeLanguage(const EventObject& data);
    int languageType() const { return _languageType; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick();

    engine::Ref<engine::Button> _btn;
    engine::Ref<engine::Text> _name;
    engine::Ref<engine::GameObject> _checkState;
    engine::Ref<engine::GameObject> _line;
    int _languageType = 0;
};

class LanguageUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "LanguageUIPanel";

    engine::Routine LoadItems();
    void ClosePanel();

protected:
    void Awake() override;
    void Start() override;
    void DoKeyBack(int64_t deltaTime) override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Button> _btnBack;
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::Transform> _box;
    TemplateHandle _loaderItemHandle;
};

}  // namespace tessavel
