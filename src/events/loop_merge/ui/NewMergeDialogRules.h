#pragma once
// The tables of the merge boards' three overlays: the how-to sheet (its layout and pictures by
// theme, the description sizes by language, the entrance), the forced guide (its steps by theme
// group: masks, sizes, final scales, drag demonstrations, bubble offsets and texts) and the two
// bubble dialogs (their dressing by theme). Pure tables; picture names are relative to
// "Assets/Textures/Texture/NewMerge/" unless they start with "Assets/".
#include <array>
#include <optional>
#include <string>

namespace tessavel {

namespace newmergetip {

inline constexpr const char* kPanelName = "NewMergeTipView";

struct Layout {
    int layout = 20000;    // 20000 to 20003
    int titleKey = 0;      // the layout's first child's text key, 0 to leave it
    int steps = 3;         // 3, or 4 on the farm
    std::array<std::string, 4> images;  // full keys, empty past the steps
    float step3Scale = 1;  // step 3's final scale and description 3's
    float desc3Scale = 1;
};
// The theme's layout and pictures; nothing for a theme outside the merge themes (the sheet closes).
std::optional<Layout> LayoutFor(int themeId);
// The size of descriptions 1 to 3, or 0 to keep the template's: 48 in French and German, 42 in
// Russian, in themes 20001 and 20004 on a screen that is not long.
int DescriptionFontSize(int themeId, int language, bool longScreen);

// One element of the entrance: its final scale, duration and delay, and the fade (0 for none).
struct Entrance {
    float scale, seconds, delay, fadeSeconds, fadeDelay;
};
enum class Element { Step1, Desc1, Arrow1, Step2, Desc2, Arrow2, Step3, Desc3, Arrow3, Desc4, Step4 };
Entrance EntranceOf(Element e, const Layout& layout);
inline constexpr float kTipFadeDelay = 0.8f;
inline constexpr float kTipFadeSeconds = 0.3f;

}  // namespace newmergetip

namespace newmergeguide {

inline constexpr const char* kPanelName = "NewMergeForceGuideUIPanel";
inline constexpr float kMaskStartScale = 20.0f;
inline constexpr float kMaskSeconds = 0.5f;
inline constexpr float kBubbleRaise = 400.0f;
inline constexpr float kFarm103BubbleRaise = 500.0f;

enum class Group { None, Door, Egg, Farm };
Group GroupOf(int themeId);
enum class Mask { Circle, MergeV, MergeH, Single };
enum class Bubble { Show, Hide, Keep };
enum class Drag { None, Horizontal, Vertical };

struct Step {
    Mask mask = Mask::Circle;
    bool sized = false;          // the mask takes `width` x `height`, else the template's size
    float width = 0, height = 0;
    bool payloadScale = false;   // the final scale is the message's `Scale`
    float finalScale = 1;
    Drag drag = Drag::None;
    float halfDistance = 0;      // times the message's `Scale` where `dragScaled`
    bool dragScaled = false;
    Bubble bubble = Bubble::Show;
    float bubbleRaise = kBubbleRaise;
    int textKey = 0;             // 0: no bubble text (step 104)
    std::string colour;          // the colour tag wrapping the format's {0} and {1}, empty for none
    bool skip = false;
};
// The step of the theme's group; nothing for a step the group does not have (the touch blocker
// then stays up).
std::optional<Step> StepFor(int themeId, int step, bool longScreen);
// The text of a step: the plain key, or the format with the colour tag and "</color>".
std::string StepText(const Step& step);

// Drag demonstration timing.
inline constexpr float kDragFirstWait = 0.6f;
inline constexpr float kDragMoveSeconds = 0.5f;
inline constexpr float kDragSecondWait = 0.6f;
inline constexpr float kDragHiddenWait = 1.8f;

}  // namespace newmergeguide

namespace newmergebubble {

inline constexpr const char* kBuyPanelName = "NewMergeBuyBubbleUIPanel";
inline constexpr const char* kPopPanelName = "NewMergePopBubbleUIPanel";
inline constexpr const char* kShopPanel = "ShopUIPanel";
inline constexpr int kPriceKey = 4030030;

enum class Effect { None, Hearts, Flowers };
struct Dressing {
    int header = 20001;  // which header image shows: 20000 to 20003
    std::string headerSprite;
    Effect effect = Effect::None;
    std::string background;
    std::string props;
};
// The theme's dressing (the farm's own too); nothing outside the merge themes (the dialog closes).
std::optional<Dressing> DressingFor(int themeId);

}  // namespace newmergebubble

}  // namespace tessavel
