/*
 * Supplies fallback services that put nothing on screen: tips become log lines, and a level-path
 * load only schedules its callback.
 */
#include "persistence/game/GameDataServices.h"

#include <string>
#include <utility>

#include "framework/DelayTaskManager.h"
#include "framework/LogUtility.h"

namespace tessavel {

void LoggedTips::ShowTip(int localizationKey, TipShowTime) {
    LogUtility::Log("Tip {0}", localizationKey);
}

void LoggedTips::ShowNetworkTip(float screenPosition_x, float screenPosition_y) {
    LogUtility::Log("Network tip at {0},{1}", screenPosition_x, screenPosition_y);
}

void ITips::ShowTextTip(std::string_view text, TipShowTime) {
    LogUtility::Log("Tip \"{0}\"", std::string(text));
}

// The callback never runs inside this call; an empty one is dropped here.
void NoMainLevelPath::LoadData(std::function<void()> callback) {
    if (callback) DelayTaskManager::Instance().DoNextFrame(std::move(callback));
}

}  // namespace tessavel
