#pragma once
// "AreaCompleteUIPanel": the picture of a board split into areas as far as it is assembled, each
// finished area cut out of the level's picture by the alpha of its mask ("Area/{ID}_{n}", opaque on
// area n), with the count of finished areas and a burst. The area-complete flash opens it with the
// map of loaded masks as its data (the in-level screen keeps the handles and releases them). A tap
// anywhere closes it; the board unlocks, the top bar locks the next area ("ForceLockArea") and a
// progress award follows: the one the progress bar held back, or the award of the band the board
// has reached. The panel pays nothing itself. Its delayed steps hold it only weakly.
#include <any>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "board/core/LevelHandle.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UIPanel.h"
#include "level/screen/AreaCompleteRules.h"

namespace tessavel {

class LevelGameData;

// Area number (from 1) to its loaded mask.
using AreaMaskHandles = std::map<int, engine::AssetHandle<engine::Texture2D>>;

class AreaCompleteUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "AreaCompleteUIPanel";
    static constexpr const char* kSound = "SoundGame/GameFinish";
    static constexpr const char* kProgressOverPanel = "ProgressOverUIPanel";
    static constexpr int kMaxAreas = 9;
    static constexpr int kTipKey = 2000009;
    static constexpr float kTipFadeSeconds = 0.5f;
    static constexpr float kBurstDelay = 0.5f;
    static constexpr float kBurstSeconds = 0.2f;
    static constexpr float kStepDelay = 0.2f;

    // Set by the template.
    engine::Ref<engine::Button> _bg;
    std::vector<engine::Ref<engine::RectTransform>> mParticles;
    engine::Ref<engine::RectTransform> _rotateLight;
    engine::Ref<engine::RawImage> _iconRoot;
    std::array<engine::Ref<engine::RawImage>, kMaxAreas> _iconMask;
    std::array<engine::Ref<engine::RawImage>, kMaxAreas> _iconFront;
    engine::Ref<LocalizationText> _tipComplete;
    engine::Ref<engine::CanvasGroup> _tip;

    void OnEnter(Action onComplete, bool withAnim, const std::any& data, Action closeCallback,
                 BoolAction boolCloseCallback) override;
    // The tap: the panel goes, the board unlocks and the next area locks, then the award.
    void OnBgClick();

    int areaCount() const { return _areaCount; }
    int overCount() const { return _overCount; }
    int pictureSide() const { return _pictureSide; }
    // The burst shown (-1 none), once the burst has played.
    int burstIndex() const { return _burstIndex; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    LevelGameData* level() const;
    void LayOut(int maskIndex, int area, const engine::Texture2D* mask, const engine::Texture2D* picture);
    engine::Routine PlayBurst();

public:
    // The award of the milestone band the board's count lies in: its percent and normal coins.
    struct Band {
        float progress = 0;
        int coins = 0;
    };
    static std::optional<Band> BandAward(LevelGameData& level);
    // Pays the band with the finished area's mark (the board's next area to lock), one payment.
    static void PayBand(LevelGameData& level, const Band& band);
    // "ProgressOverUIPanel" showing the paid band, then "ProgressOverAdType".
    static void ShowBand(const Band& band);
    // The band check in one go: paid and shown.
    static void CheckProgressBand(LevelGameData& level);

private:

    std::shared_ptr<AreaMaskHandles> _loaderAreaMaskHandleMap;
    LevelHandle _levelGameData;
    int _areaCount = 0;
    int _overCount = 0;
    int _pictureSide = 0;
    int _burstIndex = -1;
    bool _closing = false;
    // The band paid as the panel opened (none while an award is held back for its close).
    std::optional<Band> _paidBand;
    // The finished areas cut out of the picture, one per shown mask.
    std::vector<std::shared_ptr<engine::Texture2D>> _cuts;
};

namespace areacomplete {
// Area `mask`'s alpha cut out of `picture`, drawn at `size` pixels: where the mask, placed as
// `placement` says in a picture of side `pictureSide`, covers the picture, the picture's colour
// with the product of both alphas; clear elsewhere.
std::shared_ptr<engine::Texture2D> CutArea(const engine::Texture2D& mask, const engine::Texture2D& picture,
                                           const Placement& placement, int pictureSide, engine::Vector2Int size);
}  // namespace areacomplete

// Registers the code-built template "Main/AreaCompleteUIPanel".
void RegisterAreaCompleteUIPanelTemplate(engine::AssetStore& store);

}  // namespace tessavel
