#pragma once
// The rating dialog "EvaluationUIPanel" and the rules of when it is offered. The rule reads the
// rating record inside the player record: at most once per network-time day, never again after
// the rate button was pressed. A player record without a rating record gets a fresh one.
#include <array>
#include <optional>
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/render/DrawList.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/ToggleBtn.h"
#include "framework/ui/UIPanel.h"
#include "framework/widgets/GameToolsUi.h"
#include "gamedata/records/UserData.h"

namespace tessavel {

namespace Evaluation {
// The player's rating record, made fresh when the player record has none; null without a player.
EvaluationData* Record();
// Not yet rated and not yet offered today (network clock).
bool CanShow();
// Marks today as offered; arms the player record's debounced save.
void RecordShowTime();
void SetCanShow(bool canAutoShow);
}  // namespace Evaluation

class EvaluationUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "EvaluationUIPanel";
    static constexpr int MaxStar = 5;
    // The opening animation's parts, in seconds.
    static constexpr float kOpenDelay = 0.3f;
    static constexpr float kHandMove = 0.8f;
    static constexpr float kStarStep = 0.2f;

    int selectStar() const { return _selectStar; }
    bool inAnim() const { return _inAnim; }
    bool canSendEmail() const { return _canSendEmail; }
    ToggleBtn* star(int i) const { return _toggleButtons[i].get(); }
    engine::Button* rateButton() const { return _rateBtn.get(); }
    engine::Button* closeButton() const { return _closeBtn.get(); }
    engine::Image* rateIcon(int i) const {
        return (i == 1 ? _rateIcon1 : i == 2 ? _rateIcon2 : _rateIcon3).get();
    }
    engine::Image* face() const { return _emogi.get(); }
    engine::Sprite* faceSprite(int stars) const { return _sprites[stars - 1].get(); }
    bool bouncing() const { return _bubbleAnimData.TotalSequence.IsActive(); }
    bool rateGrey() const;

    // The template's builder.
    void Assign(engine::Button* close, engine::Image* face, std::array<ToggleBtn*, MaxStar> stars,
                engine::Button* rate, std::array<engine::Image*, 3> rateIcons, engine::SkeletonGraphic* hand,
                std::array<engine::Sprite*, MaxStar> faces);

    void OnStar(int n);
    void OnRate();
    void Close();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void DoKeyBack(int64_t) override { Close(); }
    void OnDestroy() override;

private:
    void UpdateShow();
    void StartOpenAnim();
    engine::Routine OpenAnim();
    void OnEvaluationCanSendEmail(const EventObject& e);

    engine::Ref<engine::Button> _closeBtn;
    engine::Ref<engine::Image> _emogi;
    std::array<engine::Ref<ToggleBtn>, MaxStar> _toggleButtons;
    engine::Ref<engine::Button> _rateBtn;
    engine::Ref<engine::Image> _rateIcon1, _rateIcon2, _rateIcon3;
    engine::Ref<engine::SkeletonGraphic> _skeletonGraphic;
    std::array<engine::Ref<engine::Sprite>, MaxStar> _sprites;
    int _selectStar = MaxStar;
    bool _canSendEmail = false;
    BubbleAnimData _bubbleAnimData;
    std::optional<engine::Material> _greyMaterial;
    bool _inAnim = false;
    engine::Sequence _firstSequence, _secondSequence;
    bool _closed = false;
};

}  // namespace tessavel
