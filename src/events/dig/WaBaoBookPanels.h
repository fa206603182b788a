#pragma once
// "WabaoBookUIPanel", the dig event's sticker album: every sticker of the theme on the theme's own
// layout ("Assets/Prefabs/WaBaoBookLayoutType1" for spring, "Type2" for summer), each slot a
// `WabaoBookitem` keyed by its sticker id, the three collection rewards with their paid badges and
// the collected share. A collected slot opens its sticker's popup; another shows a toast. Themes
// without an album close it.
#include <array>
#include <memory>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "framework/EventManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/assets/TextureLoadManager.h"
#include "framework/ui/BaseMonoBehaviour.h"
#include "framework/ui/UIPanel.h"

namespace tessavel {



// One slot of an album layout.
class WabaoBookitem : public BaseMonoBehaviour {
public:
    static constexpr int kUncollectedTipKey = 4060032;
    std::string _key;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _bgImage, _frontImage;

    // Loads the slot's sprites and reads whether the sticker is collected.
    void Init(int themeId);
    void OnClick();
    bool collected() const { return _collected; }

protected:
    void OnDestroy() override;

private:
    engine::AssetHandle<engine::Asset> _spriteBgHandle, _spriteHandle;
    bool _collected = false;
};

class WabaoBookUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "WabaoBookUIPanel";
    static constexpr float kScrollDelay = 0.55f;

    engine::Ref<engine::Button> _closeBtn;
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::Image> _bgImage;
    engine::Ref<engine::RectTransform> _title_10002, _scrollContent;
    std::array<engine::Ref<engine::RectTransform>, 3> _rewardGetOver;
    std::array<engine::Ref<engine::CanvasGroup>, 3> _rewardCanvasGroup;
    engine::Ref<engine::Button> _firstRewardBtn, _secondRewardBtn, _thirdRewardBtn;
    engine::Ref<engine::RawImage> _firstRewardImage;
    engine::Ref<engine::RectTransform> _bgRectTransform;
    engine::Ref<engine::Image> _secondFramePieceImage, _secondRewardImage, _secondRewardBgImage, _thirdRewardImage;
    engine::Ref<engine::RectTransform> _progress;
    engine::Ref<LocalizationText> _progressText;
    engine::Ref<engine::Image> _imgBookIcon;

    void ClosePanel();
    void UpdateRewardState();
    void UpdateImage(bool isPreload);
    void EnableSrollRect();

    // Read-outs for tests.
    int slotCount() const;
    WabaoBookitem* slot(const std::string& key) const;
    bool closing() const { return _closing; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void DoKeyBack(int64_t) override { ClosePanel(); }

private:
    void OnTextureLoadSuccess(const EventObject& path);

    int _rewardLevelId = 0, _rewardHeadId = 0, _rewardHeadFrameId = 0;
    bool _closing = false;
    bool _fixedPicture = false;
    TextureLoadManager::TextureRef _texture2D;
    engine::AssetHandle<engine::Asset> _bgHandle, _headFrameHandle, _headHandle, _bookIconImageHandle;
    std::shared_ptr<engine::Asset> _rewardImgHandle;
    std::shared_ptr<engine::Template> _bookItemsHandle;
    engine::Ref<engine::GameObject> _layout;
};

// Registers the album's code-built templates: "Main/WabaoBookUIPanel" and the two layouts.
void RegisterWaBaoBookTemplates(engine::AssetStore& store);

}  // namespace tessavel
