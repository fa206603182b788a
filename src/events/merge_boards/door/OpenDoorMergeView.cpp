/*
 * Lays out the door board's current room and ties the board to its door. The area id held by
 * NewMergeManager is the shared state: ShowAreaId turns it into a room number, and the grid, the
 * tile colours and UpdateUI all follow from that room. Awake gathers the views and tiles into
 * pools once, and UpdateUI then hands out as many as the manager has cells, so a room change needs
 * only a new area id and another UpdateUI. Uncovering the last step cell on the beauty board fires
 * the event that brings in the next rows.
 */
#include "events/merge_boards/door/OpenDoorMergeView.h"

#include <algorithm>

#include "events/loop_merge/LoopActivityManager.h"
#include "events/loop_merge/NewMergeManager.h"
#include "framework/EventName.h"

namespace tessavel {

namespace {

NewMergeManager& Merge() {
    return NewMergeManager::Instance();
}

int Theme() {
    return LoopActivityManager::Instance().GetThemeId();
}

}  // namespace

// Asked anew on each call, so the grid changes with the area and nothing has to be reset.
mergeboard::Grid DoorBoardStrategy::grid() const {
    return mergeboard::DoorRoom(_board->ShowAreaId());
}

engine::Color DoorBoardStrategy::TileColour(int k) const {
    return mergeboard::DoorTileColour(k, _board->ShowAreaId(), Theme(), Merge().HaveUnlockAreaId());
}

bool DoorBoardStrategy::NewPageOpens(int itemId) const {
    return _board->CanShowNewPage(itemId);
}

int DoorBoardStrategy::GoldId() const {
    return _board->DoorGoldId();
}

// A door's icon field can hold two names split by a bar: "a|b" gives "a" until the door can be
// unlocked and "b" from then on. Other items, and a door without a bar, use the whole field; an
// item without data gives an empty name.
std::string OpenDoorMergeItem::GetIconName() const {
    const NewMergeItemData* row = itemData();
    if (!row) return {};
    if (Merge().GetItemType(row->Id) != 0) return row->Icon;
    const size_t bar = row->Icon.find('|');
    if (bar == std::string::npos) return row->Icon;
    return Merge().CheckDoorUnlock() ? row->Icon.substr(bar + 1) : row->Icon.substr(0, bar);
}

// Can be called repeatedly: it adds the light once, keeps it while the door can be unlocked, and
// destroys it when the view no longer shows such a door. Views are reused between rooms, so the
// removal matters as much as the adding.
void OpenDoorMergeItem::CheckShowDoorLight() {
    const bool lit = GetId() >= 0 && itemData() && Merge().GetItemType(itemData()->Id) == 0 && Merge().HaveDoor() &&
                     Merge().CheckDoorUnlock();
    if (!lit) {
        if (_doorLittleLight) engine::Destroy(_doorLittleLight.get());
        _doorLittleLight = nullptr;
        return;
    }
    if (_doorLittleLight) return;
    engine::GameObject* light = Merge().GetLittleDoorLight(transform());
    // Nothing is stored when no light comes back, so the next call tries again.
    if (!light) return;
    light->transform()->SetLocalScale({1, 1, 1});
    light->transform()->SetLocalPosition({0, -14, 0});
    _doorLittleLight = light;
}

void OpenDoorMergeItem::AfterRemoveCover1() {
    if (Theme() != 20004) return;
    const std::vector<int> cells = mergeboard::BeautyStepCells(Merge().HaveUnlockAreaId());
    // An area with no step cells must stop here: with an empty list anyCovered would be false and
    // the event would fire.
    if (cells.empty()) return;
    const bool anyCovered =
        std::any_of(cells.begin(), cells.end(), [](int i) { return Merge().GetCellData(i).CoverCount > 0; });
    // Fires only when the uncovered cell was the last one; a single step cell with a cover left
    // holds it back.
    if (!anyCovered) EventManager::Instance().FireNameEvent(EventName::EnterNextStep2);
}

// Areas and rooms are numbered separately. Layout and texts use the room from here, while keys and
// saved progress use the area id.
int OpenDoorMergeViewBase::ShowAreaId() const {
    return mergeboard::DoorShowAreaId(Theme(), Merge().HaveUnlockAreaId());
}

bool OpenDoorMergeViewBase::ReverseColor() const {
    return mergeboard::DoorReverseColor(Theme(), Merge().HaveUnlockAreaId());
}

void OpenDoorMergeViewBase::Awake() {
    // The pool is the cells' parent's children; the rooms take from it.
    if (poolNewMergeItems.empty() && _cellsRoot) {
        for (int i = 0; i < _cellsRoot->childCount(); ++i)
            if (auto* item = _cellsRoot->GetChild(i)->gameObject()->GetComponent<MergeItemView>())
                poolNewMergeItems.emplace_back(item);
    }
    if (poolNewMergeItemsBg.empty() && _moveBgRoot) {
        // Tiles are paired with views by index in UpdateUI, so a child that is no RectTransform
        // still takes a place, as null.
        for (int i = 0; i < _moveBgRoot->childCount(); ++i)
            poolNewMergeItemsBg.emplace_back(dynamic_cast<engine::RectTransform*>(_moveBgRoot->GetChild(i)));
    }
    newMergeItems.clear();
}

void OpenDoorMergeViewBase::UpdateUI() {
    newMergeItems.clear();
    const int n = Merge().GetCellCount();
    const int room = ShowAreaId();
    const mergeboard::Grid g = mergeboard::DoorRoom(room);
    const bool known = room >= 1 && room <= 4;
    // An unknown room gets a side of 0; the frame is hidden and the content shrinks to nothing
    // further down.
    const float side = known ? mergeboard::DoorRoomWidth(room) / float(g.columns) : 0.0f;
    for (size_t i = 0; i < poolNewMergeItems.size(); ++i) {
        MergeItemView* view = poolNewMergeItems[i].get();
        engine::RectTransform* tile = i < poolNewMergeItemsBg.size() ? poolNewMergeItemsBg[i].get() : nullptr;
        // Pool entries beyond the room's cell count are switched off and stay out of
        // newMergeItems.
        const bool shown = int(i) < n;
        if (view) view->gameObject()->SetActive(shown);
        if (tile) tile->gameObject()->SetActive(shown);
        if (!shown || !view) continue;
        // Row 0 at the top of the room, as the grid lays it.
        const int column = int(i) % g.columns, row = int(i) / g.columns;
        // Positions are measured from the room's centre. With 6 columns and a side of 100, column
        // 0 sits at -250 and column 5 at 250; with 5 rows, row 0 sits at 200.
        const engine::Vector2 at{(column - (g.columns - 1) / 2.0f) * side, ((g.rows - 1) / 2.0f - row) * side};
        if (auto* rt = dynamic_cast<engine::RectTransform*>(view->transform())) {
            rt->SetAnchoredPosition(at);
            rt->SetSizeDelta({side, side});
        }
        if (tile) {
            tile->SetAnchoredPosition(at);
            tile->SetSizeDelta({side, side});
        }
        // A room swept into its door hid its items' pictures; the next room shows its own.
        if (engine::Transform* slot = view->parentTransform.get()) slot->gameObject()->SetActive(true);
        newMergeItems.emplace_back(view);
    }
    if (_roomFrame) {
        _roomFrame->gameObject()->SetActive(known);
        // The frame stands 25 units beyond the room on each side.
        if (known) _roomFrame->SetSizeDelta({mergeboard::DoorRoomWidth(room) + 50, mergeboard::DoorRoomHeight(room) + 50});
    }
    if (_mergeItemsContent)
        _mergeItemsContent->SetSizeDelta(known ? engine::Vector2{mergeboard::DoorRoomWidth(room), mergeboard::DoorRoomHeight(room)}
                                               : engine::Vector2{0, 0});
    // Comes after the loop so that newMergeItems already holds the new room's views, in place and
    // sized.
    MergeBoardPanel::UpdateUI();
    UpdateStepText();
}

// True only in the first area, with the door on the board and its key level reached.
bool OpenDoorMergeViewBase::StartsWithOpenDoor() {
    return Merge().HaveDoor() && Merge().CheckDoorUnlock() && Merge().HaveUnlockAreaId() == 1;
}

// Each event here needs its match in UnRegisterVariantEvents, or the event manager would keep a
// handler for a closed board.
void OpenDoorMergeViewBase::RegisterVariantEvents() {
    EventManager& e = EventManager::Instance();
    e.RegisterEvent(EventName::EnterNextStep, this, &OpenDoorMergeViewBase::HearEnterNextStep);
    e.RegisterEvent(EventName::EnterNextStep2, this, &OpenDoorMergeViewBase::HearEnterNextStep2);
    e.RegisterEvent(EventName::RotateKey, this, &OpenDoorMergeViewBase::HearRotateKey);
    e.RegisterEvent(EventName::CheckShowGetProgressAward, this, &OpenDoorMergeViewBase::HearCheckShowGetProgressAward);
    e.RegisterEvent(EventName::RefreshProgressAwardCount, this, &OpenDoorMergeViewBase::HearRefreshProgressAwardCount);
}

void OpenDoorMergeViewBase::UnRegisterVariantEvents() {
    EventManager& e = EventManager::Instance();
    e.UnRegisterEvent(EventName::EnterNextStep, this, &OpenDoorMergeViewBase::HearEnterNextStep);
    e.UnRegisterEvent(EventName::EnterNextStep2, this, &OpenDoorMergeViewBase::HearEnterNextStep2);
    e.UnRegisterEvent(EventName::RotateKey, this, &OpenDoorMergeViewBase::HearRotateKey);
    e.UnRegisterEvent(EventName::CheckShowGetProgressAward, this, &OpenDoorMergeViewBase::HearCheckShowGetProgressAward);
    e.UnRegisterEvent(EventName::RefreshProgressAwardCount, this, &OpenDoorMergeViewBase::HearRefreshProgressAwardCount);
}

bool OpenDoorMergeView::CanShowNewPage(int itemId) const {
    return mergeboard::DoorNewPageOpens(mergeboard::DoorKind::First, itemId, Merge().LevelIndex());
}

bool OpenDoorMergeView2::CanShowNewPage(int itemId) const {
    return mergeboard::DoorNewPageOpens(mergeboard::DoorKind::Second, itemId, Merge().LevelIndex());
}

// Touches stay locked longer while the tutorial is running: 0.5 s instead of 0.1 s.
float OpenDoorMergeView2::LockTouchTime() const {
    return Merge().GuideStep() < kTutorialEndStep ? 0.5f : 0.1f;
}

void OpenDoorMergeView2::OnStartDelayedCheck() {
    OpenDoorMergeViewBase::OnStartDelayedCheck();
    Merge().CheckRemoveUnusedQipao();
}

// Adds the cover event to the base's set; the override of UnRegisterVariantEvents takes both away
// again.
void OpenDoorMergeView2::RegisterVariantEvents() {
    OpenDoorMergeViewBase::RegisterVariantEvents();
    EventManager::Instance().RegisterEvent(EventName::OpenDoorRemoveCover, this, &OpenDoorMergeView2::HearOpenDoorRemoveCover);
}

void OpenDoorMergeView2::UnRegisterVariantEvents() {
    OpenDoorMergeViewBase::UnRegisterVariantEvents();
    EventManager::Instance().UnRegisterEvent(EventName::OpenDoorRemoveCover, this,
                                             &OpenDoorMergeView2::HearOpenDoorRemoveCover);
}

}  // namespace tessavel
