// The door board's rooms: the room change behind an opened door (every item but the door parked,
// the next room built from the theme's layout) and, on the beauty board, the rows that scroll into
// the room at areas 3 and 5 while the leaving rows fly to the box button.
#include <algorithm>
#include <optional>
#include <string>

#include "events/loop_merge/LoopActivityManager.h"
#include "events/loop_merge/NewMergeManager.h"
#include "events/merge_boards/door/OpenDoorMergeView.h"
#include "framework/LogUtility.h"
#include "framework/ui/UIManager.h"
#include "gamedata/seams/GameToolsEvents.h"

namespace tessavel {

namespace {

NewMergeManager& Merge() {
    return NewMergeManager::Instance();
}

int Theme() {
    return LoopActivityManager::Instance().GetThemeId();
}

constexpr const char* kZoneUnlockEvent = "valentine_zone_unlock";
constexpr float kScrollSeconds = 1.5f;
constexpr float kStashFlight = 0.7f;
constexpr float kRefreshAfter = 0.05f;

// The rows a scroll brings in at an area of the beauty board.
struct RowScroll {
    int firstDefault;
    int rows;
    float startHeight;
    float slide;
};

std::optional<RowScroll> RowScrollAt(int theme, int area) {
    if (theme != 20004) return std::nullopt;
    if (area == 3) return RowScroll{91, 1, 710.0f, 203.0f};
    if (area == 5) return RowScroll{139, 2, 910.0f, 403.0f};
    return std::nullopt;
}

// How many cells of the theme's layout belong to `area`.
int LayoutCellsOf(int area) {
    int n = 0;
    for (int i = 0; i < Merge().GetDefaultCellCount(); ++i)
        if (Merge().GetDefualtCellData(i).AreaId == area) ++n;
    return n;
}


}  // namespace

void OpenDoorMergeViewBase::OnEnterNextStep() {
    const int area = Merge().HaveUnlockAreaId();
    if (area != 1 && area != 2 && area != 4 && area != 6) return;
    const int next = area + 1;
    const int room = mergeboard::DoorShowAreaId(Theme(), next);
    const int layoutCells = LayoutCellsOf(next);
    if (room < 1 || room > 4 || layoutCells != mergeboard::DoorRoom(room).cells()) {
        LogUtility::LogError("door board: the layout has no room for area " + std::to_string(next) + " (" +
                             std::to_string(layoutCells) + " cells)");
        // The door panel hid the room's items for its sweep; the room stays as it was.
        UpdateUI();
        return;
    }
    const int views = std::min<int>(int(newMergeItems.size()), Merge().GetCellCount());
    for (int i = 0; i < views; ++i) {
        NewMergeCellData cell = Merge().GetCellData(i);
        if (cell.ItemId <= 0) continue;
        cell.HaveContainInfo = false;
        Merge().AddSaveCellData(cell, true);
    }
    RebuildBoxLists();
    Merge().SetHaveUnlockAreaId(next);
    Merge().UpdateCells();
    Merge().SaveData();
    UpdateUI();
    UpdateBg();
    UpdateKeyRectMask2d(_currKeyIndex < 2 ? _currKeyIndex + 1 : -1);
    UpdateBoxCount(false);
    UpdateBoxBtnLocked(false);
    SetSide(false, nullptr);
    const std::string zone = std::to_string(ShowAreaId());
    GameTools::PreSendEvent([&](EventParameters& parameters, StringBuilder&) {
        parameters["zone"] = zone;
        GameTools::LogNameValueEvent(kZoneUnlockEvent, parameters, false);
    });
}

void OpenDoorMergeViewBase::OnEnterNextStep2Core(std::function<void()> callback) {
    if (_rowScrollRunning) return;
    const int area = Merge().HaveUnlockAreaId();
    const std::optional<RowScroll> scroll = RowScrollAt(Theme(), area);
    if (!scroll) {
        if (Theme() != 20004 || area == 3 || area == 5)
            LogUtility::LogError("door board: no rows to scroll in at area " + std::to_string(area));
        return;
    }
    const int count = scroll->rows * 6;
    const int room = ShowAreaId();
    const mergeboard::Grid g = mergeboard::DoorRoom(room);
    std::vector<MergeItemView*> copies;
    if (_moveCopyTarget)
        for (int i = 0; i < _moveCopyTarget->childCount(); ++i)
            if (auto* v = _moveCopyTarget->GetChild(i)->gameObject()->GetComponent<MergeItemView>()) copies.push_back(v);
    if (Merge().GetDefaultCellCount() < scroll->firstDefault + count || int(copies.size()) < count || !_moveRoot ||
        g.columns != 6 || Merge().GetCellCount() != g.cells() || int(newMergeItems.size()) != g.cells()) {
        LogUtility::LogError("door board: the layout has no rows for area " + std::to_string(area + 1));
        return;
    }
    _rowScrollRunning = true;
    UIManager::Instance().ShowPanel(kIgnoreTouchPanel);
    LockTouch(kScrollSeconds + 0.5f);
    if (_rectMask) _rectMask->SetEnabled(true);

    // The rows come in below the room and the room slides up by their height (its first rows
    // leave over the top): copy cell i lands on room row rows - scroll rows + i / 6.
    const float side = mergeboard::DoorRoomWidth(room) / float(g.columns);
    const float copyEnd = -scroll->startHeight + scroll->slide;
    engine::Vector3 at = _moveCopyTarget->localPosition();
    at.y = -scroll->startHeight;
    _moveCopyTarget->SetLocalPosition(at);
    _moveCopyTarget->gameObject()->SetActive(true);
    const auto place = [&](int i) {
        const int row = g.rows - scroll->rows + i / 6, column = i % 6;
        return engine::Vector2{(column - 2.5f) * side, ((g.rows - 1) / 2.0f - row) * side - copyEnd};
    };
    const mergeboard::BgColors colours = mergeboard::GetBgColors(mergeboard::Variant::Door, Theme());
    engine::Color first = colours.first, second = colours.second;
    if (area == 3) std::swap(first, second);
    if (engine::Transform* bg = _moveCopyTarget->Find("Bg"))
        for (int i = 0; i < bg->childCount(); ++i) {
            engine::Transform* t = bg->GetChild(i);
            t->gameObject()->SetActive(i < count);
            if (i >= count) continue;
            if (auto* rt = dynamic_cast<engine::RectTransform*>(t)) {
                rt->SetAnchoredPosition(place(i));
                rt->SetSizeDelta({side, side});
            }
            // The tiles' own row and column, as the room paints its checkerboard.
            if (auto* tile = t->gameObject()->GetComponent<engine::Image>())
                tile->SetColor((i / 6 + i % 6) % 2 == 0 ? first : second);
        }
    // The new cells are appended first, so each copy reads its own record (cover included).
    const int base = Merge().GetCellCount();
    for (int i = 0; i < int(copies.size()); ++i) {
        MergeItemView* view = copies[size_t(i)];
        view->gameObject()->SetActive(i < count);
        if (i >= count) continue;
        NewMergeCellData cell = Merge().GetDefualtCellData(scroll->firstDefault + i);
        cell.Unlock = true;
        Merge().AddNewCellData(cell);
        if (auto* rt = dynamic_cast<engine::RectTransform*>(view->transform())) {
            rt->SetAnchoredPosition(place(i));
            rt->SetSizeDelta({side, side});
        }
        if (newMergeItems.front()) view->_coverSprites = newMergeItems.front()->_coverSprites;
        view->Init(this, base + i, cell.ItemId, cell.Time, cell.WaitJumpCount);
        view->UpdateCover(cell);
    }
    Merge().SetHaveUnlockAreaId(area + 1);
    Merge().SaveData();

    if (_shakeRoot)
        engine::Tween::DOShakePosition(_shakeRoot.get(), kScrollSeconds, engine::Vector3{10, 0, 0}, 20, 0.0f, false, false)
            .SetLink(gameObject());
    engine::Tween::DOLocalMoveY(_moveCopyTarget.get(), copyEnd, kScrollSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLink(gameObject());
    engine::Ref<OpenDoorMergeViewBase> self(this);
    const int rows = scroll->rows;
    engine::Tween::DOLocalMoveY(_moveRoot.get(), _moveRoot->localPosition().y + scroll->slide, kScrollSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self, rows, callback] {
            if (OpenDoorMergeViewBase* p = self.get()) p->EndRowScroll(rows, callback);
        })
        .SetLink(gameObject());
    for (int r = 0; r < rows; ++r)
        DelayTimeToDo(0.1f + 0.2f * float(r), [self, r] {
            if (OpenDoorMergeViewBase* p = self.get()) p->ScrollRowOut(r);
        });
}

void OpenDoorMergeViewBase::ScrollRowOut(int row) {
    const engine::Vector3 outlet = _boxBtn ? _boxBtn->transform()->position() : transform()->position();
    engine::Ref<OpenDoorMergeViewBase> self(this);
    for (int j = 0; j < 6; ++j) {
        const int i = row * 6 + j;
        if (size_t(i) >= newMergeItems.size()) break;
        FlyCellItemToStash(i, outlet, kStashFlight, [self] {
            OpenDoorMergeViewBase* p = self.get();
            if (!p) return;
            p->DelayTimeToDo(kRefreshAfter, [self] {
                if (OpenDoorMergeViewBase* q = self.get()) {
                    q->RebuildBoxLists();
                    q->UpdateBoxCount(false);
                }
            });
        });
    }
}

void OpenDoorMergeViewBase::EndRowScroll(int rows, std::function<void()> callback) {
    // A flight still under way parks its item itself; its cell leaves with the rows.
    Merge().RemoveTopCellData(rows * 6);
    Merge().SaveData();
    _moveRoot->SetLocalPosition({0, 0, 0});
    _moveCopyTarget->gameObject()->SetActive(false);
    UpdateUI();
    UpdateBg();
    UpdateBoxCount(false);
    UpdateBoxBtnLocked(false);
    SetSide(false, nullptr);
    if (_rectMask) _rectMask->SetEnabled(false);
    UIManager::Instance().RemovePanel(kIgnoreTouchPanel);
    ResetTouch(0.1f);
    _rowScrollRunning = false;
    if (callback) callback();
}

void OpenDoorMergeViewBase::InitVariant() {
    // A scroll cut short (the game stopped before its rows had gone): the leaving rows' items
    // still on the board are parked and the rows dropped, so the room has its size again.
    const int area = Merge().HaveUnlockAreaId();
    const std::optional<RowScroll> scroll = RowScrollAt(Theme(), area - 1);
    if (!scroll) return;
    const int leaving = scroll->rows * 6;
    if (Merge().GetCellCount() != mergeboard::DoorRoom(ShowAreaId()).cells() + leaving) return;
    for (int i = 0; i < leaving; ++i) {
        const NewMergeCellData record = Merge().GetCellData(i);
        if (record.ItemId >= 0) Merge().AddSaveCellData(record, true);
    }
    Merge().RemoveTopCellData(leaving);
    Merge().SaveData();
}

}  // namespace tessavel
