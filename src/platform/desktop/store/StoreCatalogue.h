#pragma once
// What the desktop store sells and how it answers, as a phone store's console and its test tracks
// would say: the catalogue (content "DesktopStore/products": id, title, description, price text,
// currency, decimal price, whether it is for sale) and the store plan (`tessavel --store-plan FILE`):
//   {"initFailures": {"count": 2, "reason": "PurchasingUnavailable", "message": "no network"},
//    "missingProducts": ["quorvane.tessavel.removeads"],
//    "purchaseFailures": {"quorvane.tessavel.1000coins": "PaymentDeclined"}}
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PurchaseService.h"

namespace platform {

struct StoreCatalogueEntry {
    std::string id;
    bool available = true;
    ProductMetadata metadata;
};

inline constexpr const char* kStoreCatalogueKey = "DesktopStore/products";

// Null with `error` set when the text is not a catalogue.
std::optional<std::vector<StoreCatalogueEntry>> ParseStoreCatalogue(std::string_view json, std::string* error);
// The content's catalogue; null with `error` set when it is missing or malformed.
std::optional<std::vector<StoreCatalogueEntry>> LoadStoreCatalogue(std::string* error);

struct StorePlan {
    static constexpr std::size_t kMaxFileBytes = 1 << 20;

    int initFailures = 0;  // how many initialisations fail before one succeeds
    InitializationFailureReason initFailureReason = InitializationFailureReason::PurchasingUnavailable;
    std::string initFailureMessage = "the store is not reachable";
    std::set<std::string> missingProducts;  // reported, but not for sale
    std::map<std::string, PurchaseFailureReason> purchaseFailures;

    static std::optional<StorePlan> Parse(std::string_view json, std::string* error);
    static std::optional<StorePlan> Load(const std::string& path, std::string* error);
};

}  // namespace platform
