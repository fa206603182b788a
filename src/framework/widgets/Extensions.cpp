/*
 * Works out positions and sizes for UI objects without changing them. The overloads narrow down to
 * one calculation each: a component goes through its transform, a plain transform is tried as a
 * rect, and Euler angles become a quaternion before the matrix is built. A null object gives a
 * zero vector.
 */
#include "framework/widgets/Extensions.h"

#include "engine/core/Matrix4x4.h"

namespace tessavel {

engine::Vector2 RectTransformEx::AnchoredPosition(const engine::Component* component) {
    return component ? AnchoredPosition(component->transform()) : engine::Vector2();
}

engine::Vector2 RectTransformEx::AnchoredPosition(const engine::Transform* trans) {
    auto* rect = dynamic_cast<const engine::RectTransform*>(trans);
    return rect ? rect->anchoredPosition() : engine::Vector2();
}

engine::Vector2 RectTransformEx::PivotOffset(const engine::Transform* trans) {
    return PivotOffset(dynamic_cast<const engine::RectTransform*>(trans));
}

engine::Vector2 RectTransformEx::PivotOffset(const engine::RectTransform* rectTrans) {
    if (!rectTrans) return {};
    engine::Vector2 pivot = rectTrans->pivot();
    engine::Vector2 d = pivot - engine::Vector2(0.5f, 0.5f);
    // The squared distance is compared, so a pivot within 0.00001 of the centre counts as centred.
    if (d.x * d.x + d.y * d.y < 1e-10f) return {};
    engine::Rect r = rectTrans->rect();
    // A 200 × 100 rect with pivot (0, 1) gives (100, -50).
    return {(0.5f - pivot.x) * r.width, (0.5f - pivot.y) * r.height};
}

engine::Vector3 TransformEx::GetTransformPos(engine::Vector3 pos, engine::Vector3 angle,
                                             engine::Vector3 scale, engine::Vector3 localPos) {
    engine::Quaternion q = engine::Quaternion::Euler(angle);  // degrees
    return GetTransformPos(pos, q, scale, localPos);
}

engine::Vector3 TransformEx::GetTransformPos(engine::Vector3 pos, const engine::Quaternion& rotation,
                                             engine::Vector3 scale, engine::Vector3 localPos) {
    return engine::Matrix4x4::TRS(pos, rotation, scale).MultiplyPoint3x4(localPos);
}

engine::Vector2 SpriteExtensions::GetRatioSizeByMax(const engine::Sprite* sprite, float maxWidth,
                                                    float maxHeight, float scale) {
    if (!sprite) return {};
    float w = sprite->rect().width * scale;
    float h = sprite->rect().height * scale;
    auto fitWidth = [&] {
        // The height is worked out first because the ratio needs the old width.
        if (w > maxWidth) h = h * maxWidth / w, w = maxWidth;
    };
    auto fitHeight = [&] {
        if (h > maxHeight) w = w * maxHeight / h, h = maxHeight;
    };
    // The second fit works on the already shrunk size: 400 × 200 into 100 × 40 becomes 100 × 50,
    // then 80 × 40.
    if (w >= h) {
        fitWidth();
        fitHeight();
    } else {
        fitHeight();
        fitWidth();
    }
    return {w, h};
}

}  // namespace tessavel
