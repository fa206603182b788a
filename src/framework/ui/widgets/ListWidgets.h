/*
 * Shows lists by handing item objects to callbacks from the caller, so the widgets know nothing of
 * how an item looks. InfiniteScrollView gets a count and reports indices, which leaves the data
 * with the caller; DynamicItemList reads a data vector during SetData and keeps no copy. In both,
 * an object can stand for a different entry later, so a setup callback has to rewrite whatever it
 * may have set before.
 */
#pragma once
// List and drag widgets: InfiniteScrollView (a vertical grid that recycles a fixed set of item
// objects while scrolling), DynamicItemList (clones in step with a data list), DragChangeState (a
// two-position switch clicked or dragged across) and UIMove (an endless back-and-forth move).
#include <cmath>
#include <functional>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/BaseMonoBehaviour.h"
#include "framework/ui/widgets/TextWidgets.h"

namespace tessavel {

class InfiniteScrollView : public engine::Behaviour,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler {
public:
    using ItemCallback = std::function<void(int index, engine::GameObject* item, bool firstTime)>;
    using ClickCallback = std::function<void(engine::PointerEventData&)>;

    float ItemWidth = 100.0f, ItemHeight = 100.0f;
    float SpaceX = 10.0f, SpaceY = 10.0f;
    float TopY = 0.0f;
    float ClickCheckDis = 10.0f;
    engine::Ref<engine::GameObject> ItemPrefab;

    float ViewWidth = 0.0f, ViewHeight = 0.0f;
    float leftAndRightOffset = 0.0f;
    int ColNum = 0, RowNum = 0;
    engine::Vector3 resetScale{1, 1, 1};
    std::vector<std::vector<engine::Ref<engine::GameObject>>> VisibleMap;
    int DataCount = 0;
    bool Centered = false;
    int VisibleCount = 0, VisibleRaw = 0;
    int CurrentFirstRow = 0;

    void SetData(int count, engine::GameObject* itemPrefab, ItemCallback callback, int startIndex,
                 bool centered);
    void InitSet();
    void CalContentSize(int startIndex);
    void CalItemCount();
    void FillItems();
    void Reset();
    void SetItemPosAndShow(engine::GameObject* item, int row, int col, bool isInit);
    void OnScroll(engine::Vector2 v2);
    int FirstVisibleRow() const;

    float GetIndexPosY(int index) const;
    void JumpToIndex(int index, float time);
    void JumpToIndexOnTop(int index, float time, engine::Ease ease);
    void JumpToIndexToBottom(int index, float time, engine::Ease ease);
    void JumpToBottom(float time, engine::Ease ease);
    void SetContent(int num);

    // The int is the id to pass to RemoveClickHandler; std::function objects cannot be compared
    // with each other, so a handler has to be identified by a number.
    int AddClickHandler(ClickCallback callback);
    void RemoveClickHandler(int id);

    engine::ScrollRect* Scroll();
    engine::RectTransform* content();

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

private:
    void Hide(engine::GameObject* item);
    void TweenContentY(float y, float time, engine::Ease ease);

    ItemCallback itemCallback;
    std::vector<std::pair<int, ClickCallback>> clickCallBack;
    int nextClickId = 1;
    engine::Ref<engine::ScrollRect> _scroll;
    std::vector<engine::Ref<engine::GameObject>> mHadInitList;
    engine::Vector2 downPos;
    int scrollListener = 0;
};

// Item i shows dataSource[i]. SetData adds clones but does not destroy any: with 5 clones and 3
// entries, items 0 to 2 are set up, while 3 and 4 are hidden and kept for a longer list.
// TItemTemplate must offer transform() and gameObject() and be a type that engine::Instantiate
// accepts.
template <class TItemTemplate, class TDataType>
class DynamicItemList {
public:
    DynamicItemList(TItemTemplate* itemTemplate, engine::Transform* parent)
        : m_ItemTemplate(itemTemplate), m_Parent(parent) {}

    void SetData(const std::vector<TDataType>& dataSource,
                 const std::function<void(TItemTemplate*, int, const TDataType&)>& onSetupItem,
                 const std::function<void(TItemTemplate*)>& onTeardownItem) {
        // Has to come before the first Instantiate, so that texts inside the template are
        // registered when it is cloned.
        RegisterTextComponent();
        while (m_ItemList.size() < dataSource.size() && m_ItemTemplate) {
            TItemTemplate* clone = engine::Instantiate(m_ItemTemplate.get(), m_Parent.get());
            // A failed clone leaves the list size unchanged, so without this exit the loop would
            // not end.
            if (!clone) break;
            // Keeps the sibling order equal to the list order, behind children the parent already
            // had.
            clone->transform()->SetAsLastSibling();
            m_ItemList.emplace_back(clone);
        }
        for (size_t i = 0; i < m_ItemList.size(); ++i) {
            TItemTemplate* item = m_ItemList[i].get();
            // An empty slot stays in the list: its data entry is not shown, and the later items
            // keep their indices.
            if (!item) continue;
            if (i < dataSource.size()) {
                item->gameObject()->SetActive(true);
                if (onSetupItem) onSetupItem(item, static_cast<int>(i), dataSource[i]);
            } else {
                item->gameObject()->SetActive(false);
                // Runs on each SetData call for each surplus item, not just when the item first
                // becomes surplus, so the callback must tolerate being repeated.
                if (onTeardownItem) onTeardownItem(item);
            }
        }
    }

    // Covers surplus clones too: passing true also shows items that the last SetData hid.
    void SetActiveAll(bool isActive) {
        for (auto& ref : m_ItemList)
            if (TItemTemplate* item = ref.get()) item->gameObject()->SetActive(isActive);
    }

    void DestroyAll() {
        // The teardown callback is not called here; what it releases must be released before this.
        while (!m_ItemList.empty()) {
            if (TItemTemplate* item = m_ItemList.back().get()) engine::Destroy(item->gameObject());
            m_ItemList.pop_back();
        }
    }

    // Can be longer than the last data, since hidden clones are included. It refers to the live
    // member, so a later SetData or DestroyAll changes it and may invalidate iterators.
    const std::vector<engine::Ref<TItemTemplate>>& itemList() const { return m_ItemList; }

private:
    engine::Ref<TItemTemplate> m_ItemTemplate;
    engine::Ref<engine::Transform> m_Parent;
    std::vector<engine::Ref<TItemTemplate>> m_ItemList;
};

class DragChangeState : public BaseMonoBehaviour,
                        public engine::IPointerClickHandler,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
public:
    engine::Ref<engine::GameObject> mRightImage, mLeftImage;
    engine::Ref<engine::RectTransform> mRightPosition, mLeftPosition;

    void InitState(bool isRight, bool canClick, bool canDrag, std::function<void(bool)> callback);
    void UpdateState();
    void UpdateState(bool isRight);
    void ChangeState();
    bool isRight() const { return _isRight; }
    bool inDrag() const { return _inDrag; }

    void OnPointerClick(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

private:
    engine::Vector2 LocalPointer(const engine::PointerEventData& e) const;
    engine::Transform* Knob() const;
    void SlideKnob(float x, std::function<void()> done);

    bool _isRight = false, _canClick = false, _canDrag = false;
    std::function<void(bool)> _callback;
    bool _drag = false, _inDrag = false, _rightDrag = false;
    engine::Vector2 _startScreenPosition;
};

class UIMove : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> direct;  // optional arrow
    engine::Ref<engine::Image> directImage;

    void SetMove(engine::Vector3 offsetPos, float duration, engine::LoopType loopType);

protected:
    void OnDisable() override;
};

}  // namespace tessavel
