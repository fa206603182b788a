#pragma once
// The combo display's decisions that depend on nothing but their inputs: how a count looks (sprite,
// shadow colour, centre animation, particle slots), its text key and sound, where the display sits
// above or below the board, whether a locked area's top row takes it, and the developer read-out.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Vector.h"

namespace tessavel::ComboRules {

inline constexpr const char* kComboSpriteFormat = "ranking_combo_eff_0{0}";
inline constexpr int kTextKeyOne = 4010024;
inline constexpr int kTextKeyMany = 4010023;
inline constexpr const char* kSoundPrefix = "SoundGame/combo_";
inline constexpr int kLastSound = 10;
inline constexpr int kCenterSlots = 5;
inline constexpr float kPopInSeconds = 0.15f;
inline constexpr float kPopInOvershoot = 2.5f;
inline constexpr float kLongScreenScale = 1.2f;
inline constexpr float kLongScreenHalfHeight = 120.0f;
inline constexpr float kFadeSeconds = 0.5f;
inline constexpr float kOutlineFadeSeconds = 0.2f;
inline constexpr int kReplayFrames = 5;
inline constexpr const char* kDebugPrefix = "Combo值：";

// How one count is drawn.
struct Look {
    std::string sprite;      // in the game atlas
    std::uint32_t shadowRgb;  // opaque colour of every text shadow
    int slot;                // 0..4: the centre animation and particle of the count
};
Look LookOf(int count);
// The centre animation names, slot 0 first ("idle5" … "idle1").
const std::vector<std::string>& CenterAnimations();
// The text particle lit at High quality among `particles` of them (0-based; -1 when none).
int TextParticleOf(int count, int particles);
// The localized key of the count text: 4010024 for 1, else 4010023 formatted with the count.
int TextKeyOf(int count);
// The sound of a count at bar position `position` on a bar of `segments`.
std::string SoundOf(int position, int segments);

// Whether the locked area's highest row takes the display (Ten always; Fifteen and Twelve for
// areas 1 and 2; Twenty for areas 1 to 3).
bool TopFit(int difficultyId, int lockAreaIndex);

// Which edge the display is placed against: above the whole board (the shaped twin always, the
// grid twin without a locked area), above the locked area's highest row when the top-fit
// condition holds, else below the board.
enum class Edge { BoardTop, AreaTop, BoardBottom };
Edge ChooseEdge(bool roundPanel, bool areaLocked, int difficultyId, int lockAreaIndex);

// Where the display goes, in the local space of its root's parent.
struct PlaceInput {
    engine::Vector2 top;     // the upper limit marker
    engine::Vector2 bottom;  // the lower limit marker
    float halfHeight = 100.0f;
    float fitAdd = 0.0f;  // extra offset with the new centre show
    bool above = true;
    float edge = 0.0f;  // the reference edge's y: the top edge above, the bottom edge below
};
engine::Vector2 Place(const PlaceInput& in);

// The reference edge of a board of height `rectHeight` centred at `centerY` and zoomed by
// `scale`: the top edge, or with `areaTopRow` (the locked area's highest row index, 0-based) the
// top edge of that row for rows of `pieceHeight`.
float BoardTop(float centerY, float rectHeight, float scale);
float BoardBottom(float centerY, float rectHeight, float scale);
float AreaRowTop(float centerY, float rectHeight, float scale, int areaTopRow, float pieceHeight);

// The developer read-out: the prefix, the entries above 0 joined by "+", then "  [running]".
std::string DebugText(const std::vector<int>& entries, int running);

}  // namespace tessavel::ComboRules
