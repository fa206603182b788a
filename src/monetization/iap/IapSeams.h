#pragma once
// What the purchase flow asks of the features above it: the running event theme's product ids,
// and a grant receiver per event whose packs it sells. Each receiver writes its items with the
// store's order id in one save, and applies an order once. Until an event registers its receiver
// the neutral one answers "no such event": nothing is applied and the purchase stays unconfirmed,
// so the store delivers it again once the event is there.
#include <string>

#include "framework/Seam.h"
#include "framework/Singleton.h"

namespace tessavel {

// The theme table's answers for the running theme; an empty id when it has none.
class IEventThemeProducts {
public:
    enum class WandTier { Wand1 = 0, Wand2 = 1, Wand2Pre = 2, Wand3 = 3, Wand3Pre = 4 };
    enum class MergeTier { Item1 = 0, Item2 = 1, Item2Pre = 2, Item3 = 3, Item3Pre = 4, ProgressGift = 5 };
    virtual ~IEventThemeProducts() = default;
    virtual std::string WandProduct(WandTier tier) const = 0;
    virtual std::string MergeProduct(MergeTier tier) const = 0;
    // The analytics event of a merge item got; empty: none is sent.
    virtual std::string MergeItemGetEvent() const = 0;
};

class NoEventThemes final : public IEventThemeProducts {
public:
    std::string WandProduct(WandTier) const override { return {}; }
    std::string MergeProduct(MergeTier) const override { return {}; }
    std::string MergeItemGetEvent() const override { return {}; }
};

// An event's items bought in packs: its count, the count its views show, and the purchase's items
// added with the order id, written at once.
class IEventItemGrants {
public:
    virtual ~IEventItemGrants() = default;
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

// The dig event's wands.
class IDigWandGrants : public IEventItemGrants {};

// The merge event's boxes, its board's panel name and its paid progress pass.
class IMergeBoxGrants : public IEventItemGrants {
public:
    virtual std::string GetMainViewName() const = 0;
    // Sets the paid progress pass for the order, saved at once; false when not applied.
    virtual bool BuyProgressPass(const std::string& orderId) = 0;
    virtual bool HasProgressPassOrder(const std::string& orderId) const = 0;
};

// The board-game event's dice.
class IBoardGameDiceGrants : public IEventItemGrants {};

template <class Base>
class NoEventItems : public Base {
public:
    bool Available() const override { return false; }
    bool HasOrder(const std::string&) const override { return false; }
    int Count() const override { return 0; }
    int ShowCount() const override { return 0; }
    void SetShowCount(int) override {}
    bool Add(const std::string&, int, bool) override { return false; }
    void NotifyCount() override {}
};

class NoDigEvent final : public NoEventItems<IDigWandGrants> {};
class NoBoardGameEvent final : public NoEventItems<IBoardGameDiceGrants> {};
class NoMergeEvent final : public NoEventItems<IMergeBoxGrants> {
public:
    std::string GetMainViewName() const override { return {}; }
    bool BuyProgressPass(const std::string&) override { return false; }
    bool HasProgressPassOrder(const std::string&) const override { return false; }
};

class IapServices : public Singleton<IapServices> {
public:
    void SetThemes(IEventThemeProducts* t) { themes_.Install(t); }
    void SetDigWands(IDigWandGrants* g) { wands_.Install(g); }
    void SetMergeBoxes(IMergeBoxGrants* g) { boxes_.Install(g); }
    void SetBoardGameDice(IBoardGameDiceGrants* g) { dice_.Install(g); }
    void InstallNeutral() {
        themes_.InstallNeutral();
        wands_.InstallNeutral();
        boxes_.InstallNeutral();
        dice_.InstallNeutral();
    }
    IEventThemeProducts& themes() const { return themes_.get(); }
    IDigWandGrants& wands() const { return wands_.get(); }
    IMergeBoxGrants& boxes() const { return boxes_.get(); }
    IBoardGameDiceGrants& dice() const { return dice_.get(); }

private:
    friend class Singleton<IapServices>;
    IapServices() = default;
    Seam<IEventThemeProducts, NoEventThemes> themes_{"IapServices.themes"};
    Seam<IDigWandGrants, NoDigEvent> wands_{"IapServices.wands"};
    Seam<IMergeBoxGrants, NoMergeEvent> boxes_{"IapServices.boxes"};
    Seam<IBoardGameDiceGrants, NoBoardGameEvent> dice_{"IapServices.dice"};
};

}  // namespace tessavel
