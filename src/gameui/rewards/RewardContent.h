#pragma once
// The keys of the reward effects' content and the code-built templates behind them: the landing
// sparkle, the piece trail, the coin and star bars and the two award panels.
#include <string_view>

namespace engine {
class AssetStore;
}

namespace tessavel {

inline constexpr std::string_view kGetMergeItemEffectKey =
    "Assets/5Effects/Prefabs/ani_getmergeitem/ani_getmergeitem";
inline constexpr std::string_view kUsePiecesTrailKey =
    "Assets/Res/Effects/Particle/UI/HelpScene/ani_usepieces";
inline constexpr std::string_view kCoinBarKey = "Widgets/CoinBar";
inline constexpr std::string_view kStarBarKey = "Widgets/StarBar";
inline constexpr std::string_view kCoinDropSound = "SoundGame/CoinDrop";
inline constexpr std::string_view kFinishGetCoinSound = "SoundCommon/FinishGetCoin";
inline constexpr const char* kComboPanelName = "FinishGetComboUIPanel";
inline constexpr const char* kPiecesPanelName = "FinishGetPiecesUIPanel";

// Registers the reward components for clones and every template above ("Main/" + each panel's
// name for the panels). The trail can be left out, as when its bundle is missing.
void RegisterRewardTemplates(engine::AssetStore& store, bool withTrail = true);
void RegisterRewardComponents();

}  // namespace tessavel
