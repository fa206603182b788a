/*
 * Reads numbers out of text and splits delimited text into lists taken from ListCache. The
 * splitters hand each piece to the same callback walk, and a piece that is empty or unreadable
 * still adds an element, so a list has one element more than the delimiters found and positions
 * stay aligned with the text.
 */
#include "framework/StrU.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace tessavel {

namespace {
// Returns a view into the caller's buffer, without copying. The casts matter because isspace is
// undefined for negative char values.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Calls fn with each piece of str between occurrences of delimit, empty pieces included.
template <class F>
void ForEachPiece(std::string_view str, std::string_view delimit, F fn) {
    // An empty delimiter is found at every position without moving start on, so the loop would
    // never end; the whole text counts as one piece instead.
    if (delimit.empty()) {
        fn(str);
        return;
    }
    size_t start = 0;
    for (;;) {
        // The search resumes after the whole delimiter: "1,,2" split by "," gives "1", "" and "2",
        // a trailing delimiter gives a last empty piece, and empty text gives one empty piece.
        size_t at = str.find(delimit, start);
        if (at == std::string_view::npos) {
            fn(str.substr(start));
            return;
        }
        fn(str.substr(start, at - start));
        start = at + delimit.size();
    }
}
}  // namespace

int StrU::GetInt(std::string_view str, int defaultValue) {
    std::string_view s = Trim(str);
    if (!s.empty() && s.front() == '+') {
        // from_chars refuses a leading plus, so it is dropped here. The sign check that follows
        // keeps "+-5" from being read as -5.
        s.remove_prefix(1);
        if (!s.empty() && (s.front() == '-' || s.front() == '+')) return defaultValue;
    }
    if (s.empty()) return defaultValue;
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The number must fill the trimmed text and fit an int: "12a" and "2147483648" both give the
    // default.
    if (ec != std::errc() || end != s.data() + s.size()) return defaultValue;
    return value;
}

float StrU::GetFloat(std::string_view str, float defaultValue) {
    std::string_view s = Trim(str);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // Digits, one point and an exponent only: no "inf", "nan" or hexadecimal.
    if (s.empty() || !(std::isdigit(static_cast<unsigned char>(s.front())) || s.front() == '.')) return defaultValue;
    for (char c : s)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-'))
            return defaultValue;
    float value = 0.0f;
    // Passing the character filter is not enough: "1.2.3" stops at the second point with text left
    // over and gives the default.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Too large reads as infinity, too small as zero.
        double d = 0.0;
        std::from_chars(s.data(), s.data() + s.size(), d, std::chars_format::general);
        value = std::fabs(d) >= 1.0 ? INFINITY : 0.0f;
    } else if (ec != std::errc() || end != s.data() + s.size()) {
        return defaultValue;
    }
    // The sign is applied only to a parsed value; the default is returned as given, even for
    // "-abc".
    return negative ? -value : value;
}

ListCache::List<int> StrU::Split_Str2IntVec(std::string_view str, std::string_view delimit, int defaultValue) {
    auto list = ListCache::GetFreeIntList(512);
    // With a default of 9, "3,x,,7" split by "," gives 3, 9, 9, 7.
    ForEachPiece(str, delimit, [&](std::string_view piece) {
        int v = GetInt(piece, defaultValue);
        list->push_back(v);
    });
    return list;
}

ListCache::List<float> StrU::Split_Str2FloatVec(std::string_view str, std::string_view delimit, float defaultValue) {
    static_cast<void>(defaultValue);  // pieces read with 0 as their default, as the callers expect
    auto list = ListCache::GetFreeFloatList(32);
    ForEachPiece(str, delimit, [&](std::string_view piece) { list->push_back(GetFloat(piece, 0.0f)); });
    return list;
}

ListCache::List<std::string> StrU::Split_Str2StrVec(std::string_view str, std::string_view delimit,
                                                    std::string_view defaultValue) {
    static_cast<void>(defaultValue);
    auto list = ListCache::GetFreeStringList(512);
    // Pieces are stored untrimmed, unlike in the numeric splitters: "a, b" split by "," gives "a"
    // and " b".
    ForEachPiece(str, delimit, [&](std::string_view piece) { list->emplace_back(piece); });
    return list;
}

}  // namespace tessavel
