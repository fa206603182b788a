/*
 * Feeds one recycling list with the rows of four tabs. LoadData, RefreshList and SetEditMode lead
 * to a reload, after which the scroller calls back for the number of rows, their height and each
 * row's view. Those answers rest on _puzzleType, _levelCount and _collections, so RealLoadData has
 * to refresh them before the scroller reloads. It also announces the new count one frame later. On
 * the way back from a collection level, LoadData further scrolls to that collection and either
 * lets its row shine or opens its detail panel.
 */
#include "collections/mypuzzle/MyPuzzleList.h"

#include <algorithm>
#include <string>

#include "collections/CollectionsGameTools.h"
#include "collections/CollectionsGetListCellView.h"
#include "collections/CollectionsRules.h"
#include "collections/mypuzzle/MyPuzzleRules.h"
#include "engine/ui/RectTransform.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/ui/UIManager.h"
#include "gamedata/game/GameDataManager.h"
#include "progression/ActivityManager.h"
#include "progression/lists/LevelListBarView.h"

namespace tessavel {

namespace {
constexpr float kCanvasWidth = 1080.0f;

std::vector<LevelInfoBaseData> PhotoList() {
    std::vector<LevelInfoBaseData> list;
    for (const auto& photo : GameDataManager::Instance().GetMyPhotoLevelList())
        if (photo) list.push_back(*photo);
    return list;
}

// The static empty table gives the returned reference something lasting to point to when there is
// no collections manager.
const std::vector<LevelInfoCollectionsGroupData>& Table() {
    static const std::vector<LevelInfoCollectionsGroupData> none;
    const CollectionsDataMgr* collections = GameDataManager::Instance().collectionsDataMgr();
    return collections ? collections->configGroups() : none;
}
}  // namespace

int MyPuzzleList::perRowCount() const {
    return LevelListBarView::PerRowCount(GameDataManager::Instance().KeepGameData.ListPerRowCount,
                                         LevelListBarView::kTemplateCellCount);
}

// Row heights are worked out once, from the canvas width. The cells are scaled by the same ratio:
// a row at half the design height gives a scale of 0.5.
void MyPuzzleList::Awake() {
    BaseMonoBehaviour::Awake();
    _listItemHeight = mypuzzle::PictureRowHeight(kCanvasWidth, perRowCount());
    _subItemScale = _listItemHeight / mypuzzle::kPictureCellDesignHeight;
    _collectionItemHeight = mypuzzle::CollectionRowHeight(kCanvasWidth);
}

// Called from Start and from each public load, since a load may come before Start. The ready flag
// makes repeats harmless, and it is not set while _scroller is missing, so a later call can still
// finish the job.
void MyPuzzleList::SetUpScroller() {
    if (_scrollerReady || !_scroller) return;
    _scrollerReady = true;
    _scroller->spacing = mypuzzle::kListSpacing;
    _scroller->SetDataSource(this);
}

void MyPuzzleList::Start() {
    BaseMonoBehaviour::Start();
    SetUpScroller();
}

void MyPuzzleList::OnEnable() {
    BaseMonoBehaviour::OnEnable();
    EventManager::Instance().RegisterEvent(EventName::RefreshMyPhotoList, this,
                                           &MyPuzzleList::OnRefreshMyPhotoList);
}

// The rows are recycled before the base class disables this component.
void MyPuzzleList::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::RefreshMyPhotoList, this,
                                             &MyPuzzleList::OnRefreshMyPhotoList);
    RecycleAll();
    BaseMonoBehaviour::OnDisable();
}

// The scroller holds a pointer to this object as its data source; clearing it keeps it from
// calling a destroyed list.
void MyPuzzleList::OnDestroy() {
    if (_scroller) _scroller->SetDataSource(nullptr);
    BaseMonoBehaviour::OnDestroy();
}

void MyPuzzleList::OnRefreshMyPhotoList(const EventObject&) {
    if (_puzzleType == PuzzleType::Photos) RefreshList();
}

