/*
 * Shows a long row of cells with only as many cell objects as the view needs. ReloadData measures
 * every index into starts_ and sizes_, sizes the scroll content and sets the position; all other
 * geometry is read from those two arrays. RefreshVisibleCells then compares them with the scroll
 * position, moves cells that left the view from active_ to recycled_, and asks the data source for
 * the missing ones, which normally calls back into GetCellView. Scroll events, position changes
 * and LateUpdate all lead to that one method.
 */
#include "framework/ui/RecyclingList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/LogUtility.h"

namespace tessavel {

namespace {
engine::RectTransform* RectOf(const engine::Component* c) {
    return c ? dynamic_cast<engine::RectTransform*>(c->transform()) : nullptr;
}
}  // namespace

engine::ScrollRect* RecyclingList::scrollRect() const {
    return gameObject()->GetComponent<engine::ScrollRect>();
}

engine::RectTransform* RecyclingList::content() const {
    engine::ScrollRect* s = scrollRect();
    return s ? s->content() : nullptr;
}

// Out-of-range indices are clamped: below 0 gives the first start, and the count or more gives the
// end of the last cell. With padding 10 and 20, spacing 5 and two cells of 100, the starts are 10
// and 115, the content length is 235, and index 2 gives 215.
float RecyclingList::GetCellPosition(int dataIndex) const {
    if (dataIndex <= 0) return padding.before;
    if (dataIndex >= int(starts_.size())) return contentLength() - padding.after;
    return starts_[size_t(dataIndex)];
}

float RecyclingList::contentLength() const {
    if (sizes_.empty()) return padding.before + padding.after;
    return starts_.back() + sizes_.back() + padding.after;
}

// Without a ScrollRect the list's own rectangle serves as the viewport; with no rectangle at all
// the length is 0.
float RecyclingList::viewportLength() const {
    engine::ScrollRect* s = scrollRect();
    engine::RectTransform* view = s ? s->viewRect() : RectOf(this);
    if (!view) return 0.0f;
    const engine::Rect r = view->rect();
    return direction == Direction::Horizontal ? r.width : r.height;
}

float RecyclingList::ScrollSize() const {
    return std::max(0.0f, contentLength() - viewportLength());
}

// Scrolling forward moves the content left or up, and y points up, so a position of 300 is x =
// -300 in a horizontal list and y = 300 in a vertical one. This relies on the anchors and pivot
// set by LayoutContent.
float RecyclingList::ScrollPosition() const {
    engine::RectTransform* c = content();
    if (!c) return 0.0f;
    return direction == Direction::Horizontal ? -c->anchoredPosition().x : c->anchoredPosition().y;
}

void RecyclingList::SetScrollPosition(float position) {
    engine::RectTransform* c = content();
    if (!c) return;
    const engine::Vector2 at = c->anchoredPosition();
    c->SetAnchoredPosition(direction == Direction::Horizontal ? engine::Vector2(-position, at.y)
                                                              : engine::Vector2(at.x, position));
    RefreshVisibleCells();
}

float RecyclingList::NormalizedScrollPosition() const {
    const float size = ScrollSize();
    if (size <= 0.0f) return 0.0f;
    // The content can be dragged past either end, so the raw ratio may fall outside 0 to 1.
    return std::clamp(ScrollPosition() / size, 0.0f, 1.0f);
}

void RecyclingList::SetNormalizedScrollPosition(float normalized) {
    // NaN (a division by an empty scroll size upstream) counts as the start.
    const float n = std::isnan(normalized) ? 0.0f : std::clamp(normalized, 0.0f, 1.0f);
    SetScrollPosition(n * ScrollSize());
}

// Pins the content to the viewport's left or top edge, so that its anchored position is the scroll
// offset. The cross axis is stretched with a size delta of 0 and so follows the parent's size.
void RecyclingList::LayoutContent() {
    engine::RectTransform* c = content();
    if (!c) return;
    const float length = contentLength();
    if (direction == Direction::Horizontal) {
        c->SetAnchorMin({0, 0});
        c->SetAnchorMax({0, 1});
        c->SetPivot({0, 0.5f});
        c->SetSizeDelta({length, 0});
    } else {
        c->SetAnchorMin({0, 1});
        c->SetAnchorMax({1, 1});
        c->SetPivot({0.5f, 1});
        c->SetSizeDelta({0, length});
    }
}

// Cells are recycled first, while they still carry their old indices, so the new view can reuse
// them. A negative count or size from the data source is taken as 0.
void RecyclingList::ReloadData(float normalizedPosition) {
    RecycleAll();
    sizes_.clear();
    starts_.clear();
    declined_.clear();
    const int n = dataSource_ ? std::max(0, dataSource_->GetNumberOfCells(*this)) : 0;
    float at = padding.before;
    for (int i = 0; i < n; ++i) {
        const float size = std::max(0.0f, dataSource_->GetCellViewSize(*this, i));
        starts_.push_back(at);
        sizes_.push_back(size);
        at += size + spacing;
    }
    declined_.assign(size_t(n), false);
    LayoutContent();
    // Ends any leftover scroll motion, which would otherwise carry the list away from the position
    // set next.
    if (engine::ScrollRect* s = scrollRect()) s->StopMovement();
    SetNormalizedScrollPosition(normalizedPosition);
}

// The returned cell is in neither active_ nor recycled_ until RefreshVisibleCells places it, so
// call this from the data source's GetCellView and return the result there.
RecyclingListCell* RecyclingList::GetCellView(const std::shared_ptr<engine::Template>& cellTemplate) {
    if (!cellTemplate) return nullptr;
    for (auto it = recycled_.begin(); it != recycled_.end(); ++it) {
        RecyclingListCell* cell = it->get();
        if (cell && cell->madeFrom_ == cellTemplate.get()) {
            recycled_.erase(it);
            cell->gameObject()->SetActive(true);
            return cell;
        }
    }
    // Holding the template keeps its address from being reused by another one, which matters
    // because madeFrom_ is compared as a bare pointer.
    if (std::find(templates_.begin(), templates_.end(), cellTemplate) == templates_.end())
        templates_.push_back(cellTemplate);
    engine::Transform* parent = content() ? static_cast<engine::Transform*>(content()) : transform();
    engine::GameObject* go = cellTemplate->Instantiate(parent, false);
    if (!go) return nullptr;
    auto* cell = go->GetComponent<RecyclingListCell>();
    if (!cell) {
        LogUtility::LogError("RecyclingList: the cell template has no RecyclingListCell on its root");
        engine::Destroy(go);
        return nullptr;
    }
    cell->madeFrom_ = cellTemplate.get();
    go->SetActive(true);
    return cell;
}

// A linear search, because active_ grows in the order cells arrive and is not sorted by index
// after scrolling backwards.
RecyclingListCell* RecyclingList::GetCellViewAtDataIndex(int dataIndex) const {
    for (const auto& ref : active_)
        if (ref && ref->dataIndex == dataIndex) return ref.get();
    return nullptr;
}

void RecyclingList::RefreshActiveCellViews() {
    for (const auto& ref : active_)
        if (ref) ref->RefreshCellView();
}

// The caller must already have taken the cell out of active_; otherwise it would be on both lists.
void RecyclingList::Recycle(RecyclingListCell* cell) {
    cell->dataIndex = -1;
    cell->cellIndex = -1;
    cell->active = false;
    cell->gameObject()->SetActive(false);
    recycled_.emplace_back(cell);
}

void RecyclingList::RecycleAll() {
    // The list is emptied before any cell is deactivated, so code that runs on deactivation finds
    // no half-recycled cells in active_.
    auto cells = std::move(active_);
    active_.clear();
    for (auto& ref : cells)
        if (ref) Recycle(ref.get());
}

void RecyclingList::Place(RecyclingListCell* cell, int dataIndex) {
    auto* rt = RectOf(cell);
    if (rt && rt->parent() != content() && content()) rt->SetParent(content(), false);
    cell->dataIndex = dataIndex;
    cell->cellIndex = dataIndex;
    cell->active = true;
    if (!rt) return;
    const float start = starts_[size_t(dataIndex)], size = sizes_[size_t(dataIndex)];
    const engine::Vector2 pivot = rt->pivot(), sizeDelta = rt->sizeDelta();
    if (direction == Direction::Horizontal) {
        rt->SetAnchorMin({0, 0.5f});
        rt->SetAnchorMax({0, 0.5f});
        rt->SetSizeDelta({size, sizeDelta.y});
        // The anchored position locates the pivot, so the pivot's share of the size is added to
        // bring the left edge to start: start 115, size 100 and pivot 0.5 give x = 165.
        rt->SetAnchoredPosition({start + size * pivot.x, 0});
    } else {
        rt->SetAnchorMin({0.5f, 1});
        rt->SetAnchorMax({0.5f, 1});
        rt->SetSizeDelta({sizeDelta.x, size});
        // The same from the top edge, with y pointing down as negative: start 115, size 100 and
        // pivot 0.5 give y = -165, which puts the cell's top at -115.
        rt->SetAnchoredPosition({0, -(start + size * (1 - pivot.y))});
    }
}

void RecyclingList::RefreshVisibleCells() {
    // Data source and cell code called below may scroll or refresh the list again; a nested pass
    // would change active_ while it is being walked.
    if (refreshing_) return;
    refreshing_ = true;
    const int n = int(sizes_.size());
    const float lo = ScrollPosition() - lookAhead;
    const float hi = ScrollPosition() + viewportLength() + lookAhead;
    // Both comparisons are strict, so a cell that only touches an edge is out: one spanning 10 to
    // 110 is recycled when lo reaches 110.
    auto visible = [&](int i) {
        return starts_[size_t(i)] < hi && starts_[size_t(i)] + sizes_[size_t(i)] > lo;
    };
    // Cells that left the view (or whose index no longer exists) go back first, so the new ones
    // can reuse them.
    for (auto it = active_.begin(); it != active_.end();) {
        RecyclingListCell* cell = it->get();
        if (!cell) {
            it = active_.erase(it);
        } else if (cell->dataIndex >= n || !visible(cell->dataIndex)) {
            it = active_.erase(it);
            Recycle(cell);
        } else {
            ++it;
        }
    }
    if (dataSource_ && n > 0) {
        // The first index whose end passes lo.
        int first = int(std::upper_bound(starts_.begin(), starts_.end(), lo) - starts_.begin()) - 1;
        // The search gives the last index starting at or before lo, or -1 when lo lies in the
        // leading padding. With starts 10, 115 and 220 and cells of 100, lo = 217 gives index 1,
        // which ends at 215 and is then dropped by the visible test. The binary search needs
        // starts_ in ascending order.
        first = std::max(first, 0);
        for (int i = first; i < n && starts_[size_t(i)] < hi; ++i) {
            if (!visible(i) || declined_[size_t(i)] || GetCellViewAtDataIndex(i)) continue;
            RecyclingListCell* cell = dataSource_->GetCellView(*this, i, i);
            if (!cell) {
                declined_[size_t(i)] = true;
                continue;
            }
            Place(cell, i);
            active_.emplace_back(cell);
        }
    }
    refreshing_ = false;
}

void RecyclingList::OnEnable() {
    if (engine::ScrollRect* s = scrollRect()) {
        engine::Ref<RecyclingList> self(this);
        // The listener holds a Ref rather than this, so an event that arrives after the list is
        // destroyed does nothing.
        scrollListener_ = s->onValueChanged().AddListener([self](engine::Vector2) {
            if (RecyclingList* list = self.get()) list->RefreshVisibleCells();
        });
    }
}

void RecyclingList::OnDisable() {
    if (engine::ScrollRect* s = scrollRect(); s && scrollListener_ >= 0)
        s->onValueChanged().RemoveListener(scrollListener_);
    scrollListener_ = -1;
}

// Catches changes that raise no scroll event, such as a new lookAhead.
void RecyclingList::LateUpdate() {
    RefreshVisibleCells();
}

// Only lets go of references and destroys no cell itself; with no data source, a later refresh
// asks for nothing.
void RecyclingList::OnDestroy() {
    dataSource_ = nullptr;
    active_.clear();
    recycled_.clear();
    templates_.clear();
}

}  // namespace tessavel
