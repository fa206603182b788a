// The marker and window rules of the right-to-left step, as tables.
#include <gtest/gtest.h>

#include <string>

#include "engine/text/Utf8.h"
#include "framework/localization/LocalizationManager.h"

namespace {

using tessavel::LocalizationManager;

// One row for the two marker searches: a text, the index where the marker should open, and the
// index of its closing character, or -1 for no marker. Indexes count characters, not bytes.
struct FindCase {
    std::string text;
    int open;
    int expected;
};

std::string Repeat(char c, int n) {
    return std::string(static_cast<size_t>(n), c);
}

// Opening and closing tags both count, so "</b>" at index 4 ends at 7. The search starts only at
// the given index and does not look ahead for a later tag. An index before or past the text gives
// -1 instead of reading outside it.
TEST(RtlRules, FindRichTextTagEnd) {
    const FindCase cases[] = {
        {"<b>x</b>", 0, 2},
        {"<b>x</b>", 4, 7},
        {"a<color=#ff0000>b", 1, 15},
        {"<1>", 0, -1},                       // a digit does not start a tag
        {"</1>", 0, -1},
        {"< b>", 0, -1},
        {"<b", 0, -1},                        // never closed
        {"<b\n>", 0, -1},                     // a line break before the ">"
        {"<b<i>", 0, -1},                     // another "<" before it
        {"x<b>", 0, -1},                      // no "<" at the index
        {"<a" + Repeat('x', 60) + ">", 0, 62},  // ">" at open + 62
        {"<a" + Repeat('x', 61) + ">", 0, 63},  // open + 63: the last index inside the window
        {"<a" + Repeat('x', 62) + ">", 0, -1},  // open + 64 is outside
        {"<b>", 5, -1},
        {"<b>", -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LocalizationManager::FindRichTextTagEnd(engine::utf8::ToUtf32(c.text), c.open), c.expected)
            << c.text << " @" << c.open;
    }
}

TEST(RtlRules, FindRichTextTagEndCountsCharactersNotBytes) {
    // Sixty Arabic letters take 120 bytes but sit inside the 64-character window.
    std::string tag = "<a";
    for (int i = 0; i < 60; ++i) tag += "ب";
    tag += ">";
    // The ">" is character 62, after "<a" and sixty letters, but byte 122. A window counted in
    // bytes would miss it.
    EXPECT_EQ(LocalizationManager::FindRichTextTagEnd(engine::utf8::ToUtf32(tag), 0), 62);
}

// A name may hold letters, digits and underscores, as in "[item_1]"; a blank, a hyphen or no name
// at all makes it plain text. The window is shorter than the one for tags: the "]" may stand at
// most 31 characters after the "[".
TEST(RtlRules, FindPlaceholderEnd) {
    const FindCase cases[] = {
        {"[coin]", 0, 5},
        {"a [item_1] b", 2, 9},
        {"[]", 0, -1},                         // empty brackets
        {"[two words]", 0, -1},                // a blank inside
        {"[open", 0, -1},                      // no closing bracket
        {"[a-b]", 0, -1},
        {"[" + Repeat('x', 30) + "]", 0, 31},  // "]" at open + 31
        {"[" + Repeat('x', 31) + "]", 0, -1},  // open + 32 is outside
        {"x[a]", 0, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LocalizationManager::FindPlaceholderEnd(engine::utf8::ToUtf32(c.text), c.open), c.expected)
            << c.text << " @" << c.open;
    }
}

// A bracket alone is not enough; a complete tag or placeholder must stand somewhere in the text.
// Comparisons such as "1<2" thus stay ordinary text.
TEST(RtlRules, ContainsPreservedMarker) {
    const std::pair<std::string, bool> cases[] = {
        {"", false},
        {"plain", false},
        {"a < b and c > d", false},
        {"1<2", false},
        {"<b>bold</b>", true},
        {"get [coin] now", true},
        {"[] and [a b]", false},
        {"end <i", false},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(LocalizationManager::ContainsPreservedMarker(text), expected) << text;
}

// The name ends at the "=", the blank or the ">", so attributes do not get into the closing tag.
TEST(RtlRules, GetCloseTagFor) {
    const std::pair<std::string, std::string> cases[] = {
        {"<color=#ff0000>", "</color>"},
        {"<b>", "</b>"},
        {"<size=40>", "</size>"},
        {"<i >", "</i>"},
    };
    for (const auto& [open, close] : cases) EXPECT_EQ(LocalizationManager::GetCloseTagFor(open), close) << open;
}

// Makes each line complete in itself. Tags open at a break are closed before it, innermost first,
// and reopened after it in their first order with their attributes. An empty line inside a tag
// gets an empty pair.
TEST(RtlRules, BalanceTagsAcrossLineBreaks) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"<b>one line</b>", "<b>one line</b>"},
        {"<b>a\nb</b>", "<b>a</b>\n<b>b</b>"},
        {"<color=#ff0000><b>a\nb</b></color>", "<color=#ff0000><b>a</b></color>\n<color=#ff0000><b>b</b></color>"},
        {"<b>a</b>\nb", "<b>a</b>\nb"},
        {"<b>a\n\nb</b>", "<b>a</b>\n<b></b>\n<b>b</b>"},
        {"x</b>\ny", "x</b>\ny"},  // a closing tag with nothing open removes nothing
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(LocalizationManager::BalanceTagsAcrossLineBreaks(in), out) << in;
}

// Arabic words, so that shaping visibly changes them.
const std::string kA = "مرحبا";
const std::string kB = "بكم";

// Expected values come from the shaping function itself, so the tables below check the order of
// pieces and markers, not the letter forms.
std::string S(const std::string& s) {
    return LocalizationManager::ShapeRtl(s);
}

TEST(RtlRules, ShapingJoinsAndReverses) {
    std::string shaped = S(kA);
    EXPECT_NE(shaped, kA);
    EXPECT_FALSE(shaped.empty());
}

// Pieces swap places while markers stay whole. In "<b>A<i>B</i></b>" the outer pair remains
// outside, and inside it the italic run moves ahead of A, with its opening tag still first.
TEST(RtlRules, FixSingleLinePreservingMarkers) {
    const std::pair<std::string, std::string> cases[] = {
        {kA, S(kA)},
        {kA + "<color=#ff0000>" + kB + "</color>", "<color=#ff0000>" + S(kB) + "</color>" + S(kA)},
        {"<b>" + kA + "</b>", "<b>" + S(kA) + "</b>"},
        {kA + "[coin]" + kB, S(kB) + "[coin]" + S(kA)},
        {"<b>" + kA + "<i>" + kB + "</i></b>", "<b><i>" + S(kB) + "</i>" + S(kA) + "</b>"},
        {"[coin]", "[coin]"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(LocalizationManager::FixSingleLinePreservingMarkers(in), out) << in;
}

// Reversal stays within a line: the lines keep their order, and only in the last one does "[x]"
// move ahead of the word.
TEST(RtlRules, FixPreservingMarkersFixesEachLineAndKeepsEmptyOnes) {
    std::string in = "<b>" + kA + "</b>\n\n" + kB + "[x]";
    std::string expected = "<b>" + S(kA) + "</b>\n\n[x]" + S(kB);
    EXPECT_EQ(LocalizationManager::FixPreservingMarkers(in), expected);
}

}  // namespace
