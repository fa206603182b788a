#pragma once
// What the purchase flow asks of the features above it: the running event theme's product ids,
// and a grant receiver per event whose packs it sells. Each receiver writes its items with the
// store's order id in one save, and applies an order once. Until an event registers its receiver
// the neutral one answers "no such event": nothing is applied and the purchase stays unconfirmed,
// so the store delivers it again once the event is there.
#include <string>

#include "framework/Singleton.h"

namespace tessavel {

// The theme table's answers for the running theme; an empty id when it has none.
class IEventThemeProducts {
public:
    enum class WandTier { Wand1 = 0, Wand2 = 1, Wand2Pre = 2, Wand3 = 3, Wand3Pre = 4 };
    enum class MergeTier { Item1 = 0, Item2 = 1, Item2Pre = 2, Item3 = 3, Item3Pre = 4, ProgressGift = 5 };
    virtual ~IEventThemeProducts();
    virtual std::string WandProduct(WandTier tier) const = 0;
    virtual std::string MergeProduct(MergeTier tier) const = 0;
    // The analytics event of a merge item got; empty: none is sent.
    virtual std::string MergeItemGetEvent() const = 0;
};

class NoEventThemes final : public IEventThemeProducts {
public:
    std::string WandProduct(WandTier) const override;
    std::string MergeProduct(MergeTier) const override { return {}; }
    std::string MergeItemGetEvent() const override { return {}; }
};

// An event's items bought in packs: its count, the count its views show, and the purchase's items
// added with the order id, written at once.
class IEventItemGrants {
public:
    virtual ~IEventItemGrants();
    // Whether the event is there to take the items.
    virtual bool Available() const = 0;
    virtual bool HasOrder(const std::string& orderId) const = 0;
    virtual int Count() const = 0;
    virtual int ShowCount() const = 0;
    virtual void SetShowCount(int count) = 0;
    // Adds `count` for the order and saves it with the order id; `notify` also tells the count's
    // listeners. False when the event is not there or the order was applied already.
    virtual bool Add(const std::string& orderId, int count, bool notify) = 0;
    // Tells the count's listeners of items added without notification.
    virtual void NotifyCount() = 0;
};

// The dig event's wands and the board-game event's dice.
using IDigWandGrants = IEventItemGrants;
using IBoardGameDiceGrants = IEventItemGrants;

// The merge event's boxes, its board's panel name and its paid progress pass.
class IMergeBoxGrants : public IEventItemGrants {
public:
    virtual std::string GetMainViewName() const = 0;
    // Sets the paid progress pass for the order, saved at once; false when not applied.
    virtual bool BuyProgressPass(const std::string& orderId) = 0;
    virtual bool HasProgressPassOrder(const std::string& orderId) const = 0;
};

// No such event (the dig event's wands, the board game's dice): nothing is applied.
class NoEventItemGrants final : public IEventItemGrants {
public:
    bool Available() const override;
    bool HasOrder(const std::string&) const override { return false; }
    int Count() const override { return 0; }
    int ShowCount() const override { return 0; }
    void SetShowCount(int) override {}
    bool Add(const std::string&, int, bool) override { return false; }
    void NotifyCount() override {}
};

// No merge event: no box is applied.
class NoMergeBoxGrants final : public IMergeBoxGrants {
public:
    bool Available() const override;
    bool HasOrder(const std::string&) const override { return false; }
    int Count() const override { return 0; }
    int ShowCount() const override { return 0; }
    void SetShowCount(int) override {}
    bool Add(const std::string&, int, bool) override { return false; }
    void NotifyCount() override {}
    std::string GetMainViewName() const override { return {}; }
    bool BuyProgressPass(const std::string&) override { return false; }
    bool HasProgressPassOrder(const std::string&) const override { return false; }
};

// The neutral answers, made on first use and never destroyed: whatever still holds one at exit
// finds it whole, whichever library's statics go first.
IEventThemeProducts& NeutralThemes();
IDigWandGrants& NeutralDigWands();
IMergeBoxGrants& NeutralMergeBoxes();
IBoardGameDiceGrants& NeutralBoardGameDice();

// Which receivers answer; null installs the neutral one.
class IapServices : public Singleton<IapServices> {
public:
    void SetThemes(IEventThemeProducts* t) { themes_ = t; }
    void SetDigWands(IDigWandGrants* g) { wands_ = g; }
    void SetMergeBoxes(IMergeBoxGrants* g) { boxes_ = g; }
    void SetBoardGameDice(IBoardGameDiceGrants* g) { dice_ = g; }
    void InstallNeutral() {
        themes_ = nullptr;
        wands_ = nullptr;
        boxes_ = nullptr;
        dice_ = nullptr;
    }
    IEventThemeProducts& themes() const { return themes_ ? *themes_ : NeutralThemes(); }
    IDigWandGrants& wands() const { return wands_ ? *wands_ : NeutralDigWands(); }
    IMergeBoxGrants& boxes() const { return boxes_ ? *boxes_ : NeutralMergeBoxes(); }
    IBoardGameDiceGrants& dice() const { return dice_ ? *dice_ : NeutralBoardGameDice(); }

private:
    friend class Singleton<IapServices>;
    IapServices() = default;
    IEventThemeProducts* themes_ = nullptr;
    IDigWandGrants* wands_ = nullptr;
    IMergeBoxGrants* boxes_ = nullptr;
    IBoardGameDiceGrants* dice_ = nullptr;
};

}  // namespace tessavel