void MyPuzzleList::RealLoadData(PuzzleType type) {
    _puzzleType = type;
    GameDataManager& data = GameDataManager::Instance();
    switch (type) {
        case PuzzleType::Levels: {
            ActivityManager& path = ActivityManager::Instance();
            // The level being played counts as an entry: 12 completed levels and one in progress
            // give 13.
            _levelCount = path.GetCompleteLevelCount() + (path.CurrLevelIsInProgress() ? 1 : 0);
            break;
        }
        case PuzzleType::Collections:
            // Without saved data there is no list of owned ids to pass, which is told apart from
            // an empty one by nullopt.
            _collections = mypuzzle::OwnedTableGroups(
                data.FragmentData ? data.FragmentData->UnlockCollectionIdList : std::nullopt, Table());
            _levelCount = static_cast<int>(_collections.size());
            break;
        case PuzzleType::Photos:
            _levelCount = static_cast<int>(data.GetMyPhotoLevelList().size());
            break;
        case PuzzleType::Gallery:
            _levelCount = static_cast<int>(data.GetGalleryList().size());
            break;
        default:
            break;  // an unknown tab keeps the count it had
    }
    // Two loads in one frame queue two callbacks, say with generations 5 and 6. The first then
    // finds 6 in the field and stays silent, so listeners get one count, the latest.
    const int generation = ++_countGeneration;
    engine::Ref<MyPuzzleList> self = this;
    DelayTaskManager::Instance().DoNextFrame(
        [self, generation] {
            if (self && self->_countGeneration == generation)
                EventManager::Instance().FireValueEvent<int>(EventName::PuzzleListCount, self->_levelCount);
        },
        this);
}

// Opens a tab from the top. The jump comes last, because it needs the freshly loaded _collections
// and moves away from the top position set by the reload.
void MyPuzzleList::LoadData(PuzzleType type) {
    SetUpScroller();
    RealLoadData(type);
    if (_scroller) _scroller->ReloadData(0.0f);
    JumpBackToCollection();
}

void MyPuzzleList::RefreshList() {
    SetUpScroller();
    // Read before the data changes, so the reload can put the player back at the same relative
    // place instead of at the top.
    const float position = _scroller ? _scroller->NormalizedScrollPosition() : 0.0f;
    RealLoadData(_puzzleType);
    if (_scroller) _scroller->ReloadData(position);
}

// The flag reaches the photo rows alone, and they take it in when they are filled, so the list is
// reloaded from the top to show it.
void MyPuzzleList::SetEditMode(bool editMode) {
    _editMode = editMode;
    SetUpScroller();
    if (_scroller) _scroller->ReloadData(0.0f);
}

void MyPuzzleList::RecycleAll() {
    if (!_scroller) return;
    // _levelCount counts items and a row can hold several, so the index may run past the last row;
    // indices without a live cell are skipped.
    for (int i = 0; i < _levelCount; ++i) {
        RecyclingListCell* cell = _scroller->GetCellViewAtDataIndex(i);
        if (!cell) continue;
        if (auto* bar = dynamic_cast<LevelListBarView*>(cell)) bar->RecycleAll();
        if (auto* row = dynamic_cast<CollectionsGetListCellView*>(cell)) row->WillRecycle();
    }
}

