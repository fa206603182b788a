#pragma once
// A CPU stand-in for a custom shader. A material that carries one (Material::shader) is drawn
// through it: the shader reads the graphic's mesh, its extra uv channels included, and answers the
// texture to draw with and where the mesh's uv0 unit square falls in that texture. The mesh keeps
// its own uv0; only the draw is mapped.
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
    };
    // `mainTexture` is what the graphic itself would draw with. False: draw nothing.
    virtual bool Bind(const Material& material, const VertexHelper& mesh, const ITexture* mainTexture,
                      Binding& out) = 0;
};

}  // namespace engine
