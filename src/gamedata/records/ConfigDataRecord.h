#pragma once
// The root configuration as stored (ConfigData itself carries no codec declaration). Only the
// record codec is included, so the content tools can write the file the start-up reads.
#include <optional>
#include <string>

#include "base/nrbf/Nrbf.h"

namespace tessavel {

// Texts and records of the file may be null; they stay so when written again. A new record holds
// both platforms, with null texts as the runtime makes them.
struct PlatformDataRecord {
    std::optional<std::string> Version;
    std::optional<std::string> DownloadLink;
    bool Audit = false;
    static constexpr auto NrbfLayout() {
        using P = PlatformDataRecord;
        return nrbf::Class<P>("PlatformData", nrbf::Member("Version", &P::Version),
                              nrbf::Member("DownloadLink", &P::DownloadLink),
                              nrbf::Member("Audit", &P::Audit));
    }
};
struct ConfigDataRecord {
    std::optional<PlatformDataRecord> Android = PlatformDataRecord{};
    std::optional<PlatformDataRecord> Ios = PlatformDataRecord{};
    static constexpr auto NrbfLayout() {
        return nrbf::Class<ConfigDataRecord>("ConfigData",
                                             nrbf::Member("Android", &ConfigDataRecord::Android),
                                             nrbf::Member("Ios", &ConfigDataRecord::Ios));
    }
};

}  // namespace tessavel
