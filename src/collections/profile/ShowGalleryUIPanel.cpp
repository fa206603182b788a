/*
 * Shows one gallery picture for the level id that an event brings. OnEnable subscribes to the
 * events; the first id fixes _levelId and _owned, lays the groups out transparent and shifted, and
 * BuyOver then tweens them in. The picture comes from _picture, and a texture that finishes
 * loading later is tried again through UpdateImage. DoCloseAnim shrinks the picture and removes
 * the panel, after which OnDestroy releases the picture and runs the close callback.
 */
#include "collections/profile/ShowGalleryUIPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "framework/EventName.h"
#include "framework/ui/UIManager.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

namespace {

using engine::Tween;

// Shared by the layout and by BuyOver: a node lowered by 100 before BuyOver ends exactly where it
// was built.
constexpr float kRise = 100.0f;

engine::RectTransform* RectOf(engine::Component* c) {
    return c ? dynamic_cast<engine::RectTransform*>(c->transform()) : nullptr;
}

void MoveBy(engine::Transform* t, float dy) {
    if (t) t->SetLocalPosition(t->localPosition() + engine::Vector3{0, dy, 0});
}

}  // namespace

void ShowGalleryUIPanel::Start() {
    UIPanel::Start();
    if (_confirmBtn) AddButtonClick(_confirmBtn.get(), [this] { DoCloseAnim(); });
}

void ShowGalleryUIPanel::OnEnable() {
    UIPanel::OnEnable();
    auto& e = EventManager::Instance();
    e.RegisterEvent(EventName::ShowGalleryLevelId, this, &ShowGalleryUIPanel::OnLevelId);
    e.RegisterEvent(EventName::TextureLoadSuccess, this, &ShowGalleryUIPanel::OnTextureLoadSuccess);
}

void ShowGalleryUIPanel::OnDisable() {
    auto& e = EventManager::Instance();
    e.UnRegisterEvent(EventName::ShowGalleryLevelId, this, &ShowGalleryUIPanel::OnLevelId);
    e.UnRegisterEvent(EventName::TextureLoadSuccess, this, &ShowGalleryUIPanel::OnTextureLoadSuccess);
    UIPanel::OnDisable();
}

void ShowGalleryUIPanel::OnDestroy() {
    _picture.Release(PictureViews());
    if (_icon) _icon->SetTexture(nullptr);
    if (_bgDarkCanvasGroup) Tween::Kill(_bgDarkCanvasGroup.get());
    // The callback is taken out first and called last, so the opener runs after the base teardown,
    // and the emptied member cannot run it a second time.
    Action closed = std::move(CloseCallback);
    CloseCallback = nullptr;
    UIPanel::OnDestroy();
    if (closed) closed();
}

void ShowGalleryUIPanel::RecycleAnim() {
    // Null for the icon and the dark group leaves those two out; only the spinner goes to Release.
    _picture.Release({nullptr, nullptr, _loadingState.get()});
}

LevelPictureSlot::Views ShowGalleryUIPanel::PictureViews() const {
    return {_icon.get(), _bgDarkCanvasGroup.get(), _loadingState.get()};
}

void ShowGalleryUIPanel::UpdateImage(bool withFade) {
    if (_levelId != 0) _picture.Update(_levelId, withFade, PictureViews());
}

void ShowGalleryUIPanel::OnTextureLoadSuccess(const EventObject& data) {
    const auto* path = std::any_cast<std::string>(&data);
    // The path must match this level, since a load of some other texture says nothing about this
    // picture. Once shown() is true later loads are ignored, and 0 means that no id has come yet.
    if (!path || _levelId == 0 || _picture.shown() || !LevelPictureSlot::IsLittlePicture(_levelId, *path)) return;
    UpdateImage(true);
}

