/*
 * Owns the single desktop store and publishes it as a raw pointer to the purchase service and the
 * developer actions. Installing first removes any earlier store, so a plan that fails to load
 * leaves none behind.
 */
#include "app/compose/StoreServices.h"

#include <memory>
#include <optional>
#include <utility>

#include "app/compose/AdServices.h"
#include "platform/PurchaseService.h"
#include "platform/desktop/store/DesktopStore.h"

namespace tessavel {

namespace {

std::unique_ptr<platform::DesktopStore>& Current() {
    static std::unique_ptr<platform::DesktopStore> store;
    return store;
}

}  // namespace

bool InstallStoreServices(const StoreServiceOptions& options, std::string* error) {
    RemoveStoreServices();
    platform::DesktopStoreSettings settings;
    if (!options.planFile.empty()) {
        std::optional<platform::StorePlan> plan = platform::StorePlan::Load(options.planFile, error);
        if (!plan) return false;
        settings.plan = std::move(*plan);
    }
    Current() = std::make_unique<platform::DesktopStore>(SystemOverlay(), std::move(settings));
    platform::PurchaseService::Install(Current().get());
    platform::StoreDeveloperActions::Install(Current().get());
    return true;
}

void RemoveStoreServices() {
    if (!Current()) return;
    // Both raw pointers are cleared before the store is destroyed, or they would dangle.
    platform::StoreDeveloperActions::Install(nullptr);
    platform::PurchaseService::Install(nullptr);
    Current().reset();
}

// The pointer is borrowed: it dies with the next install or removal.
platform::DesktopStore* InstalledDesktopStore() {
    return Current().get();
}

}  // namespace tessavel
