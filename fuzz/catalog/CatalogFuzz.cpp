// Feeds arbitrary text to the bundle catalogue reader. A refused catalogue must leave the one in
// use untouched; an adopted one must hold only safe names, confined keys and lower-case digests,
// and read back the same after being written out again.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetKey.h"
#include "engine/assets/AssetBundles.h"
#include "engine/assets/AssetStore.h"
#include "support/FuzzSupport.h"

namespace {

using engine::BundleInfo;

// Order counts: the same bundles listed in another order compare as different.
bool Same(const std::vector<BundleInfo>& a, const std::vector<BundleInfo>& b) {
    // The size check comes first because the loop indexes b by a's positions.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || a[i].file != b[i].file || a[i].size != b[i].size ||
            a[i].sha256 != b[i].sha256 || a[i].files != b[i].files)
            return false;
    return true;
}

// True only for a key already in normal form: NormalizeKey must accept it and give it back
// unchanged, so a key it would have to rewrite fails too.
bool Confined(const std::string& key) {
    std::string normal, why;
    return engine::NormalizeKey(key, normal, why) && normal == key;
}

// Writes all five fields for each bundle, so a value the reader filled in for an absent field is
// spelled out on the second reading.
nlohmann::json Write(const std::vector<BundleInfo>& catalog) {
    nlohmann::json doc = {{"version", 1}, {"bundles", nlohmann::json::array()}};
    for (const auto& b : catalog)
        doc["bundles"].push_back(
            {{"name", b.name}, {"file", b.file}, {"size", b.size}, {"sha256", b.sha256}, {"files", b.files}});
    return doc;
}

// It names no version, file or files, so the reader has to adopt an entry without them; otherwise
// each run aborts before reaching the input.
const char* kStarting = R"({"bundles": [{"name": "base", "size": 1,
    "sha256": "0000000000000000000000000000000000000000000000000000000000000000"}]})";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::SilenceLog();
    // full.json gives its first digest in upper case, which passes the digest check below only if
    // the reader lowers it.
    fuzz_support::WriteSeedsIfAsked({
        {"one.json", kStarting},
        {"full.json", R"({"version": 1, "bundles": [{"name": "scene_3", "file": "scene_3.bundle", "size": 912,
            "sha256": "9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08",
            "files": ["Res/Prefabs/UI/HelpScene/Scenes/HelpScene_3.prefab.json", "Res/cover.png"]},
            {"name": "tables", "size": 0, "sha256": "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"}]})"},
        {"empty.json", R"({"bundles": []})"},
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::AssetStore store;
    store.bundles().SetCacheFolder((fuzz_support::ScratchFolder("catalog") / "Bundles").string());
    std::string error;
    if (!store.bundles().SetCatalog(kStarting, error)) std::abort();
    // Plain auto makes this a copy, so the next SetCatalog cannot change what the comparison
    // relies on.
    const auto before = store.bundles().catalog();

    std::string text(reinterpret_cast<const char*>(data), size);
    if (!store.bundles().SetCatalog(text, error)) {
        if (error.empty() || !Same(before, store.bundles().catalog())) std::abort();
        return 0;
    }
    const auto adopted = store.bundles().catalog();
    for (const auto& b : adopted) {
        // The empty test runs first, so name[0] is a real character; barring a leading dot also
        // rules out "." and "..".
        if (b.name.empty() || b.name.size() > 128 || b.name[0] == '.') std::abort();
        for (char c : b.name)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') std::abort();
        if (!Confined(b.file)) std::abort();
        for (const auto& f : b.files)
            if (!Confined(f)) std::abort();
        if (b.sha256.size() != 64) std::abort();
        // "9F86" would abort at 'F', while "9f86" passes.
        for (char c : b.sha256)
            if (!std::isdigit(static_cast<unsigned char>(c)) && (c < 'a' || c > 'f')) std::abort();
    }
    // SetCatalog runs before the comparison, so catalog() is then the reread one, while adopted
    // still holds the first reading.
    if (!store.bundles().SetCatalog(Write(adopted).dump(), error) || !Same(adopted, store.bundles().catalog()))
        std::abort();
    return 0;
}
