#pragma once
// Paged carousels over the engine's scroll view. ScrollRect_AutoAdsorption glides onto one of the
// content's children after a drag; ScrollRect_AutoAdsorption_Inertia is a scroll view whose pages
// implement IAutoAdsorptionBase, lets the momentum run out before it snaps, can turn one page on a
// short swipe and can be sent to a page.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventData.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace tessavel {

enum class ScrollRectType { Horizontal = 0, Vertical = 1 };

class IAutoAdsorptionBase {
public:
    virtual ~IAutoAdsorptionBase() = default;
    // The carousel's centre as an x in the content's local space, each frame of dynamic scaling.
    virtual void SetOffset(float offsets) = 0;
    virtual engine::Vector3 GetPosition() = 0;
};

namespace carousel {
// n entries by repeated addition: 0, 1/(n−1), … (horizontal) or 1, 1 − 1/(n−1), … (vertical).
std::vector<float> PageTable(int n, ScrollRectType type);
// The 1-based page whose entry is nearest; the lower page on a tie; 1 without pages.
int FindNearlyPage(const std::vector<float>& table, float pos);
}  // namespace carousel

class ScrollRect_AutoAdsorption : public engine::Behaviour,
                                  public engine::IBeginDragHandler,
                                  public engine::IEndDragHandler {
public:
    static constexpr const char* kNoGridError = "Content下找不到GridLayoutGroup组件";

    // Set-up.
    ScrollRectType scrollRectType = ScrollRectType::Horizontal;
    bool canMultiPageSlide = false;
    bool useDynamicScale = false;
    float scaleCoe = 0.3f;
    std::function<void(int)> OnValueChanged;  // 0-based page

    // Builds the page table and sizes the content; the owner calls it once the pages are in place.
    void Init();
    int FindNearlyPage(float curNormalizedPos) const;
    void UpdateScale();
    void SetPage(int page) { _curPage = page; }
    int curPage() const { return _curPage; }
    const std::vector<float>& pageTable() const { return _eachPageNormalizedPos; }

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

protected:
    void Awake() override;
    void Update() override;

private:
    float AxisPosition() const;

    int _totalPage = 0;
    int _curPage = 1;
    std::vector<float> _eachPageNormalizedPos;
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::RectTransform> _content, _viewport;
    engine::Ref<engine::GridLayoutGroup> _layout;
    bool _inDrag = false;
    float _beginDragPos = 0.0f, _endDragPos = 0.0f;
};

// The scroll view itself, so that drags can be refused while it travels to a page.
class ScrollRect_AutoAdsorption_Inertia : public engine::ScrollRect {
public:
    // Set-up.
    ScrollRectType scrollRectType = ScrollRectType::Horizontal;
    bool useDynamicScale = false;
    float endSpeed = 10.0f;  // content units per second at or below which it snaps
    bool _dragSensitively = false;
    std::function<void(int)> OnValueChanged;  // 0-based page

    int Index() const { return _curPage - 1; }
    bool IsMove();
    void UpdateTotalPage();
    int FindNearlyPage(float curNormalizedPos) const;
    void UpdateScale();
    // page: 1..page count.
    void SetPage(int page, bool now);
    void Clear();
    void Reset() { _totalPage = 0; }
    float GetScrollViewNormalizedPosition(int currentChildIndex, bool inverse, float pixelOffset);

    int totalPage() const { return _totalPage; }
    int scrollTargetPage() const { return _scrollTargetPage; }
    const std::vector<float>& pageTable() const { return _eachPageNormalizedPos; }
    // The per-frame step (also run once by SetPage).
    void Step();

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

protected:
    void Awake() override;
    void Update() override;

private:
    float AxisPosition() const;
    void SetAxisPosition(float v);
    void TweenTo(int page, float duration);

    engine::Ref<engine::RectTransform> _content, _viewport;
    engine::Ref<engine::GridLayoutGroup> _layout;
    std::vector<IAutoAdsorptionBase*> _rectItems;
    bool _moveNow = false;
    int _totalPage = 0;
    int _curPage = 1;
    std::vector<float> _eachPageNormalizedPos;
    bool _inDrag = false, _isMove = false;
    int _scrollTargetPage = -1;
    engine::Vector2 _startDragPos;
};

}  // namespace tessavel
