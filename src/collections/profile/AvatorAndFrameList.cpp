/*
 * Feeds a recycling scroller with rows of frames when _showTabIndex is 1 and of heads otherwise. A
 * tab event stores the id in use, rebuilds that list and reloads, upon which the scroller asks
 * back for the row count, heights and views. The list therefore has to be rebuilt before the
 * reload. If a new item is flagged, a coroutine then blocks touches, scrolls to its row, plays the
 * cell's effect and clears the flag.
 */
#include "collections/profile/AvatorAndFrameList.h"

#include <algorithm>
#include <string>

#include "collections/profile/ProfileRules.h"
#include "collections/profile/ProfileServices.h"
#include "engine/tween/Tween.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/ui/UIManager.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/ProfileTables.h"

namespace tessavel {

namespace {

constexpr const char* kIgnoreTouch = "IgnoreTouchPanel";
constexpr float kJumpWait = 0.5f;
constexpr float kJumpDuration = 0.5f;

// Points into the live user data and is null without a user or an owned list. Fetch it anew for
// each use, because replacing that data would leave a kept pointer dangling.
const std::vector<HeadFrameSaveData>* OwnedHeads() {
    const auto& user = GameDataManager::Instance().UserData;
    return user && user->HeadOwnList ? &*user->HeadOwnList : nullptr;
}

const std::vector<HeadFrameSaveData>* OwnedFrames() {
    const auto& user = GameDataManager::Instance().UserData;
    return user && user->HeadFrameOwnList ? &*user->HeadFrameOwnList : nullptr;
}

profile::EventWindows Windows() {
    ProfileServices& s = ProfileServices::Instance();
    return {s.boardGameWindow().CheckInTime(), s.mergeWindow().CheckInTime(), s.digWindow().CheckInTime()};
}

// An id that is not in the list gives 0, so a jump to it goes to the first entry.
template <class Entry>
int IndexOf(const std::vector<Entry>& list, int id) {
    auto it = std::find_if(list.begin(), list.end(), [id](const Entry& e) { return e.Id == id; });
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

}  // namespace

// ---- Row ---------------------------------------------------------------------------------------

void AvatorListBarView::SetData(int startIndex, const std::vector<AppHeadData>& headList, int defaultId) {
    for (int i = 0; i < static_cast<int>(_avatorListCellView.size()); ++i) {
        AvatorListCellView* cell = _avatorListCellView[static_cast<size_t>(i)].get();
        if (!cell) continue;
        cell->gameObject()->SetActive(i < _perRowCount);
        // With _perRowCount 4, row 2 starts at index 8. For a list of 10 entries its cells 0 and 1
        // are filled, while 2 and 3 stay active but are marked unavailable. Cells beyond
        // _perRowCount are switched off.
        const int index = startIndex * _perRowCount + i;
        if (i < _perRowCount && index < static_cast<int>(headList.size())) {
            cell->SetAvailable(true);
            cell->SetData(index, headList, defaultId);
        } else {
            cell->SetAvailable(false);
        }
    }
}

void AvatorListBarView::SetData(int startIndex, const std::vector<AppHeadFrameData>& headFrameList,
                                int defaultId) {
    // Decided once for the whole row, and by the same rule as RowHeight, so that the cells' layout
    // agrees with the height the scroller reserves.
    const bool tall = profile::IsTallFrameRow(startIndex, headFrameList, OwnedFrames());
    for (int i = 0; i < static_cast<int>(_avatorListCellView.size()); ++i) {
        AvatorListCellView* cell = _avatorListCellView[static_cast<size_t>(i)].get();
        if (!cell) continue;
        cell->gameObject()->SetActive(i < _perRowCount);
        const int index = startIndex * _perRowCount + i;
        if (i < _perRowCount && index < static_cast<int>(headFrameList.size())) {
            cell->SetAvailable(true);
            cell->SetData(index, headFrameList, defaultId, tall);
        } else {
            cell->SetAvailable(false);
        }
    }
}

AvatorListCellView* AvatorListBarView::GetIndexCellView(int index) const {
    if (index < 0 || index >= static_cast<int>(_avatorListCellView.size())) return nullptr;
    return _avatorListCellView[static_cast<size_t>(index)].get();
}

// ---- List --------------------------------------------------------------------------------------

void AvatorAndFrameList::Awake() {
    BaseMonoBehaviour::Awake();
    _headList.reserve(128);
    _headFrameList.reserve(128);
}

void AvatorAndFrameList::Start() {
    BaseMonoBehaviour::Start();
    if (_scroller) _scroller->SetDataSource(this);
}

void AvatorAndFrameList::OnEnable() {
    BaseMonoBehaviour::OnEnable();
    auto& e = EventManager::Instance();
    e.RegisterEvent(EventName::MofifyUserInfoTabIndex, this, &AvatorAndFrameList::OnTabIndex);
    e.RegisterEvent(EventName::TempSelectHead, this, &AvatorAndFrameList::OnTempSelectHead);
    e.RegisterEvent(EventName::TempSelectHeadFrame, this, &AvatorAndFrameList::OnTempSelectHeadFrame);
    e.RegisterEvent(EventName::UpdateHeadFrameList, this, &AvatorAndFrameList::OnUpdateHeadFrameList);
}

void AvatorAndFrameList::OnDisable() {
    auto& e = EventManager::Instance();
    e.UnRegisterEvent(EventName::MofifyUserInfoTabIndex, this, &AvatorAndFrameList::OnTabIndex);
    e.UnRegisterEvent(EventName::TempSelectHead, this, &AvatorAndFrameList::OnTempSelectHead);
    e.UnRegisterEvent(EventName::TempSelectHeadFrame, this, &AvatorAndFrameList::OnTempSelectHeadFrame);
    e.UnRegisterEvent(EventName::UpdateHeadFrameList, this, &AvatorAndFrameList::OnUpdateHeadFrameList);
    BaseMonoBehaviour::OnDisable();
}

void AvatorAndFrameList::OnDestroy() {
    if (_scroller) _scroller->SetDataSource(nullptr);
    // A jump cut short must not leave the touch blocker up.
    if (_jumping) UIManager::Instance().RemovePanel(kIgnoreTouch, {}, false);
    _headList.clear();
    _headFrameList.clear();
    BaseMonoBehaviour::OnDestroy();
}

void AvatorAndFrameList::LateUpdate() {
    engine::RectTransform* thumb = _scrollThumb.get();
    auto* track = thumb ? dynamic_cast<engine::RectTransform*>(thumb->parent()) : nullptr;
    if (!thumb || !track || !_scroller) return;
    const float content = _scroller->contentLength();
    const float view = _scroller->viewportLength();
    const float length = track->rect().height;
    // A track of 600 with a view of 500 and content of 2000 gives a thumb of 150, and y runs from
    // 225 at scroll position 0 to -225 at 1. Content of 10000 would give 30, so the minimum of 60
    // applies. If everything fits, the thumb fills the track and stays at 0, with no division by a
    // zero content length.
    const float size = content > view && content > 0 ? std::max(60.0f, length * view / content) : length;
    thumb->SetSizeDelta({thumb->sizeDelta().x, size});
    const float travel = length - size;
    thumb->SetAnchoredPosition({0, length / 2 - size / 2 - travel * _scroller->NormalizedScrollPosition()});
}

void AvatorAndFrameList::ReAddHeadList() {
    const auto& catalogue = ProfileTables::Instance().Heads();
    _headList = profile::BuildHeadList(catalogue, OwnedHeads(), Windows());
}

void AvatorAndFrameList::ReAddHeadFrameList() {
    _headFrameList = profile::BuildHeadFrameList(ProfileTables::Instance().Frames(), OwnedFrames(), Windows());
}

float AvatorAndFrameList::RowHeight(int row) const {
    if (_showTabIndex == 1 && profile::IsTallFrameRow(row, _headFrameList, OwnedFrames()))
        return profile::kTallRowHeight;
    return profile::kRowHeight;
}

void AvatorAndFrameList::Reload() {
    if (!_scroller) return;
    // A tab event can arrive before Start has attached the data source.
    if (!_scroller->dataSource()) _scroller->SetDataSource(this);
    _scroller->ReloadData(0.0f);
}

void AvatorAndFrameList::OnTabIndex(const ModifyUserInfoTabData& data) {
    _showTabIndex = data.TabIndex;
    if (_showTabIndex == 1) {
        _inUseHeadFrameId = data.ID;
        ReAddHeadFrameList();
    } else {
        _inUseHeadId = data.ID;
        ReAddHeadList();
    }
    Reload();
    const auto& flags = GameDataManager::Instance().FragmentData;
    if (!flags) return;
    // Started after Reload, because the jump measures the rebuilt rows. An id of 0 means that
    // there is nothing new to show.
    if (_showTabIndex == 0 && flags->NewHeadId > 0)
        _jump = StartCoroutine(JumpToTargetLine(IndexOf(_headList, flags->NewHeadId)));
    else if (_showTabIndex == 1 && flags->NewHeadFrameId > 0)
        _jump = StartCoroutine(JumpToTargetLine(IndexOf(_headFrameList, flags->NewHeadFrameId)));
}

void AvatorAndFrameList::OnUpdateHeadFrameList(const EventObject&) {
    // A tentative leaderboard frame that has just been taken away sends the profile back to the
    // player's frame.
    const int chosen = _inUseHeadFrameId;
    // Worked out before the list is rebuilt, because the rebuild can drop the very frame being
    // looked for.
    const bool expired = std::any_of(_headFrameList.begin(), _headFrameList.end(),
                                     [chosen](const AppHeadFrameData& f) {
                                         return f.Id == chosen && f.UnlockType == HeadFrameUnlockType::Rank;
                                     }) &&
                         !profile::FindOwned(OwnedFrames(), chosen);
    if (_showTabIndex == 1) {
        ReAddHeadFrameList();
        Reload();
    }
    // Fired on the next frame, whichever tab is showing, and the callback reads the player's frame
    // at that time instead of capturing it.
    if (expired)
        DoNextFrame([] {
            const auto& user = GameDataManager::Instance().UserData;
            EventManager::Instance().FireValueEvent<int>(
                EventName::TempSelectHeadFrame, user ? user->HeadFrameId : UserData::DefaultHeadFrameId);
        });
}

// The touch panel goes up first, and each way out of the coroutine takes it down and clears
// _jumping; if the object is destroyed midway, OnDestroy takes the panel down.
engine::Routine AvatorAndFrameList::JumpToTargetLine(int index) {
    _jumping = true;
    UIManager::Instance().ShowPanel(kIgnoreTouch, {}, false);
    co_await engine::Wait::Seconds(kJumpWait);
    if (!_scroller) {
        UIManager::Instance().RemovePanel(kIgnoreTouch, {}, false);
        _jumping = false;
        co_return;
    }
    // If there are 4 per row, index 9 is row 2, and the remainder further down picks cell 1. The
    // rows' own _perRowCount has to equal kPerRowCount for that to be the right cell.
    const int row = index / profile::kPerRowCount;
    std::vector<float> heights;
    const int rows = GetNumberOfCells(*_scroller);
    for (int r = 0; r < rows; ++r) heights.push_back(RowHeight(r));
    // Row heights can differ, so the target is computed from all of them. Clamping to ScrollSize
    // keeps a jump to the last rows from running past the end.
    const float target =
        std::min(profile::JumpTarget(heights, _scroller->spacing, row, _scroller->viewportLength()),
                 _scroller->ScrollSize());
    // Shared with the tween's callback, which can still write to it if the coroutine ends first.
    // The getter and setter hold the list by Ref and test it for the same reason.
    auto done = std::make_shared<bool>(false);
    engine::Ref<RecyclingList> list(_scroller.get());
    engine::Tween::To([list] { return list ? list->ScrollPosition() : 0.0f; },
                      [list](float v) {
                          if (list) list->SetScrollPosition(v);
                      },
                      target, kJumpDuration)
        .SetTarget(this)
        .OnComplete([done] { *done = true; });
    bool* finished = done.get();
    co_await engine::Wait::Until([finished] { return *finished; });
    UIManager::Instance().RemovePanel(kIgnoreTouch, {}, false);
    _jumping = false;
    // The scroller may have gone during the scroll, and a failed cast skips the effect when there
    // is no such row view.
    if (_scroller)
        if (auto* bar = dynamic_cast<AvatorListBarView*>(_scroller->GetCellViewAtDataIndex(row)))
            if (AvatorListCellView* cell = bar->GetIndexCellView(index % profile::kPerRowCount))
                cell->PlayNewParticle();
    GameDataManager& data = GameDataManager::Instance();
    if (data.FragmentData) {
        // Cleared and saved before the event below is posted, so that listeners reading the flag
        // no longer find a new item.
        if (_showTabIndex == 1)
            data.FragmentData->NewHeadFrameId = 0;
        else
            data.FragmentData->NewHeadId = 0;
        data.SaveFragmentData();
    }
    EventManager::Instance().PostNameEvent(EventName::UpdateNewHeadOrFrame);
}

int AvatorAndFrameList::GetNumberOfCells(RecyclingList&) {
    return profile::RowCount(static_cast<int>(_showTabIndex == 1 ? _headFrameList.size() : _headList.size()));
}

float AvatorAndFrameList::GetCellViewSize(RecyclingList&, int dataIndex) {
    return RowHeight(dataIndex);
}

RecyclingListCell* AvatorAndFrameList::GetCellView(RecyclingList& list, int dataIndex, int) {
    if (!mAvatorListBarView) return nullptr;
    // Rows are recycled and may hold another row's entries, so each request fills the row again.
    auto* row = list.GetCellView<AvatorListBarView>(mAvatorListBarView);
    if (!row) return nullptr;
    row->gameObject()->SetName("Row" + std::to_string(dataIndex));
    if (_showTabIndex == 1)
        row->SetData(dataIndex, _headFrameList, _inUseHeadFrameId);
    else
        row->SetData(dataIndex, _headList, _inUseHeadId);
    return row;
}

}  // namespace tessavel
