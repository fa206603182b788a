/*
 * Checks asset keys and maps file extensions to asset types through one table, kExtensions.
 * NormalizeKey turns down unsuitable keys; SplitExtension cuts a known extension off a path, and
 * the remaining functions look such an extension up. The table's order matters to SplitExtension,
 * which takes the first entry that fits. Extensions compare without regard to case, while stems
 * keep the case they were given. No state is kept between calls.
 */
#include "engine/assets/AssetKey.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {

namespace {

// One row of the table: what an extension stands for and which requests a file with it can answer.
struct ExtensionInfo {
    std::string_view extension;
    // The main type. A file can serve others too: a ".png" is a Texture that also loads as a
    // Sprite or TextureArray.
    AssetType type;
    uint32_t serves;  // 0 for key-only extensions, which name no file on disk
    // Lower wins between files with the same stem; a key-only spelling has the rank of the files
    // it stands for, as ".prefab" and ".prefab.json" both have 0.
    int rank;
};

// A type whose enum value is 3 gives 1u << 3, which is 8. Values have to stay below 32 to fit the
// mask.
constexpr uint32_t Bit(AssetType t) {
    return 1u << static_cast<unsigned>(t);
}
constexpr uint32_t kJsonText = Bit(AssetType::Json) | Bit(AssetType::Text);

// Compound extensions come before their tails so that the longest one matches.
constexpr std::array kExtensions{
    ExtensionInfo{".prefab.json", AssetType::Template, Bit(AssetType::Template) | kJsonText, 0},
    ExtensionInfo{".atlas.json", AssetType::Atlas, Bit(AssetType::Atlas) | kJsonText, 1},
    ExtensionInfo{".skel.json", AssetType::Skeleton, Bit(AssetType::Skeleton) | kJsonText, 2},
    ExtensionInfo{".anim.json", AssetType::Animator, Bit(AssetType::Animator) | kJsonText, 3},
    ExtensionInfo{".controller.json", AssetType::Animator, Bit(AssetType::Animator) | kJsonText, 3},
    ExtensionInfo{".json", AssetType::Json, kJsonText, 4},
    ExtensionInfo{".txt", AssetType::Text, kJsonText, 5},
    ExtensionInfo{".bytes", AssetType::Text, Bit(AssetType::Text), 6},
    ExtensionInfo{".csv", AssetType::Text, Bit(AssetType::Text), 6},
    ExtensionInfo{".png", AssetType::Texture,
                  Bit(AssetType::Texture) | Bit(AssetType::Sprite) | Bit(AssetType::TextureArray), 7},
    ExtensionInfo{".jpg", AssetType::Texture, Bit(AssetType::Texture) | Bit(AssetType::Sprite), 8},
    ExtensionInfo{".jpeg", AssetType::Texture, Bit(AssetType::Texture) | Bit(AssetType::Sprite), 8},
    ExtensionInfo{".qv", AssetType::Texture, Bit(AssetType::Texture), 9},
    ExtensionInfo{".ttf", AssetType::Font, Bit(AssetType::Font), 10},
    ExtensionInfo{".otf", AssetType::Font, Bit(AssetType::Font), 10},
    ExtensionInfo{".ttc", AssetType::Font, Bit(AssetType::Font), 10},
    ExtensionInfo{".wav", AssetType::Audio, Bit(AssetType::Audio), 11},
    ExtensionInfo{".ogg", AssetType::Audio, Bit(AssetType::Audio), 11},
    ExtensionInfo{".mp3", AssetType::Audio, Bit(AssetType::Audio), 11},
    // Spellings the game's keys carry for assets stored under another extension.
    ExtensionInfo{".prefab", AssetType::Template, 0, 0},
    ExtensionInfo{".spriteatlas", AssetType::Atlas, 0, 1},
    ExtensionInfo{".controller", AssetType::Animator, 0, 3},
    ExtensionInfo{".anim", AssetType::Animator, 0, 3},
    ExtensionInfo{".asset", AssetType::Any, 0, 12},
};

// The length test comes first because the subtraction below would wrap around for a text shorter
// than the suffix.
bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
    if (s.size() < suffix.size()) return false;
    auto tail = s.substr(s.size() - suffix.size());
    return std::equal(tail.begin(), tail.end(), suffix.begin(), [](char a, char b) {
        // The casts are needed because tolower is undefined for negative char values.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// Equal length plus a matching end means the whole extension matches, so ".PNG" finds ".png" but
// "x.png" finds nothing. The pointer is into the constant table and stays good.
const ExtensionInfo* Lookup(std::string_view extension) {
    for (const auto& e : kExtensions)
        if (extension.size() == e.extension.size() && EndsWithNoCase(extension, e.extension)) return &e;
    return nullptr;
}

}  // namespace

std::string_view AssetTypeName(AssetType type) {
    switch (type) {
        case AssetType::Any:
            return "any";
        case AssetType::Text:
            return "text";
        case AssetType::Json:
            return "json";
        case AssetType::Texture:
            return "texture";
        case AssetType::Sprite:
            return "sprite";
        case AssetType::Atlas:
            return "atlas";
        case AssetType::Template:
            return "template";
        case AssetType::Font:
            return "font";
        case AssetType::Audio:
            return "audio";
        case AssetType::Skeleton:
            return "skeleton";
        case AssetType::Animator:
            return "animator";
        case AssetType::TextureArray:
            return "texturearray";
    }
    // Reached by a value outside the enumerators named above.
    return "?";
}

// Runs through the names of AssetTypeName, so the two cannot disagree. TextureArray is the upper
// bound: a type with a higher value would not be found. The match is case-sensitive, and `type` is
// untouched on failure.
bool AssetTypeFromName(std::string_view name, AssetType& type) {
    for (int i = 0; i <= static_cast<int>(AssetType::TextureArray); ++i) {
        if (AssetTypeName(static_cast<AssetType>(i)) == name) {
            type = static_cast<AssetType>(i);
            return true;
        }
    }
    return false;
}

// An accepted key is copied unchanged; `out` is empty after a refusal.
bool NormalizeKey(std::string_view key, std::string& out, std::string& error) {
    out.clear();
    if (key.empty()) return error = "empty key", false;
    if (key.find('\0') != std::string_view::npos) return error = "key contains NUL", false;
    if (key.find('\\') != std::string_view::npos) return error = "key contains a backslash", false;
    if (key.front() == '/') return error = "absolute path", false;
    // Catches drive letters: "C:/x" is refused, and so is "C:x".
    if (key.size() >= 2 && key[1] == ':' && std::isalpha(static_cast<unsigned char>(key[0])))
        return error = "absolute path", false;
    size_t start = 0;
    // The `<=` lets a trailing slash be seen: for "a/" the second round starts at 2, the key's
    // length, finds an empty segment and refuses the key. For "a/b" the start moves to 4, past the
    // length 3, and the loop ends.
    while (start <= key.size()) {
        size_t end = key.find('/', start);
        if (end == std::string_view::npos) end = key.size();
        std::string_view segment = key.substr(start, end - start);
        if (segment.empty()) return error = "empty path segment", false;
        if (segment == "..") return error = "\"..\" segment", false;
        if (segment == ".") return error = "\".\" segment", false;
        start = end + 1;
    }
    out.assign(key);
    return true;
}

KeyParts SplitExtension(std::string_view path) {
    // Only the last segment is searched, so a dot in a folder name is not taken for an extension.
    size_t slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    for (const auto& e : kExtensions) {
        // Strictly longer, so a file named just ".json" keeps its name and does not end up with an
        // empty stem.
        if (name.size() > e.extension.size() && EndsWithNoCase(name, e.extension)) {
            // "A/B.prefab.json" has 15 characters and the extension 12, so the cut is at 3. The
            // extension is returned as spelled in the path.
            size_t cut = path.size() - e.extension.size();
            return {std::string(path.substr(0, cut)), std::string(path.substr(cut))};
        }
    }
    return {std::string(path), {}};
}

AssetType TypeOfExtension(std::string_view extension) {
    const auto* e = Lookup(extension);
    return e ? e->type : AssetType::Any;
}

uint32_t TypesServedBy(std::string_view extension) {
    const auto* e = Lookup(extension);
    // Key-only extensions land here as well: a real file named "x.asset" is served as text.
    if (!e || e->serves == 0) return Bit(AssetType::Text);  // any other file reads as bytes
    return e->serves;
}

int ExtensionRank(std::string_view extension) {
    const auto* e = Lookup(extension);
    // 100 lies above the ranks in the table, so a file with an unknown extension loses to one with
    // a known extension.
    return e ? e->rank : 100;
}

}  // namespace engine
