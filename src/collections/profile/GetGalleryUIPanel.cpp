/*
 * Presents one gallery picture and grants it as soon as its id arrives by event. OnLevelId drives
 * the whole opening: it stores the id, asks the picture slot for the image, sets the parts to
 * their hidden starting state, then BuyOver animates them in and starts the sound and light sweep.
 * The grant and any seasonal effect follow in the same call. If the image isn't ready, a later
 * texture event completes it. Closing goes through DoCloseAnim, which shrinks the picture and then
 * removes the panel.
 */
#include "collections/profile/GetGalleryUIPanel.h"

#include <string>

#include "collections/UnLockCollectionsUIPanel.h"
#include "collections/profile/RewardShowRules.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tween.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/ui/UiServices.h"
#include "framework/widgets/CircleOutline.h"
#include "gamedata/game/GameDataManager.h"
#include "gameui/shell/AppUiServices.h"

namespace tessavel {

namespace {

using engine::Tween;

constexpr float kDesignWidth = 1080.0f;
constexpr float kSweepScale = 1.5f;
// The particles' scale as the layout counts it: 100 is the effect at its full size.
constexpr float kParticleScale = 100.0f;
constexpr float kDandelionY = -748.0f;

bool High() {
    return GameDataManager::Instance().QualityType == QualityType::High;
}

// Skips a missing group, so callers can pass optional layout parts unchecked. The link ties the
// tween to the panel's object, so it doesn't outlive it.
void Fade(engine::CanvasGroup* group, float to, float duration, float delay, engine::GameObject* link) {
    if (group) Tween::DOFade(group, to, duration).SetDelay(delay).SetLink(link);
}

void MoveLocal(engine::Transform* t, engine::Vector3 to, float duration, float delay, engine::GameObject* link) {
    if (t) Tween::DOLocalMove(t, to, duration).SetDelay(delay).SetLink(link);
}

}  // namespace

void GetGalleryUIPanel::Start() {
    UIPanel::Start();
    if (_confirmBtn) AddButtonClick(_confirmBtn.get(), [this] { DoCloseAnim(); });
}

void GetGalleryUIPanel::OnEnable() {
    UIPanel::OnEnable();
    auto& e = EventManager::Instance();
    e.RegisterEvent(EventName::GalleryLevelId, this, &GetGalleryUIPanel::OnLevelId);
    e.RegisterEvent(EventName::TextureLoadSuccess, this, &GetGalleryUIPanel::OnTextureLoadSuccess);
}

void GetGalleryUIPanel::OnDisable() {
    auto& e = EventManager::Instance();
    e.UnRegisterEvent(EventName::GalleryLevelId, this, &GetGalleryUIPanel::OnLevelId);
    e.UnRegisterEvent(EventName::TextureLoadSuccess, this, &GetGalleryUIPanel::OnTextureLoadSuccess);
    UIPanel::OnDisable();
}

void GetGalleryUIPanel::OnDestroy() {
    _picture.Release(PictureViews());
    if (_icon) _icon->SetTexture(nullptr);
    if (_bgDarkCanvasGroup) Tween::Kill(_bgDarkCanvasGroup.get());
    _loaderUnlockHande.reset();
    _snowHandle.reset();
    // The callback is moved out before the base teardown and called as the very last step, so it
    // runs once and nothing here touches the panel after it. A callback that opens another panel
    // thus meets this one already torn down.
    Action closed = std::move(CloseCallback);
    CloseCallback = nullptr;
    UIPanel::OnDestroy();
    if (closed) closed();
}

void GetGalleryUIPanel::RecycleAnim() {
    // Passes null for the picture and the dark cover, so only the spinner is handed over and the
    // image stays as it is.
    _picture.Release({nullptr, nullptr, _loadingState.get()});
}

LevelPictureSlot::Views GetGalleryUIPanel::PictureViews() const {
    return {_icon.get(), _bgDarkCanvasGroup.get(), _loadingState.get()};
}

void GetGalleryUIPanel::UpdateImage(bool withFade) {
    // An id of 0 means that no picture has been assigned yet.
    if (_levelId != 0) _picture.Update(_levelId, withFade, PictureViews());
}

void GetGalleryUIPanel::OnTextureLoadSuccess(const EventObject& data) {
    // The cast gives null when the event carries anything but a string. Events are also ignored
    // before an id is known, once the picture is up, or when the path belongs to another picture.
    const auto* path = std::any_cast<std::string>(&data);
    if (!path || _levelId == 0 || _picture.shown() || !LevelPictureSlot::IsLittlePicture(_levelId, *path)) return;
    UpdateImage(true);
}

void GetGalleryUIPanel::OnLevelId(const int& id) {
    // One picture a panel.
    if (_levelId != 0) return;
    // Stored before anything else, because UpdateImage and ShowSeasonalEffect read it and the
    // guard above relies on it.
    _levelId = id;
    if (_unLockSkeletonGraphic) {
        // Keeps the animation in proportion to the screen width: 1080 wide gives a scale of 1.5,
        // and 1440 gives 2.0.
        const float scale = static_cast<float>(engine::Screen::width()) * 1.5f / kDesignWidth;
        _unLockSkeletonGraphic->transform()->SetLocalScale(engine::Vector3::one() * scale);
        // Kept off until BuyOver switches it on.
        _unLockSkeletonGraphic->SetActive(false);
    }
    UpdateImage(false);
    GameDataManager& data = GameDataManager::Instance();
    // The gallery table holds only picture rows.
    const auto* level = static_cast<const LevelInfoOtherData*>(data.GetLevelInfoData(LevelType::Others, id));
    // A level missing from the table leaves the tip with key 0.
    if (_tipText) _tipText->SetKey(level ? level->LocalizationKey : 0);

    engine::GameObject* link = gameObject();
    const bool high = High();
    // High-quality devices get the particles and others the rotating light; whichever is used
    // starts transparent and BuyOver fades it in.
    if (high && _particlesCanvasGroup) {
        _particlesCanvasGroup->gameObject()->SetActive(true);
        _particlesCanvasGroup->SetAlpha(0);
        for (engine::UIParticleSystem* p :
             _particlesCanvasGroup->gameObject()->GetComponentsInChildren<engine::UIParticleSystem>(true))
            p->SetScale(100.0f / kParticleScale);
    } else if (_rotateLightCanvasGroup) {
        _rotateLightCanvasGroup->gameObject()->SetActive(true);
        _rotateLightCanvasGroup->SetAlpha(0);
    }
    if (_bgCanvasGroup) {
        _bgCanvasGroup->SetAlpha(0);
        Fade(_bgCanvasGroup.get(), 1.0f, 0.3f, 0, link);
    }
    for (engine::CanvasGroup* group : {_tipCanvasGroup.get(), _iconRootCanvasGroup.get(), _confirmBtnCanvasGroup.get()})
        if (group) group->SetAlpha(0);
    if (_titleRoot) {
        _titleRoot->SetLocalScale({0, 0, 1});
        Tween::DOScale(_titleRoot.get(), 1.0f, 0.3f).SetDelay(0.1f).SetLink(link);
    }
    Fade(_iconRootCanvasGroup.get(), 1.0f, 0.3f, 0.1f, link);
    Fade(_confirmBtnCanvasGroup.get(), 1.0f, 0.3f, 0.3f, link);
    // These starting positions lie 100 units below where BuyOver moves the parts: the picture
    // rises from 97 to 197, the title from 678 to 778 and the tip from -514 to -414. Change them
    // in pairs.
    if (_iconRoot) _iconRoot->SetLocalPosition({0, 97, 0});
    if (_titleRoot) _titleRoot->SetLocalPosition({0, 678, 0});
    if (_tipCanvasGroup) _tipCanvasGroup->transform()->SetLocalPosition({0, -514, 0});
    MoveLocal(_confirmBtn ? _confirmBtn->transform() : nullptr, {0, -111, 0}, 0.5f, 0, link);
    BuyOver();

    // Runs once per panel thanks to the guard at the top; the result is kept for granted().
    _granted = rewardshow::GrantGalleryPicture(id);
    ShowSeasonalEffect();
}

void GetGalleryUIPanel::BuyOver() {
    engine::GameObject* link = gameObject();
    MoveLocal(_iconRoot.get(), {0, 197, 0}, 0.5f, 0.1f, link);
    MoveLocal(_titleRoot.get(), {0, 778, 0}, 0.5f, 0.1f, link);
    Fade(High() ? _particlesCanvasGroup.get() : _rotateLightCanvasGroup.get(), 1.0f, 0.5f, 0.1f, link);
    Fade(_tipCanvasGroup.get(), 1.0f, 0.5f, 0.2f, link);
    MoveLocal(_tipCanvasGroup ? _tipCanvasGroup->transform() : nullptr, {0, -414, 0}, 0.3f, 0.2f, link);
    MoveLocal(_confirmBtn ? _confirmBtn->transform() : nullptr, {0, -11, 0}, 0.5f, 0.3f, link);
    if (_unLockSkeletonGraphic) _unLockSkeletonGraphic->SetActive(true);
    UiServices::Instance().PlaySound(rewardshow::kFinishSound);
    PlaySweep();
}

void GetGalleryUIPanel::PlaySweep() {
    if (!_maskBg) return;
    // The template is loaded on first use and kept in the member until the panel is destroyed.
    if (!_loaderUnlockHande)
        _loaderUnlockHande = engine::AssetStore::Instance().Load<engine::Template>(rewardshow::kSweepKey);
    if (!_loaderUnlockHande) {
        LogUtility::LogWarning(std::string("gallery grant: the sweep \"") + rewardshow::kSweepKey +
                               "\" could not be loaded");
        return;
    }
    engine::GameObject* sweep = _loaderUnlockHande->Instantiate(_maskBg.get(), false);
    if (!sweep) return;
    sweep->transform()->SetLocalPosition({0, 0, 0});
    sweep->transform()->SetLocalScale(engine::Vector3::one() * kSweepScale);
    // The sweep removes itself when its light finishes. The reference is tested then because the
    // sweep hangs under the panel and may already be gone.
    engine::Ref<engine::GameObject> held = sweep;
    if (auto* light = sweep->GetComponent<CollectionSweepLight>())
        light->onComplete = [held] {
            if (held) engine::Destroy(held.get());
        };
}

void GetGalleryUIPanel::ShowSeasonalEffect() {
    ILoopActivities& events = AppUiServices::Instance().loopActivities();
    const int theme = events.GetThemeId();
    // The rules choose the effect from the picture, the running activity, its theme and the device
    // quality; null means there is none to show.
    const char* key = rewardshow::SeasonalEffectKey(_levelId, events.GetLoopActvityId(), theme, High());
    if (!key) return;
    // Held in a member so that the template stays loaded while its instance is on screen.
    _snowHandle = engine::AssetStore::Instance().Load<engine::Template>(key);
    if (!_snowHandle) {
        LogUtility::LogWarning(std::string("gallery grant: the effect \"") + key + "\" could not be loaded");
        return;
    }
    engine::GameObject* effect = _snowHandle->Instantiate(transform(), false);
    if (!effect) return;
    float y = kDandelionY;
    if (theme == rewardshow::kDigThemeSnow) {
        const float scaleY = UIRoot::Instance() ? UIRoot::Instance()->ScaleFactor().y : 1.0f;
        // Snow starts half a screen height up, scaled by the UI root: a height of 1920 at a factor
        // of 1 gives 960. Other themes use the fixed dandelion height.
        y = scaleY * static_cast<float>(engine::Screen::height() / 2);
    }
    effect->SetActive(true);
    effect->transform()->SetLocalPosition({0, y, 0});
    effect->transform()->SetLocalScale(engine::Vector3::one());
    engine::CanvasGroup* group = effect->GetComponent<engine::CanvasGroup>();
    // The fade needs a canvas group, so one is added if the effect has none.
    if (!group) group = effect->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0);
    Fade(group, 1.0f, 0.2f, 0.3f, gameObject());
    _snow = effect;
    _snowCanvasGroup = group;
}

