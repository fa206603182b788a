#pragma once
// Opens a link outside the game: a web page in the browser, a mailto: link in the mail client.
// The caller decides which links may go out; this only hands them on.
#include <string>

namespace platform {

class ILinkOpener {
public:
    virtual ~ILinkOpener() = default;
    // Empty on success, else why it failed.
    virtual std::string Open(const std::string& url) = 0;
};

// Nothing to open links with.
class NoLinkOpener final : public ILinkOpener {
public:
    std::string Open(const std::string&) override { return "no link opener installed"; }
};

class LinkOpener {
public:
    static ILinkOpener& Current();
    // Null restores NoLinkOpener. The caller keeps `opener` alive while installed.
    static void Install(ILinkOpener* opener);
};

}  // namespace platform
