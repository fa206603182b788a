#pragma once
// Registers the ring list and its base cell for prefabs and clones (once; later calls do nothing).

namespace tessavel {

void RegisterRingListComponents();

}  // namespace tessavel
