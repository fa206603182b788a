#pragma once
// Scales its object uniformly to fit the parent, against the object's own size or a fixed reference
// (the design size 1080 × 1920, or the tall-phone size 1080 × 2400). On the root screen canvas it
// turns itself off at Start and changes nothing.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace tessavel {

class AspectScaleFitter : public engine::Behaviour, public engine::ILayoutController {
public:
    enum class AspectMode { None = 0, WidthControlsHeight = 1, HeightControlsWidth = 2, EnvelopeParent = 3 };

    // What the fitter sets on its rect, so layout code and tests can tell the fitter owns it; cleared
    // on every update and on disable.
    struct DrivenProperties {
        bool scale = false;
        bool sizeDelta = false;
        void Clear() { scale = sizeDelta = false; }
        bool empty() const { return !scale && !sizeDelta; }
    };

    AspectMode aspectMode() const { return m_AspectMode; }
    void SetAspectMode(AspectMode mode);
    engine::RectTransform* rectTransform();
    float aspectRatio() const { return m_AspectRatio; }
    const DrivenProperties& driven() const { return m_Tracker; }

    void SetDirty() { UpdateRect(); }
    void UpdateRect();
    bool IsComponentValidOnObject() const;
    bool IsAspectModeValid() const { return m_DoesParentExist || m_AspectMode != AspectMode::EnvelopeParent; }
    bool DoesParentExists() const { return m_DoesParentExist; }
    engine::Vector2 GetParentSize() const;
    // size − parent size[axis] × anchor span[axis]; axis 0 or 1, else std::out_of_range.
    float GetSizeDeltaToProduceSize(float size, int axis);

    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override {}
    void VisitFields(engine::FieldVisitor& v) override;

    bool m_UseDesignSize = false;
    bool m_UseBestSize = false;  // the design size wins when both are set
    std::function<void()> updateCallback;

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;
    void OnRectTransformDimensionsChange() override;

private:
    AspectMode m_AspectMode = AspectMode::None;
    float m_AspectRatio = 0.5625f;
    engine::Ref<engine::RectTransform> m_Rect;
    bool m_DoesParentExist = false;
    bool updating_ = false;
    DrivenProperties m_Tracker;
};

}  // namespace tessavel
