#pragma once
// The level buttons' rules apart from their scene: the look-change timeline, which live-event item
// a path level pays and its "+count" text, the wand's scale by theme, the texts of the piece badge.
#include <string>

#include "board/core/LevelFlowServices.h"

namespace tessavel::level_button {

// The one look-change timeline of both level buttons, in seconds after the change starts.
inline constexpr float kSwapAt = 0.3167f;
inline constexpr float kPutBackAt = 0.4167f;
inline constexpr float kParticleEndAt = 2.4167f;
// The idle shine and bubble repeat.
inline constexpr float kIdleRepeat = 5.0f;
inline constexpr float kIdleDelay = 0.3f;
// Text keys: the level number format.
inline constexpr int kLevelFormatKey = 2000000;

// The three difficulty looks, in the path rows' numbering.
enum class LevelLook : int { Normal = 0, Middle = 1, Hard = 2 };
LevelLook LookOf(int levelDifficulty);

// What the event badge depends on: which events are open, the repeating event, and the unlock
// levels of the dig (20), merge (22) and board-game (25) features.
struct EventState {
    bool digOpen = false;
    bool mergeOpen = false;
    bool christmasOpen = false;
    LoopActvityId loopId = LoopActvityId::None;
    int digUnlockLevel = 0;
    int mergeUnlockLevel = 0;
    int christmasUnlockLevel = 0;
    int themeId = 0;
};

// The event items a path level pays, in the order dig, merge, board game; the first that counts
// gives the "+count" text (the main-level award for the row's difficulty).
struct EventBadge {
    bool dig = false;
    bool merge = false;
    bool christmas = false;
    std::string countText;
    bool any() const { return dig || merge || christmas; }
};
EventBadge PathLevelEventBadge(const EventState& state, int levelIndex, int levelDifficulty);

// The wand's scale on each button: themes 10001 and 10002 take `oldThemes`, 10003 `theme10003`;
// any other theme keeps scale 1.
struct WandScales {
    float oldThemes = 0.27f;
    float theme10003 = 0.27f;
};
float WandScale(int themeId, const WandScales& scales);

// "+" followed by a count.
std::string PlusText(int count);

}  // namespace tessavel::level_button
