/*
 * Holds three independent widgets: a vertical grid that recycles its items, a two-sided switch
 * that is clicked or dragged, and a looping move hint. InfiniteScrollView builds a window of rows
 * in SetData; after that OnScroll moves rows between the ends of VisibleMap as the first visible
 * row changes, and SetItemPosAndShow places and fills each item. Rows and columns count from 1,
 * data indexes from 0. DragChangeState shows one of two knobs and flips through ChangeState, at
 * once on a click or after a slide on a drag.
 */
#include "framework/ui/widgets/ListWidgets.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/ui/UIRoot.h"
#include "framework/ui/widgets/TextWidgets.h"

namespace tessavel {

namespace {
engine::RectTransform* RectOf(engine::GameObject* go) {
    return go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
}
// Null when there is no UIRoot; the screen-point conversions below receive it as it is.
const engine::Camera* UiCamera() {
    return UIRoot::Instance() ? UIRoot::Instance()->Camera.get() : nullptr;
}
}  // namespace

// --- InfiniteScrollView ---

engine::ScrollRect* InfiniteScrollView::Scroll() {
    if (!_scroll) _scroll = gameObject()->GetComponent<engine::ScrollRect>();
    return _scroll.get();
}

engine::RectTransform* InfiniteScrollView::content() {
    return Scroll() ? Scroll()->content() : nullptr;
}

// The order matters: InitSet derives ColNum, which CalContentSize divides by, and the content must
// be at its start position before FillItems reads the first visible row. startIndex is clamped, so
// 50 with a count of 10 becomes 9, and an empty list uses 0.
void InfiniteScrollView::SetData(int count, engine::GameObject* itemPrefab, ItemCallback callback,
                                 int startIndex, bool centered) {
    Centered = centered;
    // Kept because Hide may scale an item to zero, and showing it again needs the prefab's own
    // scale.
    resetScale = itemPrefab ? itemPrefab->transform()->localScale() : engine::Vector3(1, 1, 1);
    itemCallback = std::move(callback);
    ItemPrefab = itemPrefab;
    InitSet();
    DataCount = count;
    CalContentSize(std::clamp(startIndex, 0, std::max(0, count - 1)));
    CalItemCount();
    FillItems();
    if (engine::ScrollRect* s = Scroll()) {
        // This drops every listener on the scroll view, so other code must add its own after
        // SetData.
        s->onValueChanged().RemoveAllListeners();
        engine::Ref<InfiniteScrollView> self(this);
        scrollListener = s->onValueChanged().AddListener([self](engine::Vector2 v) {
            if (auto* p = self.get()) p->OnScroll(v);
        });
    }
}

void InfiniteScrollView::InitSet() {
    auto* own = RectOf(gameObject());
    const engine::Vector2 size = own ? own->rect().size() : engine::Vector2();
    ViewWidth = size.x;
    ViewHeight = size.y;
    // n columns need n - 1 gaps, so one SpaceX is added to the width before dividing. A view of
    // 650 with items of 200 and spacing 10 gives 660 / 210, so 3 columns, and the leftover 30
    // becomes a margin of 15 on each side.
    ColNum = static_cast<int>(std::trunc((ViewWidth + SpaceX) / (ItemWidth + SpaceX)));
    // The view must be at least one item wide; a narrower one still shows one column.
    if (ColNum < 1) ColNum = 1;
    leftAndRightOffset = (ViewWidth - ((ItemWidth + SpaceX) * static_cast<float>(ColNum) - SpaceX)) * 0.5f;
    if (engine::ScrollRect* s = Scroll()) {
        s->SetHorizontal(false);
        s->SetVertical(true);
        s->SetVerticalNormalizedPosition(1.0f);
    }
}

void InfiniteScrollView::CalContentSize(int startIndex) {
    // Rounds up so that a part-filled last row counts: 10 items in 3 columns need 4 rows.
    RowNum = static_cast<int>(std::ceil(static_cast<float>(DataCount) / static_cast<float>(ColNum)));
    const float width =
        std::max(ItemWidth * static_cast<float>(ColNum) + SpaceX * static_cast<float>(ColNum - 1), ViewWidth);
    const float h = std::max(
        TopY + ItemHeight * static_cast<float>(RowNum) + SpaceY * static_cast<float>(RowNum - 1), ViewHeight);
    engine::RectTransform* c = content();
    if (!c) return;
    // With pivot and anchors at the top left, the anchored y is the distance scrolled down, which
    // FirstVisibleRow relies on. SetItemPosAndShow also measures its local positions from this
    // corner.
    c->SetPivot({0, 1});
    c->SetAnchorMin({0, 1});
    c->SetAnchorMax({0, 1});
    c->SetSizeDelta({width, h});
    auto* own = RectOf(gameObject());
    const float ownHeight = own ? own->rect().height : 0.0f;
    // Integer division gives the 0-based row: index 7 in 3 columns is row 2. The min keeps a start
    // near the end from scrolling past the content's bottom.
    const float y =
        std::min(TopY + (ItemHeight + SpaceY) * static_cast<float>(startIndex / ColNum), h - ownHeight);
    c->SetAnchoredPosition({0, y});
}

void InfiniteScrollView::CalItemCount() {
    // The extra row covers the view while the top row is partly scrolled out. A height of 500 with
    // items of 100 and spacing 10 gives 510 / 110, rounded up to 5, plus 1, so 6 rows.
    VisibleRaw = static_cast<int>(std::ceil((ViewHeight + SpaceY) / (ItemHeight + SpaceY))) + 1;
    VisibleCount = ColNum * (VisibleRaw + 1);
}

int InfiniteScrollView::FirstVisibleRow() const {
    auto* self = const_cast<InfiniteScrollView*>(this);
    engine::RectTransform* c = self->content();
    const float y = c ? c->anchoredPosition().y : 0.0f;
    // A scroll of 250 with TopY 0 and a pitch of 110 gives 2 + 1 = row 3. Truncation goes towards
    // zero, so a pull of less than one pitch above the top still yields row 1.
    return static_cast<int>(std::trunc((y - TopY) / (ItemHeight + SpaceY))) + 1;
}

void InfiniteScrollView::Reset() {
    for (auto& row : VisibleMap)
        for (auto& item : row)
            if (item) engine::Destroy(item.get());
    VisibleMap.clear();
    mHadInitList.clear();
}

// An item with an Animator is deactivated, others stay active at zero scale. SetItemPosAndShow
// therefore restores both the active state and the scale.
void InfiniteScrollView::Hide(engine::GameObject* item) {
    if (item->GetComponent<engine::Animator>())
        item->SetActive(false);
    else
        item->transform()->SetLocalScale({0, 0, 0});
}

void InfiniteScrollView::FillItems() {
    Reset();
    engine::RectTransform* c = content();
    if (!c || !ItemPrefab) return;
    RegisterTextComponent();
    const int first = FirstVisibleRow();
    // Builds the full window even when the data is shorter. Items beyond the data stay hidden in
    // VisibleMap, ready to be used when scrolling brings a filled row to them.
    for (int r = 0; r < VisibleRaw; ++r) {
        std::vector<engine::Ref<engine::GameObject>> row;
        for (int col = 0; col < ColNum; ++col) {
            engine::GameObject* item = engine::Instantiate(ItemPrefab.get(), c);
            if (!item) continue;
            Hide(item);
            SetItemPosAndShow(item, first + r, col + 1, true);
            row.emplace_back(item);
        }
        VisibleMap.push_back(std::move(row));
    }
    CurrentFirstRow = first;
}

void InfiniteScrollView::SetItemPosAndShow(engine::GameObject* item, int row, int col, bool isInit) {
    if (!item || row < 1 || col < 1) return;
    auto* rt = RectOf(item);
    if (!rt) return;
    rt->SetAnchorMin({0, 1});
    rt->SetAnchorMax({0, 1});
    const engine::Vector2 pivot = rt->pivot();
    // Number of items on this row: with 10 items in 3 columns, row 4 has 10 - 9 = 1. Rows past the
    // data give zero or less and so skip the centring.
    const int n = DataCount < row * ColNum ? DataCount - (row - 1) * ColNum : ColNum;
    float x;
    if (Centered && n > 0 && n < ColNum) {
        // Spreads the free width evenly around the items: two items of 200 in a view of 650 leave
        // 250, split into three gaps of about 83.3.
        const float g = (ViewWidth - ItemWidth * static_cast<float>(n)) / static_cast<float>(n + 1);
        x = g + pivot.x * ItemWidth + (ItemWidth + g) * static_cast<float>(col - 1);
    } else {
        x = leftAndRightOffset + pivot.x * ItemWidth + (ItemWidth + SpaceX) * static_cast<float>(col - 1);
    }
    const float y =
        -(TopY + ItemHeight * (1 - pivot.y) + (ItemHeight + SpaceY) * static_cast<float>(row - 1));
    rt->SetLocalPosition({x, y, 0});
    // 1-based place in the data: row 4, column 1 of 3 columns is 10, passed to the callback as
    // index 9.
    const int k = (row - 1) * ColNum + col;
    if (k > DataCount) {
        Hide(item);
        return;
    }
    const bool listed = std::find_if(mHadInitList.begin(), mHadInitList.end(),
                                     [item](const engine::Ref<engine::GameObject>& r) {
                                         return r.get() == item;
                                     }) != mHadInitList.end();
    // An item hidden during the initial fill returned before being listed, so the callback still
    // gets firstTime as true when scrolling first shows it.
    const bool firstTime = isInit || !listed;
    if (isInit || !listed) mHadInitList.emplace_back(item);
    if (!item->activeInHierarchy()) item->SetActive(true);
    item->transform()->SetLocalScale(resetScale);
    if (itemCallback) itemCallback(k - 1, item, firstTime);
}

// Reads the content's position instead of the event value, so the tweens can call it with an empty
// vector. Nothing is done until the first visible row changes.
void InfiniteScrollView::OnScroll(engine::Vector2) {
    const int first = FirstVisibleRow();
    if (first == CurrentFirstRow || VisibleMap.empty()) return;
    const int count = std::min(RowNum, std::abs(first - CurrentFirstRow));
    if (first < CurrentFirstRow) {
        for (int i = 0; i < count; ++i) {
            auto row = std::move(VisibleMap.back());
            VisibleMap.pop_back();
            for (size_t c = 0; c < row.size(); ++c) {
                engine::GameObject* item = row[c].get();
                if (!item) continue;
                // Going from first row 5 to 3 takes two rows off the bottom and gives them rows 4
                // and 3.
                SetItemPosAndShow(item, CurrentFirstRow - 1 - i, static_cast<int>(c) + 1, false);
                item->transform()->SetAsFirstSibling();
            }
            VisibleMap.insert(VisibleMap.begin(), std::move(row));
        }
    } else {
        for (int i = 0; i < count; ++i) {
            auto row = std::move(VisibleMap.front());
            VisibleMap.erase(VisibleMap.begin());
            for (size_t c = 0; c < row.size(); ++c) {
                engine::GameObject* item = row[c].get();
                if (!item) continue;
                // Going from first row 3 to 5 with 6 rows in the window, which spanned 3 to 8,
                // gives the two recycled rows numbers 5 - 2 + 0 + 6 = 9 and then 10.
                SetItemPosAndShow(item, first - count + i + VisibleRaw, static_cast<int>(c) + 1, false);
                item->transform()->SetAsLastSibling();
            }
            VisibleMap.push_back(std::move(row));
        }
    }
    CurrentFirstRow = first;
}

float InfiniteScrollView::GetIndexPosY(int index) const {
    return TopY + ItemHeight * 0.5f + (SpaceY + ItemHeight) * static_cast<float>(index / ColNum);
}

// Stops an earlier tween on the content so that two do not pull at once, and runs OnScroll on each
// update so that rows are recycled during the move.
void InfiniteScrollView::TweenContentY(float y, float time, engine::Ease ease) {
    engine::RectTransform* c = content();
    if (!c) return;
    engine::Tween::Kill(c);
    engine::Ref<InfiniteScrollView> self(this);
    engine::Tween::DOAnchorPos(c, {0, y}, time).SetEase(ease).OnUpdate([self] {
        if (auto* p = self.get()) p->OnScroll({});
    });
}

void InfiniteScrollView::JumpToIndex(int index, float time) {
    engine::RectTransform* c = content();
    if (!c) return;
    auto* own = RectOf(gameObject());
    if (index < DataCount) {
        // GetIndexPosY is the middle of the item's row, so taking off half the view centres it: a
        // middle of 820 in a view of 500 scrolls to 570, unless the content ends sooner.
        float y = std::max(0.0f, GetIndexPosY(index) - ViewHeight * 0.5f);
        y = std::min(y, std::max(0.0f, c->rect().height - (own ? own->rect().height : 0.0f)));
        TweenContentY(y, time, engine::Ease::OutQuad);
    } else if (engine::ScrollRect* s = Scroll()) {
        // An index at or past DataCount scrolls to the end instead, normalized position 0 being
        // the bottom.
        engine::Ref<InfiniteScrollView> self(this);
        engine::Ref<engine::ScrollRect> scroll(s);
        engine::Tween::To([scroll] { return scroll ? scroll->verticalNormalizedPosition() : 0.0f; },
                          [scroll](float v) {
                              if (auto* p = scroll.get()) p->SetVerticalNormalizedPosition(v);
                          },
                          0.0f, time)
            .SetTarget(s)
            .OnUpdate([self] {
                if (auto* p = self.get()) p->OnScroll({});
            });
    }
}

void InfiniteScrollView::JumpToIndexOnTop(int index, float time, engine::Ease ease) {
    engine::RectTransform* c = content();
    if (!c) return;
    // Puts the row's top edge at the view's top. With content of 1090 and a view of 500, a row at
    // 990 can scroll no further than 590.
    float y = std::max(0.0f, TopY + (SpaceY + ItemHeight) * static_cast<float>(index / ColNum));
    if (y > c->rect().height - ViewHeight) y = c->rect().height - ViewHeight;
    TweenContentY(y, time, ease);
}

void InfiniteScrollView::JumpToIndexToBottom(int index, float time, engine::Ease ease) {
    engine::RectTransform* c = content();
    if (!c) return;
    // Aligns the row's bottom edge with the view's: 0-based row 6 with items of 100 and spacing 10
    // ends at 760, so a view of 500 scrolls to 260.
    float y = std::max(
        0.0f, TopY + ItemHeight + (SpaceY + ItemHeight) * static_cast<float>(index / ColNum) - ViewHeight);
    if (y > c->rect().height - ViewHeight) y = c->rect().height - ViewHeight;
    TweenContentY(y, time, ease);
}

void InfiniteScrollView::JumpToBottom(float time, engine::Ease ease) {
    engine::RectTransform* c = content();
    if (!c) return;
    TweenContentY(c->rect().height - ViewHeight, time, ease);
}

// Changes the content's size alone: DataCount, RowNum and the items stay as they were, and the
// height is not raised to the view's.
void InfiniteScrollView::SetContent(int num) {
    engine::RectTransform* c = content();
    if (!c || ColNum < 1) return;
    const int rows = static_cast<int>(std::ceil(static_cast<float>(num) / static_cast<float>(ColNum)));
    c->SetSizeDelta({ItemWidth * static_cast<float>(ColNum) + SpaceX * static_cast<float>(ColNum - 1),
                     TopY + ItemHeight * static_cast<float>(rows) + SpaceY * static_cast<float>(rows - 1)});
}

int InfiniteScrollView::AddClickHandler(ClickCallback callback) {
    clickCallBack.emplace_back(nextClickId, std::move(callback));
    return nextClickId++;
}

void InfiniteScrollView::RemoveClickHandler(int id) {
    std::erase_if(clickCallBack, [id](const auto& p) { return p.first == id; });
}

void InfiniteScrollView::OnPointerDown(engine::PointerEventData& e) {
    downPos = e.position;
}

void InfiniteScrollView::OnPointerUp(engine::PointerEventData& e) {
    // A pointer that travelled ClickCheckDis or more was scrolling, not clicking.
    if ((e.position - downPos).magnitude() >= ClickCheckDis) return;
    // Iterates over a copy so that a handler may add or remove handlers; one removed during the
    // loop still gets this click.
    auto handlers = clickCallBack;
    for (auto& [id, fn] : handlers)
        if (fn) fn(e);
}

// --- DragChangeState ---

void DragChangeState::InitState(bool isRight, bool canClick, bool canDrag,
                                std::function<void(bool)> callback) {
    _isRight = isRight;
    _canClick = canClick;
    _canDrag = canDrag;
    _callback = std::move(callback);
    UpdateState();
}

void DragChangeState::UpdateState() {
    if (mRightImage) {
        mRightImage->SetActive(_isRight);
        if (mRightPosition) mRightImage->transform()->SetLocalPosition(mRightPosition->localPosition());
    }
    if (mLeftImage) {
        mLeftImage->SetActive(!_isRight);
        if (mLeftPosition) mLeftImage->transform()->SetLocalPosition(mLeftPosition->localPosition());
    }
}

void DragChangeState::UpdateState(bool isRight) {
    _isRight = isRight;
    UpdateState();
}

// The callback receives the new state before the images are redrawn, so if it sets the state
// through UpdateState(bool), the redraw shows that value.
void DragChangeState::ChangeState() {
    _isRight = !_isRight;
    if (_callback) _callback(_isRight);
    UpdateState();
    PlayClickSound();
}

void DragChangeState::OnPointerClick(engine::PointerEventData&) {
    if (_canClick && !_drag) ChangeState();
}

engine::Vector2 DragChangeState::LocalPointer(const engine::PointerEventData& e) const {
    engine::Vector2 local;
    auto* rt = dynamic_cast<engine::RectTransform*>(transform());
    if (rt)
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, e.position, UiCamera(), local);
    return local;
}

