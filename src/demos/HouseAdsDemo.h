#pragma once
// `tessavel --demo house-ads`: a button for each ad format over the installed ad SDK and native
// bridge (the house network with `--ads house`): the banner (a second tap destroys it), an
// interstitial, a rewarded ad, a native interstitial and a native rewarded ad, each loaded and
// shown at once, and the last callbacks listed, newest first ("HouseAdsDemo/Log/Line0").
namespace engine {
class GameObject;
}

namespace tessavel {

inline constexpr const char* kDemoBannerUnit = "house-banner";
inline constexpr const char* kDemoInterstitialUnit = "house-interstitial";
inline constexpr const char* kDemoRewardedUnit = "house-rewarded";
inline constexpr const char* kDemoNativeInterstitialUnit = "house-native-interstitial";
inline constexpr const char* kDemoNativeRewardedUnit = "house-native-rewarded";

engine::GameObject* BuildHouseAdsDemo();

}  // namespace tessavel
