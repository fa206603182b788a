#pragma once
// The desktop clipboard through SDL. Without a display (headless runs, the dummy video driver)
// there is no system clipboard: the text is kept in the process and the copy is logged.
#include <functional>
#include <string>

#include "platform/Clipboard.h"

namespace platform {

class SdlClipboard final : public IClipboard {
public:
    explicit SdlClipboard(std::function<void(const std::string&)> log = {});
    void SetText(const std::string& text) override;
    std::string GetText() override;
    // Whether the last copy reached the system clipboard.
    bool lastCopyReachedSystem() const { return reachedSystem_; }

private:
    std::function<void(const std::string&)> log_;
    KeptClipboard kept_;
    bool reachedSystem_ = false;
};

}  // namespace platform
