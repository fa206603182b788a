#pragma once
// The demos' own buttons: a plain labelled button, and the hint request a demo's hint button
// sends ("HintPiece" with what the player's holdings pay).
#include <functional>
#include <optional>

#include "board/tray/TrayTypes.h"

namespace engine {
class Transform;
}

namespace tessavel {

class UserData;

namespace TrayStandIn {

// What the top bar's hint sends: a hint item when the player holds one (HintFree or Hint), else
// the hint price in gold when the player holds that much; none otherwise (the top bar then opens
// the shop).
std::optional<HintData> HintRequest(const UserData& user);

// A demo button along the top of `parent`, centred `x` units from its middle.
void AddButton(engine::Transform* parent, const char* name, const char* label, float x,
               std::function<void()> onClick);
// The top bar's hint: fires "HintPiece" with what HintRequest sends (logged when nothing pays).
void RequestHint();

}  // namespace TrayStandIn
}  // namespace tessavel
