/*
 * Lays out text with TextGenerator and checks the lines, characters, vertices and quads it
 * reports. The tables cover line breaking, alignment, best fit and the visible count; the single
 * tests cover truncation, measuring, rich text and reuse. A Populate call replaces the generator's
 * whole result, so a test may first lay out a sample to learn a line's height and then size the
 * rectangle from it. Character counts and positions are in bytes of the source text, tags
 * included, and y grows upwards.
 */
#include "engine/text/TextGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "TextTestSupport.h"

namespace engine {
namespace {

using test::LinesOf;
using test::Settings;
using test::WidthOf;
using Lines = std::vector<std::string>;

struct BreakCase {
    const char* name;
    const char* text;
    const char* fits;  // the widest stretch the rectangle is made to hold
    Lines lines;
};

class LineBreaks : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaks, BreakWhereTheTextAllows) {
    const BreakCase& c = GetParam();
    TextGenerator gen;
    // The half unit keeps rounding from pushing out text that just fits, and the height of 1000
    // leaves room for all the lines.
    auto s = Settings(WidthOf(c.fits) + 0.5f, 1000);
    s.font = Font::CreateFromName("Noto Sans", "zh-CN");
    ASSERT_TRUE(gen.Populate(c.text, s));
    EXPECT_EQ(LinesOf(gen, c.text), c.lines);
    // Counted in bytes, so a Chinese character counts as three: the nine characters of the
    // ChineseBetweenCharacters row give 27.
    EXPECT_EQ(gen.characterCountVisible(), static_cast<int>(std::string_view(c.text).size()));
}

// Spaces at a break stay at the end of the line they follow, so "one   two" breaks after all three
// spaces. A word too long for a whole line is cut, and a final line break opens an empty last
// line. With room for four characters, "我们一起。玩" breaks after three, because the closing mark may
// not start a line and takes 起 down with it.
INSTANTIATE_TEST_SUITE_P(
    Table, LineBreaks,
    ::testing::Values(
        BreakCase{"LatinAtSpaces", "the quick brown fox", "brown fox", {"the quick ", "brown fox"}},
        BreakCase{"LatinKeepsWordsWhole", "aa bbbbbb cc", "aa bbbb", {"aa ", "bbbbbb ", "cc"}},
        BreakCase{"LatinSeveralSpaces", "one   two", "one", {"one   ", "two"}},
        BreakCase{"LatinLongWordIsCut", "abcdefghij", "abcde", {"abcde", "fghij"}},
        BreakCase{"ExplicitBreaks", "one\ntwo\n\nthree", "one two three", {"one\n", "two\n", "\n", "three"}},
        BreakCase{"TrailingBreak", "one\n", "one two", {"one\n", ""}},
        BreakCase{
            "ChineseBetweenCharacters", "我们一起玩拼图游戏", "我们一起", {"我们一起", "玩拼图游", "戏"}},
        BreakCase{"ChineseNoBreakBeforeClosingMark", "我们一起。玩", "我们一起", {"我们一", "起。玩"}},
        BreakCase{"ChineseNoBreakAfterOpeningMark", "我们一「起」", "我们一「", {"我们一", "「起」"}},
        BreakCase{"MixedLatinThenChinese", "Hello世界", "Hello世", {"Hello世", "界"}},
        BreakCase{"MixedChineseThenLatin", "世界Hello", "世界Hel", {"世界", "Hello"}},
        BreakCase{"MixedWithSpaces", "Play 拼图 now", "Play 拼图", {"Play 拼图 ", "now"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextGenerator, OverflowModeDoesNotWrap) {
    TextGenerator gen;
    auto s = Settings(30, 1000);
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    const std::string text = "a long line of text\nsecond";
    ASSERT_TRUE(gen.Populate(text, s));
    EXPECT_EQ(LinesOf(gen, text), (Lines{"a long line of text\n", "second"}));
    // The extents measure the text itself, so they may be wider than the rectangle's 30 units.
    EXPECT_GT(gen.rectExtents().width, 30.0f);
}

TEST(TextGenerator, TruncateDropsLinesBelowTheRect) {
    TextGenerator gen;
    const std::string text = "one\ntwo\nthree\nfour";
    auto s = Settings(200, 1000);
    ASSERT_TRUE(gen.Populate(text, s));
    const float line = gen.lines()[0].height;
    // Room for two lines and one unit to spare, which is too little for a third.
    s.generationExtents.y = line * 2 + 1;
    ASSERT_TRUE(gen.Populate(text, s));
    // The last line kept runs on to the end of the text here, so the counts below are what show
    // where the cut is.
    EXPECT_EQ(LinesOf(gen, text), (Lines{"one\n", "two\nthree\nfour"}));
    EXPECT_EQ(gen.lineCount(), 2);
    EXPECT_EQ(gen.characterCountVisible(), 8);  // through "two\n"
    // The total covers the whole text even when lines are cut, plus one entry for the end.
    EXPECT_EQ(gen.characterCount(), static_cast<int>(text.size()) + 1);

    // The rectangle is unchanged, so the two extra lines come from the overflow mode alone.
    s.verticalOverflow = VerticalWrapMode::Overflow;
    ASSERT_TRUE(gen.Populate(text, s));
    EXPECT_EQ(gen.lineCount(), 4);
    EXPECT_EQ(gen.characterCountVisible(), static_cast<int>(text.size()));

    s.verticalOverflow = VerticalWrapMode::Truncate;
    // Half a line is too low for even the first one, so nothing is laid out, rather than one line
    // being kept at all costs.
    s.generationExtents.y = line / 2;
    ASSERT_TRUE(gen.Populate(text, s));
    EXPECT_EQ(gen.lineCount(), 0);
    EXPECT_EQ(gen.characterCountVisible(), 0);
    EXPECT_TRUE(gen.verts().empty());
}

TEST(TextGenerator, LineSpacingSeparatesLineTops) {
    TextGenerator gen;
    auto s = Settings(200, 1000);
    s.lineSpacing = 1.5f;
    ASSERT_TRUE(gen.Populate("a\nb\nc", s));
    ASSERT_EQ(gen.lineCount(), 3);
    const auto& l = gen.lines();
    // The first line's top is the higher value because y grows upwards.
    EXPECT_NEAR(l[0].topY - l[1].topY, l[0].height * 1.5f, 1.01f);
    EXPECT_NEAR(l[1].topY - l[2].topY, l[1].height * 1.5f, 1.01f);
    const float height = l[0].height;
    // The spacing applies between lines, not after the last: two steps of 1.5 plus one plain line
    // height make 4.
    EXPECT_NEAR(gen.GetPreferredHeight("a\nb\nc", s), height * 4, 0.01f);
}

struct AnchorCase {
    TextAnchor anchor;
    int column;  // 0 left, 1 centre, 2 right
    int row;     // 0 upper, 1 middle, 2 lower
};

class Alignment : public ::testing::TestWithParam<AnchorCase> {};

// The rectangle is centred on the origin, so a block 80 wide should start at -150, -40 or 70 for
// left, centre and right. The top edge is worked out the same way from the block's height.
TEST_P(Alignment, PlacesTheBlockInTheRect) {
    const AnchorCase& c = GetParam();
    TextGenerator gen;
    auto s = Settings(300, 200);
    s.pivot = {0.5f, 0.5f};  // rect spans -150..150 × -100..100
    s.textAnchor = c.anchor;
    ASSERT_TRUE(gen.Populate("short\nlonger line", s));
    Rect e = gen.rectExtents();
    const float x[] = {-150.0f, -e.width / 2, 150.0f - e.width};
    const float top[] = {100.0f, e.height / 2, -100.0f + e.height};
    EXPECT_NEAR(e.xMin(), x[c.column], 1.01f);
    EXPECT_NEAR(e.yMax(), top[c.row], 1.01f);
    // Each line is aligned on its own.
    const auto& chars = gen.characters();
    // Entry 5 is the line break after "short", so its cursor stands at the end of the first line's
    // ink and advance. Measuring this line apart from the block catches centring that moves only
    // the block as a whole.
    float firstLineWidth = chars[5].cursorPos.x - chars[0].cursorPos.x;
    float lineX[] = {-150.0f, -firstLineWidth / 2, 150.0f - firstLineWidth};
    EXPECT_NEAR(chars[0].cursorPos.x, lineX[c.column], 1.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, Alignment,
    ::testing::Values(AnchorCase{TextAnchor::UpperLeft, 0, 0}, AnchorCase{TextAnchor::UpperCenter, 1, 0},
                      AnchorCase{TextAnchor::UpperRight, 2, 0}, AnchorCase{TextAnchor::MiddleLeft, 0, 1},
                      AnchorCase{TextAnchor::MiddleCenter, 1, 1}, AnchorCase{TextAnchor::MiddleRight, 2, 1},
                      AnchorCase{TextAnchor::LowerLeft, 0, 2}, AnchorCase{TextAnchor::LowerCenter, 1, 2},
                      AnchorCase{TextAnchor::LowerRight, 2, 2}));

// Fits when every character is shown at that size with best fit off.
bool FitsAt(const std::string& text, TextGenerationSettings s, int size) {
    TextGenerator gen;
    // The settings were passed by value, so the caller's keep best fit switched on.
    s.resizeTextForBestFit = false;
    s.fontSize = size;
    gen.Populate(text, s);
    return gen.characterCountVisible() == static_cast<int>(text.size());
}

struct BestFitCase {
    const char* text;
    float width, height;
    int min, max;
};

class BestFit : public ::testing::TestWithParam<BestFitCase> {};

// The chosen size must fit and the next one up must not, each judged by a separate plain layout
// through FitsAt. That layout has best fit off, so the search is not checked against itself.
TEST_P(BestFit, PicksTheLargestSizeThatFits) {
    const BestFitCase& c = GetParam();
    auto s = Settings(c.width, c.height, 30);
    s.resizeTextForBestFit = true;
    s.resizeTextMinSize = c.min;
    s.resizeTextMaxSize = c.max;
    TextGenerator gen;
    ASSERT_TRUE(gen.Populate(c.text, s));
    int used = gen.fontSizeUsedForBestFit();
    ASSERT_GE(used, c.min);
    ASSERT_LE(used, c.max);
    // The chosen size may fail to fit only when it is the minimum and the minimum itself does not
    // fit.
    if (used > c.min || FitsAt(c.text, s, c.min)) {
        EXPECT_TRUE(FitsAt(c.text, s, used));
    }
    // At the maximum there is no larger size to try, so this check is left out.
    if (used < c.max) {
        EXPECT_FALSE(FitsAt(c.text, s, used + 1));
    }
    // Holds whether or not the text fits: the best-fit layout must show the full text exactly when
    // a plain layout at the same size does.
    EXPECT_EQ(gen.characterCountVisible() == static_cast<int>(std::string_view(c.text).size()),
              FitsAt(c.text, s, used));
}

// The row that fits at no size asks for five lines of at least size 20 in a height of 40. The last
// row has tags, whose bytes count as visible in FitsAt when the text is fully shown.
INSTANTIATE_TEST_SUITE_P(
    Table, BestFit,
    ::testing::Values(BestFitCase{"Level complete", 300, 80, 20, 80},  // a single line limited by width
                      BestFitCase{"Collect all the pieces to finish the puzzle", 300, 120, 20, 80},
                      BestFitCase{"ok", 300, 300, 20, 80},            // fits at the maximum
                      BestFitCase{"x\ny\nz\nw\nv", 300, 40, 20, 40},  // fits at no size
                      BestFitCase{"<color=#ff0000>Red</color> and <b>bold</b> words", 200, 60, 10, 60}));

// The search has no size that works here, and must still report the minimum and lay the text out,
// not fail.
TEST(TextGenerator, BestFitThatFitsNowhereStaysAtTheMinimum) {
    auto s = Settings(100, 20, 30);
    s.resizeTextForBestFit = true;
    s.resizeTextMinSize = 20;
    s.resizeTextMaxSize = 40;
    TextGenerator gen;
    ASSERT_TRUE(gen.Populate("many words that will never fit in this box", s));
    EXPECT_EQ(gen.fontSizeUsedForBestFit(), 20);
}

struct VisibleCase {
    const char* name;
    const char* text;
    int lines;         // lines the rect holds
    int visibleBytes;  // -1: the whole text
};

class VisibleCount : public ::testing::TestWithParam<VisibleCase> {};

// Tags count towards the visible bytes of the line they stand on, although they draw nothing.
TEST_P(VisibleCount, CountsTagsOfTheLinesShown) {
    const VisibleCase& c = GetParam();
    TextGenerator gen;
    auto s = Settings(1000, 1000);
    // Laid out only to learn the height of one line, from which the rectangle is sized to hold the
    // wanted number of lines.
    gen.Populate("x", s);
    s.generationExtents.y = gen.lines()[0].height * static_cast<float>(c.lines) + 1;
    ASSERT_TRUE(gen.Populate(c.text, s));
    int expected = c.visibleBytes < 0 ? static_cast<int>(std::string_view(c.text).size()) : c.visibleBytes;
    EXPECT_EQ(gen.characterCountVisible(), expected);
}

// In TagsBeforeTheCut the first line is "<b>one</b>" and its line break, 10 + 1 = 11 bytes. The
// unclosed "<b>" of the malformed row is plain text, so "<b>one" and the break give 7.
INSTANTIATE_TEST_SUITE_P(Table, VisibleCount,
                         ::testing::Values(VisibleCase{"AllShown", "<b>one</b>\n<color=#ff0000>two</color>",
                                                       2, -1},
                                           VisibleCase{"TagsBeforeTheCut", "<b>one</b>\n<i>two</i>", 1, 11},
                                           VisibleCase{"OnlyTags", "<b></b>", 1, -1},
                                           VisibleCase{"MalformedTagsCountAsText", "<b>one\ntwo", 1, 7},
                                           VisibleCase{"Empty", "", 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextGenerator, CharactersCoverEveryByte) {
    TextGenerator gen;
    // By bytes: "a" is 0, "<b>" is 1 to 3, é is 4 and 5, "</b>" is 6 to 9 and 中 is 10 to 12. Entry
    // 13 is the end.
    const std::string text = "a<b>é</b>中";
    ASSERT_TRUE(gen.Populate(text, Settings(500, 100)));
    const auto& chars = gen.characters();
    ASSERT_EQ(chars.size(), text.size() + 1);
    EXPECT_EQ(gen.characterCount(), static_cast<int>(text.size()) + 1);
    // The tag takes the position of the character it precedes, with no width.
    EXPECT_FLOAT_EQ(chars[1].cursorPos.x, chars[4].cursorPos.x);
    EXPECT_EQ(chars[1].charWidth, 0.0f);
    EXPECT_GT(chars[4].charWidth, 0.0f);
    EXPECT_EQ(chars[5].charWidth, 0.0f);  // second byte of é
    EXPECT_NEAR(chars[4].cursorPos.x, chars[0].cursorPos.x + chars[0].charWidth, 0.01f);
    EXPECT_NEAR(chars[10].cursorPos.x, chars[4].cursorPos.x + chars[4].charWidth, 0.01f);
    // The end entry is the cursor behind the last character.
    EXPECT_NEAR(chars[13].cursorPos.x, chars[10].cursorPos.x + chars[10].charWidth, 0.01f);
    EXPECT_EQ(chars[13].charWidth, 0.0f);
}

TEST(TextGenerator, PreferredWidthIsTheWidestLine) {
    TextGenerator gen;
    auto s = Settings(10, 10);
    CharacterInfo l;
    ASSERT_TRUE(s.font->GetCharacterInfo(U'l', l, 20));
    // The rectangle is only 10 by 10, but the preferred width is measured without wrapping to it,
    // so "lll" counts as one line of three advances.
    EXPECT_NEAR(gen.GetPreferredWidth("ll\nlll", s), l.advance * 3, 0.05f);
    s.scaleFactor = 2.0f;  // rendered at twice the pixels, measured in the same units
    EXPECT_NEAR(gen.GetPreferredWidth("ll\nlll", s), l.advance * 3, 0.05f);
}

// Measuring uses the same generator state, so the lines and vertices of an earlier Populate are
// gone afterwards. The last call shows that a new Populate builds them again: two glyphs with four
// vertices each.
TEST(TextGenerator, MeasuringReplacesTheLastResult) {
    TextGenerator gen;
    auto s = Settings(1000, 100);
    ASSERT_TRUE(gen.Populate("a much longer text than the next", s));
    EXPECT_GT(gen.GetPreferredWidth("x", s), 0.0f);
    EXPECT_EQ(gen.lineCount(), 0);
    EXPECT_TRUE(gen.verts().empty());
    ASSERT_TRUE(gen.Populate("ab", s));
    EXPECT_EQ(gen.verts().size(), 8u);
}

TEST(TextGenerator, RichSizeAndColourReachTheVertices) {
    TextGenerator gen;
    auto s = Settings(1000, 200);
    s.color = Color(1, 1, 1, 0.5f);
    ASSERT_TRUE(gen.Populate("a<size=40><color=#ff0000>a</color></size>", s));
    const auto& v = gen.verts();
    ASSERT_EQ(v.size(), 8u);
    // Vertex 0 of a quad is its top-left and vertex 3 its bottom-left, so the difference is the
    // height of the glyph's quad.
    float h0 = v[0].position.y - v[3].position.y, h1 = v[4].position.y - v[7].position.y;
    EXPECT_NEAR(h1, h0 * 2, 1.5f);
    EXPECT_EQ(v[0].color, Color32(255, 255, 255, 128));
    // The tag replaces the colour, but its alpha is multiplied by that of the settings: 1 × 0.5 ×
    // 255 rounds to 128.
    EXPECT_EQ(v[4].color, Color32(255, 0, 0, 128));
    // The line grows to hold its largest character, not just the base size.
    EXPECT_GT(gen.lines()[0].height, 40.0f);
}

TEST(TextGenerator, VerticesSampleInkFromTheAtlas) {
    TextGenerator gen;
    auto s = Settings(400, 100);
    s.font = Font::CreateFromName("Noto Sans", "en");
    ASSERT_TRUE(gen.Populate("Ab 中", s));
    const auto& v = gen.verts();
    ASSERT_EQ(v.size(), 12u);  // the blank has no ink
    const GlyphAtlas& atlas = s.font->atlas();
    // The uvs are fractions of the page, so they are right only for the layout they were made
    // with. A growing page changes that version, and the stored uvs must then be made anew.
    EXPECT_EQ(gen.atlasLayoutVersion(), atlas.layoutVersion());
    for (size_t q = 0; q < v.size(); q += 4) {
        // top-left, top-right, bottom-right, bottom-left
        EXPECT_LT(v[q].position.x, v[q + 1].position.x);
        EXPECT_GT(v[q].position.y, v[q + 3].position.y);
        EXPECT_FLOAT_EQ(v[q + 2].position.x, v[q + 1].position.x);
        int x0 = static_cast<int>(std::lround(v[q].uv.x * atlas.width()));
        int x1 = static_cast<int>(std::lround(v[q + 2].uv.x * atlas.width()));
        // v runs up from the bottom row; rows are stored from the top.
        int y0 = static_cast<int>(std::lround((1 - v[q].uv.y) * atlas.height()));
        int y1 = static_cast<int>(std::lround((1 - v[q + 2].uv.y) * atlas.height()));
        unsigned ink = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) ink += atlas.coverage(x, y);
        EXPECT_GT(ink, 0u) << "quad " << q / 4;
    }
}

// The placeholder only reserves space: it moves the following text along and puts a fully
// transparent quad in the mesh.
TEST(TextGenerator, QuadPlaceholderIsReportedAndLastInTheMesh) {
    TextGenerator gen;
    const std::string text = "ab<quad material=1 size=30 width=2.000 />cd";
    auto s = Settings(1000, 200);
    ASSERT_TRUE(gen.Populate(text, s));
    ASSERT_EQ(gen.quads().size(), 1u);
    const TextQuad& q = gen.quads()[0];
    EXPECT_TRUE(q.visible);
    EXPECT_EQ(q.sourceIndex, 2u);
    EXPECT_EQ(q.material, 1);
    // The width attribute is a factor of the size: 2 × 30 = 60.
    EXPECT_NEAR(q.rect.width, 60.0f, 0.01f);
    EXPECT_NEAR(q.rect.height, 30.0f, 0.01f);
    const auto& chars = gen.characters();
    EXPECT_NEAR(q.rect.x, chars[1].cursorPos.x + chars[1].charWidth, 0.01f);
    const size_t c = text.find("cd");
    EXPECT_NEAR(chars[c].cursorPos.x, q.rect.xMax(), 0.01f);
    // Bottom on the baseline: the bottom of "c" without descender sits there too.
    const auto& v = gen.verts();
    // Four letters and the placeholder. Its quad comes last even though "cd" follows it in the
    // text, so the letters keep consecutive places in the mesh.
    ASSERT_EQ(v.size(), 5u * 4);
    const TextVertex* bl = &v[v.size() - 1];
    EXPECT_NEAR(bl->position.x, q.rect.xMin(), 0.01f);
    EXPECT_NEAR(bl->position.y, q.rect.yMin(), 0.01f);
    // Counting back from the end, the last vertex is the bottom-left and the third from last is
    // the top-right.
    EXPECT_NEAR(v[v.size() - 3].position.x, q.rect.xMax(), 0.01f);
    EXPECT_EQ(bl->color.a, 0);
    // Vertices 8 to 11 belong to "c", the third letter, and 11 is its bottom-left.
    EXPECT_NEAR(v[11].position.y, q.rect.yMin(), 1.5f);  // "c" ends on the baseline
}

// A quad on a cut line is still listed, so code that places something over quads has to look at
// the visible flag first.
TEST(TextGenerator, QuadOnATruncatedLineIsNotVisible) {
    TextGenerator gen;
    auto s = Settings(1000, 1000);
    gen.Populate("x", s);
    s.generationExtents.y = gen.lines()[0].height + 1;
    ASSERT_TRUE(gen.Populate("first\n<quad size=20 width=1 />", s));
    ASSERT_EQ(gen.quads().size(), 1u);
    EXPECT_FALSE(gen.quads()[0].visible);
}

TEST(TextGenerator, NoFontOrSizeProducesNothing) {
    TextGenerator gen;
    auto s = Settings(100, 100);
    // Succeeds first, so that the empty results below show that a failing call clears the old
    // ones.
    ASSERT_TRUE(gen.Populate("abc", s));
    s.font = nullptr;
    EXPECT_FALSE(gen.Populate("abc", s));
    EXPECT_EQ(gen.lineCount(), 0);
    EXPECT_TRUE(gen.verts().empty());
    s.font = test::LatinFont();
    s.fontSize = 0;
    EXPECT_FALSE(gen.Populate("abc", s));
    EXPECT_EQ(gen.characterCountVisible(), 0);
}

TEST(TextGenerator, ReusedGeneratorFollowsTheNewText) {
    TextGenerator gen;
    auto s = Settings(1000, 100);
    ASSERT_TRUE(gen.Populate("abc", s));
    ASSERT_TRUE(gen.Populate("<b>x</b>", s));
    // Eight bytes of text and the end entry; nothing is left of the earlier "abc".
    EXPECT_EQ(gen.characterCount(), 9);
    EXPECT_EQ(gen.verts().size(), 4u);
    s.richText = false;
    ASSERT_TRUE(gen.Populate("<b>x</b>", s));
    EXPECT_EQ(gen.verts().size(), 32u);  // every character of the tags has ink
}

}  // namespace
}  // namespace engine
