/*
 * Installs the desktop's device-facing objects (bridge, links, clipboard, photo picker,
 * notifications) behind their platform access points, and drives the notifications once per frame.
 * A static holder owns them all, so the installation can be made and undone with or without a
 * composition. Installing always starts by removing the previous set. Removal stops the frame
 * step, clears each borrowed pointer and frees the holder last.
 */
#include "app/compose/DeviceServices.h"

#include "framework/Composition.h"

#include <memory>

#include "gamedata/services/DeviceTools.h"
#include "gamedata/services/NotificationManager.h"
#include "engine/core/Application.h"
#include "engine/ui/RectTransform.h"
#include "framework/DeviceClock.h"
#include "framework/LogUtility.h"
#include "framework/localization/ui/LanguageUIPanel.h"
#include "platform/Clipboard.h"
#include "platform/DeviceBridge.h"
#include "platform/LinkOpener.h"
#include "platform/LocalNotifications.h"
#include "platform/PhotoPicker.h"
#include "platform/ScriptPhotos.h"
#include "platform/desktop/DesktopDeviceBridge.h"
#include "platform/desktop/DesktopPhotoPicker.h"
#include "app/debug/DebugMgr.h"
#include "platform/desktop/SdlClipboard.h"
#include "platform/desktop/LibnotifyNotifications.h"
#include "platform/desktop/SdlLinkOpener.h"

namespace tessavel {

namespace {

// Adapter that lets the language list clear the reminders without knowing the notification
// manager.
class ClearNotificationsOnLanguage final : public ILanguageReminders {
public:
    void ClearReminders() override { NotificationManager::Instance().ClearNotification(); }
};

struct DeviceServices {
    platform::DesktopDeviceBridge bridge;
    platform::SdlLinkOpener links;
    platform::SdlClipboard clipboard{[](const std::string& line) { LogUtility::Log(line); }};
    platform::DesktopPhotoPicker picker;
    // A script's `photo` lines, answered by the picker (developer builds).
    platform::testing::ScriptPhotoQueue scriptPhotos;
    // Held by pointer because it is constructed from settings that depend on the content folder,
    // after the holder itself exists.
    std::unique_ptr<platform::LibnotifyNotifications> notifications;
    ClearNotificationsOnLanguage languageReminders;
    engine::Application::HookId frameHook = 0;
};

std::unique_ptr<DeviceServices>& Current() {
    static std::unique_ptr<DeviceServices> services;
    return services;
}

}  // namespace

void RegisterDeviceServices(Composition& c) {
    c.Subsystem("device");
    InstallDeviceServices(c.folders().content);
    // The removal needs no captured state: it finds the holder through its static and does nothing
    // if it is already empty.
    c.OnDecompose(&RemoveDeviceServices);
}

void InstallDeviceServices(const std::string& contentFolder) {
    RemoveDeviceServices();
    auto s = std::make_unique<DeviceServices>();
    platform::LibnotifySettings settings;
    // The device clock counts milliseconds and the notifications are given seconds: 90,000 becomes
    // 90.
    settings.now = [] { return DeviceClock::Instance().UtcNowMilliseconds() / 1000; };
    settings.log = [](const std::string& line) { LogUtility::Log(line); };
    // Without a content folder the icon map stays empty. With the folder "gen", icon_0 maps to
    // "gen/Sprites/Notification/icon_0.png".
    if (!contentFolder.empty())
        for (const char* icon : {"icon_0", "icon_1"})
            settings.icons[icon] = contentFolder + "/Sprites/Notification/" + icon + ".png";
    s->notifications = std::make_unique<platform::LibnotifyNotifications>(std::move(settings));

    platform::DeviceBridge::Install(&s->bridge);
    platform::LinkOpener::Install(&s->links);
    platform::Clipboard::Install(&s->clipboard);
    platform::PhotoPicker::Install(&s->picker);
    // Set only in developer builds; removal clears it in any build, which changes nothing where it
    // was never set.
    if (DebugMgr::DeveloperBuild()) platform::testing::SetScriptPhotos(&s->scriptPhotos);
    platform::LocalNotifications::Install(s->notifications.get());
    GameTools::Settings().versionText = platform::DesktopDeviceBridge::VersionName();
    LanguagePanelServices::Instance().SetReminders(&s->languageReminders);
    // The step asks for the current notification service on each frame and captures no pointer to
    // this one.
    s->frameHook = engine::Application::Instance().AddFrameHook(
        engine::FramePhase::Update, [] { platform::LocalNotifications::Current().Update(); });
    // The holder changes owner but not address, so the pointers installed above stay good.
    Current() = std::move(s);
}

void RemoveDeviceServices() {
    auto& s = Current();
    if (!s) return;
    // The hook is removed while the service it updates is still installed, so no frame step is
    // left behind once the holder is freed.
    engine::Application::Instance().RemoveFrameHook(s->frameHook);
    LanguagePanelServices::Instance().SetReminders(nullptr);
    platform::LocalNotifications::Install(nullptr);
    platform::testing::SetScriptPhotos(nullptr);
    platform::PhotoPicker::Install(nullptr);
    platform::Clipboard::Install(nullptr);
    platform::LinkOpener::Install(nullptr);
    platform::DeviceBridge::Install(nullptr);
    s.reset();
}

}  // namespace tessavel
