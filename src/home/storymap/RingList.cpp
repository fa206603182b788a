/*
 * Shows a long list through a small set of cells that are reused while the content scrolls. The
 * rectangle of each item is worked out up front, and a cell exists only for items in or near the
 * view. Init and ResetLayout mark the list dirty; the next Update then fills the view, and later
 * ones refill it when the content has moved. Shown cells stay in mScrollItemList in unbroken
 * ascending index order, and the ones that leave the view wait in mCacheItemQueue. Positions are
 * in the content's space, where y falls from 0 at the top, so lower rows have more negative
 * values.
 */
#include "home/storymap/RingList.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/assets/Template.h"
#include "engine/core/Time.h"
#include "framework/ui/widgets/UIEventListener.h"

namespace tessavel {

namespace {
using engine::Vector2;

// Equal within float rounding: relative 1e-6, or a few of the smallest floats near zero.
bool Approximately(float a, float b) {
    // The floor matters when both values are 0: the relative part is then 0 as well, and 0 < 0
    // would call them different. At 1000 the tolerance is 0.001.
    return std::fabs(a - b) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::min() * 8.0f);
}

float Now() { return engine::Time::time(); }
}  // namespace

void RingList::Start() { OnInitComponent(); }

// The collections are borrowed from shared pools when first needed, so calls that arrive before
// Start still find them. OnDestroy hands them back.
void RingList::EnsureCollections() {
    if (!mCachePosList) mCachePosList = ListCache::GetFreeList<CachePosition>(64);
    if (!mScrollItemList) mScrollItemList = LinkedListCache::GetFreeList<engine::Ref<RingCell>>();
    if (!mCacheItemQueue) mCacheItemQueue = QueueCache::GetFreeQueue<engine::Ref<RingCell>>(8);
    if (!mSelectList) mSelectList = ListCache::GetFreeIntList(512);
}

// Runs once, from Start or from whichever public call needs it earlier, such as Init or
// SkipToIndex; a later Start then does nothing.
void RingList::OnInitComponent() {
    if (m_Inited) return;
    m_Inited = true;
    EnsureCollections();
    mScrollRect = gameObject()->GetComponent<engine::ScrollRect>();
    if (engine::ScrollRect* s = mScrollRect.get()) {
        mScrollRectTransform = s->viewRect();
        mContentTramform = s->content();
    }
    // Without a view from the scroll rect, the list's own rectangle serves as the view.
    if (!mScrollRectTransform) mScrollRectTransform = dynamic_cast<engine::RectTransform*>(transform());
    for (engine::GameObject* icon : {mMinScrollIcon.get(), mMaxScrollIcon.get()}) {
        if (!icon) continue;
        UIEventListener* listener = UIEventListener::Get(icon);
        // The listeners belong to the icons and may outlive the list, hence the Ref and the test
        // before each call.
        listener->onDown = [self = engine::Ref<RingList>(this)](engine::GameObject* go) {
            if (self) self->OnScrollDownPress(go);
        };
        listener->onUp = [self = engine::Ref<RingList>(this)](engine::GameObject* go) {
            if (self) self->OnScrollUpPress(go);
        };
    }
    if (engine::GameObject* t = getTemplate()) t->SetActive(false);
    if (engine::RectTransform* more = mDragMoreTips.get()) more->gameObject()->SetActive(false);
}

// Uses the assigned template, or else the content's child named "template". It is switched off on
// each call, because the template is only there to be copied and measured and must not show as an
// extra item.
engine::GameObject* RingList::getTemplate() {
    if (!mItemTemplate && mContentTramform) {
        if (engine::Transform* t = mContentTramform->Find("template")) mItemTemplate = t->gameObject();
    }
    if (engine::GameObject* t = mItemTemplate.get()) {
        t->SetActive(false);
        if (!mTemplateTranform) mTemplateTranform = dynamic_cast<engine::RectTransform*>(t->transform());
        return t;
    }
    return nullptr;
}

engine::RectTransform* RingList::GetItemTemplate() {
    getTemplate();
    return mTemplateTranform.get();
}

// Stays null while the template has no RingCell of its own; the lookup is then repeated on the
// next call.
RingCell* RingList::getTemplateScrollItem() {
    if (!mTemplateScrollItem) {
        engine::GameObject* t = getTemplate();
        if (!t) return nullptr;
        mTemplateScrollItem = t->GetComponent<RingCell>();
        if (mTemplateScrollItem) mTemplateScrollItem->InitComponent();
    }
    return mTemplateScrollItem.get();
}

// ---- layout ----

