/*
 * Holds the behaviour used when no tip widget or cloud save is installed: tips become log lines,
 * and cloud models are kept in a fixed array indexed by slot. The array stores plain pointers and
 * does not own the models, so a model must stay alive until its slot is cleared or replaced.
 */
#include "gamedata/game/GameDataServices.h"

#include <string>
#include <utility>

#include "base/const/AppConst.h"
#include "framework/LogUtility.h"

namespace tessavel {

void LoggedTips::ShowTip(int localizationKey, TipShowTime) {
    LogUtility::Log("Tip {0}", localizationKey);
}

void LoggedTips::ShowNetworkTip(float screenPosition_x, float screenPosition_y) {
    LogUtility::Log("Network tip at {0},{1}", screenPosition_x, screenPosition_y);
}

void ITips::ShowNetworkTipAtCentre() {
    const engine::Vector2 centre = AppConst::ScreenCenter();
    // Goes through the virtual call, so an installed widget shows this tip its own way.
    ShowNetworkTip(centre.x, centre.y);
}

void ITips::ShowTextTip(std::string_view text, TipShowTime) {
    LogUtility::Log("Tip \"{0}\"", std::string(text));
}

void NoCloudAccount::RegisterServiceModel(ServiceModelSlot slot, IServiceModel* model) {
    const auto index = size_t(slot);
    // The unsigned cast lets one comparison catch both ends: a slot of -1 becomes a huge index,
    // and Count itself is refused too.
    if (index >= models_.size()) {
        LogUtility::LogError("Cloud model slot " + std::to_string(int(slot)) + " is out of range");
        return;
    }
    models_[index] = model;
}

std::vector<IServiceModel*> NoCloudAccount::Models() const {
    std::vector<IServiceModel*> models;
    // Empty slots are skipped, so a position in the result is not a slot number: models in slots 0
    // and 3 come back at 0 and 1.
    for (IServiceModel* model : models_)
        if (model) models.push_back(model);
    return models;
}

}  // namespace tessavel
