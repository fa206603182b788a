#pragma once
// A CPU stand-in for a custom shader. A material that carries one (Material::shader) is drawn
// through it: the shader reads the graphic's mesh, its extra uv channels included, and answers the
// texture to draw with and where the mesh's uv0 unit square falls in that texture. The mesh keeps
// its own uv0; only the draw is mapped. A shader may also answer a second picture that the same
// mesh draws over the first, at an opacity of its own (a blurred copy faded in over the picture).
#include "engine/core/Rect.h"
#include "engine/render/DrawList.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class MaterialShader {
public:
    virtual ~MaterialShader() = default;

    struct Binding {
        const ITexture* texture = nullptr;
        Rect uvRect = Rect(0, 0, 1, 1);  // in the texture's uv, v = 0 at the bottom
        // Drawn over the first with the same mesh and uv mapping, its opacity multiplied by
        // overlayAlpha (0 … 1); nothing when null or at 0.
        const ITexture* overlay = nullptr;
        float overlayAlpha = 0.0f;
    };
    // `mainTexture` is what the graphic itself would draw with. False: draw nothing.
    virtual bool Bind(const Material& material, const VertexHelper& mesh, const ITexture* mainTexture,
                      Binding& out) = 0;
};

}  // namespace engine
