#pragma once
// How the reward views draw and pay one reward, apart from the objects that show it: the icon and
// its scale per item kind in both looks, the count text, and the payment into the player's record
// and the events' counts. The views apply these to their parts.
#include <optional>
#include <string>

#include "base/rewards/RewardConfig.h"

namespace tessavel {

inline constexpr const char* kCommonAtlas = "SpriteAtlas/Common";
inline constexpr const char* kChristmasAtlas = "SpriteAtlas/Christmas";
inline constexpr const char* kDailyAtlas = "SpriteAtlas/Daily";
inline constexpr int kHeadCountTextKey = 1010024;
inline constexpr int kFrameCountTextKey = 1010026;
inline constexpr const char* kDefaultFrameBgColor = "#a3b2c0";
inline constexpr const char* kDefaultFramePieceColor = "#8b9eae";

struct RewardIcon {
    std::string atlas;   // empty for a picture loaded by its own key (avatars, frames, theme sprites)
    std::string sprite;  // sprite name in the atlas, or the picture's key
    bool IsLoadedPicture() const { return atlas.empty(); }
    bool operator==(const RewardIcon&) const = default;
};

struct RewardDrawing {
    RewardIcon icon;
    bool iconShown = true;
    std::optional<float> iconScale;  // none: as laid out
    bool headBgShown = false;        // Head and HeadFrame
    std::optional<float> headBgScale;
    float headBgDrop = 0;          // units lower
    bool framePartsShown = false;  // HeadFrame
    bool countShown = true;
    float countRaise = 0;  // units higher
    std::optional<int> fontSize;
    std::optional<float> iconX, iconY;  // a placed icon, in local units
    bool unlimitedMarker = false;
};

// The gift-box view's drawing of a reward (item form: id, count, gold icon index).
RewardDrawing SingleRewardDrawing(int itemId, int count, int goldIconIndex, bool inChristmas);
// The gift-box view's count text (avatars and frames: their localized line).
std::string SingleRewardCountText(int itemId, int count);
// A tooltip row's drawing; 1002 and 1004 are drawn as 2 and 4 with the unlimited marker.
RewardDrawing OneRewardTipDrawing(const RewardConfig& reward, bool inChristmas);
// A tooltip row's count text; none for the unlimited items (their text is left as it was).
std::optional<std::string> OneRewardTipCountText(const RewardConfig& reward, bool inChristmas);

// Pays one reward the way the gift-box view does: the wand (12) and the merge boxes (14) into the
// events' counts, 16 and 17 not at all, everything else into the player's record without notice,
// then the debounced save. Gives whether anything was paid.
bool PaySingleReward(int itemId, int count);
// Whether the reward is one of the player's items (paid into the player's record), not an event's
// count, a decoration or a daily piece.
bool IsPlayerItemReward(int itemId);

}  // namespace tessavel
