#pragma once
// The accounts' register function: the sign-in the game asks (AppServices), its cloud seam and its
// frame slot.
namespace tessavel {
class Composition;
void RegisterCloud(Composition& c);
}  // namespace tessavel
