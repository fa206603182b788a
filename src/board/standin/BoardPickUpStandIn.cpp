/*
 * Carries out the board view's share of a drag, driven by events. A pick-up places the upper layer
 * on the held piece and moves its group there, a take-down returns what was lifted to the board
 * layer, and shadows are bound to the lifted pieces on a layer of their own. Shadows come from a
 * pool for each piece kind and return there when hidden, placed or replaced. Grid and shaped
 * pieces share the same template code, chosen by the type the event carries.
 */
#include "board/standin/BoardPickUpStandIn.h"

#include "board/core/LevelGameData.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "persistence/game/GameDataManager.h"

namespace tessavel {

using engine::Vector2;
using engine::Vector3;

namespace {
// The pointer form of any_cast gives null on another type instead of throwing, so a handler can
// try the grid piece first and then the shaped one. The event has to carry an engine::Ref to the
// piece; a plain pointer would not match.
template <class P>
P* PieceOf(const EventObject& data) {
    const auto* ref = std::any_cast<engine::Ref<P>>(&data);
    return ref ? ref->get() : nullptr;
}

// A snapshot of the group, so the caller may move its pieces while looping. Dead references are
// left out, and a piece with no live members counts as a group of one.
template <class P>
std::vector<P*> MembersOf(P* piece) {
    std::vector<P*> out;
    for (auto& [key, member] : piece->JointPieces())
        if (P* m = member.get()) out.push_back(m);
    if (out.empty()) out.push_back(piece);
    return out;
}

// Gives a zero size for a transform that is not a RectTransform.
Vector2 SizeOf(const engine::Transform* t) {
    const auto* rect = dynamic_cast<const engine::RectTransform*>(t);
    return rect ? rect->sizeDelta() : Vector2();
}
}  // namespace

BoardPickUpStandIn* BoardPickUpStandIn::Create(engine::RectTransform* view, engine::RectTransform* boardLayer,
                                               engine::RectTransform* upperLayer, LevelGameData& level) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>("LayerShadow", view);
    auto* layer = static_cast<engine::RectTransform*>(go->transform());
    layer->SetAnchorMin({0.5f, 0.5f});
    layer->SetAnchorMax({0.5f, 0.5f});
    layer->SetPivot({0.5f, 0.5f});
    // Drawn over the board's pieces and under the lifted ones.
    if (upperLayer) layer->SetSiblingIndex(upperLayer->GetSiblingIndex());
    const bool active = view->gameObject()->activeSelf();
    // The object is switched off while the part is added, so that OnEnable runs with the layers
    // and the level already set. Its earlier state is put back afterwards, and a view that was
    // inactive stays inactive.
    view->gameObject()->SetActive(false);
    auto* part = view->gameObject()->AddComponent<BoardPickUpStandIn>();
    part->_rectLayerDown = boardLayer;
    part->_rectLayerUp = upperLayer;
    part->_shadowLayer = layer;
    part->_levelGameData = level.Handle();
    view->gameObject()->SetActive(active);
    return part;
}

// The eight registrations mirror those in OnDisable. An event added to one list has to be added to
// the other, or a disabled part would still be called.
void BoardPickUpStandIn::OnEnable() {
    auto& events = EventManager::Instance();
    events.RegisterEvent(EventName::PickUpGameView, this, &BoardPickUpStandIn::OnPickUpGameView);
    events.RegisterEvent(EventName::PickUpGameViewSingle, this, &BoardPickUpStandIn::OnPickUpGameViewSingle);
    events.RegisterEvent(EventName::CheckPieceOnDrag, this, &BoardPickUpStandIn::OnCheckPieceOnDrag);
    events.RegisterEvent(EventName::ShowShadow, this, &BoardPickUpStandIn::OnShowShadow);
    events.RegisterEvent(EventName::ShowAllShadow, this, &BoardPickUpStandIn::OnShowAllShadow);
    events.RegisterEvent(EventName::HideShadow, this, &BoardPickUpStandIn::OnHideShadow);
    events.RegisterEvent(EventName::PlaceGameView, this, &BoardPickUpStandIn::OnPlaceGameView);
    events.RegisterEvent(EventName::ShadowDrag, this, &BoardPickUpStandIn::OnShadowDrag);
}

