#pragma once
// The watermarked copy of a saved picture: the picture file read and decoded within the engine's
// limits, the mark stamped into its bottom-right corner, and the copy written as a JPEG beside it
// ("_water.jpg" in place of the ".jpg" extension) and checked. The save routine waits at most
// kWaterMarkWaitSeconds for the copy before it reports a failure and deletes it.
#include <string>

#include "engine/assets/TextureFormat.h"

namespace tessavel::photo {

inline constexpr float kWaterMarkWaitSeconds = 10.0f;
inline constexpr int kWaterMarkJpegQuality = 100;

struct WaterMarkCopy {
    std::string path;   // the written copy; empty on failure
    std::string error;  // empty on success
    bool ok() const { return error.empty() && !path.empty(); }
};

// Any thread. On failure no copy is left behind.
WaterMarkCopy WriteWaterMarkCopy(const std::string& picturePath, const engine::PixelImage& mark);

}  // namespace tessavel::photo
