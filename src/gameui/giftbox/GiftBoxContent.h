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

// Registers the reward view components for clones and the templates above.
void RegisterGiftBoxTemplates(engine::AssetStore& store);

}  // namespace tessavel
