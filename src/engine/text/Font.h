#pragma once
// A font: a family (or a file) in four styles, with a fallback chain for characters it lacks and one
// glyph atlas shared by every text drawn with it. Fonts are shared through std::shared_ptr; the text
// layer is used from the main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/text/GlyphAtlas.h"

namespace engine {

class FontFace;

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

inline FontStyle operator|(FontStyle a, FontStyle b) {
    return static_cast<FontStyle>(static_cast<int>(a) | static_cast<int>(b));
}
inline bool HasBold(FontStyle s) {
    return (static_cast<int>(s) & 1) != 0;
}
inline bool HasItalic(FontStyle s) {
    return (static_cast<int>(s) & 2) != 0;
}

// One character's metrics at a size and style, in pixels.
struct CharacterInfo {
    char32_t index = 0;
    int size = 0;
    FontStyle style = FontStyle::Normal;
    float advance = 0.0f;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;  // ink box relative to the pen on the baseline, y up
};

class Font {
public:
    // A family found through fontconfig, with the fallback chain of `language` ("en", "ar", "zh-CN",
    // "ja", …). A family that is not installed logs a warning and uses the system's sans-serif face.
    static std::shared_ptr<Font> CreateFromName(std::string_view family, std::string_view language = {});
    // A font file (face `index` of a collection); a file that cannot be read warns and falls back the
    // same way.
    static std::shared_ptr<Font> CreateFromFile(const std::string& path, std::string_view language = {},
                                                int faceIndex = 0);

    // The font new texts start with: the system's sans-serif family, fallbacks for every script.
    // One instance for the process, so all default texts share one atlas.
    static const std::shared_ptr<Font>& Default();

    const std::string& name() const { return name_; }
    const std::string& language() const { return language_; }
    // False when the requested family or file was missing and a substitute is in use.
    bool isResolved() const { return resolved_; }

    // True when the font or its fallback chain has a glyph for `ch`.
    bool HasCharacter(char32_t ch, FontStyle style = FontStyle::Normal);
    // Metrics of one character; false (and `info` zeroed but for the request) when no face has it.
    bool GetCharacterInfo(char32_t ch, CharacterInfo& info, int size, FontStyle style = FontStyle::Normal);
    // Renders the glyphs of `text` into the atlas ahead of use.
    void RequestCharactersInTexture(std::string_view text, int size, FontStyle style = FontStyle::Normal);

    // Line metrics in pixels at a size.
    float LineHeight(int size) const;
    float Ascent(int size) const;

    GlyphAtlas& atlas() { return atlas_; }
    const GlyphAtlas& atlas() const { return atlas_; }

    // --- used by the text generator ---
    struct StyledFace {
        std::shared_ptr<FontFace> face;
        bool fakeBold = false;
        bool fakeItalic = false;
    };
    // Index of the face that draws `cp` in the style's face list (0, the primary face, when nobody
    // has it: it draws the missing-glyph box).
    int FaceFor(char32_t cp, FontStyle style);
    const StyledFace& Face(FontStyle style, int index) const;
    // The glyph's atlas entry at a pixel size, rendering it on first use; null when it cannot be drawn.
    const AtlasGlyph* Glyph(FontStyle style, int faceIndex, uint32_t glyph, int pixelSize);
    // The face whose line metrics the font uses.
    const FontFace& primaryFace() const;

    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

private:
    struct Passkey {};

public:
    Font(Passkey, std::string name, std::string language);

private:
    struct StyleSet {
        std::vector<StyledFace> faces;
        size_t chainTried = 0;  // how far down the fallback chain faces were resolved
        std::unordered_map<char32_t, int> lookup;
        int ascii[128];
    };
    StyleSet& Styles(FontStyle style);
    // Every style drawn from one face, synthesising what it lacks.
    void InitStyles(const std::shared_ptr<FontFace>& regular);

    std::string name_;
    std::string language_;
    bool resolved_ = true;
    StyleSet styles_[4];
    GlyphAtlas atlas_;
};

}  // namespace engine
