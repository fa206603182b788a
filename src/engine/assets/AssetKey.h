#pragma once
// Asset keys: checking, normalising and the file extensions behind each asset type.
//
// A key is a relative slash path. Keys are confined to their root: "..", ".", empty segments,
// absolute paths, backslashes and NUL are refused rather than cleaned up, so a bad key never
// names a file anywhere.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"

namespace engine {

// Checks `key` and writes its normal form to `out`; on refusal writes why to `error`.
bool NormalizeKey(std::string_view key, std::string& out, std::string& error);

// Splits a known extension off a relative path: "A/B.prefab.json" gives stem "A/B" and
// extension ".prefab.json". Unknown extensions stay part of the stem.
struct KeyParts {
    std::string stem;
    std::string extension;
};
KeyParts SplitExtension(std::string_view path);

// The type a file extension (or a key's extension, such as ".prefab") stands for; Any when unknown.
AssetType TypeOfExtension(std::string_view extension);

// Bit set of the types a file with this extension can be loaded as.
uint32_t TypesServedBy(std::string_view extension);
inline uint32_t TypeBit(AssetType t) {
    return 1u << static_cast<unsigned>(t);
}

// Rank of an extension when several files share a stem and the caller named no type (lower wins).
int ExtensionRank(std::string_view extension);

}  // namespace engine