void ShowGalleryUIPanel::OnLevelId(const int& id) {
    // Only the first id counts. The moves below are relative, so a second pass would lower the
    // nodes again.
    if (_levelId != 0) return;
    _levelId = id;
    GameDataManager& data = GameDataManager::Instance();
    _owned = data.otherLevelDataMgr() && data.CheckHaveGallery(id);
    if (_owned) {
        if (_tipCanvasGroup) _tipCanvasGroup->gameObject()->SetActive(false);
        MoveBy(_titleCanvasGroup ? _titleCanvasGroup->transform() : nullptr, -kRise);
        const auto* level = static_cast<const LevelInfoOtherData*>(data.GetLevelInfoData(LevelType::Others, id));
        if (_overTipText) _overTipText->SetKey(level ? level->LocalizationKey : 0);
    } else if (_overTipText) {
        _overTipText->gameObject()->SetActive(false);
    }
    UpdateImage(false);
    engine::GameObject* link = gameObject();
    if (_bgCanvasGroup) {
        _bgCanvasGroup->SetAlpha(0);
        Tween::DOFade(_bgCanvasGroup.get(), 1.0f, 0.3f).SetLink(link);
    }
    for (engine::CanvasGroup* group : {_titleCanvasGroup.get(), _tipCanvasGroup.get(), _btnTextCanvasGroup.get(),
                                       _overTipCanvasGroup.get(), _iconRootCanvasGroup.get()})
        if (group) group->SetAlpha(0);
    // Not owned, everything starts 100 lower and rises into place; owned, the title was moved
    // down into the tip's room instead.
    const float drop = _owned ? 0.0f : -kRise;
    MoveBy(_iconRoot.get(), drop);
    MoveBy(_titleCanvasGroup ? _titleCanvasGroup->transform() : nullptr, drop);
    MoveBy(_tipCanvasGroup ? _tipCanvasGroup->transform() : nullptr, drop);
    // BuyOver adds 100 to these: the button text ends at -100 when owned (-200 + 100) and at 0
    // otherwise, the over tip at -50 or 0.
    if (engine::RectTransform* rt = RectOf(_btnTextCanvasGroup.get()))
        rt->SetAnchoredPosition({0, _owned ? -200.0f : -kRise});
    if (engine::RectTransform* rt = RectOf(_overTipCanvasGroup.get()))
        rt->SetAnchoredPosition({0, _owned ? -150.0f : -kRise});
    // Must stay last: BuyOver reads the positions set above to work out its targets.
    BuyOver();
}

void ShowGalleryUIPanel::BuyOver() {
    engine::GameObject* link = gameObject();
    if (_iconRootCanvasGroup) Tween::DOFade(_iconRootCanvasGroup.get(), 1.0f, 0.3f).SetLink(link);
    if (_iconRoot) Tween::DOLocalMoveY(_iconRoot.get(), _iconRoot->localPosition().y + kRise, 0.5f).SetLink(link);
    auto rise = [link](engine::CanvasGroup* group, float delay) {
        if (!group) return;
        Tween::DOFade(group, 1.0f, 0.5f).SetDelay(delay).SetLink(link);
        engine::Transform* t = group->transform();
        // The target is fixed now, not when the delay ends, so moving the group in between does
        // not change where it lands.
        Tween::DOLocalMoveY(t, t->localPosition().y + kRise, 0.3f).SetDelay(delay).SetLink(link);
    };
    rise(_titleCanvasGroup.get(), 0.4f);
    rise(_tipCanvasGroup.get(), 0.45f);
    rise(_overTipCanvasGroup.get(), 0.5f);
    rise(_btnTextCanvasGroup.get(), 0.55f);
    if (_confirmBtn) Tween::DOLocalMove(_confirmBtn->transform(), {0, -11, 0}, 0.5f).SetDelay(0.65f).SetLink(link);
}

void ShowGalleryUIPanel::DoCloseAnim() {
    // _inAnim is never set back, so a second press or the back key during closing does nothing.
    if (_inAnim) return;
    _inAnim = true;
    engine::GameObject* link = gameObject();
    engine::Ref<ShowGalleryUIPanel> self = this;
    auto remove = [self] {
        if (!self) return;
        if (self->panelName().empty())
            engine::Destroy(self->gameObject());
        else
            UIManager::Instance().RemovePanel(self->panelName(), {}, true);
    };
    if (_iconRoot) {
        // Kill has to come before DOScale; the other way round it could stop the scale too, and
        // remove would not run.
        Tween::Kill(_iconRoot.get());
        Tween::DOScale(_iconRoot.get(), 0.0f, 0.3f).SetEase(engine::Ease::InBack).SetLink(link).OnComplete(remove);
    } else {
        remove();
    }
    for (engine::CanvasGroup* group :
         {_titleCanvasGroup.get(), _tipCanvasGroup.get(), _btnTextCanvasGroup.get(), _overTipCanvasGroup.get()})
        if (group) Tween::DOFade(group, 0.0f, 0.2f).SetLink(link);
}

}  // namespace tessavel
