#pragma once
// Skeleton animations built in code: the skeleton is a text asset in the store, its pictures
// textures in the store by the names the skeleton gives.
#include <string>

namespace engine {
class SkeletonGraphic;
}

namespace tessavel {

// Gives `graphic` the skeleton `key` with its pictures. False, logged, when the skeleton is missing
// or does not read; the graphic is then left without one (a missing picture only leaves its slot
// empty). Graphics given one key while another still shows it share its data and pictures: they
// are read and decoded once. Main thread only.
bool SetSkeletonFromStore(engine::SkeletonGraphic* graphic, const std::string& key);

}  // namespace tessavel
