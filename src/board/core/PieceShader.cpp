/*
 * Turns piece quads into cells of a shared atlas in two stages. Bind runs per draw: it finds or
 * adds the cell for the quad's vectors and returns the cell's place, without computing a pixel.
 * Reading the atlas's pixels or version then flushes the waiting cells, shading each texel from
 * the picture and the four outline slices. The first piece after a clear fixes the layout, and
 * cells are only appended, so an index stays valid until the next clear. Another picture or unit
 * array clears the atlas; a new version of the same picture only queues its cells again.
 */
#include "board/core/PieceShader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Debug.h"

namespace tessavel {

namespace piecepixels {

namespace {

// Bilinear read of RGBA8 pixels at (x, y) in pixel units from the top-left corner, texel centres
// at +0.5; outside the picture the border pixels repeat.
void Sample(const uint8_t* data, int width, int height, float x, float y, float out[4]) {
    // Moves texel centres to whole numbers: x = 0.5 gives texel 0 alone, x = 1.0 an even mix of
    // texels 0 and 1. At x = 0 the floor is -1, and clamping makes both neighbours texel 0. A
    // plain cast would round -0.5 to 0 and leave a negative weight.
    float fx = x - 0.5f, fy = y - 0.5f;
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - float(x0), ty = fy - float(y0);
    int xa = std::clamp(x0, 0, width - 1), xb = std::clamp(x0 + 1, 0, width - 1);
    int ya = std::clamp(y0, 0, height - 1), yb = std::clamp(y0 + 1, 0, height - 1);
    const uint8_t* p00 = data + (size_t(ya) * size_t(width) + size_t(xa)) * 4;
    const uint8_t* p10 = data + (size_t(ya) * size_t(width) + size_t(xb)) * 4;
    const uint8_t* p01 = data + (size_t(yb) * size_t(width) + size_t(xa)) * 4;
    const uint8_t* p11 = data + (size_t(yb) * size_t(width) + size_t(xb)) * 4;
    for (int c = 0; c < 4; ++c) {
        float top = float(p00[c]) + (float(p10[c]) - float(p00[c])) * tx;
        float bottom = float(p01[c]) + (float(p11[c]) - float(p01[c])) * tx;
        out[c] = top + (bottom - top) * ty;
    }
}

float SliceCoverage(const engine::Texture2DArray& unitArray, float slice, engine::Vector2 uv0) {
    // The slice index travels as a float in the vertex data, so it is rounded to the nearest whole
    // number, not cut off.
    const uint8_t* data = unitArray.SlicePixels(static_cast<int>(std::lround(slice)));
    // An index past the array names no outline: nothing of the piece shows.
    if (!data) return 0.0f;
    float w = float(unitArray.width()), h = float(unitArray.height());
    float texel[4];
    Sample(data, unitArray.width(), unitArray.height(), uv0.x * w, RowFromTop(uv0.y * h, h), texel);
    // Only the slice's alpha counts as outline; its colours are ignored.
    return texel[3] / 255.0f;
}

}  // namespace

engine::Color32 ShadePoint(const PieceVectors& piece, engine::Vector2 uv0, engine::ImageView picture,
                           const engine::Texture2DArray& unitArray) {
    const engine::Vector4& region = piece.activeRegion;
    const engine::Vector4& window = piece.gameRect;
    float px = uv0.x * float(unitArray.width()), py = uv0.y * float(unitArray.height());
    // Besides skipping empty input, this keeps the divisions by the region's size below from
    // dividing by zero.
    if (picture.empty() || region.z <= 0.0f || region.w <= 0.0f) return {0, 0, 0, 0};
    if (px < region.x || px >= region.x + region.z || py < region.y || py >= region.y + region.w)
        return {0, 0, 0, 0};
    float coverage = 1.0f;
    const float slices[4] = {piece.sliceIndices.x, piece.sliceIndices.y, piece.sliceIndices.z,
                             piece.sliceIndices.w};
    for (float slice : slices) {
        // The slices multiply, so a point must lie inside all four edges to show, and one zero
        // settles it.
        coverage *= SliceCoverage(unitArray, slice, uv0);
        if (coverage <= 0.0f) return {0, 0, 0, 0};
    }
    // Maps the region linearly onto the window. With a region starting at 10 and 80 wide, and a
    // window 40 wide starting at 100, px = 50 gives 100 + 40 * 0.5 = 120.
    float gx = window.z + (px - region.x) * (window.x / region.z);
    float gy = window.w + (py - region.y) * (window.y / region.w);
    float rgba[4];
    Sample(picture.data, picture.width, picture.height, gx, RowFromTop(gy, float(picture.height)), rgba);
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); };
    // Coverage scales alpha only; the colour is not premultiplied by it.
    return {byte(rgba[0]), byte(rgba[1]), byte(rgba[2]), byte(rgba[3] * coverage)};
}

}  // namespace piecepixels

