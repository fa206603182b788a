/*
 * Turns JSON descriptions of material effects into shared Shader objects and caches them by name.
 * GetShader answers from the map when it can; otherwise LoadShader fetches the JSON through the
 * asset store and ParseMaterial builds the material. LoadShader stores an entry even when it
 * fails, and GetShader takes such an entry out again. Each entry pairs the store handle with the
 * shader, and a valid handle is released before its entry is replaced or erased.
 */
#include "framework/assets/ShaderManager.h"

#include <cmath>

#include "framework/LogUtility.h"

namespace tessavel {

namespace {

// A JSON number as a float; false for anything else, and for numbers beyond the float range.
bool ReadFloat(const nlohmann::json& j, float& out) {
    if (!j.is_number()) return false;
    // `out` is written even when the answer is false, so callers must not use it then.
    out = j.get<float>();
    return std::isfinite(out);
}

std::shared_ptr<Shader> ParseShader(const std::string& name, const nlohmann::json& j, std::string& error) {
    engine::Material m;
    if (!ShaderManager::ParseMaterial(j, m, error)) return nullptr;
    return std::make_shared<Shader>(name, m);
}

}  // namespace

bool ShaderManager::ParseMaterial(const nlohmann::json& j, engine::Material& out, std::string& error) {
    if (!j.is_object() || !j.contains("effect") || !j["effect"].is_string())
        return error = "needs an \"effect\"", false;
    std::string effect = j["effect"].get<std::string>();
    float amount = 1.0f;
    // An "amount" that is not a number is passed over and 1 stays; only a number too large for a
    // float is refused.
    if (j.contains("amount") && j["amount"].is_number() && !ReadFloat(j["amount"], amount))
        return error = "\"amount\" is beyond the float range", false;
    engine::Material m;
    if (effect == "grey") {
        m = engine::Material::Grey(amount);
    } else if (effect == "fade") {
        m = engine::Material::Fade(amount);
    } else if (effect == "fill") {
        m = engine::Material::Fill(amount);
    } else if (effect == "alphaclip") {
        m = engine::Material::AlphaClip(amount);
    } else if (effect == "tint") {
        const auto& t = j.value("tint", nlohmann::json::array({1, 1, 1, 1}));
        float c[4];
        if (!t.is_array() || t.size() != 4 || !ReadFloat(t[0], c[0]) || !ReadFloat(t[1], c[1]) ||
            !ReadFloat(t[2], c[2]) || !ReadFloat(t[3], c[3]))
            return error = "\"tint\" must be [r, g, b, a]", false;
        m = engine::Material::Tint(engine::Color(c[0], c[1], c[2], c[3]));
    } else if (effect != "none") {
        // "none" gets past this with the default material, and the name and floats below still
        // apply to it.
        return error = "unknown effect \"" + effect + "\"", false;
    }
    if (j.contains("name")) {
        if (!j["name"].is_string()) return error = "\"name\" must be a text", false;
        m.name = j["name"].get<std::string>();
    }
    if (j.contains("floats")) {
        const auto& floats = j["floats"];
        if (!floats.is_object()) return error = "\"floats\" must map names to numbers", false;
        for (const auto& [key, value] : floats.items()) {
            float f = 0.0f;
            if (!ReadFloat(value, f)) return error = "float \"" + key + "\" is not a finite number", false;
            m.SetFloat(key, f);
        }
    }
    // `out` is written only here, so a description refused half way leaves the caller's material
    // as it was.
    out = std::move(m);
    return true;
}

void ShaderManager::LoadShader(std::string_view name) {
    std::string key = "Shaders/" + std::string(name);
    auto handle = engine::AssetStore::Instance().LoadAsync<engine::JsonAsset>(key);
    handle.WaitForCompletion();
    Loaded loaded{handle, nullptr};
    if (handle.Succeeded() && handle.Result()) {
        std::string error;
        loaded.shader = ParseShader(std::string(name), handle.Result()->data(), error);
        if (!loaded.shader) LogUtility::LogError("ShaderManager: " + key + ": " + error);
    }
    auto it = _shaderMap.find(std::string(name));
    // Overwriting the entry would lose the old handle, so it is given back first.
    if (it != _shaderMap.end() && it->second.handle.IsValid()) it->second.handle.Release();
    _shaderMap[std::string(name)] = std::move(loaded);
}

std::shared_ptr<Shader> ShaderManager::GetShader(std::string_view name) {
    auto it = _shaderMap.find(std::string(name));
    // A failed load is not kept, so a shader that arrives later (a bundle) is found then.
    if (it == _shaderMap.end() || !it->second.shader) {
        LoadShader(name);
        // LoadShader stores an entry whether or not it succeeded, so this find cannot miss and
        // `it` needs no check.
        it = _shaderMap.find(std::string(name));
    }
    auto shader = it->second.shader;
    if (!shader) {
        if (it->second.handle.IsValid()) it->second.handle.Release();
        _shaderMap.erase(it);
    }
    return shader;
}

// Shared pointers already handed out keep their Shader alive; the next GetShader loads again and
// makes a new object.
void ShaderManager::UnlockShader(std::string_view name) {
    auto it = _shaderMap.find(std::string(name));
    if (it == _shaderMap.end()) return;
    if (it->second.handle.IsValid()) it->second.handle.Release();
    _shaderMap.erase(it);
}

}  // namespace tessavel
