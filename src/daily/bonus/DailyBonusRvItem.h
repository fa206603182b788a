#pragma once
// One slot of the daily bonus's video ladder. Slot i is claimable while i slots of the cycle are
// claimed; its button plays a rewarded video, and only the video's success event
// ("DailyBonusRVLoadSuccess") claims it. The claim records the slot and pays its reward in one
// payment; the coin flight (slots 0 to 2, through the panel) and the floating "+ 1" of the hint
// (slot 3) only show what was paid.
#include <cstdint>

#include <memory>

#include "base/data/ItemType.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/ui/BaseMonoBehaviour.h"
#include "framework/widgets/CircleOutline.h"
#include "framework/widgets/GameToolsUi.h"

namespace tessavel {

class FragmentData;

// Payload of "DialyBonusGetCoint": where the coins start and how many fly.
struct DailyCoinFlayData {
    engine::Ref<engine::RectTransform> StartTransform;
    int Count = 0;
};

class DailyBonusRvItem : public BaseMonoBehaviour {
public:
    static constexpr float kClaimDelay = 0.1f;
    static constexpr float kHintCreditDelay = 0.5f;
    static constexpr float kGetPropScale = 1.2f;
    static constexpr const char* kGetPropKey = "Widgets/GetPropItem";

    engine::Ref<engine::Image> _bgImage;
    engine::Ref<engine::Image> _progressNextPointImage;
    engine::Ref<engine::Image> _pregressComplateImage;
    engine::Ref<engine::Image> _bonusImage;
    engine::Ref<engine::CanvasGroup> _bgCanvasGroup;
    engine::Ref<engine::Text> _rvCointText;
    engine::Ref<engine::Text> _overText;
    engine::Ref<engine::Button> _getButton;
    engine::Ref<engine::GameObject> _adNormal;
    engine::Ref<engine::GameObject> _adLock;
    engine::Ref<engine::GameObject> _adLoading;
    int _index = 0;

    void UpdateProgress(bool withAnim, ThemeType themeType);
    void SetBgImageSprite(engine::Sprite* sprite);
    // The get button's action: a video when one is ready, else (developer runs only) the switch
    // that pays without one.
    void OnGetClick();

    bool checkRvLoading() const { return _checkRvLoading; }
    bool claimPending() const { return _claimPending; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnRvLoadSuccess(const EventObject&);
    void DoAddItemCount();
    void ShowGetItemAnim(ItemType itemType, int count);
    int Claimed() const;

    FragmentData* _fragmentData = nullptr;
    std::shared_ptr<engine::Template> _loaderGetPropAnimHandle;
    bool _checkRvLoading = false;
    bool _claimPending = false;
};

}  // namespace tessavel
