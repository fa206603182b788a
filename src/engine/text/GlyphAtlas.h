#pragma once
// The glyph atlas of one font: a single alpha page, filled lazily as texts ask for glyphs and grown
// (512 → 4096 square) when full, so every text of a font draws from one texture. The render layer
// uploads it again whenever `version()` changes; meshes must be rebuilt when `layoutVersion()`
// changes, because growing or clearing the page moves every glyph's UVs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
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
    // The page as RGBA8 with the glyphs' coverage in alpha, rows from the top: the only copy of the
    // page (a full one is 64 MB). White around every glyph as far as bilinear sampling reaches from
    // its quad; the room no glyph has reached is never sampled and stays zero, untouched, so it
    // takes no memory and growing the page writes only the rows it keeps.
    const uint8_t* pixels() const override { return rgba_.get(); }
    // The coverage of pixel (x, y), y from the top; 0 outside the page.
    uint8_t coverage(int x, int y) const {
        if (x < 0 || y < 0 || x >= size_ || y >= size_) return 0;
        return rgba_.get()[(static_cast<size_t>(y) * static_cast<size_t>(size_) + static_cast<size_t>(x)) * 4 + 3];
    }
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
    std::vector<Shelf> shelves_;
    int nextShelfY_ = 0;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
    uint64_t version_ = 0;
    uint64_t layoutVersion_ = 0;
    uint64_t clears_ = 0;
    struct FreeBytes {
        void operator()(uint8_t* p) const { std::free(p); }
    };
    // From calloc: a page this large comes zeroed from the system, its memory taken as it is written.
    std::unique_ptr<uint8_t, FreeBytes> rgba_;
};

}  // namespace engine
