#pragma once
// RecyclingList: a one-axis list (horizontal or vertical) over an engine ScrollRect that makes
// cells only for the data indices in view and reuses the ones scrolled out of it.
//
// The list asks its data source for the number of cells, the size of each along the scroll axis
// (sizes may differ per index) and, for each index coming into view, a cell. The data source
// gets its cell from the list's recycler (GetCellView(template)): a cell of that template that
// left the view, or a new one made from the template under the scroll content. The list places
// the cell along the axis (the cell's own cross-axis size is kept) and keeps it until it leaves
// the view again, when it is deactivated and put back in the recycler.
//
// Positions are in content units along the axis: index i starts at padding.before + the sizes of
// 0..i-1 + i × spacing. The scroll position is the content's offset from the start: 0 shows the
// first padding at the viewport's left (horizontal) or top (vertical) edge. The scrollable size
// is content length − viewport length, never below 0; the normalized position is position /
// scrollable size, 0 at the start, 1 at the end (for vertical lists, unlike the ScrollRect,
// 0 is the top), and 0 when nothing can scroll. Normalized values are clamped to [0, 1].
//
// The data source is a plain interface the list does not own: it must outlive the list or clear
// itself with SetDataSource(nullptr) first. Main thread only.
#include <memory>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "framework/ui/BaseMonoBehaviour.h"

namespace engine {
class ScrollRect;
class RectTransform;
}  // namespace engine

namespace tessavel {

class RecyclingList;

// The base of a list cell. The list sets the indices before the cell is placed.
class RecyclingListCell : public BaseMonoBehaviour {
public:
    // The data index the cell shows; -1 while it waits in the recycler.
    int dataIndex = -1;
    // The slot the list asked for it under (the list does not loop: the data index).
    int cellIndex = -1;
    // True while the cell is on screen (not in the recycler).
    bool active = false;

    // Called by RefreshActiveCellViews on every cell on screen; cells redraw from their data.
    virtual void RefreshCellView() {}

private:
    friend class RecyclingList;
    const engine::Template* madeFrom_ = nullptr;
};

class IRecyclingListDataSource {
public:
    virtual ~IRecyclingListDataSource() = default;
    virtual int GetNumberOfCells(RecyclingList& list) = 0;
    // The cell's length along the scroll axis, in content units.
    virtual float GetCellViewSize(RecyclingList& list, int dataIndex) = 0;
    // A cell for the index, normally from list.GetCellView(template); null leaves the slot empty
    // until the next ReloadData.
    virtual RecyclingListCell* GetCellView(RecyclingList& list, int dataIndex, int cellIndex) = 0;
};

class RecyclingList : public engine::Behaviour {
public:
    enum class Direction { Horizontal, Vertical };
    struct Padding {
        float before = 0.0f;  // left or top
        float after = 0.0f;   // right or bottom
    };

    // Set before the first ReloadData.
    Direction direction = Direction::Horizontal;
    Padding padding;
    // Between two cells.
    float spacing = 0.0f;
    // Extra length beyond each viewport edge within which cells are made early.
    float lookAhead = 0.0f;

    IRecyclingListDataSource* dataSource() const { return dataSource_; }
    void SetDataSource(IRecyclingListDataSource* source) { dataSource_ = source; }

    // The ScrollRect on this object (its content is the cells' parent); null without one.
    engine::ScrollRect* scrollRect() const;

    // Asks the data source again for every size and, after recycling every cell, for the cells in
    // view at `normalizedPosition` (clamped to [0, 1]).
    void ReloadData(float normalizedPosition = 0.0f);
    // A cell made from `cellTemplate`: one waiting in the recycler, else a new one (null when the
    // template's root has no RecyclingListCell; the tree is then destroyed and the error logged).
    RecyclingListCell* GetCellView(const std::shared_ptr<engine::Template>& cellTemplate);
    template <class T>
    T* GetCellView(const std::shared_ptr<engine::Template>& cellTemplate) {
        return dynamic_cast<T*>(GetCellView(cellTemplate));
    }
    // The cell on screen showing that data index, or null (out of view or out of range).
    RecyclingListCell* GetCellViewAtDataIndex(int dataIndex) const;
    void RefreshActiveCellViews();

    int numberOfCells() const { return int(sizes_.size()); }
    // Start of a data index along the axis (content units); the content length for the count.
    float GetCellPosition(int dataIndex) const;
    float contentLength() const;
    float viewportLength() const;
    float ScrollSize() const;
    float ScrollPosition() const;
    void SetScrollPosition(float position);
    float NormalizedScrollPosition() const;
    void SetNormalizedScrollPosition(float normalized);

    // Brings the visible cells up to date with the scroll position (done every frame too).
    void RefreshVisibleCells();

    // The cells on screen, by data index.
    const std::vector<engine::Ref<RecyclingListCell>>& activeCells() const { return active_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::RectTransform* content() const;
    void LayoutContent();
    void Recycle(RecyclingListCell* cell);
    void RecycleAll();
    void Place(RecyclingListCell* cell, int dataIndex);

    IRecyclingListDataSource* dataSource_ = nullptr;
    std::vector<float> sizes_;
    std::vector<float> starts_;
    // Indices whose cell the data source did not give: not asked again until the next reload.
    std::vector<bool> declined_;
    std::vector<engine::Ref<RecyclingListCell>> active_;
    std::vector<engine::Ref<RecyclingListCell>> recycled_;
    std::vector<std::shared_ptr<engine::Template>> templates_;
    int scrollListener_ = -1;
    bool refreshing_ = false;
};

}  // namespace tessavel
