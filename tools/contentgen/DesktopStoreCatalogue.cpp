// The desktop store's console "DesktopStore/products.json": the game's 62 store products with their
// US-dollar prices, English titles and descriptions, all for sale. The prices are the store's own
// texts ("US$1.99"), not the panels' fixed ones.
#include <nlohmann/json.hpp>
#include <string>

#include "Generators.h"

namespace contentgen {

namespace {

// The kind picks the wording of a product's title and description and nothing else; id, prices and
// availability are written the same way for every kind. A new kind needs a case in both Title and
// Description, since neither switch has a default: without one it would get the bare coin title
// and an empty description.
enum class Kind { Gold, Ad, GoldAd, MagicWandGold, NewMergeGold, ChristmasGold, LevelPromotion, ProgressGift };

// One product as typed into the table. Text is held as pointers to string literals, which lets the
// whole table be constexpr and leaves nothing to free.
struct Row {
    const char* id;
    Kind kind;
    // Coins in the pack; 0 for the kinds whose texts mention no coins (Ad, LevelPromotion,
    // ProgressGift).
    int gold;
    // Event items in the pack. Only the MagicWandGold, NewMergeGold and ChristmasGold texts read
    // it; the other kinds keep 0.
    int items;
    // Dollar amount without a currency sign, as text, so "7.99" reaches the file digit for digit
    // with no floating-point rounding.
    const char* price;
};

// Rows are written out in this order. The blackfriday rows give a fifth more coins at the plain
// pack's price: 1200 instead of 1000 for 1.99. An ".original" row repeats the gold and items of
// its namesake at a higher price, as 4.99 against 5.99 for shovel2, so the two share title and
// description and differ only in id and price.
constexpr Row kRows[] = {
    {"quorvane.tessavel.1000coins", Kind::Gold, 1000, 0, "1.99"},
    {"quorvane.tessavel.5000coins", Kind::Gold, 5000, 0, "7.99"},
    {"quorvane.tessavel.12000coins", Kind::Gold, 12000, 0, "14.99"},
    {"quorvane.tessavel.25000coins", Kind::Gold, 25000, 0, "29.99"},
    {"quorvane.tessavel.1200coins.blackfriday", Kind::Gold, 1200, 0, "1.99"},
    {"quorvane.tessavel.6000coins.blackfriday", Kind::Gold, 6000, 0, "7.99"},
    {"quorvane.tessavel.14400coins.blackfriday", Kind::Gold, 14400, 0, "14.99"},
    {"quorvane.tessavel.30000coins.blackfriday", Kind::Gold, 30000, 0, "29.99"},
    {"quorvane.tessavel.removeads", Kind::Ad, 0, 0, "6.99"},
    {"quorvane.tessavel.removeads.coins.sale", Kind::GoldAd, 500, 0, "4.99"},
    {"quorvane.tessavel.removeads.coins", Kind::GoldAd, 200, 0, "6.99"},
    {"quorvane.tessavel.halloween.wand1", Kind::MagicWandGold, 500, 10, "2.99"},
    {"quorvane.tessavel.halloween.wand2", Kind::MagicWandGold, 1000, 20, "4.99"},
    {"quorvane.tessavel.halloween.wand", Kind::MagicWandGold, 1000, 20, "5.99"},
    {"quorvane.tessavel.stickerhunt.pickaxe1", Kind::MagicWandGold, 500, 10, "2.99"},
    {"quorvane.tessavel.stickerhunt.pickaxe2", Kind::MagicWandGold, 1000, 20, "4.99"},
    {"quorvane.tessavel.stickerhunt.pickaxe", Kind::MagicWandGold, 1000, 20, "5.99"},
    {"quorvane.tessavel.stickerhunt.scissors1", Kind::MagicWandGold, 500, 10, "2.99"},
    {"quorvane.tessavel.stickerhunt.scissors2", Kind::MagicWandGold, 1000, 20, "4.99"},
    {"quorvane.tessavel.stickerhunt.scissors", Kind::MagicWandGold, 1000, 20, "5.99"},
    {"quorvane.tessavel.stickerhunt.shovel1", Kind::MagicWandGold, 500, 10, "2.99"},
    {"quorvane.tessavel.stickerhunt.shovel2", Kind::MagicWandGold, 1000, 20, "4.99"},
    {"quorvane.tessavel.stickerhunt.shovel2.original", Kind::MagicWandGold, 1000, 20, "5.99"},
    {"quorvane.tessavel.stickerhunt.shovel3", Kind::MagicWandGold, 1500, 50, "9.99"},
    {"quorvane.tessavel.stickerhunt.shovel3.original", Kind::MagicWandGold, 1500, 50, "12.99"},
    {"quorvane.tessavel.thanksgiving.sickle1", Kind::NewMergeGold, 500, 10, "2.99"},
    {"quorvane.tessavel.thanksgiving.sickle2", Kind::NewMergeGold, 1000, 20, "4.99"},
    {"quorvane.tessavel.thanksgiving.sickle", Kind::NewMergeGold, 1000, 20, "5.99"},
    {"quorvane.tessavel.valentine.item1", Kind::NewMergeGold, 500, 10, "2.99"},
    {"quorvane.tessavel.valentine.item2", Kind::NewMergeGold, 1000, 20, "4.99"},
    {"quorvane.tessavel.valentine.item", Kind::NewMergeGold, 1000, 20, "5.99"},
    {"quorvane.tessavel.valentine", Kind::ProgressGift, 0, 0, "7.99"},
    {"quorvane.tessavel.easter.item1", Kind::NewMergeGold, 500, 10, "2.99"},
    {"quorvane.tessavel.easter.item2", Kind::NewMergeGold, 1000, 20, "4.99"},
    {"quorvane.tessavel.easter.item", Kind::NewMergeGold, 1000, 20, "5.99"},
    {"quorvane.tessavel.easter", Kind::ProgressGift, 0, 0, "7.99"},
    {"quorvane.tessavel.flower.item1", Kind::NewMergeGold, 500, 10, "2.99"},
    {"quorvane.tessavel.flower.item2", Kind::NewMergeGold, 1000, 20, "4.99"},
    {"quorvane.tessavel.flower.item", Kind::NewMergeGold, 1000, 20, "5.99"},
    {"quorvane.tessavel.flower", Kind::ProgressGift, 0, 0, "7.99"},
    {"quorvane.tessavel.makeup.item1", Kind::NewMergeGold, 500, 10, "2.99"},
    {"quorvane.tessavel.makeup.item2", Kind::NewMergeGold, 1000, 20, "4.99"},
    {"quorvane.tessavel.makeup.item2.original", Kind::NewMergeGold, 1000, 20, "5.99"},
    {"quorvane.tessavel.makeup.item3", Kind::NewMergeGold, 1500, 50, "9.99"},
    {"quorvane.tessavel.makeup.item3.original", Kind::NewMergeGold, 1500, 50, "12.99"},
    {"quorvane.tessavel.makeup", Kind::ProgressGift, 0, 0, "7.99"},
    {"quorvane.tessavel.celebration.item1", Kind::NewMergeGold, 500, 10, "2.99"},
    {"quorvane.tessavel.celebration.item2", Kind::NewMergeGold, 1000, 20, "4.99"},
    {"quorvane.tessavel.celebration.item2.original", Kind::NewMergeGold, 1000, 20, "5.99"},
    {"quorvane.tessavel.celebration.item3", Kind::NewMergeGold, 1500, 50, "9.99"},
    {"quorvane.tessavel.celebration.item3.original", Kind::NewMergeGold, 1500, 50, "12.99"},
    {"quorvane.tessavel.celebration", Kind::ProgressGift, 0, 0, "7.99"},
    {"quorvane.tessavel.dessert.item1", Kind::NewMergeGold, 500, 10, "2.99"},
    {"quorvane.tessavel.dessert.item2", Kind::NewMergeGold, 1000, 20, "4.99"},
    {"quorvane.tessavel.dessert.item2.original", Kind::NewMergeGold, 1000, 20, "5.99"},
    {"quorvane.tessavel.dessert.item3", Kind::NewMergeGold, 1500, 50, "9.99"},
    {"quorvane.tessavel.dessert.item3.original", Kind::NewMergeGold, 1500, 50, "12.99"},
    {"quorvane.tessavel.dessert", Kind::ProgressGift, 0, 0, "7.99"},
    {"quorvane.tessavel.christmas.dice1", Kind::ChristmasGold, 500, 10, "2.99"},
    {"quorvane.tessavel.christmas.dice2", Kind::ChristmasGold, 1000, 20, "4.99"},
    {"quorvane.tessavel.christmas.dice", Kind::ChristmasGold, 1000, 20, "5.99"},
    {"quorvane.tessavel.coins.sale", Kind::LevelPromotion, 0, 0, "4.99"},};

// Writes a number with a comma between groups of three digits, for n of 0 or more; a minus sign
// would be counted as a digit.
std::string Count(int n) {
    std::string digits = std::to_string(n);
    // Works from the right, so an insertion never shifts the positions still to come. 12000 has
    // five digits: i starts at 2, giving "12,000", then drops to -1 and stops. 500 starts at 0 and
    // gets no comma. The cast to int matters, because an unsigned size less 3 would wrap around
    // for one or two digits.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
    return digits;
}

std::string Title(const Row& r) {
    // Built before the switch because several cases end with it; kinds without coins simply ignore
    // the "0 Coins" it makes for them.
    const std::string coins = Count(r.gold) + " Coins";
    switch (r.kind) {
        case Kind::Gold: return coins;
        case Kind::Ad: return "Remove Ads";
        case Kind::GoldAd: return "Remove Ads + " + coins;
        case Kind::MagicWandGold: return std::to_string(r.items) + " Tools + " + coins;
        case Kind::NewMergeGold: return std::to_string(r.items) + " Boxes + " + coins;
        case Kind::ChristmasGold: return std::to_string(r.items) + " Dice + " + coins;
        case Kind::LevelPromotion: return "Level Pass";
        case Kind::ProgressGift: return "Event Progress Pass";
    }
    // Reached only by a kind with no case above; it also gives the compiler a return on every
    // path.
    return coins;
}

// Takes its numbers from the same row as Title, so both texts agree: 10 items and 500 gold make
// "10 Boxes + 500 Coins" and "10 boxes for the merge event and 500 coins."
std::string Description(const Row& r) {
    switch (r.kind) {
        case Kind::Gold: return "A pile of " + Count(r.gold) + " coins for hints and pieces.";
        case Kind::Ad: return "Play without ads between levels.";
        case Kind::GoldAd: return "Play without ads, with " + Count(r.gold) + " coins on top.";
        case Kind::MagicWandGold:
            return std::to_string(r.items) + " digging tools for the sticker hunt and " + Count(r.gold) + " coins.";
        case Kind::NewMergeGold:
            return std::to_string(r.items) + " boxes for the merge event and " + Count(r.gold) + " coins.";
        case Kind::ChristmasGold:
            return std::to_string(r.items) + " dice for the board game and " + Count(r.gold) + " coins.";
        case Kind::LevelPromotion: return "Unlocks the paid track of the level pass.";
        case Kind::ProgressGift: return "Unlocks the paid rewards of the event's progress pass.";
    }
    return {};
}

}  // namespace

TextFile DesktopStoreCatalogueFile() {
    // Made an array explicitly: a default json value is null, and an empty table would then be
    // written as null instead of [].
    nlohmann::ordered_json products = nlohmann::ordered_json::array();
    for (const Row& r : kRows) {
        // A fresh object per row, turned from null into an object by the first key set.
        // ordered_json keeps the keys in the order they are assigned here.
        nlohmann::ordered_json p;
        p["id"] = r.id;
        p["title"] = Title(r);
        p["description"] = Description(r);
        // The std::string is needed, as two C strings cannot be joined with +. "1.99" becomes
        // "US$1.99".
        p["priceText"] = std::string("US$") + r.price;
        p["currency"] = "USD";
        // Stays a JSON string, not a number; a reader has to parse it before calculating.
        p["price"] = r.price;
        p["available"] = true;
        products.push_back(std::move(p));
    }
    nlohmann::ordered_json root;
    root["products"] = std::move(products);
    // The 1 indents by one space per level, putting each key on its own line; dump adds no final
    // newline, so it is appended.
    return {"DesktopStore/products.json", root.dump(1) + "\n"};
}

}  // namespace contentgen
