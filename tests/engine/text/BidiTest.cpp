/*
 * Checks right-to-left text at two levels: where TextGenerator places characters, and what Bidi
 * returns as reordered strings and levels. The layout tests fill a generator with Populate and
 * compare x positions found through XOf, so they depend on order and not on exact font widths. The
 * Bidi tests compare code points, where each Arabic letter has been replaced by its joined form.
 */
#include "engine/text/Bidi.h"

#include <gtest/gtest.h>

#include "TextTestSupport.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

// x of the first byte of each listed substring, in order of appearance.
std::vector<float> XOf(const TextGenerator& gen, const std::string& text,
                       std::initializer_list<const char*> parts) {
    // characters() is indexed by byte offset, not by letter. In "لديك 125 قطعة" the first word
    // takes 8 bytes and the space one, so "1" is read at index 9.
    std::vector<float> xs;
    size_t from = 0;
    for (const char* part : parts) {
        size_t at = text.find(part, from);
        EXPECT_NE(at, std::string::npos) << part;
        if (at == std::string::npos) return xs;
        xs.push_back(gen.characters()[at].cursorPos.x);
        // The search goes on one byte past the last match, so parts must be listed in string
        // order, and a repeated part finds the next occurrence. A missing part ends the list
        // early, leaving fewer positions than parts.
        from = at + 1;
    }
    return xs;
}

TextGenerationSettings ArabicSettings(TextDirection direction) {
    auto s = test::Settings(1000, 200, 30);
    // The Latin family has no Arabic letters of its own, so the glyphs come from a fallback face
    // chosen with the language "ar".
    s.font = Font::CreateFromName("Noto Sans", "ar");
    s.direction = direction;
    return s;
}

TEST(RightToLeft, ArabicWordsRunRightToLeft) {
    const std::string text = "مرحبا بك في اللعبة";  // "welcome to the game", in reading order
    TextGenerator gen;
    ASSERT_TRUE(gen.Populate(text, ArabicSettings(TextDirection::Auto)));
    auto xs = XOf(gen, text, {"مرحبا", "بك", "في", "اللعبة"});
    ASSERT_EQ(xs.size(), 4u);
    // Sorted when read backwards means the positions fall from the first word to the last.
    EXPECT_TRUE(std::is_sorted(xs.rbegin(), xs.rend()))
        << xs[0] << " " << xs[1] << " " << xs[2] << " " << xs[3];
    // Within a word too: the first letter is the rightmost.
    auto letters = XOf(gen, text, {"م", "ر", "ح"});
    EXPECT_GT(letters[0], letters[1]);
    EXPECT_GT(letters[1], letters[2]);
}

TEST(RightToLeft, DigitsKeepTheirOrderInsideArabic) {
    const std::string text = "لديك 125 قطعة";  // "you have 125 pieces"
    TextGenerator gen;
    ASSERT_TRUE(gen.Populate(text, ArabicSettings(TextDirection::Auto)));
    auto words = XOf(gen, text, {"لديك", "1", "قطعة"});
    ASSERT_EQ(words.size(), 3u);
    // Reading order runs right to left across the words, while the digits below must still climb
    // from left to right.
    EXPECT_GT(words[0], words[1]);
    EXPECT_GT(words[1], words[2]);
    auto digits = XOf(gen, text, {"1", "2", "5"});
    EXPECT_LT(digits[0], digits[1]);
    EXPECT_LT(digits[1], digits[2]);
}

TEST(RightToLeft, LatinParagraphWithAnArabicWord) {
    const std::string text = "Tap سلام now";
    TextGenerator gen;
    ASSERT_TRUE(gen.Populate(text, ArabicSettings(TextDirection::Auto)));
    auto xs = XOf(gen, text, {"Tap", "سلام", "now"});
    // The first strong letter is Latin, so the paragraph runs left to right and the Arabic word
    // keeps its place between the two others. Only the letters inside it run the other way.
    EXPECT_LT(xs[0], xs[1]);
    EXPECT_LT(xs[1], xs[2]);
    auto letters = XOf(gen, text, {"س", "ل", "ا"});
    EXPECT_GT(letters[0], letters[1]);
}

