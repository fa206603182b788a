#pragma once
// One recycled cell of a RingList. It knows only the item index it shows; a subclass reads its
// data by that index in Refresh. The list parks spare cells far outside the view and reuses them.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/BaseMonoBehaviour.h"

namespace tessavel {

class RingCell : public BaseMonoBehaviour {
public:
    bool mInited = false;
    // The item shown; -1 for a new or spare cell.
    int mScrollIndex = -1;
    engine::Ref<engine::RectTransform> mRectTransform;
    engine::Ref<engine::GameObject> mGameObject;
    std::function<void()> mClickCallback;
    std::function<void(RingCell*)> mSelectCallback;

    // Once: caches the cell's rectangle and object.
    virtual void InitComponent();
    // Shows item `index` (sets the index, then Refresh).
    virtual void UpdateIndex(int index);
    // Shows the data of mScrollIndex; nothing in the base.
    virtual void Refresh() {}
    virtual void ResetState() {}

    int scrollDataIndex() const { return mScrollIndex; }
    void SetScrollDataIndex(int index) { mScrollIndex = index; }
    float Width();
    float Height();
    engine::RectTransform* GetRectTransform();
    engine::GameObject* GetGameObject();
    // Anchored position (x, y, 0).
    void SetPointXY(float x, float y);
    engine::Vector2 GetPointXY();
    void SetClickCallback(std::function<void()> callback) { mClickCallback = std::move(callback); }
    void SetSelectCallback(std::function<void(RingCell*)> callback) { mSelectCallback = std::move(callback); }
    // Reports this cell to the list's toggle handling.
    void OnSelectCallback();
    // The base cell shows no selection.
    virtual void SetSelect(bool /*selected*/) {}
    void OnRecycle() {}
    // The base cell has no data object.
    void* GetData() { return nullptr; }

protected:
    void OnDestroy() override;
};

}  // namespace tessavel
