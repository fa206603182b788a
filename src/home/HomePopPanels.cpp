/*
 * Opens a pop-up's panel behind the touch blocker, or sends its guide's event, and takes the type
 * off the queue when that cannot be done. The callbacks carry their own copies because the panel
 * opens after OpenPopPanel has returned.
 */
#include "home/HomePopPanels.h"

#include <utility>

#include "framework/EventManager.h"
#include "framework/LogUtility.h"

namespace tessavel::homepop {

void ShowTouchBlocker() { UIManager::Instance().ShowPanel(kIgnoreTouchPanel, {}, false); }

void RemoveTouchBlocker() { UIManager::Instance().RemovePanel(kIgnoreTouchPanel, {}, false); }

void OpenPopPanel(PopPanelRequest request) {
    UIManager& ui = UIManager::Instance();
    const bool blocker = request.blocker;
    if (blocker) ShowTouchBlocker();
    auto shown = [blocker, shown = std::move(request.shown)] {
        if (blocker) RemoveTouchBlocker();
        if (shown) shown();
    };
    // `panel` is copied, not moved, because request.panel is still needed for the call below.
    auto failed = [blocker, panel = request.panel, type = request.type, failed = std::move(request.failed)] {
        LogUtility::LogError("Home pop-up " + std::to_string(int(type)) + ": \"" + panel +
                             "\" could not be opened; the pop-up is dropped");
        if (blocker) RemoveTouchBlocker();
        // None stands for a panel opened without a queue entry, so there is nothing to remove.
        if (type != PopType::None) PopQueueManager::Instance().RemovePopType(type);
        if (failed) failed();
    };
    ui.ShowPanelAsync(request.panel, std::move(shown), request.withAnim, request.data, std::move(request.closed),
                      std::move(request.created), std::move(request.boolClosed), std::move(failed));
}

namespace {

// Must run before the event goes out: without a listener, nothing would later remove the type from
// the queue.
bool Heard(std::string_view eventName, PopType type) {
    if (EventManager::Instance().HasObjectEvent(eventName)) return true;
    LogUtility::LogError("Home pop-up " + std::to_string(int(type)) + ": nobody listens for \"" +
                         std::string(eventName) + "\"; the pop-up is dropped");
    if (type != PopType::None) PopQueueManager::Instance().RemovePopType(type);
    return false;
}

}  // namespace

bool FireGuideEvent(std::string_view eventName, PopType type) {
    if (!Heard(eventName, type)) return false;
    EventManager::Instance().FireNameEvent(eventName);
    return true;
}

// The listener is looked for now, not at delivery, so true means it was there when the event was
// posted.
bool PostGuideEvent(std::string_view eventName, PopType type) {
    if (!Heard(eventName, type)) return false;
    EventManager::Instance().PostNameEvent(eventName);
    return true;
}

}  // namespace tessavel::homepop
