#include "app/startup/Splash.h"

#include "app/const/AppConst.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "framework/LogUtility.h"
#include "framework/StringBuilderCache.h"
#include "framework/localization/LocalizationManager.h"

namespace tessavel {

namespace {

void Stretch(engine::RectTransform* rect) {
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
}

// A made tree put under `parent`, filling it.
engine::GameObject* InstantiateStretched(const engine::Template& made, engine::Transform* parent) {
    engine::GameObject* go = made.Instantiate(parent, false);
    if (!go) return nullptr;
    if (auto* rect = dynamic_cast<engine::RectTransform*>(go->transform())) Stretch(rect);
    return go;
}

}  // namespace

// ---- Launch -----------------------------------------------------------------------------------

void Launch::OnEnable() {
    EventManager& events = EventManager::Instance();
    events.RegisterEvent("ShowLaunch", this, &Launch::OnShowLaunch);
    events.RegisterEvent("RemoveLaunchPanel", this, &Launch::OnRemoveLaunchPanel);
    events.RegisterEvent("EnterGame", this, &Launch::OnEnterGame);
}

void Launch::OnDisable() {
    EventManager& events = EventManager::Instance();
    events.UnRegisterEvent("ShowLaunch", this, &Launch::OnShowLaunch);
    events.UnRegisterEvent("RemoveLaunchPanel", this, &Launch::OnRemoveLaunchPanel);
    events.UnRegisterEvent("EnterGame", this, &Launch::OnEnterGame);
}

void Launch::Start() {
    engine::DontDestroyOnLoad(this);
}

void Launch::OnDestroy() {
    if (_loaderWelcomeHandle.IsValid()) _loaderWelcomeHandle.Release();
}

void Launch::OnShowLaunch(const EventObject&) {
    _loaderWelcomeHandle = engine::AssetStore::Instance().LoadAsync<engine::Template>(kWelcomePanelKey);
    engine::Ref<Launch> self(this);
    _loaderWelcomeHandle.Completed([self](engine::AssetHandle<engine::Template> handle) {
        if (!self) return;
        if (!handle.Succeeded() || !handle.Result()) {
            // Nothing else loads scene "main" then: Launch does it on "EnterGame".
            self->_panelMissing = true;
            LogUtility::LogError(std::string("splash: ") + kWelcomePanelKey +
                                 " is missing; going on without it");
            return;
        }
        InstantiateStretched(*handle.Result(), self->transform());
    });
}

void Launch::OnRemoveLaunchPanel(const EventObject&) {
    engine::MoveToActiveScene(this);
    engine::Destroy(gameObject(), 0.1f);
}

void Launch::OnEnterGame(const EventObject&) {
    if (_panelMissing) engine::SceneManager::LoadScene(kMainSceneName);
}

// ---- WelcomeUIPanel ---------------------------------------------------------------------------

std::string WelcomeUIPanel::LoadingText(LoadingStep step) {
    const float f = static_cast<float>(step) / 26.0f;
    auto builder = StringBuilderCache::GetFreeStringBuilder();
    builder->Append(LocalizationManager::Instance().GetLocalizationString(kLoadingTipKey));
    builder->Append(' ');
    builder->AppendFormat("{0:N2}%", f * 100.0f);
    std::string text = builder->ToString();
    StringBuilderCache::RecycleStringBuilder(std::move(builder));
    return text;
}

float WelcomeUIPanel::BarWidth(LoadingStep step) const {
    const float f = static_cast<float>(step) / 26.0f;
    return _loadingBarSize.x + f * (_loadingBarSize.y - _loadingBarSize.x);
}

void WelcomeUIPanel::OnEnable() {
    EventManager& events = EventManager::Instance();
    events.RegisterEvent("LoadingStep", this, &WelcomeUIPanel::OnLoadingStep);
    events.RegisterEvent("EnterGame", this, &WelcomeUIPanel::OnEnterGame);
    events.RegisterEvent("LoadingFailed", this, &WelcomeUIPanel::OnLoadingFailed);
}

void WelcomeUIPanel::OnDisable() {
    EventManager& events = EventManager::Instance();
    events.UnRegisterEvent("LoadingStep", this, &WelcomeUIPanel::OnLoadingStep);
    events.UnRegisterEvent("EnterGame", this, &WelcomeUIPanel::OnEnterGame);
    events.UnRegisterEvent("LoadingFailed", this, &WelcomeUIPanel::OnLoadingFailed);
}

void WelcomeUIPanel::Start() {
    if (_imageTop) _imageTop->gameObject()->SetActive(true);
    if (AppConst::DebugMode && _changeLanuageButton) {
        _changeLanuageButton->gameObject()->SetActive(true);
        _changeLanuageButton->onClick().AddListener(engine::Bind(this, &WelcomeUIPanel::OpenLanguagePanel));
    }
    if (_logoRectTrans) {
        _logoRectTrans->SetLocalScale({0.5f, 0.5f, 0.5f});
        engine::Tween::DOScale(_logoRectTrans.get(), 1.3f, 1.0f).SetEase(engine::Ease::OutBack, 3.0f);
    }
}

void WelcomeUIPanel::OnDestroy() {
    if (_welcomeHandle.IsValid()) _welcomeHandle.Release();
}

void WelcomeUIPanel::OnLoadingStep(const LoadingStep& step) {
    if (_imageBottom) _imageBottom->gameObject()->SetActive(true);
    if (_loadingTip) _loadingTip->SetText(LoadingText(step), true);
    if (!_loadingBar) return;
    engine::Tween::Kill(_loadingBar.get(), false);
    const engine::Vector2 size = _loadingBar->sizeDelta();
    engine::Tween::DOSizeDelta(_loadingBar.get(), engine::Vector2{BarWidth(step), size.y}, 0.2f);
    _loadingBar->gameObject()->SetActive(static_cast<int>(step) > 0);
}

void WelcomeUIPanel::OnEnterGame(const EventObject&) {
    engine::SceneManager::LoadScene(kMainSceneName);
}

void WelcomeUIPanel::OnLoadingFailed(const EventObject& message) {
    if (!_loadingTip) return;
    const auto* text = std::any_cast<std::string>(&message);
    _loadingTip->SetText(text ? *text : std::string("start-up failed"), true);
}

void WelcomeUIPanel::OpenLanguagePanel() {
    _welcomeHandle = engine::AssetStore::Instance().LoadAsync<engine::Template>("Main/LanguageUIPanel");
    engine::Ref<WelcomeUIPanel> self(this);
    _welcomeHandle.Completed([self](engine::AssetHandle<engine::Template> handle) {
        if (!self || !handle.Succeeded() || !handle.Result()) return;
        InstantiateStretched(*handle.Result(), self->transform()->parent());
        EventManager::Instance().FireValueEvent("LoadingChangeLanguageOver", false);
    });
}

// ---- The code-built panel ---------------------------------------------------------------------

namespace {

engine::RectTransform* Node(const char* name, engine::Transform* parent, engine::Vector2 size,
                            engine::Vector2 position) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    auto* rect = static_cast<engine::RectTransform*>(go->transform());
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

engine::Image* Fill(engine::RectTransform* rect, engine::Color color) {
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

constexpr engine::Color kBackground{0.98f, 0.93f, 0.84f, 1};
constexpr engine::Color kTop{0.96f, 0.74f, 0.46f, 1};
constexpr engine::Color kBottom{0.55f, 0.76f, 0.90f, 1};
constexpr engine::Color kLogo{0.86f, 0.36f, 0.32f, 1};
constexpr engine::Color kBarBack{1, 1, 1, 0.7f};
constexpr engine::Color kBar{0.35f, 0.67f, 0.40f, 1};
constexpr engine::Color kText{0.25f, 0.20f, 0.18f, 1};

engine::GameObject* BuildWelcome(engine::Transform* parent) {
    auto* root = Node("WelcomeUIPanel", parent, {0, 0}, {0, 0});
    Stretch(root);
    Fill(root, kBackground);

    auto* top = Node("ImageTop", root, {0, 640}, {0, 0});
    top->SetAnchorMin({0, 1});
    top->SetAnchorMax({1, 1});
    top->SetPivot({0.5f, 1});
    Fill(top, kTop);
    top->gameObject()->SetActive(false);

    auto* logo = Node("Logo", root, {520, 520}, {0, 240});
    logo->gameObject()->AddComponent<engine::CanvasGroup>();
    Fill(logo, kLogo);

    auto* bottom = Node("ImageBottom", root, {0, 420}, {0, 0});
    bottom->SetAnchorMin({0, 0});
    bottom->SetAnchorMax({1, 0});
    bottom->SetPivot({0.5f, 0});
    Fill(bottom, kBottom);
    bottom->gameObject()->SetActive(false);

    auto* barBack = Node("LoadingBarBack", root, {800, 56}, {0, -520});
    Fill(barBack, kBarBack);
    auto* bar = Node("LoadingBar", barBack, {40, 46}, {-395, 0});
    bar->SetAnchorMin({0, 0.5f});
    bar->SetAnchorMax({0, 0.5f});
    bar->SetPivot({0, 0.5f});
    bar->SetAnchoredPosition({5, 0});
    Fill(bar, kBar);
    bar->gameObject()->SetActive(false);

    auto* tip = Node("LoadingTip", root, {900, 80}, {0, -610});
    auto* text = tip->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(40);
    text->SetColor(kText);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    auto* tipText = tip->gameObject()->AddComponent<LocalizationText>();

    auto* language = Node("ChangeLanguageButton", root, {160, 160}, {420, 800});
    Fill(language, kBottom)->SetRaycastTarget(true);
    auto* button = language->gameObject()->AddComponent<engine::Button>();
    language->gameObject()->SetActive(false);

    auto* panel = root->gameObject()->AddComponent<WelcomeUIPanel>();
    panel->_imageTop = top;
    panel->_logoCanvasGroup = logo->gameObject()->GetComponent<engine::CanvasGroup>();
    panel->_logoRectTrans = logo;
    panel->_imageBottom = bottom;
    panel->_loadingBar = bar;
    panel->_loadingTip = tipText;
    panel->_changeLanuageButton = button;
    return root->gameObject();
}

}  // namespace

void RegisterWelcomeTemplate(engine::AssetStore& store) {
    store.RegisterTemplate(kWelcomePanelKey, &BuildWelcome);
}

}  // namespace tessavel
