#pragma once
// The piece atlas composed through a material into a render target instead of on the worker.
// Render targets are CPU buffers here, so "rendering" the material is a pass on the main thread
// that reads the material's "_GameTex", "_MaskTex", "_RowCount" and "_ColumnCount" and applies
// the same pixel rule as ProcessNormalBigTextureTask, with each atlas cell mapped onto its 1.5
// picture cells.
#include <memory>

#include "engine/assets/RenderTexture.h"
#include "engine/assets/Texture2D.h"
#include "engine/render/DrawList.h"

namespace tessavel {

class ProcessNormalBigTextureTaskBlit {
public:
    static constexpr int DefaultSize = 2048;

    ProcessNormalBigTextureTaskBlit(engine::Material material, int rowCount, int columnCount,
                                    std::shared_ptr<const engine::ITexture> gameTex,
                                    std::shared_ptr<const engine::ITexture> maskTex);

    // Sets the material's properties and fills a size × size target "GamePieceRT" with it. Null
    // when a texture is missing or the counts or size are below 1.
    std::unique_ptr<engine::RenderTexture> DoTask();
    // DoTask read back into "GamePieceTexture" (RGBA32, no mipmaps, trilinear, clamped); the
    // target is released. Null when DoTask gives no target.
    std::shared_ptr<engine::Texture2D> DoTaskReadback();

    const engine::Material& material() const { return _material; }

    int size = DefaultSize;

private:
    engine::Material _material;
    int _rowCount;
    int _columnCount;
    std::shared_ptr<const engine::ITexture> _gameTex;
    std::shared_ptr<const engine::ITexture> _maskTex;
};

// Fills `target` from a material carrying the piece atlas properties (see above); false, leaving
// the target as it was, when a texture or a count is missing.
bool RenderPieceAtlasMaterial(const engine::Material& material, engine::RenderTexture& target);

}  // namespace tessavel
