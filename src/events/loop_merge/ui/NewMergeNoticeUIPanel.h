#pragma once
// The merge event's two announcements on the home screen: the notice (before the start, counting
// down to it) and the opening (while the event runs, counting down to its end). Both show the
// event's three final rewards (a picture, an avatar frame and an avatar) with the ones received
// marked, open the previews, and dress themselves in the running theme's art.
#include <array>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/assets/Texture2D.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/anim/SkeletonGraphic.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UIPanel.h"

namespace tessavel {

class NewMergeNoticeUIBase : public UIPanel {
public:
    engine::Ref<engine::Button> _closeBtn;
    engine::Ref<engine::CanvasGroup> _closeBtnCanvasGroup;
    engine::Ref<engine::Button> _startBtn;
    engine::Ref<engine::Image> _bgImage;
    engine::Ref<engine::Image> _borderImage;
    std::array<engine::Ref<engine::Transform>, 3> _rewardGetOver;
    std::array<engine::Ref<engine::CanvasGroup>, 3> _rewardCanvasGroup;
    engine::Ref<engine::Button> _firstRewardBtn, _secondRewardBtn, _thirdRewardBtn;
    engine::Ref<engine::RawImage> _firstRewardImage;
    engine::Ref<engine::Image> _secondRewardImage, _secondRewardBgImage, _secondFramePieceImage;
    engine::Ref<engine::Image> _thirdRewardImage;
    engine::Ref<LocalizationText> _titleTipText;
    engine::Ref<LocalizationText> _tipText;
    engine::Ref<LocalizationText> _cutdownText;
    engine::Ref<engine::Transform> _timePointer;
    std::array<engine::Ref<engine::Image>, 4> _titleBgImages;  // layouts 20000 to 20003

    int rewardLevelId() const { return _rewardLevelId; }
    int rewardHeadId() const { return _rewardHeadId; }
    int rewardHeadFrameId() const { return _rewardHeadFrameId; }
    int themeId() const { return _themeId; }
    // The countdown's text as shown (tests read it).
    std::string countdownShown() const;
    engine::GameObject* titleDecoration() const;
    const engine::Texture2D* pictureShown() const;

    void ClosePanel();
    virtual void OnStartBtnClick() = 0;
    virtual void UpdateTime() {}

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void DoKeyBack(std::int64_t) override { ClosePanel(); }

    // The subclass's dressing; false for a theme without one (the panel then closes).
    bool Dress(bool openPanel);
    virtual bool DressPanel() = 0;
    void StopTick();
    engine::Sprite* ThemeSprite(const std::string& relative);
    void TurnPointer();
    void ResetPointer();

    int _themeId = 0;
    bool _closing = false;

private:
    void BaseStart();
    void ShowPicture(engine::Texture2D* texture);
    void OnTextureLoaded(const std::string& path);
    void OpenPreview(const char* panel, int itemType, int id);
    void ChangeTitleParticleParent();
    engine::Sprite* KeepSprite(const std::string& key);

    int _rewardLevelId = 0;
    int _rewardHeadId = 0;
    int _rewardHeadFrameId = 0;
    std::string _background;
    std::string _border;
    bool _fixedPicture = false;
    engine::Ref<engine::Texture2D> _texture2D;
    std::shared_ptr<engine::Asset> _fixedTexture;
    std::vector<std::pair<std::string, std::shared_ptr<engine::Asset>>> _handles;
    std::shared_ptr<engine::Template> _titleParticleHandle;
    std::shared_ptr<engine::Template> _headerHandle;
    engine::Ref<engine::GameObject> _titleParticle;
    engine::Ref<engine::GameObject> _titleSpineAnim;
};

class NewMergeNoticeUIPanel : public NewMergeNoticeUIBase {
public:
    static constexpr const char* kPanelName = "NewMergeNoticeUIPanel";
    void OnStartBtnClick() override;
    void UpdateTime() override;

protected:
    bool DressPanel() override;
};

class NewMergeOpenUIPanel : public NewMergeNoticeUIBase {
public:
    static constexpr const char* kPanelName = "NewMergeOpenUIPanel";
    // Per countdown layout (20000 to 20003): its plate, text and hand.
    std::array<engine::Ref<engine::Image>, 4> _cutdownBgImages;
    std::array<engine::Ref<LocalizationText>, 4> _cutdownTexts;
    std::array<engine::Ref<engine::Transform>, 4> _timePointers;
    engine::Color _normalTimeColor{1, 1, 1, 1};
    engine::Color _warningColor{1, 1, 1, 1};
    engine::Color _warningOutline{0, 0, 0, 1};

    void OnStartBtnClick() override;
    void UpdateTime() override;
    engine::Color countdownColour() const;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    bool DressPanel() override;
};

void RegisterNewMergeNoticeComponents();

}  // namespace tessavel
