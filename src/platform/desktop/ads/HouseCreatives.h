#pragma once
// The house network's creatives: the game's own promotions, listed with their pictures in the
// content's catalogue "Ads/House/Creatives" (docs/content.md).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What a load is for; the full-screen promotions serve both full-screen formats, the native
// layouts both native ones.
enum class HouseFormat { Banner, Interstitial, Rewarded, NativeInterstitial, NativeRewarded };

struct HouseCreative {
    enum class Kind { FullScreen, Banner, Native };
    std::string id;  // unique in the catalogue
    Kind kind = Kind::FullScreen;
    std::string pictureKey;        // the picture in the content ("Ads/House/…")
    std::string sourceName;        // shown on the badge and answered as the serving source
    std::int64_t valueMicros = 0;  // what an impression pays, micro-units of USD
    std::string headline;          // full screen: drawn into the picture; native: the title
    std::string callToAction;      // native only
};

bool Serves(HouseCreative::Kind kind, HouseFormat format);

inline constexpr const char* kHouseCreativesKey = "Ads/House/Creatives";

// Null with `error` set for a malformed catalogue.
std::optional<std::vector<HouseCreative>> ParseHouseCreatives(std::string_view json, std::string* error);
// The content's catalogue; empty (with `error`) when it is missing or damaged.
std::vector<HouseCreative> LoadHouseCreatives(std::string* error);

}  // namespace platform
