#pragma once
// The splash: Launch sits in the first scene next to the root, shows the welcome panel when the
// root starts, keeps it across the change to scene "main" and removes it once "main" has shown its
// first panel. WelcomeUIPanel shows the logo and the start-up's progress, offers the language
// choice in developer builds, and loads scene "main" when the machine is done.
#include <memory>
#include <string>
#include <vector>

#include "app/startup/StartupRules.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "framework/EventManager.h"
#include "framework/localization/LocalizationText.h"

namespace tessavel {

inline constexpr const char* kWelcomePanelKey = "Welcome/WelcomeUIPanel";
inline constexpr const char* kMainSceneName = "main";
// The progress text's key in the text tables.
inline constexpr int kLoadingTipKey = 1000000;

class Launch final : public engine::Behaviour {
public:
    // Whether the welcome panel's load failed (then Launch itself answers "EnterGame").
    bool panelMissing() const { return _panelMissing; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnShowLaunch(const EventObject&);
    void OnRemoveLaunchPanel(const EventObject&);
    void OnEnterGame(const EventObject&);

    engine::AssetHandle<engine::Template> _loaderWelcomeHandle;
    bool _panelMissing = false;
};

class WelcomeUIPanel final : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> _imageTop;
    engine::Ref<engine::CanvasGroup> _logoCanvasGroup;
    engine::Ref<engine::RectTransform> _logoRectTrans;
    engine::Ref<engine::Transform> _imageBottom;
    engine::Ref<engine::RectTransform> _loadingBar;
    engine::Ref<LocalizationText> _loadingTip;
    engine::Ref<engine::Button> _changeLanuageButton;
    engine::Vector2 _loadingBarSize{40, 790};

    // The text the step shows: key 1000000's text, a space, the percentage with two decimals.
    static std::string LoadingText(LoadingStep step);
    // The bar's width at that step.
    float BarWidth(LoadingStep step) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnLoadingStep(const LoadingStep& step);
    void OnEnterGame(const EventObject&);
    void OnLoadingFailed(const EventObject& message);
    void OpenLanguagePanel();

    engine::AssetHandle<engine::Template> _welcomeHandle;

public:
    // The panel's pictures: references taken from the store (given back when the panel goes), and
    // sprites made here on their textures.
    std::vector<std::shared_ptr<engine::Sprite>> _storeSprites;
    std::vector<std::shared_ptr<engine::Sprite>> _madeSprites;
};

// Registers the code-built welcome panel "Welcome/WelcomeUIPanel" with the store.
void RegisterWelcomeTemplate(engine::AssetStore& store);

}  // namespace tessavel
