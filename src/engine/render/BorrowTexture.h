#pragma once
// A texture lent to an image by the owner that keeps it alive (a level's pictures, a cache): the
// image holds it without owning it, so it must not outlive the owner. Null stays null.
#include <memory>

#include "engine/render/Texture.h"

namespace engine {

inline std::shared_ptr<const ITexture> BorrowTexture(const ITexture* texture) {
    return texture ? std::shared_ptr<const ITexture>(std::shared_ptr<const ITexture>(), texture) : nullptr;
}

}  // namespace engine
