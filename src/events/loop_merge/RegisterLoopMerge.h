#pragma once
namespace tessavel {

class Composition;

// The live-event schedule (and later the merge event): its manager's frame step and start-up load,
// its answers to the lower seams, its own seams' profile tables and the themed header component.
void RegisterLoopMerge(Composition& c);

}  // namespace tessavel
