/*
 * Stores a material's named properties and builds the frame's vertex, index and command arrays. A
 * mesh goes in as vertices first, whose base index then shifts its own indices into the shared
 * array. Each command covers one contiguous run of indices, which grows as long as the drawing
 * state stays the same.
 */
#include "engine/render/DrawList.h"

namespace engine {

void Material::SetFloat(std::string_view property, float value) {
    // A linear search keeps names unique and in the order first set. Material equality compares
    // that order too, so the same values set in another order do not merge into one command.
    for (auto& [name, v] : floats_)
        if (name == property) {
            v = value;
            return;
        }
    floats_.emplace_back(std::string(property), value);
}

float Material::GetFloat(std::string_view property, float fallback) const {
    for (const auto& [name, v] : floats_)
        if (name == property) return v;
    return fallback;
}

bool Material::HasFloat(std::string_view property) const {
    for (const auto& [name, v] : floats_)
        if (name == property) return true;
    return false;
}

void Material::SetTexture(std::string_view property, Object* texture) {
    for (auto& [name, t] : textures_)
        if (name == property) {
            t = texture;
            return;
        }
    textures_.emplace_back(std::string(property), Ref<Object>(texture));
}

Object* Material::GetTexture(std::string_view property) const {
    for (const auto& [name, t] : textures_)
        if (name == property) return t.get();
    return nullptr;
}

// Tells whether the name was set, even if its texture is null or has since been freed; GetTexture
// gives null in those cases.
bool Material::HasTexture(std::string_view property) const {
    for (const auto& [name, t] : textures_)
        if (name == property) return true;
    return false;
}

// For example, Grey(0.5f) gives 0.5 until "_Grey" is set to 0.2, which then wins.
float Material::EffectAmount() const {
    if (effect == MaterialEffect::Grey) return GetFloat("_Grey", amount);
    if (effect == MaterialEffect::Fill) return GetFloat("_FillAmount", amount);
    return amount;
}

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
}

// The returned pointer holds only until the next append or Clear(), since growing the vector may
// move its storage.
DrawVertex* DrawList::AppendVertices(size_t count, uint32_t& baseVertex) {
    baseVertex = static_cast<uint32_t>(vertices_.size());
    vertices_.resize(vertices_.size() + count);
    return vertices_.data() + baseVertex;
}

void DrawList::AppendIndices(const uint32_t* indices, size_t count, uint32_t baseVertex,
                             const ITexture* texture, const ClipRect& clip, BlendMode blend,
                             const Material& material) {
    // Leaves no command with zero indices behind.
    if (count == 0) return;
    bool merge = !commands_.empty();
    if (merge) {
        const DrawCommand& last = commands_.back();
        // Only the last command is a candidate: joining an earlier one would change the drawing
        // order and break its contiguous index run.
        merge =
            last.texture == texture && last.blend == blend && last.clip == clip && last.material == material;
    }
    if (!merge) {
        DrawCommand cmd;
        cmd.texture = texture;
        cmd.clip = clip;
        cmd.blend = blend;
        cmd.material = material;
        cmd.firstIndex = static_cast<uint32_t>(indices_.size());
        commands_.push_back(cmd);
    }
    size_t start = indices_.size();
    indices_.resize(start + count);
    // With baseVertex 4, the mesh's indices 0, 1, 2 are stored as 4, 5, 6.
    for (size_t i = 0; i < count; ++i) indices_[start + i] = indices[i] + baseVertex;
    commands_.back().indexCount += static_cast<uint32_t>(count);
}

void DrawList::AddTriangles(const DrawVertex* vertices, size_t vertexCount, const uint32_t* indices,
                            size_t indexCount, const ITexture* texture, const ClipRect& clip, BlendMode blend,
                            const Material& material) {
    uint32_t base = 0;
    DrawVertex* out = AppendVertices(vertexCount, base);
    for (size_t i = 0; i < vertexCount; ++i) out[i] = vertices[i];
    AppendIndices(indices, indexCount, base, texture, clip, blend, material);
}

}  // namespace engine
