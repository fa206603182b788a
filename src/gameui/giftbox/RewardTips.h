#pragma once
// The reward tooltip that lists a set's contents above a chest or reward box (RewardBoxContentTip)
// and its rows (OneRewardTip). A tooltip builds its rows once per set, shows only when all are
// loaded and hides itself after `autoHideTime` seconds.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/BaseMonoBehaviour.h"
#include "base/rewards/RewardConfig.h"
#include "gameui/giftbox/RewardDrawing.h"

namespace tessavel {

class ResQueue;

class OneRewardTip : public BaseMonoBehaviour {
public:
    engine::Ref<engine::Image> rewardIcon;
    engine::Ref<engine::Image> _headBg;
    engine::Ref<engine::Image> _headImage;
    engine::Ref<engine::Image> _headFrameImage;
    engine::Ref<engine::Image> _headFramePieceImage;
    engine::Ref<engine::GameObject> unLimitIon;
    engine::Ref<engine::Text> countText;
    engine::Ref<engine::Text> countOutLineText;
    int iconStyle = 0;

    // Draws the row, then calls `callback` (may be empty). A negative style keeps the stored one.
    void Init(const RewardConfig& reward, int style, std::function<void()> callback, bool inChristmas);
    void SetFrameColor(engine::Color bg, engine::Color piece);
    const RewardDrawing& drawing() const { return _drawing; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnDestroy() override;

private:
    void ReleasePicture();

    RewardDrawing _drawing;
    std::string _pictureKey;
    std::optional<engine::Color> _frameBgColor, _framePieceColor;
    std::optional<engine::Vector2> _headBgBase;
};

class RewardBoxContentTip : public BaseMonoBehaviour {
public:
    static constexpr float kShowScale = 1.2f;
    static constexpr float kShowSeconds = 0.2f;
    static constexpr float kHideSeconds = 0.15f;
    static constexpr float kChristmasPadding = 80.0f;

    engine::Ref<engine::RectTransform> rewardBg;  // the row container
    float autoHideTime = 2.0f;                    // 0 or less: no auto-hide

    void Init(const RewardConfigSet& set, bool show, bool inChristmas);
    void Show();
    // Places the tooltip at `worldPosition` (in its parent) plus `offset`, then shows it.
    void Show(engine::Vector3 worldPosition, engine::Vector3 offset);
    void Hide();
    void ToggleShow();
    void SetContentOffset(engine::Vector3 localPosition);
    void SetFrameColor(engine::Color bg, engine::Color piece);
    bool IsPreLoadEnd() const { return isPreloadEnd; }
    bool IsOnShow() const { return isOnShow; }
    void UnloadAssets();
    // Rows made for the current set.
    int rowsBuilt() const { return _rowsBuilt; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void RemoveRows();
    void LoadEnded();

    bool isOnShow = false;
    bool isPreloadEnd = false;
    bool _showAsked = false;
    std::optional<RewardConfigSet> curRewardConfigSet;
    std::shared_ptr<ResQueue> queue;
    std::optional<engine::Color> _frameBgColor, _framePieceColor;
    engine::Tween _scale, _autoHide;
    int _rowsBuilt = 0;
    int _generation = 0;
    bool _templateUsed = false;
};

}  // namespace tessavel
