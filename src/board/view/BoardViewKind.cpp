/*
 * Implements the board view once for both kinds of piece, Piece and PieceForRound; what differs
 * between them is chosen at compile time through BoardViewSteps. Events drive it: a pick-up moves
 * a group from its parent to the drag layer, and placing or dropping it brings it back to the
 * board layer and recycles the shadows. The shadow events lay out one shared shadow layer and bind
 * shadows taken from a recycling list. Sorting and the border wave run as coroutines, and a new
 * request replaces the one still running.
 */
#include "board/view/BoardViewKind.h"

#include <optional>

#include "board/core/DragGesture.h"
#include "board/core/LevelGameData.h"
#include "board/view/BoardViewEffects.h"
#include "board/view/BoardViewFrame.h"
#include "board/view/BoardViewLayers.h"
#include "board/view/BoardViewLift.h"
#include "board/view/BoardViewShadows.h"
#include "board/view/GameViewForRound.h"
#include "board/view/GameViewTools.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

using engine::Vector2;
using engine::Vector3;

// The specializations must stand before the first use of BoardViewOf's members for their kind, as
// the language does not allow one to be declared after the primary template was instantiated for
// it.
template <>
struct BoardViewSteps<Piece> {
    static constexpr const char* kShadowTemplate = kPieceShadowTemplate;
    static constexpr std::size_t kRecycledCapacity = 512;
    static constexpr std::size_t kShownCapacity = 512;
    // A group lifted out of a block slot starts at the slot's scale and grows back to 1; the drag
    // layer is set to the lift's scale each time.
    static constexpr bool kBlockSlots = true;
    static bool FromSlot() { return DragGesture::Current().FromSlot; }
    // The table may be null; callers test it before they look into it.
    static const auto& Table(const LevelGameData& lv) { return lv.PieceTable; }
    // A group out of a block slot is listed in the slots' table, not yet on the board.
    static const auto& ShadowTable(const LevelGameData& lv, bool fromSlot) {
        return fromSlot ? lv.BlockPieceTable : lv.PieceTable;
    }
    static Vector2 Key(const Piece& p) { return p.TemplateData.Pos; }
    // The shadows of every piece are shown again before the sort.
    static void BeforeSort(const LevelGameData& lv) {
        // Relies on the caller having tested the table, as SortPieceShadowLayer does. Entries
        // whose piece is gone are skipped.
        for (auto& [cell, ref] : *lv.PieceTable)
            if (Piece* p = ref.get()) p->UpdateShadowShow(true, 0);
    }
    static int DrawingPosition(const Piece&, std::size_t rank) { return int(rank); }
    // The frame's finish sound also plays on blank-mode levels.
    static constexpr bool kFinishSoundOnBlankLevels = true;
    static Piece* WaveStart(const LevelGameData& lv, Vector2 cell) { return GameTools::GetTablePiece(cell, lv); }
};

// With FromSlot fixed to false, the slot branches in PickUp and ShowShadows are never taken for
// this kind. Its table is keyed by `ImagePos`, so lookups have to use that and not the `Pos` used
// for Piece.
template <>
struct BoardViewSteps<PieceForRound> {
    static constexpr const char* kShadowTemplate = GameViewForRound::kShadowTemplate;
    static constexpr std::size_t kRecycledCapacity = GameViewForRound::kPoolCapacity;
    static constexpr std::size_t kShownCapacity = GameViewForRound::kShownShadowCapacity;
    // No block slots: the drag layer keeps its own scale.
    static constexpr bool kBlockSlots = false;
    static bool FromSlot() { return false; }
    static const auto& Table(const LevelGameData& lv) { return lv.PieceTableForRound; }
    static const auto& ShadowTable(const LevelGameData& lv, bool) { return lv.PieceTableForRound; }
    static Vector2 Key(const PieceForRound& p) { return p.TemplateData.ImagePos; }
    static void BeforeSort(const LevelGameData&) {}
    // Frame pieces at the very back.
    static int DrawingPosition(const PieceForRound& p, std::size_t rank) {
        return RoundDrawingPosition(p.TemplateData.IsBorder(), rank);
    }
    static constexpr bool kFinishSoundOnBlankLevels = false;
    static PieceForRound* WaveStart(const LevelGameData& lv, Vector2 imagePos) {
        // A missing table and a cell without an entry both give null.
        if (!lv.PieceTableForRound) return nullptr;
        auto* found = lv.PieceTableForRound->find(imagePos);
        return found ? found->get() : nullptr;
    }
};

namespace {

// The pointer form of any_cast gives null instead of throwing when the event holds another type,
// such as a reference to the other kind of piece. The result is also null when the reference is
// empty, so handlers must expect null.
template <class P>
P* PieceInEvent(const EventObject& data) {
    const auto* ref = std::any_cast<engine::Ref<P>>(&data);
    return ref ? ref->get() : nullptr;
}

Vector2 SizeOf(const engine::Transform* t) {
    const auto* rect = dynamic_cast<const engine::RectTransform*>(t);
    return rect ? rect->sizeDelta() : Vector2();
}

// Prefers the piece's own `RectTrans` and falls back to its transform. A transform that is no
// rectangle gives a default Vector2.
template <class P>
Vector2 RectSizeOf(P* piece) {
    return SizeOf(piece->RectTrans ? piece->RectTrans.get() : piece->transform());
}

}  // namespace

