/*
 * Turns drags and momentum on a scroll view into whole pages. Both carousels share the helpers in
 * the carousel namespace, which prepare the grid, give each page a normalized position and ease
 * towards it. Pages count from 1 inside and are reported from 0 through OnValueChanged.
 * ScrollRect_AutoAdsorption picks its page when a drag ends, while
 * ScrollRect_AutoAdsorption_Inertia derives it from the scroll position on each Step, once pages
 * have been counted.
 */
#include "framework/ui/widgets/Carousels.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/ui/UIRoot.h"

namespace tessavel {

namespace carousel {

// A vertical table runs downwards because normalized position 1 is the top: five pages give 1,
// 0.75, 0.5, 0.25, 0. An n of zero or less gives an empty table, which must not be indexed.
std::vector<float> PageTable(int n, ScrollRectType type) {
    std::vector<float> table;
    if (n <= 0) return table;
    const bool horizontal = type == ScrollRectType::Horizontal;
    table.push_back(horizontal ? 0.0f : 1.0f);
    const float step = n > 1 ? 1.0f / static_cast<float>(n - 1) : 0.0f;
    for (int i = 1; i < n; ++i) table.push_back(table.back() + (horizontal ? step : -step));
    return table;
}

int FindNearlyPage(const std::vector<float>& table, float pos) {
    int best = 1;
    float bestDist = 0.0f;
    for (size_t i = 0; i < table.size(); ++i) {
        const float d = std::fabs(table[i] - pos);
        // The first entry seeds bestDist, so its initial 0 is never compared. Entries 0, 0.5, 1
        // and position 0.3 give distances 0.3, 0.2, 0.7, hence page 2.
        if (i == 0 || d < bestDist) best = static_cast<int>(i) + 1, bestDist = d;
    }
    return best;
}

// Sizes the content for n pages and puts the view on the first one.
void SizeContent(engine::ScrollRect* scroll, engine::RectTransform* content, engine::RectTransform* viewport,
                 engine::GridLayoutGroup* layout, int n, ScrollRectType type) {
    const engine::Vector2 cell = layout->cellSize(), spacing = layout->spacing();
    const engine::Vector2 view = viewport ? viewport->rect().size() : engine::Vector2();
    if (type == ScrollRectType::Horizontal) {
        content->SetSizeDelta({(cell.x + spacing.x) * static_cast<float>(n - 1), view.y});
        scroll->SetHorizontalNormalizedPosition(0.0f);
    } else {
        // One view plus n - 1 pitches: a view of 400, cells of 300, spacing of 20 and 4 pages give
        // 400 + 320 * 3 = 1360. The position follows the resize, so that it applies to the new
        // size.
        content->SetSizeDelta({0.0f, view.y + (cell.y + spacing.y) * static_cast<float>(n - 1)});
        scroll->SetVerticalNormalizedPosition(1.0f);
    }
}

// Closes a fifth of the remaining gap per call, so from 0 towards 1 it passes 0.2, 0.36 and 0.488.
// The other axis is written as 0.
void Ease(engine::ScrollRect* scroll, ScrollRectType type, float target) {
    if (type == ScrollRectType::Horizontal) {
        const float old = scroll->horizontalNormalizedPosition();
        scroll->SetNormalizedPosition({old + (target - old) * 0.2f, 0.0f});
    } else {
        const float old = scroll->verticalNormalizedPosition();
        scroll->SetNormalizedPosition({0.0f, old + (target - old) * 0.2f});
    }
}

// Takes the grid on the content and sets it up for one row (or column) of pages.
engine::GridLayoutGroup* SetUpGrid(engine::ScrollRect* scroll, ScrollRectType type) {
    // A missing scroll view, content or grid gives null before anything is changed; both carousels
    // take a null layout as not set up.
    engine::RectTransform* content = scroll ? scroll->content() : nullptr;
    auto* layout = content ? content->gameObject()->GetComponent<engine::GridLayoutGroup>() : nullptr;
    if (!layout) return nullptr;
    const bool horizontal = type == ScrollRectType::Horizontal;
    layout->SetConstraint(horizontal ? engine::GridLayoutGroup::Constraint::FixedRowCount
                                     : engine::GridLayoutGroup::Constraint::FixedColumnCount);
    layout->SetConstraintCount(1);
    scroll->SetHorizontal(horizontal);
    scroll->SetVertical(!horizontal);
    return layout;
}

}  // namespace carousel

// --- ScrollRect_AutoAdsorption ---

void ScrollRect_AutoAdsorption::Awake() {
    _scrollRect = gameObject()->GetComponent<engine::ScrollRect>();
    if (!_scrollRect) return;
    _content = _scrollRect->content();
    _viewport = _scrollRect->viewRect();
    _layout = carousel::SetUpGrid(_scrollRect.get(), scrollRectType);
    if (!_layout) engine::Debug::LogError(kNoGridError);
}

// Needs Awake first. The content's children are the pages, so a changed set of children needs
// another call, which also goes back to page 1.
void ScrollRect_AutoAdsorption::Init() {
    if (!_layout || !_content) return;
    _curPage = 1;
    _totalPage = _content->childCount();
    _eachPageNormalizedPos = carousel::PageTable(_totalPage, scrollRectType);
    carousel::SizeContent(_scrollRect.get(), _content.get(), _viewport.get(), _layout.get(), _totalPage,
                          scrollRectType);
}

float ScrollRect_AutoAdsorption::AxisPosition() const {
    return scrollRectType == ScrollRectType::Horizontal ? _scrollRect->horizontalNormalizedPosition()
                                                        : _scrollRect->verticalNormalizedPosition();
}

int ScrollRect_AutoAdsorption::FindNearlyPage(float pos) const {
    return carousel::FindNearlyPage(_eachPageNormalizedPos, pos);
}

void ScrollRect_AutoAdsorption::Update() {
    if (!_layout || !_scrollRect) return;
    // SetPage stores its argument unchecked, so the index is tested here: page 0 becomes -1, wraps
    // to a huge size_t and fails the size test, and nothing is eased.
    const size_t idx = static_cast<size_t>(_curPage - 1);
    if (!_inDrag && idx < _eachPageNormalizedPos.size())
        carousel::Ease(_scrollRect.get(), scrollRectType, _eachPageNormalizedPos[idx]);
    if (useDynamicScale) UpdateScale();
}

// Shrinks pages by their distance from the carousel's own position. With scaleCoe 0.3 a page at
// the centre has scale 1, one pitch away 0.7, and the cap of 1 - scaleCoe holds distant pages at
// 0.3.
void ScrollRect_AutoAdsorption::UpdateScale() {
    if (!_content || !_layout) return;
    const float pitch = _layout->cellSize().x + _layout->spacing().x;
    if (pitch <= 0.0f) return;
    const engine::Vector3 centre = transform()->position();
    for (int i = 0; i < _content->childCount(); ++i) {
        engine::Transform* child = _content->GetChild(i);
        const engine::Vector3 p = child->position();
        const float dist = std::hypot(p.x - centre.x, p.y - centre.y);
        const float s = scaleCoe * dist / pitch;
        const float scale = 1.0f - std::min(s, 1.0f - scaleCoe);
        child->SetLocalScale({scale, scale, scale});
    }
}

void ScrollRect_AutoAdsorption::OnBeginDrag(engine::PointerEventData& e) {
    _inDrag = true;
    _beginDragPos = scrollRectType == ScrollRectType::Horizontal ? e.position.x : e.position.y;
}

// Just chooses the page; Update then moves the view. Without canMultiPageSlide the page changes by
// one at most: from page 2 of 5, a leftward drag that ends nearest page 4 selects page 3.
void ScrollRect_AutoAdsorption::OnEndDrag(engine::PointerEventData& e) {
    _inDrag = false;
    if (!_scrollRect) return;
    _endDragPos = scrollRectType == ScrollRectType::Horizontal ? e.position.x : e.position.y;
    const int nearest = FindNearlyPage(AxisPosition());
    const int before = _curPage;
    if (canMultiPageSlide) {
        _curPage = nearest;
    } else if (nearest != _curPage) {
        // Dragging right uncovers the previous page but dragging up uncovers the next, hence the
        // swapped branches. At either end the page stays put.
        const float d = _endDragPos - _beginDragPos;
        const int prev = std::max(_curPage - 1, 1);
        const int next = _curPage + 1 <= _totalPage ? _curPage + 1 : _curPage;
        if (scrollRectType == ScrollRectType::Horizontal) {
            if (d > 0)
                _curPage = prev;
            else if (d < 0)
                _curPage = next;
        } else {
            if (d > 0)
                _curPage = next;
            else if (d < 0)
                _curPage = prev;
        }
    }
    if (_curPage != before && OnValueChanged) OnValueChanged(_curPage - 1);
}

// --- ScrollRect_AutoAdsorption_Inertia ---

void ScrollRect_AutoAdsorption_Inertia::Awake() {
    engine::ScrollRect::Awake();
    _content = content();
    _viewport = viewRect();
    _layout = carousel::SetUpGrid(this, scrollRectType);
    _curPage = 1;
    UpdateTotalPage();
}

// Counts once: a nonzero _totalPage returns at once, so a changed set of pages needs Reset()
// first. _rectItems holds plain pointers that UpdateScale calls through, so Clear() must come
// before a listed page is destroyed.
void ScrollRect_AutoAdsorption_Inertia::UpdateTotalPage() {
    if (_totalPage != 0 || !_content) return;
    _rectItems.clear();
    for (auto* c : _content->gameObject()->GetComponentsInChildren<engine::Component>(false))
        if (auto* page = dynamic_cast<IAutoAdsorptionBase*>(c)) _rectItems.push_back(page);
    _totalPage = static_cast<int>(_rectItems.size());
    if (_totalPage == 0 || !_layout) return;
    _eachPageNormalizedPos = carousel::PageTable(_totalPage, scrollRectType);
    carousel::SizeContent(this, _content.get(), _viewport.get(), _layout.get(), _totalPage, scrollRectType);
}

float ScrollRect_AutoAdsorption_Inertia::AxisPosition() const {
    return scrollRectType == ScrollRectType::Horizontal ? horizontalNormalizedPosition()
                                                        : verticalNormalizedPosition();
}

void ScrollRect_AutoAdsorption_Inertia::SetAxisPosition(float v) {
    if (scrollRectType == ScrollRectType::Horizontal)
        SetNormalizedPosition({v, 0.0f});
    else
        SetNormalizedPosition({0.0f, v});
}

int ScrollRect_AutoAdsorption_Inertia::FindNearlyPage(float pos) const {
    return carousel::FindNearlyPage(_eachPageNormalizedPos, pos);
}

// More than a query: with clamped movement it also writes the position back into 0 to 1. A held
// drag counts as moving even at zero speed.
bool ScrollRect_AutoAdsorption_Inertia::IsMove() {
    if (movementType() == MovementType::Clamped) {
        const engine::Vector2 p = normalizedPosition();
        SetNormalizedPosition({std::clamp(p.x, 0.0f, 1.0f), std::clamp(p.y, 0.0f, 1.0f)});
    }
    _isMove = _inDrag || velocity().magnitude() > endSpeed;
    return _isMove;
}

void ScrollRect_AutoAdsorption_Inertia::Update() {
    Step();
}

// While _scrollTargetPage is set, pages passed on the way go unreported: travelling from 1 to 4
// gives a single OnValueChanged(3), once page 4 is nearest. Snapping waits until the travel is
// over and IsMove says the view is at rest.
void ScrollRect_AutoAdsorption_Inertia::Step() {
    if (!_layout) return;
    if (_totalPage == 0) {
        UpdateTotalPage();
        return;
    }
    const int old = _curPage;
    _curPage = FindNearlyPage(AxisPosition());
    bool travelling = false;
    if (_scrollTargetPage == -1) {
        if (_curPage != old && OnValueChanged) OnValueChanged(_curPage - 1);
    } else if (_curPage == _scrollTargetPage) {
        // Cleared before the callback, so a handler that calls SetPage does not have its new
        // target wiped here.
        _scrollTargetPage = -1;
        if (OnValueChanged) OnValueChanged(_curPage - 1);
    } else {
        travelling = true;
    }
    if (!travelling && !IsMove()) {
        const float target = _eachPageNormalizedPos[static_cast<size_t>(_curPage - 1)];
        // _moveNow waits for the view to come to rest, then places the page exactly once instead
        // of easing.
        if (_moveNow) {
            _moveNow = false;
            SetAxisPosition(target);
        } else {
            carousel::Ease(this, scrollRectType, target);
        }
    }
    if (useDynamicScale && !_rectItems.empty()) UpdateScale();
}

void ScrollRect_AutoAdsorption_Inertia::UpdateScale() {
    if (!_content) return;
    const engine::Camera* cam = UIRoot::Instance() ? UIRoot::Instance()->Camera.get() : nullptr;
    const engine::Vector2 screen =
        engine::RectTransformUtility::WorldToScreenPoint(cam, transform()->position());
    engine::Vector2 local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(_content.get(), screen, cam, local);
    for (IAutoAdsorptionBase* page : _rectItems) page->SetOffset(local.x);
}

// page must lie within 1 to _totalPage; SetPage checks this and OnEndDrag clamps. The lambdas test
// a Ref because the carousel may be gone before the tween ends.
void ScrollRect_AutoAdsorption_Inertia::TweenTo(int page, float duration) {
    const float target = _eachPageNormalizedPos[static_cast<size_t>(page - 1)];
    engine::Ref<ScrollRect_AutoAdsorption_Inertia> self(this);
    engine::Tween::To([self] { return self ? self->AxisPosition() : 0.0f; },
                      [self](float v) {
                          if (auto* s = self.get()) s->SetAxisPosition(v);
                      },
                      target, duration)
        .SetTarget(this);
}

void ScrollRect_AutoAdsorption_Inertia::SetPage(int page, bool now) {
    // Pages made in the same frame as the carousel are not counted yet.
    UpdateTotalPage();
    if (page < 1 || page > _totalPage) return;
    // Set before any movement because Step reads it. With now, the view is already on the page
    // when Step runs, so OnValueChanged fires inside this call; otherwise drags are refused until
    // the tween has made the page nearest.
    _scrollTargetPage = page;
    if (now)
        SetAxisPosition(_eachPageNormalizedPos[static_cast<size_t>(page - 1)]);
    else
        TweenTo(page, 0.5f);
    _moveNow = now;
    Step();
}

// Leaves _totalPage alone, so the page list is not rebuilt until Reset() zeroes the count.
// Dropping the target lets drags in again.
void ScrollRect_AutoAdsorption_Inertia::Clear() {
    _rectItems.clear();
    _scrollTargetPage = -1;
}

void ScrollRect_AutoAdsorption_Inertia::OnBeginDrag(engine::PointerEventData& e) {
    if (_scrollTargetPage != -1) return;
    _inDrag = true;
    engine::ScrollRect::OnBeginDrag(e);
    _startDragPos = e.position;
}

void ScrollRect_AutoAdsorption_Inertia::OnDrag(engine::PointerEventData& e) {
    if (_scrollTargetPage != -1) return;
    engine::ScrollRect::OnDrag(e);
}

// Lets a short swipe turn the page while the current one is still nearest. It must cover more than
// 40 along the scroll axis: on page 2, a swipe from x 500 to 440 selects page 3. In other cases
// Step snaps to the nearest page.
void ScrollRect_AutoAdsorption_Inertia::OnEndDrag(engine::PointerEventData& e) {
    if (_scrollTargetPage != -1) return;
    _inDrag = false;
    if (_dragSensitively && _totalPage > 0) {
        const int nearest = FindNearlyPage(AxisPosition());
        const bool horizontal = scrollRectType == ScrollRectType::Horizontal;
        const float travelled = horizontal ? std::fabs(e.position.x - _startDragPos.x)
                                           : std::fabs(e.position.y - _startDragPos.y);
        if (nearest == _curPage && travelled > 40.0f) {
            int target = horizontal ? (_startDragPos.x < e.position.x ? _curPage - 1 : _curPage + 1)
                                    : (_startDragPos.y > e.position.y ? _curPage - 1 : _curPage + 1);
            // At either end this can give the current page; no tween starts then, and the next
            // Step finds the target reached and clears it.
            target = std::clamp(target, 1, _totalPage);
            _scrollTargetPage = target;
            if (target != nearest) TweenTo(target, 0.5f);
        }
    }
    engine::ScrollRect::OnEndDrag(e);
    _startDragPos = {};
}

// Takes a 0-based index and measures the first child alone, so items must share one size. Items of
// 100, spacing 10 and index 3 give an offset of 330; content of 1000 under a view of 400 has a
// range of 600, so the result is 0.55, or 0.45 with inverse.
float ScrollRect_AutoAdsorption_Inertia::GetScrollViewNormalizedPosition(int index, bool inverse,
                                                                         float pixelOffset) {
    const float fallback = inverse ? 1.0f : 0.0f;
    engine::RectTransform* view = viewRect();
    engine::RectTransform* c = content();
    if (!view || !c || c->childCount() == 0) return fallback;
    auto* first = dynamic_cast<engine::RectTransform*>(c->GetChild(0));
    if (!first) return fallback;
    if (vertical() && !horizontal()) {
        auto* v = c->gameObject()->GetComponent<engine::VerticalLayoutGroup>();
        if (!v) return fallback;
        const float offset = (first->rect().height + v->spacing()) * static_cast<float>(index);
        const float range = c->rect().height - view->rect().height;
        if (range == 0.0f) return fallback;
        // pixelOffset acts in opposite directions on the two axes: without inverse, 30 turns an
        // offset of 330 into 300 here and 360 in the horizontal branch.
        const float r = inverse ? 1.0f - (offset + pixelOffset) / range : (offset - pixelOffset) / range;
        return std::clamp(r, 0.0f, 1.0f);
    }
    if (horizontal() && !vertical()) {
        auto* h = c->gameObject()->GetComponent<engine::HorizontalLayoutGroup>();
        if (!h) return fallback;
        const float offset = (first->rect().width + h->spacing()) * static_cast<float>(index);
        const float range = c->rect().width - view->rect().width;
        if (range == 0.0f) return fallback;
        const float r = inverse ? 1.0f - (offset - pixelOffset) / range : (offset + pixelOffset) / range;
        return std::clamp(r, 0.0f, 1.0f);
    }
    return fallback;
}

}  // namespace tessavel
