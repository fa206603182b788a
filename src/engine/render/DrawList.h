#pragma once
// One frame's drawing as a flat list: triangles in screen pixels (origin top left, y down), grouped
// into commands that share a texture, a clip rectangle, a blend mode and a material effect.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/render/Texture.h"

namespace engine {

// A CPU stand-in for a custom shader, defined with the UI (engine/ui/MaterialShader.h).
class MaterialShader;

// The fixed set of effects that stand in for shaders.
// Fill reveals a picture along a direction: the part of the picture behind the front "_FillAmount"
// (from below 0, nothing, to above 1, all of it) along ("_FillDirX", "_FillDirY") shows, with a soft
// edge of kFillEdge.
enum class MaterialEffect { None = 0, Grey = 1, Fade = 2, Tint = 3, AlphaClip = 4, Fill = 5 };

struct Material {
    MaterialEffect effect = MaterialEffect::None;
    Color tint = Color::white();  // Tint: multiplies the colour
    float amount = 1.0f;          // Grey: strength 0..1; Fade: alpha factor; AlphaClip: alpha threshold
    std::string name;             // the description it was made from, for code that asks which one it is

    static Material Grey(float strength = 1.0f) {
        return {MaterialEffect::Grey, Color::white(), strength, {}, {}, {}, {}};
    }
    static Material Fade(float alpha) {
        return {MaterialEffect::Fade, Color::white(), alpha, {}, {}, {}, {}};
    }
    static Material Fill(float amount, float dirX = 1.0f, float dirY = 0.0f) {
        Material m{MaterialEffect::Fill, Color::white(), amount, {}, {}, {}, {}};
        m.SetFloat("_FillAmount", amount);
        m.SetFloat("_FillDirX", dirX);
        m.SetFloat("_FillDirY", dirY);
        return m;
    }
    static constexpr float kFillEdge = 0.2f;
    static Material Tint(Color c) { return {MaterialEffect::Tint, c, 1.0f, {}, {}, {}, {}}; }
    static Material AlphaClip(float threshold) {
        return {MaterialEffect::AlphaClip, Color::white(), threshold, {}, {}, {}, {}};
    }

    // Named float properties, as shader parameters are set by name ("_Grey", "_FadeRate"). The
    // effect reads its own: the grey strength is "_Grey" when set, else `amount`; the fill's front
    // is "_FillAmount" when set, else `amount`.
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property, float fallback = 0.0f) const;
    bool HasFloat(std::string_view property) const;
    const std::vector<std::pair<std::string, float>>& floats() const { return floats_; }
    // The strength the effect draws with, after its named property.
    float EffectAmount() const;

    // Named texture properties ("_MainTex"). Held weakly: a texture freed since reads as null.
    void SetTexture(std::string_view property, Object* texture);
    Object* GetTexture(std::string_view property) const;
    template <class T>
    T* GetTexture(std::string_view property) const {
        return dynamic_cast<T*>(GetTexture(property));
    }
    bool HasTexture(std::string_view property) const;

    friend bool operator==(const Material& a, const Material& b) {
        return a.effect == b.effect && a.tint == b.tint && a.amount == b.amount && a.floats_ == b.floats_ &&
               a.textures_ == b.textures_ && a.shader == b.shader;
    }

    std::vector<std::pair<std::string, float>> floats_;  // in the order first set
    std::vector<std::pair<std::string, Ref<Object>>> textures_;
    // When set, the UI draws the graphic through it instead of its own texture and uv0.
    std::shared_ptr<MaterialShader> shader;
};

enum class BlendMode { Alpha = 0, Additive = 1 };

struct DrawVertex {
    Vector2 position;  // screen pixels
    Color32 color;
    Vector2 uv;  // v = 0 at the top of the texture
};

struct ClipRect {
    bool enabled = false;
    int x = 0, y = 0, width = 0, height = 0;  // screen pixels, top left
    friend bool operator==(const ClipRect& a, const ClipRect& b) {
        return a.enabled == b.enabled &&
               (!a.enabled || (a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height));
    }
};

struct DrawCommand {
    const ITexture* texture = nullptr;  // null: plain colour
    ClipRect clip;
    BlendMode blend = BlendMode::Alpha;
    Material material;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class DrawList {
public:
    void Clear();
    // Appends triangles; merges with the previous command when the state matches.
    void AddTriangles(const DrawVertex* vertices, size_t vertexCount, const uint32_t* indices,
                      size_t indexCount, const ITexture* texture, const ClipRect& clip, BlendMode blend,
                      const Material& material);
    // Reserves room for a mesh and returns where to write it (faster than AddTriangles for the builder).
    DrawVertex* AppendVertices(size_t count, uint32_t& baseVertex);
    void AppendIndices(const uint32_t* indices, size_t count, uint32_t baseVertex, const ITexture* texture,
                       const ClipRect& clip, BlendMode blend, const Material& material);

    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<DrawCommand>& commands() const { return commands_; }
    Color clearColor = Color(0, 0, 0, 1);

private:
    std::vector<DrawVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<DrawCommand> commands_;
};

}  // namespace engine
