#pragma once
// What every offer of the shop and the ad-free panels does with the store: a catalogue row's
// product id, the store's price of a row once it has reported one, the purchase of a row through
// the game's purchase seam (the store's tip shown when it answers with one), the network test and
// its tip, the countdown clock's quarter turn, and the help bubble's pop-in and touch watch.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Vector.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace tessavel::shop {

// The product id of catalogue row `row` (0-based).
const std::string& ProductOfRow(int row);
// The store's price text of the row, when it has told a non-empty one.
std::optional<std::string> StorePrice(int row);
// Buys the row through AppServices' purchase seam.
void BuyRow(int row);
bool Online();
// The network tip at the screen's centre.
void NetworkTip();
// The clock hand's quarter turn of each second, added to its rotation over 0.2 s.
void TurnPointer(const engine::Ref<engine::RectTransform>& pointer);
// The help bubble grows in from nothing over 0.2 s; `shown` runs once it has.
void PopInTip(engine::Transform* tip, std::function<void()> shown);
// Whether a finger or the mouse button is down this frame, and where.
bool TouchDown(engine::Vector2& point);

}  // namespace tessavel::shop
