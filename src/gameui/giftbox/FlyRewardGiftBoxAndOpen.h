#pragma once
// The full-screen panel that pays a reward set with a show: the caller's chest flies to the middle
// and opens, the rewards pop out into a fan (the set paid as they start to pop, with the owner's
// mark that it was granted, as one payment), and the collect button sends
// them to their counters (gold through the panel's coin burst); avatar, frame and gallery rewards
// then get their own panels, one at a time, and the panel closes.
//
//   UIManager::Instance().ShowPanelAsync(giftbox::kPanelName, {}, false, {}, onClosed, [&](UIPanel* p) {
//       auto* box = static_cast<FlyRewardGiftBoxAndOpen*>(p);
//       box->ShowRewardLayer(false, false, chestCopy, rewards, {});
//       box->SetTitle(title, false);
//   });
//
// Every reward is paid exactly once, also one whose view could not be made; a special panel that
// cannot open counts as closed.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/Template.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/text/Text.h"
#include "gamedata/game/Payment.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIPanel.h"
#include "framework/widgets/GameToolsUi.h"
#include "base/rewards/RewardConfig.h"
#include "base/data/ItemType.h"

namespace tessavel {

class CoinEffect;
class CoinBar;
class SingleReward;

namespace giftbox {
inline constexpr const char* kPanelName = "FlyRewardGiftBoxAndOpen";
inline constexpr const char* kHeadAndFramePanel = "GetHeadAndFrameUIPanel";
inline constexpr const char* kGalleryPanel = "GetGalleryUIPanel";
inline constexpr const char* kFlyLandSound = "MainScene/Area_Chest_Fly_Land";
inline constexpr const char* kOpenSound = "MainScene/Area_Chest_Open";
inline constexpr const char* kPropAppearSound = "MainScene/SFX_PropAppear";
inline constexpr const char* kActiveAnimation = "active";
inline constexpr const char* kOpenAnimation = "Open";
inline constexpr const char* kGlowAnimation = "Open_1";
inline constexpr const char* kLightAnimation = "light";
inline constexpr const char* kDisappearTrigger = "GiftBoxDisAppear";

inline constexpr float kBackdropAlpha = 0.9f;
inline constexpr float kBackdropSeconds = 0.3f;
inline constexpr float kLandSoundDelay = 0.6f;
inline constexpr float kFlightSeconds = 0.65f;
inline constexpr float kFlightScaleSeconds = 0.62f;
inline constexpr engine::Vector3 kFlightControl{100, 350, 0};
inline constexpr float kPopDelay = 0.21f;
inline constexpr float kPopStagger = 0.08f;
inline constexpr float kButtonDelay = 1.05f;
inline constexpr float kButtonSeconds = 0.2f;
inline constexpr float kFanSeconds = 0.33f;
inline constexpr float kFanScaleSeconds = 0.18f;
inline constexpr float kFanRootScale = 0.86f;
inline constexpr float kFanStartScale = 0.24f;
inline constexpr float kChristmasFanShift = 50.0f;
inline constexpr float kIdleStartSpan = 0.4f;
inline constexpr float kTextFadeSeconds = 0.2f;
inline constexpr float kCollectDelay = 0.25f;
inline constexpr float kFlyAwayWait = 0.25f;
inline constexpr float kFlyAwayStagger = 0.2f;
inline constexpr float kItemLandSeconds = 0.65f;
inline constexpr float kEndWait = 0.45f;
inline constexpr float kEndFadeSeconds = 0.25f;
inline constexpr float kEndButtonScale = 0.2f;
inline constexpr float kCoinTail = 0.25f;
inline constexpr float kCoinStartScale = 1.5f;
inline constexpr float kCoinDistanceScale = 2.0f;
inline constexpr float kCoinBarFadeDelay = 1.0f;
inline constexpr float kCoinBarFadeSeconds = 0.5f;
inline constexpr float kLongScreenLayerScale = 1.1f;
inline constexpr float kLongScreenTitleRaise = 110.0f;
inline constexpr engine::Vector3 kTipButtonPosition{0, -631, 0};
inline constexpr float kLongScreenButtonDrop = 129.0f;
inline constexpr float kLongScreenTipDrop = 81.0f;

// Avatars, frames and gallery pictures get their own panel after collecting (outside the
// Christmas look, where they are shown in the chest too).
bool IsSpecialReward(int itemId);
// The point of the chest's flight at t on the quadratic curve through the fixed control point.
engine::Vector3 FlightPoint(engine::Vector3 start, engine::Vector3 end, float t);
}  // namespace giftbox

// Payload of "UpdateGetHeadAndFrameData", for the avatar and frame panel.
struct GetHeadAndFrameData {
    ItemType itemType = ItemType::Head;
    int Id = 0;
    bool NewColor = false;
    engine::Color FrameBgColor;
    engine::Color FramePieceColor;
};

class FlyRewardGiftBoxAndOpen : public UIPanel {
public:
    enum class Stage { Waiting, FlyingIn, Open, Shown, Collecting, SpecialPanels, Closed };

