/*
 * Works out the numbers behind a finished area from plain values, without touching scene objects.
 * Waves spreads outward through the callbacks of a WaveBoard, for which GridNeighbours can supply
 * the neighbours on a rectangular board. PictureSide and PlacementOf serve the panel's layout,
 * BurstIndex its effect, and ShapedTotal gives the total that BandOf uses instead of the piece
 * counts. Nothing is kept between calls, and a case without an answer comes back as an empty
 * optional, -1 or 0.
 */
#include "level/screen/AreaCompleteRules.h"

#include <algorithm>
#include <unordered_set>

#include "gamedata/records/LevelRecords.h"

namespace tessavel::areacomplete {

// The start is listed without asking whether it holds a piece. The recorded set puts each cell
// into one wave only, even when several neighbours reach it.
std::vector<std::vector<engine::Vector2>> Waves(engine::Vector2 start, const WaveBoard& board) {
    std::vector<std::vector<engine::Vector2>> waves{{start}};
    std::unordered_set<engine::Vector2> recorded{start};
    std::vector<engine::Vector2> earlier;
    while (int(waves.size()) < kMaxWaves) {
        // Every cell reached so far is asked again in each round, not just the last wave's; the
        // recorded set filters out the repeats.
        earlier.insert(earlier.end(), waves.back().begin(), waves.back().end());
        std::vector<engine::Vector2> wave;
        for (engine::Vector2 cell : earlier)
            for (engine::Vector2 next : board.neighbours(cell))
                if (!recorded.count(next) && board.holds(next)) {
                    recorded.insert(next);
                    wave.push_back(next);
                }
        if (wave.empty()) break;
        // This must be read before the move below takes the wave's cells away.
        const bool inLock = std::any_of(wave.begin(), wave.end(), board.inLock);
        waves.push_back(std::move(wave));
        if (!inLock) break;
    }
    return waves;
}

std::vector<engine::Vector2> GridNeighbours(engine::Vector2 cell, int columns, int rows) {
    std::vector<engine::Vector2> out;
    const engine::Vector2 steps[] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    for (engine::Vector2 step : steps) {
        const engine::Vector2 next{cell.x + step.x, cell.y + step.y};
        // On a board with 4 columns, the cell at x = 3 gets no right neighbour because 4 < 4
        // fails; a corner cell of a larger board keeps two.
        if (next.x >= 0 && next.x < float(columns) && next.y >= 0 && next.y < float(rows)) out.push_back(next);
    }
    return out;
}

// The division drops its remainder before multiplying, so each row gets whole pixels: 30 rows give
// 30 x 68 = 2040, not 2048.
int PictureSide(int rowCount) { return rowCount > 0 ? rowCount * (2048 / rowCount) : 0; }

namespace {

enum class Corner { TL, TR, BL, BR };

// The pivot is the corner itself, and both offsets go half a size towards it. For TR with a root
// of 620 x 620 and a mask of 400 x 300, the pivot is (1, 1) and the offsets are (310, 310) and
// (200, 150).
Placement CornerOf(Corner c, engine::Vector2 root, engine::Vector2 mask) {
    const float sx = c == Corner::TL || c == Corner::BL ? -1.0f : 1.0f;
    const float sy = c == Corner::TL || c == Corner::TR ? 1.0f : -1.0f;
    return {{sx < 0 ? 0.0f : 1.0f, sy > 0 ? 1.0f : 0.0f},
            {sx * root.x / 2, sy * root.y / 2},
            {sx * mask.x / 2, sy * mask.y / 2}};
}

}  // namespace

std::optional<Placement> PlacementOf(LevelDifficultyType difficulty, int index, engine::Vector2 root,
                                     engine::Vector2 mask) {
    const float W = root.x, H = root.y, w = mask.x, h = mask.y;
    auto corner = [&](Corner c) { return CornerOf(c, root, mask); };
    switch (difficulty) {
        case LevelDifficultyType::Ten:
            if (index == 0) return Placement{{0, 0.5f}, {-W / 2, 0}, {-w / 2, 0}};
            if (index == 1) return Placement{{1, 0.5f}, {W / 2, 0}, {w / 2, 0}};
            return std::nullopt;
        case LevelDifficultyType::Fifteen:
        case LevelDifficultyType::Twelve: {
            // Indexes run left to right, then down.
            const Corner corners[] = {Corner::TL, Corner::TR, Corner::BL, Corner::BR};
            if (index < 0 || index > 3) return std::nullopt;
            return corner(corners[index]);
        }
        case LevelDifficultyType::Twenty:
            switch (index) {
                case 0: return corner(Corner::TL);
                // In the middle column only the vertical parts follow the sizes passed in; the
                // horizontal shifts are fixed and do not scale with them.
                case 1: return Placement{{0.5f, 1}, {-16, H / 2}, {53, h / 2}};
                case 2: return corner(Corner::TR);
                case 3: return corner(Corner::BL);
                case 4: return Placement{{0.5f, 0}, {-16, -H / 2}, {53, -h / 2}};
                case 5: return corner(Corner::BR);
                default: return std::nullopt;
            }
        case LevelDifficultyType::TwentyFive:
            switch (index) {
                case 0: return corner(Corner::TL);
                case 1: return Placement{{0.5f, 1}, {-12.5f, H / 2}, {42, h / 2}};
                case 2: return corner(Corner::TR);
                case 3: return Placement{{0, 0.5f}, {-W / 2, 12}, {-w / 2, -38}};
                // The centre cell touches no edge, so neither of its offsets depends on the root's
                // or the mask's size.
                case 4: return Placement{{0.5f, 0.5f}, {-12.5f, 12}, {42, -38}};
                case 5: return Placement{{1, 0.5f}, {W / 2, 12}, {w / 2, -38}};
                case 6: return corner(Corner::BL);
                case 7: return Placement{{0.5f, 0}, {-13, -H / 2}, {43, -h / 2}};
                case 8: return corner(Corner::BR);
                default: return std::nullopt;
            }
        default:
            return std::nullopt;
    }
}

int BurstIndex(int overCount, int areaCount, int particleCount) {
    if (particleCount <= 0 || overCount <= 0) return -1;
    // With four areas and three objects, counts 1 to 4 give 0, 1, 2, 0. With six areas and three
    // objects, counts 1 to 3 give 0 and 4 to 6 give 1.
    const int index = areaCount == 4 ? (overCount - 1) % particleCount : (overCount - 1) / particleCount;
    // Only the division can run past the end: six areas, two objects and count 5 give 2, so no
    // burst plays.
    return index < particleCount ? index : -1;
}

std::optional<int> ShapedTotal(int difficultyId) {
    switch (difficultyId) {
        case 0: return 24;
        case 1: return 40;
        case 2: return 60;
        default: return std::nullopt;
    }
}

std::optional<int> BandOf(const std::vector<int>& pieceCounts, int count, std::optional<int> shapedTotal) {
    const int n = int(pieceCounts.size());
    // A total of 40 over three bands gives bounds 13, 26 and 39, since the remainder is dropped
    // first; the piece counts then supply only the number of bands. An empty list never reaches
    // the division, because the loop below does not run.
    auto bound = [&](int i) { return shapedTotal ? (*shapedTotal / n) * (i + 1) : pieceCounts[size_t(i)]; };
    for (int i = 0; i < n; ++i) {
        const bool last = i + 1 >= n;
        // With bounds 10, 20 and 30, a count of 25 gives band 1, 30 or more gives band 2 and 9
        // gives none. Testing for the last band first keeps the next bound from being read past
        // the end.
        if (count >= bound(i) && (last || count < bound(i + 1))) return i;
    }
    return std::nullopt;
}

}  // namespace tessavel::areacomplete
