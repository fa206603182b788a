/*
 * Returns the localized text of one fixed key, looked up afresh at each call.
 */
#include "framework/extras/PlayerName.h"

#include "framework/localization/LocalizationManager.h"

namespace tessavel::GameTools {

std::string GetRandowmName() {
    return LocalizationManager::Instance().GetLocalizationString(kDefaultPlayerNameKey);
}

}  // namespace tessavel::GameTools
