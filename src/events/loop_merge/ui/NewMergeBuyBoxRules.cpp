/*
 * Answers the shop's questions from fixed tables and small formulas, with no state of its own. The
 * panel takes its dressing, pack list and snap target from here, and each card its art and
 * discount. The theme id, 20000 to 20006, picks the row; for other ids DressingFor and CardArtFor
 * return nothing and PacksFor an empty list. These three each test the id themselves, so a new
 * theme has to be added to all of them.
 */
#include "events/loop_merge/ui/NewMergeBuyBoxRules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tessavel::newmergeshop {

// The order is the card order, so the biggest pack is the one on view when the shop opens. The
// panel loads at most three card templates, which is also the longest list here.
std::vector<std::string> PacksFor(int themeId) {
    if (themeId >= 20000 && themeId <= 20003) return {kDeluxePack, kStarterPack};
    if (themeId >= 20004 && themeId <= 20006) return {kUltimatePack, kDeluxePack, kStarterPack};
    return {};
}

// The tier is the key into AppConst::NewMergeGiftMap and also picks the card's art. An unknown or
// empty name counts as the starter pack.
int PackTier(const std::string& pack) {
    if (pack == kUltimatePack) return 2;
    if (pack == kDeluxePack) return 1;
    return 0;
}

// The last four vectors are added to the template's positions in the order list, dots, content,
// close button; zero leaves a node where it is. An empty scale keeps the box image's own.
std::optional<Dressing> DressingFor(int themeId) {
    const engine::Vector2 none{0, 0};
    switch (themeId) {
        case 20000:
            return Dressing{"20000/cm_ribbon_orange",
                            false,
                            20000,
                            "20000/thanksgiving_bonus_frame_01",
                            {},
                            none,
                            none,
                            none,
                            none};
        case 20001:
            return Dressing{"20001/cm_ribbon_pink02",
                            false,
                            20001,
                            "20001/Valentine_bonus_frame_01",
                            0.7f,
                            none,
                            none,
                            none,
                            none};
        // List, dots and close button sit inside the content, so their shifts add up with its own:
        // the list ends 80 - 35 = 45 higher, the dots 130 - 80 = 50 lower and the close button 160
        // higher.
        case 20002:
            return Dressing{"20002/cm_ribbon_pink02",
                            false,
                            20002,
                            "20002/Easter_bonus_frame_01",
                            0.7f,
                            {0, -35},
                            {0, -130},
                            {0, 80},
                            {0, 80}};
        case 20003:
            return Dressing{"20003/cm_ribbon_green03",
                            false,
                            20003,
                            "20003/Garden_bonus_frame_01",
                            0.7f,
                            {0, -35},
                            {0, -130},
                            {0, 80},
                            {0, 80}};
        case 20004:
            return Dressing{"20001/cm_ribbon_pink02",
                            false,
                            20001,
                            "20001/Valentine_bonus_frame_01",
                            0.7f,
                            {0, -25},
                            {0, -140},
                            {0, 80},
                            {0, 80}};
        case 20005:
            return Dressing{"20005/cm_ribbon_red",
                            false,
                            20002,
                            "20005/celebration_bonus_frame_01",
                            0.6f,
                            {0, -25},
                            {0, -140},
                            {0, 80},
                            {0, 80}};
        case 20006:
            return Dressing{
                "cm_ribbon_pink02", true,    20002,  "20006/dessert_bonus_frame_01", 0.6f, {0, -25},
                {0, -140},          {0, 80}, {0, 80}};
        default:
            return std::nullopt;
    }
}

// A finished path wins over any difficulty. Values other than 0 and 1 all get the last look.
LevelButtonLook LevelButtonLookFor(int levelDifficulty, bool pathDone) {
    if (pathDone) return {"#015EA6", "cm_btn_special_b"};
    if (levelDifficulty == 0) return {"#18791C", "cm_btn_special_g"};
    if (levelDifficulty == 1) return {"#6E14D2", "cm_btn_special_p"};
    return {"#962300", "cm_btn_special_r"};
}

