/*
 * Maps a run length, a bar position or a level's difficulty to the names, indices and coordinates
 * the combo display draws with. The results depend on the arguments and constant tables alone.
 * ChooseEdge picks the reference edge, one of the three edge functions turns it into a y, and
 * Place fits the display between that y and a limit marker.
 */
#include "level/screen/ComboRules.h"

#include <algorithm>

#include "gamedata/records/LevelRecords.h"

namespace tessavel::ComboRules {

namespace {
constexpr std::uint32_t kShadows[kCenterSlots] = {0x005d1d, 0x353f87, 0x610099, 0x993200, 0x99007e};
}  // namespace

// Counts past either end share the nearest slot: 7 clamps to 5 and gives slot 4 with
// "ranking_combo_eff_05", while 0 looks like 1.
Look LookOf(int count) {
    const int slot = std::clamp(count, 1, kCenterSlots) - 1;
    Look look;
    look.sprite = "ranking_combo_eff_0" + std::to_string(slot + 1);
    look.shadowRgb = kShadows[slot];
    look.slot = slot;
    return look;
}

const std::vector<std::string>& CenterAnimations() {
    static const std::vector<std::string> names = {"idle5", "idle4", "idle3", "idle2", "idle1"};
    return names;
}

// With 6 particles, count 3 lights index 2 and any count above 5 lights index 5; with only 3
// particles, count 4 is clamped to index 2.
int TextParticleOf(int count, int particles) {
    if (particles <= 0) return -1;
    if (count > kCenterSlots) return particles - 1;
    return std::clamp(count - 1, 0, particles - 1);
}

int TextKeyOf(int count) { return count == 1 ? kTextKeyOne : kTextKeyMany; }

// A run past the bar's end jumps straight to the last sound: position 6 on 5 segments gives
// "SoundGame/combo_10", not "combo_6".
std::string SoundOf(int position, int segments) {
    const int index = position > segments ? kLastSound : position;
    return kSoundPrefix + std::to_string(std::clamp(index, 1, kLastSound));
}

bool TopFit(int difficultyId, int lockAreaIndex) {
    switch (static_cast<LevelDifficultyType>(difficultyId)) {
        case LevelDifficultyType::Ten:
            return true;
        case LevelDifficultyType::Fifteen:
        case LevelDifficultyType::Twelve:
            return lockAreaIndex == 1 || lockAreaIndex == 2;
        case LevelDifficultyType::Twenty:
            return lockAreaIndex >= 1 && lockAreaIndex <= 3;
        default:
            return false;
    }
}

Edge ChooseEdge(bool roundPanel, bool areaLocked, int difficultyId, int lockAreaIndex) {
    if (roundPanel || !areaLocked) return Edge::BoardTop;
    return TopFit(difficultyId, lockAreaIndex) ? Edge::AreaTop : Edge::BoardBottom;
}

// The display gets its full offset if there is room, the midpoint if space is tight, and otherwise
// stays half a height inside the limit, overlapping the board. With a half height of 100 and a top
// limit of 500, an edge at 200 gives 300 plus fitAdd, one at 350 gives 425 and one at 450 gives
// 400. Below the board the same steps are mirrored.
engine::Vector2 Place(const PlaceInput& in) {
    const float h = in.halfHeight;
    float y = 0.0f;
    if (in.above) {
        const float t = in.top.y, e = in.edge;
        if (e + h > t)
            y = t - h;
        else if (e + h > t - h)
            y = (e + t) / 2;
        else
            y = e + h + in.fitAdd;
        return {in.top.x, y};
    }
    const float b = in.edge, floor = in.bottom.y;
    if (b - h < floor)
        y = floor + h;
    else if (b - h < floor + h)
        y = (b + floor) / 2;
    else
        y = b - h - in.fitAdd;
    return {in.bottom.x, y};
}

float BoardTop(float centerY, float rectHeight, float scale) { return centerY + rectHeight / 2 * scale; }

float BoardBottom(float centerY, float rectHeight, float scale) { return centerY - rectHeight / 2 * scale; }

// Rows count upwards from the bottom edge, hence the + 1 to reach a row's top. For a height of
// 1000, pieces of 100 and scale 1, row 9 gives centerY + 500, the same as BoardTop.
float AreaRowTop(float centerY, float rectHeight, float scale, int areaTopRow, float pieceHeight) {
    return centerY + (float(areaTopRow + 1) * pieceHeight - rectHeight / 2) * scale;
}

std::string DebugText(const std::vector<int>& entries, int running) {
    std::string text = kDebugPrefix;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i] <= 0) continue;
        text += std::to_string(entries[i]);
        if (i + 1 < entries.size()) text += "+";
    }
    text += "  [" + std::to_string(running) + "]";
    return text;
}

}  // namespace tessavel::ComboRules
