#pragma once
// The root configuration record from the content server: the newest app version per platform.
#include <string>
#include <string_view>

namespace tessavel {

// Compares versions as dot-separated numbers ("1.10.0" is after "1.9.3"; missing parts count as
// 0). A part that is not a plain number compares its digits first, then the rest as text.
// Negative, zero or positive like a three-way comparison.
int CompareVersions(std::string_view a, std::string_view b);

struct PlatformData {
    std::string Version;
    std::string DownloadLink;
    bool Audit = false;

    // True when appVersion is older than Version.
    bool IsAppOutOfDate(std::string_view appVersion) const { return CompareVersions(appVersion, Version) < 0; }
};

struct ConfigData {
    PlatformData Android;
    PlatformData Ios;
};

}  // namespace tessavel