TEST(RightToLeft, WrappedArabicStartsReadingOnTheFirstLine) {
    const std::string text = "مرحبا بك في اللعبة";
    TextGenerator gen;
    auto s = ArabicSettings(TextDirection::Auto);
    // Wide enough for the longer half, with one unit to spare for rounding, yet too narrow for the
    // whole text, as the next check confirms. The text must therefore break exactly once.
    s.generationExtents.x =
        std::max(gen.GetPreferredWidth("مرحبا بك", s), gen.GetPreferredWidth("في اللعبة", s)) + 1;
    ASSERT_GT(gen.GetPreferredWidth(text, s), s.generationExtents.x);
    ASSERT_TRUE(gen.Populate(text, s));
    auto lines = test::LinesOf(gen, text);
    ASSERT_EQ(lines.size(), 2u);
    // Lines have to be broken in reading order before anything is reversed; breaking the displayed
    // order would put the end of the sentence on the first line.
    EXPECT_EQ(lines[0], "مرحبا بك ");
    EXPECT_EQ(lines[1], "في اللعبة");
}

TEST(RightToLeft, AsGivenKeepsStringOrder) {
    const std::string text = "مرحبا بك";
    TextGenerator gen;
    ASSERT_TRUE(gen.Populate(text, ArabicSettings(TextDirection::AsGiven)));
    auto xs = XOf(gen, text, {"مرحبا", "بك"});
    EXPECT_LT(xs[0], xs[1]);
}

std::u32string Codepoints(const std::string& s) {
    return utf8::ToUtf32(s);
}

TEST(RightToLeft, DisplayOrderJoinsAndReverses) {
    // س ل ا م: seen initial, lam medial, alef final (after lam: the lam-alef ligature), meem isolated.
    std::u32string out = Codepoints(Bidi::ToDisplayOrder("سلام"));
    ASSERT_FALSE(out.empty());
    // The range covers the Arabic presentation forms up to the final lam-alef ligature, 0xFEFC, so
    // a letter left in its basic form, such as 0x0633, fails.
    for (char32_t c : out) EXPECT_TRUE(c >= 0xFB50 && c <= 0xFEFC) << std::hex << static_cast<uint32_t>(c);
    EXPECT_EQ(out.back(), 0xFEB3u);   // seen, initial form, read first, drawn rightmost
    EXPECT_EQ(out.front(), 0xFEE1u);  // meem, isolated form, drawn leftmost
}

TEST(RightToLeft, DisplayOrderKeepsNumbersAndLines) {
    // Each line is reordered by itself: the newline stays between the two, and the letter after it
    // is not pulled to the front.
    std::u32string out = Codepoints(Bidi::ToDisplayOrder("رقم 123\nب"));
    auto newline = out.find(U'\n');
    ASSERT_NE(newline, std::u32string::npos);
    std::u32string first = out.substr(0, newline);
    EXPECT_EQ(first.substr(0, 4), U"123 ");  // the number, still left to right, is read last: leftmost
    EXPECT_EQ(out.substr(newline + 1), std::u32string(1, 0xFE8F));  // beh isolated
}

TEST(RightToLeft, DisplayOptions) {
    // The letter carries a fatha, 0x064E. The defaults drop it and leave 12 as it is, while the
    // options below keep it and turn 12 into the Arabic digits 0x0661 0x0662.
    const std::string withMarks = "بَ 12";
    Bidi::DisplayOptions keep;
    keep.keepVowelMarks = true;
    keep.keepWesternDigits = false;
    std::u32string kept = Codepoints(Bidi::ToDisplayOrder(withMarks, keep));
    EXPECT_NE(kept.find(0x064E), std::u32string::npos);
    EXPECT_NE(kept.find(U"\u0661\u0662"), std::u32string::npos);
    std::u32string dropped = Codepoints(Bidi::ToDisplayOrder(withMarks));
    EXPECT_EQ(dropped.find(0x064E), std::u32string::npos);
    EXPECT_NE(dropped.find(U"12"), std::u32string::npos);
}

TEST(RightToLeft, ParagraphDirectionFromTheFirstStrongCharacter) {
    std::vector<uint8_t> levels;
    // Digits are not strong characters, so the Arabic letter at index 4 decides the direction. Odd
    // levels run right to left and even ones left to right, which is why the number sits at 2
    // within level 1.
    EXPECT_TRUE(Bidi::ParagraphLevels(U"123 سلام abc", levels));
    EXPECT_EQ(levels[4], 1);  // Arabic letter
    EXPECT_EQ(levels[0], 2);  // number inside a right-to-left paragraph
    // The same vector is passed again, so the call must replace the earlier levels and not add to
    // them.
    EXPECT_FALSE(Bidi::ParagraphLevels(U"abc سلام", levels));
    EXPECT_EQ(levels[0], 0);
    EXPECT_EQ(levels[4], 1);
}

}  // namespace
}  // namespace engine
