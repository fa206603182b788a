#pragma once
// The app shell: the sounds and music, the network clock, the vibration, the settings panel and the
// system dialogs, and the way home from a level.
namespace tessavel {

class Composition;

void RegisterAppShell(Composition& c);

}  // namespace tessavel
