#pragma once
// The regional stack's ordered unit lists, one per ad format: which network serves each position
// and its unit. The network order is fixed; the unit ids are settings of the build.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace tessavel {

enum class AdsChannel : std::int32_t {
    MyTarget = 0,
    // 1 and 2 stand for networks without adapters; no list holds them.
    Yandex = 3,
    Bigo = 4,
};

enum class AdsType : std::int32_t { Reward = 0, Interstitial = 1, Banner = 2 };

const char* ChannelName(AdsChannel channel);

// A unit: text for networks Y and B, a slot number for network M.
using AdsId = std::variant<std::string, std::uint32_t>;

std::string AdsIdText(const AdsId& id);

class RecordAdsIdData {
public:
    RecordAdsIdData(tessavel::AdsChannel channel, tessavel::AdsId id) : AdsChannel(channel), AdsId(std::move(id)) {}

    tessavel::AdsChannel AdsChannel;
    tessavel::AdsId AdsId;
};

// The same data grouped by network and format; nothing builds or reads it.
class RecordAdsIdDatas {
public:
    RecordAdsIdDatas(tessavel::AdsChannel channel, tessavel::AdsType type, std::vector<tessavel::AdsId> ids)
        : AdsChannel(channel), AdsType(type), AdsIds(std::move(ids)) {}

    tessavel::AdsChannel AdsChannel;
    tessavel::AdsType AdsType;
    std::vector<tessavel::AdsId> AdsIds;
};

// Each list is built on its first read, with the debug entries first whose developer switches are
// on then, and kept for the process.
class AdsIdData {
public:
    static const std::vector<RecordAdsIdData>& BannerAdsIds();
    static const std::vector<RecordAdsIdData>& InterstitialAdsIds();
    static const std::vector<RecordAdsIdData>& RVAdsIds();

    // Network B's application id; the debug one with its developer switch.
    static const char* BigoAppId(bool debug);
    // Network M's demo slot of a format.
    static std::uint32_t MyTargetDemoSlot(AdsType type);

    // Forgets the built lists, so a test reads the switches again.
    static void ResetForTests();
};

}  // namespace tessavel
