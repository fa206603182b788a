#pragma once
// The piece shader of shader mode, run on the CPU. A piece graphic's quad carries its outline
// (four slice indices of the unit array, uv1), the part of the quad over the picture (uv2) and
// its window in the picture (uv3); the shader cuts that piece out of the material's "_GameTex"
// with the material's "_UnitArray" and draws the quad from the result.
//
// Pieces are composed on their first draw into one atlas per material, of cells the size of a
// piece window in picture pixels: a grid level needs about 2.25 times the picture's pixels in
// all, whatever its piece count. Graphics with the same three vectors (a piece, its shadow, its
// tray cell) share a cell. Composition happens only when a backend reads the atlas's pixels, so
// a null backend composes nothing.
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/assets/Texture2DArray.h"
#include "engine/core/Vector.h"
#include "engine/ui/MaterialShader.h"

namespace tessavel {

// What one piece quad asks of the shader.
struct PieceVectors {
    engine::Vector4 sliceIndices;  // up, down, left, right slice of the unit array
    engine::Vector4 activeRegion;  // x, y, width, height in slice pixels
    engine::Vector4 gameRect;      // width, height, left, bottom in picture pixels
};

namespace piecepixels {

// Picture coordinates grow up from the bottom-left; texture rows run from the top. Every
// conversion between the two goes through here.
inline float RowFromTop(float yUp, float height) {
    return height - yUp;
}

// The colour of the piece at quad point uv0 (both in 0..1, v up): the picture pixel of the
// window mapping, its alpha times the four edge slices; transparent outside the active region.
// `pieceW`/`pieceH` are the slice size.
engine::Color32 ShadePoint(const PieceVectors& piece, engine::Vector2 uv0, engine::ImageView picture,
                           const engine::Texture2DArray& unitArray);

}  // namespace piecepixels

// The atlas the shader draws from. Its pixels are composed when first read.
class ShaderAtlas final : public engine::ITexture {
public:
    int width() const override { return width_; }
    int height() const override { return height_; }
    const uint8_t* pixels() const override;
    uint64_t version() const override;

    // Bytes held by the atlas's pixels (0 before the first read and after Release).
    size_t bytes() const { return pixels_.size(); }
    int cellCount() const { return static_cast<int>(cells_.size()); }
    int composedCount() const { return composed_; }

private:
    friend class PieceShader;
    struct Cell {
        PieceVectors vectors;
        bool pending = true;
    };
    void Flush() const;
    void Compose(const Cell& cell, int index) const;
    void Clear();

    int width_ = 0, height_ = 0;
    int cellW_ = 0, cellH_ = 0, columns_ = 0, capacity_ = 0;
    mutable std::vector<Cell> cells_;
    std::map<std::array<float, 12>, int> index_;
    engine::Ref<engine::Texture2D> picture_;
    engine::Ref<engine::Texture2DArray> unitArray_;
    uint64_t pictureVersion_ = 0;
    mutable std::vector<uint8_t> pixels_;
    mutable std::vector<int> pending_;
    mutable uint64_t version_ = 1;
    mutable int composed_ = 0;
};

class PieceShader final : public engine::MaterialShader {
public:
    bool Bind(const engine::Material& material, const engine::VertexHelper& mesh,
              const engine::ITexture* mainTexture, Binding& out) override;

    // Frees the atlas; nothing is drawn through this shader afterwards.
    void Release();
    bool released() const { return released_; }
    const ShaderAtlas& atlas() const { return atlas_; }

private:
    // The atlas layout for a piece window of `window` picture pixels over a picture of `picture`.
    bool Layout(engine::Vector2 window, int pictureW, int pictureH);

    ShaderAtlas atlas_;
    bool released_ = false;
    bool warned_ = false;
};

}  // namespace tessavel
