#include "level/standin/BoardZoomStandIn.h"

#include "board/view/TouchZoom.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/EventManager.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel::BoardZoomStandIn {

TouchZoom* Add(engine::RectTransform* board) {
    auto* holder = board ? dynamic_cast<engine::RectTransform*>(board->parent()) : nullptr;
    if (!holder) return nullptr;
    // The board's holder takes the touches the pieces leave, and the wheel steps over pieces.
    engine::GameObject* area = holder->gameObject();
    if (!area->GetComponent<engine::Graphic>())
        area->AddComponent<engine::Image>()->SetColor(engine::Color(0, 0, 0, 0));
    // The scroll view's viewport: the board's square at the lowest step, where the content fits.
    auto* viewObject = engine::GameObject::CreateWith<engine::RectTransform>("BoardViewport", holder);
    auto* view = static_cast<engine::RectTransform*>(viewObject->transform());
    view->SetAnchorMin({0.5f, 0.5f});
    view->SetAnchorMax({0.5f, 0.5f});
    view->SetSizeDelta({TouchZoom::kContentSide, TouchZoom::kContentSide});
    view->SetAsFirstSibling();
    auto* scroll = viewObject->AddComponent<engine::ScrollRect>();
    scroll->SetViewport(view);
    scroll->SetContent(board);
    auto* zoom = area->AddComponent<TouchZoom>();
    zoom->target = board;
    zoom->scrollRect = scroll;
    zoom->MinScale = 1.0f;
    zoom->MaxScale = 3.0f;
    GameDataManager::Instance().KeepGameData.SupportMultiTouch = true;
    zoom->OnResetTouchArea(EventObject(false));
    zoom->SetScale(zoom->MinScale);
    return zoom;
}

}  // namespace tessavel::BoardZoomStandIn
