#pragma once
// The accounts' register function: the sign-in the game asks (AppServices), the cloud documents'
// side it registers its models through, and its frame slot.
namespace tessavel {
class Composition;
void RegisterCloud(Composition& c);
}  // namespace tessavel
