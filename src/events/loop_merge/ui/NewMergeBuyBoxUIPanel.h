#pragma once
// The merge event's box shop: a play-a-level button (the next main-path level, or the stage mode
// once the path is done), one box for a rewarded video, and the theme's box packs for money on a
// snapping carousel of pack cards with page dots. A pack is bought through the purchase seam; its
// boxes arrive through the purchase flow's grant (applied once per order and written with it).
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShineSweep.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/RecyclingList.h"
#include "framework/ui/UIPanel.h"

namespace tessavel {

class PageDotManager;

// One pack card of the carousel.
class NewMergeBuyChild final : public RecyclingListCell {
public:
    engine::Ref<engine::Image> _bgImage;
    engine::Ref<engine::Image> _iconImage;
    engine::Ref<LocalizationText> _tipText;
    engine::Ref<engine::Text> _boxCountText;
    engine::Ref<engine::Text> _goldCountText;
    engine::Ref<engine::Text> _priceText;
    engine::Ref<engine::Text> _oldPriceText;
    engine::Ref<LocalizationText> _discountText;
    engine::Ref<engine::RectTransform> _discountBadge;
    engine::Ref<engine::Button> _buyBtn;
    engine::Ref<engine::ShineSweep> _shine;

    // Once, when the card is first made: the pack, the theme's art, the counts and the prices.
    void StartChild(const std::string& packType);
    // Every time the list shows the card: the prices again.
    void UpdateShow();
    void PlaySaoguangAnim();
    // The card's buy button: the pack's product through the purchase seam.
    void OnBuy();
    const std::string& packType() const { return _packType; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Sprite* Keep(const std::string& relative);
    std::string _packType;
    std::vector<std::pair<std::string, std::shared_ptr<engine::Asset>>> _sprites;
};

class NewMergeBuyBoxUIPanel final : public UIPanel, public IRecyclingListDataSource {
public:
    static constexpr const char* kPanelName = "NewMergeBuyBoxUIPanel";
    static constexpr const char* kIgnoreTouchPanel = "IgnoreTouchPanel";
    static constexpr const char* kStagePanel = "CompAllLevelGamePlayUIPanel";
    static constexpr const char* kGetItemTemplate = "Widgets/GetPropItem";

    engine::Ref<engine::Button> _closeBtn;
    engine::Ref<engine::RectTransform> _content;
    engine::Ref<engine::Image> _titleStrip;
    std::vector<engine::Ref<engine::GameObject>> _titleTexts;  // styles 20000 to 20003
    engine::Ref<engine::Image> _topFrame;
    engine::Ref<engine::Button> _levelBtn;
    engine::Ref<engine::Image> _levelBtnImage;
    engine::Ref<engine::Text> _levelText;
    engine::Ref<engine::Button> _videoBtn;
    engine::Ref<engine::GameObject> _videoReady;
    engine::Ref<engine::GameObject> _videoLoading;
    engine::Ref<engine::Text> _videoCdText;
    engine::Ref<engine::Image> _videoBoxImage;
    engine::Ref<RecyclingList> _list;
    engine::Ref<engine::RectTransform> _listRect;
    engine::Ref<PageDotManager> _dots;

    // ---- The list's data source ----
    int GetNumberOfCells(RecyclingList& list) override;
    float GetCellViewSize(RecyclingList& list, int dataIndex) override;
    RecyclingListCell* GetCellView(RecyclingList& list, int dataIndex, int cellIndex) override;

    void OnLevelBtnClick();
    void OnVideoBtnClick();
    void UpdateWatchADBtnShow();
    // The video offer's cooldown until `endMs`: the offer stops taking taps and counts down, and
    // comes back once the time has passed. The shop applies no cooldown of its own to video boxes
    // (nothing here starts one); UpdateWatchADBtnShow stops a running one.
    void StartCDTime(std::int64_t endMs);
    void UpdateCDTime();
    void ClosePanel();
    // Moves the carousel to the card (at once, or gliding there).
    void SnapTo(int index, bool glide = true);

    const std::vector<std::string>& packs() const { return _packs; }
    int themeId() const { return _themeId; }
    int currentCard() const { return _current; }
    bool waitingForVideo() const { return _waiting; }
    bool coolingDown() const { return _cdEndMs != 0; }
    engine::GameObject* lastFlourish() const { return _lastFlourish.get(); }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;
    void DoKeyBack(std::int64_t) override { ClosePanel(); }

private:
    void OnVideoReward(const EventObject&);
    void OnRefreshIap(const EventObject&);
    void OnCloseAtOnce(const EventObject&);
    void OnRefreshVideo(const EventObject&);
    void ShowGetItemAnim(engine::RectTransform* at, int count);
    void LogEvent(const char* way);
    void Redots();
    float Pitch() const;

    int _themeId = 0;
    std::vector<std::string> _packs;
    std::shared_ptr<engine::Template> _cardTemplates[3];
    std::shared_ptr<engine::Template> _getItemTemplate;
    engine::Ref<engine::GameObject> _lastFlourish;
    std::vector<std::pair<std::string, std::shared_ptr<engine::Asset>>> _sprites;
    bool _waiting = false;
    std::int64_t _cdEndMs = 0;  // 0: no cooldown running
    bool _closed = false;
    bool _wasDragging = false;
    int _current = 0;
    int _snapTarget = -1;
};

void RegisterNewMergeBuyBoxComponents();

}  // namespace tessavel
