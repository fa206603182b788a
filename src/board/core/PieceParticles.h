#pragma once
// The particles pieces and rings play: code-built templates, taken from and returned to named pools.
#include <string_view>

namespace engine {
class AssetStore;
class Transform;
}  // namespace engine

namespace tessavel {

// The star of a piece that locks or lands, the light sweep over a piece, and the ripple under a
// tap (also the auto-hint's ripple).
inline constexpr std::string_view kPieceParticleStarKey = "Game/PieceParticleStar";
inline constexpr std::string_view kPieceParticleLightKey = "Game/PieceParticleLight";
inline constexpr std::string_view kPieceClickParticleKey = "Game/UIParticlePieceClick";
inline constexpr std::string_view kPieceParticleStarPool = "PieceParticleStar";
inline constexpr std::string_view kPieceParticleLightPool = "PieceParticleLight";
inline constexpr std::string_view kPieceClickParticlePool = "PieceClickParticle";
// One star of the burst around a finished ring.
inline constexpr std::string_view kPieceCompleteStarKey = "Game/PieceCompleteStar";
inline constexpr std::string_view kPieceCompleteStarPool = "PieceCompleteStar";

void RegisterPieceParticleTemplates(engine::AssetStore& store);

}  // namespace tessavel
