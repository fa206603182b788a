/*
 * Runs text through FriBidi in two ways. One stops at the embedding levels and leaves the
 * characters in reading order; the other goes on to join, shape and reorder each line with a
 * right-to-left base. Both derive bidi types, then bracket types, then levels, because each step
 * reads what the earlier ones produced. No state is kept between calls.
 */
#include "engine/text/Bidi.h"

#include <fribidi.h>

#include "engine/text/Utf8.h"

namespace engine {

namespace {

bool IsArabicVowelMark(char32_t c) {
    return (c >= 0x064B && c <= 0x065F) || c == 0x0670;
}

std::string LineToDisplay(std::u32string line, const Bidi::DisplayOptions& options) {
    if (!options.keepVowelMarks) std::erase_if(line, IsArabicVowelMark);
    // Digits change before the bidi types are computed, so the levels fit the characters shown:
    // '7' (0x37) becomes 0x0660 + 7 = 0x0667.
    if (!options.keepWesternDigits)
        for (char32_t& c : line)
            if (c >= U'0' && c <= U'9') c = 0x0660 + (c - U'0');
    // Also reached when a line held nothing but vowel marks and these were just stripped.
    if (line.empty()) return {};
    const auto n = static_cast<FriBidiStrIndex>(line.size());
    std::vector<FriBidiChar> chars(line.begin(), line.end());
    std::vector<FriBidiCharType> types(line.size());
    std::vector<FriBidiBracketType> brackets(line.size());
    std::vector<FriBidiLevel> levels(line.size());
    std::vector<FriBidiArabicProp> joining(line.size());
    fribidi_get_bidi_types(chars.data(), n, types.data());
    fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());
    FriBidiParType base = FRIBIDI_PAR_RTL;
    // FriBidi returns 0 on failure; the line then comes back in reading order, unshaped, but with
    // the mark and digit options applied.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data()) == 0)
        return utf8::FromUtf32(line);
    // Joining needs the characters still in reading order, so it and shaping come before the
    // reordering.
    fribidi_get_joining_types(chars.data(), n, joining.data());
    fribidi_join_arabic(types.data(), n, levels.data(), joining.data());
    fribidi_shape(FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC, levels.data(), n, joining.data(),
                  chars.data());
    if (fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT, types.data(), n, 0, base, levels.data(), chars.data(),
                             nullptr) == 0)
        return utf8::FromUtf32(line);
    std::u32string out;
    out.reserve(chars.size());
    // Ligatures leave a zero-width filler behind; drop it.
    for (FriBidiChar c : chars)
        if (c != 0xFEFF) out += static_cast<char32_t>(c);
    return utf8::FromUtf32(out);
}

}  // namespace

bool Bidi::ParagraphLevels(std::u32string_view paragraph, std::vector<uint8_t>& levels) {
    // Sized and zeroed first, so an empty paragraph or a failure still leaves one level 0 per
    // character.
    levels.assign(paragraph.size(), 0);
    if (paragraph.empty()) return false;
    const auto n = static_cast<FriBidiStrIndex>(paragraph.size());
    std::vector<FriBidiChar> chars(paragraph.begin(), paragraph.end());
    std::vector<FriBidiCharType> types(paragraph.size());
    std::vector<FriBidiBracketType> brackets(paragraph.size());
    std::vector<FriBidiLevel> raw(paragraph.size());
    fribidi_get_bidi_types(chars.data(), n, types.data());
    fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());
    // Passed in as neutral; FriBidi overwrites it with the direction it resolved, which the return
    // value reads.
    FriBidiParType base = FRIBIDI_PAR_ON;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, raw.data()) == 0)
        return false;
    for (size_t i = 0; i < raw.size(); ++i) levels[i] = static_cast<uint8_t>(raw[i]);
    return FRIBIDI_IS_RTL(base);
}

std::string Bidi::ToDisplayOrder(std::string_view text, const DisplayOptions& options) {
    std::string out;
    out.reserve(text.size());
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        out += LineToDisplay(utf8::ToUtf32(line), options);
        if (end == std::string_view::npos) break;
        out += '\n';
        // For "ab\n" this sets start to 3, the text's length; the next pass adds an empty line and
        // ends, so the trailing break survives.
        start = end + 1;
    }
    return out;
}

}  // namespace engine