engine::Transform* DragChangeState::Knob() const {
    engine::GameObject* knob = _rightDrag ? mRightImage.get() : mLeftImage.get();
    return knob ? knob->transform() : nullptr;
}

// Replaces a slide already running on the knob. done runs when the 0.2 second slide completes;
// without a knob it is not called.
void DragChangeState::SlideKnob(float x, std::function<void()> done) {
    engine::Transform* knob = Knob();
    if (!knob) return;
    engine::Tween::Kill(knob);
    engine::Tween::DOLocalMoveX(knob, x, 0.2f, true).OnComplete(std::move(done));
}

void DragChangeState::OnBeginDrag(engine::PointerEventData& e) {
    if (!_canDrag) return;
    // Set even when the pointer misses both knobs, so a click during the drag is ignored. _inDrag
    // is set only when a visible knob was grabbed.
    _drag = true;
    _startScreenPosition = e.position;
    auto contains = [&](engine::GameObject* knob) {
        auto* rt = RectOf(knob);
        return knob && knob->activeSelf() && rt &&
               engine::RectTransformUtility::RectangleContainsScreenPoint(rt, e.position, UiCamera(), {});
    };
    if (contains(mRightImage.get())) {
        _rightDrag = true;
        _inDrag = true;
    } else if (contains(mLeftImage.get())) {
        _rightDrag = false;
        _inDrag = true;
    }
}

