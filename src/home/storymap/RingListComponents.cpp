/*
 * Adds two component types to the engine's shared registry under fixed string names.
 */
#include "home/storymap/RingListComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "home/storymap/RingCell.h"
#include "home/storymap/RingList.h"

namespace tessavel {

void RegisterRingListComponents() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
    // Each name is checked separately, so one already present does not block the other.
    if (!r.Find("RingList")) r.Register<RingList>("RingList");
    if (!r.Find("RingCell")) r.Register<RingCell>("RingCell");
}

}  // namespace tessavel
