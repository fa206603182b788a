/*
 * Wraps a board in a square area that carries the zoom, puts a scroll view beside it and returns
 * the zoom. The board's old parent takes both new objects, so a null board or one without a parent
 * gives null and changes nothing.
 */
#include "board/standin/BoardZoomStandIn.h"

#include "board/view/TouchZoom.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/EventManager.h"
#include "persistence/game/GameDataManager.h"

namespace tessavel::BoardZoomStandIn {

TouchZoom* Add(engine::RectTransform* board) {
    auto* parent = board ? board->parent() : nullptr;
    if (!parent) return nullptr;
    auto* areaObject = engine::GameObject::CreateWith<engine::RectTransform>("BoardArea", parent);
    auto* area = static_cast<engine::RectTransform*>(areaObject->transform());
    area->SetAnchorMin({0.5f, 0.5f});
    area->SetAnchorMax({0.5f, 0.5f});
    area->SetSizeDelta({TouchZoom::kContentSide, TouchZoom::kContentSide});
    area->SetAsFirstSibling();
    areaObject->AddComponent<engine::Image>()->SetColor(engine::Color(0, 0, 0, 0));
    // The board inside the area, so a wheel step over a piece reaches the zoom.
    board->SetParent(area, false);
    auto* scrollObject = engine::GameObject::CreateWith<engine::RectTransform>("BoardScroll", parent);
    auto* scroll = scrollObject->AddComponent<engine::ScrollRect>();
    scroll->SetViewport(area);
    scroll->SetContent(board);
    // Switched off while the zoom is added and filled in, so that it becomes active with its
    // board, scroll view and limits already set.
    areaObject->SetActive(false);
    auto* zoom = areaObject->AddComponent<TouchZoom>();
    zoom->target = board;
    zoom->scrollRect = scroll;
    zoom->MinScale = 1.0f;
    zoom->MaxScale = 3.0f;
    areaObject->SetActive(true);
    GameDataManager::Instance().KeepGameData.SupportMultiTouch = true;
    zoom->OnResetTouchArea(EventObject(false));
    // Comes after the limits are set and the touch area is reset, so the board opens at the lower
    // limit, 1.
    zoom->SetScale(zoom->MinScale);
    return zoom;
}

}  // namespace tessavel::BoardZoomStandIn
