/*
 * Gives a recycled list cell its basics: it caches its own rectangle and object on first use, and
 * passes selection on through a callback. Size and position calls go through that cache, so they
 * also work before InitComponent was called; without a rectangle, sizes read 0 and moves do
 * nothing.
 */
#include "home/storymap/RingCell.h"

namespace tessavel {

void RingCell::InitComponent() {
    if (mInited) return;
    mInited = true;
    mGameObject = gameObject();
    mRectTransform = dynamic_cast<engine::RectTransform*>(transform());
}

void RingCell::UpdateIndex(int index) {
    mScrollIndex = index;
    Refresh();
}

float RingCell::Width() {
    engine::RectTransform* rt = GetRectTransform();
    return rt ? rt->rect().width : 0.0f;
}

float RingCell::Height() {
    engine::RectTransform* rt = GetRectTransform();
    return rt ? rt->rect().height : 0.0f;
}

engine::RectTransform* RingCell::GetRectTransform() {
    if (!mInited) InitComponent();
    return mRectTransform.get();
}

engine::GameObject* RingCell::GetGameObject() {
    if (!mInited) InitComponent();
    return mGameObject.get();
}

void RingCell::SetPointXY(float x, float y) {
    if (engine::RectTransform* rt = GetRectTransform()) rt->SetAnchoredPosition3D({x, y, 0.0f});
}

engine::Vector2 RingCell::GetPointXY() {
    engine::RectTransform* rt = GetRectTransform();
    return rt ? rt->anchoredPosition() : engine::Vector2{};
}

void RingCell::OnSelectCallback() {
    if (mSelectCallback) mSelectCallback(this);
}

// Dropping the callbacks releases whatever they captured before the base class tears down.
void RingCell::OnDestroy() {
    mClickCallback = nullptr;
    mSelectCallback = nullptr;
    BaseMonoBehaviour::OnDestroy();
}

}  // namespace tessavel
