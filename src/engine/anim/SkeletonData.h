#pragma once
// A skeleton asset as data: its named animations with their lengths, loop flags, timed events and a
// placeholder picture each (what SkeletonGraphic draws while the animation plays).
//
//   { "name": "hand",
//     "animations": [
//       { "name": "01", "duration": 0.8, "image": "Guide/hand_press" },
//       { "name": "03", "duration": 0.5, "loop": false, "events": [ { "name": "tap", "time": 0.2 } ] } ] }
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

struct SkeletonEventData {
    std::string name;
    float time = 0.0f;
};

struct SkeletonAnimation {
    std::string name;
    float duration = 0.0f;
    bool loop = false;  // what the data suggests; SetAnimation's own loop flag decides
    std::string imageKey;
    std::shared_ptr<const ITexture> image;
    std::vector<SkeletonEventData> events;  // sorted by time
};

class SkeletonData {
public:
    using ImageLoader = std::function<std::shared_ptr<const ITexture>(const std::string& key)>;
    // Parses the description; `images` (may be empty) turns image keys into pictures. On failure
    // returns null and says why in `error`.
    static std::shared_ptr<SkeletonData> FromJson(std::string_view json, const ImageLoader& images = {},
                                                  std::string* error = nullptr);

    const SkeletonAnimation* FindAnimation(std::string_view animationName) const;
    // The length of an animation in seconds; 0 for an unknown one.
    float AnimationDuration(std::string_view animationName) const;

    std::string name;
    std::vector<SkeletonAnimation> animations;
};

}  // namespace engine
