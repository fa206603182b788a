/*
 * Drives the splash by events: "ShowLaunch" loads the welcome panel's template and puts the panel
 * under Launch, "LoadingStep" moves its bar and text, "EnterGame" loads scene "main", and
 * "RemoveLaunchPanel" takes Launch and the panel away. BuildWelcome makes the panel's nodes in
 * code and hands them, with the sprites it took, to a WelcomeUIPanel; RegisterWelcomeTemplate has
 * to run before "ShowLaunch". Load callbacks hold an engine::Ref and test it first, since their
 * object can be destroyed before the load ends.
 */
#include "app/startup/Splash.h"

#include "base/const/AppConst.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "framework/LogUtility.h"
#include "framework/StringBuilderCache.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/RectNodes.h"

namespace tessavel {

namespace {

// Anchors on the parent's corners with zero offsets make the rect follow the parent's size.
// Offsets are measured from the anchors, so the anchors go first.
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
    // Loading "main" replaces the first scene. The panel is a child of this object and stays on
    // screen across the change only because its parent is kept.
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
    // Undoes DontDestroyOnLoad, so the object belongs to the active scene for its last 0.1
    // seconds. The panel goes with it as its child, and OnDestroy then releases the template.
    engine::MoveToActiveScene(this);
    engine::Destroy(gameObject(), 0.1f);
}

void Launch::OnEnterGame(const EventObject&) {
    // WelcomeUIPanel hears the same event and loads the scene itself; the flag keeps "main" from
    // being loaded twice.
    if (_panelMissing) engine::SceneManager::LoadScene(kMainSceneName);
}

// ---- WelcomeUIPanel ---------------------------------------------------------------------------

std::string WelcomeUIPanel::LoadingText(LoadingStep step) {
    // The divisor is the value of LoadingStep::Over, so the last step gives exactly "100.00%" and
    // step 13 gives "50.00%". If steps are added, it changes here and in BarWidth together.
    const float f = static_cast<float>(step) / 26.0f;
    auto builder = StringBuilderCache::GetFreeStringBuilder();
    builder->Append(LocalizationManager::Instance().GetLocalizationString(kLoadingTipKey));
    builder->Append(' ');
    builder->AppendFormat("{0:N2}%", f * 100.0f);
    std::string text = builder->ToString();
    StringBuilderCache::RecycleStringBuilder(std::move(builder));
    return text;
}

// Goes evenly from _loadingBarSize.x to _loadingBarSize.y: with 40 and 790, step 0 gives 40, step
// 13 gives 40 + 0.5 * 750 = 415 and step 26 gives 790.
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
    // Outside DebugMode the button stays inactive, as BuildWelcome left it, and gets no listener.
    if (AppConst::DebugMode && _changeLanuageButton) {
        _changeLanuageButton->gameObject()->SetActive(true);
        _changeLanuageButton->onClick().AddListener(engine::Bind(this, &WelcomeUIPanel::OpenLanguagePanel));
    }
    if (_logoRectTrans) {
        // OutBack runs past its target before settling: the logo grows from half size to beyond
        // 1.3 and is back at 1.3 when the second ends.
        _logoRectTrans->SetLocalScale({0.5f, 0.5f, 0.5f});
        engine::Tween::DOScale(_logoRectTrans.get(), 1.3f, 1.0f).SetEase(engine::Ease::OutBack, 3.0f);
    }
}

void WelcomeUIPanel::OnDestroy() {
    if (_welcomeHandle.IsValid()) _welcomeHandle.Release();
    // One Release for each sprite that Picture loaded. The sprites in _madeSprites were created
    // here and not loaded from the store, so dropping the references is enough.
    for (const auto& sprite : _storeSprites) engine::AssetStore::Instance().Release(sprite);
    _storeSprites.clear();
    _madeSprites.clear();
}

