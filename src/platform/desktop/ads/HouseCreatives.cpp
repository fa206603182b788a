/*
 * Reads the catalogue of promotions into HouseCreative values and decides which kind serves which
 * ad format. Text from a caller and the asset from the content store both pass through FromJson,
 * so the same checks hold for both. The result is all or nothing: one bad entry rejects the whole
 * list.
 */
#include "platform/desktop/ads/HouseCreatives.h"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetStore.h"

namespace platform {

bool Serves(HouseCreative::Kind kind, HouseFormat format) {
    switch (format) {
        case HouseFormat::Banner:
            return kind == HouseCreative::Kind::Banner;
        case HouseFormat::Interstitial:
        case HouseFormat::Rewarded:
            return kind == HouseCreative::Kind::FullScreen;
        case HouseFormat::NativeInterstitial:
        case HouseFormat::NativeRewarded:
            return kind == HouseCreative::Kind::Native;
    }
    // Reached only by a value outside the enumeration, which no creative serves.
    return false;
}

namespace {

// Stops at the first fault and reports that one alone. `error` may be null, and it is left as it
// was on success.
std::optional<std::vector<HouseCreative>> FromJson(const nlohmann::json& root, std::string* error) {
    auto fail = [error](std::string why) -> std::optional<std::vector<HouseCreative>> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (!root.is_object() || !root.contains("creatives") || !root["creatives"].is_array())
        return fail("the catalogue has no list \"creatives\"");
    std::vector<HouseCreative> out;
    std::set<std::string> ids;
    for (const auto& item : root["creatives"]) {
        if (!item.is_object()) return fail("a creative is not an object");
        // A missing field and one that is not a string both read as empty, so the checks below
        // catch them together. The headline and the call to action are not checked and may stay
        // empty.
        auto text = [&item](const char* name) {
            auto it = item.find(name);
            return it != item.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        HouseCreative c;
        c.id = text("id");
        c.pictureKey = text("picture");
        c.sourceName = text("source");
        c.headline = text("headline");
        c.callToAction = text("cta");
        const std::string kind = text("kind");
        if (kind == "fullscreen")
            c.kind = HouseCreative::Kind::FullScreen;
        else if (kind == "banner")
            c.kind = HouseCreative::Kind::Banner;
        else if (kind == "native")
            c.kind = HouseCreative::Kind::Native;
        else
            return fail("creative \"" + c.id + "\" has an unknown kind \"" + kind + "\"");
        auto value = item.find("valueMicros");
        // The value must be a JSON integer: 2500 is accepted and means 0.0025 USD, while 2500.0 or
        // "2500" is refused.
        if (value == item.end() || !value->is_number_integer() || value->get<std::int64_t>() < 0)
            return fail("creative \"" + c.id + "\" needs a whole valueMicros of at least 0");
        c.valueMicros = value->get<std::int64_t>();
        if (c.id.empty() || c.pictureKey.empty() || c.sourceName.empty())
            return fail("a creative needs an id, a picture and a source");
        if (!ids.insert(c.id).second) return fail("creative \"" + c.id + "\" is listed twice");
        out.push_back(std::move(c));
    }
    return out;
}

}  // namespace

std::optional<std::vector<HouseCreative>> ParseHouseCreatives(std::string_view json, std::string* error) {
    // With exceptions turned off, bad text comes back as a discarded value instead of a throw.
    nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded()) {
        if (error) *error = "the catalogue is not JSON";
        return std::nullopt;
    }
    return FromJson(root, error);
}

std::vector<HouseCreative> LoadHouseCreatives(std::string* error) {
    engine::AssetStore& store = engine::AssetStore::Instance();
    if (!store.Exists(kHouseCreativesKey, engine::AssetType::Json)) {
        if (error) *error = std::string("no catalogue ") + kHouseCreativesKey;
        return {};
    }
    auto asset = store.Load<engine::JsonAsset>(kHouseCreativesKey);
    if (!asset) {
        if (error) *error = std::string("cannot read ") + kHouseCreativesKey;
        return {};
    }
    auto creatives = FromJson(asset->data(), error);
    // The creatives hold their own copies of the strings, so the asset can be released before they
    // are returned.
    store.Release(asset);
    // A valid catalogue with no entries also gives an empty vector but leaves `error` alone; a
    // rejected one sets it.
    return creatives ? std::move(*creatives) : std::vector<HouseCreative>{};
}

}  // namespace platform
