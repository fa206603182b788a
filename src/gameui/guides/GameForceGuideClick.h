#pragma once
// The guide panels' touch filter: an invisible graphic whose hit area reaches far past its own
// rectangle, so it can answer for the whole screen. Its `swallowStep` decides what it catches:
//   0  only touches outside its own rectangle (those inside reach what lies beneath);
//   1  nothing (every touch passes);
//   any other value: everything.
#include "engine/ui/Graphic.h"

namespace tessavel {

class GameForceGuideClick : public engine::Graphic {
public:
    static constexpr int kPassInside = 0;
    static constexpr int kPassAll = 1;
    static constexpr int kSwallowAll = 2;

    int swallowStep = kPassInside;

    // Whether a touch at the screen point is caught, by the rule above.
    bool Catches(engine::Vector2 screenPoint, const engine::Camera* eventCamera) const;
    bool Raycast(engine::Vector2 screenPoint, const engine::Camera* eventCamera) const override;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnPopulateMesh(engine::VertexHelper& vh) override;
};

}  // namespace tessavel
