#pragma once
// The guide panels' spotlight: a dark overlay with a hole. The hole is the spotlight's own
// rectangle, so it is moved, sized and scaled like any rectangle; four dark bands reach from its
// edges far past the screen, and inside it a rim drawn from a copy of the hole's shape with its
// alpha inverted darkens what lies outside the shape (nothing for a plain rectangle). A touch
// filter on the hole lets a touch inside the hole through to what it highlights and catches the
// rest.
//
//   GuideSpotlight* light = GuideSpotlight::Build("CircleMask", panel, kGuideDark);
//   light->SetCircle();                         // or SetHoleSprite(sprite), SetRectangle()
//   engine::Tween::DOSizeDelta(light->rect(), {268, 268}, 0.5f);
#include <array>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "gameui/guides/GameForceGuideClick.h"

namespace tessavel {

// The darkening of every guide.
inline const engine::Color kGuideDark{0, 0, 0, 0.72f};

class GuideSpotlight : public engine::Behaviour {
public:
    enum class Shape { Rectangle, Circle, Sprite };
    // How far the bands reach past the hole, in the spotlight's own units.
    static constexpr float kBandReach = 6000.0f;
    // The side of the circle's rim picture.
    static constexpr int kCircleSide = 256;

    // A spotlight of `dark` under `parent`, a plain rectangle 100 x 100 at the parent's centre.
    static GuideSpotlight* Build(const char* name, engine::Transform* parent, engine::Color dark);

    void SetRectangle();
    void SetCircle();
    // The hole takes the shape of the sprite's alpha; false (logged), and the shape unchanged, when
    // the sprite is missing or its pixels cannot be read.
    bool SetHoleSprite(const engine::Sprite* sprite);
    Shape shape() const { return _shape; }
    void SetDarkColor(engine::Color dark);
    // The dark parts fully transparent (the hole and its filter stay).
    void SetDarkAlpha(float alpha);

    engine::RectTransform* rect() const;
    GameForceGuideClick* click() const { return _click.get(); }
    engine::Image* rim() const { return _rim.get(); }
    engine::Image* band(int i) const { return _bands[size_t(i)].get(); }
    // The inverted picture the rim draws (null for a rectangle).
    const engine::PixelTexture* rimTexture() const { return _rimTexture.get(); }

    // The inverted copy of a shape: white, its alpha 255 − the shape's. Rows from the top.
    static std::shared_ptr<engine::PixelTexture> InvertedCopy(const engine::Sprite& sprite);
    static std::shared_ptr<engine::PixelTexture> InvertedCircle(int side);

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnDestroy() override;

private:
    void UseRim(std::shared_ptr<engine::PixelTexture> texture);

    engine::Ref<engine::Image> _rim;
    std::array<engine::Ref<engine::Image>, 4> _bands;
    engine::Ref<GameForceGuideClick> _click;
    Shape _shape = Shape::Rectangle;
    float _alpha = 1.0f;
    engine::Color _dark = kGuideDark;
    std::shared_ptr<engine::PixelTexture> _rimTexture;
    std::unique_ptr<engine::Sprite> _rimSprite;
};

}  // namespace tessavel
