/*
 * Names the account panels as a subsystem and registers their templates with the shared asset
 * store.
 */
#include "cloud/ui/RegisterCloudUi.h"

#include "cloud/ui/AccountPanelContent.h"
#include "engine/assets/AssetStore.h"
#include "framework/Composition.h"

namespace tessavel {

void RegisterCloudUi(Composition& c) {
    c.Subsystem("account panels");
    RegisterAccountPanelTemplates(engine::AssetStore::Instance());
}

}  // namespace tessavel