void BoardPickUpStandIn::OnDisable() {
    auto& events = EventManager::Instance();
    events.UnRegisterEvent(EventName::PickUpGameView, this, &BoardPickUpStandIn::OnPickUpGameView);
    events.UnRegisterEvent(EventName::PickUpGameViewSingle, this,
                           &BoardPickUpStandIn::OnPickUpGameViewSingle);
    events.UnRegisterEvent(EventName::CheckPieceOnDrag, this, &BoardPickUpStandIn::OnCheckPieceOnDrag);
    events.UnRegisterEvent(EventName::ShowShadow, this, &BoardPickUpStandIn::OnShowShadow);
    events.UnRegisterEvent(EventName::ShowAllShadow, this, &BoardPickUpStandIn::OnShowAllShadow);
    events.UnRegisterEvent(EventName::HideShadow, this, &BoardPickUpStandIn::OnHideShadow);
    events.UnRegisterEvent(EventName::PlaceGameView, this, &BoardPickUpStandIn::OnPlaceGameView);
    events.UnRegisterEvent(EventName::ShadowDrag, this, &BoardPickUpStandIn::OnShadowDrag);
}

void BoardPickUpStandIn::OnDestroy() {
    // The template is loaded on first need, so a board that showed no shadow has nothing to
    // release.
    if (shadowTemplate_) engine::AssetStore::Instance().Release(shadowTemplate_);
    shadowTemplate_.reset();
    _levelGameData.reset();
}

// Lifts the whole group of the piece. With keepWorld the members stay where they are on screen;
// without it they keep their local values and so take their places relative to the upper layer.
template <class P>
void BoardPickUpStandIn::PickUp(P* piece, bool keepWorld) {
    engine::RectTransform* up = _rectLayerUp.get();
    LevelGameData* level = _levelGameData.get();
    if (!piece || !up || !level) return;
    // The layer is placed before anything is put under it: moved afterwards, it would carry the
    // members along. Its origin then lies on the held piece, so moving the layer moves the group.
    up->SetPosition(piece->transform()->position());
    up->SetRotation(engine::Quaternion::identity());
    // A scaling still running from the last pick-up would go on changing the scale set below.
    engine::Tween::Kill(up);
    const engine::Transform* parent = piece->transform()->parent();
    if (GameDataManager::Instance().KeepGameData.UseDragScaleAnimi && parent) {
        // Out of a block slot: from the slot's scale up to 1.
        up->SetLocalScale(parent->localScale());
        engine::Tween::DOScale(up, 1.0f, 0.2f);
    } else {
        up->SetLocalScale({1, 1, 1});
    }
    piece->RectParent = up;
    piece->SetSize(level->PieceSize, 1);
    for (P* m : MembersOf(piece))
        if (m->transform()->parent() != up) m->transform()->SetParent(up, keepWorld);
}

void BoardPickUpStandIn::OnPickUpGameView(const EventObject& data) {
    if (Piece* grid = PieceOf<Piece>(data))
        PickUp(grid, true);
    else if (PieceForRound* shaped = PieceOf<PieceForRound>(data))
        PickUp(shaped, true);
}

// Despite the name the whole group is lifted here too; the difference from OnPickUpGameView is
// that world places are not kept.
void BoardPickUpStandIn::OnPickUpGameViewSingle(const EventObject& data) {
    if (Piece* grid = PieceOf<Piece>(data))
        PickUp(grid, false);
    else if (PieceForRound* shaped = PieceOf<PieceForRound>(data))
        PickUp(shaped, false);
}