void DragChangeState::OnDrag(engine::PointerEventData& e) {
    if (!_canDrag || !_inDrag) return;
    const engine::Vector2 p = LocalPointer(e);
    engine::Transform* knob = Knob();
    if (!knob || !mRightPosition || !mLeftPosition) return;
    engine::Ref<DragChangeState> self(this);
    auto change = [self] {
        if (auto* s = self.get()) s->ChangeState();
    };
    const engine::Vector3 at = knob->localPosition();
    // The widget's local x = 0 is the dividing line. With the right marker at 40, a pointer at 55
    // holds the right knob at 40 and one at 10 moves it to 10. At 0 or below the drag ends early,
    // the knob slides across, and the state flips once it arrives.
    if (_rightDrag) {
        if (p.x > 0) {
            knob->SetLocalPosition({std::min(p.x, mRightPosition->localPosition().x), at.y, at.z});
        } else {
            _inDrag = false;
            SlideKnob(mLeftPosition->localPosition().x, change);
        }
    } else {
        if (p.x < 0) {
            knob->SetLocalPosition({std::max(p.x, mLeftPosition->localPosition().x), at.y, at.z});
        } else {
            _inDrag = false;
            SlideKnob(mRightPosition->localPosition().x, change);
        }
    }
}

void DragChangeState::OnEndDrag(engine::PointerEventData& e) {
    if (!_canDrag) return;
    // Still set only if the line was not crossed in OnDrag. A release on the knob's own side
    // slides it back to its marker; a release beyond the line slides it over and then flips the
    // state.
    if (_inDrag && mRightPosition && mLeftPosition) {
        const engine::Vector2 p = LocalPointer(e);
        engine::Ref<DragChangeState> self(this);
        auto change = [self] {
            if (auto* s = self.get()) s->ChangeState();
        };
        engine::Ref<engine::Transform> knob(Knob());
        if (_rightDrag) {
            if (p.x >= 0) {
                engine::Ref<engine::RectTransform> marker = mRightPosition;
                SlideKnob(marker->localPosition().x, [knob, marker] {
                    if (knob && marker) knob->SetLocalPosition(marker->localPosition());
                });
            } else {
                SlideKnob(mLeftPosition->localPosition().x, change);
            }
        } else {
            if (p.x <= 0) {
                engine::Ref<engine::RectTransform> marker = mLeftPosition;
                SlideKnob(marker->localPosition().x, [knob, marker] {
                    if (knob && marker) knob->SetLocalPosition(marker->localPosition());
                });
            } else {
                SlideKnob(mRightPosition->localPosition().x, change);
            }
        }
    }
    // Cleared even when no knob was held; otherwise OnPointerClick would go on ignoring clicks.
    _drag = false;
    _inDrag = false;
}

