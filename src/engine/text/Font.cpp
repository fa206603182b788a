/*
 * Resolves characters to faces and glyphs to atlas entries for one font. Each style keeps its own
 * face list, which grows on demand: FaceFor picks an index, Face turns it into a face, and Glyph
 * rasterizes into the atlas shared by the four styles. Indices stay valid because faces are only
 * appended, but a reference from Face may dangle after a later FaceFor for the same style. A font
 * with no face at all has empty lists, and FaceFor then gives -1.
 */
#include "engine/text/Font.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

constexpr int kMaxPixelSize = 1024;

// Packs everything that changes a glyph's bitmap into one key: face id from bit 48, synthetic
// flags in bits 46 and 47, size in bits 32 to 43, glyph index below. Face 2, fake bold, 24 pixels,
// glyph 5 gives (2 << 48) | (1 << 46) | (24 << 32) | 5. The size field holds at most 4095, so
// kMaxPixelSize must stay below 4096 or different sizes would share a key.
uint64_t GlyphKey(const Font::StyledFace& f, uint32_t glyph, int pixelSize) {
    uint64_t fake = (f.fakeBold ? 1u : 0u) | (f.fakeItalic ? 2u : 0u);
    return (static_cast<uint64_t>(f.face->id()) << 48) | (fake << 46) |
           (static_cast<uint64_t>(pixelSize & 0xFFF) << 32) | glyph;
}

// A style is synthesised only where the face itself lacks it, so a face that is already bold is
// not emboldened again.
Font::StyledFace Styled(const std::shared_ptr<FontFace>& face, bool bold, bool italic) {
    Font::StyledFace s;
    s.face = face;
    s.fakeBold = bold && face && !face->isBold();
    s.fakeItalic = italic && face && !face->isItalic();
    return s;
}

}  // namespace

Font::Font(Passkey, std::string name, std::string language)
    : name_(std::move(name)), language_(std::move(language)) {
    // -1 marks an ASCII character as not looked up yet; 0 would already mean the primary face.
    for (StyleSet& s : styles_) std::fill(std::begin(s.ascii), std::end(s.ascii), -1);
}

Font::~Font() = default;

std::shared_ptr<Font> Font::CreateFromName(std::string_view family, std::string_view language) {
    auto font = std::make_shared<Font>(Passkey{}, std::string(family), std::string(language));
    FontLibrary& lib = FontLibrary::Instance();
    auto regular = family.empty() ? nullptr : lib.MatchFamily(family, false, false, true);
    if (!regular) {
        font->resolved_ = false;
        regular = lib.DefaultFace(false, false);
        Debug::LogWarning("text: font \"" + std::string(family) + "\" is not installed; using \"" +
                          (regular ? regular->family() : std::string("nothing")) + "\" instead");
        font->InitStyles(regular);
        return font;
    }
    font->styles_[0].faces.push_back(Styled(regular, false, false));
    // The style number doubles as bit flags, bit 0 bold and bit 1 italic, so 3 is both. This
    // matches FontStyle, which indexes the same array.
    for (int s = 1; s < 4; ++s) {
        bool bold = (s & 1) != 0, italic = (s & 2) != 0;
        auto face = lib.MatchFamily(family, bold, italic, true);
        // fontconfig answers with the nearest style; a face without the asked weight or slant is
        // drawn with synthetic emboldening or slant instead.
        if (!face) face = regular;
        font->styles_[s].faces.push_back(Styled(face, bold, italic));
    }
    return font;
}

std::shared_ptr<Font> Font::CreateFromFile(const std::string& path, std::string_view language,
                                           int faceIndex) {
    auto font = std::make_shared<Font>(Passkey{}, path, std::string(language));
    FontLibrary& lib = FontLibrary::Instance();
    auto face = lib.OpenFile(path, faceIndex);
    if (!face) {
        font->resolved_ = false;
        face = lib.DefaultFace(false, false);
        Debug::LogWarning("text: cannot read font file \"" + path + "\"; using \"" +
                          (face ? face->family() : std::string("nothing")) + "\" instead");
    } else {
        // Until here the name is the path, and it stays so when the file cannot be opened.
        font->name_ = face->family();
    }
    font->InitStyles(face);
    return font;
}

const std::shared_ptr<Font>& Font::Default() {
    static const std::shared_ptr<Font> font = [] {
        auto face = FontLibrary::Instance().DefaultFace(false, false);
        return CreateFromName(face ? face->family() : std::string("sans-serif"));
    }();
    return font;
}

void Font::InitStyles(const std::shared_ptr<FontFace>& regular) {
    // With no face the lists stay empty, a state that FaceFor and the line metrics check for.
    if (!regular) return;
    for (int s = 0; s < 4; ++s) styles_[s].faces.push_back(Styled(regular, (s & 1) != 0, (s & 2) != 0));
}

Font::StyleSet& Font::Styles(FontStyle style) {
    return styles_[static_cast<int>(style) & 3];
}

// The index is not checked here: it must come from FaceFor with the same style, and -1 must be
// filtered out first.
const Font::StyledFace& Font::Face(FontStyle style, int index) const {
    return styles_[static_cast<int>(style) & 3].faces[static_cast<size_t>(index)];
}

