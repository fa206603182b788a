#pragma once
// The small per-theme facts of the two rotating events that code, not art, decides: the opening
// pop-up's text colour, the event item's sprite, the store product of each pack tier, the merge
// event's analytics names and the colours of the event's avatar frame. Every lookup but the frame
// colours reads the running theme from the schedule. A miss logs its line and answers a neutral
// value. Main thread only.
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/BaseMonoBehaviour.h"

namespace tessavel {

class LoopActivityThemeAssets {
public:
    struct AtlasSpriteRef {
        std::string Atlas;
        std::string Name;
    };
    struct HeadFrameColors {
        engine::Color Bg;
        engine::Color Piece;
    };
    enum class WabaoIapTier { Wand1 = 0, Wand2 = 1, Wand2Pre = 2, Wand3 = 3, Wand3Pre = 4 };
    enum class MergeIapTier { Item1 = 0, Item2 = 1, Item2Pre = 2, Item3 = 3, Item3Pre = 4, ProgressGift = 5 };

    static constexpr std::string_view kAtlas = "SpriteAtlas/Common";
    static constexpr std::string_view kProductPrefix = "quorvane.tessavel.";
    static constexpr std::string_view kNeutralOpenColor = "#6A6A6A";

    // The running event's item: the merge item for a merge event, the wand for a dig event, null
    // otherwise (or before the schedule is loaded), without a log line.
    static engine::Sprite* GetLoopActivitySprite();
    static engine::Sprite* GetWabaoMagicSprite();
    static engine::Sprite* GetMergeItemSprite();
    // The sprite names behind them (empty on a miss, logged).
    static AtlasSpriteRef WabaoMagicSpriteRef();
    static AtlasSpriteRef MergeItemSpriteRef();
    static std::string GetWabaoOpenUIColor();
    static std::string GetMergeOpenUIColor();
    static std::string GetWabaoIap(WabaoIapTier tier);
    static std::string GetMergeIap(MergeIapTier tier);
    static std::string GetMergeOpenEvent();
    static std::string GetMergeItemGetEvent();
    // By the given theme; white and white for a theme without colours, not logged.
    static void GetMergeHeadFrameColors(int themeId, engine::Color& bg, engine::Color& piece);
    static void GetWabaoHeadFrameColors(int themeId, engine::Color& bg, engine::Color& piece);
    // An HTML colour text; all four components 0 when it cannot be read.
    static engine::Color Hex(std::string_view hex);

    static const char* TierName(WabaoIapTier tier);
    static const char* TierName(MergeIapTier tier);
    // The theme's enumeration name, or its number for an unknown theme.
    static std::string ThemeName(int themeId);
};

// The header object of a themed event pop-up: its title and countdown plates, the countdown text
// and the clock hand beside it, which the panels take for their countdowns.
class LoopActivityThemeHeader : public BaseMonoBehaviour {
public:
    engine::Ref<engine::Image> titleBgImage;
    engine::Ref<engine::Image> cutdownBgImage;
    engine::Ref<LocalizationText> cutdownText;
    engine::Ref<engine::Transform> timePointer;

    void VisitFields(engine::FieldVisitor& v) override;
};

// Makes LoopActivityThemeHeader known to prefabs and clones.
void RegisterLoopActivityThemeHeader();

}  // namespace tessavel
