/*
 * Turns JSON into the list of products for sale and into the plan of how the store answers. A
 * catalogue comes either as text through ParseStoreCatalogue or from the content through
 * LoadStoreCatalogue, and both end in FromJson, so the same rules hold for both. StorePlan::Load
 * reads a file of limited size and hands its text to StorePlan::Parse. Reading stops at the first
 * fault found: the caller gets an empty optional and a message, not a half-filled result.
 */
#include "platform/desktop/store/StoreCatalogue.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Asset.h"

namespace platform {

namespace {

// Lets a parser set its message and leave in one return statement. T has to be named at the call,
// since no argument carries it, and a null `error` just drops the message.
template <class T>
std::optional<T> Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
}

// `out` changes only when the field is there and is a string. FromJson treats false as an error,
// while StorePlan::Parse relies on the untouched value to keep its defaults.
bool TextField(const nlohmann::json& item, const char* name, std::string& out) {
    auto it = item.find(name);
    if (it == item.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

std::optional<std::vector<StoreCatalogueEntry>> FromJson(const nlohmann::json& root, std::string* error) {
    using Result = std::vector<StoreCatalogueEntry>;
    // The lookup is made on objects alone; the next line tests is_object again before the iterator
    // is used, so a root that is a list or a number ends in the message.
    const auto products = root.is_object() ? root.find("products") : root.end();
    if (!root.is_object() || products == root.end() || !products->is_array())
        return Fail<Result>(error, "a catalogue is an object with a \"products\" list");
    Result entries;
    std::set<std::string> seen;
    for (const nlohmann::json& item : *products) {
        StoreCatalogueEntry e;
        // The price must be a JSON string as well: "0.99" is taken, a bare 0.99 is refused. Titles
        // and descriptions may be empty, the id may not.
        if (!item.is_object() || !TextField(item, "id", e.id) || e.id.empty() ||
            !TextField(item, "title", e.metadata.localizedTitle) ||
            !TextField(item, "description", e.metadata.localizedDescription) ||
            !TextField(item, "priceText", e.metadata.localizedPriceString) ||
            !TextField(item, "currency", e.metadata.isoCurrencyCode) ||
            !TextField(item, "price", e.metadata.localizedPrice))
            return Fail<Result>(error, "product " + std::to_string(entries.size() + 1) +
                                           " needs the texts id, title, description, priceText, currency "
                                           "and price");
        // Leaving "available" out keeps the entry's default of true, but a value of another type,
        // such as "yes" or 1, is an error.
        auto available = item.find("available");
        if (available != item.end()) {
            if (!available->is_boolean())
                return Fail<Result>(error, "\"available\" of " + e.id + " is not true or false");
            e.available = available->get<bool>();
        }
        // Insert answers false in `second` for an id met before, so a repeat fails the whole
        // catalogue instead of replacing the earlier entry.
        if (!seen.insert(e.id).second) return Fail<Result>(error, "product " + e.id + " is listed twice");
        entries.push_back(std::move(e));
    }
    return entries;
}

}  // namespace

std::optional<std::vector<StoreCatalogueEntry>> ParseStoreCatalogue(std::string_view json, std::string* error) {
    // With the last argument false a syntax error gives a discarded value instead of an exception,
    // which is why is_discarded is tested before the root is used.
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded()) return Fail<std::vector<StoreCatalogueEntry>>(error, "the catalogue is not JSON");
    return FromJson(root, error);
}

std::optional<std::vector<StoreCatalogueEntry>> LoadStoreCatalogue(std::string* error) {
    engine::AssetStore& store = engine::AssetStore::Instance();
    if (!store.Exists(kStoreCatalogueKey, engine::AssetType::Json))
        return Fail<std::vector<StoreCatalogueEntry>>(error, std::string("no catalogue ") + kStoreCatalogueKey);
    auto asset = store.Load<engine::JsonAsset>(kStoreCatalogueKey);
    if (!asset)
        return Fail<std::vector<StoreCatalogueEntry>>(error, std::string("cannot read ") + kStoreCatalogueKey);
    // FromJson copies its texts out of the asset, so the entries stay valid after the release. The
    // release comes before the return whether or not the parse succeeded.
    auto entries = FromJson(asset->data(), error);
    store.Release(asset);
    return entries;
}

// Starts from a default plan and overwrites what the text names, so "{}" is a valid plan with no
// failures in it.
std::optional<StorePlan> StorePlan::Parse(std::string_view text, std::string* error) {
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return Fail<StorePlan>(error, "a store plan is a JSON object");
    StorePlan plan;
    for (auto it = root.begin(); it != root.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& value = it.value();
        if (key == "initFailures") {
            if (!value.is_object()) return Fail<StorePlan>(error, "\"initFailures\" is an object");
            auto count = value.find("count");
            // The range is tested as long long before the value is narrowed to int: 1000 passes,
            // while 1001, -1 and 2.5 are refused.
            if (count == value.end() || !count->is_number_integer() || count->get<long long>() < 0 ||
                count->get<long long>() > 1000)
                return Fail<StorePlan>(error, "\"initFailures\" needs a \"count\" from 0 to 1000");
            plan.initFailures = count->get<int>();
            std::string reason;
            if (TextField(value, "reason", reason)) {
                auto named = InitializationFailureReasonNamed(reason);
                if (!named) return Fail<StorePlan>(error, "unknown initialisation failure \"" + reason + "\"");
                plan.initFailureReason = *named;
            }
            // The result is ignored on purpose: without a "message" text the plan keeps its
            // default one.
            TextField(value, "message", plan.initFailureMessage);
        } else if (key == "missingProducts") {
            if (!value.is_array()) return Fail<StorePlan>(error, "\"missingProducts\" is a list of ids");
            for (const nlohmann::json& id : value) {
                if (!id.is_string()) return Fail<StorePlan>(error, "\"missingProducts\" is a list of ids");
                plan.missingProducts.insert(id.get<std::string>());
            }
        } else if (key == "purchaseFailures") {
            if (!value.is_object()) return Fail<StorePlan>(error, "\"purchaseFailures\" maps ids to reasons");
            for (auto f = value.begin(); f != value.end(); ++f) {
                auto named = f->is_string() ? PurchaseFailureReasonNamed(f->get<std::string>()) : std::nullopt;
                if (!named) return Fail<StorePlan>(error, "the failure of " + f.key() + " is no known reason");
                plan.purchaseFailures[f.key()] = *named;
            }
        } else {
            // An unknown key is an error, so a misspelt "missingProduct" is reported rather than
            // leaving the plan without effect.
            return Fail<StorePlan>(error, "unknown key \"" + key + "\"");
        }
    }
    return plan;
}

std::optional<StorePlan> StorePlan::Load(const std::string& path, std::string* error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return Fail<StorePlan>(error, "cannot read " + path);
    // The size is checked before anything is read into memory; a file of exactly 1048576 bytes
    // still passes.
    if (size > kMaxFileBytes) return Fail<StorePlan>(error, path + " is larger than a store plan can be");
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A failed open also shows here, as it leaves `in` in a failed state. An empty file gets past
    // this line and is refused by Parse.
    if (!in) return Fail<StorePlan>(error, "cannot read " + path);
    return Parse(text.str(), error);
}

}  // namespace platform
