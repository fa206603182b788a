#pragma once
// The regional stack as the composed game runs it: its ports over the game's records, events,
// analytics, tips and screen, and its relay's behaviour on the persistent root.
#include <functional>
#include <memory>

#include "monetization/regional/RussiaAdManager.h"

namespace tessavel {

// `delay` runs an action after game seconds (dropped with the game's ads); `startPurchase` starts
// the purchase service.
std::unique_ptr<RussiaAdManager> MakeGameRussiaAdManager(std::function<void(float, std::function<void()>)> delay,
                                                         std::function<void(engine::Behaviour*)> startPurchase);

}  // namespace tessavel