void RingList::tryCalculateItemLayout() {
    // Appends entries from the current cache size up to dataSize and leaves existing ones alone,
    // so a change of template size or spacing takes effect only after the cache is cleared. In a
    // vertical list with an 80 high template, cellSpace 10 and firstOffset 0, item 0 spans 0 to
    // -80 and item 1 spans -90 to -170.
    EnsureCollections();
    engine::RectTransform* tpl = GetItemTemplate();
    const engine::Rect tr = tpl ? tpl->rect() : engine::Rect{};
    // The lower bound of 5 gives items an extent even when the template is missing or has no size,
    // so they do not all collapse onto one spot.
    const float w = std::max(tr.width, 5.0f);
    const float h = std::max(tr.height, 5.0f);
    std::vector<CachePosition>& list = *mCachePosList;
    for (int i = int(list.size()); i < dataSize; ++i) {
        // Points into the vector being extended, so it must not be used after the push_back below.
        const CachePosition* prev = i > 0 ? &list[size_t(i - 1)] : nullptr;
        // firstOffset applies to item 0 alone and with its sign as given: in a vertical list a
        // negative value moves the first row down.
        float a = firstOffset;
        if (prev) a = vertical() ? prev->endY - float(cellSpace) : prev->endX + float(cellSpace);
        // The place within a row, or within a column when scrolling sideways. With cellItemCount
        // 3, items 0 to 5 get 0, 1, 2, 0, 1, 2; a count below 2 puts one item in each row.
        const int k = cellItemCount >= 2 ? i % cellItemCount : 0;
        CachePosition e;
        if (vertical()) {
            // Later items of a row copy its extent along the scroll direction and only step
            // across. All items of a row therefore enter and leave the view together, and the next
            // row can start from the end of any of them.
            if (k > 0 && prev) {
                e.startY = prev->startY;
                e.endY = prev->endY;
                e.startX = prev->endX + float(cellItemSpace);
                e.endX = e.startX + w;
            } else {
                e.startX = 0;
                e.endX = w;
                e.startY = a;
                e.endY = a - h;
            }
        } else {
            if (k > 0 && prev) {
                e.startX = prev->startX;
                e.endX = prev->endX;
                e.startY = prev->endY - float(cellItemSpace);
                e.endY = e.startY - h;
            } else {
                e.startX = a;
                e.endX = a + w;
                e.startY = 0;
                e.endY = -h;
            }
        }
        e.dataIndex = i;
        list.push_back(e);
    }
    resetContentSize();
}

// The last item's end is the content's length: an endY of -1790 makes it 1790 high. An empty list
// leaves the size as it was.
void RingList::resetContentSize() {
    engine::RectTransform* content = mContentTramform.get();
    if (!content || !mCachePosList || mCachePosList->empty()) return;
    const CachePosition& last = mCachePosList->back();
    if (vertical())
        content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, std::fabs(last.endY));
    else
        content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, std::fabs(last.endX));
}

// Null means there is no such item, and callers use that as their range check. Missing entries are
// laid out on demand. The pointer leads into the cache and is good only until the cache is
// extended or cleared.
const RingList::CachePosition* RingList::getCacheInfo(int index) {
    if (index < 0 || index >= dataSize) return nullptr;
    EnsureCollections();
    if (int(mCachePosList->size()) < dataSize) tryCalculateItemLayout();
    if (index >= int(mCachePosList->size())) return nullptr;
    return &(*mCachePosList)[size_t(index)];
}

Vector2 RingList::contentPos() const {
    engine::RectTransform* c = mContentTramform.get();
    return c ? c->anchoredPosition() : Vector2{};
}

void RingList::setContentPos(Vector2 p) {
    if (engine::RectTransform* c = mContentTramform.get()) c->SetAnchoredPosition(p);
}

// Turns the content's offset into the stretch of content now visible. Vertically, y 200 with a 600
// high view gives top -200 and bottom -800; sideways, x -150 with a 400 wide view gives left 150
// and right 550.
RingList::ViewRange RingList::getContentViewRange() const {
    const Vector2 p = contentPos();
    engine::RectTransform* view = mScrollRectTransform.get();
    const engine::Rect vr = view ? view->rect() : engine::Rect{};
    ViewRange r;
    r.top = -p.y;
    r.bottom = -p.y - vr.height;
    r.left = -p.x;
    r.right = vr.width - p.x;
    return r;
}

// An item counts as gone only once its far edge has passed the view's edge; one that just touches
// the edge stays.
bool RingList::isBeforeView(const CachePosition& e, const ViewRange& r) const {
    return vertical() ? e.endY > r.top : e.endX < r.left;
}

bool RingList::isAfterView(const CachePosition& e, const ViewRange& r) const {
    return vertical() ? e.startY < r.bottom : e.startX > r.right;
}

// How much of the content does not fit the view; negative when the content is the shorter one.
float RingList::scrollRange() const {
    engine::RectTransform* c = mContentTramform.get();
    engine::RectTransform* v = mScrollRectTransform.get();
    if (!c || !v) return 0.0f;
    return vertical() ? c->rect().height - v->rect().height : c->rect().width - v->rect().width;
}

// Vertical content moves between 0 and the range, horizontal content between minus the range and
// 0. Limiting the range at 0 pins short content to the start and keeps the clamp's lower bound
// from exceeding its upper one.
Vector2 RingList::restrictPos(Vector2 p) const {
    const float range = scrollRange();
    if (vertical())
        p.y = std::clamp(p.y, 0.0f, std::max(range, 0.0f));
    else
        p.x = std::clamp(p.x, std::min(-range, 0.0f), 0.0f);
    return p;
}

