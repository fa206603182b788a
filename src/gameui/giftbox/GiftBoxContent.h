#pragma once
// The keys of the reward views' content and the code-built templates behind them.
#include <string_view>

namespace engine {
class AssetStore;
}

namespace tessavel {

inline constexpr std::string_view kSingleRewardKey =
    "Assets/Res/Prefabs/UI/MainScene/Reward/SingleRewardPrefab";
inline constexpr std::string_view kOneRewardTipKey = "Assets/Res/Prefabs/UI/MainScene/Reward/OneRewardTip";
// The chest openers copy into the gift-box panel, its skeleton and its state animation.
inline constexpr std::string_view kGiftChestKey = "Assets/Res/Prefabs/UI/MainScene/Reward/GiftChest";
inline constexpr std::string_view kGiftChestSkeletonKey = "MainScene/GiftChest/GiftChestSkeleton";
inline constexpr std::string_view kGiftChestStateKey = "MainScene/GiftChest/GiftChestState";

// Registers the reward view components for clones and the templates above.
void RegisterGiftBoxTemplates(engine::AssetStore& store);
// The gift-box panel ("Main/FlyRewardGiftBoxAndOpen", over the coin bar of the reward templates)
// and the chest.
void RegisterGiftBoxPanelTemplates(engine::AssetStore& store);

}  // namespace tessavel
