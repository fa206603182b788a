#include "Generators.h"

namespace contentgen {

const std::vector<MaterialSpec>& Materials() {
    // The grey image material: the grey effect at the strength its "_Grey" float sets (0 until an
    // image turns grey on). The store drops the "Assets/" of the key
    // "Assets/Monopoly/AddressableAsset/Common/Material/QVImageGrey".
    static const std::vector<MaterialSpec> materials = {
        {"Monopoly/AddressableAsset/Common/Material/QVImageGrey",
         R"({"name": "QVImageGrey", "effect": "grey", "amount": 1, "floats": {"_Grey": 0}})"},
    };
    return materials;
}

}  // namespace contentgen