// --- UIMove ---

void UIMove::SetMove(engine::Vector3 offsetPos, float duration, engine::LoopType loopType) {
    // Old tweens are stopped before new endless ones start, so repeated calls do not stack. The
    // move is relative to the current local position, so a call in mid-move sets out from there.
    engine::Tween::Kill(transform());
    if (direct) {
        engine::Tween::Kill(direct.get());
        direct->SetLocalScale({0, 0, 0});
        engine::Tween::DOScale(direct.get(), 1.0f, duration).SetLoops(-1, loopType);
        if (directImage) {
            engine::Tween::Kill(directImage.get());
            directImage->SetColor(engine::Color::white());
            engine::Tween::DOColor(directImage.get(), engine::Color{1, 1, 1, 0}, duration)
                .SetEase(engine::Ease::InExpo)
                .SetLoops(-1, loopType);
        }
        // x takes precedence over y, so an offset of {5, 5} gives 180. Downward or zero offsets
        // keep 90. The angles suit an image that points left when unrotated.
        float angle = 90.0f;
        if (offsetPos.x > 0)
            angle = 180.0f;
        else if (offsetPos.x < 0)
            angle = 0.0f;
        else if (offsetPos.y > 0)
            angle = -90.0f;
        direct->SetLocalEulerAngles({0, 0, angle});
    }
    engine::Tween::DOLocalMove(transform(), transform()->localPosition() + offsetPos, duration)
        .SetLoops(-1, loopType);
}

// The scale and fade loops have no end of their own, so they are stopped here; SetMove starts them
// afresh.
void UIMove::OnDisable() {
    if (direct) engine::Tween::Kill(direct.get());
    if (directImage) engine::Tween::Kill(directImage.get());
}

}  // namespace tessavel
