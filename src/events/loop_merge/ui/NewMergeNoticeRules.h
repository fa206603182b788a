#pragma once
// How the merge event's notice and opening pop-ups dress themselves for a theme: the title layout
// and its art, the title decoration, the background and border pictures, the title text keys, and
// (the opening pop-up) the countdown set and its colours. Pure tables; the picture names are
// relative to "Assets/Textures/Texture/NewMerge/".
#include <optional>
#include <string>

#include "engine/core/Color.h"

namespace tessavel::newmergenotice {

inline constexpr const char* kPictureFolder = "Assets/Textures/Texture/NewMerge/";
inline constexpr const char* kThemeHeader20006Key = "Assets/Prefabs/NewMergeThemeHeader_20006";
inline constexpr const char* kFixedPicture20006 = "Assets/Textures/Texture/NewMerge/20006/500000011";
inline constexpr int kUnlockedTipKey = 4040155;
inline constexpr int kLockedTipKey = 4040156;  // {0} the unlock level, {1} the opening's colour

enum class Decoration { None, HeartParticle, FlowerTitle };

struct Dressing {
    // The title layout shown (20000 to 20003), 0 for the theme header object (20006).
    int titleLayout = 0;
    std::string titleBgSprite;
    // The title layout's first child's text key ("4070040"), 0 to leave it.
    int titleChildKey = 0;
    Decoration decoration = Decoration::None;
    std::string background;  // with the panel's "_frame_img_01" / "_02" already added
    std::string border;
    int titleKey = 0;
    // The title outline: "#3298CE" on the farm, (0, 0, 0, 0.8) on the others.
    engine::Color titleOutline{0, 0, 0, 0.8f};
    // Themes 20001 to 20005 put the background at the panel's centre.
    bool centreBackground = false;
};
// The theme's dressing; nothing for a theme without one (the panel closes).
std::optional<Dressing> DressingFor(int themeId, bool openPanel);

struct CountdownSet {
    int layout = 20000;           // whose text and hand: 20000 to 20003, 0 the theme header's
    std::string background;       // the countdown plate, empty for none
    bool nativeSize = false;      // the plate takes its picture's size
    engine::Color normal{1, 1, 1, 1};
    engine::Color warning{1, 1, 1, 1};
    engine::Color warningOutline{0, 0, 0, 1};
};
std::optional<CountdownSet> CountdownSetFor(int themeId);

// The notice's tick: the clock of the time left, "00:00:00" once due (`due` then says close).
struct NoticeTick {
    std::string clock;
    bool due = false;
};
NoticeTick NoticeCountdown(std::int64_t leftMs);

}  // namespace tessavel::newmergenotice
