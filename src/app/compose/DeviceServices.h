#pragma once
// The desktop's device services, installed for the composed game: the device bridge, the link
// opener, the file chooser and the notification service (with its per-frame step and the
// reminder icons of the generated content), and the language list's hold on the reminders.
#include <string>

namespace tessavel {

class Composition;

// Installs them for the composed game and removes them when it is decomposed.
void RegisterDeviceServices(Composition& c);

// `contentFolder` holds the generated "Sprites/Notification/icon_*.png".
void InstallDeviceServices(const std::string& contentFolder);
void RemoveDeviceServices();

}  // namespace tessavel
