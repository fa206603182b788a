/*
 * Answers look and price questions from constant tables and switches, keyed by the theme ids 10000
 * to 10003 or by a pack's name. Nothing is kept between calls, so every function can be called in
 * any order. The Find functions that return pointers point into the static tables below, so a
 * caller never frees the result but must test it for null. The pack names tie the parts together:
 * ShopPacks hands out names that FindPack and FindPackPageArt accept. A new theme needs its row or
 * case in each table and switch, because each one falls back on its own.
 */
#include "events/dig/WaBaoShopRules.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "base/const/AppConst.h"
#include "framework/TimeUtility.h"

namespace tessavel::wabao {

namespace {

// The last two columns go together: the starter pack has no crossed-out tier and no fallback, so
// without a full price PackDiscount gives none for it.
constexpr PackKind kPacks[] = {
    {kStarterPack, 0, WandTier::Wand1, std::nullopt, std::nullopt},
    {kDeluxePack, 1, WandTier::Wand2, WandTier::Wand2Pre, 17},
    {kUltimatePack, 2, WandTier::Wand3, WandTier::Wand3Pre, 23},
};

constexpr ShopLook kShopLooks[] = {
    {10000, "cm_ribbon_orange", "halloween_bonus_frame_01", 0, "sticker_icon_magic", false, "#7A00AD"},
    {10001, "cm_ribbon_blue", "winter_bonus_frame_01", 1, "winter_icon_magic", false, "#993200"},
    {10002, "cm_ribbon_pink02", "spring_bonus_frame_01", 2, "spring_icon_magic", true, "#762900"},
    {10003, "cm_ribbon_blue", "summer_bonus_frame_01", 2, "summer_icon_magic", true, "#762900"},
};

// The pack count has to agree with GiftPackPictures: two names and an empty third for the first
// three themes, three names for 10003. That theme leaves the background and both header names
// empty and names a title block instead.
constexpr GiftLook kGiftLooks[] = {
    {10000, "sticker_pack_bg", "", "", "Assets/Prefabs/WaBaoGiftUIChild_2", "", 2, false},
    {10001, "winter_pack_bg", "winter_header_01", "winter_header_02", "Assets/Prefabs/WaBaoGiftUIChild_2", "", 2, true},
    {10002, "spring_pack_bg", "spring_header_01", "spring_header_02", "Assets/Prefabs/WaBaoGiftUIChild_2", "", 2, true},
    {10003, "", "", "", "Assets/Prefabs/WaBaoGiftUIChild_10003", "Assets/Prefabs/WaBaoGiftUITitle_10003", 3, true},
};

// Themes 10000 and 10001 have no row, so FindAlbumLook returns null for them.
constexpr AlbumLook kAlbumLooks[] = {
    {10002, "Assets/Textures/Texture/Wabao/10002/spring_picture_frame",
     "Assets/Textures/Texture/Wabao/10002/spring_picture_book", "Assets/Prefabs/WaBaoBookLayoutType1", ""},
    {10003, "Assets/Textures/Texture/Wabao/10003/summer_picture_frame",
     "Assets/Textures/Texture/Wabao/10003/summer_picture_book", "Assets/Prefabs/WaBaoBookLayoutType2",
     "Assets/Textures/Texture/Wabao/10003/500000010"},
};

// The whole text as a finite floating-point number.
std::optional<double> Number(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    const char* begin = text->c_str();
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // otherwise reject a good number.
    errno = 0;
    const double value = std::strtod(begin, &end);
    // Each test catches a different text: "$4.99" converts nothing, "4.99 USD" stops before the
    // end, "1e999" overflows, and "inf" or "nan" parse but are not finite.
    if (end == begin || *end != '\0' || errno == ERANGE || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

const PackKind* FindPack(std::string_view type) {
    for (const PackKind& p : kPacks)
        if (p.type == type) return &p;
    return nullptr;
}

std::vector<std::string> ShopPacks(int theme) {
    switch (theme) {
        case 10003: return {kUltimatePack, kDeluxePack, kStarterPack};
        case 10000:
        case 10001:
        case 10002: return {kDeluxePack, kStarterPack};
        default: return {};
    }
}

std::string PackCountText(int contentsTier, int itemType) {
    // find is used so that asking for an unknown tier or item does not add an empty entry to the
    // shared map.
    const auto tier = AppConst::WaBaoGiftMap.find(contentsTier);
    if (tier == AppConst::WaBaoGiftMap.end()) return {};
    const auto item = tier->second.find(static_cast<ItemType>(itemType));
    // A stored count of 0 still gives "+0"; the empty string is kept for an item the tier does not
    // list.
    return item == tier->second.end() ? std::string() : "+" + std::to_string(item->second);
}

std::optional<int> PackDiscount(const std::optional<std::string>& full, const std::optional<std::string>& current,
                                std::optional<int> fallback) {
    const std::optional<double> f = Number(full), c = Number(current);
    // With 4.99 and 3.99 this is 1.00 / 4.99 x 100 = 20.04, shown as 20. A current price above the
    // full one gives a negative number: 4 and 5 give -25.
    if (f && c && *f != 0) return static_cast<int>(std::lround((*f - *c) / *f * 100.0));
    return fallback;
}

const ShopLook* FindShopLook(int theme) {
    for (const ShopLook& l : kShopLooks)
        if (l.theme == theme) return &l;
    return nullptr;
}

std::optional<PackPageArt> FindPackPageArt(int theme, std::string_view packType) {
    const bool starter = packType == kStarterPack;
    const bool ultimate = packType == kUltimatePack;
    // Both flags are false for the deluxe pack and for an unknown name alike, so without this test
    // an unknown name would get the deluxe art. The ultimate pack also gets that art in themes
    // 10000 to 10002, which do not list it.
    if (!FindPack(packType)) return std::nullopt;
    switch (theme) {
        case 10000:
            return starter ? PackPageArt{"sticker_pack_icon_02", "sticker_pack_icon_01", std::nullopt, {0, 0}}
                           : PackPageArt{"sticker_frame_wand_01", "sticker_pack_icon_02", std::nullopt, {0, 0}};
        case 10001:
            return starter ? PackPageArt{"winter_frame_wand_01", "winter_pack_icon_01", std::nullopt, {0, 0}}
                           : PackPageArt{"winter_frame_wand_02", "winter_pack_icon_02", std::nullopt, {0, 0}};
        case 10002:
            return starter ? PackPageArt{"spring_frame_wand_02", "spring_pack_icon_01", engine::Vector2{978, 704}, {0, -53}}
                           : PackPageArt{"spring_frame_wand_03", "spring_pack_icon_02", engine::Vector2{1080, 796}, {0, -20}};
        case 10003:
            if (ultimate) return PackPageArt{"summer_frame_wand_04", "summer_pack_icon_03", engine::Vector2{1058, 770}, {0, -20}};
            if (starter) return PackPageArt{"summer_frame_wand_02", "summer_pack_icon_01", engine::Vector2{978, 704}, {0, -53}};
            return PackPageArt{"summer_frame_wand_03", "summer_pack_icon_02", engine::Vector2{1012, 770}, {-12, -20}};
        default: return std::nullopt;
    }
}

NextLevelLook NextLevelOffer(std::optional<int> difficulty, int index, int stage) {
    // Without a difficulty the index plays no part and the stage is shown as given; otherwise the
    // zero-based index is shown one higher, so index 0 reads as level 1.
    if (!difficulty) return {2000041, stage, "#015EA6", "cm_btn_special_b"};
    switch (*difficulty) {
        case 0: return {2000000, index + 1, "#18791C", "cm_btn_special_g"};
        case 1: return {2000000, index + 1, "#6E14D2", "cm_btn_special_p"};
        // Every difficulty other than 0 and 1, negative ones included, takes the red look.
        default: return {2000000, index + 1, "#962300", "cm_btn_special_r"};
    }
}

std::optional<int> PackSnapTarget(float velocity, int nearest, float cornerX, bool nearestShown) {
    if (!nearestShown) return std::nullopt;
    // Below 50 in either direction the list counts as resting and settles on the nearest page,
    // wherever its edge is.
    if (std::fabs(velocity) < 50.0f) return nearest;
    // A page that already lies right of the edge during a rightward swing gives way to the one
    // before: velocity 300, nearest 2, edge 40 gives page 1, while edge -40 stays on 2. The result
    // is not held to the page range, so nearest 0 can give -1.
    if (velocity > 0) return cornerX >= 0 ? nearest - 1 : nearest;
    return cornerX <= 0 ? nearest + 1 : nearest;
}

GiftCountdown GiftCountdownAt(std::int64_t remainingMs) {
    const engine::Color white{1, 1, 1, 1};
    GiftCountdown c{GiftCountdown::Kind::Over, 0, 0, 0, white, false, false};
    if (remainingMs < 1) return c;
    // Exactly 86,400,000 ms is still a clock, with 86,400 seconds; one millisecond more switches
    // to days and hours.
    if (remainingMs > 86'400'000) {
        const DayHourData dh = TimeUtility::FormatTime3(remainingMs / 1000);
        c.kind = GiftCountdown::Kind::Days;
        c.days = dh.Day;
        c.hours = dh.Hour;
        return c;
    }
    c.kind = GiftCountdown::Kind::Clock;
    // Whole seconds, rounded down: 999 ms left is still a clock, but with 0 seconds. Over begins
    // below 1 ms.
    c.seconds = remainingMs / 1000;
    c.color = {1.0f, float(0x72) / 255.0f, float(0x56) / 255.0f, 1.0f};
    c.blackShadows = true;
    c.outline = true;
    return c;
}

const GiftLook* FindGiftLook(int theme) {
    for (const GiftLook& l : kGiftLooks)
        if (l.theme == theme) return &l;
    return nullptr;
}

// The list has three entries for every theme, known or not, so a caller can index packs 1 to 3
// without checking its length.
std::vector<std::string> GiftPackPictures(int theme) {
    switch (theme) {
        case 10000: return {"sticker_pack_icon_01", "sticker_pack_icon_02", ""};
        case 10001: return {"winter_pack_icon_01", "winter_pack_icon_02", ""};
        case 10002: return {"spring_pack_icon_01", "spring_pack_icon_02", ""};
        case 10003: return {"summer_pack_icon_01", "summer_pack_icon_02", "summer_pack_icon_03"};
        default: return {"", "", ""};
    }
}

const AlbumLook* FindAlbumLook(int theme) {
    for (const AlbumLook& l : kAlbumLooks)
        if (l.theme == theme) return &l;
    return nullptr;
}

}  // namespace tessavel::wabao
