#pragma once
// Links through SDL: the desktop's browser, or its mail client for mailto: links.
#include "platform/LinkOpener.h"

namespace platform {

class SdlLinkOpener final : public ILinkOpener {
public:
    std::string Open(const std::string& url) override;
};

}  // namespace platform
