#pragma once
// How the merge event's end pop-up dresses itself and places its level strip: the theme's title,
// countdown plate, backgrounds, border and last-chance tip, the strip set it uses with its icon and
// bar pictures, the slider value and the strip's offset for the level reached, and which way the
// rewards still owed are paid. Pure tables; picture names are relative to
// "Assets/Textures/Texture/NewMerge/".
#include <optional>
#include <string>
#include <vector>

#include "gamedata/records/ItemUtil.h"

namespace tessavel::newmergeend {

inline constexpr const char* kPanelName = "NewMergeEndUIPanel";
inline constexpr const char* kBoxKey = "Assets/MergeResources/Prefabs/Animations/MergeBox4";
inline constexpr const char* kThemeHeader20006Key = "Assets/Prefabs/NewMergeThemeHeader_20006";
inline constexpr int kLastChanceStartKey = 4040025;
inline constexpr int kOneRewardKey = 4050043;
inline constexpr int kNoRewardKey = 4050044;
inline constexpr int kClaimKey = 1000004;
inline constexpr int kOkKey = 1000017;
inline constexpr int kGiftBoxTitleKey = 2000010;
inline constexpr int kHeaderCountdownKey = 1000030;
inline constexpr float kNoRewardBarWidth = 673.0f;
inline constexpr float kBoxScale = 0.45f;
inline constexpr float kBoxFlightSeconds = 0.5f;
inline constexpr float kScrollDelay = 0.55f;
inline constexpr int kStripFrames = 2;

enum class Decoration { None, HeartParticle, FlowerTitle, ThemeHeader };

struct Dressing {
    int titleLayout = 0;         // 20000 to 20003; 0 for the theme header object (20006)
    std::string titleBgSprite;   // empty for none
    int titleChildKey = 0;       // the title's first child's text key, 0 to leave it
    Decoration decoration = Decoration::None;
    int countdownLayout = 0;     // 20001 to 20003, 0 for none
    std::string countdownSprite;
    bool countdownNativeSize = false;
    std::string background;      // normal / last chance
    std::string lastChanceBackground;
    int lastChanceTipKey = 0;
    std::string border;
    int stripSet = 20000;        // 20000 to 20003
    std::string iconPrefix;      // "<theme>/merge_progress_"
    std::string barBack, barFront;
    bool centreBackground = false;
};
// The theme's dressing; nothing for a theme outside the merge themes.
std::optional<Dressing> DressingFor(int themeId);

// The strip's icon sprites of level `level` (1-based): the grey "not_NN" and the coloured "get_NN".
std::string IconSprite(const std::string& prefix, int level, bool reached);

// The strip's index for the merge level reached: the level from 2 on, else 1.
int StripIndex(int levelIndex);
// The slider's value at the strip index (0 outside the merge themes, 1 past the table).
float GetSliderProgress(int themeId, int index);
// The strip content's anchored x at the strip index, with or without rewards waiting.
float GetAnchorX(int themeId, int index, bool haveReward);

// How the rewards still owed are paid.
enum class Payout { Nothing, Coins, GiftBox };
// Nothing for none, the coin award for a single coin reward, the gift box for anything else (a
// single reward that is not coins included).
Payout PayoutFor(const std::vector<ItemData>& rewards);
// The reward text of the list: "id_count" joined by "|".
std::string RewardText(const std::vector<ItemData>& rewards);

}  // namespace tessavel::newmergeend
