/*
 * Builds and animates the pop-up for a gained item. The template function makes the nodes and
 * stores the canvas group and the outline in the component; Start then queues the whole animation
 * as one sequence, which ends by destroying the object. OnDestroy stops the sequence if the object
 * goes earlier.
 */
#include "level/screen/GetPropItem.h"

#include "engine/core/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/RectNodes.h"
#include "framework/widgets/CircleOutline.h"

namespace tessavel {

void GetPropItem::Start() {
    // The doubling happens here and not in the setter, so the two setters may be called in either
    // order. A base scale of 0.5 in scale mode plays at 1.2, 0.9 and then 1.0.
    if (_scaleMode) _baseScale *= 2.0f;
    const float b = _baseScale;
    engine::Transform* t = transform();
    engine::Sequence seq = engine::Tween::Sequence();
    seq.Append(engine::Tween::DOScale(t, kPopUp * b, kPopUpSeconds));
    seq.Append(engine::Tween::DOScale(t, kPopDown * b, kPopDownSeconds));
    seq.Append(engine::Tween::DOScale(t, b, kPopBackSeconds));
    seq.AppendInterval(kHoldSeconds);
    // The end height is absolute and read now, so the copy must be in place before its first
    // frame; a later move in y would be overridden by the rise.
    seq.Append(engine::Tween::DOLocalMoveY(t, t->localPosition().y + kRise, kRiseSeconds)
                   .SetEase(engine::Ease::Linear)
                   .SetRelative(false));
    // Joined to the rise, so both fades run along with it and the object is destroyed 1.4 s after
    // the start.
    if (_canvasGroup) seq.Join(engine::Tween::DOFade(_canvasGroup.get(), 0.0f, kRiseSeconds));
    if (_circleOutline)
        seq.Join(engine::Tween::DOColor(_circleOutline.get(), engine::Color(1, 1, 1, 0), kRiseSeconds));
    engine::Ref<engine::GameObject> self(gameObject());
    seq.AppendCallback([self] {
        if (self) engine::Destroy(self.get());
    });
    seq.SetLink(gameObject());
    _sequenceList.push_back(seq);
}

void GetPropItem::OnDestroy() {
    for (engine::Sequence& s : _sequenceList) s.Kill();
    _sequenceList.clear();
    BaseMonoBehaviour::OnDestroy();
}

namespace {

engine::GameObject* BuildGetPropItem(engine::Transform* parent) {
    auto* root = RectNode("GetPropItem", parent, {320, 160});
    auto* item = root->gameObject()->AddComponent<GetPropItem>();
    item->_canvasGroup = root->gameObject()->AddComponent<engine::CanvasGroup>();
    // The pop-up must not catch touches meant for the screen below it.
    item->_canvasGroup->SetBlocksRaycasts(false);

    auto* icon = RectNode(GetPropItem::kIconName, root, {110, 110}, {-70, 0});
    auto* iconImage = icon->gameObject()->AddComponent<engine::Image>();
    iconImage->SetRaycastTarget(false);
    iconImage->SetPreserveAspect(true);
    // A child of the icon, so it moves and scales with it. It stays hidden until the creator turns
    // it on.
    auto* unLimit = RectNode(GetPropItem::kUnLimitName, icon, {60, 60}, {40, -40});
    unLimit->gameObject()->AddComponent<engine::Image>()->SetRaycastTarget(false);
    unLimit->gameObject()->SetActive(false);

    auto* count = RectNode(GetPropItem::kCountName, root, {180, 100}, {70, 0});
    auto* text = count->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(64);
    text->SetColor(engine::Color::white());
    text->SetAlignment(engine::TextAnchor::MiddleLeft);
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    text->SetRaycastTarget(false);
    // Start fades the outline through this field, apart from the canvas group's fade.
    item->_circleOutline = count->gameObject()->AddComponent<CircleOutline>();
    item->_circleOutline->SetEffectColor(engine::Color(0.55f, 0.3f, 0.1f, 1));
    item->_circleOutline->SetEffectDistance({3, 3});
    return root->gameObject();
}

}  // namespace

void RegisterGetPropItemTemplate(engine::AssetStore& store) {
    store.RegisterTemplate(GetPropItem::kTemplateKey, BuildGetPropItem);
}

}  // namespace tessavel
