// Rectangles for templates built in code.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace tessavel {

// A rectangle of the given size under parent, anchored at one point (the centre unless told) and
// placed relative to it.
inline engine::RectTransform* RectNode(const char* name, engine::Transform* parent, engine::Vector2 size,
                                       engine::Vector2 position = {0, 0},
                                       engine::Vector2 anchor = {0.5f, 0.5f}) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    rt->SetAnchorMin(anchor);
    rt->SetAnchorMax(anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

// A rectangle that fills its parent.
inline engine::RectTransform* StretchedRectNode(const char* name, engine::Transform* parent) {
    engine::RectTransform* rt = RectNode(name, parent, {0, 0});
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    return rt;
}

}  // namespace tessavel
