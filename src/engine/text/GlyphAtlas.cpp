#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <vector>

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
    // Row by row: the old page's rows as they were, the rest white and clear. A page is tens of
    // megabytes, grown in the frame whose text first needs the room, so it is copied in runs
    // rather than pixel by pixel.
    const size_t newRow = static_cast<size_t>(newSize) * 4, oldRow = static_cast<size_t>(size_) * 4;
    std::vector<uint8_t> blank(newRow);
    for (size_t i = 0; i < blank.size(); i += 4) {
        blank[i] = blank[i + 1] = blank[i + 2] = 255;
        blank[i + 3] = 0;
    }
    std::vector<uint8_t> rgba;
    rgba.reserve(newRow * static_cast<size_t>(newSize));
    for (int row = 0; row < newSize; ++row) {
        size_t kept = 0;
        if (row < size_) {
            const uint8_t* old = rgba_.data() + static_cast<size_t>(row) * oldRow;
            rgba.insert(rgba.end(), old, old + oldRow);
            kept = oldRow;
        }
        rgba.insert(rgba.end(), blank.begin() + static_cast<std::ptrdiff_t>(kept), blank.end());
    }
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
        for (int row = 0; row < glyph.height; ++row) {
            const size_t at = static_cast<size_t>(y + row) * size_ + x;
            const uint8_t* src = alpha + static_cast<size_t>(row) * glyph.width;
            for (int col = 0; col < glyph.width; ++col) rgba_[(at + col) * 4 + 3] = src[col];
        }
        ++version_;
    }
    return &glyphs_.emplace(key, glyph).first->second;
}

void GlyphAtlas::Clear() {
    glyphs_.clear();
    shelves_.clear();
    nextShelfY_ = 0;
    rgba_.clear();
    size_ = 0;
    ++version_;
    ++layoutVersion_;
    ++clears_;
}

}  // namespace engine
