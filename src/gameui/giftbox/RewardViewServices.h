#pragma once
// What the reward views and the gift-box panel ask of features that have not landed: the dig
// event's wand count and picture, the merge event's box count, item picture and theme, and the
// daily coin task; and, for the guides, the dig guide's skip flag. The composition installs the
// in-memory answers until those features install theirs.
#include <memory>
#include <string>

namespace tessavel {

// The dig event's wand: its count and the running theme's wand picture.
class IDigEventWands {
public:
    virtual ~IDigEventWands() = default;
    virtual int WandCount() const = 0;
    // Stores the count without notifying the event's views.
    virtual void SetWandCountSilently(int count) = 0;
    virtual std::string WandSpriteKey() const = 0;
};

// The merge event's boxes: their count, the running theme's item picture and the theme id.
class IMergeEventBoxes {
public:
    virtual ~IMergeEventBoxes() = default;
    virtual int BoxCount() const = 0;
    virtual void SetBoxCountSilently(int count) = 0;
    virtual std::string MergeItemSpriteKey() const = 0;
    virtual int ThemeId() const = 0;
};

// The dig event's guide: the flag that the player skipped it (saved by the event).
class IDigGuideSkip {
public:
    virtual ~IDigGuideSkip() = default;
    virtual bool JumpOverGuide() const = 0;
    virtual void SetJumpOverGuide(bool skipped) = 0;
};

// The daily task that counts coins collected.
class IDailyCoinTask {
public:
    virtual ~IDailyCoinTask() = default;
    virtual void CountCoins(int amount) = 0;
};

class InMemoryDigEventWands final : public IDigEventWands {
public:
    int WandCount() const override { return count; }
    void SetWandCountSilently(int c) override { count = c; }
    std::string WandSpriteKey() const override { return sprite; }
    int count = 0;
    std::string sprite = "SpriteAtlas/Common/IconProp_12";
};

class InMemoryMergeEventBoxes final : public IMergeEventBoxes {
public:
    int BoxCount() const override { return count; }
    void SetBoxCountSilently(int c) override { count = c; }
    std::string MergeItemSpriteKey() const override { return sprite; }
    int ThemeId() const override { return themeId; }
    int count = 0;
    int themeId = 0;
    std::string sprite = "SpriteAtlas/Common/IconProp_14";
};

class InMemoryDigGuideSkip final : public IDigGuideSkip {
public:
    bool JumpOverGuide() const override { return skipped; }
    void SetJumpOverGuide(bool s) override { skipped = s; }
    bool skipped = false;
};

class InMemoryDailyCoinTask final : public IDailyCoinTask {
public:
    void CountCoins(int amount) override { counted += amount; }
    long long counted = 0;
};

// The installed answers; each falls back to its in-memory one when nothing else is installed.
class RewardViewServices {
public:
    static RewardViewServices& Instance();

    IDigEventWands& digWands() { return dig_ ? *dig_ : neutralDig_; }
    IMergeEventBoxes& mergeBoxes() { return merge_ ? *merge_ : neutralMerge_; }
    IDailyCoinTask& dailyCoins() { return daily_ ? *daily_ : neutralDaily_; }
    IDigGuideSkip& digGuide() { return digGuide_ ? *digGuide_ : neutralDigGuide_; }

    // Not owned; null returns to the in-memory answer.
    void SetDigWands(IDigEventWands* s) { dig_ = s; }
    void SetMergeBoxes(IMergeEventBoxes* s) { merge_ = s; }
    void SetDailyCoins(IDailyCoinTask* s) { daily_ = s; }
    void SetDigGuide(IDigGuideSkip* s) { digGuide_ = s; }
    // Every seam back on a fresh in-memory answer.
    void InstallNeutral();

    InMemoryDigEventWands& neutralDig() { return neutralDig_; }
    InMemoryMergeEventBoxes& neutralMerge() { return neutralMerge_; }
    InMemoryDailyCoinTask& neutralDaily() { return neutralDaily_; }
    InMemoryDigGuideSkip& neutralDigGuide() { return neutralDigGuide_; }

private:
    IDigEventWands* dig_ = nullptr;
    IMergeEventBoxes* merge_ = nullptr;
    IDailyCoinTask* daily_ = nullptr;
    IDigGuideSkip* digGuide_ = nullptr;
    InMemoryDigEventWands neutralDig_;
    InMemoryMergeEventBoxes neutralMerge_;
    InMemoryDailyCoinTask neutralDaily_;
    InMemoryDigGuideSkip neutralDigGuide_;
};

}  // namespace tessavel
