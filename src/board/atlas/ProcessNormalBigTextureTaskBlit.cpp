/*
 * Composes the piece atlas by walking the target's pixels and sampling the picture and the mask
 * for each, rather than copying cell windows between equal-scale arrays. DoTask puts both textures
 * and the grid counts into the material, and RenderPieceAtlasMaterial reads them back by the same
 * property names, so the two must agree on those strings. Each pixel goes through
 * ComposePiecePixel, the rule the array-based task uses too. DoTaskReadback runs DoTask and copies
 * its render target into a Texture2D; a null from DoTask passes straight through.
 */
#include "board/atlas/ProcessNormalBigTextureTaskBlit.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "board/atlas/PieceAtlas.h"
#include "board/atlas/ProcessNormalBigTextureTask.h"

namespace tessavel {

namespace {

// A composed image handed to the target as a texture.
class ImageTexture final : public engine::ITexture {
public:
    explicit ImageTexture(engine::PixelImage image) : image_(std::move(image)) {}
    int width() const override { return image_.width; }
    int height() const override { return image_.height; }
    const uint8_t* pixels() const override { return image_.data.data(); }
    // Constant because the pixels never change once the image has been moved in.
    uint64_t version() const override { return 1; }

private:
    engine::PixelImage image_;
};

// The pixel at (u, v), v up, nearest sample.
engine::Color32 Sample(const engine::ITexture& texture, float u, float v) {
    // The clamp keeps u = 1 on the last column instead of one past it. It needs a width of at
    // least 1, which the caller ensures by rejecting empty textures.
    const int x = std::clamp(static_cast<int>(std::floor(u * texture.width())), 0, texture.width() - 1);
    const int fromBottom =
        std::clamp(static_cast<int>(std::floor(v * texture.height())), 0, texture.height() - 1);
    // Pixel rows are stored top-down while v runs up, so the row is mirrored: in a texture 4 high,
    // v = 0.3 gives row 1 from the bottom, which is stored row 2.
    const uint8_t* p =
        texture.pixels() + (static_cast<size_t>(texture.height() - 1 - fromBottom) * texture.width() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Where an atlas coordinate falls in the picture, in picture cells: an atlas cell spans 1.5
// picture cells starting a quarter cell before its own. Negative or past `count` is outside.
float PictureCells(float atlas, int count) {
    const float cells = atlas * static_cast<float>(count);
    const float cell = std::floor(cells);
    // With count 4, atlas 0.3 is 1.2 cells: cell 1, fraction 0.2, so 1 - 0.25 + 0.3 = 1.05. In the
    // first cell, fractions below 1/6 come out negative; in the last, those from 5/6 reach count.
    return cell - 0.25f + 1.5f * (cells - cell);
}

}  // namespace

void PieceComposeMaterial::SetTexture(std::string_view property,
                                      std::shared_ptr<const engine::ITexture> texture) {
    for (auto& [name, t] : textures)
        if (name == property) {
            t = std::move(texture);
            return;
        }
    textures.emplace_back(std::string(property), std::move(texture));
}

std::shared_ptr<const engine::ITexture> PieceComposeMaterial::GetTexture(std::string_view property) const {
    // A null result means either an unknown name or a null texture stored under it;
    // RenderPieceAtlasMaterial treats both alike.
    for (const auto& [name, t] : textures)
        if (name == property) return t;
    return nullptr;
}

bool RenderPieceAtlasMaterial(const PieceComposeMaterial& material, engine::RenderTexture& target) {
    const std::shared_ptr<const engine::ITexture> game = material.GetTexture("_GameTex");
    const std::shared_ptr<const engine::ITexture> mask = material.GetTexture("_MaskTex");
    const int rows = static_cast<int>(std::lround(material.GetFloat("_RowCount")));
    const int columns = static_cast<int>(std::lround(material.GetFloat("_ColumnCount")));
    // Checked before anything is drawn, so a false return leaves the target as it was.
    if (!game || !mask || engine::ImageView(*game).empty() || engine::ImageView(*mask).empty() || rows < 1 ||
        columns < 1)
        return false;
    const int w = target.width();
    const int h = target.height();
    engine::PixelImage out = engine::PixelImage::Blank(w, h);
    for (int fromBottom = 0; fromBottom < h; ++fromBottom) {
        // Taken at the pixel's centre. With h = 12 and 2 rows, row 0 gives py = -0.125 and is
        // skipped, while row 1 gives 0.125 and is drawn.
        const float v = (static_cast<float>(fromBottom) + 0.5f) / static_cast<float>(h);
        const float py = PictureCells(v, rows);
        if (py < 0 || py >= static_cast<float>(rows)) continue;
        for (int x = 0; x < w; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
            const float px = PictureCells(u, columns);
            if (px < 0 || px >= static_cast<float>(columns)) continue;
            const engine::Color32 picture =
                Sample(*game, px / static_cast<float>(columns), py / static_cast<float>(rows));
            // The mask is sampled at the atlas position itself, the picture at the position mapped
            // through its cell.
            out.Set(x, h - 1 - fromBottom, ComposePiecePixel(Sample(*mask, u, v), picture));
        }
    }
    target.DrawTexture(ImageTexture(std::move(out)), engine::PixelRect{0, 0, w, h});
    return true;
}

ProcessNormalBigTextureTaskBlit::ProcessNormalBigTextureTaskBlit(
    PieceComposeMaterial material, int rowCount, int columnCount,
    std::shared_ptr<const engine::ITexture> gameTex, std::shared_ptr<const engine::ITexture> maskTex)
    : _material(std::move(material)),
      _rowCount(rowCount),
      _columnCount(columnCount),
      _gameTex(std::move(gameTex)),
      _maskTex(std::move(maskTex)) {}

std::unique_ptr<engine::RenderTexture> ProcessNormalBigTextureTaskBlit::DoTask() {
    _material.SetTexture("_GameTex", _gameTex);
    _material.SetTexture("_MaskTex", _maskTex);
    _material.SetFloat("_RowCount", static_cast<float>(_rowCount));
    _material.SetFloat("_ColumnCount", static_cast<float>(_columnCount));
    // The material has already been filled in by this point, even when null is returned.
    if (size < 1) return nullptr;
    auto target = std::make_unique<engine::RenderTexture>(size, size);
    target->SetName("GamePieceRT");
    if (!RenderPieceAtlasMaterial(_material, *target)) return nullptr;
    return target;
}

std::shared_ptr<engine::Texture2D> ProcessNormalBigTextureTaskBlit::DoTaskReadback() {
    std::unique_ptr<engine::RenderTexture> target = DoTask();
    if (!target) return nullptr;
    auto texture = std::make_shared<engine::Texture2D>(target->width(), target->height(),
                                                       engine::TextureFormat::RGBA32, false);
    texture->SetName(PieceAtlas::TextureName);
    texture->SetFilterMode(engine::FilterMode::Trilinear);
    texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    // Must come before the target is released, since the pixels are read from it.
    texture->ReadPixels(*target, engine::PixelRect{0, 0, target->width(), target->height()}, 0, 0);
    texture->Apply(false);
    target.reset();  // the temporary target goes as soon as it is read
    return texture;
}

}  // namespace tessavel