const uint8_t* ShaderAtlas::pixels() const {
    // The buffer keeps its size until Clear, so a later flush writes into the same memory and this
    // pointer stays valid until then.
    Flush();
    return pixels_.empty() ? nullptr : pixels_.data();
}

uint64_t ShaderAtlas::version() const {
    // Flushing first makes the number returned already count the cells that were waiting;
    // otherwise a reader could compare versions and miss them.
    Flush();
    return version_;
}

void ShaderAtlas::Flush() const {
    if (pending_.empty()) return;
    if (!picture_ || !unitArray_) {
        pending_.clear();
        return;
    }
    // Allocated on the first flush that has work. Zero bytes are transparent, so cells not yet
    // used show nothing.
    if (pixels_.empty()) pixels_.assign(size_t(width_) * size_t(height_) * 4, 0);
    std::vector<int> due;
    due.swap(pending_);
    for (int index : due) {
        Cell& cell = cells_[size_t(index)];
        if (!cell.pending) continue;
        Compose(cell, index);
        cell.pending = false;
        ++composed_;
    }
    // Raised once per flush, however many cells were composed.
    ++version_;
}

void ShaderAtlas::Compose(const Cell& cell, int index) const {
    const engine::Texture2D& picture = *picture_;
    const engine::Texture2DArray& unitArray = *unitArray_;
    engine::ImageView view(picture);
    // Cells fill the atlas row by row: with 3 columns, index 7 lands in column 1 of row 2.
    int left = (index % columns_) * cellW_, top = (index / columns_) * cellH_;
    for (int j = 0; j < cellH_; ++j) {
        // Atlas rows run from the top, as the cell's uv0 runs up.
        float v = piecepixels::RowFromTop((float(j) + 0.5f) / float(cellH_), 1.0f);
        uint8_t* row = pixels_.data() + (size_t(top + j) * size_t(width_) + size_t(left)) * 4;
        for (int i = 0; i < cellW_; ++i) {
            engine::Vector2 uv0((float(i) + 0.5f) / float(cellW_), v);
            engine::Color32 c = piecepixels::ShadePoint(cell.vectors, uv0, view, unitArray);
            row[i * 4 + 0] = c.r, row[i * 4 + 1] = c.g, row[i * 4 + 2] = c.b, row[i * 4 + 3] = c.a;
        }
    }
}

// A capacity of 0 tells the next Bind to work out the layout anew.
void ShaderAtlas::Clear() {
    width_ = height_ = cellW_ = cellH_ = columns_ = capacity_ = 0;
    cells_.clear();
    index_.clear();
    picture_.reset();
    unitArray_.reset();
    pictureVersion_ = 0;
    // Swapping with an empty vector gives the memory back, which clear() alone would not promise.
    std::vector<uint8_t>().swap(pixels_);
    pending_.clear();
    // The version goes up instead of restarting, so a reader holding an old number notices the
    // change.
    ++version_;
}

bool PieceShader::Layout(engine::Vector2 window, int pictureW, int pictureH) {
    // A cell's size in picture pixels is 1.5 cells of the grid, so the grid's cell is window / 1.5.
    int cellW = static_cast<int>(std::ceil(window.x - 1e-3f));
    int cellH = static_cast<int>(std::ceil(window.y - 1e-3f));
    if (cellW < 1 || cellH < 1 || cellW > 8192 || cellH > 8192) return false;
    double a = window.x / 1.5, b = window.y / 1.5;
    // The grid has at most this many cells, since its cell size is the picture's rounded down.
    long columns = std::max(1L, static_cast<long>(std::floor(pictureW / a + 1e-3)));
    long rows = std::max(1L, static_cast<long>(std::floor(pictureH / b + 1e-3)));
    long capacity = std::min(columns * rows, 65536L);
    // Makes the atlas roughly square in cells: a capacity of 10 gives 4 columns and 3 rows, with
    // two places left over.
    int atlasColumns = static_cast<int>(std::ceil(std::sqrt(double(capacity))));
    int atlasRows = static_cast<int>((capacity + atlasColumns - 1) / atlasColumns);
    atlas_.cellW_ = cellW, atlas_.cellH_ = cellH;
    atlas_.columns_ = atlasColumns;
    atlas_.capacity_ = static_cast<int>(capacity);
    atlas_.width_ = atlasColumns * cellW;
    atlas_.height_ = atlasRows * cellH;
    return true;
}

