#pragma once
// Stand-in for the merge event's icon image until that subsystem lands: an ordinary image that
// remembers which icon it shows and the load that brought it, so the icon helpers can swap and
// release it.
#include <memory>

#include "framework/Utils.h"
#include "engine/ui/Image.h"
#include "framework/assets/ResourceManager.h"
#include "base/data/SerializeVector2.h"

namespace tessavel {

class MergeImage : public engine::Image {
public:
    // The icon shown: `x` the file, `y` its folder; both empty when none.
    SerializeStrVector2 spriteName;
    // The pending or finished sprite load; null when none.
    std::shared_ptr<IAssetData> AddressableData;
};

// The merge-icon helpers are members of `Utils` (framework/Utils.h), defined in MergeImage.cpp:
// `Utils::SetSprite(MergeImage*, name, nativeSize)` loads the icon asynchronously (the image stays
// transparent until it arrives, then fades in; the icon already shown is not loaded again),
// `Utils::SetSprite(MergeImage*, id, nativeSize)` does nothing, `Utils::UnLoadSprite` clears and releases.

}  // namespace tessavel
