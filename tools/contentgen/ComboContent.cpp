#include <string>

#include "Generators.h"

namespace contentgen {

// The combo centre show's skeleton: five looping glows, "idle5" for a count of 1 to "idle1" for 5
// and more, each on its own picture.
std::vector<TextFile> ComboFiles() {
    std::string json = R"({"name": "combo_center", "animations": [)";
    for (int slot = 1; slot <= 5; ++slot) {
        if (slot > 1) json += ", ";
        json += R"({"name": "idle)" + std::to_string(6 - slot) +
                R"(", "duration": 0.8, "loop": true, "image": "Sprites/Game/ComboGlow_)" + std::to_string(slot) +
                R"("})";
    }
    json += "]}\n";
    return {{"Game/ComboCenterShow.json", json}};
}

}  // namespace contentgen
