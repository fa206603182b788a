#pragma once
// What the reward views, the gift-box panel and the guides ask of the timed events, each of its
// owner: the repeating events' scheduler with the merge event (the box count, the item picture,
// the running theme) and the dig event (the wand count and picture, the guide's skip flag, its
// theme). Until the events land their in-memory answers stand in.
#include <string>

#include "framework/Seam.h"
#include "framework/Singleton.h"

namespace tessavel {

class IRewardLoopMerge {
public:
    virtual ~IRewardLoopMerge() = default;
    virtual int BoxCount() const = 0;
    // Stores the count without notifying the event's views.
    virtual void SetBoxCountSilently(int count) = 0;
    virtual std::string MergeItemSpriteKey() const = 0;
    // The running repeating event's theme id; 0 for none.
    virtual int ThemeId() const = 0;
};

class IRewardDig {
public:
    virtual ~IRewardDig() = default;
    virtual int WandCount() const = 0;
    // Stores the count without notifying the event's views.
    virtual void SetWandCountSilently(int count) = 0;
    virtual std::string WandSpriteKey() const = 0;
    // The flag that the player skipped the event's guide (saved by the event).
    virtual bool JumpOverGuide() const = 0;
    virtual void SetJumpOverGuide(bool skipped) = 0;
    // The theme the event runs in; 0 for none.
    virtual int ThemeId() const = 0;
};

class InMemoryRewardLoopMerge final : public IRewardLoopMerge {
public:
    int BoxCount() const override { return count; }
    void SetBoxCountSilently(int c) override { count = c; }
    std::string MergeItemSpriteKey() const override { return sprite; }
    int ThemeId() const override { return themeId; }
    int count = 0;
    int themeId = 0;
    std::string sprite = "SpriteAtlas/Common/IconProp_14";
};

class InMemoryRewardDig final : public IRewardDig {
public:
    int WandCount() const override { return count; }
    void SetWandCountSilently(int c) override { count = c; }
    std::string WandSpriteKey() const override { return sprite; }
    bool JumpOverGuide() const override { return skipped; }
    void SetJumpOverGuide(bool s) override { skipped = s; }
    int ThemeId() const override { return themeId; }
    int count = 0;
    bool skipped = false;
    int themeId = 0;
    std::string sprite = "SpriteAtlas/Common/IconProp_12";
};

class RewardViewServices : public Singleton<RewardViewServices> {
public:
    // Not owned; null returns to the in-memory answer.
    void SetLoopMerge(IRewardLoopMerge* loopMerge) { loopMerge_.Install(loopMerge); }
    void SetDig(IRewardDig* dig) { dig_.Install(dig); }
    // Both back on a fresh in-memory answer, chosen on purpose.
    void InstallNeutral() {
        loopMerge_.neutral() = InMemoryRewardLoopMerge();
        dig_.neutral() = InMemoryRewardDig();
        loopMerge_.InstallNeutral();
        dig_.InstallNeutral();
    }
    IRewardLoopMerge& loopMerge() const { return loopMerge_.get(); }
    IRewardDig& dig() const { return dig_.get(); }
    InMemoryRewardLoopMerge& neutralLoopMerge() const { return loopMerge_.neutral(); }
    InMemoryRewardDig& neutralDig() const { return dig_.neutral(); }

private:
    friend class Singleton<RewardViewServices>;
    RewardViewServices() = default;

    Seam<IRewardLoopMerge, InMemoryRewardLoopMerge> loopMerge_{"RewardViewServices.loopMerge"};
    Seam<IRewardDig, InMemoryRewardDig> dig_{"RewardViewServices.dig"};
};

}  // namespace tessavel
