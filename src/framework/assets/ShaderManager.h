#pragma once
// Shaders by name, loaded once and shared until UnlockShader. A shader is a material effect
// described by "Shaders/<name>" (JSON: {"effect": "grey" | "fade" | "tint" | "alphaclip" | "fill",
// "amount": 1, "tint": [r, g, b, a], "name": "...", "floats": {"_Grey": 1}}).
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/AssetStore.h"
#include "framework/Singleton.h"
#include "framework/assets/AssetTypeOf.h"

namespace tessavel {

class ShaderManager : public Singleton<ShaderManager> {
public:
    // Null when the shader cannot be loaded.
    std::shared_ptr<Shader> GetShader(std::string_view name);
    void LoadShader(std::string_view name);
    // A material from its description (the form above); false with the reason in `error`.
    static bool ParseMaterial(const nlohmann::json& description, engine::Material& out, std::string& error);
    void UnlockShader(std::string_view name);

    bool IsLoaded(std::string_view name) const { return _shaderMap.count(std::string(name)) > 0; }
    void ResetForTests() { _shaderMap.clear(); }

private:
    friend class Singleton<ShaderManager>;
    ShaderManager() = default;
    struct Loaded {
        engine::AssetHandle<engine::JsonAsset> handle;
        std::shared_ptr<Shader> shader;
    };
    std::map<std::string, Loaded> _shaderMap;
};

}  // namespace tessavel