// Requires a non-empty Normal list; the line metrics test for that before calling.
const FontFace& Font::primaryFace() const {
    return *styles_[0].faces.front().face;
}

// Searches from cheapest to dearest: cached answer, faces already loaded, the language's fallback
// chain, then a lookup by code point. The result is cached per style.
int Font::FaceFor(char32_t cp, FontStyle style) {
    StyleSet& set = Styles(style);
    if (set.faces.empty()) return -1;
    if (cp < 128 && set.ascii[cp] >= 0) return set.ascii[cp];
    auto cached = set.lookup.find(cp);
    if (cached != set.lookup.end()) return cached->second;

    auto remember = [&](int index) {
        if (cp < 128)
            set.ascii[cp] = index;
        else
            set.lookup.emplace(cp, index);
        return index;
    };
    for (size_t i = 0; i < set.faces.size(); ++i)
        if (set.faces[i].face->HasGlyph(cp)) return remember(static_cast<int>(i));

    bool bold = HasBold(style), italic = HasItalic(style);
    // Reuses the entry when the face is already listed, so a face keeps a single index per style.
    auto add = [&](const std::shared_ptr<FontFace>& face) {
        for (size_t i = 0; i < set.faces.size(); ++i)
            if (set.faces[i].face == face) return static_cast<int>(i);
        set.faces.push_back(Styled(face, bold, italic));
        return static_cast<int>(set.faces.size() - 1);
    };
    FontLibrary& lib = FontLibrary::Instance();
    const auto& chain = FontLibrary::FallbackChain(language_);
    // chainTried persists between calls, so each chain family is requested once per style. Faces
    // passed over on the way are kept in the list, where the loop above finds them for later
    // characters.
    while (set.chainTried < chain.size()) {
        auto face = lib.MatchFamily(chain[set.chainTried++], bold, italic, true);
        if (!face) continue;
        int index = add(face);
        if (face->HasGlyph(cp)) return remember(index);
    }
    if (auto face = lib.MatchCodepoint(cp, language_, bold, italic)) return remember(add(face));
    // Misses are cached too, which spares repeating the whole search for a character nobody has.
    return remember(0);
}

const AtlasGlyph* Font::Glyph(FontStyle style, int faceIndex, uint32_t glyph, int pixelSize) {
    if (faceIndex < 0 || pixelSize <= 0) return nullptr;
    pixelSize = std::min(pixelSize, kMaxPixelSize);
    const StyledFace& f = Face(style, faceIndex);
    uint64_t key = GlyphKey(f, glyph, pixelSize);
    if (const AtlasGlyph* g = atlas_.Find(key)) return g;
    RasterGlyph raster;
    // A failed rasterization is reset to an empty bitmap, so no partial result reaches the atlas.
    if (!f.face->Rasterize(glyph, pixelSize, f.fakeBold, f.fakeItalic, raster)) raster = RasterGlyph{};
    return atlas_.Add(key, raster.width, raster.height, raster.left, raster.top, raster.alpha.data());
}

bool Font::HasCharacter(char32_t ch, FontStyle style) {
    int index = FaceFor(ch, style);
    // FaceFor also answers 0 for a character no face has, so the glyph itself must be checked.
    return index >= 0 && Face(style, index).face->HasGlyph(ch);
}

bool Font::GetCharacterInfo(char32_t ch, CharacterInfo& info, int size, FontStyle style) {
    info = CharacterInfo{};
    info.index = ch;
    info.size = size;
    info.style = style;
    if (size <= 0 || !HasCharacter(ch, style)) return false;
    int faceIndex = FaceFor(ch, style);
    const StyledFace& f = Face(style, faceIndex);
    uint32_t glyph = f.face->GlyphIndex(ch);
    // Advance is per unit of font size, hence the scaling to pixels.
    info.advance = f.face->Advance(glyph) * static_cast<float>(size);
    if (const AtlasGlyph* g = Glyph(style, faceIndex, glyph, size)) {
        info.minX = g->left;
        info.maxX = g->left + g->width;
        info.maxY = g->top;
        // The y axis points up, so the bottom is top minus height: top 10 and height 12 give maxY
        // 10 and minY -2.
        info.minY = g->top - g->height;
    }
    return true;
}

void Font::RequestCharactersInTexture(std::string_view text, int size, FontStyle style) {
    if (size <= 0) return;
    for (char32_t ch : utf8::ToUtf32(text)) {
        int faceIndex = FaceFor(ch, style);
        // -1 means the style has no faces, which holds for every further character as well.
        if (faceIndex < 0) return;
        const StyledFace& f = Face(style, faceIndex);
        Glyph(style, faceIndex, f.face->GlyphIndex(ch), size);
    }
}

float Font::LineHeight(int size) const {
    if (styles_[0].faces.empty()) return static_cast<float>(size);
    return primaryFace().metrics().lineHeight() * static_cast<float>(size);
}

float Font::Ascent(int size) const {
    // Without a face, the line is as high as the font size and 0.8 of it lies above the baseline:
    // 16 of 20 pixels.
    if (styles_[0].faces.empty()) return static_cast<float>(size) * 0.8f;
    return primaryFace().metrics().ascender * static_cast<float>(size);
}

}  // namespace engine