bool PieceShader::Bind(const engine::Material& material, const engine::VertexHelper& mesh,
                       const engine::ITexture* mainTexture, Binding& out) {
    if (released_ || mesh.vertices().empty()) return false;
    // A graphic without a picture draws the plain white quad, as it would with no shader.
    if (mainTexture == &engine::PixelTexture::White()) {
        out.texture = mainTexture;
        out.uvRect = engine::Rect(0, 0, 1, 1);
        return true;
    }
    auto* picture = material.GetTexture<engine::Texture2D>("_GameTex");
    auto* unitArray = material.GetTexture<engine::Texture2DArray>("_UnitArray");
    if (!picture || !unitArray || picture->width() <= 0 || !picture->pixels()) return false;
    ShaderAtlas& atlas = atlas_;
    if (atlas.picture_.get() != picture || atlas.unitArray_.get() != unitArray) {
        atlas.Clear();
        atlas.picture_ = picture;
        atlas.unitArray_ = unitArray;
        atlas.pictureVersion_ = picture->version();
    } else if (atlas.pictureVersion_ != picture->version()) {
        atlas.pictureVersion_ = picture->version();
        atlas.pending_.clear();
        // Indices and layout stay, so rectangles already handed out remain right while the cells
        // are composed again.
        for (size_t i = 0; i < atlas.cells_.size(); ++i) {
            atlas.cells_[i].pending = true;
            atlas.pending_.push_back(static_cast<int>(i));
        }
    }

    // Only the first vertex is read, so all vertices of a quad must carry the same three vectors.
    const engine::UIVertex& v = mesh.vertices().front();
    PieceVectors piece{v.uv1, v.uv2, v.uv3};
    if (piece.activeRegion.z <= 0.0f || piece.activeRegion.w <= 0.0f) return false;
    std::array<float, 12> key{v.uv1.x, v.uv1.y, v.uv1.z, v.uv1.w, v.uv2.x, v.uv2.y,
                              v.uv2.z, v.uv2.w, v.uv3.x, v.uv3.y, v.uv3.z, v.uv3.w};
    int index;
    if (auto it = atlas.index_.find(key); it != atlas.index_.end()) {
        index = it->second;
    } else {
        if (atlas.capacity_ == 0) {
            // Scales the window up from the active region to the whole slice. A slice 150 wide
            // with a region of 100 showing 64 picture pixels gives 96.
            engine::Vector2 window(float(unitArray->width()) * piece.gameRect.x / piece.activeRegion.z,
                                   float(unitArray->height()) * piece.gameRect.y / piece.activeRegion.w);
            if (!Layout(window, picture->width(), picture->height())) return false;
        }
        if (atlas.cellCount() >= atlas.capacity_) {
            if (!warned_)
                engine::Debug::LogError("piece atlas is full (" + std::to_string(atlas.capacity_) +
                                        " cells): a piece of another grid is not drawn");
            warned_ = true;
            return false;
        }
        // Taken before the push, so it equals the cell's position in `cells_`, which the map and
        // the pending list both rely on.
        index = atlas.cellCount();
        atlas.cells_.push_back({piece, true});
        atlas.index_.emplace(key, index);
        atlas.pending_.push_back(index);
    }
    float w = float(atlas.width_), h = float(atlas.height_);
    int cx = index % atlas.columns_, cy = index / atlas.columns_;
    out.texture = &atlas;
    // Cell rows count from the top of the atlas; uvRect's v runs up.
    out.uvRect = engine::Rect(float(cx * atlas.cellW_) / w,
                              piecepixels::RowFromTop(float((cy + 1) * atlas.cellH_), h) / h,
                              float(atlas.cellW_) / w, float(atlas.cellH_) / h);
    return true;
}

// Final: nothing sets the flag back, so each later Bind returns false.
void PieceShader::Release() {
    released_ = true;
    atlas_.Clear();
}

}  // namespace tessavel
