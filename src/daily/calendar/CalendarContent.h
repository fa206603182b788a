#pragma once
// The calendar's code-built templates: the panel "Main/DailyUIPanel", the card "DailyDayItem", the
// deck panel "Main/DailyRefreshUIPanel" and the home button "Home/FunctionBtn/9".
#include "engine/assets/AssetStore.h"

namespace tessavel {

void RegisterDailyCalendarTemplates(engine::AssetStore& store);
// The month picture's two panels (with the calendar's templates).
void RegisterDailyPieceTemplates(engine::AssetStore& store);
// The month list, the month grid and the new month's announcement (with the calendar's templates).
void RegisterDailyPickerTemplates(engine::AssetStore& store);

}  // namespace tessavel
