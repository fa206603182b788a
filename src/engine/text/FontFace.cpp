/*
 * Opens one scalable font face in both FreeType and HarfBuzz, then answers character, advance and
 * bitmap queries for it. HarfBuzz supplies glyph indices, advances and, where it can, line
 * metrics; FreeType supplies the family name, style flags and pixels. The indices from GlyphIndex
 * are what Advance and Rasterize expect. Rasterize leaves its pixel size set on the FreeType face,
 * so users of a shared face also share that state.
 */
#include "engine/text/FontFace.h"

#include FT_OUTLINE_H
#include FT_SYNTHESIS_H

#include <atomic>

namespace engine {

namespace {
std::atomic<uint16_t> nextFaceId{1};
}

std::shared_ptr<FontFace> FontFace::Open(const FreeTypeLibrary& library, const std::string& path, int index) {
    if (!library) return nullptr;
    FT_Face ft = nullptr;
    if (FT_New_Face(library.get(), path.c_str(), index, &ft) != 0 || ft == nullptr) return nullptr;
    if (!FT_IS_SCALABLE(ft)) {
        FT_Done_Face(ft);
        return nullptr;
    }
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
    if (blob == nullptr) {
        FT_Done_Face(ft);
        return nullptr;
    }
    std::shared_ptr<FontFace> face(new FontFace());
    face->library_ = library;
    face->id_ = nextFaceId.fetch_add(1);
    face->path_ = path;
    face->index_ = index;
    face->ft_ = ft;
    face->family_ = ft->family_name ? ft->family_name : "";
    face->bold_ = (ft->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    face->italic_ = (ft->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    face->hbFace_ = hb_face_create(blob, static_cast<unsigned>(index));
    // The HarfBuzz face holds its own reference to the blob, so this drops only the local one.
    hb_blob_destroy(blob);
    face->hbFont_ = hb_font_create(face->hbFace_);
    face->upem_ = static_cast<float>(hb_face_get_upem(face->hbFace_));
    if (face->upem_ <= 0) face->upem_ = 1000.0f;

    hb_font_extents_t ext{};
    // A new HarfBuzz font is scaled to font units, so dividing by upem_ gives ems: an ascender of
    // 1900 at 2048 units per em becomes about 0.93. Without usable extents FreeType's values
    // serve, and lineGap stays 0.
    if (hb_font_get_h_extents(face->hbFont_, &ext) && ext.ascender > 0) {
        face->metrics_.ascender = ext.ascender / face->upem_;
        face->metrics_.descender = ext.descender / face->upem_;
        face->metrics_.lineGap = ext.line_gap / face->upem_;
    } else if (ft->units_per_EM > 0) {
        face->metrics_.ascender = static_cast<float>(ft->ascender) / ft->units_per_EM;
        face->metrics_.descender = static_cast<float>(ft->descender) / ft->units_per_EM;
    }
    return face;
}

// The body runs before the members go, so library_ still holds FreeType open during FT_Done_Face.
FontFace::~FontFace() {
    if (hbFont_) hb_font_destroy(hbFont_);
    if (hbFace_) hb_face_destroy(hbFace_);
    if (ft_) FT_Done_Face(ft_);
}

uint32_t FontFace::GlyphIndex(char32_t cp) const {
    auto it = glyphCache_.find(cp);
    if (it != glyphCache_.end()) return it->second;
    hb_codepoint_t glyph = 0;
    if (!hb_font_get_nominal_glyph(hbFont_, cp, &glyph)) glyph = 0;
    // A miss is stored as 0 too, so an uncovered character is looked up just once.
    glyphCache_.emplace(cp, glyph);
    return glyph;
}

bool FontFace::HasGlyph(char32_t cp) const {
    return GlyphIndex(cp) != 0;
}

float FontFace::Advance(uint32_t glyph) const {
    return static_cast<float>(hb_font_get_glyph_h_advance(hbFont_, glyph)) / upem_;
}

bool FontFace::Rasterize(uint32_t glyph, int pixelSize, bool fakeBold, bool fakeItalic, RasterGlyph& out) {
    if (pixelSize != ftPixelSize_) {
        if (FT_Set_Pixel_Sizes(ft_, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
        ftPixelSize_ = pixelSize;
    }
    // Unhinted outlines keep the raster consistent with HarfBuzz's unhinted advances.
    if (FT_Load_Glyph(ft_, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return false;
    FT_GlyphSlot slot = ft_->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (fakeItalic) FT_GlyphSlot_Oblique(slot);
        // The strength is in 1/64 pixel, which makes it a 24th of the size: 48 px gives 128, or 2
        // pixels.
        if (fakeBold) FT_Outline_Embolden(&slot->outline, pixelSize * 64 / 24);
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
    const FT_Bitmap& bm = slot->bitmap;
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.alpha.assign(static_cast<size_t>(out.width) * out.height, 0);
    // An empty bitmap, as for a space, counts as success; ink in another pixel format doesn't.
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) return out.width == 0 || out.height == 0;
    for (int y = 0; y < out.height; ++y) {
        // Rows lie pitch bytes apart, which may exceed the width, so each is copied alone to pack
        // alpha tightly.
        const uint8_t* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
        std::copy(row, row + out.width, out.alpha.begin() + static_cast<ptrdiff_t>(y) * out.width);
    }
    return true;
}

}  // namespace engine
