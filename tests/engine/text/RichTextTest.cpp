/*
 * Checks the parser that splits marked-up text into characters, a format for each and their places
 * in the source string, along with the colour and UTF-8 helpers. A table covers which tags count
 * as markup and which stay as text. The later tests read the parallel arrays chars, format, source
 * and sourceLength, where one index means the same character in all of them. Source positions and
 * lengths are in bytes, not characters.
 */
#include "engine/text/RichText.h"

#include <gtest/gtest.h>

#include "engine/text/Utf8.h"

namespace engine {
namespace {

struct ParseCase {
    const char* name;
    const char* input;
    const char* shown;  // the characters left after markup is taken out
};

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

// A tag counts as markup only when its pair closes properly; otherwise its characters stay in the
// text. In CrossedPairs, "</b>" comes while "<i>" is the innermost open tag, so it stays text,
// then "</i>" closes "<i>". That leaves "<b>" without a partner, and "<b>x</b>" is shown.
TEST_P(RichTextParse, KeepsOnlyWellFormedTagsAsMarkup) {
    const ParseCase& c = GetParam();
    ParsedText parsed = ParseRichText(c.input, true);
    std::string quadsAsMarker;
    // A quad takes one placeholder character in chars. It is shown as '#', so the table can write
    // the expected result as plain text.
    for (char32_t ch : parsed.chars) utf8::Append(quadsAsMarker, ch == ParsedText::kQuadChar ? U'#' : ch);
    EXPECT_EQ(quadsAsMarker, c.shown);
    ASSERT_EQ(parsed.source.size(), parsed.chars.size());
}

INSTANTIATE_TEST_SUITE_P(
    Table, RichTextParse,
    ::testing::Values(ParseCase{"Plain", "hello", "hello"}, ParseCase{"Bold", "a<b>b</b>c", "abc"},
                      ParseCase{"Nested", "<color=#ff0000><size=30>x</size></color>", "x"},
                      ParseCase{"ColorWithAlpha", "<color=#11223344>x</color>", "x"},
                      ParseCase{"ColorName", "<color=red>x</color>", "x"},
                      ParseCase{"QuotedValue", "<color=\"#00ff00\">x</color>", "x"},
                      ParseCase{"Quad", "a<quad material=1 size=0040 width=1.500 />b", "a#b"},
                      ParseCase{"UnclosedOpening", "<b>bold", "<b>bold"},
                      ParseCase{"ClosingWithoutOpening", "plain</b>", "plain</b>"},
                      ParseCase{"MismatchedClose", "<b>x</i>", "<b>x</i>"},
                      ParseCase{"CrossedPairs", "<b><i>x</b></i>", "<b>x</b>"},
                      ParseCase{"BadColor", "<color=#12345>x</color>", "<color=#12345>x</color>"},
                      ParseCase{"UnknownColorName", "<color=sky>x</color>", "<color=sky>x</color>"},
                      ParseCase{"BadSize", "<size=big>x</size>", "<size=big>x</size>"},
                      ParseCase{"SizeOutOfRange", "<size=99999>x</size>", "<size=99999>x</size>"},
                      ParseCase{"UnknownTag", "<u>x</u>", "<u>x</u>"},
                      ParseCase{"DigitAfterBracket", "1 <2> 3", "1 <2> 3"},
                      ParseCase{"NoClosingBracket", "a <b and more", "a <b and more"},
                      ParseCase{"QuadBadAttribute", "<quad size=ten />", "<quad size=ten />"},
                      ParseCase{"SizeNotANumber", "<size=nan>x</size>", "<size=nan>x</size>"},
                      ParseCase{"QuadInfiniteWidth", "<quad width=inf />", "<quad width=inf />"},
                      ParseCase{"QuadNaNSize", "<quad size=nan />", "<quad size=nan />"},
                      ParseCase{"QuadMaterialBeyondInt", "<quad material=6666666666 />",
                                "<quad material=6666666666 />"},
                      ParseCase{"LineBreakInsideTag", "<color=\n#ff0000>x</color>",
                                "<color=\n#ff0000>x</color>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RichText, FormatsFollowTheTags) {
    ParsedText p = ParseRichText("a<b>b<i>c</i></b><size=30><color=#10203040>d</color></size>", true);
    ASSERT_EQ(p.chars, U"abcd");
    EXPECT_FALSE(p.format[0].bold);
    EXPECT_TRUE(p.format[1].bold);
    EXPECT_FALSE(p.format[1].italic);
    EXPECT_TRUE(p.format[2].bold && p.format[2].italic);
    EXPECT_FALSE(p.format[3].bold);
    EXPECT_EQ(p.format[3].size, 30);
    ASSERT_TRUE(p.format[3].hasColor);
    // The hex digits run red, green, blue, alpha.
    EXPECT_EQ(p.format[3].color, Color32(0x10, 0x20, 0x30, 0x40));
    // Source indices point back into the original string.
    EXPECT_EQ(p.source[1], 4u);
    // The "d" follows 17 bytes up to the end of "</b>", 9 for the size tag and 17 for the colour
    // tag: 17 + 9 + 17 = 43.
    EXPECT_EQ(p.source[3], 43u);
}

TEST(RichText, QuadReportsItsAttributesAndSourceSpan) {
    // The leading zeros in 0040 must not change the number, which is read as decimal 40.
    const std::string text = "x<quad material=2 size=0040 width=1.500 />y";
    ParsedText p = ParseRichText(text, true);
    ASSERT_EQ(p.quads.size(), 1u);
    EXPECT_EQ(p.quads[0].material, 2);
    EXPECT_FLOAT_EQ(p.quads[0].size, 40.0f);
    EXPECT_FLOAT_EQ(p.quads[0].width, 1.5f);
    EXPECT_EQ(p.quads[0].sourceIndex, 1u);
    // The span covers the whole tag, which is all of the text but the "x" and the "y".
    EXPECT_EQ(p.quads[0].sourceLength, text.size() - 2);
    // Entry 1 is the placeholder character, and its quad field is an index into quads.
    EXPECT_EQ(p.format[1].quad, 0);
}

// Each bracket could start a tag, and the first '>' comes only after all 200000 of them. Searching
// ahead from each one would take about 200000² / 2, or 20 billion, steps. There is no time check
// here, so such a slowdown shows only as a very long run.
TEST(RichText, UnclosedBracketsStayTextWithoutRescanning) {
    const std::string text(200000, '<');
    ParsedText p = ParseRichText(text + "<b>x</b>", true);
    EXPECT_EQ(p.chars.size(), text.size() + 1);
    EXPECT_TRUE(p.format.back().bold);
}

TEST(RichText, DisabledLeavesEveryByteAsText) {
    ParsedText p = ParseRichText("<b>x</b>", false);
    EXPECT_EQ(p.chars, U"<b>x</b>");
    EXPECT_FALSE(p.format[3].bold);
}

TEST(RichText, MultiByteCharactersMapToTheirBytes) {
    ParsedText p = ParseRichText("é<b>中</b>", true);
    ASSERT_EQ(p.chars, U"é中");
    // The é takes bytes 0 and 1 and "<b>" bytes 2 to 4, so 中 starts at byte 5.
    EXPECT_EQ(p.source[1], 5u);
    EXPECT_EQ(p.sourceLength[0], 2);
    EXPECT_EQ(p.sourceLength[1], 3);
}

// Three digits are doubled, so "#fff" is full white. Without alpha digits the colour is opaque,
// and 80 in hex gives alpha 128. Names match in any letter case.
TEST(RichText, HtmlColors) {
    struct Case {
        const char* text;
        bool ok;
        Color32 color;
    } cases[] = {
        {"#fff", true, {255, 255, 255, 255}},
        {"#00000080", true, {0, 0, 0, 128}},
        {"#A0b1C2", true, {0xA0, 0xB1, 0xC2, 255}},
        {"#12", false, {}},
        {"#gggggg", false, {}},
        {"WHITE", true, {255, 255, 255, 255}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        Color32 out;
        EXPECT_EQ(ParseHtmlColor(c.text, out), c.ok) << c.text;
        // The colour is compared only on success; what a failed parse leaves in out is not fixed
        // here.
        if (c.ok) {
            EXPECT_EQ(out, c.color) << c.text;
        }
    }
}

// C3 announces a two-byte character, but '(' cannot continue it, so C3 alone becomes U+FFFD and
// '(' is still read as itself. E4 B8 is a three-byte character cut short by the end of the string,
// and its two bytes give one U+FFFD each.
TEST(Utf8, MalformedBytesDecodeOneByteAtATime) {
    std::string bad = "a\xC3(\xE4\xB8";
    std::u32string out = utf8::ToUtf32(bad);
    EXPECT_EQ(out, (std::u32string{U'a', 0xFFFD, U'(', 0xFFFD, 0xFFFD}));
    EXPECT_EQ(utf8::FromUtf32(U"中é"), "中é");
}

}  // namespace
}  // namespace engine
