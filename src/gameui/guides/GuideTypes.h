#pragma once
// The payloads, names and keys the guide panels share with the screens that open them.
#include <string>
#include <string_view>

#include "board/core/ForceGuideData.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"

namespace engine {
class Transform;
}

namespace tessavel {

// A level kind's first-entry speech: the point the character speaks over (a world point, through
// the UI camera) and the text's localization key.
struct LevelTypeGuideData {
    engine::Vector3 WolrdPosition{0, 0, 0};
    int Key = 0;
};

// A feature's speech guide: the point it speaks over (a world point) and the text itself, already
// in the player's language.
struct OtherGuideData {
    engine::Vector3 WolrdPosition{0, 0, 0};
    std::string Tip;
};

// The hand guide's tip bubble: above the hand when `offset` is above 0, else below it; its text's
// localization key.
struct SingleHandTipData {
    int offset = 0;
    int TipKey = 0;
};

// A home button to highlight: its centre on the screen (pixels), the element that must stay above
// the darkening (or none), its size and whether the guide character speaks.
struct HelpEntranceGuideData {
    engine::Vector2 position{0, 0};
    engine::Ref<engine::Transform> roleSpine;
    engine::Vector2 size{0, 0};
    bool showRoleNode = false;
};

// A home-screen guide to show: which one (1 to 17, the guide's own numbering, apart from the
// decoration tutorial's steps), the target's world point and a scale senders pass as 0.
struct HelpGameGuideData {
    int Step = 0;
    engine::Vector3 WorldPosition{0, 0, 0};
    float Scale = 0.0f;
};

namespace guides {

inline constexpr const char* kForceGuidePanelName = "GameForceGuideUIPanel";
inline constexpr const char* kFirstLevelHandPanelName = "FirstLevelHandGuideUIPanel";
inline constexpr const char* kHelpForceGuidePanelName = "HelpGameForceGuideUIPanel";
inline constexpr const char* kSingleHandPanelName = "SingleHandGuideUIPanel";

// The hole shapes that come from sprites.
inline constexpr std::string_view kCommonAtlas = "SpriteAtlas/Common";
inline constexpr std::string_view kHomeButtonMask = "home_btn_mask";
inline constexpr std::string_view kStageAtlas = "SpriteAtlas/CompAllLevelGamePlay";
inline constexpr std::string_view kStageFrameMask = "stage_frame_board_mask";

// The hand's skeleton and its animations: "01" the press of the first-move guide, "03" the tap.
inline constexpr const char* kHandSkeletonKey = "Guide/HandSkeleton";
inline constexpr const char* kHandPress = "01";
inline constexpr const char* kHandTap = "03";
// The guide mask's finger: "play" taps, "stop" is held still for drags.
inline constexpr const char* kFingerSkeletonKey = "Guide/FingerSkeleton";

// The guide character's pictures.
inline constexpr const char* kHeadHappySprite = "Guide/Head_Happy";
inline constexpr const char* kHeadSadSprite = "Guide/Head_NotHappy";
inline constexpr const char* kBubbleSprite = "Guide/Bubble";
inline constexpr const char* kSkipSprite = "Guide/Skip";

// Texts.
inline constexpr int kEntranceGuideText = 3000002;
// The daily month progress: the format (the month's text in its first placeholder) and the
// month texts, one a month from April 2026 to September 2026.
inline constexpr int kDailyProgressFormat = 2040041;
inline constexpr int kFirstMonthText = 2260400;
// A screen point in the space of `child`'s parent (through the UI camera); (0, 0) without a
// rectangle parent.
engine::Vector2 ScreenToSiblingSpace(const engine::Transform* child, engine::Vector2 screenPoint);
// A guide's text in the current language; empty for key 0 (no text).
std::string GuideText(int key);
// The dig event's first guide step, by theme; 0 (no text) for a theme outside the list.
int WaBaoGuideTextKey(int themeId);
// The month text of the daily progress guide for a year and month (1 to 12): a key from 2260400
// for April to September 2026, else 0 (no text).
int DailyProgressMonthKey(int year, int month);

}  // namespace guides
}  // namespace tessavel
