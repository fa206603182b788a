#pragma once
// The system clipboard: the settings panel copies the player's id to it.
#include <functional>
#include <string>

namespace platform {

class IClipboard {
public:
    virtual ~IClipboard() = default;
    virtual void SetText(const std::string& text) = 0;
    // What was last copied; empty when nothing was.
    virtual std::string GetText() = 0;
};

// Without a system clipboard: the text stays in the process, and each copy is logged.
class KeptClipboard final : public IClipboard {
public:
    explicit KeptClipboard(std::function<void(const std::string&)> log = {}) : log_(std::move(log)) {}
    void SetText(const std::string& text) override {
        text_ = text;
        if (log_) log_("clipboard (kept in the process): " + text);
    }
    std::string GetText() override { return text_; }

private:
    std::function<void(const std::string&)> log_;
    std::string text_;
};

class Clipboard {
public:
    // A KeptClipboard until one is installed.
    static IClipboard& Current();
    // Null restores the kept one. The caller keeps `clipboard` alive while installed.
    static void Install(IClipboard* clipboard);
};

}  // namespace platform
