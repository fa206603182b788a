/*
 * Builds the overlay that asks for an area out of plain rects, images and texts placed by anchors.
 * AddTo decides whether a choice is due, BuildAreaOverlay puts a numbered button on the share of
 * each area that has pieces, and AddTo then attaches AreaChoiceHost, a hidden first-use tip and
 * AreaSelect to the same object. After that, control comes through events: AreaChoiceHost hides
 * the whole overlay when a lock state reports a locked area.
 */
#include "level/screen/AreaChoice.h"

#include <algorithm>
#include <string>

#include "board/core/AreaData.h"
#include "board/core/LevelGameData.h"
#include "board/core/LockTouchData.h"
#include "board/view/SingleAreaTouch.h"
#include "engine/core/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/localization/LocalizationManager.h"
#include "level/screen/AreaSelect.h"

namespace tessavel {

namespace {
// The line over the choice that tells what it is for (the area guide's text).
constexpr int kChoiceTipKey = 2000039;

engine::RectTransform* AddRect(const char* name, engine::Transform* parent) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    return static_cast<engine::RectTransform*>(go->transform());
}

void Stretch(engine::RectTransform* rt) {
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
}

// Hides the area choice once an area is chosen.
class AreaChoiceHost : public engine::Behaviour {
public:
    // A state without LockArea changes nothing, so this handler only ever hides the overlay. The
    // object is deactivated, not destroyed.
    void OnUpdateLockTouchState(const LockTouchData& data) {
        if (data.LockArea) gameObject()->SetActive(false);
    }

protected:
    // The registration lasts from Awake to OnDestroy instead of following enable and disable, so
    // hiding the overlay does not drop it. OnDestroy must name the same event, object and method.
    void Awake() override {
        EventManager::Instance().RegisterEvent(EventName::UpdateLockTouchState, this,
                                               &AreaChoiceHost::OnUpdateLockTouchState);
    }
    void OnDestroy() override {
        EventManager::Instance().UnRegisterEvent(EventName::UpdateLockTouchState, this,
                                                 &AreaChoiceHost::OnUpdateLockTouchState);
    }
};

// One button per area over the board, laid out as the split's rows and columns (area 1 top-left).
engine::GameObject* BuildAreaOverlay(engine::RectTransform* board, const AreaData& areas) {
    engine::RectTransform* overlay = AddRect("AreaOverlay", board);
    Stretch(overlay);
    overlay->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0, 0, 0, 0.35f));
    // Rows come in x and columns in y. Both are raised to at least 1, because they divide below.
    const engine::Vector2Int rc = areas.RowColumn();
    const int rows = std::max(1, rc.x), columns = std::max(1, rc.y);
    for (int i = 1; i <= rows * columns; ++i) {
        // An empty area gets no button, yet the index still advances, so the other buttons keep
        // their places and numbers.
        if (areas.AreaPieceCount(i).x == 0) continue;
        // With 2 rows and 3 columns, area 5 lands in row 1, column 1. Its anchors run from (1/3,
        // 0) to (2/3, 0.5), the lower middle cell; rows count down while anchors count up, hence
        // the subtraction from 1.
        const int row = (i - 1) / columns, column = (i - 1) % columns;
        engine::RectTransform* cell = AddRect(("Area_" + std::to_string(i)).c_str(), overlay);
        cell->SetAnchorMin({float(column) / columns, 1.0f - float(row + 1) / rows});
        cell->SetAnchorMax({float(column + 1) / columns, 1.0f - float(row) / rows});
        // The anchors already span the cell's full share; the negative delta takes 16 units off
        // each dimension, which leaves gaps between neighbouring buttons.
        cell->SetSizeDelta({-16, -16});
        cell->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(1, 1, 1, 0.25f));
        cell->gameObject()->AddComponent<engine::Button>();
        // The index is 1-based, the same numbering as the label and AreaPieceCount.
        cell->gameObject()->AddComponent<SingleAreaTouch>()->Index = i;
        engine::RectTransform* textRect = AddRect("Text", cell);
        Stretch(textRect);
        auto* text = textRect->gameObject()->AddComponent<engine::Text>();
        text->SetFontSize(72);
        text->SetColor(engine::Color(1, 1, 1, 1));
        text->SetAlignment(engine::TextAnchor::MiddleCenter);
        // The label covers the whole cell, so it takes no raycasts and touches reach the button's
        // image below it.
        text->SetRaycastTarget(false);
        text->SetText(std::to_string(i));
    }
    // What the buttons are for, over them along the top, whenever the choice is up: the tray stays
    // masked until an area is chosen, so the choice must say so itself.
    engine::RectTransform* line = AddRect("ChoiceTip", overlay);
    line->SetAnchorMin({0, 1});
    line->SetAnchorMax({1, 1});
    // With the pivot on the top edge, the 150 units of height extend down into the overlay instead
    // of half above it.
    line->SetPivot({0.5f, 1});
    line->SetSizeDelta({0, 150});
    line->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0.1f, 0.1f, 0.12f, 0.75f));
    // The strip lies over the upper part of the top row's buttons and is created after them, so
    // touches have to pass through it.
    line->gameObject()->GetComponent<engine::Image>()->SetRaycastTarget(false);
    engine::RectTransform* lineText = AddRect("Text", line);
    Stretch(lineText);
    lineText->SetSizeDelta({-60, -20});
    auto* tip = lineText->gameObject()->AddComponent<engine::Text>();
    tip->SetFontSize(44);
    tip->SetColor(engine::Color(1, 1, 1, 1));
    tip->SetAlignment(engine::TextAnchor::MiddleCenter);
    tip->SetRaycastTarget(false);
    tip->SetText(LocalizationManager::Instance().GetLocalizationString(kChoiceTipKey));
    return overlay->gameObject();
}
}  // namespace

namespace AreaChoice {

engine::GameObject* AddTo(engine::RectTransform* board, const LevelGameData& level) {
    // The order matters: the board and the area data are checked before the area data is asked
    // anything. One area leaves nothing to choose, and a locked one means the choice is already
    // made.
    if (!board || !level.AreaData || level.AreaData->AreaCount() < 2 || level.AreaData->LockArea()) return nullptr;
    engine::GameObject* overlay = BuildAreaOverlay(board, *level.AreaData);
    overlay->AddComponent<AreaChoiceHost>();
    // The first-use tip of a free area choice, and the masks while the choice is up.
    engine::RectTransform* tip = AddRect("FirstTip", overlay->transform());
    tip->SetAnchorMin({0.5f, 1});
    tip->SetAnchorMax({0.5f, 1});
    tip->SetSizeDelta({240, 80});
    tip->SetAnchoredPosition({0, 60});
    tip->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0.9f, 0.25f, 0.2f, 1));
    engine::RectTransform* tipText = AddRect("Text", tip);
    Stretch(tipText);
    auto* label = tipText->gameObject()->AddComponent<engine::Text>();
    label->SetFontSize(48);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    label->SetText("FREE");
    tip->gameObject()->SetActive(false);
    // Added last, when the buttons, the line and the tip already exist under the overlay.
    overlay->AddComponent<AreaSelect>();
    return overlay;
}

}  // namespace AreaChoice
}  // namespace tessavel
