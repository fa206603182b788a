#pragma once
// How the process's heap hands memory back to the system. The game holds pictures of many
// megabytes for a while (decoded files, atlases, glyph pages) and lets them go in bursts (the
// home's pictures before a level, a build's working copies after it). Left to itself, the C
// library's allocator raises its threshold for separate mappings to the largest block freed so
// far, after which such blocks come from the shared heap and their memory stays with the process
// once freed, behind the blocks still in use. A fixed threshold keeps every large block in its own
// mapping, given back the moment it is freed.
#include <cstddef>

namespace engine {

// Blocks of this size and larger are mapped on their own.
inline constexpr size_t kOwnMappingBytes = size_t{256} * 1024;

// Applies the fixed threshold; true where the allocator took it (glibc), false elsewhere (another
// C library, or a sanitizer's allocator), where the allocator's own policy stays.
bool ReturnLargeBlocksToSystem();

}  // namespace engine
