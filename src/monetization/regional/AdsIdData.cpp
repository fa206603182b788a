/*
 * Builds the ordered lists of channel and ad id that the waterfalls work from, pairing a fixed
 * channel order place by place with the configured units. Debug switches put extra entries in
 * front of the regular ones. A list is built on its first request and then kept, so a switch
 * changed later has no effect on it until the lists are reset.
 */
#include "monetization/regional/AdsIdData.h"

#include <array>
#include <charconv>
#include <memory>
#include <string_view>

#include "framework/LogUtility.h"
#include "monetization/regional/BaseAds.h"

namespace tessavel {

namespace {

constexpr AdsChannel Y = AdsChannel::Yandex;
constexpr AdsChannel B = AdsChannel::Bigo;
constexpr AdsChannel M = AdsChannel::MyTarget;

// Place i here names the channel of unit i in the matching array below, so the two must be changed
// together. Interstitial and rewarded share the second order.
constexpr std::array<AdsChannel, 20> kBannerOrder{Y, B, Y, M, Y, M, Y, B, Y, M, Y, B, M, Y, B, Y, B, Y, M, Y};
constexpr std::array<AdsChannel, 22> kFullScreenOrder{Y, B, Y, B, Y, M, B, Y, M, Y, B,
                                                      Y, B, Y, M, Y, B, Y, M, Y, B, Y};

// A setting must fill all its places: too many strings do not compile, while too few leave null
// pointers, from which neither std::string nor std::string_view may be built.
constexpr std::array<const char*, 20> kBannerUnits{TESSAVEL_REGIONAL_BANNER};
constexpr std::array<const char*, 22> kInterstitialUnits{TESSAVEL_REGIONAL_INTERSTITIAL};
constexpr std::array<const char*, 22> kRewardedUnits{TESSAVEL_REGIONAL_REWARDED};
// Banner, interstitial, rewarded.
constexpr std::array<const char*, 3> kYandexDemo{TESSAVEL_REGIONAL_YANDEX_DEMO};
constexpr std::array<const char*, 3> kBigoTest{TESSAVEL_REGIONAL_BIGO_TEST};
constexpr std::array<const char*, 3> kMyTargetDemo{TESSAVEL_REGIONAL_MYTARGET_DEMO};

// The whole text must be a number: "123" gives 123, while "12a" logs an error and gives 12, and
// "abc" logs and gives 0.
std::uint32_t Slot(std::string_view text) {
    std::uint32_t slot = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), slot);
    if (error != std::errc() || end != text.data() + text.size())
        LogUtility::LogError("regional ads: the slot setting \"" + std::string(text) + "\" is not a slot number");
    return slot;
}

// The id's type follows the channel: a number for MyTarget, text for the others.
AdsId IdFor(AdsChannel channel, const char* setting) {
    if (channel == AdsChannel::MyTarget) return Slot(setting);
    return std::string(setting);
}

int FormatIndex(AdsType type) {
    switch (type) {
    case AdsType::Banner: return 0;
    case AdsType::Interstitial: return 1;
    case AdsType::Reward: return 2;
    }
    return 0;
}

// With the Yandex and MyTarget switches on, a banner list has 22 entries: the Yandex demo unit,
// the MyTarget slot from place 3 of the order, then the 20 regular ones.
template <std::size_t N>
std::vector<RecordAdsIdData> Build(AdsType type, const std::array<AdsChannel, N>& order,
                                   const std::array<const char*, N>& units) {
    const RegionalDebugSwitches switches = RegionalAdEnv::Get().Switches();
    const int f = FormatIndex(type);
    std::vector<RecordAdsIdData> list;
    if (switches.yandex) list.emplace_back(AdsChannel::Yandex, std::string(kYandexDemo[f]));
    if (switches.bigo) list.emplace_back(AdsChannel::Bigo, std::string(kBigoTest[f]));
    // Repeats the first regular MyTarget slot at the front; it also keeps its usual place further
    // down.
    if (switches.myTarget) {
        for (std::size_t i = 0; i < N; ++i) {
            if (order[i] != AdsChannel::MyTarget) continue;
            list.emplace_back(AdsChannel::MyTarget, Slot(units[i]));
            break;
        }
    }
    for (std::size_t i = 0; i < N; ++i) list.emplace_back(order[i], IdFor(order[i], units[i]));
    return list;
}

// A null pointer means not built yet.
struct Lists {
    std::unique_ptr<std::vector<RecordAdsIdData>> banner, interstitial, rewarded;
};

Lists& Built() {
    static Lists lists;
    return lists;
}

}  // namespace

const char* ChannelName(AdsChannel channel) {
    switch (channel) {
    case AdsChannel::MyTarget: return "MyTarget";
    case AdsChannel::Yandex: return "Yandex";
    case AdsChannel::Bigo: return "Bigo";
    }
    return static_cast<int>(channel) == 1 ? "1" : "2";
}

std::string AdsIdText(const AdsId& id) {
    if (const auto* text = std::get_if<std::string>(&id)) return *text;
    return std::to_string(std::get<std::uint32_t>(id));
}

// The reference stays valid until ResetForTests, as the vector is never rebuilt before that.
const std::vector<RecordAdsIdData>& AdsIdData::BannerAdsIds() {
    auto& list = Built().banner;
    if (!list) list = std::make_unique<std::vector<RecordAdsIdData>>(Build(AdsType::Banner, kBannerOrder, kBannerUnits));
    return *list;
}

const std::vector<RecordAdsIdData>& AdsIdData::InterstitialAdsIds() {
    auto& list = Built().interstitial;
    if (!list)
        list = std::make_unique<std::vector<RecordAdsIdData>>(
            Build(AdsType::Interstitial, kFullScreenOrder, kInterstitialUnits));
    return *list;
}

const std::vector<RecordAdsIdData>& AdsIdData::RVAdsIds() {
    auto& list = Built().rewarded;
    if (!list)
        list = std::make_unique<std::vector<RecordAdsIdData>>(Build(AdsType::Reward, kFullScreenOrder, kRewardedUnits));
    return *list;
}

const char* AdsIdData::BigoAppId(bool debug) {
    return debug ? TESSAVEL_REGIONAL_BIGO_DEBUG_APP_ID : TESSAVEL_REGIONAL_BIGO_APP_ID;
}

std::uint32_t AdsIdData::MyTargetDemoSlot(AdsType type) { return Slot(kMyTargetDemo[FormatIndex(type)]); }

// Destroys the lists, so pointers taken from them, such as those given to a waterfall's Init, must
// not be used afterwards.
void AdsIdData::ResetForTests() { Built() = {}; }

}  // namespace tessavel
