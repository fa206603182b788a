#pragma once
// Turning the parsed template files into tables keyed by cell, and the "x_y" cell texts they use.
// An entry whose cell texts are not two numbers, or whose cell is already taken, is skipped with a
// warning naming the file; the rest of the file still loads.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "gamedata/board/templates/PieceMaskData.h"
#include "gamedata/board/templates/PieceMaskDataForSerializable.h"
#include "engine/core/Vector.h"

namespace tessavel::piecemask {

inline constexpr int kMaskTableCapacity = 512;
inline constexpr int kRoundMaskTableCapacity = 128;
inline constexpr int kRoundLinkListCapacity = 512;

using MaskRows = std::unordered_map<std::string, PieceMaskDataForSerializable>;
using RoundMaskRows = std::unordered_map<std::string, PieceMaskDataForRoundForSerializable>;

// Decimal digits with optional surrounding blanks and a leading sign, within the int range.
std::optional<int> ParseInt(std::string_view text);
// "x_y" of two integers.
std::optional<engine::Vector2Int> ParseIntCell(std::string_view text);
// "x_y" of two invariant-culture numbers.
std::optional<engine::Vector2> ParseFloatCell(std::string_view text);

// Tables from the pool. The rows are emptied. Entries are taken in member-name order, so which of
// two entries on one cell is kept does not depend on the parsed map's order.
std::unique_ptr<PieceMaskTable> ToMaskTable(MaskRows& rows, std::string_view assetKey);
std::unique_ptr<PieceMaskTableForRound> ToMaskTableForRound(RoundMaskRows& rows, std::string_view assetKey);

}  // namespace tessavel::piecemask
