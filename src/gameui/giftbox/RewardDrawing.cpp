/*
 * Turns a reward's item id and count into a plain description of how to show it, and pays it out.
 * The gift-box view and the tooltip row each have a drawing function and a count-text function;
 * they touch no scene object, so the views apply the result themselves. Payment goes either to an
 * event's count through RewardViewServices or to the player's record through GameDataManager. The
 * item id selects the case everywhere, and for avatars, frames and decorations the count is a
 * picture number rather than an amount.
 */
#include "gameui/giftbox/RewardDrawing.h"

#include "framework/localization/LocalizationManager.h"
#include "gameui/giftbox/RewardViewServices.h"
#include "base/data/ItemType.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/records/UserData.h"

namespace tessavel {

namespace {

constexpr int kGold = 0, kHead = 10, kHeadFrame = 11, kWand = 12, kGallery = 13, kMergeBox = 14;
constexpr int kDecoration = 16, kDailyPiece = 17;

RewardIcon Common(std::string sprite) {
    return {kCommonAtlas, std::move(sprite)};
}
RewardIcon Picture(std::string key) {
    return {"", std::move(key)};
}

std::string Localized(int key) {
    return LocalizationManager::Instance().GetLocalizationString(key);
}

// Maps the two unlimited items to the ordinary items whose picture they borrow. Callers compare
// the result with the input to recognise an unlimited item, so a new mapping here also brings the
// marker and drops the count text in the tooltip.
int DrawnItem(int itemId) {
    if (itemId == static_cast<int>(ItemType::MonoTypeUnLimit)) return 2;
    if (itemId == static_cast<int>(ItemType::AreaUnUnlimit)) return 4;
    return itemId;
}

}  // namespace

// Fields a case leaves alone keep the RewardDrawing defaults, so an unset scale or font size means
// the view's own layout stays. Count is used only by avatars, frames and decorations, where it
// completes the sprite name: item 10 with count 3 gives "Head/head_3".
RewardDrawing SingleRewardDrawing(int itemId, int count, int goldIconIndex, bool inChristmas) {
    RewardDrawing d;
    auto& services = RewardViewServices::Instance();
    switch (itemId) {
        case kGold:
            if (inChristmas) {
                d.icon = Common("Icon" + std::to_string(goldIconIndex));
                d.iconScale = (goldIconIndex == 1 || goldIconIndex == 2) ? 0.8f : 0.7f;
                d.countRaise = 20;
                d.fontSize = 90;
            } else {
                d.icon = Common("Coin");
                d.iconScale = 1.4f;
            }
            break;
        case kHead:
            d.icon = Picture("Head/head_" + std::to_string(count));
            d.iconShown = false;
            d.headBgShown = true;
            if (inChristmas) {
                d.headBgScale = 1.1f;
                // SingleRewardCountText does not know the look and still returns a text for an
                // avatar, so this flag is what tells the view to hide it.
                d.countShown = false;
            }
            break;
        case kHeadFrame:
            d.icon = Picture("Head/headFrame_" + std::to_string(count));
            d.iconShown = false;
            d.headBgShown = true;
            d.framePartsShown = true;
            d.countShown = false;
            break;
        case kWand:
            // The event names its own picture, so the result depends on what the dig service
            // answers at the time of drawing.
            d.icon = Picture(services.dig().WandSpriteKey());
            d.iconScale = 1.0f;
            break;
        case kGallery:
            if (inChristmas) {
                d.icon = Common("IconPicture_02");
                d.iconScale = 1.0f;
                d.countShown = false;
            } else {
                d.icon = Common("IconPicture");
                d.iconScale = 1.7f;
            }
            break;
        case kMergeBox:
            d.icon = Picture(services.loopMerge().MergeItemSpriteKey());
            d.iconScale = 1.0f;
            break;
        case kDecoration:
            // The zero is part of the fixed prefix, so count 3 gives "dice_icon_03".
            d.icon = {kChristmasAtlas, "dice_icon_0" + std::to_string(count)};
            d.iconScale = 1.5f / 0.86f;
            d.countShown = false;
            break;
        case kDailyPiece:
            d.icon = {kDailyAtlas, "IconFragments_02"};
            d.iconScale = 0.8f;
            break;
        default:
            // Unlimited items are not mapped to their ordinary ones here, unlike in the tooltip:
            // the id goes into the name as it is.
            d.icon = Common("IconProp_" + std::to_string(itemId));
            if (inChristmas) {
                d.iconScale = 1.0f;
                d.countRaise = 20;
                d.fontSize = 90;
            } else {
                d.iconScale = 0.8f;
            }
            break;
    }
    return d;
}

std::string SingleRewardCountText(int itemId, int count) {
    switch (itemId) {
        case kDecoration:
            return "";
        case kGallery:
            // One picture is announced whatever the count says.
            return "+1";
        case kHead:
            return Localized(kHeadCountTextKey);
        case kHeadFrame:
            return Localized(kFrameCountTextKey);
        default:
            return "+" + std::to_string(count);
    }
}

RewardDrawing OneRewardTipDrawing(const RewardConfig& reward, bool inChristmas) {
    RewardDrawing d;
    const int item = DrawnItem(reward.itemId);
    d.unlimitedMarker = item != reward.itemId;
    // Switches on the mapped item, so an unlimited item takes the default case and gets the little
    // icon of item 2 or 4.
    switch (item) {
        case kGold:
            if (inChristmas) {
                d.icon = Common("Icon" + std::to_string(reward.goldIconIndex));
                d.iconScale = 0.45f;
                d.fontSize = 60;
                // The larger indexes are drawn smaller and lower, and the count follows:
                // OneRewardTip::Init puts it at -54 + (-18) = -72.
                if (reward.goldIconIndex >= 4) {
                    d.iconScale = 0.4f;
                    d.iconY = -18;
                    d.countRaise = -18;
                }
            } else {
                d.icon = Common("Coin");
                d.iconScale = 0.7f;
            }
            break;
        case kHead:
            d.icon = Picture("Head/head_" + std::to_string(reward.rewardCount));
            // The picture is still named although the plain icon is hidden: OneRewardTip::Init
            // puts it on the avatar or frame image instead.
            d.iconShown = false;
            d.headBgShown = true;
            if (inChristmas) {
                d.headBgDrop = 18;
                d.headBgScale = 0.65f;
            }
            break;
        case kHeadFrame:
            d.icon = Picture("Head/headFrame_" + std::to_string(reward.rewardCount));
            d.iconShown = false;
            d.headBgShown = true;
            d.framePartsShown = true;
            if (inChristmas) {
                d.headBgDrop = 18;
                d.headBgScale = 0.55f;
            }
            break;
        case kWand: {
            const int theme = RewardViewServices::Instance().dig().ThemeId();
            d.icon = Picture(RewardViewServices::Instance().dig().WandSpriteKey());
            // The scale follows the theme the dig event reports, so the same reward can be drawn
            // at two sizes.
            d.iconScale = (theme == 10000 || theme == 10003) ? 0.5f : 0.4f;
            break;
        }
        case kGallery:
            if (inChristmas) {
                d.icon = Common("IconPicture_02");
                d.iconScale = 0.45f;
                d.iconX = 0;
                d.iconY = -18;
            } else {
                d.icon = Common("IconPicture");
                d.iconScale = 0.8f;
            }
            break;
        case kDecoration:
            d.icon = {kChristmasAtlas, "dice_icon_0" + std::to_string(reward.rewardCount)};
            d.iconScale = 0.85f;
            d.iconX = 0;
            d.iconY = -18;
            break;
        default:
            // Merge boxes and daily pieces have no case of their own here and end up in this one
            // as well.
            d.icon = Common("GamePropIconLittle" + std::to_string(item));
            d.iconScale = inChristmas ? 1.1f : 1.0f;
            // The font size does more than size the text: OneRewardTip::Init moves the outlined
            // count only when one is given.
            if (inChristmas) d.fontSize = 60;
            break;
    }
    return d;
}

std::optional<std::string> OneRewardTipCountText(const RewardConfig& reward, bool inChristmas) {
    // No value means the row keeps the text it has, while the empty strings below blank it.
    if (DrawnItem(reward.itemId) != reward.itemId) return std::nullopt;
    switch (reward.itemId) {
        case kHead:
            return inChristmas ? std::string() : Localized(kHeadCountTextKey);
        case kHeadFrame:
        case kGallery:
            return inChristmas ? std::string() : Localized(kFrameCountTextKey);
        case kDecoration:
            return std::string();
        default:
            return "+" + std::to_string(reward.rewardCount);
    }
}

// Excludes exactly the ids that PaySingleReward handles outside its default case; a new kind paid
// elsewhere has to be added in both places.
bool IsPlayerItemReward(int itemId) {
    return itemId != kWand && itemId != kMergeBox && itemId != kDecoration && itemId != kDailyPiece;
}

bool PaySingleReward(int itemId, int count) {
    auto& services = RewardViewServices::Instance();
    switch (itemId) {
        case kWand: {
            auto& wands = services.dig();
            // The setter replaces the stored count, so the sum is formed here: 3 held and 2 paid
            // stores 5.
            wands.SetWandCountSilently(wands.WandCount() + count);
            return true;
        }
        case kMergeBox: {
            auto& boxes = services.loopMerge();
            boxes.SetBoxCountSilently(boxes.BoxCount() + count);
            return true;
        }
        case kDecoration:
        case kDailyPiece:
            return false;
        default: {
            auto& gdm = GameDataManager::Instance();
            // Without a loaded player record nothing is paid, and the false result tells the
            // caller so.
            if (!gdm.UserData) return false;
            gdm.UserData->UpdateItemCount(static_cast<ItemType>(itemId), count, false, false);
            // Saved after the update, so that the new count is part of what is written.
            gdm.SaveUserData(false);
            return true;
        }
    }
}

}  // namespace tessavel
