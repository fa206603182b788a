#pragma once
// A count that grows whenever any transform's placement or parent changes (whatever marks a
// transform's matrix dirty), so a caller can tell cheaply that no transform moved between two
// points without comparing them all. Main thread.
#include <cstdint>

namespace engine {

std::uint64_t PlacementRevision();

}  // namespace engine
