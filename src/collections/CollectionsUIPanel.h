#pragma once
// The collections panel "CollectionsUIPanel": every group listed today, in display order, two cells
// a row in a recycling vertical list (CollectionsView with its rows CollectionsMainListBarView).
// The list refreshes 0.1 s after it starts, on "RefreshCollectionsList" and on "DateChange"; each
// refresh records the first new group so the home button's red point goes a second later. The panel
// runs the second step of the collections' unlock guide.
#include <memory>
#include <vector>

#include "collections/CollectionsMainListCellView.h"
#include "engine/assets/Template.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/EventManager.h"
#include "framework/ui/RecyclingList.h"
#include "framework/ui/UIPanel.h"

namespace tessavel {

class CollectionsMainListBarView : public RecyclingListCell {
public:
    std::vector<engine::Ref<CollectionsMainListCellView>> _collectionsMainListCellView;
    int _perRowCount = 2;

    void SetData(int rowIndex, const std::vector<LevelInfoCollectionsGroupData>& list);
    void WillRecycle();

protected:
    void Awake() override;
};

class CollectionsView : public BaseMonoBehaviour, public IRecyclingListDataSource {
public:
    static constexpr const char* kRefreshInvoke = "RefreshList";

    engine::Ref<RecyclingList> _scroller;
    std::shared_ptr<engine::Template> mCollectionsMainListBarView;
    float _listItemHeight = 0.0f;

    void RefreshList();
    int listedCount() const { return _collectionsList ? static_cast<int>(_collectionsList->size()) : 0; }

    int GetNumberOfCells(RecyclingList& list) override;
    float GetCellViewSize(RecyclingList& list, int dataIndex) override;
    RecyclingListCell* GetCellView(RecyclingList& list, int dataIndex, int cellIndex) override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnRefresh(const EventObject&) { RefreshList(); }
    std::vector<LevelInfoCollectionsGroupData>* _collectionsList = nullptr;
};

class CollectionsUIPanel : public UIPanel {
public:
    engine::Ref<engine::Button> _closeBtn;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<CollectionsView> _view;

    void ClosePanel();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void DoKeyBack(int64_t) override { ClosePanel(); }

private:
    void OnVisibleState(const bool& visible);
    void OnGuideStep2(const EventObject&);
    bool _closing = false;
};

}  // namespace tessavel
