#pragma once
// The stage mode's three small dialogs, each opened by name with UIManager::ShowPanelAsync:
//
// - "CompAllLevelGamePlayNewContentUIPanel": new path levels have arrived during a stage run. The
//   opener fires "CompNewContnetProgressState" (bool: the run has progress) in the creation
//   callback; the dialog answers through BoolCloseCallback when it is destroyed: true for confirm
//   and continue, false for close, give up and the back key.
// - "CompAllLevelGamePlayOpenUIPanel": the stage mode is open; CloseCallback when destroyed.
// - "CompShowCompleteLevelUIPanel": a won stage level enlarged from its cell. The opener fires
//   "CompShowCompleteLevelWithId" (CompShowCompleteLevelData) in the creation callback; the
//   dialog cannot be closed during its 0.5 s enlargement.
#include <optional>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShineSweep.h"
#include "engine/text/Text.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UIPanel.h"
#include "framework/widgets/GameToolsUi.h"
#include "progression/CompShowCompleteLevelData.h"

namespace tessavel {

class CompAllLevelGamePlayNewContentUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "CompAllLevelGamePlayNewContentUIPanel";
    static constexpr int kNoProgressKey = 2000046;
    static constexpr int kProgressKey = kNoProgressKey + 1;
    static constexpr const char* kFrameNoProgress = "Assets/Textures/Texture/CompAllLevelGamePlay/stage_frame_img_01";
    static constexpr const char* kFrameProgress = "Assets/Textures/Texture/CompAllLevelGamePlay/stage_frame_img_02";

    struct Views {
        engine::Ref<engine::Button> closeBtn, confirmBtn, giveUpBtn, continueBtn;
        engine::Ref<LocalizationText> tipText;
        engine::Ref<engine::Image> bgImage;
        engine::Ref<engine::RectTransform> closePositionTarget;
    };
    void Assign(const Views& views) { _v = views; }
    const Views& views() const { return _v; }

    void OnCompNewContnetProgressState(const bool& haveProgress);
    // Keeps the first answer and removes the dialog; the answer goes out when it is destroyed.
    void ClosePanel(bool confirm);

    bool haveProgress() const { return _haveProgress; }
    bool frameLoaded() const { return _bgHandle.IsValid(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void DoKeyBack(int64_t deltaTime) override;
    void OnDestroy() override;

private:
    Views _v;
    engine::AssetHandle<engine::Asset> _bgHandle;
    bool _haveProgress = false;
    bool _confirm = false;
    bool _closing = false;
};

class CompAllLevelGamePlayOpenUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "CompAllLevelGamePlayOpenUIPanel";

    struct Views {
        engine::Ref<engine::Button> closeBtn, confirmBtn;
        engine::Ref<engine::RectTransform> particlesLeft, particlesRight, closePositionTarget;
    };
    void Assign(const Views& views) { _v = views; }
    const Views& views() const { return _v; }

    void ClosePanel();

protected:
    void Start() override;
    void DoKeyBack(int64_t deltaTime) override;
    void OnDestroy() override;

private:
    Views _v;
    BubbleAnimData _bubbleAnimData;
    bool _pulsing = false;
};

class CompShowCompleteLevelUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "CompShowCompleteLevelUIPanel";
    static constexpr float kEnlargeSeconds = 0.5f;
    static constexpr float kEnlargedScale = 2.5f;
    static constexpr float kFadeSeconds = 0.2f;

    struct Views {
        engine::Ref<engine::Button> continueBtn;
        // The cell: its rectangle and the behaviour that answers IStageLevelCell.
        engine::Ref<engine::RectTransform> compSubItem;
        engine::Ref<engine::Behaviour> cellBehaviour;
        engine::Ref<engine::CanvasGroup> lineCanvasGroup, textCanvasGroup;
    };
    void Assign(const Views& views) { _v = views; }
    const Views& views() const { return _v; }

    void OnCompShowCompleteLevelWithId(const CompShowCompleteLevelData& data);
    // The continue button: closes once the enlargement is over.
    void Close();
    void ClosePanel();

    int levelId() const { return _levelId; }
    bool canClose() const { return _canClose; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void DoKeyBack(int64_t deltaTime) override;
    void OnDestroy() override;

private:
    IStageLevelCell* Cell() const;

    Views _v;
    engine::Sequence _enlarge;
    int _levelId = 0;
    bool _canClose = false;
};

// Registers the three dialogs' templates under "Main/".
void RegisterCompAllLevelNoticeTemplates();

}  // namespace tessavel