// The content offset that puts the item in the middle of the view. For an item from -900 to -980
// in a 600 high view: (80 - 600) * 0.5 + 900 = 640, so the view spans -640 to -1240 and both
// centres lie at -940. Items near either end cannot be centred, as the result is kept within the
// scroll range.
Vector2 RingList::getContentCenterPos(const CachePosition& e) {
    Vector2 p = contentPos();
    engine::RectTransform* view = mScrollRectTransform.get();
    const engine::Rect vr = view ? view->rect() : engine::Rect{};
    if (vertical())
        p.y = (std::fabs(e.endY - e.startY) - vr.height) * 0.5f - e.startY;
    else
        p.x = (std::fabs(e.endX - e.startX) - vr.width) * -0.5f - e.startX;
    return restrictPos(p);
}

// ---- cells ----

RingCell* RingList::createItem() {
    // Copies the template into the content and gives the copy the template's size, which the
    // layout was computed from. The copy has to be switched on because the template is kept off.
    // setCellAction may supply the cell component; otherwise a plain RingCell is used.
    engine::GameObject* tpl = getTemplate();
    engine::RectTransform* content = mContentTramform.get();
    if (!tpl || !content) return nullptr;
    engine::GameObject* go = engine::Instantiate(tpl, content, false);
    if (!go) return nullptr;
    go->transform()->SetLocalScale({1, 1, 1});
    if (auto* rt = dynamic_cast<engine::RectTransform*>(go->transform())) {
        const engine::Rect tr = mTemplateTranform->rect();
        rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, tr.width);
        rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, tr.height);
    }
    go->SetActive(true);
    RingCell* cell = setCellAction ? setCellAction(go) : go->GetOrAddComponent<RingCell>();
    if (!cell) return nullptr;
    cell->InitComponent();
    cell->SetSelectCallback([self = engine::Ref<RingList>(this)](RingCell* c) {
        if (self) self->OnToggleClick(c);
    });
    cell->SetClickCallback([self = engine::Ref<RingList>(this)] {
        if (self) self->OnElementClick();
    });
    return cell;
}

void RingList::OnElementClick() {
    if (actionElementClick) actionElementClick();
}

RingCell* RingList::getItem() {
    EnsureCollections();
    RingCell* cell = nullptr;
    // Spare cells come first. Ones whose object has been destroyed in the meantime yield null and
    // are dropped from the queue.
    while (!cell && !mCacheItemQueue->empty()) {
        cell = mCacheItemQueue->front().get();
        mCacheItemQueue->pop_front();
    }
    if (!cell) cell = createItem();
    if (cell && !cell->gameObject()->activeSelf()) cell->gameObject()->SetActive(true);
    return cell;
}

// Callers must pass the index next to the present front or back, because StartIndex, EndIndex and
// the recycling at both ends rely on the unbroken order.
void RingList::placeCell(RingCell* cell, int index, bool atBack) {
    cell->UpdateIndex(index);
    if (atBack)
        mScrollItemList->emplace_back(cell);
    else
        mScrollItemList->emplace_front(cell);
    if (const CachePosition* e = getCacheInfo(index)) cell->SetPointXY(e->startX, e->startY);
}

// While scrolling, a spare cell is only moved far away and stays active, so reusing it needs no
// switching on. The caller takes it out of mScrollItemList.
void RingList::recycleOne(RingCell* cell, bool deactivate) {
    if (!cell) return;
    cell->SetScrollDataIndex(-1);
    cell->SetPointXY(kParkedAt, kParkedAt);
    if (deactivate) cell->gameObject()->SetActive(false);
    mCacheItemQueue->emplace_back(cell);
}

// Turns all shown cells into spares and drops a move that is under way. With `active` false their
// objects are switched off too, and getItem switches them on again.
void RingList::clearItem(bool active) {
    EnsureCollections();
    for (auto& ref : *mScrollItemList) recycleOne(ref.get(), !active);
    mScrollItemList->clear();
    mCurrentShowIndex = 0;
    mScrollToIndex = -1;
}

// ---- fill and recycle ----

void RingList::moveForwardAndBack() {
    EnsureCollections();
    // Both passes must run, so their results are stored first; calling them inside the || would
    // skip the back pass whenever the forward one changed something. The forward pass goes first
    // because only it can place a cell into an empty list.
    const bool forward = moveForward();
    const bool back = moveBack();
    if (forward || back) {
        updateToggleStatus();
        updateScrollTipsState();
    }
}

// Takes cells off one end until the cell there still touches the view. Cells whose item no longer
// exists, for instance after ClearData, have no cached position and are taken off as well.
bool RingList::recycleOutOfView(bool fromFront) {
    bool changed = false;
    const ViewRange r = getContentViewRange();
    while (!mScrollItemList->empty()) {
        RingCell* cell = (fromFront ? mScrollItemList->front() : mScrollItemList->back()).get();
        const CachePosition* e = cell ? getCacheInfo(cell->scrollDataIndex()) : nullptr;
        if (e && !(fromFront ? isBeforeView(*e, r) : isAfterView(*e, r))) break;
        if (fromFront)
            mScrollItemList->pop_front();
        else
            mScrollItemList->pop_back();
        recycleOne(cell, false);
        changed = true;
    }
    return changed;
}

bool RingList::moveForward() {
    // This pass answers the request for a refill, so the flag is cleared here; while it is set,
    // updateScrollTipsState leaves the icons alone.
    m_Dirty = false;
    bool changed = recycleOutOfView(true);
    for (int k = 0; k < kMaxStepsPerPass && moveForwardOneStep(); ++k) changed = true;
    return changed;
}

