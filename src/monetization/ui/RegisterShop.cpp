/*
 * Names the shop subsystem to the composition, then registers the shop's and the ad-free offers'
 * templates with the shared asset store.
 */
#include "monetization/ui/RegisterShop.h"

#include "engine/assets/AssetStore.h"
#include "framework/Composition.h"
#include "monetization/ui/RemoveAdContent.h"
#include "monetization/ui/ShopContent.h"

namespace tessavel {

void RegisterShop(Composition& c) {
    c.Subsystem("shop");
    RegisterShopTemplates(engine::AssetStore::Instance());
    RegisterRemoveAdTemplates(engine::AssetStore::Instance());
}

}  // namespace tessavel
