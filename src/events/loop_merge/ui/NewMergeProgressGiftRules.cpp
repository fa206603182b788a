/*
 * Decides what the pass shows and does, mostly as functions of plain values that hold no state.
 * ClaimReward is the exception: it reads and changes the merge record through the manager. The
 * theme functions share one range check, HasPass, which also guards the index into the table of
 * looks; a look's names become sprite keys through SpriteKey and its folder.
 */
#include "events/loop_merge/ui/NewMergeProgressGiftRules.h"

#include <algorithm>

#include "events/loop_merge/NewMergeManager.h"

namespace tessavel::newmergepass {

namespace {

// 0x8e3001 gives 142, 48 and 1 over 255, fully opaque.
constexpr engine::Color Hex(unsigned rgb) {
    return {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f, 1.0f};
}

// Indexed by theme minus 20001, so the order matters and a new theme needs both a row here and a
// wider HasPass. The folder is not the theme: the fourth row serves 20004 with 20001's art and a
// title key of its own. Empty braces leave a colour unset.
const Look kLooks[] = {
    {20001, TitleStyle::A, "Valentine_header_01", 0, TitleEffect::Heart, "Valentine_frame_02", "Valentine_frame_01 1",
     "Valentine_ribbon_01", "Valentine_ribbon_02", "Valentine_strip_01", {}, {}, {}, 0},
    {20002, TitleStyle::B, "Easter_header_01", 0, TitleEffect::None, "Easter_frame_02", "Easter_frame_01 1",
     "Easter_ribbon_01", "Easter_ribbon_02", "Easter_strip_01", Hex(0x8e3001), {}, {}, 0},
    {20003, TitleStyle::C, "Garden_header_01", 0, TitleEffect::Flower, "Garden_frame_02", "Garden_frame_01 1",
     "Garden_ribbon_01", "Garden_ribbon_02", "Garden_strip_01", Hex(0x952900), Hex(0x8e3001), {}, 0},
    {20001, TitleStyle::A, "Valentine_header_01", 4070040, TitleEffect::Heart, "Valentine_frame_02",
     "Valentine_frame_01 1", "Valentine_ribbon_01", "Valentine_ribbon_02", "Valentine_strip_01", {}, {}, {}, 0},
    {20005, TitleStyle::B, "celebration_header_01", 4080019, TitleEffect::None, "celebration_frame_02",
     "celebration_frame_01_blue", "celebration_ribbon_01", "celebration_ribbon_02", "celebration_strip_01",
     Hex(0x952900), {}, {}, 68},
    {20006, TitleStyle::B, "dessert_header_01", 4080027, TitleEffect::None, "dessert_frame_02",
     "dessert_frame_01_magenta", "dessert_ribbon_01", "dessert_ribbon_02", "dessert_strip_01", Hex(0xb71a6f), {},
     Hex(0xee3939), 68},
};

// With the free reward claimed and the paid one not, a row counts only once the pass is bought.
bool HasSomethingToClaim(const RowState& r, bool bought) {
    return r.unlocked && (!r.normal || (bought && !r.vip));
}

}  // namespace

bool HasPass(int theme) {
    return theme >= 20001 && theme <= 20006;
}

// Null for a theme outside the range, so callers must check. The pointer is into a static table
// and stays valid.
const Look* LookFor(int theme) {
    return HasPass(theme) ? &kLooks[theme - 20001] : nullptr;
}

std::string SpriteKey(int folder, const std::string& name) {
    return "Assets/Textures/Texture/NewMerge/" + std::to_string(folder) + "/" + name;
}

// The folder is the theme itself, not its look's folder. Theme 20003 with target 7 gives
// "20003/merge4_progress_get_07" under the NewMerge folder.
std::string TargetPictureKey(int theme, int target) {
    if (!HasPass(theme)) return {};
    const std::string id = (target < 10 ? "0" : "") + std::to_string(target);
    return SpriteKey(theme, "merge" + std::to_string(theme - 20001 + 2) + "_progress_get_" + id);
}

Jump ChooseJump(const std::vector<RowState>& rows, bool bought) {
    Jump jump;
    const int n = int(rows.size());
    // The scan runs on after its first hit, but the reveal flag keeps the row from being
    // overwritten, so the newest one stands.
    for (int i = n - 1; i >= 0; --i)
        if (rows[size_t(i)].unlocked && !rows[size_t(i)].reached) {
            if (!jump.reveal) jump.row = i;
            jump.reveal = true;
        }
    if (jump.reveal) return jump;
    for (int i = n - 1; i >= 0; --i)
        if (HasSomethingToClaim(rows[size_t(i)], bought)) {
            jump.row = i;
            return jump;
        }
    int lastClaimed = -1;
    for (int i = n - 1; i >= 0 && lastClaimed < 0; --i)
        if (rows[size_t(i)].normal || rows[size_t(i)].vip) lastClaimed = i;
    // With rows 0 to 2 of 5 claimed this gives 3; with none claimed, 0. For an empty list the
    // inner minimum is -1, which the outer maximum lifts to 0.
    jump.row = std::max(0, std::min(lastClaimed + 1, n - 1));
    return jump;
}

// With a viewport of 1010, row 1 gives -154 and so 0, and row 5 gives 782. With 20 rows the
// content is 4680, so row 19's 4058 is cut to 3670. Content shorter than the viewport gives 0.
float JumpOffset(int index, float viewport, float content) {
    float offset = float(index) * kCellHeight - viewport / 2.0f + kCellHeight / 2.0f;
    if (offset < 0) return 0;
    const float most = std::max(0.0f, content - viewport);
    return std::min(offset, most);
}

// For a height of 1010 the lock counts as in view from -539 to 557, both ends included.
bool LockInViewport(float lockY, float viewportHeight) {
    const float y = lockY - 9.0f;
    return !(y + 43.0f < -viewportHeight / 2.0f || y - 43.0f > viewportHeight / 2.0f);
}

// The end outranks the purchase: at 0 ms left even a buyer gets the ended tip.
int BuyTip(std::int64_t leftMs, bool bought) {
    if (leftMs < 1) return kEndedTipKey;
    return bought ? kBoughtTipKey : kBuyTipKey;
}

newmergebtn::Countdown PanelCountdown(std::int64_t leftMs, engine::Color warning) {
    newmergebtn::Countdown c = newmergebtn::ToEnd(leftMs);
    c.color = c.over || c.daysHours ? kGrey : warning;
    return c;
}

NewMergeCellData RewardCell(int itemId) {
    NewMergeCellData cell;
    cell.AreaId = 1;
    cell.CoverCount = 0;
    cell.ItemId = itemId;
    cell.Unlock = true;
    cell.Time = 0;
    cell.GetAwardCount = 0;
    cell.WaitJumpCount = 0;
    cell.HaveContainInfo = false;
    return cell;
}

// The checks run in this order, so a paid reward on a locked row answers NotUnlocked even when the
// pass is not bought. Nothing is changed before all of them pass.
Claim ClaimReward(NewMergeManager& merge, const NewMergeProgressGiftData& row, bool paid, bool notify) {
    if (!merge.CheckUnlock(row.Target)) return Claim::NotUnlocked;
    if (paid && !merge.HaveBuyProgressVip()) return Claim::NotBought;
    NewMergeProgressGetAwardData claim = merge.GetProgressGiftDataSaveData(row.Target);
    if (paid ? claim.VipGetAward : claim.NormalGetAward) return Claim::AlreadyClaimed;
    const int item = paid ? row.VipAwardType : row.NormalAwardType;
    const int count = paid ? row.VipAwardCount : row.NormalAwardCount;
    // Every change below arms the record's one pending write: the items, the claim and the count
    // land together or not at all.
    for (int i = 0; i < count; ++i) merge.AddSaveCellData(RewardCell(item), notify);
    (paid ? claim.VipGetAward : claim.NormalGetAward) = true;
    // The flag was set on a local copy, so the claim counts only once it is written back here.
    merge.UpdateProgressGiftSave(row.Target, claim);
    // Counts items, not claims: a reward of 3 adds three cells and raises this by 3.
    merge.SetProgressAwardCount(merge.ProgressAwardCount() + count);
    return Claim::Claimed;
}

}  // namespace tessavel::newmergepass

namespace tessavel::newmergepass {

// The purchase plays no part: an open row with its free reward claimed still shows the paid offer.
Offers OffersShown(const RowState& row) {
    const bool open = row.unlocked && row.reached;
    return {open && !row.normal, open && !row.vip};
}

// A moment equal to the end already counts as after it. Before the end a closed event hides the
// button, whatever is left in boxes or stash.
bool PassButtonVisible(std::int64_t now, std::int64_t end, bool open, bool endCanShowIcon, int boxes, int stash) {
    if (now < end || open) return open;
    return endCanShowIcon && (boxes > 0 || stash > 0);
}

// A theme without a pass gets the origin. Under the pass button only 20006 differs from the common
// -22; under the gift button 20001, 20003 and 20004 take the default.
engine::Vector2 IconPosition(int theme, bool pass) {
    if (!HasPass(theme)) return {0, 0};
    if (pass) return theme == 20006 ? engine::Vector2{0, -8} : engine::Vector2{0, -22};
    switch (theme) {
        case 20002: return {0, -18};
        case 20005: return {18, -18};
        case 20006: return {0, -10};
        default: return {0, -22};
    }
}

}  // namespace tessavel::newmergepass