bool RingList::moveForwardOneStep() {
    const ViewRange r = getContentViewRange();
    // In an empty list n is one before the suggested item, so that item is the first to be placed.
    // If it is item 0, n is -1, there is no entry, and the edge falls back to 0.
    const int n = mScrollItemList->empty() ? getSuggestIndex() - 1 : mScrollItemList->back()->scrollDataIndex();
    const CachePosition* e = getCacheInfo(n);
    const float b = e ? (vertical() ? e->endY - float(cellSpace) : e->endX + float(cellSpace)) : 0.0f;
    if (n + 1 >= dataSize) return false;
    // A row once begun is completed even if its edge is outside the view: with 3 per row, items 4
    // and 5 follow item 3 because 4 % 3 and 5 % 3 are not 0.
    const bool continuesRow = cellItemCount >= 2 && (n + 1) % cellItemCount != 0;
    const bool inView = vertical() ? b > r.bottom : b < r.right;
    if (!continuesRow && !inView) return false;
    RingCell* cell = getItem();
    if (!cell) return false;
    placeCell(cell, n + 1, true);
    return true;
}

bool RingList::moveBack() {
    bool changed = recycleOutOfView(false);
    for (int k = 0; k < kMaxStepsPerPass && moveBackOneStep(); ++k) changed = true;
    return changed;
}

// Mirror of the forward step: it puts the item before the front one in place, and stops at item 0
// or when the list is empty.
bool RingList::moveBackOneStep() {
    const ViewRange r = getContentViewRange();
    const int n = mScrollItemList->empty() ? 0 : mScrollItemList->front()->scrollDataIndex();
    const CachePosition* e = getCacheInfo(n);
    const float s = e ? (vertical() ? e->startY : e->startX) : 0.0f;
    if (n <= 0) return false;
    // True while item n - 1 is not the last of its row. With 3 per row and item 5 in front, 4 % 3
    // = 1 calls for item 4 at once; with item 3 in front, 2 % 3 = 2 leaves the decision to the
    // view test.
    const bool notRowEnd = cellItemCount >= 2 && (n - 1) % cellItemCount < cellItemCount - 1;
    const bool inView = vertical() ? s < r.top : s > r.left;
    if (!notRowEnd && !inView) return false;
    RingCell* cell = getItem();
    if (!cell) return false;
    placeCell(cell, n - 1, false);
    return true;
}

// Finds the first item whose start, or end plus spacing, lies strictly inside the view, and falls
// back to 0. With the content at 0, item 0 starts exactly on the top edge and does not count by
// its start, but its end at -90 does.
int RingList::getSuggestIndex() {
    const ViewRange r = getContentViewRange();
    auto inside = [&](float v) { return vertical() ? (v < r.top && v > r.bottom) : (v > r.left && v < r.right); };
    for (int i = 0; i < dataSize; ++i) {
        const CachePosition* e = getCacheInfo(i);
        if (!e) break;
        const float start = vertical() ? e->startY : e->startX;
        const float end = vertical() ? e->endY - float(cellSpace) : e->endX + float(cellSpace);
        if (inside(start) || inside(end)) return i;
    }
    return 0;
}

// ---- entry points ----

void RingList::Init(int size, SetRingCellData cellAction, float tipCd) {
    // Starts the list over with `size` items; a negative size counts as 0. Cells already created
    // become spares and are used again, so cellAction runs just for cells made from now on.
    // Nothing is placed here: the dirty flag makes the next Update fill the view. The start time
    // also holds the tip icons still for a while.
    setCellAction = std::move(cellAction);
    hideTipsCd = tipCd;
    initTime = Now();
    // Has to come before the cache is touched, since it is what creates the collections on a first
    // call.
    OnInitComponent();
    mCachePosList->clear();
    dataSize = std::max(size, 0);
    clearItem(true);
    m_Dirty = true;
    tryCalculateItemLayout();
}

// Cells on show stay until the next fill pass, which finds no position for them and recycles them.
void RingList::ClearData() {
    EnsureCollections();
    mCachePosList->clear();
    dataSize = 0;
}

// Jumps without animation. The content is moved first, the target's cell is placed, and the fill
// pass then grows the run outwards from it in both directions. An index outside the data, negative
// ones included, goes to the last item.
void RingList::SkipToIndex(int index) {
    OnInitComponent();
    clearItem(true);
    if (dataSize <= 0) return;
    const CachePosition* e = getCacheInfo(index);
    if (!e) {
        index = dataSize - 1;
        e = getCacheInfo(index);
    }
    if (!e) return;
    setContentPos(getContentCenterPos(*e));
    RingCell* cell = getItem();
    if (!cell) return;
    placeCell(cell, index, true);
    mCurrentShowIndex = index;
    moveForwardAndBack();
}

// Only records the target and reports the start; updateMove does the moving frame by frame and
// drops a target that has no item.
void RingList::startMove(int index) {
    mCurrentShowIndex = index;
    mScrollToIndex = index;
    mIsMoving = true;
    isCheckBtns = false;
    mMoveEndTime = 0;
    if (mActionMoveStart) mActionMoveStart(index);
}

// An automatic move also stamps its time, which keeps the tip icons unchanged for kTipsFrozenFor.
bool RingList::MoveToIndex(int index, bool isAutoMove) {
    if (isAutoMove) mAutoMoveTime = Now();
    startMove(index);
    return true;
}

