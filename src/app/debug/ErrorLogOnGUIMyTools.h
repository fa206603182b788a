#pragma once
// The on-screen error console of developer builds: every error and exception the engine logs
// (warnings, asserts and messages are left out) opens a "Console" window over the whole game with
// Clear and Close buttons and a scrolling list of red entries, each the message, a line break and
// the stack trace. Close hides it; the next error opens it again with every entry kept.
//
// Messages logged on another thread wait in a queue and reach the window on the main thread, in
// the next Update.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector.h"
#include "engine/ui/RectTransform.h"

namespace tessavel {

class ErrorLogOnGUIMyTools : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "ErrorLogOnGUIMyTools";
    static constexpr int kSortingOrder = 1000;
    static constexpr float kMaxButtonWidth = 200;
    static constexpr float kMaxButtonHeight = 100;

    const std::vector<std::string>& logEntries() const { return _logEntries; }
    bool isVisible() const { return _isVisible; }
    engine::Rect windowRect() const { return _windowRect; }

    void Clear();
    void Close();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Pending {
        std::mutex mutex;
        std::vector<std::string> entries;
    };
    void Take(std::string entry);
    void BuildWindow();
    void Show();
    void RebuildList();

    std::vector<std::string> _logEntries;
    bool _isVisible = false;
    engine::Rect _windowRect;
    engine::Vector2 _scrollPositionText;
    // Shared with the listener, which may outlive this behaviour by a message in flight.
    std::shared_ptr<Pending> pending_ = std::make_shared<Pending>();
    int listenerId_ = 0;
    engine::Ref<engine::RectTransform> window_;
    engine::Ref<engine::RectTransform> list_;
};

// The console on its own canvas above everything, kept across scenes.
ErrorLogOnGUIMyTools* BuildErrorConsole();

}  // namespace tessavel
