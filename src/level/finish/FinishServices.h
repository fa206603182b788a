#pragma once
// What the finish panels ask of later subsystems beyond the board core's event seam
// (LevelFlowServices: which timed event runs and is open): the running event's theme and the
// sprites of its items. The neutral answer is no theme and no sprites.
#include <string>

#include "framework/Seam.h"
#include "framework/Singleton.h"

namespace tessavel {

class IEventItemLooks {
public:
    virtual ~IEventItemLooks() = default;
    // The running loop event's theme id (10001 Winter, 10002 Spring, 10003 Summer, …); 0 for none.
    virtual int LoopEventThemeId() const = 0;
    // Sprite keys of the dig event's magic wand and the merge event's item; empty for none.
    virtual std::string WaBaoMagicSpriteKey() const = 0;
    virtual std::string MergeItemSpriteKey() const = 0;
};

class NoEventItemLooks final : public IEventItemLooks {
public:
    int LoopEventThemeId() const override { return 0; }
    std::string WaBaoMagicSpriteKey() const override { return {}; }
    std::string MergeItemSpriteKey() const override { return {}; }
};

class FinishServices : public Singleton<FinishServices> {
public:
    void SetEventItemLooks(IEventItemLooks* looks) { looks_.Install(looks); }
    void InstallNeutral() { looks_.InstallNeutral(); }
    IEventItemLooks& eventItemLooks() const { return looks_.get(); }
    void ResetForTests() { looks_.Install(nullptr); }

private:
    friend class Singleton<FinishServices>;
    FinishServices() = default;

    Seam<IEventItemLooks, NoEventItemLooks> looks_{"FinishServices.eventItemLooks"};
};

}  // namespace tessavel
