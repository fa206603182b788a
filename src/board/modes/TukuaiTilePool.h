#pragma once
// Tiles and rings go back to the board's object pool when their level ends.
#include "board/core/BoardCoreServices.h"

namespace tessavel {

class TukuaiTilePool final : public IVariantPieces {
public:
    void ReturnToPool(const engine::Ref<TukuaiPiece>& tile) override;
    void ReturnToPool(const engine::Ref<RingPiece>& ring) override;
};

}  // namespace tessavel
