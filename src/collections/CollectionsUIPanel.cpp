/*
 * Lists the collection groups in rows of cells and looks after the panel around them.
 * CollectionsView takes the group list from GameDataManager, records the newest group as seen and
 * reloads the scroller, which then asks it for rows; each CollectionsMainListBarView spreads its
 * share of the groups over its cells. The view keeps a pointer to the manager's list rather than a
 * copy, so RefreshList must run before rows can be built. The panel hides and shows itself by
 * alpha on request, starts the second guide step and reports when it is gone.
 */
#include "collections/CollectionsUIPanel.h"

#include <algorithm>
#include <string>

#include "collections/CollectionsRules.h"
#include "engine/assets/AssetStore.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UISystem.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIManager.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/seams/AppServices.h"
#include "gameui/guides/GuideTypes.h"

namespace tessavel {

namespace {
constexpr const char* kSingleHandGuidePanel = "SingleHandGuideUIPanel";
constexpr float kListSpacing = 25.0f;  // the common list spacing
constexpr float kCanvasWidth = 1080.0f;
}  // namespace

// ---- Row ---------------------------------------------------------------------------------------

void CollectionsMainListBarView::Awake() {
    RecyclingListCell::Awake();
    const int cells = static_cast<int>(_collectionsMainListCellView.size());
    // Keeps the count within the cells the template really has, and at least 1: a setting of 3
    // with two cells becomes 2.
    _perRowCount = std::max(1, std::min(_perRowCount, cells));
}

void CollectionsMainListBarView::SetData(int rowIndex, const std::vector<LevelInfoCollectionsGroupData>& list) {
    for (int i = 0; i < static_cast<int>(_collectionsMainListCellView.size()); ++i) {
        CollectionsMainListCellView* cell = _collectionsMainListCellView[static_cast<size_t>(i)].get();
        if (!cell) continue;
        // With two cells a row, row 1 covers groups 2 and 3. For five groups, row 2 shows group 4
        // and its second cell, index 5, has none.
        const int index = rowIndex * _perRowCount + i;
        if (i < _perRowCount && index < static_cast<int>(list.size())) {
            cell->gameObject()->SetActive(true);
            cell->SetData(list[static_cast<size_t>(index)]);
        } else {
            // A cell without a group stays active but invisible, so it keeps its place in the row;
            // cells beyond the row's count are switched off altogether. SetActive(true) above
            // brings a cell back when the row is reused.
            cell->SetUnavailable();
            if (i >= _perRowCount) cell->gameObject()->SetActive(false);
        }
    }
}

void CollectionsMainListBarView::WillRecycle() {
    for (auto& cell : _collectionsMainListCellView)
        if (cell) cell->WillRecycle();
}

// ---- List --------------------------------------------------------------------------------------

void CollectionsView::Awake() {
    BaseMonoBehaviour::Awake();
    _listItemHeight = collections::RowHeight(kCanvasWidth);
}

void CollectionsView::Start() {
    BaseMonoBehaviour::Start();
    if (_scroller) {
        _scroller->spacing = kListSpacing;
        _scroller->SetDataSource(this);
    }
    // The first fill comes 0.1 s after Start; until then _collectionsList may be null, which
    // GetCellView allows for.
    Invoke(kRefreshInvoke, &CollectionsView::RefreshList, collections::kListRefreshDelay);
}

void CollectionsView::OnEnable() {
    BaseMonoBehaviour::OnEnable();
    auto& e = EventManager::Instance();
    e.RegisterEvent(EventName::RefreshCollectionsList, this, &CollectionsView::OnRefresh);
    // The listed groups depend on the day, so a new date reloads them in the same way as a
    // purchase.
    e.RegisterEvent(EventName::DateChange, this, &CollectionsView::OnRefresh);
}

void CollectionsView::OnDisable() {
    auto& e = EventManager::Instance();
    e.UnRegisterEvent(EventName::RefreshCollectionsList, this, &CollectionsView::OnRefresh);
    e.UnRegisterEvent(EventName::DateChange, this, &CollectionsView::OnRefresh);
    BaseMonoBehaviour::OnDisable();
}

void CollectionsView::OnDestroy() {
    if (_scroller) _scroller->SetDataSource(nullptr);
    _collectionsList = nullptr;
    BaseMonoBehaviour::OnDestroy();
}

void CollectionsView::RefreshList() {
    GameDataManager& data = GameDataManager::Instance();
    if (!data.collectionsDataMgr()) return;
    // Passes true where FindListedGroup passes false, and takes the address anew on each refresh.
    _collectionsList = &data.GetCollectionsLevelList(true);
    const LevelInfoCollectionsGroupData* newest = collections::FirstNewGroup(*_collectionsList);
    // Compared first, so the record is saved only when the newest group has changed.
    if (newest && data.FragmentData && data.FragmentData->LastNewCollectionType != newest->CollectionType) {
        data.FragmentData->LastNewCollectionType = newest->CollectionType;
        data.SaveFragmentData();
        // The record is already updated when this event goes out a second later, so ShowRedPoint
        // then finds the newest group equal to the recorded one. The task captures nothing and can
        // outlive the view.
        DelayTaskManager::Instance().DelayToDo(collections::kRedPointDelay, [] {
            EventManager::Instance().FireValueEvent(EventName::UpdateFunctionBtnRedPoint, FunctionType::Collections);
        });
    }
    if (_scroller) _scroller->ReloadData(0.0f);
}

int CollectionsView::GetNumberOfCells(RecyclingList&) {
    return collections::RowCount(listedCount());
}

float CollectionsView::GetCellViewSize(RecyclingList&, int) { return _listItemHeight; }

RecyclingListCell* CollectionsView::GetCellView(RecyclingList& list, int dataIndex, int) {
    if (!mCollectionsMainListBarView || !_collectionsList) return nullptr;
    auto* row = list.GetCellView<CollectionsMainListBarView>(mCollectionsMainListBarView);
    if (!row) return nullptr;
    // Gives back the pictures of the row's former groups before SetData fills the cells again.
    row->WillRecycle();
    // Named by its row, so each row can be told apart.
    row->gameObject()->SetName("Row" + std::to_string(dataIndex));
    row->SetData(dataIndex, *_collectionsList);
    return row;
}

// ---- Panel -------------------------------------------------------------------------------------

void CollectionsUIPanel::Start() {
    UIPanel::Start();
    if (_closeBtn) AddButtonClick(_closeBtn.get(), [this] { ClosePanel(); });
    AppServices::Instance().analytics().LogEvent("collection_enter", {}, false);
    // Captures nothing of the panel, so it can still run if the panel closes within the 0.4 s.
    DelayTaskManager::Instance().DelayToDo(collections::kBlackAnimDelay, [] {
        EventManager::Instance().PostNameEvent(EventName::ShowBlack5Anim);
    });
}

void CollectionsUIPanel::OnEnable() {
    UIPanel::OnEnable();
    auto& e = EventManager::Instance();
    e.RegisterEvent(EventName::UpdateCollectionsMainVisibleState, this, &CollectionsUIPanel::OnVisibleState);
    e.RegisterEvent(EventName::ShowCollectionsUnlockGuideStep2, this, &CollectionsUIPanel::OnGuideStep2);
}

void CollectionsUIPanel::OnDisable() {
    auto& e = EventManager::Instance();
    e.UnRegisterEvent(EventName::UpdateCollectionsMainVisibleState, this, &CollectionsUIPanel::OnVisibleState);
    e.UnRegisterEvent(EventName::ShowCollectionsUnlockGuideStep2, this, &CollectionsUIPanel::OnGuideStep2);
    UIPanel::OnDisable();
}

// Only the alpha changes: the panel stays enabled and registered, so it still receives the event
// that shows it again, and the list keeps its scroll position.
void CollectionsUIPanel::OnVisibleState(const bool& visible) {
    if (_canvasGroup) _canvasGroup->SetAlpha(visible ? 1.0f : 0.0f);
}

void CollectionsUIPanel::OnGuideStep2(const EventObject&) {
    // Copied now, so the later callbacks do not touch a panel that may have closed meanwhile.
    const engine::Vector3 centre = transform()->position();
    UIManager::Instance().ShowPanelAsync(kSingleHandGuidePanel, {}, true, {}, {}, [centre](UIPanel*) {
        // The guide's data follows one frame after its panel has opened, not in the opening
        // callback itself.
        DelayTaskManager::Instance().DoNextFrame([centre] {
            EventManager::Instance().FireValueEvent(
                EventName::RealShowCollectionsUnlockStep2,
                OtherGuideData{centre, LocalizationManager::Instance().GetLocalizationString(collections::kGuideStep2Key)});
        });
    });
    GameDataManager& data = GameDataManager::Instance();
    if (data.FragmentData) {
        // Cleared and saved right after the request, without waiting for the guide panel to open.
        data.FragmentData->WaitCheckCompleteCollectionsAllGuide = false;
        data.SaveFragmentData();
    }
}

void CollectionsUIPanel::ClosePanel() {
    // A second call, such as another tap during the close, does nothing.
    if (_closing) return;
    _closing = true;
    EventManager::Instance().FireValueEvent<bool>(EventName::UpdateHelpGameVisibleState, true);
    UIManager::Instance().RemovePanel(collections::kPanelName);
}

// Posts BackToMain here and not in ClosePanel, so it is also sent when the panel is destroyed by
// another route.
void CollectionsUIPanel::OnDestroy() {
    engine::AssetStore::Instance().UnloadUnusedAssets();
    EventManager::Instance().PostNameEvent(EventName::BackToMain);
    UIPanel::OnDestroy();
}

}  // namespace tessavel
