#pragma once
// What the guide panels ask of other subsystems: whether the complete-all-levels stage mode is
// being played (the home-button spotlight carries the highlighted element on its spare holder
// then; the stage mode answers, no neutral answer), and the merge event's tutorial flags (its guide step and skip flag, which the hand
// guide's skip sets). The running theme and the dig guide's skip flag come through the reward
// views' seams (RewardViewServices).
#include "framework/Seam.h"
#include "framework/Singleton.h"

namespace tessavel {

class IStageModePlay {
public:
    virtual ~IStageModePlay() = default;
    virtual bool InGamePlay() const = 0;
};

// The merge event's tutorial: the step it has reached (5: done) and whether the player skipped it.
class IMergeTutorialFlags {
public:
    static constexpr int kTutorialDone = 5;
    virtual ~IMergeTutorialFlags() = default;
    virtual bool JumpOverGuide() const = 0;
    virtual void SetJumpOverGuide(bool value) = 0;
    virtual int GuideStep() const = 0;
    virtual void SetGuideStep(int step) = 0;
};

// No merge event yet: the flags are only remembered here, step 0 and not skipped to begin with.
class NoMergeTutorialFlags final : public IMergeTutorialFlags {
public:
    bool JumpOverGuide() const override { return jumpOver; }
    void SetJumpOverGuide(bool value) override { jumpOver = value; }
    int GuideStep() const override { return step; }
    void SetGuideStep(int value) override { step = value; }
    bool jumpOver = false;
    int step = 0;
};

class GuideServices : public Singleton<GuideServices> {
public:
    void SetStageMode(IStageModePlay* s) { stage_.Install(s); }
    void SetMergeTutorial(IMergeTutorialFlags* m) { merge_.Install(m); }
    void InstallNeutral() { merge_.InstallNeutral(); }
    IStageModePlay& stageMode() const { return stage_.get(); }
    IMergeTutorialFlags& mergeTutorial() const { return merge_.get(); }
    NoMergeTutorialFlags& neutralMergeTutorial() const { return merge_.neutral(); }
    void ResetForTests() {
        stage_.Install(nullptr);
        merge_.Install(nullptr);
        merge_.neutral() = NoMergeTutorialFlags{};
    }

private:
    friend class Singleton<GuideServices>;
    GuideServices() = default;
    Seam<IStageModePlay> stage_{"GuideServices.stageMode"};
    Seam<IMergeTutorialFlags, NoMergeTutorialFlags> merge_{"GuideServices.mergeTutorial"};
};

}  // namespace tessavel