void MyPuzzleList::JumpBackToCollection() {
    GameDataManager& data = GameDataManager::Instance();
    if (!data.KeepGameData.CollectionOverLevelData) return;
    // Copied before the reset, as the optional's value is gone afterwards. The reset makes the
    // jump happen once per finished visit and not on every later load.
    const CollectionOverLevelData over = *data.KeepGameData.CollectionOverLevelData;
    data.KeepGameData.CollectionOverLevelData.reset();
    const auto owned = std::find(_collections.begin(), _collections.end(), over.CollectionId);
    // Row index of the collection; one that is not among the owned ones falls back to the first
    // row.
    const int k = owned == _collections.end() ? 0 : static_cast<int>(owned - _collections.begin());
    const LevelInfoCollectionsGroupData* inTable = mypuzzle::FindTableGroup(Table(), over.CollectionId);
    if (!inTable) {
        LogUtility::LogWarning("my puzzles: collection " + std::to_string(over.CollectionId) +
                               " just left is not in the table: no jump");
        return;
    }
    // A copy, because sorting changes the order and the table is read-only here.
    LevelInfoCollectionsGroupData group = *inTable;
    GameTools::SortCollectionData(group);
    // Decides what follows: with all levels complete the row shines, with at least one open the
    // detail panel is shown and there is no shine. A group without levels counts as complete.
    const bool allDone =
        std::all_of(group.LevelList.begin(), group.LevelList.end(),
                    [&data](const LevelInfoCollectionsData& l) { return data.CheckLevelIsComplete(l.ID); });
    bool shine = allDone;
    if (!allDone) {
        const int type = over.CollectionId;
        const bool complete = over.Complete;
        if (data.GetGroupData(type)) {
            UIManager::Instance().ShowPanelAsync(
                collections::kSubPanelName, {}, false, {}, {},
                [type, complete](UIPanel*) {
                    // Looked up again, as the panel opens later and the group may no longer be
                    // listed by then. This time the listed group itself is sorted, since it is the
                    // one handed to the panel.
                    LevelInfoCollectionsGroupData* listed = GameDataManager::Instance().GetGroupData(type);
                    if (!listed) return;
                    GameTools::SortCollectionData(*listed);
                    EventManager& events = EventManager::Instance();
                    if (complete) events.FireNameEvent(EventName::JumpToCollectionLastItem);
                    events.FireObjectEvent(EventName::SelectCollection, EventObject(listed));
                    events.PostNameEvent(EventName::ShowBlack5Anim);
                },
                {}, [] { LogUtility::LogWarning("my puzzles: the detail panel could not be opened"); });
        } else {
            // Owned but not listed today (the clock moved back): the detail panel has nothing to show.
            LogUtility::LogWarning("my puzzles: collection " + std::to_string(type) + " is not listed today");
        }
    }
    engine::Ref<MyPuzzleList> self = this;
    // Waits a frame after the reload before scrolling, and checks that the list and its scroller
    // still exist.
    DelayTaskManager::Instance().DoNextFrame(
        [self, k, shine] {
            if (!self || !self->_scroller) return;
            RecyclingList& list = *self->_scroller;
            list.SetScrollPosition(
                mypuzzle::CentreRowPosition(self->_collectionItemHeight, k, list.viewportLength()));
            // Brings up the cells at the new position; without it the row asked for below might
            // not have a view yet.
            list.RefreshVisibleCells();
            if (!shine) return;
            if (auto* row = dynamic_cast<CollectionsGetListCellView*>(list.GetCellViewAtDataIndex(k)))
                if (row->isActiveAndEnabled()) row->PlaySaoguangAnim();
        },
        this);
}

// Turns the item count into rows, which depends on the tab and on how many pictures share a row.
int MyPuzzleList::GetNumberOfCells(RecyclingList&) {
    return mypuzzle::RowCount(_puzzleType, _levelCount, perRowCount());
}

// The height depends on the tab and not on the index. The jump relies on that when it works out a
// row's position from its number alone.
float MyPuzzleList::GetCellViewSize(RecyclingList&, int) {
    switch (_puzzleType) {
        case PuzzleType::Collections:
            return _collectionItemHeight;
        case PuzzleType::Levels:
        case PuzzleType::Photos:
        case PuzzleType::Gallery:
            return _listItemHeight;
        default:
            return 0.0f;
    }
}

RecyclingListCell* MyPuzzleList::GetCellView(RecyclingList& list, int dataIndex, int) {
    GameDataManager& data = GameDataManager::Instance();
    if (_puzzleType == PuzzleType::Collections) {
        if (!collectionsGetListCellView || dataIndex >= static_cast<int>(_collections.size())) return nullptr;
        // The group is found before a cell is requested, so a missing one does not take a view
        // from the list for nothing.
        const LevelInfoCollectionsGroupData* group =
            mypuzzle::FindTableGroup(Table(), _collections[dataIndex]);
        if (!group) return nullptr;
        auto* row = list.GetCellView<CollectionsGetListCellView>(collectionsGetListCellView);
        if (!row) return nullptr;
        // A view may come back from another row, so what it still holds is released before the new
        // data goes in.
        row->WillRecycle();
        row->gameObject()->SetName("Row" + std::to_string(dataIndex));
        row->SetData(*group);
        return row;
    }
    if (!levelListBarView) return nullptr;
    auto* row = list.GetCellView<LevelListBarView>(levelListBarView);
    if (!row) return nullptr;
    // Same clean-up for the picture rows, whose view is shared by levels, photos and gallery and
    // may last have served another tab.
    row->RecycleAll();
    row->gameObject()->SetName("Row" + std::to_string(dataIndex));
    switch (_puzzleType) {
        case PuzzleType::Levels:
            row->SetData(dataIndex, _levelCount, _subItemScale);
            break;
        case PuzzleType::Photos:
            row->SetMyPhotoData(dataIndex, PhotoList(), _editMode, _subItemScale);
            break;
        case PuzzleType::Gallery:
            row->SetGalleryData(dataIndex, data.GetGalleryList(), _subItemScale);
            break;
        default:
            return nullptr;
    }
    return row;
}

}  // namespace tessavel
