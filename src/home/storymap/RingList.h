#pragma once
// RingList: a scroll list over the engine's ScrollRect that lays out any number of items along one
// axis (vertical by default, or horizontal), optionally several side by side in a row, and shows
// them through a few cells cloned from one template. Only cells overlapping the view are shown;
// cells scrolling out are parked at (10000, 10000), kept active, and reused for items scrolling in.
// The list is not circular: it stops at item 0 and at the last item.
//
// Content coordinates: origin at the content's top-left corner, x to the right, y upwards (rows
// below the top have negative y). The content is anchored at the top (vertical: anchors (0,1) to
// (1,1), pivot (0,1); horizontal: anchors (0,0) to (0,1), pivot (0,1)), the template on the start
// edge; SetArchorAndPivot applies that.
//
// The owner binds data through a factory (SetRingCellData) that turns each new cell object into a
// cell of its own RingCell subclass; the subclass reads its data by index in Refresh.
//
// Collections come from the shared pools and go back when the list is destroyed. Main thread only.
#include <functional>
#include <limits>
#include <list>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/BaseMonoBehaviour.h"
#include "home/storymap/RingCell.h"
#include "base/data/CollectionCaches.h"

namespace tessavel {

class RingList : public BaseMonoBehaviour,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
public:
    enum class Movement { Horizontal = 0, Vertical = 1 };
    // Spring: free scrolling; OneByOne: each drag glides one item; PageByPage: each drag glides
    // dragMoveItemCount items.
    enum class DragEffect { Spring = 0, OneByOne = 1, PageByPage = 2 };
    enum class CellType { Variable = 0, Const = 1 };

    // One layout entry per item, content coordinates.
    struct CachePosition {
        float startX = 0, startY = 0, endX = 0, endY = 0;
        int dataIndex = 0;
        float cacheTime = 0;
    };

    using SetRingCellData = std::function<RingCell*(engine::GameObject*)>;

    static constexpr int kMaxStepsPerPass = 51;
    static constexpr float kParkedAt = 10000.0f;
    static constexpr float kMovingWithin = 5.0f;
    static constexpr float kArrivedWithin = 0.1f;
    static constexpr float kTipsFrozenFor = 1.0f;
    static constexpr float kDragMoreBeyond = 50.0f;

    // Settings (the scene object's values).
    Movement mMovement = Movement::Vertical;
    DragEffect mDragEffect = DragEffect::Spring;
    int cellSpace = 0;
    int cellItemCount = -1;  // below 2: one item a row
    int cellItemSpace = 0;
    float firstOffset = 0;
    int dragMoveItemCount = 1;
    float mSpeed = 6;
    float hideTipsCd = 3;
    engine::Ref<engine::GameObject> mItemTemplate;
    engine::Ref<engine::GameObject> mMinScrollIcon;
    engine::Ref<engine::GameObject> mMaxScrollIcon;
    bool mPressMoveOpen = false;
    float mPressMoveSpeed = 8;
    bool mSortSiblingIndexOpen = false;
    engine::Ref<engine::RectTransform> mDragMoreTips;
    bool IsReSelectEventOpen = false;
    bool mIsMultiSelect = false;

    // Press-scroll flags; only cleared by the list.
    bool mIsMinScrollDown = false;
    bool mIsMaxScrollDown = false;

    // Callbacks.
    void SetMoveStartCallback(std::function<void(int)> cb) { mActionMoveStart = std::move(cb); }
    void SetMoveCompleteCallback(std::function<void(int)> cb) { mActionMoveComplete = std::move(cb); }
    void SetClickCallback(std::function<void()> cb) { actionElementClick = std::move(cb); }
    void SetDragMoreCallback(std::function<void()> cb) { mActionDragMore = std::move(cb); }
    void SetBeginDragCallback(std::function<void()> cb) { mBeginDragCallback = std::move(cb); }
    void SetToggleCallback(std::function<bool(int)> cb) { mToggleCallback = std::move(cb); }
    void SetDragToEndCallback(std::function<void()> cb) { mDragToEndCallback = std::move(cb); }
    void SetDragBackCallback(std::function<void()> cb) { mDragBackCallback = std::move(cb); }
    void SetValueChangeCallback(std::function<void()> cb) { mValueChangeCallback = std::move(cb); }
    void SetTipDisableCallback(std::function<void(engine::GameObject*)> cb) { mTipDisableCallback = std::move(cb); }

    // Resets the data: `size` items made through `cellAction`; the tips rest `tipCd` seconds.
    void Init(int size, SetRingCellData cellAction, float tipCd);
    // Jumps so that the item is centred (clamped to the scroll range); past either end: the last item.
    void SkipToIndex(int index);
    void SkipToLast() { SkipToIndex(dataSize - 1); }
    // Starts a glide to the item; with isAutoMove the tips freeze for a second.
    bool MoveToIndex(int index, bool isAutoMove);
    void MoveToLast();
    void OnMoveForwardAndBack(int num);
    void OnDragOnePage(bool isForword);
    RingCell* GetItemAt(int dataIndex) const;
    void SetScrollRectEnable(bool enable);
    int SeletedIndex() const { return mSelectIndex; }
    void SetSeletedIndex(int index) { mSelectIndex = index; }

