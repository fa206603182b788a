/*
 * Slides a guide character's head and speech bubble into view and then offers an optional skip
 * button. Awake parks both parts to the left, Start wires the button once, and each Play sets the
 * text, fits the bubble, replaces the running tweens and starts new ones. The skip action lives in
 * _jumpCallback, which the button reads at the moment of the press, so a later Play can change or
 * remove it without wiring again.
 */
#include "gameui/guides/GuideNode.h"

#include <algorithm>
#include <utility>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldIO.h"
#include "engine/render/Screen.h"
#include "engine/text/Text.h"
#include "framework/ui/UIRoot.h"

namespace tessavel {

void GuideNode::Awake() {
    // Off the left edge of the screen, whatever its width.
    const float scale = UIRoot::Instance() ? UIRoot::Instance()->ScaleFactor().x : 1.0f;
    // The head starts half a screen left of its resting place, in canvas units: with a width of
    // 1080 and a scale of 1, x is -357 - 540 = -897.
    if (_headRectTransform)
        _headRectTransform->SetLocalPosition({kHeadX - scale * float(engine::Screen::width() / 2), 0, 0});
    // The bubble's height on screen is fixed here, since Play moves it along x alone.
    if (_guideTextBgTransform) _guideTextBgTransform->SetLocalPosition({kBubbleStart.x, kBubbleStart.y, 0});
}

void GuideNode::Start() {
    if (!_jumpBtn) return;
    engine::Ref<GuideNode> self(this);
    AddButtonClick(_jumpBtn.get(), [self] {
        if (self && self->_jumpCallback) {
            // The action is copied before it runs because it may call Play or destroy this
            // character, which would replace or clear the stored function while it is executing.
            auto skip = self->_jumpCallback;
            skip();
        }
    });
}

void GuideNode::KillTweens() {
    // Pointers are listed so that the members themselves are cleared, not copies of them.
    for (engine::Tweener* t : {&_headTween, &_bubbleTween, &_skipTween}) {
        t->Kill();
        *t = nullptr;
    }
}

void GuideNode::FitBubble() {
    if (!_guideTextBgTransform || !_guideText) return;
    auto* text = _guideText->gameObject()->GetComponent<engine::Text>();
    if (!text) return;
    // A text of height 100 needs 190 and gets the minimum of 220, while one of 200 gets 290. The
    // width is left alone.
    const float height = std::max(kBubbleMinHeight, text->preferredHeight() + kBubblePadding);
    _guideTextBgTransform->SetSizeDelta({_guideTextBgTransform->sizeDelta().x, height});
}

void GuideNode::Play(bool happy, const std::string& guideText, std::function<void()> callback, bool checkMoveDown,
                     std::function<void()> jumpCallback) {
    if (_guideText) {
        _guideText->SetText(guideText, true);
        _guideText->UpdateArabic();
    }
    // Has to follow the text change, because it measures the text now set.
    FitBubble();
    if (_headImage) _headImage->SetSprite(_guideHead[happy ? 0 : 1].get());
    _jumpCallback = std::move(jumpCallback);
    // Tweens left from an earlier Play would otherwise pull the same parts, and its callback could
    // still fire.
    KillTweens();
    if (_headRectTransform)
        _headTween = engine::Tween::DOLocalMoveX(_headRectTransform.get(), kHeadX, kSlideSeconds)
                         .SetEase(engine::Ease::OutBack)
                         .SetLink(gameObject());
    engine::Ref<GuideNode> self(this);
    auto arrived = [self, callback = std::move(callback)] {
        if (callback) callback();
        // Everything is checked again after the callback, which may have destroyed the character
        // or started another Play without a skip action.
        if (!self || !self->_jumpCallback || !self->_jumpBtn) return;
        self->_skipTween = engine::Tween::DOScale(self->_jumpBtn->transform(), 1.0f, kSkipGrowSeconds)
                               .SetEase(engine::Ease::OutBack)
                               .SetLink(self->gameObject());
    };
    if (_guideTextBgTransform) {
        _bubbleTween = engine::Tween::DOLocalMoveX(_guideTextBgTransform.get(), kBubbleX, kSlideSeconds)
                           .SetEase(engine::Ease::OutBack)
                           .SetDelay(kBubbleDelay)
                           .OnComplete(std::move(arrived))
                           .SetLink(gameObject());
    } else {
        // With no bubble to wait for, the callback runs before Play returns.
        arrived();
    }
    if (checkMoveDown)
        DelayFrameToDo(1, [self] {
            if (!self || !self->_guideTextBgTransform) return;
            const float h = self->_guideTextBgTransform->sizeDelta().y;
            if (h <= kMoveDownHeight) return;
            engine::Transform* t = self->transform();
            const engine::Vector3 p = t->localPosition();
            t->SetLocalPosition({p.x, p.y - (h - kMoveDownHeight), p.z});
        });
    if (_jumpBtn) {
        _jumpBtn->gameObject()->SetActive(static_cast<bool>(_jumpCallback));
        // Flattened to nothing here so that the button can grow to full size once the bubble has
        // arrived.
        if (_jumpCallback) _jumpBtn->transform()->SetLocalScale({0, 0, 1});
    }
}

engine::RectTransform* GuideNode::GetJumpBtnTransfrom() const {
    return _jumpCallback ? _jumpBtnTouchRectTransform.get() : nullptr;
}

// Goes through the button's event, so it acts as a press does and has an effect once Start has
// added the listener.
void GuideNode::InvokeJumpCallback() {
    if (_jumpBtn) _jumpBtn->onClick().Invoke();
}

// Gives the size of the text's rectangle, not the preferred height that FitBubble uses. Without a
// text it is zero.
engine::Vector2 GuideNode::GetTextSize() const {
    if (!_guideText) return {0, 0};
    auto* rt = dynamic_cast<engine::RectTransform*>(_guideText->transform());
    if (!rt) return {0, 0};
    const engine::Rect r = rt->rect();
    return {r.width, r.height};
}

void GuideNode::OnDestroy() {
    KillTweens();
    // Dropping the action also releases whatever it captured.
    _jumpCallback = nullptr;
    BaseMonoBehaviour::OnDestroy();
}

// The head pictures in _guideHead are not visited, so they have to be assigned separately.
void GuideNode::VisitFields(engine::FieldVisitor& v) {
    BaseMonoBehaviour::VisitFields(v);
    v.Field("_headImage", _headImage);
    v.Field("_headRectTransform", _headRectTransform);
    v.Field("_guideText", _guideText);
    v.Field("_guideTextBgTransform", _guideTextBgTransform);
    v.Field("_jumpBtn", _jumpBtn);
    v.Field("_jumpBtnTouchRectTransform", _jumpBtnTouchRectTransform);
}

}  // namespace tessavel
