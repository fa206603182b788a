// The block demo's preset board ("Config/Levels/BlockDemoBoard"): the 6 x 6 grid cut into joined
// blocks of 1 to 4 pieces, grown from a fixed seed, each piece with its four joint flags (up is
// the row above) and its block's deal rank. Four blocks are ranked (-1, 1, 2 and 3: dealt first,
// in that order), the others rank 10; the block holding the cell (2, 2) starts placed.
#include <nlohmann/json.hpp>

#include <random>
#include <utility>
#include <vector>

#include "Generators.h"

namespace contentgen {

namespace {
constexpr int kSide = 6;
constexpr unsigned kSeed = 48;
constexpr int kUnranked = 10;
}  // namespace

std::vector<int> GrowBlocks(int side, unsigned seed, int& blocks) {
    std::mt19937 random(seed);
    std::vector<int> blockOf(size_t(side * side), -1);
    auto at = [side](int x, int y) { return size_t(y * side + x); };
    blocks = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            if (blockOf[at(x, y)] >= 0) continue;
            const int id = blocks++;
            const int want = 1 + int(random() % 4);
            std::vector<std::pair<int, int>> cells{{x, y}};
            blockOf[at(x, y)] = id;
            while (int(cells.size()) < want) {
                // A free cell beside the block, drawn among all of them.
                std::vector<std::pair<int, int>> free;
                for (auto [cx, cy] : cells)
                    for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{-1, 0}, std::pair{0, -1}}) {
                        const int nx = cx + dx, ny = cy + dy;
                        if (nx < 0 || ny < 0 || nx >= side || ny >= side || blockOf[at(nx, ny)] >= 0) continue;
                        free.emplace_back(nx, ny);
                    }
                if (free.empty()) break;
                const auto next = free[random() % free.size()];
                blockOf[at(next.first, next.second)] = id;
                cells.push_back(next);
            }
        }
    return blockOf;
}

TextFile BlockDemoBoardFile() {
    int blocks = 0;
    const std::vector<int> blockOf = GrowBlocks(kSide, kSeed, blocks);
    auto at = [](int x, int y) { return y * kSide + x; };
    const int placed = blockOf[size_t(at(2, 2))];
    // Ranked blocks spread over the board, never the placed one.
    int ranked[] = {2, 5, blocks / 2, blocks - 2};
    for (int& id : ranked)
        if (id == placed) ++id;
    auto rankOf = [&ranked](int id) {
        const int ranks[] = {1, -1, 2, 3};
        for (int k = 0; k < 4; ++k)
            if (ranked[k] == id) return ranks[k];
        return kUnranked;
    };
    nlohmann::json pieces = nlohmann::json::array();
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const int id = blockOf[size_t(at(x, y))];
            auto same = [&](int nx, int ny) {
                return nx >= 0 && ny >= 0 && nx < kSide && ny < kSide && blockOf[size_t(at(nx, ny))] == id;
            };
            pieces.push_back({{"x", x},
                              {"y", y},
                              {"up", same(x, y + 1)},
                              {"down", same(x, y - 1)},
                              {"left", same(x - 1, y)},
                              {"right", same(x + 1, y)},
                              {"suggest", rankOf(id)},
                              {"placed", id == placed}});
        }
    const nlohmann::json board{{"columns", kSide}, {"rows", kSide}, {"pieces", pieces}};
    return {"Config/Levels/BlockDemoBoard.json", board.dump(1) + "\n"};
}

}  // namespace contentgen
