#pragma once
// The fixed facts and small rules of the dig event's wand shop, its gift offer and its sticker
// album: the packs each theme sells, their art and store tiers, the discount shown between a
// pack's full and current price, the next-level offer's look, where a swipe over the pack pages
// comes to rest, the gift offer's countdown and the album's look. Header and its .cpp only, no
// panel state.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "monetization/iap/IapSeams.h"

namespace tessavel::wabao {

using WandTier = IEventThemeProducts::WandTier;

inline constexpr const char* kStarterPack = "StarterPack";
inline constexpr const char* kDeluxePack = "DeluxePack";
inline constexpr const char* kUltimatePack = "UltimatePack";

// A pack type: its contents tier in AppConst::WaBaoGiftMap, its product tier, the tier whose price
// is shown crossed out (none for the starter pack) and the discount shown when the two prices do
// not both read as numbers (none: the label keeps its text).
struct PackKind {
    std::string_view type;
    int contentsTier;
    WandTier product;
    std::optional<WandTier> fullPrice;
    std::optional<int> fallbackDiscount;
};
// Null for a name that is no pack.
const PackKind* FindPack(std::string_view type);
// The packs listed in the theme's shop, in page order; none for a theme outside the four.
std::vector<std::string> ShopPacks(int theme);

// "+" and the tier's count of the item (12 wands, 0 gold); "" when the tier has none.
std::string PackCountText(int contentsTier, int itemType);

// The discount in whole percent: (full - current) / full x 100 when both texts read as
// floating-point numbers (and full is not 0), else the pack's fallback; none when there is none.
std::optional<int> PackDiscount(const std::optional<std::string>& full, const std::optional<std::string>& current,
                                std::optional<int> fallback);

// The shop's themed parts.
struct ShopLook {
    int theme;
    const char* ribbon;    // title ribbon, under the theme's panel art
    const char* topFrame;  // top frame, likewise
    int titleIndex;        // _titleText_10000 + titleIndex
    const char* wand;      // the wand picture, atlas "SpriteAtlas/WaBao"
    bool moveLayout;       // the list 35 down, the dots 130 down, the root 80 up (the close button too on long screens)
    const char* tipOutline;
};
const ShopLook* FindShopLook(int theme);

// A pack page's art by theme and pack.
struct PackPageArt {
    const char* background;
    const char* picture;
    std::optional<engine::Vector2> size;  // the background's size, when the theme resizes it
    engine::Vector2 move;                 // and its move
};
std::optional<PackPageArt> FindPackPageArt(int theme, std::string_view packType);

// The next-level offer: the level's number (index + 1) on the badge colour of its difficulty, or
// the stage mode's stage in blue once the path is done.
struct NextLevelLook {
    int textKey;           // 2000000 with the level number, 2000041 with the stage
    int number;
    const char* shadow;    // every shadow of the label
    const char* sprite;    // atlas "SpriteAtlas/Common"
};
NextLevelLook NextLevelOffer(std::optional<int> difficulty, int index, int stage);

// Where a drag over the pack pages comes to rest: `velocity` the list's horizontal velocity,
// `nearest` the page nearest to the snap point, `cornerX` that page's left edge in the viewport;
// none when the nearest page is not shown (the snap is dropped).
std::optional<int> PackSnapTarget(float velocity, int nearest, float cornerX, bool nearestShown);

// The gift offer's countdown step for what is left (ms).
struct GiftCountdown {
    enum class Kind { Over, Days, Clock } kind;
    int days = 0, hours = 0;        // Days
    std::int64_t seconds = 0;       // Clock: the seconds left
    engine::Color color;            // the label's colour
    bool blackShadows = false;      // every shadow of the label opaque black
    bool outline = false;           // the circular outline switched on (once)
};
GiftCountdown GiftCountdownAt(std::int64_t remainingMs);

// The gift offer's themed parts.
struct GiftLook {
    int theme;
    const char* background;       // on _bgImage_<theme>, none for the summer block
    const char* titleBg;          // "" for none
    const char* countdownBg;      // "" for none
    const char* block;            // the pack block's template
    const char* titleBlock;       // the summer title block, "" for none
    int packs;                    // packs in the block
    bool outline;                 // the countdown's circular outline may be switched on
};
const GiftLook* FindGiftLook(int theme);
// The pack pictures of the gift block, packs 1 to 3 ("" for none).
std::vector<std::string> GiftPackPictures(int theme);

// The album's look: its background, book icon, layout and fixed reward picture ("" for none);
// null for a theme without an album.
struct AlbumLook {
    int theme;
    const char* background;
    const char* bookIcon;
    const char* layout;
    const char* fixedPicture;
};
const AlbumLook* FindAlbumLook(int theme);
// The album's progress bar width for the collected share (0 to 1).
inline float AlbumBarWidth(float share) {
    return share * 740.0f + 66.0f;
}

}  // namespace tessavel::wabao
