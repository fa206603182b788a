#pragma once
// The guide character: a head that slides in from the left, a speech bubble with a text and an
// optional skip button. Every guide panel drives it through Play.
#include <array>
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/BaseMonoBehaviour.h"

namespace tessavel {

class GuideNode : public BaseMonoBehaviour {
public:
    static constexpr float kHeadX = -357.0f;
    static constexpr float kBubbleX = 28.0f;
    static constexpr engine::Vector2 kBubbleStart{-914.0f, -203.0f};
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kBubbleDelay = 0.25f;
    static constexpr float kSkipGrowSeconds = 0.2f;
    // A bubble taller than this moves the character down by the difference.
    static constexpr float kMoveDownHeight = 260.0f;
    // The bubble's height around its text, and the least it has.
    static constexpr float kBubblePadding = 90.0f;
    static constexpr float kBubbleMinHeight = 220.0f;

    engine::Ref<engine::Image> _headImage;
    engine::Ref<engine::RectTransform> _headRectTransform;
    engine::Ref<LocalizationText> _guideText;
    engine::Ref<engine::RectTransform> _guideTextBgTransform;
    engine::Ref<engine::Button> _jumpBtn;
    engine::Ref<engine::RectTransform> _jumpBtnTouchRectTransform;
    // 0 happy, 1 not happy.
    std::array<engine::Ref<engine::Sprite>, 2> _guideHead;

    // Shows the character with `guideText` (literal; right-to-left shaped and re-wrapped for
    // Arabic). `callback` runs once the bubble has arrived (0.55 s later); `jumpCallback`, when
    // given, is the skip action and shows the skip button. With `checkMoveDown`, a bubble taller
    // than 260 moves the character down by the difference one frame later.
    void Play(bool happy, const std::string& guideText, std::function<void()> callback, bool checkMoveDown,
              std::function<void()> jumpCallback = {});
    // The skip button's touch area while a skip action is set, else null.
    engine::RectTransform* GetJumpBtnTransfrom() const;
    // Presses the skip button in code: the click sound, then the skip action.
    void InvokeJumpCallback();
    // Width and height of the guide text.
    engine::Vector2 GetTextSize() const;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void FitBubble();
    void KillTweens();

    std::function<void()> _jumpCallback;
    engine::Tweener _headTween;
    engine::Tweener _bubbleTween;
    engine::Tweener _skipTween;
};

}  // namespace tessavel