void BoardPickUpStandIn::OnCheckPieceOnDrag(const EventObject&) {
    engine::RectTransform* up = _rectLayerUp.get();
    engine::RectTransform* down = _rectLayerDown.get();
    if (!up || !down) return;
    // Copied first, because each SetParent below takes a child out of the upper layer and shifts
    // the indices of the rest. References are held since a state switch may run code that destroys
    // a piece.
    std::vector<engine::Ref<engine::Transform>> lifted;
    for (int i = 0; i < up->childCount(); ++i) lifted.emplace_back(up->GetChild(i));
    for (auto& ref : lifted) {
        engine::Transform* t = ref.get();
        if (!t) continue;
        t->SetParent(down, true);
        // Called for both piece kinds on each child; the kind that is not there comes back null
        // and is skipped.
        auto drop = [down](auto* piece) {
            if (!piece) return;
            piece->RectParent = down;
            // Pieces still in the Drag state go back to Normal; one that has already moved on,
            // such as to Complete, keeps its state.
            if (piece->LevelData && piece->LevelData->PieceState == int(PieceStateID::Drag) &&
                piece->StateMachine)
                piece->StateMachine->SwitchState(PieceStateID::Normal, -1);
        };
        drop(t->gameObject()->GetComponent<Piece>());
        drop(t->gameObject()->GetComponent<PieceForRound>());
    }
    RecyclePieceShadows();
}

// Puts the shadow layer on the held piece and binds one shadow to each piece shown. It expects
// PickUp to have run, since it copies the upper layer's scale.
template <class P>
void BoardPickUpStandIn::ShowShadows(P* piece, bool wholeGroup) {
    engine::RectTransform* layer = _shadowLayer.get();
    LevelGameData* level = _levelGameData.get();
    if (!piece || !layer || !level) return;
    layer->SetPosition(piece->transform()->position());
    layer->SetRotation(engine::Quaternion::identity());
    layer->SetSizeDelta(SizeOf(piece->RectTrans ? piece->RectTrans.get() : piece->transform()));
    // The shadows of the last call go back first, so the shown list holds this call's shadows
    // alone and the pool can serve them again.
    RecyclePieceShadows();
    const bool fromSlot = GameDataManager::Instance().KeepGameData.UseDragScaleAnimi;
    engine::Tween::Kill(layer);
    if (fromSlot && _rectLayerUp) {
        // Starts from the upper layer's present scale with the same target and time as in PickUp,
        // so shadows and pieces grow together.
        layer->SetLocalScale(_rectLayerUp->localScale());
        engine::Tween::DOScale(layer, 1.0f, 0.2f);
    } else {
        layer->SetLocalScale({1, 1, 1});
    }
    std::vector<P*> pieces = wholeGroup ? MembersOf(piece) : std::vector<P*>{piece};
    for (P* p : pieces) {
        if constexpr (std::is_same_v<P, Piece>) {
            // Only pieces the board (or, out of a slot, the block table) holds.
            auto& table = fromSlot ? level->BlockPieceTable : level->PieceTable;
            // The table check applies to whole groups; a single shadow is shown for the piece
            // asked for, whichever table holds it.
            if (wholeGroup && !(table && table->contains(p->TemplateData.Pos))) continue;
            if (PieceShadow* s = GetOnePieceShadow()) s->BindPiece(p);
        } else {
            if (wholeGroup && !(level->PieceTableForRound && level->PieceTableForRound->contains(p->Key())))
                continue;
            // When no shadow can be made the piece simply goes without one and the loop carries
            // on.
            if (PieceShadowForRound* s = GetOnePieceShadowForRound()) s->BindPiece(p);
        }
    }
}

void BoardPickUpStandIn::OnShowShadow(const EventObject& data) {
    if (Piece* grid = PieceOf<Piece>(data))
        ShowShadows(grid, false);
    else if (PieceForRound* shaped = PieceOf<PieceForRound>(data))
        ShowShadows(shaped, false);
}

