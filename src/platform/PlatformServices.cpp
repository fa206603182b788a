#include "platform/Clipboard.h"
#include "platform/DeviceBridge.h"
#include "platform/LinkOpener.h"
#include "platform/LocalNotifications.h"
#include "platform/PhotoPicker.h"

namespace platform {

namespace {
template <class I, class Neutral>
struct Installed {
    I* current = nullptr;
    I& get() {
        static Neutral neutral;
        return current ? *current : neutral;
    }
};
Installed<IDeviceBridge, NoDeviceBridge> g_bridge;
Installed<ILinkOpener, NoLinkOpener> g_links;
Installed<IPhotoPicker, NoPhotoPicker> g_picker;
Installed<ILocalNotifications, NoLocalNotifications> g_notifications;
Installed<IClipboard, KeptClipboard> g_clipboard;
}  // namespace

IDeviceBridge& DeviceBridge::Current() {
    return g_bridge.get();
}
void DeviceBridge::Install(IDeviceBridge* bridge) {
    g_bridge.current = bridge;
}
ILinkOpener& LinkOpener::Current() {
    return g_links.get();
}
void LinkOpener::Install(ILinkOpener* opener) {
    g_links.current = opener;
}
IPhotoPicker& PhotoPicker::Current() {
    return g_picker.get();
}
void PhotoPicker::Install(IPhotoPicker* picker) {
    g_picker.current = picker;
}
ILocalNotifications& LocalNotifications::Current() {
    return g_notifications.get();
}
void LocalNotifications::Install(ILocalNotifications* service) {
    g_notifications.current = service;
}

IClipboard& Clipboard::Current() {
    return g_clipboard.get();
}
void Clipboard::Install(IClipboard* clipboard) {
    g_clipboard.current = clipboard;
}

}  // namespace platform
