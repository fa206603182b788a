#pragma once
// The glyph atlas of one font: a single alpha page, filled lazily as texts ask for glyphs and grown
// (512 → 4096 square) when full, so every text of a font draws from one texture. The render layer
// uploads it again whenever `version()` changes; meshes must be rebuilt when `layoutVersion()`
// changes, because growing or clearing the page moves every glyph's UVs.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

struct AtlasGlyph {
    int x = 0, y = 0;           // top-left of the glyph's pixels in the page (row 0 is the first row)
    int width = 0, height = 0;  // 0 for glyphs without ink (spaces)
    int left = 0, top = 0;      // bearing from the pen position, y up
};

class GlyphAtlas final : public ITexture {
public:
    static constexpr int kInitialSize = 1024;
    static constexpr int kMaxSize = 4096;

    int width() const override { return size_; }
    int height() const override { return size_; }
    // One byte of coverage per pixel, rows from the top, `width()` bytes a row.
    const std::vector<uint8_t>& alpha() const { return alpha_; }
    // The same page as white RGBA8 with the coverage in alpha, for the renderer.
    const uint8_t* pixels() const override { return rgba_.empty() ? nullptr : rgba_.data(); }
    // Counts every change of the pixels.
    uint64_t version() const override { return version_; }
    // Counts every change that moves glyphs (growth, clearing).
    uint64_t layoutVersion() const { return layoutVersion_; }
    // Counts clearings, after which earlier glyph entries are gone.
    uint64_t clearCount() const { return clears_; }
    size_t glyphCount() const { return glyphs_.size(); }

    const AtlasGlyph* Find(uint64_t key) const;
    // Stores a glyph's coverage; returns null only when the glyph alone is larger than a full page.
    const AtlasGlyph* Add(uint64_t key, int width, int height, int left, int top, const uint8_t* alpha);
    void Clear();

private:
    struct Shelf {
        int y = 0, height = 0, x = 0;
    };
    bool Place(int w, int h, int& x, int& y);
    void Grow();

    int size_ = 0;
    std::vector<uint8_t> alpha_;
    std::vector<Shelf> shelves_;
    int nextShelfY_ = 0;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
    uint64_t version_ = 0;
    uint64_t layoutVersion_ = 0;
    uint64_t clears_ = 0;
    std::vector<uint8_t> rgba_;
};

}  // namespace engine
