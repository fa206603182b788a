#pragma once
// The block mode's answer to the in-level screen while a block level is played: the hint (the
// block of the first filled slot, a non-border one first on a free hint, else a loose piece), the
// magnet (up to two slot blocks, then loose pieces one every 0.5 s) and the click guide for new
// players. BlockBoxDrag is one slot's touch area: a one-finger drag on a filled slot is handed to
// the slot block's first piece, whose drag state moves the whole block.
#include "board/core/LevelHandle.h"
#include "board/tray/TrayTypes.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventData.h"
#include "framework/EventManager.h"

namespace engine {
class Image;
}

namespace tessavel {

class Piece;

class BlockBox : public engine::Behaviour {
public:
    static constexpr float kMagnetStep = 0.5f;
    static constexpr float kHintLockExtra = 0.5f;
    static constexpr int kMagnetBlocks = 2;

    void OnHintPiece(const HintData& hint);
    void OnMagnetHint(const EventObject& data);
    void OnShowBlockClickGuide(const EventObject& data);

    // The first piece shown in a slot: null when the slot holds no block or its container is empty.
    static Piece* SlotPiece(const LevelGameData& level, int slot);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine DoMagnetHint();
    LevelHandle _levelGameData;
};

class BlockBoxDrag : public engine::Behaviour,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
    int _index = 0;
    engine::Ref<engine::Image> _bottomBg;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void OnChangeBgCard(int index);

    Piece* firstPiece() const;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    LevelHandle _levelGameData;
    engine::Ref<Piece> _firstPiece;
};

}  // namespace tessavel
