#pragma once
// One reward item on screen: its icon from the common atlas and "+count", or the unlimited badge
// for the unlimited previews and areas.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "framework/localization/LocalizationText.h"

namespace tessavel {

class ItemNum : public engine::Behaviour {
public:
    static constexpr std::string_view IconAtlas = "SpriteAtlas/Common";

    engine::Ref<LocalizationText> itemNumText;
    engine::Ref<engine::Image> itemIcon;
    // Optional.
    engine::Ref<engine::GameObject> unLimitState;
    int itemId = 0;
    int itemNumValue = 0;

    void SetData(int itemId, int itemNum);

    static bool IsUnlimited(int itemId) { return itemId == 1002 || itemId == 1004; }
    // "Coin" for coins, else "GamePropIcon" and the id (the limited item's id for an unlimited one).
    static std::string IconSpriteName(int itemId);
};

}  // namespace tessavel
