// The guide character's pictures: its head, happy and not happy, the speech bubble and the skip
// button ("Guide/<name>").
#include <string>
#include <vector>

#include "Generators.h"
#include "Raster.h"

namespace contentgen {

namespace {

engine::Color32 Rgb(uint32_t rgb, uint8_t a = 255) {
    return engine::Color32(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), a);
}

// A round face with a bow on top; the mouth smiles or droops.
engine::PixelImage Head(bool happy) {
    Canvas canvas(240, 240);
    canvas.FillCircle(120, 132, 100, Rgb(0x8a5a3c));  // the outline
    canvas.FillCircle(120, 132, 94, Rgb(0xffd9b8));   // the face
    canvas.FillCircle(56, 78, 30, Rgb(0x6b3f2a));     // the hair buns
    canvas.FillCircle(184, 78, 30, Rgb(0x6b3f2a));
    canvas.FillPolygon({{96, 24}, {120, 44}, {144, 24}, {144, 64}, {120, 44}, {96, 64}}, Rgb(0xe8467c));  // the bow
    canvas.FillCircle(86, 124, 11, Rgb(0x3a2a22));  // the eyes
    canvas.FillCircle(154, 124, 11, Rgb(0x3a2a22));
    canvas.FillCircle(70, 156, 14, Rgb(0xff9aa8, 150));  // the cheeks
    canvas.FillCircle(170, 156, 14, Rgb(0xff9aa8, 150));
    if (happy) {
        canvas.FillCircle(120, 162, 26, Rgb(0xc0392b));
        canvas.FillRoundedRect(90, 132, 150, 162, 4, Rgb(0xffd9b8));  // cut to a smile
    } else {
        canvas.FillRoundedRect(98, 176, 142, 186, 5, Rgb(0x8a3a2b));  // a flat, worried mouth
        canvas.FillPolygon({{70, 100}, {100, 94}, {100, 100}}, Rgb(0x3a2a22));
        canvas.FillPolygon({{170, 100}, {140, 94}, {140, 100}}, Rgb(0x3a2a22));
    }
    return canvas.image();
}

// A cream bubble with a brown rim; it is stretched to its text, so it has no tail.
engine::PixelImage Bubble() {
    Canvas canvas(160, 120);
    canvas.FillRoundedRect(0, 0, 160, 120, 30, Rgb(0x8a5a3c));
    canvas.FillRoundedRect(5, 5, 155, 115, 26, Rgb(0xfff6e4));
    return canvas.image();
}

engine::PixelImage Skip() {
    Canvas canvas(190, 84);
    canvas.FillRoundedRect(0, 0, 190, 84, 40, Rgb(0x2f6f3e));
    canvas.FillRoundedRect(4, 4, 186, 80, 36, Rgb(0x4caf50));
    canvas.DrawLabel("SKIP", 95, 42, 5, Rgb(0xffffff));
    return canvas.image();
}

}  // namespace

std::vector<WelcomeSprite> GuideSprites() {
    return {{"Guide/Head_Happy", Head(true)},
            {"Guide/Head_NotHappy", Head(false)},
            {"Guide/Bubble", Bubble()},
            {"Guide/Skip", Skip()}};
}

}  // namespace contentgen
