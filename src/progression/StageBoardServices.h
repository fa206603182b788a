#pragma once
// What the stage board asks of the timed events, each of its owner: whether the merge event is the
// repeating event now running, and whether the dig event is (neutral: neither is, so the board's
// award cells and text leave their items out). Main thread only.
#include "framework/Seam.h"
#include "framework/Singleton.h"

namespace tessavel {

class IStageBoardLoopMerge {
public:
    virtual ~IStageBoardLoopMerge() = default;
    virtual bool MergeEventCurrent() const = 0;
};

class NoStageBoardLoopMerge final : public IStageBoardLoopMerge {
public:
    bool MergeEventCurrent() const override { return false; }
};

class IStageBoardDig {
public:
    virtual ~IStageBoardDig() = default;
    virtual bool DigEventCurrent() const = 0;
};

class NoStageBoardDig final : public IStageBoardDig {
public:
    bool DigEventCurrent() const override { return false; }
};

class StageBoardServices : public Singleton<StageBoardServices> {
public:
    void SetLoopMerge(IStageBoardLoopMerge* loopMerge) { loopMerge_.Install(loopMerge); }
    void SetDig(IStageBoardDig* dig) { dig_.Install(dig); }
    // The neutral answers, chosen on purpose until the events land.
    void InstallNeutral() {
        loopMerge_.InstallNeutral();
        dig_.InstallNeutral();
    }
    IStageBoardLoopMerge& loopMerge() const { return loopMerge_.get(); }
    IStageBoardDig& dig() const { return dig_.get(); }

private:
    friend class Singleton<StageBoardServices>;
    StageBoardServices() = default;

    Seam<IStageBoardLoopMerge, NoStageBoardLoopMerge> loopMerge_{"StageBoardServices.loopMerge"};
    Seam<IStageBoardDig, NoStageBoardDig> dig_{"StageBoardServices.dig"};
};

}  // namespace tessavel
