#pragma once
// The one scrolling list behind the My Puzzles tabs: the reached main-path levels (newest first),
// the owned collections (one a row), the photo puzzles and the won pictures, in rows of picture
// cells for three tabs and collection rows for the fourth. Each recount fires "PuzzleListCount" a
// frame later. Coming back from a collection level it centres that collection's row and either
// opens its detail panel (levels still to play) or sweeps the row's light (all done).
#include <memory>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Object.h"
#include "framework/EventManager.h"
#include "framework/ui/BaseMonoBehaviour.h"
#include "framework/ui/RecyclingList.h"
#include "gamedata/records/KeepGameData.h"

namespace tessavel {

class MyPuzzleList : public BaseMonoBehaviour, public IRecyclingListDataSource {
public:
    engine::Ref<RecyclingList> _scroller;
    std::shared_ptr<engine::Template> levelListBarView;
    std::shared_ptr<engine::Template> collectionsGetListCellView;

    // Shows a tab: recount, reload at the top, and the jump back to a collection just left.
    void LoadData(PuzzleType type);
    // Recounts the current tab and reloads, keeping the normalized scroll position.
    void RefreshList();
    // Stores the flag and reloads at the top without a recount.
    void SetEditMode(bool editMode);
    bool editMode() const { return _editMode; }
    // Recycles every row on screen.
    void RecycleAll();

    int levelCount() const { return _levelCount; }
    PuzzleType puzzleType() const { return _puzzleType; }
    float listItemHeight() const { return _listItemHeight; }
    float collectionItemHeight() const { return _collectionItemHeight; }
    int perRowCount() const;
    // The owned collections listed on the Collections tab.
    const std::vector<int>& collections() const { return _collections; }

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
    void RealLoadData(PuzzleType type);
    void JumpBackToCollection();
    void OnRefreshMyPhotoList(const EventObject&);
    void SetUpScroller();

    int _levelCount = 0;
    float _listItemHeight = 0;
    float _collectionItemHeight = 0;
    float _subItemScale = 1;
    PuzzleType _puzzleType = PuzzleType::None;
    bool _editMode = false;
    bool _scrollerReady = false;
    std::vector<int> _collections;
    // Bumped on every recount, so a count fired late for an earlier tab is dropped.
    int _countGeneration = 0;
};

}  // namespace tessavel
