#pragma once
// Rebuilding the home screen from new data without a restart (after a cloud save was restored):
// make sure the running timed event's resources and the current decoration scene are present,
// then tear the home down, empty the caches and pools and open a fresh one. All report through
// callbacks.
#include <functional>

namespace tessavel::GameTools {

// callback(true) at once without a timed event (or for one without a downloaded theme); otherwise
// the event's resource outcome, later.
void CheckDownloadLoopActivityRes(std::function<void(bool)> callback);
// callback(true) once the home was rebuilt; callback(false) when the scene download failed (the
// home is then left as it was). Scenes 1 and 2 ship with the game and are never downloaded here.
void ReEnterMainPanel(std::function<void(bool)> callback);
// Removes the home panel, releases the decoration scene, and 0.1 s later empties the pools and
// caches and leaves through the level exit, which opens a new home panel and calls back.
void ChanageToNewMainPanel(std::function<void()> callback);

}  // namespace tessavel::GameTools
