#pragma once
// The root configuration as stored (ConfigData itself carries no codec declaration). Only the
// record codec is included, so the content tools can write the file the start-up reads.
#include <string>

#include "base/nrbf/Nrbf.h"

namespace tessavel {

struct PlatformDataRecord {
    std::string Version;
    std::string DownloadLink;
    bool Audit = false;
    static constexpr auto NrbfLayout() {
        using P = PlatformDataRecord;
        return nrbf::Class<P>("PlatformData", nrbf::Member("Version", &P::Version),
                              nrbf::Member("DownloadLink", &P::DownloadLink),
                              nrbf::Member("Audit", &P::Audit));
    }
};
struct ConfigDataRecord {
    PlatformDataRecord Android;
    PlatformDataRecord Ios;
    static constexpr auto NrbfLayout() {
        return nrbf::Class<ConfigDataRecord>("ConfigData",
                                             nrbf::Member("Android", &ConfigDataRecord::Android),
                                             nrbf::Member("Ios", &ConfigDataRecord::Ios));
    }
};

}  // namespace tessavel
