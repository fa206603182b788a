#pragma once
// The particles pieces play: code-built templates, taken from and returned to named pools.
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

void RegisterPieceParticleTemplates(engine::AssetStore& store);

}  // namespace tessavel
