/*
 * Moves, scales or fades a panel in and out with tweens, and adds the component that does so for a
 * given style. Apart from the effects that complete at once, Show and Hide raise IsAnim through
 * Begin, start their tweens and leave it to the last step to clear IsAnim and then call
 * onComplete. Backdrop fades run beside the main animation and nothing waits for them. The effects
 * built on sequences keep them as members, so that OnDestroy can reach them.
 */
#include "framework/ui/UIEffect.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/ui/UIPanel.h"
#include "framework/ui/UIRoot.h"

namespace tessavel {

using engine::Ease;
using engine::Tween;
using engine::Vector3;

// --- shared steps ---

void UIEffectBase::Begin(UIPanel* basePanel) {
    if (basePanel) basePanel->IsAnim = true;
}

// The flag is cleared first, so an onComplete that reads IsAnim already sees the panel at rest.
// With a null panel only the flag is skipped; onComplete is still called.
void UIEffectBase::Finish(UIPanel* basePanel, const std::function<void()>& onComplete) {
    if (basePanel) basePanel->IsAnim = false;
    if (onComplete) onComplete();
}

// The delayed form of Finish. It holds a Ref instead of the raw pointer because the panel may be
// destroyed before the tween ends; the flag is then left alone and onComplete is still called.
std::function<void()> UIEffectBase::Finisher(UIPanel* basePanel, std::function<void()> onComplete) {
    engine::Ref<UIPanel> panel(basePanel);
    return [panel, onComplete = std::move(onComplete)] {
        if (UIPanel* p = panel.get()) p->IsAnim = false;
        if (onComplete) onComplete();
    };
}

engine::Transform* UIEffectBase::Content() const {
    return transform()->Find(UIEffectNodes::kAnimiNode);
}
// On null, onComplete has already been called, so the caller must return at once. Callers also
// have to use this before they move onComplete into a finisher, or an empty function would be
// called here.
engine::Transform* UIEffectBase::ContentOrFinish(UIPanel* basePanel,
                                                 const std::function<void()>& onComplete) const {
    engine::Transform* content = Content();
    if (!content) Finish(basePanel, onComplete);
    return content;
}
engine::Transform* UIEffectBase::Backdrop() const {
    return transform()->Find(UIEffectNodes::kFadeBg);
}

void UIEffectBase::FadeBackdropGroup(float from, float to, float duration, float delay) const {
    engine::Transform* bg = Backdrop();
    auto* group = bg ? bg->gameObject()->GetComponent<engine::CanvasGroup>() : nullptr;
    if (!group) return;
    // The start alpha is applied now and only the tween is delayed, so the backdrop holds `from`
    // during the delay. In the popup it stays at 0 for 0.1 s and reaches 1 at 0.3 s.
    group->SetAlpha(from);
    Tween::DOFade(group, to, duration).SetDelay(delay);
}

// Starts from the image's current alpha and works on the Image, not on the CanvasGroup that
// FadeBackdropGroup uses.
void UIEffectBase::FadeBackdropImageOut(float duration) const {
    engine::Transform* bg = Backdrop();
    auto* image = bg ? bg->gameObject()->GetComponent<engine::Image>() : nullptr;
    if (image) Tween::DOFade(image, 0.0f, duration);
}

// --- None, Zoom ---

void UIEffectNone::Show(UIPanel* basePanel, std::function<void()> onComplete, float) {
    // No Begin is needed: onComplete runs before Show returns, so callers must be ready for it to
    // come that early.
    Finish(basePanel, onComplete);
}
void UIEffectNone::Hide(UIPanel* basePanel, std::function<void()> onComplete, float) {
    Finish(basePanel, onComplete);
}
void UIEffectZoom::Show(UIPanel* basePanel, std::function<void()> onComplete, float) {
    Finish(basePanel, onComplete);
}
void UIEffectZoom::Hide(UIPanel* basePanel, std::function<void()> onComplete, float) {
    Finish(basePanel, onComplete);
}

// --- Fade ---

namespace {
// Looks for the group on the effect's own object, so the whole panel fades, not just its content.
// `finish` runs once on either path; without a group it runs within the call, otherwise IsAnim
// would stay set.
void FadeGroup(UIEffectBase& effect, float from, float to, std::function<void()> finish) {
    auto* group = effect.GetComponent<engine::CanvasGroup>();
    if (!group) {
        finish();
        return;
    }
    group->SetAlpha(from);
    Tween::DOFade(group, to, UIEffectFade::kDuration).SetEase(Ease::OutExpo).OnComplete(std::move(finish));
}
}  // namespace

void UIEffectFade::Show(UIPanel* basePanel, std::function<void()> onComplete, float) {
    Begin(basePanel);
    FadeGroup(*this, 0.0f, 1.0f, Finisher(basePanel, std::move(onComplete)));
}

void UIEffectFade::Hide(UIPanel* basePanel, std::function<void()> onComplete, float) {
    Begin(basePanel);
    // The alpha is put to 1 before fading, so hiding a half-shown panel begins from fully opaque.
    FadeGroup(*this, 1.0f, 0.0f, Finisher(basePanel, std::move(onComplete)));
}

// --- Popup ---

void UIEffectPopup::Awake() {
    _startY = Moved()->localPosition().y;
}

// Awake measures the same node that Show and Hide move, so _startY belongs to whichever node is
// chosen here.
engine::Transform* UIEffectPopup::Moved() const {
    engine::Transform* content = Content();
    return content ? content : transform();
}

float UIEffectPopup::ScreenDrop() const {
    // One screen height in canvas units; without a screen root the canvas is taken as pixel-sized.
    float s = 1.0f;
    if (UIRoot* root = UIRoot::Instance()) s = root->ScaleFactor().x;
    return s * static_cast<float>(engine::Screen::height());
}

void UIEffectPopup::Show(UIPanel* basePanel, std::function<void()> onComplete, float) {
    Begin(basePanel);
    FadeBackdropGroup(0.0f, 1.0f, 0.2f, kDelay);
    engine::Transform* node = Moved();
    // The node is put below its place at once, so it is already away while the tween waits for
    // kDelay. Only y is kept; x and z become 0. With a screen height of 1000 and a scale factor of
    // 0.5 the drop is 500, and a node resting at y 40 starts at -460.
    node->SetLocalPosition(Vector3(0, _startY - ScreenDrop(), 0));
    Tween::DOLocalMoveY(node, _startY, kMoveTime)
        .SetDelay(kDelay)
        .SetEase(Ease::OutCirc)
        .OnComplete(Finisher(basePanel, std::move(onComplete)));
}

void UIEffectPopup::Hide(UIPanel* basePanel, std::function<void()> onComplete, float) {
    Begin(basePanel);
    FadeBackdropImageOut(0.2f);
    engine::Transform* node = Moved();
    // Back to the resting place first, so the fall covers the full drop even if Show had not
    // finished.
    node->SetLocalPosition(Vector3(0, _startY, 0));
    Tween::DOLocalMoveY(node, _startY - ScreenDrop(), kMoveTime)
        .SetEase(Ease::OutCirc)
        .OnComplete(Finisher(basePanel, std::move(onComplete)));
}

// --- Open and close sequences ---

void UIEffectOpenClose::OnDestroy() {
    KillAll(_openSequence, _closeSequence);
}

// --- Scale ---

void UIEffectScale::Show(UIPanel* basePanel, std::function<void()> onComplete, float targetScale) {
    Begin(basePanel);
    FadeBackdropGroup(0.0f, 1.0f, 0.2f, 0.2f);
    engine::Transform* content = ContentOrFinish(basePanel, onComplete);
    if (!content) return;
    // The callbacks below run later, when the content may be gone, so they hold Refs and test
    // them.
    engine::Ref<engine::Transform> node(content);
    _openSequence = Tween::Sequence();
    // Both branches keep the content unseen for 0.2 s and then set it to scale 0.2. With a group
    // it is hidden by alpha, and UIEffectWillOpen is fired halfway, at 0.1 s; without one it is
    // hidden by scale 0 and no event is fired.
    if (auto* group = content->gameObject()->GetComponent<engine::CanvasGroup>()) {
        engine::Ref<engine::CanvasGroup> groupRef(group);
        group->SetAlpha(0.0f);
        _openSequence.AppendInterval(0.1f)
            .AppendCallback([] { EventManager::Instance().FireNameEvent(EventName::UIEffectWillOpen); })
            .AppendInterval(0.1f)
            .AppendCallback([node, groupRef] {
                if (node) node->SetLocalScale(Vector3(0.2f, 0.2f, 1));
                if (groupRef) groupRef->SetAlpha(1.0f);
            });
    } else {
        content->SetLocalScale(Vector3(0, 0, 0));
        _openSequence.AppendInterval(0.2f).AppendCallback([node] {
            if (node) node->SetLocalScale(Vector3(0.2f, 0.2f, 1));
        });
    }
    // For a target of 1 the content reaches 1.1 at 0.4 s and settles on 1 at 0.5 s, when the
    // finisher runs.
    _openSequence.Append(Tween::DOScale(content, targetScale * 1.1f, 0.2f).SetEase(Ease::OutCubic))
        .Append(Tween::DOScale(content, targetScale, 0.1f).SetEase(Ease::Linear))
        .AppendCallback(Finisher(basePanel, std::move(onComplete)));
}

void UIEffectScale::Hide(UIPanel* basePanel, std::function<void()> onComplete, float targetScale) {
    Begin(basePanel);
    FadeBackdropImageOut(0.2f);
    engine::Transform* content = ContentOrFinish(basePanel, onComplete);
    if (!content) return;
    // Sets the full size first, so that an interrupted opening does not change where the close
    // starts. InBack swells the content slightly before it shrinks.
    content->SetLocalScale(Vector3(targetScale, targetScale, targetScale));
    _closeSequence = Tween::Sequence();
    _closeSequence.Append(Tween::DOScale(content, Vector3(0, 0, 0), 0.2f).SetEase(Ease::InBack))
        .AppendCallback(Finisher(basePanel, std::move(onComplete)));
}

// --- ScaleForAreaComplete ---

void UIEffectScaleForAreaComplete::Show(UIPanel* basePanel, std::function<void()> onComplete, float) {
    Begin(basePanel);
    FadeBackdropGroup(0.0f, 1.0f, 0.2f, 0.1f);
    engine::Transform* content = ContentOrFinish(basePanel, onComplete);
    if (!content) return;
    engine::Ref<engine::Transform> node(content);
    // The target scale argument is ignored here. The content is not hidden during the opening 0.1
    // s, so it shows at 0.2 until the growth starts.
    content->SetLocalScale(Vector3(0.2f, 0.2f, 1));
    _openSubSequence = Tween::Sequence();
    // Growth and spin are joined so that they share the same 0.3 s; 720 degrees added about y are
    // two full turns. With the 0.1 s wait before and the 0.2 s settling after, the opening takes
    // 0.6 s.
    _openSubSequence.Append(Tween::DOScale(content, 1.4f, 0.3f))
        .Join(Tween::DOLocalRotate(content, Vector3(0, 720, 0), 0.3f, engine::RotateMode::LocalAxisAdd));
    _openSequence = Tween::Sequence();
    _openSequence.AppendInterval(0.1f)
        .Append(_openSubSequence)
        .Append(Tween::DOScale(content, kEndScale, 0.2f).SetEase(Ease::Linear))
        .AppendCallback([node, panel = engine::Ref<UIPanel>(basePanel)] {
            // Sets the upright rotation exactly, whatever the spin left over. The flag is cleared
            // in this step, ahead of the separate step that calls onComplete.
            if (node) node->SetLocalRotation(engine::Quaternion::identity());
            if (panel) panel->IsAnim = false;
        })
        .AppendCallback([onComplete = std::move(onComplete)] {
            if (onComplete) onComplete();
        });
}

void UIEffectScaleForAreaComplete::Hide(UIPanel* basePanel, std::function<void()> onComplete, float) {
    Begin(basePanel);
    FadeBackdropImageOut(0.2f);
    engine::Transform* content = ContentOrFinish(basePanel, onComplete);
    if (!content) return;
    content->SetLocalScale(Vector3(1, 1, 1));
    _closeSequence = Tween::Sequence();
    // Shrinks to 0.2 and not to 0, so the content still has a size when onComplete is called.
    _closeSequence.Append(Tween::DOScale(content, 0.2f, 0.2f).SetEase(Ease::InBack))
        .AppendCallback(Finisher(basePanel, std::move(onComplete)));
}

void UIEffectScaleForAreaComplete::OnDestroy() {
    // The nested sequence has its own member and is killed along with the one that contains it.
    KillAll(_openSequence, _openSubSequence, _closeSequence);
}

// --- DailyScale ---

void UIEffectDailyScale::Show(UIPanel* basePanel, std::function<void()> onComplete, float) {
    Begin(basePanel);
    FadeBackdropGroup(0.0f, 1.0f, 0.3f, 0.0f);
    engine::Transform* content = ContentOrFinish(basePanel, onComplete);
    if (!content) return;
    _openSequence = Tween::Sequence();
    // No start scale is set, so the bounce begins at the content's present size. It ends after 0.2
    // s, while the backdrop needs 0.3 s: onComplete comes before the backdrop is fully in.
    _openSequence.Append(Tween::DOScale(content, 1.05f, 0.1f))
        .Append(Tween::DOScale(content, 1.0f, 0.1f))
        .AppendCallback(Finisher(basePanel, std::move(onComplete)));
}

void UIEffectDailyScale::Hide(UIPanel* basePanel, std::function<void()> onComplete, float) {
    Begin(basePanel);
    FadeBackdropGroup(1.0f, 0.0f, 0.3f, 0.0f);
    engine::Transform* content = ContentOrFinish(basePanel, onComplete);
    if (!content) return;
    // The list includes the content's own group, which fades over 0.25 s, within the 0.3 s of the
    // bounce below, so it is done before onComplete. Groups further down drop to 0 at once, and
    // inactive or disabled ones are left as they are.
    for (engine::CanvasGroup* group : content->gameObject()->GetComponentsInChildren<engine::CanvasGroup>()) {
        if (!group->isActiveAndEnabled()) continue;
        if (group->gameObject() == content->gameObject())
            Tween::DOFade(group, 0.0f, 0.25f);
        else
            group->SetAlpha(0.0f);
    }
    _closeSequence = Tween::Sequence();
    _closeSequence.Append(Tween::DOScale(content, 1.05f, 0.1f))
        .Append(Tween::DOScale(content, 1.0f, 0.2f))
        .AppendCallback(Finisher(basePanel, std::move(onComplete)));
}

// --- factory ---

IUIEffect* UIEffectFactory::GetUIEffect(UIPanel* basePanel, UIStyle id) {
    // The effect is a component of the panel's object, so callers should keep the pointer no
    // longer than the panel. Calling again for the same style adds a second component instead of
    // returning the first.
    if (!basePanel) return nullptr;
    engine::GameObject* go = basePanel->gameObject();
    switch (id) {
        case UIStyle::Fade:
            return go->AddComponent<UIEffectFade>();
        case UIStyle::Popup:
            return go->AddComponent<UIEffectPopup>();
        case UIStyle::Scale:
            return go->AddComponent<UIEffectScale>();
        case UIStyle::ScaleForAreaComplete:
            return go->AddComponent<UIEffectScaleForAreaComplete>();
        case UIStyle::DailyScale:
            return go->AddComponent<UIEffectDailyScale>();
        default:
            return go->AddComponent<UIEffectNone>();
    }
}

}  // namespace tessavel
