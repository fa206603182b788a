#pragma once
// The story map: every decoration chapter as a card on one RingList - the coming-soon card, then
// chapters 59 down to 1, and in first-unlock mode (chapter 1 just finished) an empty card at the
// end. It opens focused on the current chapter (or past it once the unlock was played), plays the
// glide to the next chapter's card and the first-unlock dimming, and closes by its close button or
// the back key (raising onCloseCall) or by "NotifyCloseStroyScrollMapAlert" (not raising it).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "framework/EventManager.h"
#include "framework/ui/UIPanel.h"
#include "home/storymap/RingList.h"
#include "home/storymap/StoryScrollMapCell.h"

namespace tessavel {

class StoryScrollMapAlert : public UIPanel {
public:
    static constexpr const char* kPanelName = "StoryScrollMapAlert";
    static constexpr const char* kIgnoreTouchPanel = "IgnoreTouchPanel";
    static constexpr const char* kGreyShader = "ImageGrey";
    static constexpr float kDefaultBannerHeight = 168.0f;
    static constexpr float kBottomRaiseNoBanner = 172.0f;
    // The bottom button's height and a margin, kept free under the list.
    static constexpr float kBottomButtonRoom = 130.0f;
    static constexpr float kTipCd = 1.0f;
    static constexpr float kGlideDelay = 0.5f;
    static constexpr float kDimDelay = 1.0f;
    static constexpr float kDimAlpha = 0.8f;
    static constexpr float kDimFade = 0.3f;
    static constexpr float kCloseDelay = 0.4f;
    static constexpr float kPhotoSeconds = 2.0f;
    static constexpr int kLastChapter = 59;

    engine::Ref<engine::GameObject> rootObj;
    engine::Ref<engine::RectTransform> _bg;
    engine::Ref<engine::RectTransform> cameraBg, scrollView, cameraFront;
    engine::Ref<RingList> scrollRinglist;
    engine::Ref<engine::Button> closeBtn, topBtn, bottomBtn;
    engine::Ref<engine::Animator> photoAnimator;
    engine::Ref<engine::Image> blackMask;
    std::optional<engine::Material> _greyMaterial;
    bool isFirstLock = false;
    bool DelayClose = false;
    std::vector<std::string> resPaths;
    std::map<std::string, std::function<void(const std::string&, engine::Sprite*)>> loadActionDic;
    std::map<std::string, engine::Sprite*> spriteDic;
    LoadSprite loadSprite;

    // Raised once and cleared when the player closes the map.
    std::function<void()> onCloseCall;

    // The opener's preparation before the map is opened; nothing to prepare.
    static void Preload(void* queue, bool isTakePhoto);
    void SetData(bool isPhoto);
    void ShowByPhoto(bool show);
    void HidePhotoMask();

    const std::function<void(int)>& UnLockCallback();
    // The unlock glide: 0.5 s later the list glides to idx; in first-unlock mode 1 s after that
    // the screen dims and the card at idx stays above the mask.
    void MoveToIndex(int idx);
    void SetScrollTipDisable(engine::GameObject* icon);
    void OnAdBannerHeightUpdate(const EventObject& data);
    void SaveSprites(const std::string& path, engine::Sprite* sprite);
    void PreLoadAssets() {}
    void OnCloseBtnClick();

    void OnNotifyCloseStroyScrollMapAlert(const EventObject& data);
    void OnUpdateStoryScrollMapAlertVisibleState(const bool& visible);

    const std::vector<int>& dataList() const { return _dataList; }
    bool dimming() const { return _dimming; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void DoKeyBack(int64_t deltaTime) override;
    void OnDestroy() override;

private:
    void Init();
    void InitView();
    void LayoutForSafeArea();
    static float BannerHeight();
    RingCell* MakeCell(engine::GameObject* go);
    void DimTo(int idx);
    void UnloadAssets();

    std::vector<int> _dataList;
    std::function<void(int)> unLockCallback;
    bool _dimming = false;
    // How far the bottom button was raised for the banner.
    float _bottomRaise = 0;
};

}  // namespace tessavel
