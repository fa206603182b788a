/*
 * Checks how a Font is found by name or file, how it falls back to other faces, and how glyphs
 * enter its atlas. Creation settles whether the requested font was found; a failure is logged as
 * one warning and leaves a font that can still draw. Character queries then go through the primary
 * face, number 0, or a fallback with a higher number. The tests rely on fonts installed on the
 * machine, among them Noto Sans, DejaVu Sans and a CJK family.
 */
#include "engine/text/Font.h"

#include <gtest/gtest.h>


#include "TextTestSupport.h"
#include "engine/core/Debug.h"
#include "engine/text/FontFace.h"

namespace engine {
namespace {

// Swaps the process-wide log sink for one that copies warnings and discards other messages, then
// puts the old sink back. The sink captures this, so the object must not be moved, and nested
// captures have to end in reverse order, as scopes do.
class LogCapture {
public:
    LogCapture() {
        previous_ = Debug::SetSink([this](LogType type, std::string_view message) {
            if (type == LogType::Warning) warnings.emplace_back(message);
        });
    }
    ~LogCapture() { Debug::SetSink(previous_); }
    std::vector<std::string> warnings;

private:
    Debug::Sink previous_;
};

TEST(Font, FindsAnInstalledFamilyByName) {
    auto font = test::LatinFont();
    EXPECT_TRUE(font->isResolved());
    EXPECT_EQ(font->primaryFace().family(), "Noto Sans");
    CharacterInfo info;
    ASSERT_TRUE(font->GetCharacterInfo(U'A', info, 32));
    EXPECT_GT(info.advance, 10.0f);
    EXPECT_LT(info.advance, 32.0f);
    EXPECT_GT(info.maxY, info.minY);
    EXPECT_GT(info.maxX, info.minX);
}

TEST(Font, AdvanceScalesWithSize) {
    auto font = test::LatinFont();
    CharacterInfo small, large;
    ASSERT_TRUE(font->GetCharacterInfo(U'W', small, 20));
    ASSERT_TRUE(font->GetCharacterInfo(U'W', large, 40));
    // The tight tolerance rules out advances rounded to whole pixels, which could differ by up to
    // 1.5 here.
    EXPECT_NEAR(large.advance, small.advance * 2, 0.01f);
}

TEST(Font, MissingFamilyWarnsAndStillDraws) {
    // Has to exist before the font is made, since the warning is given during creation.
    LogCapture log;
    auto font = Font::CreateFromName("No Such Family 1234");
    EXPECT_FALSE(font->isResolved());
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("No Such Family 1234"), std::string::npos);
    CharacterInfo info;
    EXPECT_TRUE(font->GetCharacterInfo(U'a', info, 20));
}

TEST(Font, UnreadableFileWarnsAndFallsBack) {
    LogCapture log;
    // Names a text file, so loading must fail on the contents and not on the file's extension or
    // path alone.
    auto font = Font::CreateFromFile(std::string(TESSAVEL_TEST_DATA_DIR) + "/CMakeLists.txt");
    EXPECT_FALSE(font->isResolved());
    EXPECT_EQ(log.warnings.size(), 1u);
    EXPECT_TRUE(font->HasCharacter(U'a'));
}

TEST(Font, LoadsAFontFile) {
    auto font = Font::CreateFromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    EXPECT_TRUE(font->isResolved());
    // The name comes from inside the font: the file name has no space.
    EXPECT_EQ(font->name(), "DejaVu Sans");
    EXPECT_TRUE(font->HasCharacter(U'Ж'));
}

struct ScriptCase {
    const char* language;
    char32_t ch;
};

class FontFallback : public ::testing::TestWithParam<ScriptCase> {};

// A Latin font asked for another script finds a face that has it.
TEST_P(FontFallback, FindsAFaceCoveringTheScript) {
    auto font = Font::CreateFromName("Noto Sans", GetParam().language);
    // The primary face must lack the character, or the test would pass without any fallback.
    const char32_t ch = GetParam().ch;
    EXPECT_FALSE(font->primaryFace().HasGlyph(ch));
    ASSERT_TRUE(font->HasCharacter(ch));
    int face = font->FaceFor(ch, FontStyle::Normal);
    // Face 0 is the primary one, so a higher number proves another face was picked. The "en" case
    // asks for a Chinese character, so a face must be found even when the language gives no hint
    // of the script.
    EXPECT_GT(face, 0);
    EXPECT_TRUE(font->Face(FontStyle::Normal, face).face->HasGlyph(ch));
    CharacterInfo info;
    ASSERT_TRUE(font->GetCharacterInfo(ch, info, 30));
    EXPECT_GT(info.advance, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Scripts, FontFallback,
                         ::testing::Values(ScriptCase{"zh-CN", U'拼'}, ScriptCase{"ja", U'の'},
                                           ScriptCase{"ko", U'한'}, ScriptCase{"ar", U'ب'},
                                           ScriptCase{"th", U'ก'}, ScriptCase{"en", U'图'}));

TEST(Font, ChineseFallsBackToACjkFace) {
    auto font = Font::CreateFromName("Noto Sans", "zh-CN");
    int face = font->FaceFor(U'图', FontStyle::Normal);
    EXPECT_NE(font->Face(FontStyle::Normal, face).face->family().find("CJK"), std::string::npos);
}

TEST(Font, CharacterNoFaceHasIsReportedMissing) {
    auto font = test::LatinFont();
    CharacterInfo info;
    // A failed lookup also leaves the advance at 0, so a caller that adds it up gains no width.
    EXPECT_FALSE(font->GetCharacterInfo(0x10FFFD, info, 20));  // private use, drawn by nobody
    EXPECT_EQ(info.advance, 0.0f);
    EXPECT_FALSE(font->HasCharacter(0x10FFFD));
}

TEST(Font, BoldUsesABolderFace) {
    auto font = test::LatinFont();
    const auto& regular = font->Face(FontStyle::Normal, 0);
    const auto& bold = font->Face(FontStyle::Bold, 0);
    // A real bold face or a faked one will do, but either way it must be a separate face object
    // from the regular one.
    EXPECT_TRUE(bold.face->isBold() || bold.fakeBold);
    EXPECT_NE(regular.face, bold.face);
    const auto& italic = font->Face(FontStyle::Italic, 0);
    EXPECT_TRUE(italic.face->isItalic() || italic.fakeItalic);
}

TEST(Font, RequestedCharactersLandInTheAtlas) {
    auto font = Font::CreateFromName("DejaVu Sans");
    const uint64_t before = font->atlas().version();
    font->RequestCharactersInTexture("Hi!", 24);
    EXPECT_GT(font->atlas().version(), before);
    const size_t glyphs = font->atlas().glyphCount();
    // One glyph for each of H, i and !, which also means the new font's atlas held nothing before
    // the request.
    EXPECT_EQ(glyphs, 3u);
    const uint64_t after = font->atlas().version();
    font->RequestCharactersInTexture("iH", 24);  // already there
    EXPECT_EQ(font->atlas().version(), after);
    // Glyphs are stored per size, so an H at 25 is a new entry beside the H at 24.
    font->RequestCharactersInTexture("H", 25);
    EXPECT_EQ(font->atlas().glyphCount(), glyphs + 1);
    const GlyphAtlas& atlas = font->atlas();
    // Adds up the coverage of the whole atlas: a count of glyphs alone would not show that their
    // shapes were really drawn into it.
    unsigned ink = 0;
    for (int y = 0; y < atlas.height(); ++y)
        for (int x = 0; x < atlas.width(); ++x) ink += atlas.coverage(x, y);
    EXPECT_GT(ink, 0u);
}

}  // namespace
}  // namespace engine
