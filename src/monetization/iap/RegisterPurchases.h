#pragma once

namespace tessavel {

class Composition;

// The purchase manager answers the game's purchase seam and is the store the ad stack starts.
void RegisterPurchases(Composition& c);

}  // namespace tessavel
