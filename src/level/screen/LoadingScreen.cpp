/*
 * Runs a loading screen from its first frame to the hand-over of the built level. Start sets the
 * tips, the theme and a slow fill going; progress events then push the bar on through
 * TweenProgressTo, which keeps a single tween on the fill. Update counts down to the dotted text
 * at the bottom, which runs as a coroutine beside the tips. CreateModel makes the level data that
 * HandOver puts into the session, and the event that enters the game follows a frame later.
 */
#include "level/screen/LoadingScreen.h"

#include <algorithm>
#include <any>
#include <utility>

#include "gamedata/seams/AppServices.h"
#include "gamedata/seams/GameToolsEvents.h"
#include "gamedata/services/AudioManager.h"
#include "board/core/LevelFlow.h"
#include "board/core/LevelGameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/PopQueueManager.h"
#include "level/launch/GameManager.h"
#include "gamedata/game/GameDataManager.h"
#include "level/session/LevelSession.h"

namespace tessavel {

namespace {

constexpr const char* kHomeAtlas = "SpriteAtlas/HelpGame";
constexpr float kTipFade = 0.2f;
constexpr float kTipHold = 2.0f;
constexpr float kDotStep = 0.2f;
constexpr int kDotsMax = 3;
constexpr int kBottomTipRepeats = 5;

// Null for an invalid handle, a missing result or an asset that is no sprite; ApplyTheme then
// keeps the picture already there.
engine::Sprite* SpriteOf(const engine::AssetHandle<engine::Asset>& handle) {
    const auto& asset = handle.IsValid() ? handle.Result() : nullptr;
    return asset ? dynamic_cast<engine::Sprite*>(asset->object()) : nullptr;
}

// The theme sprites of the loading screens: background, decoration.
struct ThemeKeys {
    const char* background;
    const char* decoration;
};

// Null means the theme has no pictures of its own and the screen keeps its normal look. The
// entries are static, so the returned pointer stays valid.
const ThemeKeys* ThemeKeysOf(ThemeType theme) {
    static const ThemeKeys cup{"Assets/Textures/Texture/cup_bg_01", "Assets/Textures/Texture/cup_dec_03"};
    static const ThemeKeys father{"Assets/Textures/Texture/father_bg_01", "Assets/Textures/Texture/father_dec_03"};
    static const ThemeKeys summer{"Assets/Textures/Texture/summer_bg_01", "Assets/Textures/Texture/summer_dec_03"};
    switch (theme) {
        case ThemeType::WorldCup:
            return &cup;
        case ThemeType::Father:
            return &father;
        case ThemeType::Summer2026:
            return &summer;
        default:
            return nullptr;
    }
}

}  // namespace

// ---- Creation and first frame ----------------------------------------------------------------------

void LoadingScreen::Awake() {
    UIPanel::Awake();
    _loadingTips = _tips;
    // -1 means that no failure has been recorded; the first one sets the count to 1.
    _downloadImageFailedTimes = -1;
    _tipArray = {};
    _themeType = GameTools::GetThemeType();
}

// Must run before Start, which uses the views and both lengths. The fill's width as laid out
// counts as the empty bar and the frame's width as the full one.
void LoadingScreen::Assign(const LoadingViews& views) {
    _views = views;
    if (_views.progressBg) _progressMaxLength = _views.progressBg->sizeDelta().x;
    if (_views.progress) _progressMinLength = _views.progress->sizeDelta().x;
}

void LoadingScreen::OnEnable() {
    UIPanel::OnEnable();
    EventManager& events = EventManager::Instance();
    events.RegisterEvent(EventName::UpdateLoadingProgress, this, &LoadingScreen::OnUpdateLoadingProgress);
    events.RegisterEvent(EventName::DownloadImageRecordFailedTime, this,
                         &LoadingScreen::OnDownloadImageRecordFailedTime);
}

// Mirrors OnEnable pair by pair, so a disabled screen gets no more of these events.
void LoadingScreen::OnDisable() {
    EventManager& events = EventManager::Instance();
    events.UnRegisterEvent(EventName::UpdateLoadingProgress, this, &LoadingScreen::OnUpdateLoadingProgress);
    events.UnRegisterEvent(EventName::DownloadImageRecordFailedTime, this,
                           &LoadingScreen::OnDownloadImageRecordFailedTime);
    UIPanel::OnDisable();
}

void LoadingScreen::Start() {
    GameDataManager& data = GameDataManager::Instance();
    KeepGameData& keep = data.KeepGameData;
    keep.CanCheckOtherPopPanel = false;
    if (ShowsTips() && _views.tipCanvasGroup) {
        ShowNextTip();
        _views.tipCanvasGroup->SetAlpha(0);
        // TipLoop uses the canvas group without a test, so it may start only under the check
        // above.
        StartCoroutine(TipLoop());
    }
    // A size above zero means a picture place was stored. The image root takes over its x, y and
    // width but keeps its own height and depth, and OnImageRootPlaced runs once it is there.
    if (keep.SelectDifficultyImageSize > 0 && _views.imageRoot) {
        const engine::Vector3 at = _views.imageRoot->position();
        _views.imageRoot->SetPosition({keep.SelectDifficultyImagePosition.x, keep.SelectDifficultyImagePosition.y, at.z});
        _views.imageRoot->SetSizeDelta({keep.SelectDifficultyImageSize, _views.imageRoot->sizeDelta().y});
        OnImageRootPlaced();
    }
    ApplyTheme();
    if (_views.bottomLoadingTip) _views.bottomLoadingTip->SetText("");
    const LocalizationManager& texts = LocalizationManager::Instance();
    // Looked up once; BottomTipLoop later shows these stored strings.
    for (size_t i = 0; i < _tipArray.size(); ++i) _tipArray[i] = texts.GetLocalizationString(kBottomTipKeys[i]);
    // A slow fill while waiting.
    TweenProgressTo(_progressMinLength + kCreepShare * (_progressMaxLength - _progressMinLength), kCreepSeconds, false);
    keep.CanLoadAd = false;
    if (data.UserData && !data.UserData->ShowAd) AppServices::Instance().ads().DestroyBannerAndInt();
}

void LoadingScreen::ApplyTheme() {
    const ThemeKeys* keys = ThemeKeysOf(_themeType);
    if (!keys) return;
    _themeBgHandle = GameTools::GetSprite(keys->background);
    _themeTopHandle = GameTools::GetSprite(keys->decoration);
    if (_views.bgImage) {
        if (engine::Sprite* s = SpriteOf(_themeBgHandle)) _views.bgImage->SetSprite(s);
        // White leaves the sprite's own colours untinted. It is set even when the theme sprite did
        // not load.
        _views.bgImage->SetColor(engine::Color::white());
    }
    if (_views.halloweenTopImage) {
        if (engine::Sprite* s = SpriteOf(_themeTopHandle)) _views.halloweenTopImage->SetSprite(s);
        _views.halloweenTopImage->gameObject()->SetActive(true);
    }
}

void LoadingScreen::Update() {
    // Idle while the countdown is not above zero. The flag keeps a second BottomTipLoop from
    // starting on the same text.
    if (_checkNetLeftTime <= 0 || _bottomTipStarted) return;
    _checkNetLeftTime -= engine::Time::deltaTime();
    if (_checkNetLeftTime > 0) return;
    _checkNetLeftTime = 0;
    _bottomTipStarted = true;
    StartCoroutine(BottomTipLoop());
}

// ---- Progress bar ----------------------------------------------------------------------------------

float LoadingScreen::ProgressWidth() const { return _views.progress ? _views.progress->sizeDelta().x : 0; }

void LoadingScreen::TweenProgressTo(float width, float seconds, bool hideAtEnd) {
    engine::RectTransform* fill = _views.progress;
    if (!fill) return;
    // Ends the tween before it, such as the slow fill from Start; otherwise two tweens would set
    // the width against each other.
    engine::Tween::Kill(fill);
    // The tween can outlive the nodes, so its callbacks check references and do not use the raw
    // pointers.
    engine::Ref<engine::RectTransform> ref(fill);
    engine::Ref<engine::RectTransform> frame(_views.progressBg);
    auto tween = engine::Tween::To([ref] { return ref ? ref->sizeDelta().x : 0.0f; },
                                   [ref](float w) {
                                       if (auto* f = ref.get()) f->SetSizeDelta({w, f->sizeDelta().y});
                                   },
                                   width, seconds)
                     .SetTarget(fill);
    if (hideAtEnd)
        tween.OnComplete([frame] {
            if (auto* f = frame.get()) f->gameObject()->SetActive(false);
        });
}

void LoadingScreen::OnUpdateLoadingProgress(const int& progress) {
    const float span = _progressMaxLength - _progressMinLength;
    // With widths from 100 to 500, half of TotalProgress gives 300. Reports above the total stop
    // at the full width.
    const float target = std::min(_progressMaxLength, _progressMinLength + float(progress) / TotalProgress * span);
    // The slow fill may already be further on than the report, and the bar must not run backwards.
    // An equal width passes, so a final report still reaches the step that hides the frame.
    if (target < ProgressWidth()) return;
    TweenProgressTo(target, kReportSeconds, progress >= TotalProgress);
}

// ---- Tips ----------------------------------------------------------------------------------------

void LoadingScreen::ShowNextTip() {
    if (_loadingTips.empty()) return;
    KeepGameData& keep = GameDataManager::Instance().KeepGameData;
    // The index is kept outside the screen, so the next loading screen goes on with the following
    // tip. With four tips, showing the last one stores 4, and the next call wraps to 0.
    int i = keep.LoadingTipIndex;
    if (i < 0 || i >= int(_loadingTips.size())) i = 0;
    const LoadingTipData& tip = _loadingTips[size_t(i)];
    if (_views.loadingIcon)
        if (engine::Sprite* s = SpriteAtlasDataManager::Instance().GetSprite(kTipAtlas, tip.ImageName))
            _views.loadingIcon->SetSprite(s);
    if (_views.loadingTip) _views.loadingTip->SetText(LocalizationManager::Instance().GetLocalizationString(tip.LocalizationKey));
    keep.LoadingTipIndex = i + 1;
}

// Never ends by itself. One round fades in for 0.2 s, holds for 2 s and fades out for 0.2 s.
engine::Routine LoadingScreen::TipLoop() {
    engine::CanvasGroup* group = _views.tipCanvasGroup;
    while (true) {
        for (float t = 0; t < kTipFade; t += engine::Time::deltaTime()) {
            group->SetAlpha(std::min(1.0f, t / kTipFade));
            co_await engine::Wait::NextFrame();
        }
        // The frame steps rarely land on the end of the fade, so the final value is set outright.
        group->SetAlpha(1);
        co_await engine::Wait::Seconds(kTipHold);
        for (float t = 0; t < kTipFade; t += engine::Time::deltaTime()) {
            group->SetAlpha(std::max(0.0f, 1.0f - t / kTipFade));
            co_await engine::Wait::NextFrame();
        }
        group->SetAlpha(0);
        // Changed while the group is invisible, so the swap of icon and text is not seen. Start
        // has already put up the first tip.
        ShowNextTip();
    }
}

engine::Routine LoadingScreen::BottomTipLoop() {
    engine::Text* text = _views.bottomLoadingTip;
    if (!text) co_return;
    int loops = 0;
    std::string shown = _tipArray[size_t(_tipIndex)];
    int dots = 0;
    while (true) {
        text->SetText(shown + std::string(size_t(dots), '.'));
        // The fitter sizes the box to the text without dots and is then switched off. With left
        // alignment the dots grow to the right and the words stay still.
        if (_views.bottomLoadingTipContent) _views.bottomLoadingTipContent->SetEnabled(dots == 0);
        text->SetAlignment(dots == 0 ? engine::TextAnchor::MiddleCenter : engine::TextAnchor::MiddleLeft);
        co_await engine::Wait::Seconds(kDotStep);
        if (dots < kDotsMax) {
            ++dots;
            continue;
        }
        // A round shows zero to three dots at 0.2 s each, so about 0.8 s. The count passes 5 on
        // the sixth round, so each text stays for about 4.8 s before the next, and the last wraps
        // to the first.
        if (++loops > kBottomTipRepeats) {
            loops = 0;
            _tipIndex = (_tipIndex + 1) % int(_tipArray.size());
        }
        co_await engine::Wait::NextFrame();
        shown = _tipArray[size_t(_tipIndex)];
        dots = 0;
    }
}

// ---- Picture download failures and the memory sweep ------------------------------------------------

void LoadingScreen::OnDownloadImageRecordFailedTime(const EventObject& data) {
    // The event carries the link of the picture that failed. A value of another type gives null,
    // and failures of other pictures are not counted.
    const auto* link = std::any_cast<std::string>(&data);
    if (!HasLevel() || !link || *link != PictureLink()) return;
    _downloadImageFailedTimes = _downloadImageFailedTimes < 0 ? 1 : _downloadImageFailedTimes + 1;
}

void LoadingScreen::CheckFailedTimes() {
    // Nothing is logged when no download of this level's picture failed.
    if (_downloadImageFailedTimes < 0) return;
    GameTools::LogNameValueEvent("loading_failed", {{"count", std::to_string(_downloadImageFailedTimes)}}, false);
}

engine::Routine LoadingScreen::FreeMemoryBeforeBuild() {
    // The atlas and the sounds are let go first, so that the sweep below can free what nothing
    // else uses.
    SpriteAtlasDataManager::Instance().UnLoadSpriteAtlas(kHomeAtlas);
    AudioManager::Instance().ClearSound();
    AudioManager::Instance().ResetPoolCount();
    {
        auto unload = engine::AssetStore::Instance().UnloadUnusedAssets();
        while (!unload.IsDone()) co_await engine::Wait::NextFrame();
    }
    co_await engine::Wait::NextFrame();
    // The garbage collection step has nothing to collect here.
    co_await engine::Wait::Seconds(1.0f);
}

// Null means FailEnter has already been told the error, so the caller only has to stop. The setup
// is moved from and can't be used again.
std::unique_ptr<LevelGameData> LoadingScreen::CreateModel(LevelSetup setup) {
    std::string error;
    std::unique_ptr<LevelGameData> model = LevelGameData::Create(std::move(setup), error);
    if (!model) GameManager::Instance().FailEnter(error, false);
    return model;
}

// The model must not be null. The old session is cleared before the new one begins, and only after
// Begin does CurrentLevelGameData give the new level, whose area data is then made.
void LoadingScreen::HandOver(std::unique_ptr<LevelGameData> model, bool needShowAd) {
    LevelSession::Instance().Clear();
    LevelSession::Instance().Begin(std::move(model));
    CurrentLevelGameData()->MakeAreaData();
    // The task captures only the flag, not the screen, so it still works if the screen is gone by
    // the next frame.
    DelayTaskManager::Instance().DoNextFrame(
        [needShowAd] { EventManager::Instance().FireValueEvent(EventName::WaitEnterGame, needShowAd); });
}

// ---- Destruction ---------------------------------------------------------------------------------

void LoadingScreen::OnDestroy() {
    if (_themeType != ThemeType::None) {
        GameTools::ReleaseSprite(_themeBgHandle);
        GameTools::ReleaseSprite(_themeTopHandle);
    }
    if (_views.bgDarkCanvasGroup) engine::Tween::Kill(_views.bgDarkCanvasGroup);
    if (_views.progress) engine::Tween::Kill(_views.progress);
    _loadingTips.clear();
    // This flag and the pop group set live outside the screen and outlast it, so they are reset
    // here however the loading ended.
    GameManager::Instance().WaitEnterGame = false;
    PopQueueManager::Instance().ResetPopGroupSet();
    UIPanel::OnDestroy();
}

}  // namespace tessavel
