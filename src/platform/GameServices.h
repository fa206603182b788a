#pragma once
// The base link of the game-services server ("https://host[:port]"), the one setting the desktop
// services read to reach it. None by default, and then they send nothing anywhere. The link must
// be https (analytics and accounts must not travel in the clear); plain http is accepted only to a
// loopback host, which is how a local server and the tests run.
#include <string>
#include <string_view>

namespace platform {

class GameServices {
public:
    static bool IsAcceptedBase(std::string_view url);
    // Sets the base (a trailing "/" dropped); empty clears it. False, leaving none, for a link that
    // is not accepted.
    static bool SetBase(std::string_view url);
    // Empty when none is set.
    static const std::string& Base();
    static bool HasBase() { return !Base().empty(); }
    // Whether the services can be reached: the device has a network, or the base is a loopback
    // host (a server on this machine needs none).
    static bool Reachable();
};

}  // namespace platform
