#pragma once
// Game-wide switches, read everywhere. Stand-in until the app shell brings the full table: it holds
// only what the framework and persistence read. Set once at start-up, before the first frame.
#include <array>
#include <string_view>

namespace tessavel {

struct AppConst {
    // The debug build's switch: full logging, developer panel, JSON copies of saves.
    static inline bool DebugMode = false;
    // Verbose messages are built and logged only while this is on; errors are logged regardless.
    static inline bool LogOpen = false;

    // Letter i stands for the number i in generated ids: "0".."9", "a".."z", "A".."Z".
    static constexpr std::array<std::string_view, 62> CharList = {
        "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "a", "b", "c", "d", "e", "f",
        "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t", "u", "v",
        "w", "x", "y", "z", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L",
        "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
};

}  // namespace tessavel
