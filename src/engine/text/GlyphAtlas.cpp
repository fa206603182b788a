#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/core/DeferredFree.h"

namespace engine {

namespace {
constexpr int kPadding = 1;  // keeps bilinear sampling from bleeding into neighbours
}

const AtlasGlyph* GlyphAtlas::Find(uint64_t key) const {
    auto it = glyphs_.find(key);
    return it == glyphs_.end() ? nullptr : &it->second;
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
    for (Shelf& shelf : shelves_) {
        // Shelves only take glyphs close to their height, so short glyphs don't waste tall rows.
        if (h <= shelf.height && h * 10 >= shelf.height * 7 && shelf.x + w <= size_) {
            x = shelf.x;
            y = shelf.y;
            shelf.x += w;
            return true;
        }
    }
    if (nextShelfY_ + h <= size_ && w <= size_) {
        shelves_.push_back({nextShelfY_, h, w});
        x = 0;
        y = nextShelfY_;
        nextShelfY_ += h;
        return true;
    }
    return false;
}

void GlyphAtlas::Grow() {
    int newSize = size_ == 0 ? kInitialSize : size_ * 2;
    // A zeroed page with the old page's rows copied in as they were. A page is tens of megabytes,
    // grown in the frame whose text first needs the room: only the kept rows are written, the rest
    // stays as the system handed it over.
    const size_t newRow = static_cast<size_t>(newSize) * 4, oldRow = static_cast<size_t>(size_) * 4;
    std::unique_ptr<uint8_t, FreeBytes> rgba(
        static_cast<uint8_t*>(std::calloc(newRow * static_cast<size_t>(newSize), 1)));
    if (!rgba) throw std::bad_alloc();
    for (int row = 0; row < size_; ++row)
        std::memcpy(rgba.get() + static_cast<size_t>(row) * newRow, rgba_.get() + static_cast<size_t>(row) * oldRow,
                    oldRow);
    // The old page (megabytes) goes on the freeing thread rather than in this frame.
    FreeLater(rgba_, oldRow * static_cast<size_t>(size_));
    rgba_ = std::move(rgba);
    size_ = newSize;
    ++version_;
    ++layoutVersion_;
}

const AtlasGlyph* GlyphAtlas::Add(uint64_t key, int width, int height, int left, int top,
                                  const uint8_t* alpha) {
    if (const AtlasGlyph* existing = Find(key)) return existing;
    AtlasGlyph glyph;
    glyph.width = std::max(0, width);
    glyph.height = std::max(0, height);
    glyph.left = left;
    glyph.top = top;
    if (glyph.width > 0 && glyph.height > 0) {
        int w = glyph.width + kPadding, h = glyph.height + kPadding;
        if (w > kMaxSize || h > kMaxSize) return nullptr;
        if (size_ == 0) Grow();
        int x = 0, y = 0;
        while (!Place(w, h, x, y)) {
            if (size_ >= kMaxSize) {
                Clear();
                Grow();
            } else {
                Grow();
            }
        }
        glyph.x = x;
        glyph.y = y;
        uint8_t* page = rgba_.get();
        // White under the glyph and one texel round it, where sampling its quad bilinearly reaches
        // (the padding, the neighbours' padding, the shelf above).
        const int x0 = std::max(0, x - 1), x1 = std::min(size_, x + glyph.width + 1);
        for (int row = std::max(0, y - 1); row < std::min(size_, y + glyph.height + 1); ++row) {
            uint8_t* p = page + (static_cast<size_t>(row) * size_ + x0) * 4;
            for (int col = x0; col < x1; ++col, p += 4) p[0] = p[1] = p[2] = 255;
        }
        for (int row = 0; row < glyph.height; ++row) {
            const size_t at = static_cast<size_t>(y + row) * size_ + x;
            const uint8_t* src = alpha + static_cast<size_t>(row) * glyph.width;
            for (int col = 0; col < glyph.width; ++col) page[(at + col) * 4 + 3] = src[col];
        }
        ++version_;
    }
    return &glyphs_.emplace(key, glyph).first->second;
}

void GlyphAtlas::Clear() {
    glyphs_.clear();
    shelves_.clear();
    nextShelfY_ = 0;
    FreeLater(rgba_, static_cast<size_t>(size_) * static_cast<size_t>(size_) * 4);
    size_ = 0;
    ++version_;
    ++layoutVersion_;
    ++clears_;
}

}  // namespace engine
