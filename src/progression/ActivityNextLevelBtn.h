#pragma once
// The next-level button of the path level-complete panel: the next path level on its difficulty
// look (number, piece badge, live-event item), the look change when the won level's difficulty
// differs from the next one's, tappable once "CheckShowLevelBtnChangeAnim" has arrived (after the
// change, 0.8367 s in), and on a tap the next level, opening the leaderboard when that level is its
// unlock level. No stage look.
#include "framework/EventManager.h"
#include "framework/ui/BaseMonoBehaviour.h"
#include "progression/LevelButtonLooks.h"

namespace tessavel {

class ActivityNextLevelBtn final : public BaseMonoBehaviour {
public:
    static constexpr int kNoLevelKey = 3000057;
    // When the particle hides and the button becomes tappable, in seconds after a change starts.
    static constexpr float kTappableAt = 0.8367f;
    static constexpr const char* kSaoguang = "PlaySaoguangAnim";
    static constexpr const char* kBubble = "PlayBubbleAnim";
    // The button's own numbers on the shared looks.
    static LevelButtonLookParams LookParams();

    bool CanShowBubbleAnim() const { return _canShowBubbleAnim; }
    void SetCanShowBubbleAnim(bool value) { _canShowBubbleAnim = value; }
    // With the idle animations off, the piece badge's "Level_Tag" stops too.
    void CheckHideTagAnim();

    void ShowLevel(int levelIndex);
    void UpdateActivityAward(int levelIndex);
    engine::RectTransform* GetShowNode(int levelDifficulty) const;
    void CheckChangeAnim();
    void PlaySaoguangAnim();
    void PlayBubbleAnim();
    void CheckUnlcokRank();

    bool waitShowChangeAnim() const { return _waitShowChangeAnim; }
    bool tappable() const;
    LevelButtonLooks* looks() const { return _looks.get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnCheckShowLevelBtnChangeAnim(const EventObject&);
    void OnClick();
    void SetTouchEnable(bool enable);
    void StartIdle(float delay);
    bool RowExists(int index) const;

    engine::Ref<LevelButtonLooks> _looks;
    bool _waitShowChangeAnim = false;
    bool _canShowBubbleAnim = false;
};

}  // namespace tessavel
