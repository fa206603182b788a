#pragma once
#include "framework/Composition.h"

namespace tessavel {

// The dig event and the live-event schedule, each answering the other: the event's view of the
// schedule (IDigLoopEvent over LoopActivityManager), the schedule's owner of the dig kind, and the
// developer panel's wand rows.
void RegisterDigComposition(Composition& c);

}  // namespace tessavel
