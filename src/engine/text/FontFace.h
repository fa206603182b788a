#pragma once
// One face of one font file, shared by every Font that uses it. Internal to the text layer: the
// public headers only forward-declare it, so FreeType and HarfBuzz stay out of callers' includes.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct FaceMetrics {
    // In em units (multiply by the pixel size); ascender up, descender negative.
    float ascender = 0.8f;
    float descender = -0.2f;
    float lineGap = 0.0f;
    float lineHeight() const { return ascender - descender + lineGap; }
};

struct RasterGlyph {
    int width = 0, height = 0;  // bitmap size
    int left = 0, top = 0;      // bearing from the pen position, y up
    std::vector<uint8_t> alpha;
};

// FreeType's library, freed with the last face that uses it: faces may outlive the registry when
// texts are still alive at exit.
using FreeTypeLibrary = std::shared_ptr<FT_LibraryRec_>;

class FontFace {
public:
    // Null when the file cannot be read as a font.
    static std::shared_ptr<FontFace> Open(const FreeTypeLibrary& library, const std::string& path, int index);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    uint16_t id() const { return id_; }
    const std::string& path() const { return path_; }
    int index() const { return index_; }
    const std::string& family() const { return family_; }
    bool isBold() const { return bold_; }
    bool isItalic() const { return italic_; }
    float unitsPerEm() const { return upem_; }
    const FaceMetrics& metrics() const { return metrics_; }

    // Shaping font at the face's design scale (positions come out in font units).
    hb_font_t* hbFont() const { return hbFont_; }
    bool HasGlyph(char32_t cp) const;
    uint32_t GlyphIndex(char32_t cp) const;
    // Horizontal advance of a glyph in em units.
    float Advance(uint32_t glyph) const;

    // Renders one glyph at a pixel size; false when FreeType cannot render it.
    bool Rasterize(uint32_t glyph, int pixelSize, bool fakeBold, bool fakeItalic, RasterGlyph& out);

private:
    FontFace() = default;

    FreeTypeLibrary library_;
    uint16_t id_ = 0;
    std::string path_;
    int index_ = 0;
    std::string family_;
    bool bold_ = false;
    bool italic_ = false;
    float upem_ = 1000.0f;
    FaceMetrics metrics_;
    FT_Face ft_ = nullptr;
    hb_face_t* hbFace_ = nullptr;
    hb_font_t* hbFont_ = nullptr;
    int ftPixelSize_ = 0;
    mutable std::unordered_map<char32_t, uint32_t> glyphCache_;
};

}  // namespace engine
