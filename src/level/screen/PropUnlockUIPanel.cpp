/*
 * Shows the unlock dialog and closes it once. Start wires the button and picks the effect for the
 * quality setting, while UnlockProp sets the texts and icon and queues the entrance. The claim
 * button and the back key both end in ClosePanel, where _inAnim lets only the first call through.
 * Entrance sequences are collected in _totalSequenceList so that OnDestroy can stop them.
 */
#include "level/screen/PropUnlockUIPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/ui/UiServices.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

namespace {
constexpr float kLongScreenScale = 1.3f;
constexpr float kScreenScale = 1.2f;
}  // namespace

void PropUnlockUIPanel::Start() {
    UIPanel::Start();
    if (_claimBtn) {
        AddButtonClick(_claimBtn.get(), [this] {
            if (!_inAnim) ClosePanel();
        });
    }
    UiServices::Instance().PlaySound(kSound);
    const bool high = GameDataManager::Instance().QualityType == QualityType::High;
    if (_particle) _particle->SetActive(high);
    if (_rotateLight) _rotateLight->gameObject()->SetActive(!high);
    if (_centerTransform) _centerTransform->SetLocalScale(engine::Vector3::one() * (UIRoot::IsLongScreen() ? kLongScreenScale : kScreenScale));
}

// Types other than MonoType and Hint keep the texts already on the labels, but their icon is still
// looked up.
void PropUnlockUIPanel::UnlockProp(ItemType itemType) {
    _itemType = itemType;
    if (itemType == ItemType::MonoType) {
        if (_titleText) _titleText->SetKey(kPreviewTitle);
        if (_content) _content->SetKey(kPreviewContent);
    } else if (itemType == ItemType::Hint) {
        if (_titleText) _titleText->SetKey(kHintTitle);
        if (_content) _content->SetKey(kHintContent);
    }
    if (_propIconImage) {
        // The icon's name ends in the enum's number, so a type with value 5 would use
        // "IconProp_5". Renumbering ItemType therefore changes which sprite is found; if none is,
        // the image stays as it was.
        const std::string name = kIconPrefix + std::to_string(int(itemType));
        if (engine::Sprite* sprite = SpriteAtlasDataManager::Instance().GetSprite(kIconAtlas, name))
            _propIconImage->SetSprite(sprite);
    }

    using engine::Tween;
    if (_fadeBg) {
        _fadeBg->SetAlpha(0);
        _totalSequenceList.push_back(Tween::Sequence().Append(Tween::DOFade(_fadeBg.get(), 1.0f, kFadeSeconds)));
    }
    // The scale drops to zero at once, so the part stays unseen through the 0.3 s wait; it then
    // grows for 0.5 s and is full at 0.8 s. A missing part is skipped.
    auto pop = [this](engine::Transform* t, engine::Ease ease) {
        if (!t) return;
        t->SetLocalScale(engine::Vector3::zero());
        engine::Sequence s = Tween::Sequence();
        s.AppendInterval(kPopDelay);
        s.Append(Tween::DOScale(t, 1.0f, kPopSeconds).SetEase(ease));
        _totalSequenceList.push_back(s);
    };
    pop(_tittleRoot.get(), engine::Tween::kDefaultEase);
    if (_tittleCanvasGroup) {
        engine::Sequence s = Tween::Sequence();
        s.AppendInterval(kPopDelay);
        s.Append(Tween::DOFade(_tittleCanvasGroup.get(), 1.0f, kPopSeconds));
        _totalSequenceList.push_back(s);
    }
    // OutBack overshoots full size before settling, which makes the icon stand out from the other
    // parts.
    pop(_propIconRoot.get(), engine::Ease::OutBack);
    pop(_content ? _content->transform() : nullptr, engine::Tween::kDefaultEase);
    if (_contentCanvasGroup) {
        _contentCanvasGroup->SetAlpha(0);
        engine::Sequence s = Tween::Sequence();
        // Same wait and length as the pop, so the text fades in while it grows.
        s.AppendInterval(kPopDelay);
        s.Append(Tween::DOFade(_contentCanvasGroup.get(), 1.0f, kPopSeconds));
        _totalSequenceList.push_back(s);
    }
    pop(_claimBtn ? _claimBtn->transform() : nullptr, engine::Tween::kDefaultEase);
}

void PropUnlockUIPanel::ClosePanel() {
    if (_inAnim) return;
    // Set before the callback runs, so a callback that leads back here cannot close the panel
    // twice.
    _inAnim = true;
    // The callback is taken first, so a removal that runs it again finds nothing.
    Action callback = std::move(CloseCallback);
    CloseCallback = nullptr;
    if (callback) callback();
    UIManager::Instance().RemovePanel(kPanelName);
}

void PropUnlockUIPanel::DoKeyBack(int64_t) {
    if (!_inAnim) ClosePanel();
}

void PropUnlockUIPanel::OnDestroy() {
    for (engine::Sequence& s : _totalSequenceList) s.Kill();
    _totalSequenceList.clear();
    if (_content) engine::Tween::Kill(_content->transform());
    if (_claimBtn) engine::Tween::Kill(_claimBtn->transform());
    if (_tittleRoot) engine::Tween::Kill(_tittleRoot.get());
    // Dropped without being run; only ClosePanel calls it.
    CloseCallback = nullptr;
    UIPanel::OnDestroy();
}

}  // namespace tessavel
