#pragma once
// The dig event's calendar popups. "WaBaoNoticeUIPanel" announces the event before it starts, with
// a countdown to the start (at which a player not yet at the event's level is sent to the next
// level); "WaBaoOpenUIPanel" shows while it runs, with a countdown to the end at which it closes.
// Both show the event's three rewards (the gallery picture, the avatar frame and the avatar) with
// their previews and won marks, in the theme's frame. "WaBaoEndUIPanel" closes an ended event: in
// its last-chance state it offers to spend the wands left, in its summary state it counts the
// stickers collected; it pays nothing and reports through its bool close callback whether its start
// button closed it. Main thread only.
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/render/BorrowTexture.h"
#include "engine/assets/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/ui/UIPanel.h"

namespace tessavel {

class LocalizationText;

namespace wabao {
struct EventPopupLook;
}

// The parts and the themed dressing the end popup shares with the notice and the open popup.
class WaBaoThemedPopup : public UIPanel {
public:
    engine::Ref<engine::Button> _closeBtn;
    engine::Ref<engine::CanvasGroup> _closeBtnCanvasGroup;
    std::array<engine::Ref<engine::Image>, 3> _titleBgImage;  // _titleBgImage_10000 .. _10002
    engine::Ref<engine::Image> _bgImage;
    engine::Ref<LocalizationText> _tipText;

    int themeId() const { return _themeId; }
    // The ambient layer, when the device's quality made one.
    engine::GameObject* ambient() const { return _snow.get(); }
    // The summer header's copy, when the theme has one.
    engine::GameObject* header() const { return _header.get(); }

protected:
    void OnDestroy() override;
    // The theme's look; null (logged) when the theme has none.
    const wabao::EventPopupLook* Look();
    engine::Sprite* ThemeSprite(const std::string& name);
    // Shows the theme's title (or copies the summer header under `_bgImage`); the header's
    // countdown parts go to `text` and `pointer` when given.
    void DressTitle(const wabao::EventPopupLook& look, engine::Ref<LocalizationText>* text,
                    engine::Ref<engine::Transform>* pointer);
    void CreateAmbient(const wabao::EventPopupLook& look);
    void FadeCloseButtonIn();
    void FadeAmbientOut();

    int _themeId = 0;
    bool _closing = false;
    engine::Ref<engine::CanvasGroup> _snowCanvasGroup;
    engine::Ref<engine::GameObject> _snow, _header;
    std::vector<std::pair<std::string, std::shared_ptr<engine::Asset>>> _sprites;
    std::shared_ptr<engine::Template> _headerHandle, _snowHandle;
    std::string _headerKey, _snowKey;
};

class WaBaoEventInfoPanel : public WaBaoThemedPopup {
public:
    engine::Ref<engine::Image> _borderImage;
    std::array<engine::Ref<engine::RectTransform>, 3> _rewardGetOver;
    std::array<engine::Ref<engine::CanvasGroup>, 3> _rewardCanvasGroup;
    engine::Ref<engine::Button> _firstRewardBtn, _secondRewardBtn, _thirdRewardBtn;
    engine::Ref<engine::RawImage> _firstRewardImage;
    engine::Ref<engine::Image> _secondRewardImage, _secondRewardBgImage, _secondFramePieceImage, _thirdRewardImage;
    engine::Ref<LocalizationText> _topTipText;
    engine::Ref<LocalizationText> _cutdownText;
    engine::Ref<engine::Transform> _timePointer;

    void ClosePanel();
    void UpdateRewardState();
    void UpdateImage(bool isPreload);
    void DestroyTexture();
    virtual void UpdateTime() = 0;
    virtual void OnStartBtnClick() = 0;
    void OnTextureLoadSuccess(const std::string& path);

    // Read-outs.
    std::string countdownShown() const;
    engine::Color countdownColour() const;
    const engine::ITexture* pictureShown() const;
    int rewardLevelId() const { return _rewardLevelId; }
    float pointerTurn() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;
    void DoKeyBack(int64_t) override { ClosePanel(); }
    virtual bool IsOpenPanel() const = 0;
    virtual const char* Name() const = 0;
    // The open popup's per-theme countdown; the notice keeps its layout's.
    virtual void ChooseCountdown(const wabao::EventPopupLook&) {}
    void StopTick();
    void TurnPointer();
    void ResetPointer();
    void ShowPicture(const engine::ITexture* texture);

    int _rewardLevelId = 0, _rewardHeadId = 0, _rewardHeadFrameId = 0;
    engine::Ref<engine::Texture2D> _texture2D;
    std::shared_ptr<engine::Asset> _rewardImg;
    bool _fixedPicture = false;
};

class WaBaoNoticeUIPanel final : public WaBaoEventInfoPanel {
public:
    static constexpr const char* kPanelName = "WaBaoNoticeUIPanel";
    void UpdateTime() override;
    void OnStartBtnClick() override;

protected:
    bool IsOpenPanel() const override { return false; }
    const char* Name() const override { return kPanelName; }
};

class WaBaoOpenUIPanel final : public WaBaoEventInfoPanel {
public:
    static constexpr const char* kPanelName = "WaBaoOpenUIPanel";
    std::array<engine::Ref<LocalizationText>, 3> _cutdownTexts;       // _cutdownText_10000 .. _10002
    std::array<engine::Ref<engine::Transform>, 3> _timePointers;      // _timePointer_10000 .. _10002
    std::array<engine::Ref<engine::Image>, 2> _cutdownBgImages;       // _cutdownBgImage_10001, _10002
    engine::Ref<engine::Button> _previewBtn;
    engine::Color _normalTimeColor = engine::Color::white();

    void UpdateTime() override;
    void OnStartBtnClick() override;
    void OnPreviewBtnClick();

protected:
    void Start() override;
    bool IsOpenPanel() const override { return true; }
    const char* Name() const override { return kPanelName; }
    void ChooseCountdown(const wabao::EventPopupLook& look) override;
};

class WaBaoEndUIPanel final : public WaBaoThemedPopup {
public:
    static constexpr const char* kPanelName = "WaBaoEndUIPanel";
    engine::Ref<engine::Button> _startBtn;
    engine::Ref<LocalizationText> _startText;
    std::array<engine::Ref<engine::Image>, 2> _cutdownBgImage;  // _cutdownBgImage_10001, _10002
    std::array<engine::Ref<engine::Image>, 3> _tipBgImage;      // _tipBgImage_10001 .. _10003
    // The sticker book over the message: open with empty slots, or full.
    engine::Ref<engine::Image> _bookImage;

    void ClosePanel(bool confirm);
    void OnStartBtnClick() { ClosePanel(true); }
    bool lastChance() const { return _lastChance; }
    std::string messageShown() const;
    const engine::Sprite* backgroundShown() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;
    void DoKeyBack(int64_t) override { ClosePanel(false); }

private:
    void OnWaBaoEndShowState(const bool& lastChance);

    bool _lastChance = false;
    bool _confirm = false;
};

// Makes the panels known to prefabs and clones.
void RegisterWaBaoEventPanelComponents();
// "Main/WaBaoNoticeUIPanel", "Main/WaBaoOpenUIPanel", "Main/WaBaoEndUIPanel" and the summer header
// "Assets/Prefabs/WabaoThemeHeader_10003".
void RegisterWaBaoEventPanelTemplates(engine::AssetStore& store);

}  // namespace tessavel
