#pragma once
// How the home screen's automatic pop-ups open their panels and guides. A pop-up type stays queued
// until its own pop-up removes it, and the home level button ignores taps while one is queued, so
// a pop-up that cannot appear must leave the queue at once instead of waiting for ever.
//
//   homepop::PopPanelRequest request;
//   request.panel = "DailyTaskUIPanel";
//   request.type = PopType::DailyTask;
//   request.closed = [] { /* remove the type */ };
//   homepop::OpenPopPanel(std::move(request));
#include <any>
#include <string>
#include <string_view>

#include "framework/ui/PopQueueManager.h"
#include "framework/ui/UIManager.h"

namespace tessavel::homepop {

// The full-screen touch blocker a pop-up holds from its request until its opening effect ends.
inline constexpr const char* kIgnoreTouchPanel = "IgnoreTouchPanel";

struct PopPanelRequest {
    std::string panel;             // the pop-up's panel name
    PopType type = PopType::None;  // leaves the queue when the panel cannot be opened
    bool blocker = true;           // hold "IgnoreTouchPanel" until the opening effect has finished
    bool withAnim = true;          // the panel's opening effect
    std::any data;
    UIManager::PanelCallback created;  // once the panel exists
    UIManager::Action shown;                      // after the opening effect (and the blocker's removal)
    UIManager::Action closed;                     // the pop-up's close callback
    UIManager::BoolAction boolClosed;             // the pop-up's close callback with its answer
    UIManager::Action failed;                     // after the blocker and the type have gone
};

// Opens the blocker (when asked) at once and the pop-up asynchronously. When the pop-up cannot be
// opened, the error is logged, the blocker and the type are removed and `failed` runs.
void OpenPopPanel(PopPanelRequest request);

// Opens the touch blocker alone, as actions that prepare something first do.
void ShowTouchBlocker();
void RemoveTouchBlocker();

// Fires a guide's name event. When nobody listens for it (the button that shows the guide is not
// on the screen), the type is removed at once and the miss logged; answers whether it was heard.
bool FireGuideEvent(std::string_view eventName, PopType type);
// The same for a guide that is posted (delivered on the next frame).
bool PostGuideEvent(std::string_view eventName, PopType type);

}  // namespace tessavel::homepop
