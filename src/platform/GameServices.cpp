/*
 * Keeps one process-wide base link and decides which links may fill it. SetBase passes a link
 * through IsAcceptedBase before storing it, and Reachable reads the stored link back to judge
 * whether a network is needed at all. Both use the same loopback test, on the authority cut out
 * between the scheme and the first "/", "?" or "#".
 */
#include "platform/GameServices.h"

namespace platform {

namespace {

std::string& Stored() {
    static std::string base;
    return base;
}

bool IsLoopback(std::string_view authority) {
    // Without a closing bracket, find gives npos, adding 1 wraps to 0, and the empty text fails
    // the comparison.
    if (authority.starts_with("[")) return authority.substr(0, authority.find(']') + 1) == "[::1]";
    std::string_view host = authority.substr(0, authority.find(':'));
    if (host == "localhost") return true;
    // 127.0.0.0/8 in four decimal parts.
    if (!host.starts_with("127.")) return false;
    int parts = 0;
    // "<=" gives a trailing dot one more round: "127.0.0." ends in an empty part and is refused.
    // "127.1" passes each part but counts only 2.
    for (size_t i = 0; i <= host.size();) {
        size_t dot = host.find('.', i);
        if (dot == std::string_view::npos) dot = host.size();
        std::string_view part = host.substr(i, dot - i);
        if (part.empty() || part.size() > 3 ||
            part.find_first_not_of("0123456789") != std::string_view::npos ||
            std::stoi(std::string(part)) > 255)
            return false;
        ++parts;
        i = dot + 1;
    }
    return parts == 4;
}

}  // namespace

bool GameServices::IsAcceptedBase(std::string_view url) {
    auto authority = [](std::string_view rest) { return rest.substr(0, rest.find_first_of("/?#")); };
    if (url.starts_with("https://")) return !authority(url.substr(8)).empty();
    if (url.starts_with("http://")) {
        std::string_view a = authority(url.substr(7));
        return !a.empty() && IsLoopback(a);
    }
    return false;
}

bool GameServices::SetBase(std::string_view url) {
    Stored().clear();
    if (url.empty()) return true;
    if (!IsAcceptedBase(url)) return false;
    while (url.ends_with('/')) url.remove_suffix(1);
    Stored() = std::string(url);
    return true;
}

const std::string& GameServices::Base() {
    return Stored();
}

}  // namespace platform

#include "platform/DeviceInfo.h"

namespace platform {

bool GameServices::Reachable() {
    const std::string& base = Base();
    if (base.starts_with("http://") || base.starts_with("https://")) {
        std::string_view rest = std::string_view(base).substr(base.find("://") + 3);
        if (IsLoopback(rest.substr(0, rest.find_first_of("/?#")))) return true;
    }
    return Device::Current().InternetReachability() != NetworkReachability::NotReachable;
}

}  // namespace platform
