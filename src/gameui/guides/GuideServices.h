#pragma once
// What the guide panels ask of subsystems still to come: whether the complete-all-levels stage
// mode is being played (the home-button spotlight carries the highlighted element on its spare
// holder then). The running theme and the dig guide's skip flag come through the reward views'
// seams (RewardViewServices).
#include "framework/Seam.h"
#include "framework/Singleton.h"

namespace tessavel {

class IStageModePlay {
public:
    virtual ~IStageModePlay() = default;
    virtual bool InGamePlay() const = 0;
};

// No stage mode yet: never in play.
class NoStageModePlay final : public IStageModePlay {
public:
    bool InGamePlay() const override { return inPlay; }
    bool inPlay = false;
};

class GuideServices : public Singleton<GuideServices> {
public:
    void SetStageMode(IStageModePlay* s) { stage_.Install(s); }
    void InstallNeutral() { stage_.InstallNeutral(); }
    IStageModePlay& stageMode() const { return stage_.get(); }
    NoStageModePlay& neutralStageMode() const { return stage_.neutral(); }
    void ResetForTests() {
        stage_.Install(nullptr);
        stage_.neutral().inPlay = false;
    }

private:
    friend class Singleton<GuideServices>;
    GuideServices() = default;
    Seam<IStageModePlay, NoStageModePlay> stage_{"GuideServices.stageMode"};
};

}  // namespace tessavel
