#pragma once
// A canvas's touch receiver. Canvases hit-test without one; with one, switching it off lets every
// touch through the graphics it serves (those whose nearest canvas with a raycaster is its canvas),
// and ignoreReversedGraphics decides whether graphics turned to show their back take hits.
#include "engine/core/Behaviour.h"

namespace engine {

class GraphicRaycaster : public Behaviour {
public:
    ~GraphicRaycaster() override;

    bool ignoreReversedGraphics() const { return ignoreReversedGraphics_; }
    void SetIgnoreReversedGraphics(bool v) { ignoreReversedGraphics_ = v; }

    void VisitFields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool ignoreReversedGraphics_ = true;
};

}  // namespace engine
