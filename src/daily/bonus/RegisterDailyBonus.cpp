#include "daily/bonus/RegisterDailyBonus.h"

#include "daily/bonus/DailyBonusContent.h"
#include "engine/assets/AssetStore.h"
#include "framework/Composition.h"

namespace tessavel {

void RegisterDailyBonus(Composition& c) {
    c.Subsystem("daily bonus");
    // "Main/DailyBonusUIPanel", which the home button, the home's pop-up 25 and the shop open by
    // name, and the button the home places in its left column.
    RegisterDailyBonusTemplates(engine::AssetStore::Instance());
}

}  // namespace tessavel
