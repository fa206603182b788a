#pragma once
#include "framework/Composition.h"

namespace tessavel {

// The daily calendar: its templates (the panel, the card, the deck panel, the home button) and
// the home's seam for today's picture.
void RegisterDailyCalendar(Composition& c);

}  // namespace tessavel
