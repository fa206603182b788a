#pragma once
// "WaBaoBuyMagicWandUIPanel", the dig event's wand shop: one wand for a video, one for 100 gold,
// the next level of the main path (where wands are earned), and the theme's store packs of wands
// and gold on pages that snap one at a time, with their dots. The packs' pages are `WaBaoBuyChild`
// cells of the templates "Widgets/WabaoBuy_<pack>". The video's wand is paid by WaBaoVideoWands,
// the packs' by the purchase flow. Themed by the running dig theme; any other closes it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ShineSweep.h"
#include "framework/EventManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/RecyclingList.h"
#include "framework/ui/UIPanel.h"
#include "monetization/iap/IapSeams.h"

namespace tessavel {


class PageDotManager;

namespace wabao {
// The running theme's product of a pack tier (the purchase catalogue's shortcuts); empty for none.
std::string WandProduct(IEventThemeProducts::WandTier tier);
// Its price as the store shows it, and as a decimal number; none until the store reported it.
std::optional<std::string> WandPrice(IEventThemeProducts::WandTier tier);
std::optional<std::string> WandDecimalPrice(IEventThemeProducts::WandTier tier);
// Starts its purchase through the store; a theme without the product shows tip 1000024.
void BuyWandPack(IEventThemeProducts::WandTier tier);
}  // namespace wabao

// The pack pages' scroll view: tells its owner when a drag ends.
class WaBaoPackScroll : public engine::ScrollRect {
public:
    std::function<void()> onEndDrag;
    void OnEndDrag(engine::PointerEventData& e) override;
};

// One pack page.
class WaBaoBuyChild : public RecyclingListCell {
public:
    engine::Ref<engine::Image> _itemBuyItemBgImage, _itemBuyItemBoxImage;
    engine::Ref<LocalizationText> _itemMagicWandText, _itemGoldText, _itemCostText, _itemPreCostText, _itemTipText;
    engine::Ref<engine::Button> _itemBtn;
    engine::Ref<engine::RectTransform> _discountItem;
    engine::Ref<LocalizationText> _discountText;
    // Optional: a light swept over the pack every 5 s.
    engine::Ref<engine::ShineSweep> _shinyEffectForUgui;
    std::string packType;
    static constexpr const char* kShineInvoke = "PlaySaoguangAnim";

    void StartChild(const std::string& type);
    // Prices and discount from the store.
    void UpdateShow();
    void OnBuy();
    // One sweep, when the page is shown.
    void PlaySaoguangAnim();
    bool started() const { return !packType.empty(); }


protected:
    void OnDestroy() override;

private:
    engine::AssetHandle<engine::Asset> _itemBuyItemBgHandle, _itemBuyItemMagicWandHandle;
};

class WaBaoBuyMagicWandUIPanel : public UIPanel, public IRecyclingListDataSource {
public:
    static constexpr const char* kPanelName = "WaBaoBuyMagicWandUIPanel";
    static constexpr const char* kPageTemplatePrefix = "Widgets/WabaoBuy_";
    static constexpr float kPageWidth = 1080.0f;
    static constexpr float kSnapSeconds = 0.25f;

    engine::Ref<engine::Button> _closeBtn;
    engine::Ref<engine::CanvasGroup> _coinBarCanvasGroup;
    engine::Ref<engine::RectTransform> _root;
    engine::Ref<engine::Image> _titleBgImage, _topBgImage;
    engine::Ref<engine::RectTransform> _titleText_10000, _titleText_10001, _titleText_10002;
    engine::Ref<engine::Button> _jumpLevelBtn;
    engine::Ref<LocalizationText> _jumpLevelText;
    engine::Ref<engine::Image> _item2MagicWandImage, _item3MagicWandImage;
    engine::Ref<engine::RectTransform> _item2MagicWandIcon, _item3MagicWandIcon;
    engine::Ref<engine::Button> _watchAdBtn, _costGoldBtn;
    engine::Ref<engine::RectTransform> _watchAdNoraml, _watchAdLoading, _watchAdCDText;
    engine::Ref<LocalizationText> _costGoldText;
    engine::Ref<engine::RectTransform> _scrollViewRectTransform;
    engine::Ref<RecyclingList> loopListView;
    engine::Ref<PageDotManager> dotManager;
    std::vector<std::string> source;

    void ClosePanel();
    void UpdateWatchADBtnShow();
    void OnWatchAdBtn();
    void OnCostGoldBtn();
    void OnJumpLevelBtn();
    // The "+ n" pop at an anchor.
    void ShowGetItemAnim(engine::RectTransform* parent, int count);

    // The pack list.
    void OnEndDrag();
    void SnapTo(int index);
    void UpdateAllDots();
    void OnDotClicked(int index);
    // The page nearest to the snap point (the viewport's left edge).
    int NearestIndex() const;

    // IRecyclingListDataSource
    int GetNumberOfCells(RecyclingList&) override { return int(source.size()); }
    float GetCellViewSize(RecyclingList&, int) override { return kPageWidth; }
    RecyclingListCell* GetCellView(RecyclingList& list, int dataIndex, int cellIndex) override;

    // Read-outs for tests.
    bool checkRvLoading() const { return _checkRvLoading; }
    int curNearest() const { return _curNearest; }
    int pops() const { return _pops; }
    bool closing() const { return _closing; }


protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;
    void DoKeyBack(int64_t) override { ClosePanel(); }

private:
    void OnRefreshIapData(const EventObject&);
    void OnRefreshGetMagicWand(const EventObject&) { UpdateWatchADBtnShow(); }
    void OnCloseEvent(const EventObject&);
    void OnVideoPaid();
    void ApplyTheme(int theme);
    void BindList();

    bool _checkRvLoading = false;
    bool _closing = false;
    int _curNearest = -1;
    int _pops = 0;
    engine::Tween _snap;
    std::shared_ptr<engine::Template> _loaderGetPropAnimHandle;
    std::vector<std::pair<std::string, std::shared_ptr<engine::Template>>> _pageTemplates;
    engine::AssetHandle<engine::Asset> _titleBgHandle, _topBgImageHandle;
};

// Registers the shop's components for templates and clones, and its code-built templates
// ("Main/WaBaoBuyMagicWandUIPanel" and the three pack pages).
void RegisterWaBaoShopTemplates(engine::AssetStore& store);

}  // namespace tessavel
