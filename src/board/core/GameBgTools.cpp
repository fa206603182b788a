/*
 * Maps a background's 1-based index to its strip colour, kept as 8-bit channels, and to its sprite
 * name.
 */
#include "board/core/GameBgTools.h"

#include <array>
#include <cstdint>

namespace tessavel::GameTools {

namespace {
struct Rgb8 {
    std::uint8_t r, g, b;
};
// Entry 0 belongs to background 1. Raising kGameBgCount without adding a row still compiles and
// leaves the new entry black.
constexpr std::array<Rgb8, kGameBgCount> kBgColors{{{250, 250, 250},
                                                    {235, 238, 243},
                                                    {226, 247, 228},
                                                    {252, 240, 228},
                                                    {93, 122, 162},
                                                    {153, 95, 84},
                                                    {87, 51, 35},
                                                    {61, 59, 60}}};
}  // namespace

// Index 5 reads entry 4, (93, 122, 162), and returns about (0.36, 0.48, 0.64) with full alpha.
engine::Color GetGameBgColor(int index) {
    if (index < 1 || index > kGameBgCount) return engine::Color(1, 1, 1, 1);
    const Rgb8 c = kBgColors[static_cast<size_t>(index - 1)];
    return engine::Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f);
}

std::string GameBgSpriteName(int index) {
    return "GameBg" + std::to_string(index);
}

}  // namespace tessavel::GameTools
