#pragma once
// The merge event's end pop-up, opened by name by the home's end notice (and by the boards when
// the time runs out under them). "NewMergeEndShowState" tells it its state before it starts: the
// last chance (boxes or stashed items left; the start button goes back to the board) or the real
// end, which shows how far the player got along the theme's level strip and pays what the book
// and the board's gold still owe (one coin reward through the coin award, anything else through
// the gift box, the box flying out of the panel) before it closes. The opener's bool callback
// hears whether the player confirmed (the start button) or declined.
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UIPanel.h"
#include "framework/widgets/ImageWidgets.h"
#include "gamedata/records/ItemUtil.h"

namespace tessavel {

// The strip's progress bar: a value between 0 and `maxValue` fills the front picture that far.
class NewMergeEndSlider : public engine::Behaviour {
public:
    engine::Ref<engine::Image> fill;  // a horizontally filled picture
    float maxValue = 12;

    void SetValue(float value);
    float value() const { return _value; }

private:
    float _value = 0;
};

class NewMergeEndUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "NewMergeEndUIPanel";

    // One layout's level strip.
    struct StripSet {
        std::vector<engine::Ref<ChangeSprite>> levelIcons;
        engine::Ref<NewMergeEndSlider> slider;
        engine::Ref<engine::RectTransform> content;
        engine::Ref<engine::ScrollRect> contentRect;
        engine::Ref<engine::Image> progressBg;
        engine::Ref<engine::Image> progressFront;
    };

    engine::Ref<engine::Button> _closeBtn;
    engine::Ref<engine::CanvasGroup> _closeBtnCanvasGroup;
    std::array<engine::Ref<engine::Image>, 4> _titleBgImages;    // 20000 to 20003
    std::array<engine::Ref<engine::Image>, 4> _cutdownBgImages;  // 20001 to 20003 (slot 0 unused)
    engine::Ref<engine::Image> _bgImage;
    engine::Ref<engine::Image> _borderImage;
    engine::Ref<engine::GameObject> _endTip;
    engine::Ref<engine::GameObject> _lastChanceTip;
    engine::Ref<LocalizationText> _lastChanceTipText;
    engine::Ref<engine::Button> _startBtn;
    engine::Ref<LocalizationText> _startText;
    engine::Ref<engine::RectTransform> _progressRootTransform;
    engine::Ref<LocalizationText> _progressText;
    engine::Ref<engine::RectTransform> _progressTransform;
    engine::Ref<engine::RectTransform> _progressRewardTransform;
    engine::Ref<engine::GameObject> _progressRewardSingle;
    engine::Ref<engine::GameObject> _progressRewardBox;
    std::array<StripSet, 4> _strips;  // 20000 to 20003
    engine::Ref<engine::RectTransform> _rewardBoxRoot;
    engine::Ref<engine::GameObject> _rewardParticle;
    engine::Ref<engine::GameObject> _rewardRotateLight;

    void OnNewMergeEndShowState(const bool& lastChance);
    // Closes with `confirm` for the opener.
    void ClosePanel(bool confirm);
    // The close button and the back key (false), the start button (true): the rewards owed, then
    // the close.
    void CheckReceiveReward(bool confirm);
    void OnStartBtnClick() { CheckReceiveReward(true); }

    bool lastChance() const { return _lastChance; }
    bool realEnd() const { return _realEnd; }
    int themeId() const { return _themeId; }
    const StripSet* strip() const { return _strip; }
    engine::GameObject* loadedBox() const { return _boxOpen.get(); }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void DoKeyBack(std::int64_t) override { CheckReceiveReward(false); }

private:
    bool Dress();
    void DressStrip();
    void ShowRewardState();
    void LoadBox();
    // A box animation under `parent`; null (logged) when its skeleton cannot be loaded.
    engine::GameObject* MakeBox(engine::Transform* parent);
    void SetSliderPosX(bool haveReward);
    void ChangeTitleParticleParent();
    void PayCoins(const ItemData& coins, bool confirm);
    void PayWithGiftBox(const std::vector<ItemData>& rewards, bool confirm);
    engine::Sprite* KeepSprite(const std::string& relative);

    bool _confirm = false;
    bool _closing = false;
    bool _paying = false;
    bool _realEnd = false;
    bool _lastChance = false;
    bool _started = false;
    int _themeId = 0;
    StripSet* _strip = nullptr;
    std::vector<std::pair<std::string, std::shared_ptr<engine::Asset>>> _handles;
    std::shared_ptr<engine::Template> _boxTemplate;
    std::shared_ptr<engine::Template> _titleDecorationTemplate;
    engine::Ref<engine::GameObject> _boxOpen;
    engine::Ref<engine::GameObject> _titleParticle;
    engine::Ref<engine::GameObject> _titleSpineAnim;
};

void RegisterNewMergeEndComponents();

}  // namespace tessavel
