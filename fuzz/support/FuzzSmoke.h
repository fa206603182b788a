#pragma once
// The table of fuzz targets compiled into the smoke driver (written by the build).
#include <cstddef>
#include <cstdint>

namespace fuzz_smoke {

struct Target {
    const char* name;
    int (*initialize)(int*, char***);
    int (*testOneInput)(const std::uint8_t*, std::size_t);
};

// Ends with an entry whose name is null.
extern const Target kTargets[];

}  // namespace fuzz_smoke
