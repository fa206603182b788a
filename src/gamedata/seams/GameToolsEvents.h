#pragma once
// The analytics operations the game calls, through the installed analytics service.
#include <functional>
#include <string_view>

#include "gamedata/seams/AppServices.h"
#include "framework/StringBuilder.h"

namespace tessavel::GameTools {

// Lends a pooled empty parameter map and a pooled text builder to `fill`, which fills and sends
// an event; both go back to their pools afterwards.
void PreSendEvent(const std::function<void(EventParameters& parameters, StringBuilder& text)>& fill);
// An event without parameters; `analyticsOnly` keeps it from the attribution service.
void LogNameEvent(std::string_view name, bool analyticsOnly);
void LogNameValueEvent(std::string_view name, const EventParameters& parameters, bool analyticsOnly);

}  // namespace tessavel::GameTools
