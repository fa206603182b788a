#pragma once
// The board's event card "MonopolyCardUIPanel": the drawn event (points, Back or dice) revealed on
// a card; the player continues with a tap once the reveal has played, or, while the board rolls by
// itself, the card closes 0.5 s after it. Its callback, which lets the board go on, runs once.
// Beside it, the event's views that nothing opens yet: the older card widget `MonopolyEventCard`,
// the decoration flight "MonopolyNewItem" with its curve `Bezier`, the how-to-play page
// "MonopolyTipView", the last-chance prompt "MonopolyLastChanceView" and the notice
// "MonopolyWaitStartView".
#include <functional>
#include <memory>
#include <vector>

#include "base/data/MonoPolyType.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/assets/ResourceManager.h"
#include "framework/ui/UIPanel.h"

namespace tessavel {

class MonopolyCardUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "MonopolyCardUIPanel";
    static constexpr const char* kAtlas = "SpriteAtlas/Christmas";
    static constexpr const char* kSound = "Assets/Monopoly/AddressableAsset/AudioCDN/QuestionMark_Flop";

    engine::Ref<engine::Button> _closeBtn;
    engine::Ref<engine::CanvasGroup> _showTarget;
    engine::Ref<engine::CanvasGroup> _bgCanvasGroup;
    engine::Ref<engine::SkeletonGraphic> _anim;
    engine::Ref<engine::Image> _topImage;
    engine::Ref<engine::Text> _tipText;
    engine::Ref<engine::GameObject> _normalNode;
    engine::Ref<engine::GameObject> _timeNode;
    engine::Ref<engine::GameObject> _moneyIcon;
    engine::Ref<engine::GameObject> _diceIcon;
    engine::Ref<engine::Text> countText;
    engine::Ref<engine::CanvasGroup> _tipCanvasGroup;
    std::function<void()> _callback;
    bool _autoClick = false;

    // The card of `type` with `num` (points or dice); `autoClick` closes it by itself.
    void SetData(int type, int num, bool autoClick, std::function<void()> callback);
    void ClosePanel();
    // The card's button: closes it unless it closes by itself.
    void Close();

    bool revealed() const { return revealed_; }

protected:
    void Start() override;
    void DoKeyBack(int64_t) override;
    void OnDestroy() override;

private:
    void Revealed();
    bool revealed_ = false;
    bool closed_ = false;
};

// The older card widget, kept for the layouts that carry it.
class MonopolyEventCard : public AssetBehaviour {
public:
    engine::Ref<engine::Text> mCardTitle, mCardRewardNum, mCardDes, mContinueTxt;
    engine::Ref<engine::GameObject> mCardDice, mCardMoney, mCardRewardContent, mCard, mCardClock;
    engine::Ref<engine::Image> mIcon, mMask;
    engine::Ref<engine::Button> mHideCardBtn;
    engine::Ref<engine::SkeletonGraphic> mCardSpine;
    engine::Ref<engine::Transform> mCardUI;
    engine::Ref<engine::CanvasGroup> mContinueCG;
    engine::Sequence mYoyoSeq;
    std::function<void()> mCallback;
    engine::Sequence seqHide;
    bool isOpen = false;

    void SetCard(int type, int num, std::function<void()> callback);
    void ShowCard();
    void HideCard();

protected:
    void Start() override;
    void OnDisable() override;
};

// A curve through control points sampled `Quality` times; the samples crowd towards the end.
class Bezier {
public:
    int Quality = 100;

    void CalculatePath(std::vector<engine::Vector3> points);
    static engine::Vector3 BezierLogic(std::vector<engine::Vector3>& points, float t);
    const std::vector<engine::Vector3>& GetPath() const { return _pointList; }
    void Destroy() { _pointList.clear(); }

private:
    std::vector<engine::Vector3> _pointList;
};

class MonopolyNewItem : public UIPanel {
public:
    static constexpr const char* kPanelName = "MonopolyNewItem";

    engine::Ref<engine::CanvasGroup> _maskBg;
    engine::Ref<engine::Transform> _particle;
    engine::Ref<engine::Image> newIcon;

    void SetDataForChristmas(int level, engine::Vector3 startPosition, std::function<void()> callback);
    void SetDataForSaveDog(int level, engine::Vector3 startPosition, engine::Vector3 lastEndPosition,
                           std::function<void()> callback);
    // The curve's points after the 1-unit thinning.
    static std::vector<engine::Vector2> FlightPoints(engine::Vector2 startPos, engine::Vector2 endPos);

private:
    engine::Routine Flight(engine::Vector3 startPosition, bool saveDog, engine::Vector3 lastEndPosition,
                           std::function<void()> callback);
    engine::Vector3 LocalOf(engine::Vector3 world) const;
};

class MonopolyTipView : public UIPanel {
public:
    static constexpr const char* kPanelName = "MonopolyTipView";

    std::vector<engine::Ref<engine::Transform>> _steps, _stepTexts, _arrows;
    engine::Ref<engine::RectTransform> _continueLine;
    engine::Ref<engine::Button> _closeBtn;

protected:
    void Awake() override;
    void Start() override;
    void DoKeyBack(int64_t) override { Close(); }

private:
    void Close();
    bool closed_ = false;
};

class MonopolyLastChanceView : public UIPanel {
public:
    static constexpr const char* kPanelName = "MonopolyLastChanceView";

    engine::Ref<engine::Button> _closeBtn, _giveUpBtn, _mergeBtn;
    engine::Ref<engine::Text> _mergeBoxCountText;

    void SetMergeCallback(std::function<void()> callback) { merge_ = std::move(callback); }

protected:
    void Start() override;
    void DoKeyBack(int64_t) override { Close(true); }

private:
    void Close(bool withCallback);
    std::function<void()> merge_;
    bool closed_ = false;
};

class MonopolyWaitStartView : public UIPanel {
public:
    static constexpr const char* kPanelName = "MonopolyWaitStartView";

    engine::Ref<engine::Button> _closeBtn, _greatBtn;
    engine::Ref<engine::GameObject> _tipText;

protected:
    void Start() override;
    void DoKeyBack(int64_t) override { Close(); }

private:
    void Close();
};

}  // namespace tessavel
