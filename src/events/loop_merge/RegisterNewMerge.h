#pragma once

namespace tessavel {

class Composition;

// The merge event: its manager's frame step and start-up load, and its answers to the schedule,
// the level flow, the reward views and the guides.
void RegisterNewMerge(Composition& c);

}  // namespace tessavel
