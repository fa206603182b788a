#pragma once
// The dig event's small panels. WaBaoNewTieZhi shows one sticker large: in its new-sticker form
// right after the player uncovered it on the dig screen ("UpdateNewWaBaoTieZhi": title and a
// continue button), or in its viewing form for a collected sticker of the book ("UpdateWaBaoTieZhi");
// WaBaoShowTieZhiInfo is the viewing form for the album. WaBaoTipView is the rules tip: three
// steps and a fourth line with the theme's pictures, shown in stages. WaBaoSingleAwardUIPanel shows
// a level's one award (already paid with the level's close) and plays its claim; FinishGetMagicWandUIPanel
// flies newly earned wands (already added) into a target. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/ui/UIPanel.h"
#include "framework/widgets/GameToolsUi.h"
#include "gameui/rewards/AwardPanels.h"

namespace tessavel {

class LocalizationText;
class CoinEffect;
class CoinBar;

// The sticker popup of both forms; `viewOnly` panels (the album's) answer only the viewing event.
class WaBaoTieZhiPopup : public UIPanel {
public:
    engine::Ref<engine::Button> _closeBtn;
    engine::Ref<engine::CanvasGroup> _closeBtnCanvasGroup;
    engine::Ref<engine::Button> continueBtn;
    engine::Ref<engine::Image> newIcon;
    engine::Ref<LocalizationText> _tipText;
    engine::Ref<engine::RectTransform> _title;
    engine::Ref<engine::GameObject> particle;
    engine::Ref<engine::RectTransform> titleRoot, coinRoot, _centerTransform;
    int _themeId = 0;
    bool canClose = false;

    void Close();
    void ClosePanel();
    const std::string& shownId() const { return _id; }
    bool newForm() const { return _newForm; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void DoKeyBack(int64_t) override { ClosePanel(); }
    void Fill(const std::string& id, bool newForm);
    virtual const char* PanelName() const = 0;

    engine::AssetHandle<engine::Asset> _spriteHandle;
    std::string _id;
    bool _newForm = false;
    bool _closed = false;
};

class WaBaoNewTieZhi final : public WaBaoTieZhiPopup {
public:
    static constexpr const char* kPanelName = "WaBaoNewTieZhi";

protected:
    void OnEnable() override;
    void OnDisable() override;
    const char* PanelName() const override { return kPanelName; }

private:
    void OnNew(const EventObject& id);
    void OnView(const EventObject& id);
};

class WaBaoShowTieZhiInfo final : public WaBaoTieZhiPopup {
public:
    static constexpr const char* kPanelName = "WaBaoShowTieZhiInfo";

protected:
    void OnEnable() override;
    void OnDisable() override;
    const char* PanelName() const override { return kPanelName; }

private:
    void OnView(const EventObject& id);
};

class WaBaoTipView final : public UIPanel {
public:
    static constexpr const char* kPanelName = "WaBaoTipView";
    static constexpr float kClosableAt = 1.6f;

    engine::Ref<engine::Button> _closeBtn;
    std::array<engine::Ref<engine::RectTransform>, 4> _titles;
    engine::Ref<engine::CanvasGroup> _titleCanvasGroup;
    std::array<engine::Ref<engine::Image>, 4> descImages;
    std::array<engine::Ref<engine::RectTransform>, 3> descs;
    std::array<engine::Ref<LocalizationText>, 4> descTexts;
    std::array<engine::Ref<engine::CanvasGroup>, 3> steps;
    std::array<engine::Ref<engine::CanvasGroup>, 2> arrows;
    engine::Ref<engine::CanvasGroup> rankImage;
    engine::Ref<engine::RectTransform> tipTrasnfrom;
    engine::Ref<engine::CanvasGroup> _tip;

    void Close() { ClosePanel(); }
    void ClosePanel();
    bool closable() const { return _closeBtn && _closeBtn->interactable(); }

protected:
    void Start() override;
    void OnDestroy() override;
    void DoKeyBack(int64_t) override { ClosePanel(); }

private:
    std::vector<engine::AssetHandle<engine::Asset>> _handles;
    bool _closed = false;
};

class WaBaoSingleAwardUIPanel final : public UIPanel {
public:
    static constexpr const char* kPanelName = "WaBaoSingleAwardUIPanel";

    engine::Ref<engine::CanvasGroup> _fadeBg, _titleCanvasGroup, _btnGroup;
    engine::Ref<engine::Button> _claimBtn;
    engine::Ref<LocalizationText> _itemCountText;
    engine::Ref<engine::CanvasGroup> _itemCountGroup;
    engine::Ref<engine::RectTransform> _itemParticle;
    engine::Ref<engine::RectTransform> _itemIcon;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::CanvasGroup> _itemCanvasGroup;
    engine::Ref<CoinBar> _coinBarScript;
    engine::Ref<engine::RectTransform> _coinBar;
    engine::Ref<CoinEffect> _coinEffect;
    engine::Ref<engine::RectTransform> _centerTransform;

    // Shows the award; the level's close has paid it already.
    void SetData(int id, int count);
    void OnClaim();
    void ClosePanel();
    int awardId() const { return _awardId; }
    int awardCount() const { return _awardCount; }
    bool inAnim() const { return _inAnim; }

protected:
    void Start() override;
    void OnDestroy() override;
    void DoKeyBack(int64_t) override { OnClaim(); }

private:
    void PlayGetCoinAnim();
    void PlayGetOtherAward();
    void HideClaimButton();

    std::optional<BubbleAnimData> _bubbleAnimData;
    std::vector<engine::Sequence> _totalSequenceList;
    int _awardId = 0;
    int _awardCount = 0;
    bool _inAnim = false;
    bool _closed = false;
};

class FinishGetMagicWandUIPanel final : public AwardPanelBase {
public:
    static constexpr const char* kPanelName = "FinishGetMagicWandUIPanel";
    static constexpr float kBadgeShift = 220.0f;
    static constexpr float kArrivalAt = 0.4f;
    static constexpr float kEndScale = 0.3f;
    static constexpr float kRemoveDelay = 0.5f;

    engine::Ref<engine::CanvasGroup> _countCanvasGroup;
    engine::Ref<engine::Image> _iconImage;

    void OnStart(const GetComboStruct& data);
    // The wands in the air (for tests).
    int wandsLaunched() const { return _launched; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FadeAndFly();
    engine::Routine StartFly(engine::Vector3 s, engine::Vector3 e, int count);

    GetComboStruct _data;
    engine::Sequence _badge;
    int _launched = 0;
};

void RegisterWaBaoPopupTemplates(engine::AssetStore& store);

}  // namespace tessavel
