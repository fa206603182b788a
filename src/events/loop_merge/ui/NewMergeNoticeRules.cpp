/*
 * Looks a theme id up in two switch tables and returns the art, text keys and colours the pop-ups
 * apply, and turns a time left into the notice's clock. Each call builds a fresh value and keeps
 * no state. An unlisted theme gives an empty optional, on which the panel closes. Both tables
 * cover 20000 to 20006, and a new theme needs a case in each for the opening pop-up to stay open.
 */
#include "events/loop_merge/ui/NewMergeNoticeRules.h"

#include "events/loop_merge/LoopActivityThemeAssets.h"
#include "framework/TimeUtility.h"

namespace tessavel::newmergenotice {

namespace {

engine::Color Hex(const char* hex) {
    return LoopActivityThemeAssets::Hex(hex);
}

// The suffix picks the panel's picture: "20003/Garden" becomes "20003/Garden_frame_img_02" for the
// opening and "_01" for the notice. Fields without a parameter here keep their Dressing defaults
// until the case sets them.
Dressing Make(int layout, const char* titleBg, Decoration d, const std::string& base, const char* border, int key,
              bool open) {
    Dressing r;
    r.titleLayout = layout;
    r.titleBgSprite = titleBg;
    r.decoration = d;
    r.background = base + (open ? "_frame_img_02" : "_frame_img_01");
    r.border = border;
    r.titleKey = key;
    return r;
}

}  // namespace

std::optional<Dressing> DressingFor(int themeId, bool open) {
    Dressing d;
    switch (themeId) {
        case 20000:
            d = Make(20000, "20000/cm_ribbon_orange", Decoration::None, "20000/thanksgiving",
                     "20000/thanksgiving_frame_01", 4050002, open);
            // Returning here rather than breaking skips the centring below, so the background
            // keeps its own place.
            d.titleOutline = Hex("#3298CE");
            return d;
        case 20001:
            d = Make(20001, "20001/Valentine_header_01", Decoration::HeartParticle, "20001/Valentine",
                     "20001/Valentine_frame_01", 4070001, open);
            break;
        case 20002:
            d = Make(20002, "20002/Easter_header_01", Decoration::None, "20002/Easter", "20002/Easter_frame_01",
                     4080001, open);
            break;
        case 20003:
            d = Make(20003, "20003/Garden_header_01", Decoration::FlowerTitle, "20003/Garden",
                     "20003/Garden_frame_01", 4070032, open);
            break;
        case 20004:
            // Borrows layout, header and border from 20001 and brings its own background, so the
            // layout's child text needs its own key too.
            d = Make(20001, "20001/Valentine_header_01", Decoration::HeartParticle, "20004/Beauty",
                     "20001/Valentine_frame_01", 4070041, open);
            d.titleChildKey = 4070040;
            break;
        case 20005:
            d = Make(20002, "20005/celebration_header_01", Decoration::None, "20005/celebration",
                     "20005/celebration_frame_01", 4080020, open);
            d.titleChildKey = 4080019;
            break;
        case 20006:
            d = Make(0, "", Decoration::None, "", "20006/dessert_frame_01", 4080028, open);
            // The dessert theme keeps one background for both panels.
            d.background = "20006/dessert_frame_img_01";
            return d;
        default:
            return std::nullopt;
    }
    d.centreBackground = true;
    return d;
}

std::optional<CountdownSet> CountdownSetFor(int themeId) {
    CountdownSet c;
    const engine::Color red = Hex("#ad0a0d"), dark = Hex("#66140C");
    switch (themeId) {
        case 20000:
            // The initialiser is positional: layout, plate, native size, normal, warning, warning
            // outline. An empty plate name leaves the plate's picture as it is.
            c = {20000, "", false, Hex("#404040"), red, dark};
            return c;
        case 20001:
        case 20004:
            c = {20001, "20001/Valentine_header_02", false, {1, 1, 1, 1}, red, dark};
            return c;
        case 20002:
            c = {20002, "20002/Easter_header_02", false, {1, 1, 1, 1}, red, dark};
            return c;
        case 20003:
            c = {20003, "20003/Garden_header_02", false, {1, 1, 1, 1}, red, dark};
            return c;
        case 20005:
            // Text is white before and during the warning, so only the outline colour can mark the
            // change.
            c = {20002, "20005/celebration_header_02", true, {1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}};
            return c;
        case 20006:
            c = {0, "", false, {1, 1, 1, 1}, Hex("#e11111"), {1, 1, 1, 1}};
            return c;
        default:
            return std::nullopt;
    }
}

NoticeTick NoticeCountdown(std::int64_t leftMs) {
    // Whole seconds are cut, not rounded: 1999 ms shows one second, and 1 to 999 ms show zero
    // without being due. Due needs 0 or less.
    if (leftMs <= 0) return {TimeUtility::FormatTime1(0), true};
    return {TimeUtility::FormatTime1(leftMs / 1000), false};
}

}  // namespace tessavel::newmergenotice