    void Refresh();
    void ResetAll();
    void UpdateItemDataAtIndex(int index);
    void ForceUpdate() { moveForwardAndBack(); }
    void SetDirty() { m_Dirty = true; }
    int GetShowCount() const;
    int getSize() const { return dataSize; }
    int Size() const { return dataSize; }
    int StartIndex() const;
    int EndIndex() const;
    int currentShowIndex() const { return mCurrentShowIndex; }
    int scrollToIndex() const { return mScrollToIndex; }
    bool isMoving() const { return mIsMoving; }

    void SetSelectIndex(int index);
    int GetSelectIndex() const { return mSelectIndex; }
    const std::vector<int>& GetSelectIndexList() const;
    void SetSelectIndexList(const std::vector<int>* list);
    void RemoveSelectIndex(int index);
    void SetMultiSelect(bool multi) { mIsMultiSelect = multi; }
    // The toggle handling a cell reports to.
    void OnToggleClick(RingCell* cell);

    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    // Adds a listener to the scroll view's position changes; none removes every listener.
    void SetScrollCallback(std::function<void()> callback);

    engine::RectTransform* GetItemTemplate();
    RingCell* getTemplateScrollItem();
    engine::Vector2 getContentStartPos(const CachePosition& entry) { return getContentCenterPos(entry); }
    void ShowMoreTips(bool show);
    int GetShowLines();
    void ResetLayout();
    void InitComponent() { OnInitComponent(); }
    void PrintRect() { OnInitComponent(); }
    void DestroyComponent() { OnDestroyComponent(); }
    void ClearData();
    void SetArchorAndPivot();

    // The layout entry of an item, laid out when missing; none outside 0 .. Size() - 1.
    const CachePosition* getCacheInfo(int index);
    // The content position that centres the entry, clamped to the scroll range.
    engine::Vector2 getContentCenterPos(const CachePosition& entry);
    // The cells shown, in item order.
    std::vector<RingCell*> ShownCells() const;
    // The spare cells waiting in the queue.
    int SpareCount() const;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    void OnScrollDownPress(engine::GameObject* icon);
    void OnScrollUpPress(engine::GameObject* icon);

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct ViewRange {
        float top = 0, bottom = 0, left = 0, right = 0;
    };
    bool vertical() const { return mMovement == Movement::Vertical; }
    void OnInitComponent();
    void OnDestroyComponent();
    void EnsureCollections();
    void tryCalculateItemLayout();
    void resetContentSize();
    ViewRange getContentViewRange() const;
    bool isBeforeView(const CachePosition& e, const ViewRange& r) const;
    bool isAfterView(const CachePosition& e, const ViewRange& r) const;
    engine::Vector2 restrictPos(engine::Vector2 p) const;
    void moveForwardAndBack();
    // Recycles the shown cells wholly outside the view (or without an entry) from one end.
    bool recycleOutOfView(bool fromFront);
    bool moveForward();
    bool moveBack();
    bool moveForwardOneStep();
    bool moveBackOneStep();
    int getSuggestIndex();
    RingCell* getItem();
    RingCell* createItem();
    void placeCell(RingCell* cell, int index, bool atBack);
    void recycleOne(RingCell* cell, bool deactivate);
    void clearItem(bool active);
    void startMove(int index);
    void updateMove();
    void updatePressMove();
    void checkMovement();
    void onValueChange();
    void updateScrollTipsState();
    void hideTip(engine::GameObject* icon);
    void updateToggleStatus();
    float scrollRange() const;
    float getMoveContentSize() const { return scrollRange(); }
    float getDragMoreSize() const;
    float GetSelectCellDistanceToCenter();
    float axisOf(engine::Vector2 p) const { return vertical() ? p.y : p.x; }
    engine::Vector2 contentPos() const;
    void setContentPos(engine::Vector2 p);
    engine::GameObject* getTemplate();
    void OnElementClick();

    std::function<void(int)> mActionMoveStart;
    std::function<void(int)> mActionMoveComplete;
    std::function<void()> actionElementClick;
    std::function<void()> mActionDragMore;
    std::function<void()> mBeginDragCallback;
    std::function<bool(int)> mToggleCallback;
    std::function<void()> mDragToEndCallback;
    std::function<void()> mDragBackCallback;
    std::function<void()> mValueChangeCallback;
    std::function<void(engine::GameObject*)> mTipDisableCallback;

    SetRingCellData setCellAction;
    int dataSize = 0;
    ListCache::List<CachePosition> mCachePosList;
    LinkedListCache::LinkedList<engine::Ref<RingCell>> mScrollItemList;
    QueueCache::Queue<engine::Ref<RingCell>> mCacheItemQueue;
    ListCache::List<int> mSelectList;
    engine::Ref<engine::ScrollRect> mScrollRect;
    engine::Ref<engine::RectTransform> mScrollRectTransform;
    engine::Ref<engine::RectTransform> mContentTramform;
    engine::Ref<engine::RectTransform> mTemplateTranform;
    engine::Ref<RingCell> mTemplateScrollItem;
    int mCurrentShowIndex = 0;
    int mScrollToIndex = -1;
    bool mIsMoving = false;
    float mMoveEndTime = 0;
    bool isCheckBtns = false;
    engine::Vector2 mCacheContentPos{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    bool m_Dirty = false;
    bool m_Inited = false;
    bool m_Destoryed = false;
    float initTime = 0;
    float mAutoMoveTime = 0;
    int mSelectIndex = 0;
};

}  // namespace tessavel
