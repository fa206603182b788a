#pragma once
// One reward popping out of the gift box (or flying off, for the normal kinds): draws it by the
// drawing table and pays it when it is set up. A request pays once however often it is redrawn.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/BaseMonoBehaviour.h"
#include "base/rewards/RewardConfig.h"
#include "gameui/giftbox/RewardDrawing.h"

namespace engine {
class Animator;
}

namespace tessavel {

// Normal and CoinClone fly off at once; Box stays hidden for its panel; the others show at once.
enum class SingleRewardType {
    None = 0,
    Normal,
    CoinClone,
    Box,
    Spin,
    SpinJackpot,
    CollectActivity,
    CollectActivityReward
};

class SingleReward : public BaseMonoBehaviour {
public:
    static constexpr const char* kIdleState = "SingleReward";
    static constexpr float kBoxClickDelay = 0.15f;
    static constexpr float kFlySeconds = 0.5f;

    engine::Ref<engine::RectTransform> root;
    engine::Ref<engine::GameObject> itemObj;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Image> itemIconImg;
    engine::Ref<engine::Text> itemNumText;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Image> _headBg;
    engine::Ref<engine::Image> _headImage;
    engine::Ref<engine::Image> _headFrameImage;
    engine::Ref<engine::Image> _headFramePieceImage;

    // The request form: none resets the view and does nothing else.
    void SetData(const RewardConfig* reward, SingleRewardType type, std::function<void()> flyCallback,
                 float delay, bool inChristmas);
    // The item form: draws, and pays unless this request has been paid already.
    void SetData(int itemId, int count, std::int64_t time, int goldIconIndex);
    void SetFrameColor(engine::Color bg, engine::Color piece);
    void SetRootScale(float scale);
    void SetRootScale(engine::Vector3 scale);
    // 0.15 s later the view flies to `worldPosition`.
    void BoxClicked(engine::Vector3 worldPosition);
    void RewardFly();
    void PlayGetCoin();
    void SetRewardOpacity(float opacity, std::optional<float> seconds = std::nullopt);
    void RunFadeInAction(float seconds);
    // Along the cubic curve from here with controls here + (160, 160) and the end itself.
    void FlyToEndPos_bezier(engine::Vector3 localEnd, float seconds);
    void Reset();

    const std::optional<RewardConfig>& GetRewardConfig() const { return rewardCfg; }
    engine::GameObject* GetTarget() const { return nullptr; }
    int itemId() const { return _itemId; }
    int itemNumValue() const { return _itemNumValue; }
    bool isNormal() const { return _isNormal; }
    bool paid() const { return _paid; }
    // The next SetData shows a reward its owner has paid already (the gift box pays its whole set
    // as one payment): it is drawn, not paid again.
    void ShowPaidAlready() { _prepaid = true; }
    const RewardDrawing& drawing() const { return _drawing; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnDestroy() override;

private:
    void ApplyDrawing(int goldIconIndex);
    void ReleasePicture();
    engine::Sprite* IconSprite(const RewardIcon& icon);

    std::optional<RewardConfig> rewardCfg;
    SingleRewardType curRewardType = SingleRewardType::None;
    bool _isNormal = true;
    bool inChristmas = false;
    std::function<void()> flyCallback;
    float curDelay = 0;
    int _itemId = 0;
    int _itemNumValue = 0;
    std::int64_t _itemTime = 0;
    bool _paid = false;
    bool _prepaid = false;
    bool _inRequest = false;
    RewardDrawing _drawing;
    engine::Vector3 _flyEndPosition{0, 0, 0};
    std::string _pictureKey;
    std::optional<engine::Color> _frameBgColor, _framePieceColor;
    std::optional<engine::Vector2> _countBase;
    engine::Tween _fly, _fade, _delayed;
};

void RegisterGiftBoxComponents();

}  // namespace tessavel
