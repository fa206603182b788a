// Feeds arbitrary text to ShaderManager as a shader description ("Shaders/<name>" of a content
// folder of the game's asset store). A shader it makes, written back in the same form, makes the
// same material; one it refuses is not kept.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"
#include "framework/assets/ShaderManager.h"
#include "support/FuzzSupport.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using tessavel::ShaderManager;

const fs::path& Content() {
    // Built on the first call and kept for the whole process. This only names the content folder;
    // LLVMFuzzerInitialize creates it.
    static const fs::path root = fuzz_support::ScratchFolder("shader") / "content";
    return root;
}

void Put(const char* file, std::string_view text) {
    // WriteFileOrDie replaces the old contents but creates no folder, so the Shaders folder must
    // exist before the first Put.
    fuzz_support::WriteFileOrDie(Content() / "Shaders" / file, text.data(), text.size());
}

const char* EffectName(engine::MaterialEffect effect) {
    // There is no default case, so a value outside these six falls through to the abort. A new
    // effect needs its name here, spelled as the shader reader expects it, or the round trip
    // fails.
    switch (effect) {
        case engine::MaterialEffect::None:
            return "none";
        case engine::MaterialEffect::Grey:
            return "grey";
        case engine::MaterialEffect::Fade:
            return "fade";
        case engine::MaterialEffect::Tint:
            return "tint";
        case engine::MaterialEffect::AlphaClip:
            return "alphaclip";
        case engine::MaterialEffect::Fill:
            return "fill";
    }
    std::abort();
}

// Every part of the description the material keeps: the named floats too (a fill's front and
// direction among them), and the name.
json Write(const engine::Material& m) {
    // Starts as an explicit object because a default json value is null: a material without floats
    // is then written with {} and not null.
    json floats = json::object();
    for (const auto& [key, value] : m.floats()) floats[key] = value;
    // The outer braces become an object since every element is a pair that starts with a string;
    // the four tint numbers become an array in the order r, g, b, a.
    return {{"effect", EffectName(m.effect)},
            {"amount", m.amount},
            {"tint", {m.tint.r, m.tint.g, m.tint.b, m.tint.a}},
            {"name", m.name},
            {"floats", floats}};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::SilenceLog();
    fuzz_support::WriteSeedsIfAsked({
        {"grey.json", R"({"effect": "grey", "amount": 1})"},
        {"fade.json", R"({"effect": "fade", "amount": 0.35})"},
        {"tint.json", R"({"effect": "tint", "tint": [1, 0.5, 0.25, 0.75]})"},
        {"clip.json", R"({"effect": "alphaclip", "amount": 0.5, "tint": [0, 0, 0, 0]})"},
        {"none.json", R"({"effect": "none"})"},
        {"fill.json", R"({"effect": "fill", "amount": 0.4, "floats": {"_FillDirX": 0, "_FillDirY": -1}})"},
        {"named.json", R"({"effect": "grey", "name": "GreyUI", "floats": {"_Grey": 0.5, "_Z": 2}})"},
        {"bad.json", R"({"effect": "blur", "amount": "much"})"},
    });
    // The folder comes first because Put aborts when it can't open its file. Both names hold an
    // empty object until an input overwrites them.
    fs::create_directories(Content() / "Shaders");
    Put("Input.json", "{}");
    Put("Again.json", "{}");
    engine::AssetStore::Instance().AddRoot(Content().string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& shaders = ShaderManager::Instance();
    Put("Input.json", std::string_view(reinterpret_cast<const char*>(data), size));
    auto shader = shaders.GetShader("Input");
    if (!shader) {
        // After a refusal the manager must not list the shader and the store must count no
        // reference to its description.
        if (shaders.IsLoaded("Input") || engine::AssetStore::Instance().RefCount("Shaders/Input") != 0)
            std::abort();
        return 0;
    }
    // The shader goes by the name it was asked for, even when the description gives the material a
    // name of its own, as the named.json seed does.
    if (shader->name() != "Input" || !shaders.IsLoaded("Input")) std::abort();
    // Written from the finished material rather than copied from the input, so the second load
    // tests what the first one really kept.
    Put("Again.json", Write(shader->material()).dump());
    auto again = shaders.GetShader("Again");
    // The material's name is compared separately, so the check does not rely on operator==
    // covering it.
    if (!again || !(again->material() == shader->material()) || again->material().name != shader->material().name)
        std::abort();
    // The next input reuses both names, so each successful GetShader is paired with an unlock, and
    // the store's count for Input must be back at zero.
    shaders.UnlockShader("Input");
    shaders.UnlockShader("Again");
    if (engine::AssetStore::Instance().RefCount("Shaders/Input") != 0) std::abort();
    return 0;
}
