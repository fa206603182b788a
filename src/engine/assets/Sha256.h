#pragma once
// SHA-256 digests as lower-case hex, for bundle checks.
#include <string>
#include <string_view>

namespace engine {

std::string Sha256Hex(std::string_view bytes);
// Digest of a whole file; false when it cannot be read.
bool Sha256File(const std::string& path, std::string& hex);

}  // namespace engine
