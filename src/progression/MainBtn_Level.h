#pragma once
// The home screen's big level button. On the main level path it shows the next level (its number
// on its difficulty look, the pieces it pays, the event item it pays while an event runs) and
// enters it when tapped; once the path is finished and the stage mode is in play it shows the
// current stage with its progress and opens the stage board. It animates the change between
// difficulty looks, and between the path and stage looks, when the home screen asks for it.
//
// The scene is the level buttons' shared one (LevelButtonLooks) with the stage look active in it:
// in stage mode the button only hides the difficulty looks. BuildMainBtnLevel makes it in code.
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/ui/BaseMonoBehaviour.h"
#include "progression/LevelButtonLooks.h"

namespace tessavel {

class MainBtn_Level final : public BaseMonoBehaviour {
public:
    static constexpr const char* kName = "MainBtn_Level";
    static constexpr const char* kIgnoreTouchPanel = "IgnoreTouchPanel";
    static constexpr const char* kStageBoardPanel = "CompAllLevelGamePlayUIPanel";
    static constexpr const char* kForceGuidePanel = "GameForceGuideUIPanel";

    // The looks on the button's object; set before the button starts.
    void Assign(LevelButtonLooks* looks) { _looks = looks; }
    LevelButtonLooks* looks() const { return _looks.get(); }

    void SetTouchEnable();
    // The next tap may pass a non-empty pop-up queue (the stage entrance guide removed its own entry).
    void SetIgnorePopTypes() { _ignorePopType = true; }
    engine::RectTransform* GetRewardRoot() const;
    void UpdateStage();
    void UpdateActivityAward(int levelIndex);
    void ShowLevel(int levelIndex);
    void UpdateRewardShow(bool visible);
    engine::RectTransform* GetShowNode(int levelDifficulty) const;
    void CheckChangeAnim();
    void NormalChangeToState();
    void StateChangeToNormal();
    void PlaySaoguangAnim();
    void PlayBubbleAnim();

    // State, for the home screen and tests.
    bool touchEnabled() const;
    bool waitShowChangeAnim() const { return _waitShowChangeAnim; }
    bool ignorePopType() const { return _ignorePopType; }
    bool forceShowBubbleAnim() const { return _forceShowBubbleAnim; }
    // The tap handler, as a click runs it.
    void OnClick();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static bool InStageMode();
    // Repeats the shine and the bubble every 5 s, any earlier repetition cancelled first.
    void RepeatIdle(float shineDelay, float bubbleDelay);
    void CancelIdle();
    void SetTouch(bool enabled);
    void ShowStageLook(bool visible);
    void ResetStageShine();

    void OnCheckChange(const EventObject&) { CheckChangeAnim(); }
    void OnNormalToState(const EventObject&) { NormalChangeToState(); }
    void OnStateToNormal(const EventObject&) { StateChangeToNormal(); }
    void OnShowBubble(const EventObject&) { _forceShowBubbleAnim = true; }
    void OnTouchEnable(const EventObject&) { SetTouchEnable(); }
    void OnRefreshStage(const EventObject&) { UpdateStage(); }
    void OnChangeLanguage(const EventObject&);
    void OnEventStateChange(const EventObject&);

    engine::Ref<LevelButtonLooks> _looks;
    bool _waitShowChangeAnim = false;
    bool _ignorePopType = false;
    bool _forceShowBubbleAnim = false;
};

// The code-built home level button under `parent`, its looks assigned.
MainBtn_Level* BuildMainBtnLevel(engine::Transform* parent);

}  // namespace tessavel