// Makes no shadows, only sets room aside: 512 entries in each list for Piece.
template <class P>
BoardViewOf<P>::BoardViewOf() {
    _pieceShadowRecycles.reserve(Steps::kRecycledCapacity);
    _pieceShadows.reserve(Steps::kShownCapacity);
}

template <class P>
void BoardViewOf<P>::ReleaseKindView() {
    ReleaseView();
    _pieceShadows.clear();
    _pieceShadowRecycles.clear();
}

// Covers the drag layer too, so a group still lifted goes with the pieces on the board.
template <class P>
void BoardViewOf<P>::HideGameView() {
    DestroyPiecesOn<P>({_rectLayerDown.get(), _rectLayerUp.get()});
}

// ---- Lift and place ----------------------------------------------------------------------------

template <class P>
void BoardViewOf<P>::PickUp(P* piece, bool keepWorld) {
    // Shared by both pick-up events. `keepWorld` decides whether members keep their place in the
    // world or their local values when they change parent.
    engine::RectTransform* up = _rectLayerUp.get();
    LevelGameData* level = _levelGameData.get();
    if (!piece || !up || !level) return;
    // The order matters: the drag root is brought onto the content first, then the layer inside it
    // is aligned with the piece. Syncing afterwards would carry the aligned layer away with its
    // root.
    SyncDragLayer(up);
    AlignLayerWith(up, piece->transform(), RectSizeOf(piece));
    // Read before the members change parent; afterwards this would be the drag layer and the
    // slot's scale would be lost.
    const engine::Transform* parent = piece->transform()->parent();
    const bool fromSlot = Steps::FromSlot() && parent;
    if constexpr (Steps::kBlockSlots) {
        // A scale tween left from an earlier lift would go on overwriting the scale set here.
        engine::Tween::Kill(up);
        // A slot at 0.5 starts the layer at 0.5, and the tween below takes it to 1 in 0.2 s. A
        // lift from the board starts at 1 and has no tween.
        up->SetLocalScale(fromSlot ? parent->localScale() : Vector3(1, 1, 1));
    }
    piece->RectParent = up;
    piece->SetSize(level->PieceSize, 1);
    // Members already on the layer are left alone, so a repeated pick-up does not attach them
    // again.
    for (P* m : BoardGroupMembers(piece))
        if (m->transform()->parent() != up) m->transform()->SetParent(up, keepWorld);
    // Out of a block slot: from the slot's scale up to 1.
    if (fromSlot) engine::Tween::DOScale(up, 1.0f, 0.2f);
}

template <class P>
void BoardViewOf<P>::OnPickUpGameView(const EventObject& data) {
    PickUp(PieceInEvent<P>(data), true);
}

template <class P>
void BoardViewOf<P>::OnPickUpGameViewSingle(const EventObject& data) {
    PickUp(PieceInEvent<P>(data), false);
}

template <class P>
void BoardViewOf<P>::OnPlaceGameView(const EventObject& data) {
    P* piece = PieceInEvent<P>(data);
    engine::RectTransform* down = _rectLayerDown.get();
    LevelGameData* level = _levelGameData.get();
    if (piece && down && level) {
        PutGroupDown(piece, down, *level);
        // The piece itself, should its group not list it.
        if (piece->transform()->parent() != down) piece->transform()->SetParent(down, true);
    }
    // Stands outside the check, so the shadows are recycled even when the event's piece is gone.
    RecyclePieceShadows();
}

template <class P>
void BoardViewOf<P>::OnCheckPieceOnDrag(const EventObject&) {
    // The event's data is ignored; the two layers alone are handed on. Unlike placing, a missing
    // layer ends this before the shadows are recycled.
    engine::RectTransform* up = _rectLayerUp.get();
    engine::RectTransform* down = _rectLayerDown.get();
    if (!up || !down) return;
    DropLifted<P>(up, down);
    RecyclePieceShadows();
}

// ---- Shadows -----------------------------------------------------------------------------------

template <class P>
typename BoardViewOf<P>::Shadow* BoardViewOf<P>::GetOnePieceShadow() {
    // May give null, which callers take as no shadow for that piece.
    return TakeBoardShadow(_pieceShadowRecycles, _pieceShadows, _loaderShadow, _rectLayerShadow.get(),
                           Steps::kShadowTemplate, shadowsMade_);
}

template <class P>
void BoardViewOf<P>::RecyclePieceShadows() {
    RecycleBoardShadows(_pieceShadows, _pieceShadowRecycles);
}