void RingList::MoveToLast() { startMove(dataSize - 1); }

void RingList::OnMoveForwardAndBack(int num) {
    startMove(std::clamp(StartIndex() + num, 0, dataSize));
}

void RingList::OnDragOnePage(bool isForword) {
    if (mDragEffect != DragEffect::PageByPage) return;
    const int target = isForword ? mCurrentShowIndex + dragMoveItemCount : mCurrentShowIndex - dragMoveItemCount;
    // A page step that would leave the data is ignored, not shortened.
    if (getCacheInfo(target)) startMove(target);
}

RingCell* RingList::GetItemAt(int dataIndex) const {
    if (!mScrollItemList) return nullptr;
    for (const auto& ref : *mScrollItemList)
        if (ref && ref->scrollDataIndex() == dataIndex) return ref.get();
    return nullptr;
}

void RingList::SetScrollRectEnable(bool enable) {
    OnInitComponent();
    if (engine::ScrollRect* s = mScrollRect.get()) s->SetEnabled(enable);
}

void RingList::Refresh() {
    for (RingCell* c : ShownCells()) c->Refresh();
}

void RingList::ResetAll() {
    for (RingCell* c : ShownCells()) c->ResetState();
}

void RingList::UpdateItemDataAtIndex(int index) {
    RingCell* c = GetItemAt(index);
    if (c && c->gameObject()->activeInHierarchy()) c->Refresh();
}

int RingList::GetShowCount() const { return mScrollItemList ? int(mScrollItemList->size()) : 0; }

int RingList::StartIndex() const {
    if (!mScrollItemList || mScrollItemList->empty() || !mScrollItemList->front()) return 0;
    return mScrollItemList->front()->scrollDataIndex();
}

// -1 for an empty list, while StartIndex gives 0, so end minus start plus one comes out as 0.
int RingList::EndIndex() const {
    if (!mScrollItemList || mScrollItemList->empty() || !mScrollItemList->back()) return -1;
    return mScrollItemList->back()->scrollDataIndex();
}

// Returns a copy, so a cell's Refresh or SetSelect may change the shown list without disturbing
// the caller's loop.
std::vector<RingCell*> RingList::ShownCells() const {
    std::vector<RingCell*> out;
    if (!mScrollItemList) return out;
    for (const auto& ref : *mScrollItemList)
        if (ref) out.push_back(ref.get());
    return out;
}

int RingList::SpareCount() const { return mCacheItemQueue ? int(mCacheItemQueue->size()) : 0; }

// ---- selection ----

void RingList::OnToggleClick(RingCell* cell) {
    // The selection is changed before mToggleCallback is asked, so the callback sees the new
    // state; if it returns false the change is undone. A multi-selection entry put back this way
    // moves to the end of the list.
    if (!cell) return;
    EnsureCollections();
    const int i = cell->scrollDataIndex();
    if (mIsMultiSelect) {
        std::vector<int>& list = *mSelectList;
        auto it = std::find(list.begin(), list.end(), i);
        const bool added = it == list.end();
        if (added)
            list.push_back(i);
        else
            list.erase(it);
        if (mToggleCallback && !mToggleCallback(i)) {
            // Searched for again because push_back may have invalidated the earlier iterator.
            if (added)
                list.erase(std::find(list.begin(), list.end(), i));
            else
                list.push_back(i);
        }
    } else {
        // A repeated click on the selected item is ignored unless IsReSelectEventOpen asks for it
        // to be reported.
        if (i == mSelectIndex && !IsReSelectEventOpen) return;
        const int previous = mSelectIndex;
        mSelectIndex = i;
        if (mToggleCallback && !mToggleCallback(i)) mSelectIndex = previous;
    }
    updateToggleStatus();
}

// In multi-select mode a negative index also empties the selected set.
void RingList::SetSelectIndex(int index) {
    EnsureCollections();
    mSelectIndex = index;
    if (index < 0 && mIsMultiSelect) mSelectList->clear();
    updateToggleStatus();
}

const std::vector<int>& RingList::GetSelectIndexList() const {
    static const std::vector<int> kNone;
    return mSelectList ? *mSelectList : kNone;
}

// Replaces the stored set, null meaning none. The marks on the cells follow at the next
// updateToggleStatus.
void RingList::SetSelectIndexList(const std::vector<int>* list) {
    EnsureCollections();
    if (list)
        *mSelectList = *list;
    else
        mSelectList->clear();
}

void RingList::RemoveSelectIndex(int index) {
    EnsureCollections();
    auto it = std::find(mSelectList->begin(), mSelectList->end(), index);
    if (it != mSelectList->end()) mSelectList->erase(it);
}

// Sets the mark on all shown cells, since a reused cell may still carry the one of its former
// item. With sibling sorting on, cells are ordered by index and the cell of mSelectIndex is then
// put last, so it draws over its neighbours.
void RingList::updateToggleStatus() {
    EnsureCollections();
    RingCell* selected = nullptr;
    int order = 0;
    for (RingCell* c : ShownCells()) {
        const int i = c->scrollDataIndex();
        const bool on = mIsMultiSelect ? std::find(mSelectList->begin(), mSelectList->end(), i) != mSelectList->end()
                                       : i == mSelectIndex;
        c->SetSelect(on);
        if (mSortSiblingIndexOpen) c->transform()->SetSiblingIndex(order++);
        if (i == mSelectIndex) selected = c;
    }
    if (mSortSiblingIndexOpen && selected) selected->transform()->SetAsLastSibling();
}

