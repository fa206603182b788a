#pragma once
// Stand-in for the merge event's icon image until that subsystem lands: an ordinary image that
// remembers which icon it shows and the load that brought it, so the icon helpers can swap and
// release it.
#include <memory>

#include "engine/ui/Image.h"
#include "framework/assets/ResourceManager.h"
#include "persistence/base/SerializeVector2.h"

namespace tessavel {

class MergeImage : public engine::Image {
public:
    // The icon shown: `x` the file, `y` its folder; both empty when none.
    SerializeStrVector2 spriteName;
    // The pending or finished sprite load; null when none.
    std::shared_ptr<IAssetData> AddressableData;
};

// The merge-icon helpers of `Utils`, kept apart because `Utils` sits below the asset loaders.
struct UtilsMerge {
    // Loads the icon `name` asynchronously; the image stays transparent until it arrives, then
    // fades in. Asking for the icon already shown does nothing.
    static void SetSprite(MergeImage* img, const SerializeStrVector2& name, bool nativeSize);
    // Icons by id are not used by the game.
    static void SetSprite(MergeImage* img, int id, bool nativeSize);
    static void UnLoadSprite(MergeImage* img);
};

}  // namespace tessavel