void WelcomeUIPanel::OnLoadingStep(const LoadingStep& step) {
    if (_imageBottom) _imageBottom->gameObject()->SetActive(true);
    if (_loadingTip) _loadingTip->SetText(LoadingText(step), true);
    if (!_loadingBar) return;
    // Steps can come faster than the 0.2 seconds a move takes. The old tween is dropped first so
    // that two never pull at the same width; the new one sets out from the width read below.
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
    // The pointer form of any_cast gives null instead of throwing. The type has to match exactly:
    // an event carrying a plain character literal holds no std::string and shows the fixed text.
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

engine::Image* Fill(engine::RectTransform* rect, engine::Color color) {
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->SetColor(color);
    // Plain pictures must not catch touches; BuildWelcome turns this on again for the language
    // button alone.
    image->SetRaycastTarget(false);
    return image;
}

constexpr engine::Color kBackground{0.98f, 0.89f, 0.76f, 1};
constexpr engine::Color kTop{0.62f, 0.85f, 0.94f, 1};
constexpr engine::Color kBottom{0.35f, 0.68f, 0.51f, 1};
constexpr engine::Color kLogo{0.95f, 0.42f, 0.36f, 1};
constexpr engine::Color kBarBack{0.42f, 0.29f, 0.23f, 0.75f};
constexpr engine::Color kBar{0.35f, 0.67f, 0.40f, 1};
constexpr engine::Color kLanguage{0.29f, 0.56f, 0.89f, 1};
constexpr engine::Color kText{0.35f, 0.23f, 0.18f, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};

// The fill's round ends, in pixels of its picture: kept whole while the bar grows.
constexpr float kBarFillEnd = 23;

// A picture of the panel ("Sprites/Welcome/<name>", made by the content tool), held by the panel.
// Without the generated content the part keeps its plain colour.
engine::Sprite* Picture(std::vector<std::shared_ptr<engine::Sprite>>& held, const char* name) {
    engine::AssetStore& store = engine::AssetStore::Instance();
    const std::string key = std::string("Sprites/Welcome/") + name;
    if (!store.Exists(key, engine::AssetType::Sprite)) {
        LogUtility::LogWarning("splash: no picture " + key + "; drawn in a plain colour");
        return nullptr;
    }
    std::shared_ptr<engine::Asset> asset = store.Load(key, engine::AssetType::Sprite);
    std::shared_ptr<engine::Sprite> sprite = engine::AssetCast<engine::Sprite>(asset);
    if (!sprite) {
        // The asset loaded but is no sprite. No entry in `held` will release it later, so the
        // reference is given back here.
        if (asset) store.Release(key, engine::AssetType::Sprite);
        return nullptr;
    }
    // The bare pointer returned is good only while `held` keeps its entry; BuildWelcome moves the
    // list into the panel for that reason.
    held.push_back(sprite);
    return sprite.get();
}

// White as the tint leaves a picture's own colours unchanged; without a picture the fallback fills
// the rect.
engine::Image* Show(engine::Image* image, engine::Sprite* sprite, engine::Color fallback) {
    image->SetSprite(sprite);
    image->SetColor(sprite ? kWhite : fallback);
    return image;
}

engine::GameObject* BuildWelcome(engine::Transform* parent) {
    auto* root = RectNode("WelcomeUIPanel", parent, {0, 0}, {0, 0});
    Stretch(root);
    std::vector<std::shared_ptr<engine::Sprite>> pictures, made;
    // The paper between the pictures is a plain colour: a picture stretched over the whole screen
    // crashes the software renderer that headless runs draw with.
    Fill(root, kBackground);

    // With anchors spread over the parent's width, a width of 0 means exactly as wide as the
    // parent, while 640 stays a fixed height hanging from the upper edge. The bottom picture does
    // the same from the lower edge with 420.
    auto* top = RectNode("ImageTop", root, {0, 640}, {0, 0});
    top->SetAnchorMin({0, 1});
    top->SetAnchorMax({1, 1});
    top->SetPivot({0.5f, 1});
    Show(Fill(top, kTop), Picture(pictures, "ImageTop"), kTop);
    top->gameObject()->SetActive(false);

    auto* bottom = RectNode("ImageBottom", root, {0, 420}, {0, 0});
    bottom->SetAnchorMin({0, 0});
    bottom->SetAnchorMax({1, 0});
    bottom->SetPivot({0.5f, 0});
    Show(Fill(bottom, kBottom), Picture(pictures, "ImageBottom"), kBottom);
    bottom->gameObject()->SetActive(false);

    auto* logo = RectNode("Logo", root, {520, 520}, {0, 240});
    logo->gameObject()->AddComponent<engine::CanvasGroup>();
    Show(Fill(logo, kLogo), Picture(pictures, "Logo"), kLogo);

    auto* barBack = RectNode("LoadingBarBack", root, {800, 56}, {0, -520});
    Show(Fill(barBack, kBarBack), Picture(pictures, "LoadingBarFrame"), kBarBack);
    // Anchors and pivot move to the left edge, so a greater width extends the bar to the right
    // only. The position is set again because it now counts from the frame's left edge: the bar
    // starts at 5, and at its full 790 it ends at 795 of 800, leaving 5 on both sides.
    auto* bar = RectNode("LoadingBar", barBack, {40, 46}, {-395, 0});
    bar->SetAnchorMin({0, 0.5f});
    bar->SetAnchorMax({0, 0.5f});
    bar->SetPivot({0, 0.5f});
    bar->SetAnchoredPosition({5, 0});
    engine::Image* fill = Fill(bar, kBar);
    if (engine::Sprite* picture = Picture(pictures, "LoadingBarFill")) {
        // The round ends need a second sprite on the same texture, with 23 pixels kept at the left
        // and right. If it can't be made, the bar stays in the plain colour Fill gave it.
        std::shared_ptr<engine::Sprite> sliced =
            engine::Sprite::Create(picture->sharedTexture(), picture->rect(), picture->normalizedPivot(),
                                   picture->pixelsPerUnit(), {kBarFillEnd, 0, kBarFillEnd, 0});
        if (sliced) {
            made.push_back(sliced);
            Show(fill, sliced.get(), kBar);
            fill->SetType(engine::Image::Type::Sliced);
        }
    }
    bar->gameObject()->SetActive(false);

    auto* tip = RectNode("LoadingTip", root, {900, 80}, {0, -610});
    auto* text = tip->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(40);
    text->SetColor(kText);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    auto* tipText = tip->gameObject()->AddComponent<LocalizationText>();

    auto* language = RectNode("ChangeLanguageButton", root, {160, 160}, {420, 800});
    Show(Fill(language, kLanguage), Picture(pictures, "ChangeLanguage"), kLanguage)->SetRaycastTarget(true);
    auto* button = language->gameObject()->AddComponent<engine::Button>();
    language->gameObject()->SetActive(false);

    // OnEnable touches none of the fields wired below, so it may run as soon as the component is
    // added. Start reads them, so the wiring has to be done by then.
    auto* panel = root->gameObject()->AddComponent<WelcomeUIPanel>();
    panel->_storeSprites = std::move(pictures);
    panel->_madeSprites = std::move(made);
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