    engine::Ref<engine::Image> blackBgImg;
    engine::Ref<engine::RectTransform> rewardBoxLayer;
    engine::Ref<engine::RectTransform> giftBoxMask;
    engine::Ref<engine::Button> getRewardBtn;
    engine::Ref<CoinEffect> coinEffect;
    engine::Ref<CoinBar> coinBar;
    engine::Ref<engine::CanvasGroup> _coinBarCanvasGroup;
    engine::Ref<engine::Text> _titleText;
    engine::Ref<engine::CanvasGroup> _titleCanvasGroup;
    engine::Ref<engine::Text> _tipText;
    engine::Ref<engine::CanvasGroup> _tipCanvasGroup;

    void SetFrameColor(engine::Color bg, engine::Color piece);
    // Starts the show with `chest` (moved into the panel); without one nothing starts.
    // As the rewards start to pop they are paid, with the mark `grant` applies (that the owner's
    // reward was granted, in the records it names), as one payment (gamedata/game/Payment.h).
    void ShowRewardLayer(bool inHelp, bool inChristmas, engine::GameObject* chest, const RewardConfigSet& set,
                         std::function<void(PaidRecords&)> grant);
    // The same show for a set its owner has already paid (with the mark of what it paid for, as one
    // payment): nothing is paid here, the rewards only pop, fly and get their panels.
    void ShowPaidRewardLayer(bool inHelp, bool inChristmas, engine::GameObject* chest, const RewardConfigSet& set);
    bool paysRewards() const { return !_paidAlready; }
    void SetTitle(const std::string& title, bool longScreenAdjust);
    void SetTip(const std::string& tip, bool longScreenAdjust);
    void ShowBlackBgImg();
    void PreLoadAssets() {}
    // The collect button's step; a tap before the button shows or after the first does nothing.
    void OnGetRewardBtnClick();

    Stage stage() const { return _stage; }
    bool isClicked() const { return _isClicked; }
    const std::vector<RewardConfig>& commonRewards() const { return _commonRewardList; }
    const std::deque<RewardConfig>& specialRewards() const { return _specialRewardConfigs; }
    const std::vector<engine::Ref<SingleReward>>& singleRewards() const { return _singleRewardList; }
    engine::GameObject* chest() const { return _chest.get(); }
    engine::GameObject* glowCopy() const { return _rewardBoxSpineAniMask.get(); }
    float chestRestY() const { return _posY; }
    // The special panels opened so far, by name, in order.
    const std::vector<std::string>& specialPanelsOpened() const { return _specialOpened; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDestroy() override;
    // The back key is not handled: the show runs to its end.
    void DoKeyBack(int64_t) override {}

private:
    engine::Routine ChestFlight();
    void OpenChest();
    void PopRewards();
    void PopOne(size_t index);
    void PayCommonRewards();
    void ShowBoxRewards(SingleReward* view, size_t index);
    void ShowCollectButton();
    void StartCollecting();
    engine::Routine FlyAway();
    void CollectOne(size_t index);
    void RestartBubble();
    void FadeTexts(float alpha);
    engine::Routine OpenSpecialPanel(RewardConfig reward);
    void Close();

    bool _inHelp = true;
    bool _inChristmas = false;
    bool _paidAlready = false;
    bool _isClicked = false;
    bool _buttonReady = false;
    bool _titleShown = false;
    bool _tipShown = false;
    bool _coinsFly = false;
    int _coinBurstsRunning = 0;
    Stage _stage = Stage::Waiting;
    std::optional<RewardConfigSet> rewardConfigSet;
    std::vector<RewardConfig> _commonRewardList;
    std::deque<RewardConfig> _specialRewardConfigs;
    // One slot per common reward: its view, or none when the view could not be made.
    std::vector<engine::Ref<SingleReward>> _singleRewardList;
    engine::Ref<engine::GameObject> _chest;
    engine::Ref<engine::SkeletonGraphic> rewardBoxSpineAni;
    engine::Ref<engine::Animator> _chestStateAnimation;
    engine::Ref<engine::GameObject> _rewardBoxSpineAniMask;
    std::shared_ptr<engine::Template> _rewardTemplate;
    engine::Vector3 startPos{0, 0, 0};
    engine::Vector3 endPos{0, 0, 0};
    float _posY = 0;
    std::function<void(PaidRecords&)> _grant;
    std::optional<BubbleAnimData> _bubbleAnimData;
    std::optional<engine::Color> _frameBgColor, _framePieceColor;
    std::vector<std::string> _specialOpened;
};

void RegisterGiftBoxPanelComponents();

}  // namespace tessavel
