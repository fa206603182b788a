#pragma once
// The merge event's box shop as plain rules: the packs each theme sells and in which order, the
// shop's dressing and layout shifts by theme, the play-a-level button's look by the level's
// difficulty, each pack card's art and layout, what a pack holds, the discount a card shows, and
// where the pack carousel snaps after a drag. Sprite paths are relative to
// "Assets/Textures/Texture/NewMerge/".
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vector.h"

namespace tessavel::newmergeshop {

inline constexpr const char* kPanelName = "NewMergeBuyBoxUIPanel";
inline constexpr const char* kStarterPack = "StarterPack";
inline constexpr const char* kDeluxePack = "DeluxePack";
inline constexpr const char* kUltimatePack = "UltimatePack";
inline constexpr const char* kCardTemplatePrefix = "NewMergeBuy_";
inline constexpr const char* kVideoPlace = "NewMergeBox";
inline constexpr const char* kVideoSuccessEvent = "NewMergeBoxRVLoadSuccess";
inline constexpr int kLevelCaptionKey = 2000000;
inline constexpr int kStageCaptionKey = 2000041;
inline constexpr int kDiscountKey = 4070048;
// Below this horizontal speed a released drag snaps to the nearest card.
inline constexpr float kSnapSpeed = 50.0f;

// The packs of the theme in card order; none outside the merge themes (the shop then closes).
std::vector<std::string> PacksFor(int themeId);
// The pack's row in the gift table: 2 "UltimatePack", 1 "DeluxePack", 0 any other name.
int PackTier(const std::string& pack);

struct Dressing {
    std::string titleStrip;     // under the theme folder, or the atlas sprite when `stripInAtlas`
    bool stripInAtlas = false;  // "SpriteAtlas/Common"
    int titleStyle = 20000;     // which of the four title texts shows (20000 to 20003)
    std::string topFrame;
    std::optional<float> boxImageScale;
    engine::Vector2 listShift, dotsShift, contentShift, closeShift;
};
std::optional<Dressing> DressingFor(int themeId);

// The play-a-level caption's shadow colour and button sprite ("SpriteAtlas/Common") by the level's
// difficulty; `pathDone` for the complete-all-levels stage.
struct LevelButtonLook {
    const char* shadow;
    const char* sprite;
};
LevelButtonLook LevelButtonLookFor(int levelDifficulty, bool pathDone);

struct CardArt {
    std::string background;  // under the folder; "frame_wand_01" lies in the folder itself
    std::string icon;
    std::optional<engine::Vector2> size;  // the background's size; the template's when empty
    engine::Vector2 offset;               // added to the background's local position
    const char* tipColour;
    bool raiseButton = false;  // the tip and buy button up 18, the badge by (+25, +20)
};
std::optional<CardArt> CardArtFor(int themeId, const std::string& pack);

// The discount percent a card shows from its current and former localized prices: the rounded
// saving when both parse as decimal numbers, else 23 for "UltimatePack" and 17 for "DeluxePack";
// nothing (the text stays) for any other pack.
std::optional<int> DiscountPercent(const std::string& pack, const std::string& current,
                                   const std::string& former);
// A price's number, when the text is one decimal number with nothing else about it.
std::optional<double> ParsePrice(const std::string& text);

// The card a released drag snaps to: `nearest` the card nearest the snap point, `velocity` the
// list's horizontal speed, `cornerX` that card's top-left corner in the viewport; kept within the
// list's `count` cards.
int SnapTarget(int nearest, float velocity, float cornerX, int count);

}  // namespace tessavel::newmergeshop
