#pragma once
// The looks both level buttons share (the home screen's level button and the next-level button of
// the path level-complete panel): the three difficulty looks, each with its shine sweep and level
// text; the piece-reward badge with its animated "Level_Tag"; the live-event badge; the optional
// stage look (home button); and the one look-change timeline (0.3167 s swap, 0.4167 s put-back,
// the change particle hidden at its end) with its burst. A button keeps its own numbers through
// LevelButtonLookParams and runs its own steps through the timeline's callbacks.
//
// BuildLevelButton makes the scene of a button in code; the owning behaviour is added by the caller
// beside the LevelButtonLooks component it returns.
#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShineSweep.h"
#include "framework/localization/LocalizationText.h"
#include "framework/widgets/GameToolsUi.h"
#include "progression/LevelButtonRules.h"

namespace tessavel {

// The scene a level button's looks live in (the fields of the buttons' scene data).
struct LevelButtonViews {
    template <class T>
    using R = engine::Ref<T>;
    R<engine::Button> clickBtn;
    // The looks' home: where the change animation puts them back.
    R<engine::RectTransform> looksRoot;
    R<engine::RectTransform> normalState, middleState, hardState;
    R<engine::ShineSweep> normalShiny, middleShiny, hardShiny;
    R<LocalizationText> normalLevelText, middleLevelText, hardLevelText;
    // The reward badge's root (the home button's `_rewardRoot`, the next-level button's `_hardReward`),
    // the piece badge inside it with its text and its animated "Level_Tag".
    R<engine::RectTransform> rewardRoot;
    R<engine::RectTransform> hardReward;
    R<LocalizationText> hardRewardText;
    R<engine::Animator> levelTag;
    // The look change.
    R<engine::RectTransform> changeAnimRoot, changeAnimPreNode, changeAnimNowNode, changeAnimParticle;
    // The live-event badge of a path level.
    R<engine::RectTransform> activityTransform;
    R<engine::RectTransform> wabaoImageTransform, newMergeImageTransform, christmasImageTransform;
    R<engine::Image> wabaoImage, newMergeImage;
    R<LocalizationText> acivityAwardCountText;
    // The stage look and its reward badge; built only with LevelButtonTemplate::stageLook.
    R<engine::RectTransform> compAllLevelGamePlayState;
    R<engine::ShineSweep> compAllLevelGamePlayShiny;
    R<LocalizationText> compAllLevelGamePlayText, compAllLevelGamePlayProgressText;
    R<engine::RectTransform> compAllLevelGamePlayProgress;
    R<engine::RectTransform> compAllLevelGamePlayRewardGameObject;
    R<engine::Image> wabaoRewardImage, newMergeRewardImage, christmasRewardImage;
};

// What differs between the two buttons.
struct LevelButtonLookParams {
    // The bubble's base scale: 1.05 on the home button, 1 on the next-level button.
    float baseScale = 1.0f;
    // The dig wand on the event badge of a path level, by theme.
    level_button::WandScales wandScales{};
    // When the change particle hides, in seconds after the change starts.
    float particleEndAt = level_button::kParticleEndAt;
};

// The steps a button adds to the shared timeline; any may be empty.
struct LookChangeSteps {
    std::function<void()> swap;     // at 0.3167 s, after the particle shows
    std::function<void()> putBack;  // at 0.4167 s, after the looks are back
    std::function<void()> end;      // at the particle's end, after it hides
};

class LevelButtonLooks final : public engine::Behaviour {
public:
    void Assign(const LevelButtonViews& views, const LevelButtonLookParams& params);
    const LevelButtonViews& views() const { return _views; }
    const LevelButtonLookParams& params() const { return _params; }

    // The look of a difficulty: hard for 2, middle for 1, else normal.
    engine::RectTransform* GetShowNode(int levelDifficulty) const;
    // Only the look of `levelDifficulty` shows, with `levelText`.
    void ShowLook(int levelDifficulty, const std::string& levelText);
    // The level number of a row index on its look (the localized format applied to index + 1).
    static std::string LevelText(int levelIndex);
    // Only the normal look shows, with the localized text `key`; reward and event badges hidden.
    void ShowNoLevel(int key);
    // The piece badge on or off; its text "+award" when on.
    void ShowPieceReward(bool visible, int pieceAward = 0);
    // Every difficulty look's shine back at its end position (location 1).
    void ResetShines();
    // The shine of each difficulty look that is active plays once.
    void PlayShines();
    // Whether a look is active (in the hierarchy under its parent).
    bool LookShown(int levelDifficulty) const;

    // The event badge: hidden, or shown with the items of `badge`; the wand with the theme's
    // sprite at its scale, the merge item with the theme's sprite.
    void HideEventBadge();
    void ShowEventBadge(const level_button::EventBadge& badge, int themeId);
    // An event item's sprite by key into `image`, kept for the button's life; nothing for an empty key.
    void SetItemSprite(engine::Image* image, const std::string& key);
    // The event state now, from the level events' and the feature unlocks' answers.
    static level_button::EventState CurrentEventState();

    // The "Level_Tag" animator under the piece badge on or off.
    void SetTagAnimating(bool animating);
    bool tagAnimating() const;

    // The look change: at 0 the change root shows and `from` and `to` move into the pre and now
    // holders; at the swap the particle shows; at the put-back both looks return under the looks
    // root at scale 1, `to` first, and the root hides; at the particle's end it hides. A change
    // started while one runs first finishes the running one's put-back.
    void StartLookChange(engine::RectTransform* from, engine::RectTransform* to, LookChangeSteps steps);
    bool changing() const { return _changing; }

    // The bubble on the tap target with this button's base scale: one play, full form, no wait.
    void PlayBubble();
    void StopBubble(float baseScale);

protected:
    void OnDestroy() override;

private:
    void PutBack();

    LevelButtonViews _views;
    LevelButtonLookParams _params;
    engine::Sequence _change;
    engine::Ref<engine::RectTransform> _from, _to;
    LookChangeSteps _steps;
    BubbleAnimData _bubbleAnimData;
    bool _changing = false;
    bool _putBackDone = true;
};

// The code-built scene of a level button, its looks assigned. `stageLook` adds the stage look
// (active, as the home button expects) with its progress bar and reward badge.
struct LevelButtonTemplate {
    const char* name = "LevelBtn";
    engine::Vector2 size{560, 200};
    bool stageLook = false;
    LevelButtonLookParams params{};
};
LevelButtonLooks* BuildLevelButton(engine::Transform* parent, const LevelButtonTemplate& tpl);

}  // namespace tessavel
