#pragma once
// What the merge event's progress pass decides apart from its views: the row it opens on and
// whether rows are to be revealed, the list offset of a row, whether a row's lock is in view, the
// pictures' keys, the theme's look, the tips and the countdown; and the claim of one reward, which
// puts the items in the stash with the claim record and the count of rewards still to play in one
// write of the merge record.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "events/loop_merge/NewMergeData.h"
#include "events/loop_merge/ui/NewMergeButtonRules.h"

namespace tessavel {
class NewMergeManager;
}

namespace tessavel::newmergepass {

inline constexpr const char* kPanelName = "NewMergeProgressGiftUIPanel";
inline constexpr float kCellHeight = 234.0f;
inline constexpr float kBarWidth = 246.3f;
inline constexpr int kNotUnlockedTipKey = 4070028;
inline constexpr int kNotBoughtTipKey = 4070029;
inline constexpr int kBuyTipKey = 4070023;
inline constexpr int kBoughtTipKey = 4070024;
inline constexpr int kEndedTipKey = 4070025;
inline constexpr engine::Color kGrey{0x40 / 255.0f, 0x40 / 255.0f, 0x40 / 255.0f, 1.0f};
inline constexpr engine::Color kWarning{0xad / 255.0f, 0x0a / 255.0f, 0x0d / 255.0f, 1.0f};

// One row as the scans see it.
struct RowState {
    bool unlocked = false;  // its target was obtained
    bool reached = false;   // the reached animation played
    bool normal = false;    // free reward claimed
    bool vip = false;       // paid reward claimed
};

// A row's offers show (opaque) only once it is unlocked and reached, each until it is claimed;
// the paid column's lock shows with the paid offer.
struct Offers {
    bool free = false;
    bool paid = false;
};
Offers OffersShown(const RowState& row);

struct Jump {
    int row = 0;
    bool reveal = false;  // some unlocked row is not reached yet
};
// The newest unlocked row not reached yet (reveal); else the newest with something to claim; else
// the row after the last claimed one, at most the last row (0 with no row).
Jump ChooseJump(const std::vector<RowState>& rows, bool bought);

// The content offset that centres `index` in a viewport of `viewport`, kept within the content.
float JumpOffset(int index, float viewport, float content);

// A lock at `lockY` (its centre in the viewport's local space, the viewport's centre at 0) is in
// view unless it lies wholly below or above the viewport.
bool LockInViewport(float lockY, float viewportHeight);

// "…/NewMerge/<theme>/merge<k>_progress_get_<target>", the target written with two digits below 10;
// empty for a theme without a pass.
std::string TargetPictureKey(int theme, int target);
bool HasPass(int theme);

enum class TitleStyle { A, B, C };
enum class TitleEffect { None, Heart, Flower };
struct Look {
    int folder = 0;  // the sprites' folder (20004 wears 20001's)
    TitleStyle style = TitleStyle::A;
    const char* header = "";
    int titleKey = 0;  // 0: the template's text
    TitleEffect effect = TitleEffect::None;
    const char* frame = "";
    const char* boxFrame = "";
    const char* topRibbon = "";
    const char* freeRibbon = "";
    const char* strip = "";
    std::optional<engine::Color> buyTipOutline;
    std::optional<engine::Color> freeTextOutline;
    std::optional<engine::Color> warning;
    float closeUp = 0;
};
const Look* LookFor(int theme);
// "Assets/Textures/Texture/NewMerge/<folder>/<name>".
std::string SpriteKey(int folder, const std::string& name);

int BuyTip(std::int64_t leftMs, bool bought);

// The panel's countdown: the button's texts, grey but for the last day's clock in `warning`.
newmergebtn::Countdown PanelCountdown(std::int64_t leftMs, engine::Color warning);

enum class Claim {
    NotUnlocked,     // tip 4070028
    NotBought,       // tip 4070029, the lock shakes
    AlreadyClaimed,  // nothing
    Claimed,
};
// What a tap on the row's free (`paid` false) or paid reward does; on Claimed the stash cells, the
// claim and the count of pass rewards to play are in the merge record, saved in one write.
Claim ClaimReward(NewMergeManager& merge, const NewMergeProgressGiftData& row, bool paid, bool notify);
// The stash cell of one reward item.
NewMergeCellData RewardCell(int itemId);

}  // namespace tessavel::newmergepass

namespace tessavel::newmergepass {

inline constexpr const char* kGiftPanelName = "NewMergeGiftUIPanel";
inline constexpr const char* kGiftIconPrefix = "Assets/Prefabs/NewMergeGiftIcon_";
inline constexpr const char* kPassIconPrefix = "Assets/Prefabs/NewMergeProgressGiftIcon_";

// The home's pass button: before the end, or while the event is open, as the event is open; after
// the end with the event closed, while boxes or stash items remain and the end icon is kept.
bool PassButtonVisible(std::int64_t now, std::int64_t end, bool open, bool endCanShowIcon, int boxes, int stash);
// Where the theme's animated icon sits under the gift (`pass` false) or pass button.
engine::Vector2 IconPosition(int theme, bool pass);

}  // namespace tessavel::newmergepass
