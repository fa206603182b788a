// A template file, read as a grid file and as a shaped one, gives a table whose entries survive
// being written back as a file and read again; the cell texts parse back from their own output.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "gamedata/board/templates/PieceMaskConvert.h"
#include "persistence/FormatDataUtility.h"
#include "support/FuzzSupport.h"

using namespace tessavel;

namespace {

// Writes a cell as its two numbers joined by an underscore: (-1, -1) becomes "-1_-1".
std::string IntText(engine::Vector2Int v) {
    return std::to_string(v.x) + "_" + std::to_string(v.y);
}

// Integer cells beyond 2^24 do not survive the trip through float, so they cannot be written back.
bool ExactInt(engine::Vector2 v) {
    // This is 2^24: 16777217 has no float of its own and would come back as 16777216. A NaN fails
    // both comparisons, so it counts as not exact.
    constexpr float limit = 16777216.0f;
    return std::fabs(v.x) <= limit && std::fabs(v.y) <= limit;
}

// The cast drops any fraction and is defined only for values that fit an int. CheckGrid runs
// ExactInt over its cells before it comes here.
std::string IntText(engine::Vector2 v) {
    return IntText(engine::Vector2Int{static_cast<int>(v.x), static_cast<int>(v.y)});
}

std::string FloatText(engine::Vector2 v) {
    char buffer[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same float, so
    // 100 comes out as "100" even if the input said "1e2". Thirty characters are more than that
    // form needs, which leaves room for the underscore and the second number.
    char* end = std::to_chars(buffer, buffer + 30, v.x).ptr;
    *end++ = '_';
    end = std::to_chars(end, buffer + sizeof buffer, v.y).ptr;
    // to_chars adds no terminating zero, so the string is made from the end pointer.
    return std::string(buffer, end);
}

// Compares by value, so -0 equals 0. A cell written through int loses the sign of a zero, and a
// comparison of bits would call that a change.
bool Same(engine::Vector2 a, engine::Vector2 b) {
    return a.x == b.x && a.y == b.y;
}

void CheckGrid(std::string_view text) {
    auto rows = FormatDataUtility::ConvertJsonToDataInSub<piecemask::MaskRows>(text);
    if (!rows) return;
    // The count is taken before the conversion, because ToMaskTable must leave the rows empty, as
    // the check below demands. The table may have fewer entries than there were rows, but never
    // more.
    const size_t count = rows->size();
    auto table = piecemask::ToMaskTable(*rows, "fuzz");
    if (table->size() > count || !rows->empty()) std::abort();

    // One inexact cell ends the whole check. Leaving out just that entry would make the second
    // table smaller than the first and fail the comparison.
    for (const auto& [cell, d] : *table)
        for (engine::Vector2 v : {cell, d.Pos, d.LeftPos, d.RightPos, d.UpPos, d.DownPos})
            if (!ExactInt(v)) return;

    piecemask::MaskRows written;
    for (const auto& [cell, d] : *table) {
        // The values go in by position. The positions run left, right, up, down, but the types run
        // up, down, right, left, so a reordered field would silently swap sides.
        written[IntText(cell)] = {IntText(d.Pos),   IntText(d.LeftPos), IntText(d.RightPos),
                                  IntText(d.UpPos), IntText(d.DownPos), d.UpType,
                                  d.DownType,       d.RightType,        d.LeftType};
    }
    auto again = piecemask::ToMaskTable(written, "fuzz");
    if (*again != *table) std::abort();
}

void CheckRound(std::string_view text) {
    auto rows = FormatDataUtility::ConvertJsonToDataInSub<piecemask::RoundMaskRows>(text);
    if (!rows) return;
    const size_t count = rows->size();
    auto table = piecemask::ToMaskTableForRound(*rows, "fuzz");
    if (table->size() > count || !rows->empty()) std::abort();

    piecemask::RoundMaskRows written;
    for (const auto& [cell, d] : *table) {
        // Each entry is filed under its own ImagePos, and its three lists must be present, even if
        // empty, because they are dereferenced below.
        if (!Same(cell, d.ImagePos) || !d.linkIds || !d.LinkPoses || !d.LinkImagePoses) std::abort();
        // The row is keyed by the cell's integer text. Two entries with the same text would share
        // one row, and the size check after the second reading would catch it.
        PieceMaskDataForRoundForSerializable& row = written[IntText(d.ImagePos)];
        row.Id = d.Id;
        // Pos and the link positions may have fractions and are written as floats; ImagePos is a
        // whole cell and is written as integers.
        row.Pos = FloatText(d.Pos);
        row.ImagePos = IntText(d.ImagePos);
        row.linkIds = *d.linkIds;
        for (engine::Vector2 p : *d.LinkPoses) row.LinkPoses.push_back(FloatText(p));
        for (engine::Vector2 p : *d.LinkImagePoses) row.LinkImagePoses.push_back(FloatText(p));
        row.LeftBorder = d.LeftBorder;
        row.TopBorder = d.TopBorder;
        row.RightBorder = d.RightBorder;
        row.BottomBorder = d.BottomBorder;
        row.Scale = d.Scale;
        row.width = d.width;
        row.height = d.height;
    }
    auto again = piecemask::ToMaskTableForRound(written, "fuzz");
    if (again->size() != table->size()) std::abort();
    for (const auto& [cell, d] : *table) {
        // Entries are looked up by cell, so the order in which the tables list them doesn't
        // matter.
        auto it = again->find(cell);
        if (it == again->end()) std::abort();
        const PieceMaskDataForRound& e = it->second;
        // Scale, width and height must come back exactly, without a tolerance. The list sizes are
        // compared here so that the loops below can index both sides.
        if (e.Id != d.Id || !Same(e.Pos, d.Pos) || *e.linkIds != *d.linkIds || e.Scale != d.Scale ||
            e.width != d.width || e.height != d.height || e.LeftBorder != d.LeftBorder ||
            e.TopBorder != d.TopBorder || e.RightBorder != d.RightBorder ||
            e.BottomBorder != d.BottomBorder || e.LinkPoses->size() != d.LinkPoses->size() ||
            e.LinkImagePoses->size() != d.LinkImagePoses->size())
            std::abort();
        for (size_t i = 0; i < d.LinkPoses->size(); ++i)
            if (!Same((*e.LinkPoses)[i], (*d.LinkPoses)[i])) std::abort();
        for (size_t i = 0; i < d.LinkImagePoses->size(); ++i)
            if (!Same((*e.LinkImagePoses)[i], (*d.LinkImagePoses)[i])) std::abort();
    }
}

// Takes the whole input as a single cell. Either parser may refuse it; a cell that is accepted
// must parse to the same value from its own written form.
void CheckCells(std::string_view text) {
    if (auto cell = piecemask::ParseIntCell(text)) {
        auto back = piecemask::ParseIntCell(std::to_string(cell->x) + "_" + std::to_string(cell->y));
        if (!back || !(*back == *cell)) std::abort();
    }
    if (auto cell = piecemask::ParseFloatCell(text)) {
        auto back = piecemask::ParseFloatCell(FloatText(*cell));
        if (!back || !Same(*back, *cell)) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::SilenceLog();
    // The shaped seed has "1e2" where the linked piece's own Pos says 100, and the cell seed has a
    // space, a plus sign and brackets, to start the fuzzer on odd spellings of numbers.
    fuzz_support::WriteSeedsIfAsked({
        {"grid.json", R"({"0_0": {"Pos": "0_0", "LeftPos": "-1_-1", "RightPos": "1_0", "UpPos": "0_1",
            "DownPos": "-1_-1", "UpType": 1, "DownType": 0, "RightType": -2, "LeftType": 0},
            "1_0": {"Pos": "1_0", "LeftPos": "0_0", "RightPos": "-1_-1", "UpPos": "1_1", "DownPos": "-1_-1",
            "UpType": -1, "DownType": 0, "RightType": 0, "LeftType": 2}})"},
        {"shaped.json", R"({"0_0": {"Id": "B1", "Pos": "12.5_-3.25", "ImagePos": "0_0", "linkIds": ["C2"],
            "LinkPoses": ["1e2_-3.25"], "LinkImagePoses": ["200_0"], "LeftBorder": true, "TopBorder": false,
            "RightBorder": false, "BottomBorder": true, "Scale": 0.5, "width": 180.25, "height": 170},
            "200_0": {"Id": "C2", "Pos": "100_-3.25", "ImagePos": "200_0", "linkIds": ["B1"],
            "LinkPoses": ["12.5_-3.25"], "LinkImagePoses": ["0_0"], "Scale": 0.5, "width": 160, "height": 171.5}})"},
        {"cell.txt", " +3_(4.5)"},
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The three checks are independent: text refused by one still goes to the next.
    CheckCells(text);
    CheckGrid(text);
    CheckRound(text);
    // The pools are main-thread state the game keeps; here they would only grow the search space.
    ListCache::Clear();
    DictionaryCache::Clear();
    return 0;
}
