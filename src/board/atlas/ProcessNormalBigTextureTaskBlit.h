#pragma once
// The piece atlas composed through a material into a render target instead of on the worker.
// Render targets are CPU buffers here, so "rendering" the material is a pass on the main thread
// that reads the material's "_GameTex", "_MaskTex", "_RowCount" and "_ColumnCount" and applies
// the same pixel rule as ProcessNormalBigTextureTask, with each atlas cell mapped onto its 1.5
// picture cells.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/RenderTexture.h"
#include "engine/assets/Texture2D.h"
#include "engine/render/DrawList.h"

namespace tessavel {

// The composing material: the engine material's named floats and the named textures it samples.
struct PieceComposeMaterial {
    engine::Material material;
    std::vector<std::pair<std::string, std::shared_ptr<const engine::ITexture>>> textures;

    void SetTexture(std::string_view property, std::shared_ptr<const engine::ITexture> texture);
    std::shared_ptr<const engine::ITexture> GetTexture(std::string_view property) const;
    void SetFloat(std::string_view property, float value) { material.SetFloat(property, value); }
    float GetFloat(std::string_view property, float fallback = 0.0f) const {
        return material.GetFloat(property, fallback);
    }
};

class ProcessNormalBigTextureTaskBlit {
public:
    static constexpr int DefaultSize = 2048;

    ProcessNormalBigTextureTaskBlit(PieceComposeMaterial material, int rowCount, int columnCount,
                                    std::shared_ptr<const engine::ITexture> gameTex,
                                    std::shared_ptr<const engine::ITexture> maskTex);

    // Sets the material's properties and fills a size × size target "GamePieceRT" with it. Null
    // when a texture is missing or the counts or size are below 1.
    std::unique_ptr<engine::RenderTexture> DoTask();
    // DoTask read back into "GamePieceTexture" (RGBA32, no mipmaps, trilinear, clamped); the
    // target is released. Null when DoTask gives no target.
    std::shared_ptr<engine::Texture2D> DoTaskReadback();

    const PieceComposeMaterial& material() const { return _material; }

    int size = DefaultSize;

private:
    PieceComposeMaterial _material;
    int _rowCount;
    int _columnCount;
    std::shared_ptr<const engine::ITexture> _gameTex;
    std::shared_ptr<const engine::ITexture> _maskTex;
};

// Fills `target` from a material carrying the piece atlas properties (see above); false, leaving
// the target as it was, when a texture or a count is missing.
bool RenderPieceAtlasMaterial(const PieceComposeMaterial& material, engine::RenderTexture& target);

}  // namespace tessavel
