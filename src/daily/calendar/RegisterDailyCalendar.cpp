/*
 * Registers the daily calendar's templates with the asset store, then gives the home services the
 * answer object that the composition makes for them.
 */
#include "daily/calendar/RegisterDailyCalendar.h"

#include "daily/calendar/CalendarContent.h"
#include "daily/calendar/FunctionBtnDaily.h"
#include "engine/assets/AssetStore.h"
#include "home/HomePanelServices.h"

namespace tessavel {

void RegisterDailyCalendar(Composition& c) {
    c.Subsystem("daily calendar");
    RegisterDailyCalendarTemplates(engine::AssetStore::Instance());
    HomePanelServices::Instance().SetDaily(&c.Make<DailyHomeAnswer>());
}

}  // namespace tessavel