// ---- frame ----

void RingList::Update() {
    if (!m_Inited || m_Destoryed) return;
    // Both movers shift the content before checkMovement compares positions, so the cells follow
    // within the same frame.
    updateMove();
    updatePressMove();
    checkMovement();
}

void RingList::updateMove() {
    if (mScrollToIndex < 0) {
        mIsMoving = false;
        return;
    }
    const CachePosition* e = getCacheInfo(mScrollToIndex);
    if (!e) {
        mScrollToIndex = -1;
        return;
    }
    // Each frame covers a share of what is left: at speed 10 and 0.02 s the share is 0.2, so 100
    // units left become 80, then 64. The limit of 1 keeps a long frame from overshooting.
    const float t = std::clamp(engine::Time::deltaTime() * mSpeed, 0.0f, 1.0f);
    const Vector2 target = getContentCenterPos(*e);
    Vector2 p = contentPos();
    if (vertical())
        p.y += (target.y - p.y) * t;
    else
        p.x += (target.x - p.x) * t;
    setContentPos(p);
    const float d = std::fabs(axisOf(target) - axisOf(p));
    if (d < kMovingWithin) mIsMoving = false;
    if (d <= kArrivedWithin) {
        const int arrived = mScrollToIndex;
        // Cleared before the callback, so that a new move started inside it is not wiped out.
        mScrollToIndex = -1;
        if (mActionMoveComplete) mActionMoveComplete(arrived);
    }
}

void RingList::updatePressMove() {
    if (!mPressMoveOpen) return;
    const float size = getMoveContentSize();
    if (size <= 0) return;
    // The speed is a distance per frame; dividing by the scrollable size turns it into a
    // normalized step, so 10 over 500 gives 0.02.
    const float step = mPressMoveSpeed / size;
    if (mIsMinScrollDown) {
        if (vertical()) {
            if (verticalNormalizedPosition() < 1) SetVerticalNormalizedPosition(verticalNormalizedPosition() + step);
        } else if (horizontalNormalizedPosition() > 0) {
            SetHorizontalNormalizedPosition(horizontalNormalizedPosition() - step);
        }
    } else if (mIsMaxScrollDown) {
        if (vertical()) {
            if (verticalNormalizedPosition() > 0) SetVerticalNormalizedPosition(verticalNormalizedPosition() - step);
        } else if (horizontalNormalizedPosition() < 1) {
            SetHorizontalNormalizedPosition(horizontalNormalizedPosition() + step);
        }
    }
}

// Compares the content with its position at the last refill. A moved or dirty list is refilled; a
// still one waits until hideTipsCd seconds have passed and then hides the tip icons once, with
// isCheckBtns marking that as done. The dirty flag is what lets a fresh list fill without any
// scrolling.
void RingList::checkMovement() {
    const Vector2 p = contentPos();
    const bool still = Approximately(p.x, mCacheContentPos.x) && Approximately(p.y, mCacheContentPos.y);
    if (still && !m_Dirty) {
        if (mIsMoving || isCheckBtns) return;
        if (Now() - mMoveEndTime >= hideTipsCd) {
            isCheckBtns = true;
            hideTip(mMinScrollIcon.get());
            hideTip(mMaxScrollIcon.get());
        }
        return;
    }
    mCacheContentPos = p;
    isCheckBtns = false;
    mMoveEndTime = Now();
    onValueChange();
}

void RingList::onValueChange() {
    moveForwardAndBack();
    // Called here as well because moveForwardAndBack updates the icons only when cells changed,
    // while a short scroll may change just the position.
    updateScrollTipsState();
    if (mValueChangeCallback) mValueChangeCallback();
}

// A set callback replaces the plain switch-off, for example to fade the icon, and must then hide
// it itself.
void RingList::hideTip(engine::GameObject* icon) {
    if (!icon) return;
    if (mTipDisableCallback)
        mTipDisableCallback(icon);
    else
        icon->SetActive(false);
}

void RingList::updateScrollTipsState() {
    const float now = Now();
    if (now - initTime <= kTipsFrozenFor || now - mAutoMoveTime <= kTipsFrozenFor) return;
    // Icons hidden for idleness stay hidden until the list moves again.
    if (isCheckBtns || m_Dirty) return;
    const float r = scrollRange();
    bool showMin, showMax;
    // The vertical normalized position is 1 at the top, the horizontal one is 0 at the left, so
    // the two tests are mirrored. The small margins absorb rounding at the ends.
    if (vertical()) {
        const float n = verticalNormalizedPosition();
        showMin = n < 0.999f;
        showMax = n > 0.001f;
    } else {
        const float n = horizontalNormalizedPosition();
        showMin = r > 2 && n > 0.001f;
        showMax = r > 2 && n < 0.999f;
    }
    auto apply = [&](engine::GameObject* icon, bool show, bool& pressFlag) {
        if (!icon) return;
        if (show) {
            if (!icon->activeSelf()) icon->SetActive(true);
            return;
        }
        // Ends press scrolling with the icon, even if no release reaches it once it is hidden.
        pressFlag = false;
        if (icon->activeSelf()) hideTip(icon);
    };
    apply(mMinScrollIcon.get(), showMin, mIsMinScrollDown);
    apply(mMaxScrollIcon.get(), showMax, mIsMaxScrollDown);
}

