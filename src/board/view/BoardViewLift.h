#pragma once
// What both board views do alike with their layers, on either piece kind: the events they answer
// (each view adds its own), the put-down of a group onto the board layer, the drop of everything
// still lifted, the removal of the pieces from both layers, and the shadow layer following a drag.
// Main thread only.
#include <initializer_list>
#include <string_view>
#include <vector>

#include "board/core/LevelFlow.h"
#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "board/view/BoardViewLayers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"

namespace tessavel {

// Registers (or removes) the handlers both views have of the board events.
template <class View>
void BoardViewEvents(View* view, bool on) {
    auto& e = EventManager::Instance();
    auto each = [&](std::string_view name, auto method) {
        if (on)
            e.RegisterEvent(name, view, method);
        else
            e.UnRegisterEvent(name, view, method);
    };
    each(EventName::ChangePreviewState, &View::OnChangePreviewState);
    each(EventName::ShowCompleteAnim, &View::OnShowCompleteAnim);
    each(EventName::SetAreaMaskShow, &View::OnSetAreaMaskShow);
    each(EventName::ShowCompleteFade, &View::OnShowCompleteFade);
    each(EventName::PickUpGameView, &View::OnPickUpGameView);
    each(EventName::PickUpGameViewSingle, &View::OnPickUpGameViewSingle);
    each(EventName::PieceCollisionDetection, &View::OnPieceCollisionDetection);
    each(EventName::PlaceGameView, &View::OnPlaceGameView);
    each(EventName::ShowShadow, &View::OnShowShadow);
    each(EventName::ShowAllShadow, &View::OnShowAllShadow);
    each(EventName::ShadowDrag, &View::OnShadowDrag);
    each(EventName::HideShadow, &View::OnHideShadow);
    each(EventName::UpdateViewHeight, &View::OnUpdateViewHeight);
    each(EventName::CanDoScaleLogic, &View::OnCanDoScaleLogic);
    each(EventName::SortPieceShadowLayer, &View::OnSortPieceShadowLayer);
    each(EventName::CheckPieceOnDrag, &View::OnCheckPieceOnDrag);
    each(EventName::ShowBorderCaidai, &View::OnShowBorderCaidai);
    each(EventName::PlayBoderAnim, &View::OnPlayBoderAnim);
    each(GameTools::kLevelLeavingEvent, &View::OnLevelLeaving);
}

// The group of `piece` goes back onto the board layer `down` at the level's cell size, drawn
// under the level screen again.
template <class P>
void PutGroupDown(P* piece, engine::RectTransform* down, const LevelGameData& level) {
    piece->RectParent = down;
    piece->SetSize(level.PieceSize, 1);
    for (P* m : BoardGroupMembers(piece)) {
        if (m->transform()->parent() != down) m->transform()->SetParent(down, true);
        m->SetTopUI(false);
    }
}

// Every piece still on the drag layer `up` drops onto `down` where it is; one still dragged goes
// back to rest.
template <class P>
void DropLifted(engine::RectTransform* up, engine::RectTransform* down) {
    std::vector<engine::Ref<P>> lifted;
    for (int i = 0; i < up->childCount(); ++i)
        if (P* p = up->GetChild(i)->gameObject()->template GetComponent<P>()) lifted.emplace_back(p);
    for (auto& ref : lifted) {
        P* p = ref.get();
        if (!p) continue;
        p->transform()->SetParent(down, true);
        p->RectParent = down;
        p->SetTopUI(false);
        if (p->LevelData && p->LevelData->PieceState == int(PieceStateID::Drag) && p->StateMachine)
            p->StateMachine->SwitchState(PieceStateID::Normal, -1);
    }
}

// Destroys every piece of kind P on the layers.
template <class P>
void DestroyPiecesOn(std::initializer_list<engine::RectTransform*> layers) {
    std::vector<engine::GameObject*> doomed;
    for (engine::RectTransform* layer : layers) {
        if (!layer) continue;
        for (int i = 0; i < layer->childCount(); ++i) {
            engine::GameObject* go = layer->GetChild(i)->gameObject();
            if (go->template GetComponent<P>()) doomed.push_back(go);
        }
    }
    for (engine::GameObject* go : doomed) engine::Destroy(go);
}

// The shadow layer moves to the drag's position; the dragged piece's shadows are asked to follow.
template <class P>
void FollowShadowDrag(engine::RectTransform* shadowLayer, engine::Vector2 position,
                      const engine::Ref<P>& dragged) {
    if (shadowLayer) shadowLayer->SetLocalPosition({position.x, position.y, 0});
    if (dragged)
        EventManager::Instance().FireObjectEvent(EventName::UpdateDragPieceShadowPositionAndScale,
                                                 EventObject(dragged));
}

}  // namespace tessavel
