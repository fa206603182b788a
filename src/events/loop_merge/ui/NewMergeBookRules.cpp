/*
 * Answers the book's questions about themes, items and rewards as functions that depend on their
 * arguments alone and keep no state. Most of them branch on the theme, because themes differ in
 * pictures, scroll stops and marks. An empty optional means there is no rule for the case, so the
 * caller has to test for it before using the value.
 */
#include "events/loop_merge/ui/NewMergeBookRules.h"

#include "base/data/ItemType.h"
#include "events/loop_merge/LoopActivityData.h"
#include "events/loop_merge/NewMergeThemeRules.h"

namespace tessavel::newmergebook {

namespace {

// These are the kinds whose itemNum WithEventRewards replaces with an id from the activity row, so
// it is not an amount for them.
bool IsEventReward(int itemId) {
    return itemId == int(ItemType::Head) || itemId == int(ItemType::HeadFrame) ||
           itemId == int(ItemType::Gallery);
}

}  // namespace

std::string CoinSkeletonKey(int themeId) {
    return "Spines/NewMerge/" + std::to_string(themeId) + "/ani_book_coin";
}

// Theme 20004 gets the folder and picture prefix of 20001 and differs from it in one number only,
// so new art for 20001 changes both.
std::optional<Dressing> DressingFor(int themeId) {
    switch (themeId) {
        case 20000:
            return Dressing{20000, "thanksgiving_picture_", 0, 0, "#AB4F25", "#AC4600", "#FFF2B8", "#974A2F",
                            ""};
        case 20001:
            return Dressing{
                20001, "Valentine_picture_", 1, 4070011, "#be2e6e", "#b80052", "#ffffff", "#b80052", ""};
        case 20002:
            return Dressing{20002, "Easter_picture_", 2, 0, "#a14b0e", "#b5342f", "#ffffff", "#8e2925", ""};
        case 20003:
            return Dressing{20003, "Garden_picture_", 3, 0, "#2a5e2e", "#b84a00", "#ffffff", "#387335", ""};
        case 20004:
            return Dressing{
                20001, "Valentine_picture_", 1, 4070043, "#be2e6e", "#b80052", "#ffffff", "#b80052", ""};
        case 20005:
            return Dressing{
                20005,    "celebration_picture_", 2, 4080022, "#950100", "#b5342f", "#ffffff", "#ffffff",
                "#950100"};
        case 20006:
            return Dressing{20006,     "dessert_picture_", 2,         4080030,  "#950100",
                            "#b5342f", "#ffffff",          "#ffffff", "#aa0257"};
        default:
            return std::nullopt;
    }
}

std::string SpriteKey(const Dressing& d, const std::string& suffix) {
    return std::string(kPictureRoot) + std::to_string(d.folder) + "/" + d.prefix + suffix;
}

// Multiplying before dividing keeps the whole-number maths from dropping the fraction. With
// lengths of 40 to 400, say, 3 of 8 gives 40 + 3 * 360 / 8 = 175. Nothing collected gives 0, not
// the minimum, and collected must not exceed count or the bar outgrows its groove.
int BarWidth(int collected, int count) {
    if (collected <= 0 || count <= 0) return 0;
    return ProgressMinLength + collected * (ProgressMaxLength - ProgressMinLength) / count;
}

std::optional<float> ScrollOffset(int themeId, int block, bool longScreen) {
    if (block < 0) return std::nullopt;
    if (themeId == newmerge::kFarmTheme) {
        static constexpr float kFarm[] = {0, 352, 814, 1168, 1168};
        if (block >= 5) return std::nullopt;
        return kFarm[block];
    }
    // Long screens have two stops and no upper limit: blocks 0 and 1 stay at the top, and every
    // later one uses 292. The other tables end, so their index is checked first.
    if (longScreen) return block <= 1 ? 0.0f : 292.0f;
    static constexpr float kOthers[] = {0, 386, 482};
    if (block >= 3) return std::nullopt;
    return kOthers[block];
}

bool ShowsHighestMark(int themeId, int id, bool highest) {
    if (!highest) return false;
    return !(newmerge::IsEggTheme(themeId) && id >= 22 && id <= 25);
}

bool ShowsArrow(int themeId, int type, bool last) {
    if (last) return false;
    return !(themeId == newmerge::kFarmTheme && type == 5);
}

const char* CoinIdle(bool arrow) {
    return arrow ? "idle" : "idle2";
}

const char* CoinClick(bool arrow) {
    return arrow ? "click" : "click2";
}

// On a door theme a highest item of type 2 gets the tip even below maxLevel, while one of type 3
// does not. Themes outside the three groups get no answer, which is not the same as false.
std::optional<bool> NewItemTipShows(int themeId, int id, int type, bool highest, int maxLevel) {
    const bool top = id == maxLevel;
    if (themeId == newmerge::kFarmTheme) return top;
    if (newmerge::IsDoorTheme(themeId)) return top || (highest && type == 2);
    if (newmerge::IsEggTheme(themeId)) return top || (highest && (type == 2 || (type == 3 && id == 26)));
    return std::nullopt;
}

bool NewItemShowsHighest(int themeId, int id, bool highest) {
    return highest && !(newmerge::IsEggTheme(themeId) && id == 22);
}

// Works on a copy, so the configured rewards keep their values. A gallery reward with PictureId 12
// comes out with itemNum 12; with a null row the copy is returned unchanged.
std::vector<ItemData> WithEventRewards(const std::vector<ItemData>& rewards, const LoopActivityData* row) {
    std::vector<ItemData> out = rewards;
    if (!row) return out;
    for (ItemData& r : out) {
        if (r.itemId == int(ItemType::Gallery))
            r.itemNum = row->PictureId;
        else if (r.itemId == int(ItemType::HeadFrame))
            r.itemNum = row->HeadFrameId;
        else if (r.itemId == int(ItemType::Head))
            r.itemNum = row->HeadId;
    }
    return out;
}

// Rewards (3, 5) and (7, 1) become "3_5|7_1", and an empty list an empty text.
std::string RewardText(const std::vector<ItemData>& rewards) {
    std::string text;
    for (const ItemData& r : rewards) {
        if (!text.empty()) text += "|";
        text += std::to_string(r.itemId) + "_" + std::to_string(r.itemNum);
    }
    return text;
}

// A lone event reward still goes to the gift box, as does any list of two or more. The empty test
// has to come first because front() needs an element.
TypeRewardWay WayFor(const std::vector<ItemData>& rewards) {
    if (rewards.empty()) return TypeRewardWay::Nothing;
    if (rewards.size() == 1 && !IsEventReward(rewards.front().itemId)) return TypeRewardWay::SingleAward;
    return TypeRewardWay::GiftBox;
}

}  // namespace tessavel::newmergebook
