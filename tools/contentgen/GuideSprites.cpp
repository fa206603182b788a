// The guide character's pictures: its head, happy and not happy, the speech bubble and the skip
// button ("Guide/<name>"), drawn with cairo.
#include <string>
#include <vector>

#include "Art.h"
#include "Generators.h"

namespace contentgen {

namespace {

void Disc(cairo_t* cr, double cx, double cy, double r, art::Colour c) {
    cairo_arc(cr, cx, cy, r, 0, 2 * art::kPi);
    art::Set(cr, c);
    cairo_fill(cr);
}

// A round face with a bow on top; the mouth smiles or droops.
engine::PixelImage Head(bool happy) {
    art::Surface s(240, 240);
    cairo_t* cr = s.cr();
    Disc(cr, 56, 78, 30, art::Hex(0x6b3f2a));  // the hair buns
    Disc(cr, 184, 78, 30, art::Hex(0x6b3f2a));
    Disc(cr, 120, 132, 100, art::Hex(0x8a5a3c));   // the outline
    cairo_arc(cr, 120, 132, 94, 0, 2 * art::kPi);  // the face, lit from above
    art::FillVertical(cr, art::Hex(0xffe6cc), art::Hex(0xffcfa6), 38, 226);
    cairo_new_path(cr);
    // The fringe over the forehead.
    cairo_move_to(cr, 34, 118);
    cairo_curve_to(cr, 40, 40, 200, 40, 206, 118);
    cairo_curve_to(cr, 170, 84, 70, 84, 34, 118);
    art::Set(cr, art::Hex(0x6b3f2a));
    cairo_fill(cr);
    // The bow.
    cairo_move_to(cr, 120, 40);
    cairo_curve_to(cr, 100, 14, 84, 22, 88, 42);
    cairo_curve_to(cr, 84, 62, 100, 66, 120, 40);
    cairo_curve_to(cr, 140, 66, 156, 62, 152, 42);
    cairo_curve_to(cr, 156, 22, 140, 14, 120, 40);
    art::Set(cr, art::Hex(0xe8467c));
    cairo_fill(cr);
    Disc(cr, 120, 40, 9, art::Hex(0xc22e62));
    Disc(cr, 86, 128, 11, art::Hex(0x3a2a22));  // the eyes
    Disc(cr, 154, 128, 11, art::Hex(0x3a2a22));
    Disc(cr, 90, 124, 4, art::Hex(0xffffff));
    Disc(cr, 158, 124, 4, art::Hex(0xffffff));
    Disc(cr, 70, 160, 14, art::Hex(0xff9aa8, 0.6));  // the cheeks
    Disc(cr, 170, 160, 14, art::Hex(0xff9aa8, 0.6));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (happy) {
        cairo_move_to(cr, 94, 166);
        cairo_curve_to(cr, 104, 196, 136, 196, 146, 166);
        cairo_close_path(cr);
        art::Set(cr, art::Hex(0xc0392b));
        cairo_fill(cr);
    } else {
        // A worried mouth and brows.
        art::Set(cr, art::Hex(0x8a3a2b));
        cairo_set_line_width(cr, 8);
        cairo_move_to(cr, 98, 184);
        cairo_curve_to(cr, 110, 174, 130, 174, 142, 184);
        cairo_stroke(cr);
        art::Set(cr, art::Hex(0x3a2a22));
        cairo_set_line_width(cr, 6);
        cairo_move_to(cr, 70, 104);
        cairo_line_to(cr, 100, 98);
        cairo_move_to(cr, 170, 104);
        cairo_line_to(cr, 140, 98);
        cairo_stroke(cr);
    }
    return s.Image();
}

// A cream bubble with a brown rim; it is stretched to its text, so it has no tail.
engine::PixelImage Bubble() {
    art::Surface s(160, 120);
    cairo_t* cr = s.cr();
    art::RoundRect(cr, 0, 0, 160, 120, 30);
    art::Set(cr, art::Hex(0x8a5a3c));
    cairo_fill(cr);
    art::RoundRect(cr, 5, 5, 150, 110, 26);
    art::FillVertical(cr, art::Hex(0xfffaf0), art::Hex(0xfff0d8), 5, 115);
    cairo_new_path(cr);
    return s.Image();
}

// The skip button: a green plate with its word.
engine::PixelImage Skip() {
    art::Surface s(190, 84);
    art::Plate(s.cr(), 2, 2, 186, 80, 38, art::Hex(0x4caf50));
    art::Text(s.cr(), "SKIP", 95, 40, 38, art::Hex(0xffffff), art::Hex(0x2f6f3e, 0.9), 150);
    return s.Image();
}

}  // namespace

std::vector<WelcomeSprite> GuideSprites() {
    return {{"Guide/Head_Happy", Head(true)},
            {"Guide/Head_NotHappy", Head(false)},
            {"Guide/Bubble", Bubble()},
            {"Guide/Skip", Skip()}};
}

}  // namespace contentgen
