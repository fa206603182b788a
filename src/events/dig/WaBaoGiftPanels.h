#pragma once
// "WaBaoGiftUIPanel", the dig event's gift offer: the theme's store packs side by side (two, or
// three in the summer theme with its growing columns and stamp) in a themed frame, counting down
// to the event's end, when it closes. The packs buy as the wand shop's do; a purchase delivered
// while it is open closes it ("CloseWaBaoGiftUIPanel"). Themed by the running dig theme; any other
// closes it.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShineSweep.h"
#include "framework/EventManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/BaseMonoBehaviour.h"
#include "framework/ui/UIPanel.h"

namespace tessavel {



// The summer theme's title block: the panel reads its countdown label and clock hand.
class WaBaoGiftUITitle : public BaseMonoBehaviour {
public:
    engine::Ref<engine::Image> _titleBgImage, _bgImage, _cutdownBgImage;
    engine::Ref<LocalizationText> _cutdownText;
    engine::Ref<engine::RectTransform> _timePointer;
};

// The pack block: packs 1 to 3 (the third in the summer block only).
class WaBaoGiftUIChild : public BaseMonoBehaviour {
public:
    static constexpr float kColumnSeconds = 0.4f;
    static constexpr float kStampSoundDelay = 0.19f;

    std::array<engine::Ref<engine::Image>, 3> _itemMagicWandImage;
    std::array<engine::Ref<LocalizationText>, 3> _itemMagicWandText, _itemGoldText, _itemCostText;
    std::array<engine::Ref<LocalizationText>, 3> _itemPreCostText, _itemDiscountText;  // packs 2 and 3
    std::array<engine::Ref<engine::Button>, 3> _itemBtn;
    // Optional: the lights swept over pack 2 and pack 3.
    engine::Ref<engine::ShineSweep> _shinyEffectForUgui, _shinyEffect3ForUgui;
    static constexpr const char* kShineInvoke = "PlaySaoguangAnim";

    void StartChild(int themeId);
    void PlaySaoguangAnim();
    void UpdateShow();
    void Release();
    bool stampShown() const;

protected:
    void OnDestroy() override;

private:
    std::array<engine::AssetHandle<engine::Asset>, 3> _itemMagicWandHandle;
};

class WaBaoGiftUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "WaBaoGiftUIPanel";
    static constexpr const char* kTickInvoke = "UpdateTime";

    engine::Ref<engine::Button> _closeBtn;
    engine::Ref<engine::CanvasGroup> _closeBtnCanvasGroup;
    engine::Ref<engine::RectTransform> _animRoot;
    engine::Ref<engine::Image> _bgImage_10000, _bgImage_10001, _bgImage_10002;
    engine::Ref<engine::Image> _titleBgImage_10001, _titleBgImage_10002;
    engine::Ref<engine::Image> _cutdownBgImage_10001, _cutdownBgImage_10002;
    engine::Ref<LocalizationText> _cutdownText_10000, _cutdownText_10001, _cutdownText_10002;
    engine::Ref<engine::RectTransform> _timePointer_10000, _timePointer_10001, _timePointer_10002;

    void ClosePanel();
    void UpdateTime();
    void UpdateTextOutline();

    // Read-outs for tests.
    WaBaoGiftUIChild* child() const { return _child.get(); }
    LocalizationText* cutdownText() const { return _cutdownText.get(); }
    bool textOutline() const { return _updateTextOutline; }
    bool closing() const { return _closing; }
    bool particles() const { return static_cast<bool>(_snowCanvasGroup); }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void DoKeyBack(int64_t) override { ClosePanel(); }

private:
    void OnRefreshIapData(const EventObject&);
    void OnCloseEvent(const EventObject&);
    bool ApplyTheme(int theme);

    engine::Ref<LocalizationText> _cutdownText;
    engine::Ref<engine::RectTransform> _timePointer;
    engine::Ref<WaBaoGiftUIChild> _child;
    engine::Ref<WaBaoGiftUITitle> _title;
    engine::Ref<engine::CanvasGroup> _snowCanvasGroup;
    bool _updateTextOutline = false;
    bool _closing = false;
    int _theme = 0;
    engine::AssetHandle<engine::Asset> _titleBgHandle, _cutdownBgHandle, _bgHandle;
    std::shared_ptr<engine::Template> _snowHandle, _titleHandle, _childHandle;
};

// Registers the gift offer's code-built templates: "Main/WaBaoGiftUIPanel" and the pack blocks
// "Assets/Prefabs/WaBaoGiftUIChild_2", "Assets/Prefabs/WaBaoGiftUIChild_10003" with the title block
// "Assets/Prefabs/WaBaoGiftUITitle_10003".
void RegisterWaBaoGiftTemplates(engine::AssetStore& store);

}  // namespace tessavel
