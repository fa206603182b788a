#pragma once
// The board core's question to the in-level screen on show: whether it may show an area's
// completion now. Asks "GameUIPanel" when it is shown, else "GameForRoundUIPanel"; with neither
// shown the answer is no. Installed by the composition. Main thread only.
#include "board/core/LevelFlowServices.h"

namespace tessavel {

class InLevelScreensAnswer final : public IInLevelScreens {
public:
    bool CanShowAreaComplete() const override;
};

}  // namespace tessavel
