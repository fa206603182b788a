#pragma once
// The keys of the reward effects' content and the code-built templates behind them: the landing
// sparkle, the piece trail, the coin and star bars and the two award panels.
#include <string_view>

#include "engine/core/Color.h"

namespace engine {
class AssetStore;
class GameObject;
class Transform;
struct ParticleSettings;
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

// A 100 x 100 effect under `parent`: one emitter, drawn on the canvas, from `start` to `end` colour,
// its settings tuned by `tune`.
engine::GameObject* BuildParticleEffect(const char* name, engine::Transform* parent,
                                        void (*tune)(engine::ParticleSettings&), engine::Color start,
                                        engine::Color end);

}  // namespace tessavel
