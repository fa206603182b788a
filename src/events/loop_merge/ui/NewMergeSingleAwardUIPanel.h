#pragma once
// One reward of the collection book's completed page, a number of coins or a count of one item:
// credited as soon as it is shown (with the book's mark that the page is paid, as one payment), and
// collected on the claim button (or the back key) with the item flying into the button or the coins
// bursting into the coin bar before the panel closes. The book records the page in the close
// callback too.
#include <functional>
#include <optional>

#include "base/data/CollectionCaches.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UIPanel.h"
#include "framework/widgets/GameToolsUi.h"
#include "gamedata/game/Payment.h"

namespace tessavel {

class CoinBar;
class CoinEffect;

class NewMergeSingleAwardUIPanel final : public UIPanel {
public:
    static constexpr const char* kPanelName = "NewMergeSingleAwardUIPanel";
    static constexpr const char* kSound = "SoundCommon/FinishGetCoin";
    static constexpr const char* kAtlas = "SpriteAtlas/Common";

    engine::Ref<engine::CanvasGroup> _fadeBg;
    engine::Ref<engine::CanvasGroup> _titleCanvasGroup;
    engine::Ref<engine::CanvasGroup> _btnGroup;
    engine::Ref<engine::Button> _claimBtn;
    engine::Ref<LocalizationText> _itemCountText;
    engine::Ref<engine::RectTransform> _itemParticle;
    engine::Ref<engine::RectTransform> _itemRotateLight;
    engine::Ref<engine::RectTransform> _itemIcon;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::RectTransform> _coinBar;
    engine::Ref<CoinBar> _coinBarScript;
    engine::Ref<CoinEffect> _coinEffect;
    engine::Ref<engine::RectTransform> _tipTransform;
    engine::Ref<engine::RectTransform> _centerTransform;

    // What the opener records with the credit (the page paid), written with it; set before SetData.
    std::function<void(PaidRecords&)> PaidMark;

    // Shows the reward and credits it (coins without notice: the burst tells the counters).
    void SetData(int id, int count);
    // The claim button and the back key: the collection animation, once.
    void OnClaim();

    int awardId() const { return _awardId; }
    int awardCount() const { return _awardCount; }
    bool inAnim() const { return _inAnim; }
    bool credited() const { return _credited; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnDestroy() override;
    void DoKeyBack(std::int64_t) override { OnClaim(); }

private:
    void Credit();
    void Grow(engine::Transform* target, float delay);
    void CollectItem();
    void CollectCoins();
    void HideButtonGroup();
    void ClosePanel();

    int _awardId = 0;
    int _awardCount = 0;
    bool _inAnim = false;
    bool _credited = false;
    bool _closed = false;
    ListCache::List<engine::Sequence> _totalSequenceList;
    std::optional<BubbleAnimData> _bubbleAnimData;
};

void RegisterNewMergeSingleAwardComponents();

}  // namespace tessavel
