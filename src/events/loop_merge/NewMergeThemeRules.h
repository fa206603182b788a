#pragma once
// The facts of each merge theme that the code fixes rather than the tables: the item type of an
// item id, the board panel's name, the number of chain levels, the order of the book's reward
// pages, how many layout cells a new board starts with, and which characters an item's picture
// name may hold. Header only, so the content generator checks its tables against the same rules.
#include <cstdint>
#include <string_view>

namespace tessavel::newmerge {

inline constexpr int kFarmTheme = 20000;
inline constexpr int kFirstTheme = 20000;
inline constexpr int kLastTheme = 20006;

inline constexpr bool IsMergeTheme(int theme) {
    return theme >= kFirstTheme && theme <= kLastTheme;
}
// The door themes: their item pictures name a closed and an open look, "closed|open".
inline constexpr bool IsDoorTheme(int theme) {
    return theme == 20001 || theme == 20003 || theme == 20004;
}
inline constexpr bool IsEggTheme(int theme) {
    return theme == 20002 || theme == 20005 || theme == 20006;
}

// The item type of `id` in `theme`, by the theme's fixed id ranges (not the table's Type).
inline constexpr int ItemType(int theme, int id) {
    auto in = [id](int lo, int hi) { return id >= lo && id <= hi; };
    if (theme == kFarmTheme) {
        if (id == 0) return 0;
        if (in(1, 12)) return 1;
        if (in(13, 17)) return 2;
        if (in(18, 26)) return 3;
        if (in(27, 31)) return 4;
        if (in(32, 33)) return 5;
        return 1;
    }
    if (IsDoorTheme(theme)) {
        const int lastGold = theme == 20001 ? 31 : 32;
        if (id == 0) return 0;
        if (in(1, 13)) return 1;
        if (in(14, 21)) return 2;
        if (in(22, 26)) return 3;
        if (in(27, lastGold)) return 4;
        return 1;
    }
    if (IsEggTheme(theme)) {
        const int lastGold = theme == 20002 ? 31 : 32;
        if (id == 21) return 0;
        if (in(0, 12)) return 1;
        if (in(13, 20)) return 2;
        if (in(22, 26)) return 3;
        if (in(27, lastGold)) return 4;
        return 1;
    }
    return 1;
}

inline constexpr std::string_view MainViewName(int theme) {
    switch (theme) {
        case 20001: return "OpenDoorMergeView";
        case 20002: return "EasterMergeView";
        case 20003: return "OpenDoorMergeView2";
        case 20004: return "OpenDoorMergeView3";
        case 20005: return "EasterMergeView2";
        case 20006: return "EasterMergeView3";
        default: return "NewMergeView";
    }
}

// Chain levels of the theme's main chain; key searches stay below it.
inline constexpr int MaxLevel(int theme) {
    return IsDoorTheme(theme) ? 13 : 12;
}

// The item type of the book's reward page at `index`.
inline constexpr int RewardType(int theme, int index) {
    if (theme == kFarmTheme) return index == 0 ? 2 : index == 1 ? 3 : 1;
    if (IsMergeTheme(theme)) return index == 0 ? 3 : index == 1 ? 2 : 1;
    return 1;
}

// Layout cells copied onto an empty board when the theme's tables load.
inline constexpr int StartingCells(int theme) {
    if (theme == kFarmTheme) return 49;
    if (IsDoorTheme(theme)) return 25;
    if (IsEggTheme(theme)) return 48;
    return 0;
}

// An item picture name becomes part of an asset key: letters, digits, "_", "-" and "." only, and in
// a door theme exactly one "|" between two such names. Nothing empty, no leading ".".
inline constexpr bool IconNamePart(std::string_view part) {
    if (part.empty() || part.front() == '.') return false;
    for (char c : part) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}
inline constexpr bool ValidIcon(int theme, std::string_view icon) {
    const size_t bar = icon.find('|');
    if (bar == std::string_view::npos) return IconNamePart(icon);
    if (!IsDoorTheme(theme)) return false;
    return IconNamePart(icon.substr(0, bar)) && IconNamePart(icon.substr(bar + 1));
}

}  // namespace tessavel::newmerge
