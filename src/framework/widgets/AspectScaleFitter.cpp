/*
 * Each trigger, whether enabling, a new parent, a size change or a new mode, ends in UpdateRect,
 * which recomputes everything from the current sizes. It picks a reference size, derives one
 * factor from the parent's size and writes it to all three axes of the local scale. Those writes
 * can raise the dimension callback again, so a flag blocks re-entry. Whether a parent exists is
 * cached and refreshed on enable and on parent change.
 */
#include "framework/widgets/AspectScaleFitter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "framework/widgets/ScreenFitters.h"

namespace tessavel {

void AspectScaleFitter::SetAspectMode(AspectMode mode) {
    // Setting the same mode again does no update and does not fire updateCallback.
    if (m_AspectMode == mode) return;
    m_AspectMode = mode;
    UpdateRect();
}

engine::RectTransform* AspectScaleFitter::rectTransform() {
    // Null on an object with a plain Transform; the lookup is then repeated on the next call.
    if (!m_Rect) m_Rect = dynamic_cast<engine::RectTransform*>(transform());
    return m_Rect.get();
}

bool AspectScaleFitter::IsComponentValidOnObject() const {
    auto* canvas = gameObject()->GetComponent<engine::Canvas>();
    return !(canvas && canvas->isRootCanvas() && canvas->renderMode() != engine::RenderMode::WorldSpace);
}

engine::Vector2 AspectScaleFitter::GetParentSize() const {
    auto* parent = dynamic_cast<engine::RectTransform*>(transform()->parent());
    return parent ? parent->rect().size() : engine::Vector2();
}

float AspectScaleFitter::GetSizeDeltaToProduceSize(float size, int axis) {
    if (axis != 0 && axis != 1) throw std::out_of_range("Invalid Vector2 index " + std::to_string(axis));
    auto* rect = rectTransform();
    engine::Vector2 parent = GetParentSize();
    float p = axis == 0 ? parent.x : parent.y;
    float span =
        axis == 0 ? rect->anchorMax().x - rect->anchorMin().x : rect->anchorMax().y - rect->anchorMin().y;
    // For a parent 1000 wide and anchors from 0.2 to 0.7, a width of 600 needs 600 − 1000 × 0.5 =
    // 100.
    return size - p * span;
}

void AspectScaleFitter::UpdateRect() {
    if (!isActiveAndEnabled() || !IsComponentValidOnObject()) return;
    // Setting the scale or size below comes back here through the dimension callback.
    if (updating_) return;
    updating_ = true;
    m_Tracker.Clear();
    auto* rect = rectTransform();
    if (m_AspectMode == AspectMode::None ||
        (m_AspectMode == AspectMode::EnvelopeParent && !m_DoesParentExist) || !rect) {
        // Leaving here keeps the scale applied earlier but reports nothing as driven. The flag
        // must be lowered on this path too, or later updates would be ignored.
        updating_ = false;
        if (updateCallback) updateCallback();
        return;
    }
    m_Tracker.scale = true;
    engine::Vector2 ref;
    if (m_UseDesignSize)
        ref = ScreenU::DesignSize;
    else if (m_UseBestSize)
        ref = ScreenU::BestSize;
    else
        ref = rect->rect().size();
    bool fixedRef = m_UseDesignSize || m_UseBestSize;
    // 1080 × 1920 gives 0.5625. A zero height keeps the previous ratio.
    if (ref.y != 0.0f) m_AspectRatio = ref.x / ref.y;
    if (!fixedRef) m_AspectRatio = std::clamp(m_AspectRatio, 0.001f, 1000.0f);
    engine::Vector2 parent = GetParentSize();
    float s = 1.0f;
    switch (m_AspectMode) {
        case AspectMode::WidthControlsHeight:
            // Rounds up to hundredths so the result does not fall short of the parent: 1000 / 1080
            // = 0.926 becomes 0.93, about 1004 wide.
            s = std::ceil(parent.x / ref.x * 100.0f) / 100.0f;
            break;
        case AspectMode::EnvelopeParent:
            // Takes the larger factor, so both sides are covered. Parent 1080 × 2400 with
            // reference 1080 × 1920: 2400 × 0.5625 = 1350 exceeds 1080, so height decides and the
            // scale is 1.25.
            s = parent.x < parent.y * m_AspectRatio ? parent.y / ref.y : parent.x / ref.x;
            s = std::ceil(s * 100.0f) / 100.0f;
            break;
        case AspectMode::HeightControlsWidth:
            s = std::ceil(parent.y / ref.y * 10000.0f) / 10000.0f;
            // This mode shrinks but does not enlarge. With a 1080 × 1920 reference, a parent 1440
            // high gives scale 0.75 and the reference as size delta; one 2400 high gives scale 1
            // and a size delta of 1080 × 2400. An own-size reference leaves the size delta alone,
            // since changing it would alter what the next pass measures.
            if (s > 1.0f) {
                s = 1.0f;
                if (fixedRef) {
                    rect->SetSizeDelta({ref.x, parent.y});
                    m_Tracker.sizeDelta = true;
                }
            } else if (fixedRef) {
                rect->SetSizeDelta(ref);
                m_Tracker.sizeDelta = true;
            }
            break;
        case AspectMode::None:
            break;
    }
    if (!std::isfinite(s)) s = 1.0f;  // an own rect of zero size
    transform()->SetLocalScale({s, s, s});
    // Lowered before the callback, so a callback that calls UpdateRect gets a full pass; one that
    // did so every time would recurse without end.
    updating_ = false;
    if (updateCallback) updateCallback();
}

void AspectScaleFitter::OnEnable() {
    m_DoesParentExist = transform()->parent() != nullptr;
    UpdateRect();
}

void AspectScaleFitter::Start() {
    // Once switched off here, gaining a parent later does not switch it back on, as UpdateRect
    // returns early while disabled.
    if (!IsComponentValidOnObject() || (m_AspectMode == AspectMode::EnvelopeParent && !m_DoesParentExist))
        SetEnabled(false);
    if (enabled()) UpdateRect();
}

void AspectScaleFitter::OnDisable() {
    m_Tracker.Clear();
    if (auto* rect = rectTransform()) engine::LayoutRebuilder::MarkLayoutForRebuild(rect);
}

void AspectScaleFitter::OnTransformParentChanged() {
    m_DoesParentExist = transform()->parent() != nullptr;
    UpdateRect();
}

void AspectScaleFitter::OnRectTransformDimensionsChange() {
    UpdateRect();
}

void AspectScaleFitter::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    int mode = int(m_AspectMode);
    v.Field("aspectMode", mode);
    // Out-of-range numbers land on the nearest mode: -1 becomes None, 7 becomes EnvelopeParent.
    m_AspectMode = AspectMode(std::clamp(mode, 0, 3));
    v.Field("aspectRatio", m_AspectRatio);
    v.Field("useDesignSize", m_UseDesignSize);
    v.Field("useBestSize", m_UseBestSize);
}

}  // namespace tessavel