// ---- normalized positions ----

float RingList::horizontalNormalizedPosition() const {
    return mScrollRect ? mScrollRect->horizontalNormalizedPosition() : 0.0f;
}
void RingList::SetHorizontalNormalizedPosition(float v) {
    if (mScrollRect) mScrollRect->SetHorizontalNormalizedPosition(v);
}
float RingList::verticalNormalizedPosition() const {
    return mScrollRect ? mScrollRect->verticalNormalizedPosition() : 0.0f;
}
void RingList::SetVerticalNormalizedPosition(float v) {
    if (mScrollRect) mScrollRect->SetVerticalNormalizedPosition(v);
}

// Callbacks add up over repeated calls. A null one removes all runtime listeners of the scroll
// rect, not just those added here.
void RingList::SetScrollCallback(std::function<void()> callback) {
    OnInitComponent();
    engine::ScrollRect* s = mScrollRect.get();
    if (!s) return;
    if (!callback) {
        s->onValueChanged().RemoveAllListeners();
        return;
    }
    s->onValueChanged().AddListener([cb = std::move(callback)](Vector2) { cb(); });
}

// ---- drag ----

void RingList::OnBeginDrag(engine::PointerEventData& e) {
    if (mBeginDragCallback) mBeginDragCallback();
    // Free dragging cancels a running move, which would otherwise pull the content against the
    // finger.
    if (mDragEffect == DragEffect::Spring) {
        mCurrentShowIndex = -1;
        mScrollToIndex = -1;
        return;
    }
    if (mDragEffect == DragEffect::OneByOne) dragMoveItemCount = 1;
    // In the paged modes the scroll rect is switched off, so the content moves by the step started
    // below and not with the finger.
    SetScrollRectEnable(false);
    // Dragging up, or to the left in a horizontal list, leads to higher indexes.
    const bool forwards = vertical() ? e.delta.y > 0 : e.delta.x < 0;
    const int target = forwards ? mCurrentShowIndex + dragMoveItemCount : mCurrentShowIndex - dragMoveItemCount;
    if (getCacheInfo(target)) startMove(target);
}

void RingList::OnDrag(engine::PointerEventData& e) {
    if (axisOf(e.delta) < 0 && mDragBackCallback) mDragBackCallback();
}

// How far the content has been pulled past its end, negative while short of it. With 1000 of
// content in a view of 600, a vertical y of 450 gives 450 - 400 = 50, and a horizontal x of -450
// gives -400 + 450 = 50.
float RingList::getDragMoreSize() const {
    engine::RectTransform* c = mContentTramform.get();
    engine::RectTransform* v = mScrollRectTransform.get();
    if (!c || !v) return 0.0f;
    const Vector2 p = c->anchoredPosition();
    if (vertical()) return p.y - std::max(c->rect().height - v->rect().height, 0.0f);
    return std::min(v->rect().width - c->rect().width, 0.0f) - p.x;
}

void RingList::OnEndDrag(engine::PointerEventData&) {
    if (mDragEffect == DragEffect::OneByOne) SetScrollRectEnable(true);
    const float pulled = getDragMoreSize();
    if (pulled > kDragMoreBeyond && mActionDragMore) mActionDragMore();
    // One unit of slack, so stopping just short of the end still counts as reaching it.
    if (pulled > -1 && mDragToEndCallback) mDragToEndCallback();
}

// ---- scroll-tip icons ----

float RingList::GetSelectCellDistanceToCenter() {
    // Signed distance the content must travel to centre the selected item; 0 when nothing is
    // selected or it is already close enough.
    const CachePosition* e = getCacheInfo(mSelectIndex);
    if (!e) return 0.0f;
    const float d = axisOf(getContentCenterPos(*e)) - axisOf(contentPos());
    return std::fabs(d) <= kArrivedWithin ? 0.0f : d;
}

// The first press stops at the selected item if that lies far enough off on the tested side. A
// second press during that move finds the target already set to it and goes on to the first or
// last item.
void RingList::OnScrollDownPress(engine::GameObject* icon) {
    if (!icon) return;
    const float d = GetSelectCellDistanceToCenter();
    if (icon == mMinScrollIcon.get()) {
        if (d < -kMovingWithin && mScrollToIndex != mSelectIndex)
            startMove(mSelectIndex);
        else
            startMove(0);
    } else if (icon == mMaxScrollIcon.get()) {
        if (d > kMovingWithin && mScrollToIndex != mSelectIndex)
            startMove(mSelectIndex);
        else
            MoveToLast();
    }
}

void RingList::OnScrollUpPress(engine::GameObject*) {
    mIsMinScrollDown = false;
    mIsMaxScrollDown = false;
}

// ---- misc ----

void RingList::ShowMoreTips(bool show) {
    engine::RectTransform* more = mDragMoreTips.get();
    if (!more) return;
    if (!show) {
        more->gameObject()->SetActive(false);
        return;
    }
    // The tip is placed at the end of the last item, and only when the content overflows the view
    // by more than 2 units.
    const CachePosition* last = getCacheInfo(dataSize - 1);
    if (!last || scrollRange() <= 2) return;
    more->gameObject()->SetActive(true);
    Vector2 p = more->anchoredPosition();
    if (vertical())
        p.y = last->endY;
    else
        p.x = last->endX;
    more->SetAnchoredPosition(p);
}