void GetGalleryUIPanel::DoCloseAnim() {
    // The button and the back key both end up here; the flag is never cleared, so a second press
    // during the animation can't start another close.
    if (_inAnim) return;
    _inAnim = true;
    engine::GameObject* link = gameObject();
    // The title is hung under the picture root so that one scale tween shrinks both.
    if (_titleRoot && _iconRoot) _titleRoot->SetParent(_iconRoot.get(), true);
    engine::Ref<GetGalleryUIPanel> self = this;
    if (_iconRoot) {
        // Stops the opening move if it is still running. It has to come before the new scale
        // tween, which it would otherwise kill too.
        Tween::Kill(_iconRoot.get());
        // The panel is closed only when the shrink ends, and the reference is tested in case the
        // panel has gone by then. Without a picture root there is nothing to wait for, so it
        // closes at once.
        Tween::DOScale(_iconRoot.get(), 0.0f, 0.3f).SetEase(engine::Ease::InBack).SetLink(link).OnComplete([self] {
            if (self) self->ClosePanel();
        });
    } else {
        ClosePanel();
    }
    Fade(_confirmBtnCanvasGroup.get(), 0.0f, 0.2f, 0, link);
    // The button's outlines are faded separately, alongside its canvas group.
    if (_confirmBtnCanvasGroup)
        for (CircleOutline* shadow : _confirmBtnCanvasGroup->gameObject()->GetComponentsInChildren<CircleOutline>(true))
            Tween::DOFade(shadow, 0.0f, 0.2f).SetLink(link);
    Fade(_tipCanvasGroup.get(), 0.0f, 0.2f, 0, link);
}

void GetGalleryUIPanel::ClosePanel() {
    if (_snowCanvasGroup) Fade(_snowCanvasGroup.get(), 0.0f, 0.2f, 0, gameObject());
    // A panel without a name can't be removed by name through the manager, so its object is
    // destroyed directly.
    if (panelName().empty())
        engine::Destroy(gameObject());
    else
        UIManager::Instance().RemovePanel(panelName(), {}, true);
}

}  // namespace tessavel