void BoardPickUpStandIn::OnShowAllShadow(const EventObject& data) {
    if (Piece* grid = PieceOf<Piece>(data))
        ShowShadows(grid, true);
    else if (PieceForRound* shaped = PieceOf<PieceForRound>(data))
        ShowShadows(shaped, true);
}

void BoardPickUpStandIn::OnHideShadow(const EventObject&) {
    RecyclePieceShadows();
}

void BoardPickUpStandIn::OnPlaceGameView(const EventObject&) {
    RecyclePieceShadows();
}

// The layer is moved before the event is fired, so a listener that reads its place sees the new
// one. The event carries the dragged piece, the grid one if there is one and otherwise the shaped
// one; with no piece dragged the layer still moves but nothing is fired.
void BoardPickUpStandIn::OnShadowDrag(const Vector2& position) {
    if (engine::RectTransform* layer = _shadowLayer.get())
        layer->SetLocalPosition({position.x, position.y, 0});
    LevelGameData* level = _levelGameData.get();
    if (!level) return;
    if (level->DragPiece)
        EventManager::Instance().FireObjectEvent(EventName::UpdateDragPieceShadowPositionAndScale,
                                                 EventObject(level->DragPiece));
    else if (level->DragPieceForRound)
        EventManager::Instance().FireObjectEvent(EventName::UpdateDragPieceShadowPositionAndScale,
                                                 EventObject(level->DragPieceForRound));
}

// Hands out a pooled shadow if a live one is left, and makes one otherwise. Either way it is
// entered in the shown list, which is how RecyclePieceShadows finds it again.
template <class S>
S* BoardPickUpStandIn::TakeShadow(std::vector<engine::Ref<S>>& pool, std::vector<engine::Ref<S>>& shown,
                                  const char* key) {
    // References whose object has been destroyed are dropped on the way.
    while (!pool.empty()) {
        engine::Ref<S> ref = pool.back();
        pool.pop_back();
        if (S* s = ref.get()) {
            shown.push_back(ref);
            return s;
        }
    }
    engine::RectTransform* layer = _shadowLayer.get();
    if (!layer) return nullptr;
    // Loaded once per board view, made only when the pool is empty.
    if (!shadowTemplate_) shadowTemplate_ = engine::AssetStore::Instance().Load<engine::Template>(key);
    // The member stays null after a failed load, so the next request tries again.
    if (!shadowTemplate_) {
        LogUtility::LogError(std::string("Board view: no shadow template ") + key);
        return nullptr;
    }
    engine::GameObject* go = shadowTemplate_->Instantiate(layer, false);
    S* s = go ? go->GetComponent<S>() : nullptr;
    if (!s) return nullptr;
    // A new shadow starts inactive, just as a pooled one does, so the caller gets the same state
    // from both paths.
    go->SetActive(false);
    // Counts objects made and not requests: a group of 3 followed by a group of 5 makes 3, then
    // reuses them and makes 2 more, 5 in all.
    ++made_;
    shown.emplace_back(s);
    return s;
}

PieceShadow* BoardPickUpStandIn::GetOnePieceShadow() {
    return TakeShadow(pool_, shown_, kPieceShadowTemplate);
}

PieceShadowForRound* BoardPickUpStandIn::GetOnePieceShadowForRound() {
    return TakeShadow(poolForRound_, shownForRound_, kPieceShadowForRoundTemplate);
}

// Switches each live shadow off and returns it to the pool of its kind. The shown lists end up
// empty, so a second call in a row changes nothing, and no shadow enters a pool twice.
void BoardPickUpStandIn::RecyclePieceShadows() {
    auto back = [](auto& shown, auto& pool) {
        for (auto& ref : shown)
            if (auto* s = ref.get()) {
                s->gameObject()->SetActive(false);
                pool.push_back(ref);
            }
        shown.clear();
    };
    back(shown_, pool_);
    back(shownForRound_, poolForRound_);
}

}  // namespace tessavel
