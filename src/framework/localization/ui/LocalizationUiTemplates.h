#pragma once
// The templates of the language panel, its rows and the two alert dialogs, built in code:
// "Main/LanguageUIPanel", "Widgets/LanguageItem", "Main/SingleBtnAlertUIPanel" and
// "Main/DoubleBtnAlertUIPanel". Whoever sets the asset store up registers them once.
#include "engine/assets/AssetStore.h"

namespace tessavel {

void RegisterLocalizationUiTemplates(engine::AssetStore& store);

}  // namespace tessavel