std::optional<CardArt> CardArtFor(int themeId, const std::string& pack) {
    const int tier = PackTier(pack);
    const std::string t = std::to_string(themeId) + "/";
    switch (themeId) {
        case 20000:
            if (tier == 0)
                return CardArt{
                    t + "thanksgiving_frame_wand_02", t + "thanksgiving_pack_icon_01", {}, {0, 0}, "#9C2000"};
            return CardArt{"frame_wand_01", t + "thanksgiving_pack_icon_02", {}, {0, 0}, "#9C2000"};
        case 20001:
            if (tier == 0)
                return CardArt{"frame_wand_01", t + "Valentine_pack_icon_01", {}, {0, 0}, "#993200"};
            return CardArt{
                t + "Valentine_frame_wand_02", t + "Valentine_pack_icon_02", {}, {0, 0}, "#993200"};
        case 20002:
        case 20003: {
            const std::string base = t + (themeId == 20002 ? "Easter" : "Garden");
            if (tier == 0)
                return CardArt{base + "_frame_wand_02",
                               base + "_pack_icon_01",
                               engine::Vector2{978, 704},
                               {0, -53},
                               "#762900",
                               true};
            return CardArt{base + "_frame_wand_03",
                           base + "_pack_icon_02",
                           engine::Vector2{1080, 796},
                           {0, -20},
                           "#762900",
                           true};
        }
        case 20004:
        case 20005:
        case 20006: {
            const std::string base = t + (themeId == 20004   ? "Beauty"
                                          : themeId == 20005 ? "celebration"
                                                             : "dessert");
            const char* tip = themeId == 20004 ? "#993200" : "#762900";
            if (tier == 0)
                return CardArt{base + "_frame_wand_02",
                               base + "_pack_icon_01",
                               engine::Vector2{978, 704},
                               {0, -53},
                               tip,
                               true};
            if (tier == 1)
                return CardArt{base + "_frame_wand_03",
                               base + "_pack_icon_02",
                               engine::Vector2{themeId == 20004 ? 1012.0f : 1018.0f, 770},
                               {-12, -20},
                               tip,
                               true};
            return CardArt{base + "_frame_wand_04",
                           base + "_pack_icon_03",
                           engine::Vector2{1058, 770},
                           {0, -20},
                           tip,
                           true};
        }
        default:
            return std::nullopt;
    }
}

// strtod must consume the whole text: "$4.99" fails at its first character and "4.99 USD" at the
// rest, so both give nothing. The isfinite test turns away "inf", "nan" and numbers too large for
// a double.
std::optional<double> ParsePrice(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const char* begin = text.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    if (end == begin || *end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> DiscountPercent(const std::string& pack, const std::string& current,
                                   const std::string& former) {
    const std::optional<double> now = ParsePrice(current), before = ParsePrice(former);
    // A positive former price is required because it is the divisor. With 4.99 against 5.99 the
    // saving is 1.00 / 5.99 = 16.69 percent, shown as 17. Prices with a currency sign do not parse
    // and take the fixed figures below.
    if (now && before && *before > 0)
        return static_cast<int>(std::lround((*before - *now) / *before * 100.0));
    if (pack == kUltimatePack) return 23;
    if (pack == kDeluxePack) return 17;
    return std::nullopt;
}

// A fast release goes one card on, unless the list is already moving towards the nearest card.
// With cards 900 apart and a release at 1000, card 1 is nearest with its corner at -100: a speed
// of -300 leads to card 2, one of +300 to card 1.
int SnapTarget(int nearest, float velocity, float cornerX, int count) {
    int target = nearest;
    if (std::fabs(velocity) >= kSnapSpeed) {
        if (velocity > 0 && cornerX >= 0) target = nearest - 1;
        if (velocity < 0 && cornerX <= 0) target = nearest + 1;
    }
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow;
    // an empty list gives 0.
    return std::clamp(target, 0, std::max(0, count - 1));
}

}  // namespace tessavel::newmergeshop
