/*
 * Looks up the mask for a difficulty and passes it with the picture to PieceAtlas::Build, whose
 * result goes on to the caller's callback.
 */
#include "level/standin/AtlasRoute.h"

#include <string>

#include "board/atlas/PieceAtlas.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Texture2D.h"

namespace tessavel::AtlasRoute {

void Compose(const engine::ITexture& picture, int difficulty, int rows, int columns,
             std::function<void(std::unique_ptr<engine::Texture2D>)> done) {
    auto& store = engine::AssetStore::Instance();
    const std::string maskKey = "Mask/" + std::to_string(difficulty);
    // Difficulty 3 asks for "Mask/3"; when the store has no such key, Build receives a null mask.
    std::shared_ptr<engine::Texture2D> mask =
        store.Exists(maskKey) ? store.Load<engine::Texture2D>(maskKey) : nullptr;
    PieceAtlas::Build(picture, std::move(mask), rows, columns,
                      [done = std::move(done)](std::unique_ptr<engine::Texture2D> atlas) { done(std::move(atlas)); });
}

}  // namespace tessavel::AtlasRoute
