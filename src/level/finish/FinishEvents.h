#pragma once
// Payloads of the finish panels' value events.
#include <cstdint>

#include "engine/assets/Texture2D.h"
#include "engine/core/Object.h"

namespace tessavel {

// "GetAward": a purchase's coins for the coin-award panel, and the coin icon to show
// ("Icon<IconIndex>" of the common atlas).
struct GetCoinRewardData {
    std::int32_t Coin = 0;
    std::int32_t IconIndex = 0;
    // The coins are in the balance already (a purchase writes them with its order): the panel
    // only counts them up.
    bool AlreadyCredited = false;
};

// "NotifySaveImage": the level whose picture the save-picture panel saves; no texture means the
// panel loads it itself.
struct SaveImageData {
    std::int32_t LevelId = 0;
    engine::Ref<engine::Texture2D> Texture;
};

}  // namespace tessavel
