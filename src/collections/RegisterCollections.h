#pragma once
// The picture collections: their panel, row and home button, and the home's cover pre-fetch.
namespace tessavel {

class Composition;

void RegisterCollections(Composition& c);

}  // namespace tessavel
