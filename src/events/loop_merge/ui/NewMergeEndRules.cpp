/*
 * Answers the end pop-up's questions from fixed tables, without touching any node or keeping any
 * state. The panel asks for the theme's dressing first, then turns the merge level into a strip
 * index with StripIndex and feeds that index to GetSliderProgress and GetAnchorX, which must get
 * the same one for bar and strip to match. PayoutFor and RewardText work on the rewards still owed
 * and decide how the panel pays them.
 */
#include "events/loop_merge/ui/NewMergeEndRules.h"

#include <array>
#include <cstdio>

#include "base/data/ItemType.h"

namespace tessavel::newmergeend {

namespace {

// Picks the tables for the bar value and the strip offset. It does not follow the title layout's
// number: 20003 belongs here although its pictures come from the other branch of DressingFor.
bool IsDoorLayout(int theme) {
    return theme == 20001 || theme == 20003 || theme == 20004;
}

}  // namespace

// Fields a case does not set keep the defaults of Dressing, where 0, an empty name or None means
// that the panel skips that part. An unknown theme gives nothing, and the panel then closes
// itself.
std::optional<Dressing> DressingFor(int themeId) {
    Dressing d;
    switch (themeId) {
        case 20000:
            d.titleLayout = 20000;
            d.titleBgSprite = "20000/cm_ribbon_orange";
            d.background = "20000/thanksgiving_frame_img_03";
            d.lastChanceBackground = "20000/thanksgiving_frame_img_02";
            d.lastChanceTipKey = 4050041;
            d.border = "20000/thanksgiving_frame_01";
            d.stripSet = 20000;
            d.iconPrefix = "20000/merge_progress_";
            d.barBack = "20000/thanksgiving_progress_01";
            d.barFront = "20000/thanksgiving_progress_02";
            return d;
        case 20001:
        case 20004: {
            // The two themes share title picture, countdown plate, border and bar. Only the
            // backgrounds, the level icons and the title text differ, and a title key of 0 keeps
            // the text built into the layout.
            d.titleLayout = 20001;
            d.titleBgSprite = "20001/Valentine_header_01";
            d.titleChildKey = themeId == 20004 ? 4070040 : 0;
            d.decoration = Decoration::HeartParticle;
            d.countdownLayout = 20001;
            d.countdownSprite = "20001/Valentine_header_02";
            const std::string own = themeId == 20004 ? "20004/Beauty" : "20001/Valentine";
            d.background = own + "_frame_img_01";
            d.lastChanceBackground = own + "_frame_img_02";
            d.lastChanceTipKey = 4070020;
            d.border = "20001/Valentine_frame_01";
            d.stripSet = 20001;
            d.iconPrefix = themeId == 20004 ? "20004/merge5_progress_" : "20001/merge2_progress_";
            d.barBack = "20001/Valentine_progress_01";
            d.barFront = "20001/Valentine_progress_02";
            d.centreBackground = true;
            return d;
        }
        case 20002:
        case 20003:
        case 20005: {
            struct Row {
                int theme;
                const char* base;
                int layout;
                const char* prefix;
            };
            static constexpr std::array<Row, 3> rows{{{20002, "20002/Easter", 20002, "20002/merge3_progress_"},
                                                      {20003, "20003/Garden", 20003, "20003/merge4_progress_"},
                                                      {20005, "20005/celebration", 20002, "20005/merge6_progress_"}}};
            // The row is chosen by its position, so the order of the table must match this line.
            // Theme 20005 borrows layout 20002 but keeps its own pictures.
            const Row& r = themeId == 20002 ? rows[0] : themeId == 20003 ? rows[1] : rows[2];
            const std::string base = r.base;
            d.titleLayout = r.layout;
            d.titleBgSprite = base + "_header_01";
            d.titleChildKey = themeId == 20005 ? 4080019 : 0;
            d.decoration = themeId == 20003 ? Decoration::FlowerTitle : Decoration::None;
            d.countdownLayout = r.layout;
            d.countdownSprite = base + "_header_02";
            d.countdownNativeSize = themeId == 20005;
            d.background = base + "_frame_img_01";
            d.lastChanceBackground = base + "_frame_img_02";
            d.lastChanceTipKey = 4080017;
            d.border = base + "_frame_01";
            d.stripSet = r.layout == 20003 ? 20003 : 20002;
            d.iconPrefix = r.prefix;
            d.barBack = base + "_progress_01";
            d.barFront = base + "_progress_02";
            d.centreBackground = true;
            return d;
        }
        case 20006:
            // 0 is no layout, so the panel shows none of the built titles and hangs the theme
            // header object on the background instead. centreBackground stays false because the
            // panel gives the background a place of its own for that header.
            d.titleLayout = 0;
            d.decoration = Decoration::ThemeHeader;
            d.background = "20006/dessert_frame_img_01";
            d.lastChanceBackground = "20006/dessert_frame_img_02";
            d.lastChanceTipKey = 4080017;
            d.border = "20006/dessert_frame_01";
            d.stripSet = 20002;
            d.iconPrefix = "20006/merge7_progress_";
            d.barBack = "20006/dessert_progress_01";
            d.barFront = "20006/dessert_progress_02";
            return d;
        default:
            return std::nullopt;
    }
}

// Level numbers are padded to two digits: prefix "20000/merge_progress_", level 3 and not reached
// give "20000/merge_progress_not_03".
std::string IconSprite(const std::string& prefix, int level, bool reached) {
    char n[16];
    std::snprintf(n, sizeof n, "%02d", level);
    return prefix + (reached ? "get_" : "not_") + n;
}

// Levels 0 and 1 both give 1. There is no upper limit here; the two lookups below handle an index
// past their tables.
int StripIndex(int levelIndex) {
    return levelIndex >= 2 ? levelIndex : 1;
}

// The tables begin at index 2, hence the shift by 2, and index 1 falls through to 1. At index 5,
// theme 20001 gives door[3] = 4.71 and theme 20000 gives other[3] = 5.05. The value is in levels,
// not a fraction; the slider divides it by its maximum.
float GetSliderProgress(int themeId, int index) {
    if (themeId < 20000 || themeId > 20006) return 0;
    static constexpr std::array<float, 12> door{1.96f, 2.84f, 3.78f, 4.71f, 5.64f, 6.52f,
                                                7.45f, 8.33f, 9.26f, 10.14f, 11.07f, 12.0f};
    static constexpr std::array<float, 11> other{2.01f, 2.98f, 4.03f, 5.05f, 6.06f, 7.03f,
                                                 8.08f, 9.09f, 10.06f, 11.07f, 12.0f};
    if (IsDoorLayout(themeId)) return index >= 2 && index <= 13 ? door[size_t(index - 2)] : 1;
    return index >= 2 && index <= 12 ? other[size_t(index - 2)] : 1;
}

// The first three levels need no scrolling. From index 4 on, a negative x pulls the strip left
// until the level reached is in view: for theme 20000 at index 6 it is -323 with rewards and -257
// without, so icon 6, at 645 in the content, lands at 322 or 388 of the 720 wide viewport.
float GetAnchorX(int themeId, int index, bool haveReward) {
    if (themeId < 20000 || themeId > 20006) return 0;
    if (index >= 1 && index <= 3) return 0;
    if (index < 4 || index > 13) return 1;
    // Rows 4 to 13: with reward, without, per layout group.
    static constexpr float farm[10][2] = {{-102, -38},  {-213, -156}, {-323, -257}, {-436, -365}, {-547, -483},
                                          {-655, -589}, {-750, -624}, {-750, -624}, {-750, -624}, {1, 1}};
    static constexpr float egg[10][2] = {{-107, -38},  {-214, -156}, {-333, -257}, {-437, -365}, {-546, -483},
                                         {-659, -589}, {-765, -624}, {-777, -624}, {-777, -624}, {1, 1}};
    static constexpr float door[10][2] = {{-102.57f, -40.59f},       {-212.29f, -146.08f},
                                          {-328.8f, -265.3f},        {-438.7f, -374.3f},
                                          {-544.8f, -483.8f},        {-657.5f, -598.9f},
                                          {-766.1f, -708.8f},        {-885.3f, -760.0065f},
                                          {-886.3464f, -760.0065f}, {-886.3464f, -760.0065f}};
    const auto& table = themeId == 20000 ? farm : IsDoorLayout(themeId) ? door : egg;
    return table[index - 4][haveReward ? 0 : 1];
}

// Only the number of entries and the first id count, so two separate coin entries also go to the
// gift box.
Payout PayoutFor(const std::vector<ItemData>& rewards) {
    if (rewards.empty()) return Payout::Nothing;
    if (rewards.size() == 1 && rewards.front().itemId == static_cast<int>(ItemType::Gold)) return Payout::Coins;
    return Payout::GiftBox;
}

// Id 1 with count 50 and id 2 with count 3 give "1_50|2_3", the form PayWithGiftBox passes to
// RewardConfigSet::ParseStr. An empty list gives an empty text.
std::string RewardText(const std::vector<ItemData>& rewards) {
    std::string text;
    for (const ItemData& r : rewards) {
        if (!text.empty()) text += "|";
        text += std::to_string(r.itemId) + "_" + std::to_string(r.itemNum);
    }
    return text;
}

}  // namespace tessavel::newmergeend
