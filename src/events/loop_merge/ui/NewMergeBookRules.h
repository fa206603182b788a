#pragma once
// The merge event's collection book as plain rules: how each theme dresses the book, the blocks'
// progress bar, where the list scrolls for the block of the next reward, which cells show the
// highest mark and the arrow, the coin's animations, when the first-time item page shows its tip,
// and how a completed page pays (the single award panel, or the gift box with the event's picture,
// frame and avatar in place of the table's placeholder counts).
#include <optional>
#include <string>
#include <vector>

#include "gamedata/records/ItemUtil.h"

namespace tessavel {
struct LoopActivityData;
}

namespace tessavel::newmergebook {

inline constexpr const char* kPanelName = "NewMergeBookUIPanel";
inline constexpr const char* kNewItemPanelName = "NewMergeNewItem";
inline constexpr const char* kSingleAwardPanelName = "NewMergeSingleAwardUIPanel";
inline constexpr const char* kGridTemplateKey = "Widgets/NewMergeBookGrid";
inline constexpr const char* kCellTemplateKey = "Widgets/NewMergeBookCell";
inline constexpr const char* kPictureRoot = "Assets/Textures/Texture/NewMerge/";
inline constexpr const char* kFixedPicture20006 = "Assets/Textures/Texture/NewMerge/20006/500000011";
inline constexpr const char* kBoxKey = "Assets/MergeResources/Prefabs/Animations/MergeBox4";
// The coin of a book cell, in the theme's bundle.
std::string CoinSkeletonKey(int themeId);

inline constexpr int kGiftBoxTitleKey = 4050036;
inline constexpr int kGiftBoxTipKey = 4050037;
inline constexpr float kBoxScale = 0.45f;
inline constexpr float kScrollEnableDelay = 0.55f;
inline constexpr float kJumpDelay = 0.5f;
inline constexpr float kJumpSeconds = 0.2f;
inline constexpr float kBarSeconds = 0.2f;
inline constexpr float kWaitingParticleScale = 60.0f;
inline constexpr float kGuideDelay = 0.5f;
inline constexpr float kCellRefreshDelay = 0.367f;
inline constexpr float kTipTouchDelay = 0.2f;
inline constexpr float kTipOffsetY = 80.0f;
inline constexpr float kCoinPopUpRise = 100.0f;
inline constexpr float kCoinNotifyDelay = 0.2f;
inline constexpr float kCoinBarSlideSeconds = 0.2f;
inline constexpr float kCoinBarStay = 2.0f;
inline constexpr float kLongScreenGrowth = 190.0f;
inline constexpr int ProgressMinLength = 37;
inline constexpr int ProgressMaxLength = 284;

struct Dressing {
    int folder = 0;         // whose picture folder the book's sprites come from
    std::string prefix;     // "<prefix>frame", "01", "02", "box_03", "box_04", "title"
    int titleSlot = 0;      // which of the four title objects shows (layouts 20000 to 20003)
    int titleKey = 0;       // 0: the title object's own text
    std::string boxColour;  // the reward-box background image
    std::string topTitle, topTitleOutline;
    std::string blockTitle;
    std::string titleShadow;  // empty: the shadows keep their colour
};
// The theme's dressing; nothing for a theme outside the merge themes (the book then closes).
std::optional<Dressing> DressingFor(int themeId);
// "Assets/Textures/Texture/NewMerge/<folder>/<prefix><suffix>".
std::string SpriteKey(const Dressing& d, const std::string& suffix);

// The block's bar: 0 with nothing collected, else 37 + collected * 247 / count (whole units).
int BarWidth(int collected, int count);
// The list's vertical position for the block of the next reward; nothing where the list stays.
std::optional<float> ScrollOffset(int themeId, int block, bool longScreen);

// The highest mark of a cell: the chain's last items, never ids 22 to 25 in the egg themes.
bool ShowsHighestMark(int themeId, int id, bool highest);
// The arrow towards the next cell: not after the last cell, nor on the farm's boxes (type 5).
bool ShowsArrow(int themeId, int type, bool last);
// The coin's loop and its tap: "idle"/"click" beside an arrow, "idle2"/"click2" without.
const char* CoinIdle(bool arrow);
const char* CoinClick(bool arrow);

// Whether the first-time item page shows its tip for `id` (nothing: keep the template's state).
std::optional<bool> NewItemTipShows(int themeId, int id, int type, bool highest, int maxLevel);
// The first-time page's highest mark: the item's own, hidden for id 22 in the egg themes.
bool NewItemShowsHighest(int themeId, int id, bool highest);

// The list with the event's picture (13), frame (11) and avatar (10) put in for the table's
// counts; as it stands without an event row.
std::vector<ItemData> WithEventRewards(const std::vector<ItemData>& rewards, const LoopActivityData* row);
// "id_count" joined by "|".
std::string RewardText(const std::vector<ItemData>& rewards);

// How a completed page pays its list.
enum class TypeRewardWay { Nothing, SingleAward, GiftBox };
// One coin or item reward: the single award panel; several, or a lone picture, frame or avatar
// (whose count is the event's id, not a number of items): the gift box.
TypeRewardWay WayFor(const std::vector<ItemData>& rewards);

}  // namespace tessavel::newmergebook
