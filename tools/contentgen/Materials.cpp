#include "Generators.h"

namespace contentgen {

const std::vector<MaterialSpec>& Materials() {
    // The grey image material: the grey effect at the strength its "_Grey" float sets (0 until an
    // image turns grey on). The store drops the "Assets/" of the key
    // "Assets/Monopoly/AddressableAsset/Common/Material/QVImageGrey".
    static const std::vector<MaterialSpec> materials = {
        {"Monopoly/AddressableAsset/Common/Material/QVImageGrey",
         R"({"name": "QVImageGrey", "effect": "grey", "amount": 1, "floats": {"_Grey": 0}})"},
        // The decoration pictures' directional fill ("Assets/Res/Materials/SpritesFill3"): hidden until
        // "_FillAmount" moves from -0.307 to 1.207 along ("_FillDirX", "_FillDirY").
        {"Res/Materials/SpritesFill3",
         R"({"name": "SpritesFill3", "effect": "fill", "amount": -0.307,)"
         R"( "floats": {"_FillAmount": -0.307, "_FillDirX": 1, "_FillDirY": 0}})"},
    };
    return materials;
}

}  // namespace contentgen