// One shadow for the piece, or one for each member of its group that the table lists.
template <class P>
void BoardViewOf<P>::ShowShadows(P* piece, bool wholeGroup) {
    // Earlier shadows are recycled before new ones are bound, so two calls in a row do not add up.
    engine::RectTransform* layer = _rectLayerShadow.get();
    LevelGameData* level = _levelGameData.get();
    if (!piece || !layer || !level) return;
    AlignLayerWith(layer, piece->transform(), RectSizeOf(piece));
    RecyclePieceShadows();
    const bool fromSlot = Steps::FromSlot();
    // Stopped for both branches, or an old growth would keep changing the scale set below.
    engine::Tween::Kill(layer);
    if (wholeGroup && fromSlot && piece->transform()->parent()) {
        // Starts at the scale of whatever holds the piece now, and grows over the same 0.2 s as
        // the drag layer in PickUp, so group and shadows grow alike. A single shadow takes the
        // other branch and starts at 1 even out of a slot.
        layer->SetLocalScale(piece->transform()->parent()->localScale());
        engine::Tween::DOScale(layer, 1.0f, 0.2f);
    } else {
        layer->SetLocalScale({1, 1, 1});
    }
    // The single shadow is bound without asking the table, unlike the group below, where a null
    // table means no shadows at all.
    if (!wholeGroup) {
        if (Shadow* s = GetOnePieceShadow()) s->BindPiece(piece);
        return;
    }
    const auto& table = Steps::ShadowTable(*level, fromSlot);
    for (P* p : BoardGroupMembers(piece))
        if (table && table->contains(Steps::Key(*p)))
            if (Shadow* s = GetOnePieceShadow()) s->BindPiece(p);
}

template <class P>
void BoardViewOf<P>::OnShowShadow(const EventObject& data) {
    ShowShadows(PieceInEvent<P>(data), false);
}

template <class P>
void BoardViewOf<P>::OnShowAllShadow(const EventObject& data) {
    ShowShadows(PieceInEvent<P>(data), true);
}

template <class P>
void BoardViewOf<P>::OnShadowDrag(const Vector2& position) {
    // The layer is moved as a whole, not shadow by shadow. Without a level an empty reference
    // stands in for the dragged piece.
    LevelGameData* level = _levelGameData.get();
    FollowShadowDrag(_rectLayerShadow.get(), position,
                     level ? DragGesture::Current().Of<P>().Dragged : engine::Ref<P>());
}

template <class P>
void BoardViewOf<P>::OnHideShadow(const EventObject&) {
    RecyclePieceShadows();
}

// ---- Layer sort --------------------------------------------------------------------------------

template <class P>
void BoardViewOf<P>::OnSortPieceShadowLayer(const EventObject&) {
    if (GameDataManager::Instance().QualityType == QualityType::Low) return;
    // The sort waits a frame, so stopping the pending one merges requests: five events in one
    // frame lead to one sort in the next.
    if (_sortPieceShadowLayer) StopCoroutine(_sortPieceShadowLayer);
    _sortPieceShadowLayer = StartCoroutine(SortPieceShadowLayer());
}

template <class P>
engine::Routine BoardViewOf<P>::SortPieceShadowLayer() {
    co_await engine::Wait::NextFrame();
    // Fetched after the wait, because the level may have gone in the meantime.
    LevelGameData* level = _levelGameData.get();
    if (!level || !Steps::Table(*level)) co_return;
    Steps::BeforeSort(*level);
    // The callback turns each piece's rank into its place among its siblings, where a higher index
    // is drawn further in front. For Piece, rank 0 therefore lies at the back.
    SortLockedGroupLayers<P>(*Steps::Table(*level), float(_levelDifficultyData.ColumnCount),
                             [](P* p, std::size_t rank) {
                                 p->transform()->SetSiblingIndex(Steps::DrawingPosition(*p, rank));
                             });
}

// ---- Frame wave --------------------------------------------------------------------------------

// A new wave stops the one still running.
template <class P>
void BoardViewOf<P>::OnPlayBoderAnim(const BorderAnimData& data) {
    if (_borderAnim) StopCoroutine(_borderAnim);
    _borderAnim = StartCoroutine(PlayBorderAnim(data));
}

// Gives the piece the wave starts from, or null without a level or a piece at `data.Pos`. The
// sound is handled before that lookup, so it does not depend on a piece being found.
template <class P>
P* BoardViewOf<P>::StartBorderWave(const BorderAnimData& data) {
    LevelGameData* level = _levelGameData.get();
    if (!level) return nullptr;
    if (data.PlaySound) {
        // The type in the save data takes precedence; the level's own is used when there is no
        // save.
        const auto* save = level->LevelGameSaveData.get();
        const int type = save ? save->ActivityLevelType : int(level->ActivityLevelType);
        const bool blank =
            Steps::kFinishSoundOnBlankLevels && type == int(ActivityLevelType::CompAllLevelGamePlayBlank);
        // An index above 0 is enough whatever the type. With index 0, a blank level passes for
        // Piece but not for PieceForRound, and a normal one passes for both.
        if (type == int(ActivityLevelType::Normal) || blank || level->ActivityLevelIndex > 0)
            CheckPlayBorderCompleteSound();
    }
    return Steps::WaveStart(*level, data.Pos);
}

// The member bodies above are visible only here, so these lines make them available to other
// sources. A further kind needs its own BoardViewSteps and a line here, or its use elsewhere fails
// to link.
template class BoardViewOf<Piece>;
template class BoardViewOf<PieceForRound>;

}  // namespace tessavel
