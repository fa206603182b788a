#include "collections/RegisterCollections.h"

#include "collections/CollectionsContent.h"
#include "collections/CollectionsGameTools.h"
#include "engine/assets/AssetStore.h"
#include "framework/Composition.h"
#include "home/HomePanelServices.h"

namespace tessavel {

void RegisterCollections(Composition& c) {
    c.Subsystem("collections");
    // "Main/CollectionsUIPanel", which the home button opens (and "EnterCollectionPanel" from My
    // Puzzles), its row, and the button the home places in its column.
    RegisterCollectionsTemplates(engine::AssetStore::Instance());
    // The home's cover pre-fetch on high-quality devices.
    HomePanelServices::Instance().SetCollections(&c.Make<CollectionsHomeAnswer>());
}

}  // namespace tessavel
