/*
 * Turns mask rows whose positions are text such as "3_-1" into lookup tables keyed by cell, held
 * in containers taken from the shared caches. Both conversions visit the rows in name order, skip
 * a bad row with a warning while keeping the rest, and empty the input map at the end. The small
 * parsers return nothing on malformed text, and the conversions decide from that whether a row
 * survives.
 */
#include "gamedata/board/templates/PieceMaskConvert.h"

#include <algorithm>
#include <charconv>
#include <utility>
#include <vector>

#include "framework/LogUtility.h"
#include "base/data/CollectionCaches.h"
#include "gamedata/records/LevelBoardSave.h"

namespace tessavel::piecemask {

namespace {

// A fixed set of characters, so the result does not depend on the locale.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The two sides of the one "_"; nothing when there is not exactly one.
std::optional<std::pair<std::string_view, std::string_view>> SplitCell(std::string_view text) {
    // A side may be empty, as in "_5"; ParseInt then refuses it. The returned views point into the
    // given text and must not outlive it.
    const size_t at = text.find('_');
    if (at == std::string_view::npos || text.find('_', at + 1) != std::string_view::npos) return std::nullopt;
    return std::pair{text.substr(0, at), text.substr(at + 1)};
}

// Iterating an unordered map has no fixed order, and of two rows for one cell the first visited
// wins, so sorting makes the winner repeatable. The order is by characters: "10_0" comes before
// "2_0". The pointers refer to the map's own entries, which must stay until the loop is done.
template <class Row>
std::vector<std::pair<const std::string, Row>*> InNameOrder(std::unordered_map<std::string, Row>& rows) {
    std::vector<std::pair<const std::string, Row>*> ordered;
    ordered.reserve(rows.size());
    for (auto& entry : rows) ordered.push_back(&entry);
    std::sort(ordered.begin(), ordered.end(),
              [](const auto* a, const auto* b) { return a->first < b->first; });
    return ordered;
}

// Appends as it goes and stops at the first bad text, so after a failure the list holds the cells
// before it and has to be discarded.
bool ParseCells(const std::vector<std::string>& texts, std::vector<engine::Vector2>& out) {
    for (const std::string& text : texts) {
        auto cell = ParseFloatCell(text);
        if (!cell) return false;
        out.push_back(*cell);
    }
    return true;
}

void Skip(std::string_view assetKey, const std::string& member, std::string_view why) {
    LogUtility::LogWarning("Piece template " + std::string(assetKey) + " \"" + member +
                           "\" skipped: " + std::string(why));
}

}  // namespace

// Accepts " +7 " as 7. The plus of "+-7" is left in place so that the parse fails instead of
// reading -7.
std::optional<int> ParseInt(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    // from_chars takes a minus but no plus.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "7x" is refused, as is a number too large for an int.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<engine::Vector2Int> ParseIntCell(std::string_view text) {
    auto parts = SplitCell(text);
    if (!parts) return std::nullopt;
    auto x = ParseInt(parts->first);
    auto y = ParseInt(parts->second);
    if (!x || !y) return std::nullopt;
    return engine::Vector2Int{*x, *y};
}

std::optional<engine::Vector2> ParseFloatCell(std::string_view text) {
    auto parts = SplitCell(text);
    if (!parts) return std::nullopt;
    auto x = LevelBoardSave::ParseFloat(parts->first);
    auto y = LevelBoardSave::ParseFloat(parts->second);
    if (!x || !y) return std::nullopt;
    return engine::Vector2{*x, *y};
}

std::unique_ptr<PieceMaskTable> ToMaskTable(MaskRows& rows, std::string_view assetKey) {
    auto table = DictionaryCache::GetFreeDictionary<engine::Vector2, PieceMaskData>(kMaskTableCapacity);
    for (auto* entry : InNameOrder(rows)) {
        const std::string& name = entry->first;
        const PieceMaskDataForSerializable& row = entry->second;
        auto key = ParseIntCell(name);
        auto pos = ParseIntCell(row.Pos);
        auto left = ParseIntCell(row.LeftPos);
        auto right = ParseIntCell(row.RightPos);
        auto up = ParseIntCell(row.UpPos);
        auto down = ParseIntCell(row.DownPos);
        // One unreadable cell drops the whole row, so the table holds no half-filled entries.
        if (!key || !pos || !left || !right || !up || !down) {
            Skip(assetKey, name, "a cell is not two integers");
            continue;
        }
        PieceMaskData data;
        data.Pos = *pos;
        data.LeftPos = *left;
        data.RightPos = *right;
        data.UpPos = *up;
        data.DownPos = *down;
        data.UpType = row.UpType;
        data.DownType = row.DownType;
        data.RightType = row.RightType;
        data.LeftType = row.LeftType;
        // Different names can mean the same cell: "01_2" and "1_2" both give (1, 2). The first in
        // name order, "01_2", stays and the other is reported.
        if (!table->emplace(engine::Vector2(*key), data).second)
            Skip(assetKey, name, "its cell is already taken");
    }
    rows.clear();
    return table;
}

std::unique_ptr<PieceMaskTableForRound> ToMaskTableForRound(RoundMaskRows& rows, std::string_view assetKey) {
    auto table =
        DictionaryCache::GetFreeDictionary<engine::Vector2, PieceMaskDataForRound>(kRoundMaskTableCapacity);
    for (auto* entry : InNameOrder(rows)) {
        const std::string& name = entry->first;
        PieceMaskDataForRoundForSerializable& row = entry->second;
        auto pos = ParseFloatCell(row.Pos);
        auto imagePos = ParseIntCell(row.ImagePos);
        if (!pos || !imagePos) {
            Skip(assetKey, name, "Pos or ImagePos is not two numbers");
            continue;
        }
        // The key is the image cell and not the row's name, which serves here only for sorting and
        // warnings.
        const engine::Vector2 cell = *imagePos;
        // Tested before the lists are taken from the cache, so this exit has nothing to give back.
        if (table->contains(cell)) {
            Skip(assetKey, name, "its image cell is already taken");
            continue;
        }
        PieceMaskDataForRound data;
        data.Id = row.Id;
        data.Pos = *pos;
        data.ImagePos = *imagePos;
        data.linkIds = ListCache::GetFreeStringList(kRoundLinkListCapacity);
        data.LinkPoses = ListCache::GetFreeVector2List(kRoundLinkListCapacity);
        data.LinkImagePoses = ListCache::GetFreeVector2List(kRoundLinkListCapacity);
        data.linkIds->assign(row.linkIds.begin(), row.linkIds.end());
        // A failure in the first list leaves the second unread, so the lengths below may differ as
        // well; the warning therefore checks for unreadable text first.
        const bool linksRead = ParseCells(row.LinkPoses, *data.LinkPoses) &&
                               ParseCells(row.LinkImagePoses, *data.LinkImagePoses);
        // The three lists are read side by side, one entry per neighbour.
        const bool linksPaired = data.LinkPoses->size() == data.linkIds->size() &&
                                 data.LinkImagePoses->size() == data.linkIds->size();
        row.linkIds.clear();
        row.LinkPoses.clear();
        row.LinkImagePoses.clear();
        // The three lists were borrowed for this row and no table entry will own them, so they go
        // back to the cache here.
        if (!linksRead || !linksPaired) {
            ListCache::RecycleStringList(std::move(data.linkIds));
            ListCache::RecycleVector2List(std::move(data.LinkPoses));
            ListCache::RecycleVector2List(std::move(data.LinkImagePoses));
            Skip(assetKey, name,
                 linksRead ? "its link lists differ in length" : "a link position is not two numbers");
            continue;
        }
        data.LeftBorder = row.LeftBorder;
        data.TopBorder = row.TopBorder;
        data.RightBorder = row.RightBorder;
        data.BottomBorder = row.BottomBorder;
        data.Scale = row.Scale;
        data.width = row.width;
        data.height = row.height;
        // The cell is known to be free, so the insertion succeeds and the lists move into the
        // table with the row.
        table->emplace(cell, std::move(data));
    }
    rows.clear();
    return table;
}

}  // namespace tessavel::piecemask
