#pragma once
// The leaderboard's home button (FunctionType Rank): the player's tier as its name and trophy, the
// place once a combo has been shown, the run's countdown while it runs. It resets the run while no
// combo has been shown, starts it on "CheckRankStart" (the home posts it once the combos have
// flown here), pulses once for each combo that lands, queues the unlock pop-up and the entrance
// guide, and opens the open panel (no combo yet) or the board.
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/tween/Tween.h"
#include "framework/EventManager.h"
#include "gameui/FunctionBtnBase.h"

namespace tessavel {

class FunctionBtnRank : public FunctionBtnBase {
public:
    static constexpr const char* kRefreshInvoke = "RefreshTime";

    engine::Ref<LocalizationText> _rankText;

    void ButtonClick() override;
    void UpdateRedPoint() override;
    void StartShow() override;
    void InternetShow() override;
    // The once-a-second countdown while a run runs.
    void RefreshTime();
    bool pulsing() const { return _smallBigSequence.IsActive(); }

protected:
    void OnDestroy() override;
    void InitFunctionType() override;
    bool CanPlayUnlockAnim() override;
    void HaveShowUnlockAnim() override;
    void RegisterEvent() override;
    void UnRegisterEvent() override;
    bool NeedCheckInternet() override { return true; }

private:
    void SetRankText();
    void SetNameByTier(bool online);
    void SetSkeletonAnimation();
    void StartRefresh();

    void OnShowRankUnlockGuide(const EventObject&);
    void OnShowRankEntranceGuide(const EventObject&);
    void OnUpdateSelfRankIndex(const bool& pop);
    void OnFireRankBtnSmallBigAnim(const EventObject&);
    void OnRefreshRankBtn(const EventObject&);
    void OnCheckRankStart(const EventObject&);

    engine::Sequence _smallBigSequence;
    engine::Sequence _textScaleSequence;
    std::string _playingAnimation;
};

// The button's template (the home places it in its right column).
engine::GameObject* BuildFunctionBtnRank(engine::Transform* parent);

}  // namespace tessavel