// Counts lines, not items, and rounds up for a partly visible one: a view of 600 with 80 high
// cells and spacing 10 gives 600 / 90 = 6.67, so 7.
int RingList::GetShowLines() {
    engine::RectTransform* tpl = GetItemTemplate();
    engine::RectTransform* view = mScrollRectTransform.get();
    if (!tpl || !view) return 0;
    const float cell = (vertical() ? tpl->rect().height : tpl->rect().width) + float(cellSpace);
    const float span = vertical() ? view->rect().height : view->rect().width;
    return cell > 0 ? int(std::ceil(span / cell)) : 0;
}

// For use after template size or spacing changed. The cache is cleared first because the layout
// only appends; the item count and the scroll position stay.
void RingList::ResetLayout() {
    OnInitComponent();
    mCachePosList->clear();
    tryCalculateItemLayout();
    clearItem(true);
    m_Dirty = true;
}

// The cached positions count from the content's top left corner, so the content's pivot goes there
// and the template is anchored to the leading edge. Its anchors and pivot across the scroll
// direction are kept.
void RingList::SetArchorAndPivot() {
    OnInitComponent();
    engine::RectTransform* content = mContentTramform.get();
    engine::RectTransform* tpl = GetItemTemplate();
    if (vertical()) {
        if (content) {
            content->SetAnchorMin({0, 1});
            content->SetAnchorMax({1, 1});
            content->SetPivot({0, 1});
        }
        if (tpl) {
            tpl->SetAnchorMin({tpl->anchorMin().x, 1});
            tpl->SetAnchorMax({tpl->anchorMax().x, 1});
            tpl->SetPivot({tpl->pivot().x, 1});
        }
    } else {
        if (content) {
            content->SetAnchorMin({0, 0});
            content->SetAnchorMax({0, 1});
            content->SetPivot({0, 1});
        }
        if (tpl) {
            tpl->SetAnchorMin({0, tpl->anchorMin().y});
            tpl->SetAnchorMax({0, tpl->anchorMax().y});
            tpl->SetPivot({0, tpl->pivot().y});
        }
    }
}

// ---- tear-down ----

void RingList::OnDestroyComponent() {
    if (m_Destoryed) return;
    // Stops Update and makes a second call return at once. Clearing the callbacks lets go of what
    // they captured.
    m_Destoryed = true;
    mActionMoveStart = nullptr;
    mActionMoveComplete = nullptr;
    actionElementClick = nullptr;
    mActionDragMore = nullptr;
    mBeginDragCallback = nullptr;
    mToggleCallback = nullptr;
    mDragToEndCallback = nullptr;
    mDragBackCallback = nullptr;
    mValueChangeCallback = nullptr;
    if (engine::ScrollRect* s = mScrollRect.get()) s->onValueChanged().RemoveAllListeners();
    dataSize = 0;
}

void RingList::OnDestroy() {
    // The collections may not exist yet if the object dies before set-up, and the steps below use
    // them. They are emptied before they go back to the pools, so the cells must be cleared first.
    EnsureCollections();
    mCachePosList->clear();
    clearItem(false);
    OnDestroyComponent();
    LinkedListCache::RecycleList(std::move(mScrollItemList));
    QueueCache::RecycleQueue(std::move(mCacheItemQueue));
    ListCache::RecycleList(std::move(mCachePosList));
    ListCache::RecycleIntList(std::move(mSelectList));
    BaseMonoBehaviour::OnDestroy();
}

// ---- fields ----

void RingList::VisitFields(engine::FieldVisitor& v) {
    // Settings and references to scene objects are listed here; the item count, selection and
    // callbacks are not, as they are supplied by code at run time.
    BaseMonoBehaviour::VisitFields(v);
    v.Field("mMovement", mMovement);
    v.Field("mDragEffect", mDragEffect);
    v.Field("cellSpace", cellSpace);
    v.Field("cellItemCount", cellItemCount);
    v.Field("cellItemSpace", cellItemSpace);
    v.Field("firstOffset", firstOffset);
    v.Field("dragMoveItemCount", dragMoveItemCount);
    v.Field("mSpeed", mSpeed);
    v.Field("hideTipsCd", hideTipsCd);
    v.Field("mItemTemplate", mItemTemplate);
    v.Field("mMinScrollIcon", mMinScrollIcon);
    v.Field("mMaxScrollIcon", mMaxScrollIcon);
    v.Field("mPressMoveOpen", mPressMoveOpen);
    v.Field("mPressMoveSpeed", mPressMoveSpeed);
    v.Field("mSortSiblingIndexOpen", mSortSiblingIndexOpen);
    v.Field("mDragMoreTips", mDragMoreTips);
    v.Field("IsReSelectEventOpen", IsReSelectEventOpen);
    v.Field("mIsMultiSelect", mIsMultiSelect);
    v.Field("mIsMinScrollDown", mIsMinScrollDown);
    v.Field("mIsMaxScrollDown", mIsMaxScrollDown);
}

}  // namespace tessavel
