// The daily calendar's pictures ("Daily/<name>"): the panel's backdrop, the day card's frame and
// its themed frames, the buttons, the progress bar, the month arrow, the home button's calendar,
// the video mark, the deck animation's box in three layers with their skeletons, the month's
// progress bar (marks, tip, light sweep) and the month picture panels' title, frame, covers, piece,
// label, heart and frame light with their "active" skeletons.
#include <string>
#include <tuple>
#include <vector>

#include "Art.h"
#include "Generators.h"

namespace contentgen {

namespace {

using art::Colour;
using art::Hex;

// Pictures are drawn at the size the panel shows them; the shapes are laid out on a smaller grid.
engine::PixelImage Backdrop() {
    art::Surface s(1080, 1920);
    // One layout unit is four pixels, so the 270 x 480 grid covers the whole 1080 x 1920 surface.
    // Everything drawn below is in grid units.
    cairo_scale(s.cr(), 4, 4);
    cairo_rectangle(s.cr(), 0, 0, 270, 480);
    art::FillVertical(s.cr(), Hex(0xfde6c8), Hex(0xf6b98a), 0, 480);
    // Soft round lights over the warm sky.
    for (auto [x, y, r] : {std::tuple{40.0, 70.0, 38.0}, {220.0, 140.0, 52.0}, {120.0, 400.0, 64.0}}) {
        cairo_arc(s.cr(), x, y, r, 0, 2 * art::kPi);
        art::Set(s.cr(), Hex(0xffffff, 0.18));
        cairo_fill(s.cr());
    }
    return s.Image();
}

engine::PixelImage Frame(Colour face, Colour rim) {
    art::Surface s(860, 1300);
    // The layout grid is 450 x 670. The two factors differ slightly, about 1.91 across and 1.94
    // down, so round corners come out a little taller than wide.
    cairo_scale(s.cr(), 860.0 / 450, 1300.0 / 670);
    art::SoftShadow(s.cr(), 14, 16, 422, 640, 34, 12, 0.22);
    art::RoundRect(s.cr(), 12, 10, 426, 644, 34);
    art::Set(s.cr(), rim);
    cairo_fill(s.cr());
    // The face sits 8 units inside the rim shape on all four sides (12 to 20 on the left, 438 to
    // 430 on the right), which leaves an even border of the rim colour. Moving one rectangle
    // without the other makes that border uneven.
    art::RoundRect(s.cr(), 20, 18, 410, 628, 28);
    art::FillVertical(s.cr(), face, art::Shade(face, 0.96), 18, 646);
    cairo_fill(s.cr());
    return s.Image();
}

// Uses the same grid, rim and face rectangles as Frame, so themed and plain cards have matching
// outlines. Keep the numbers of the two in step. What differs is the stronger darkening down the
// face and the row of stars.
engine::PixelImage ThemedFrame(unsigned face, unsigned rim, unsigned mark) {
    art::Surface s(860, 1300);
    cairo_scale(s.cr(), 860.0 / 450, 1300.0 / 670);
    art::SoftShadow(s.cr(), 14, 16, 422, 640, 34, 12, 0.22);
    art::RoundRect(s.cr(), 12, 10, 426, 644, 34);
    art::Set(s.cr(), Hex(rim));
    cairo_fill(s.cr());
    art::RoundRect(s.cr(), 20, 18, 410, 628, 28);
    art::FillVertical(s.cr(), Hex(face), art::Shade(Hex(face), 0.9), 18, 646);
    cairo_fill(s.cr());
    for (int i = 0; i < 6; ++i) {
        // The six stars are centred at x 50 to 400 in steps of 70, which is symmetric about the
        // grid's middle, 225. Their row at y 620 lies within the face, which ends at 646.
        art::Star(s.cr(), 50 + i * 70, 620, 14, 6);
        art::Set(s.cr(), Hex(mark, 0.8));
        cairo_fill(s.cr());
    }
    return s.Image();
}

engine::PixelImage Button(unsigned rgb) {
    art::Surface s(420, 140);
    art::Plate(s.cr(), 6, 6, 408, 124, 60, Hex(rgb));
    return s.Image();
}

// The corner radius is half the drawn height, so the ends are half circles: the default height of
// 40 gives a shape 36 high with radius 18. The width should stay at least as large as the height.
// The same shape serves for progress bars, the highlight, the value pill and the tip's background.
engine::PixelImage Bar(unsigned rgb, double alpha, int width = 520, int height = 40) {
    art::Surface s(width, height);
    art::RoundRect(s.cr(), 2, 2, width - 4, height - 4, (height - 4) / 2.0);
    art::Set(s.cr(), Hex(rgb, alpha));
    cairo_fill(s.cr());
    return s.Image();
}

engine::PixelImage Arrow() {
    art::Surface s(64, 64);
    // Cairo's y axis runs downwards, so the corner at y 46 is the tip and the arrow points down.
    cairo_move_to(s.cr(), 14, 22);
    cairo_line_to(s.cr(), 50, 22);
    cairo_line_to(s.cr(), 32, 46);
    cairo_close_path(s.cr());
    art::Set(s.cr(), Hex(0x7a4a2a));
    cairo_fill(s.cr());
    return s.Image();
}

engine::PixelImage Round(unsigned rgb) {
    art::Surface s(128, 128);
    cairo_arc(s.cr(), 64, 64, 58, 0, 2 * art::kPi);
    art::Set(s.cr(), Hex(rgb));
    cairo_fill(s.cr());
    return s.Image();
}

// A wall calendar's page: red binding with two rings over a white sheet left blank for the day.
engine::PixelImage CalendarIcon() {
    art::Surface s(160, 160);
    art::SoftShadow(s.cr(), 14, 20, 132, 128, 18, 5, 0.25);
    art::RoundRect(s.cr(), 14, 20, 132, 128, 18);
    art::FillVertical(s.cr(), Hex(0xffffff), Hex(0xeceae6), 20, 148);
    cairo_fill(s.cr());
    art::RoundRect(s.cr(), 14, 20, 132, 40, 18);
    // The square-cornered rectangle covers the lower half of the rounded one, from y 40 to 60, so
    // the binding keeps round corners at the top and meets the sheet in a straight edge.
    cairo_rectangle(s.cr(), 14, 40, 132, 20);
    art::FillVertical(s.cr(), Hex(0xef5350), Hex(0xc62828), 20, 60);
    cairo_fill(s.cr());
    for (double x : {48.0, 112.0}) {
        // The rings stand at equal distances from the middle, x 80, and start at y 8, above the
        // sheet's top edge at 20, so they stick out over the page.
        art::RoundRect(s.cr(), x - 7, 8, 14, 30, 7);
        art::Set(s.cr(), Hex(0x6d6d6d));
        cairo_fill(s.cr());
    }
    return s.Image();
}

// The gift box, behind the cards: its dark inside and back wall.
engine::PixelImage BoxBack() {
    // The box's three layers share this 600 x 520 canvas and its coordinates, so they line up when
    // laid over each other at the same place and size. Resizing one canvas means resizing all
    // three.
    art::Surface s(600, 520);
    art::RoundRect(s.cr(), 40, 150, 520, 360, 30);
    art::FillVertical(s.cr(), Hex(0x8e2f3c), Hex(0x5c1a25), 150, 510);
    cairo_fill(s.cr());
    return s.Image();
}

// The lid with its ribbon and bow, over the cards.
engine::PixelImage BoxCenter() {
    art::Surface s(600, 520);
    art::SoftShadow(s.cr(), 20, 60, 560, 130, 26, 8, 0.25);
    // The lid is 20 pixels wider than the box walls on each side (20 to 580 against 40 to 560) and
    // overlaps the top of the back wall, from y 150 to 190.
    art::RoundRect(s.cr(), 20, 60, 560, 130, 26);
    art::FillVertical(s.cr(), Hex(0xe8505b), Hex(0xc23a46), 60, 190);
    cairo_fill(s.cr());
    cairo_rectangle(s.cr(), 270, 60, 60, 130);
    art::Set(s.cr(), Hex(0xf9d56e));
    cairo_fill(s.cr());
    for (double side : {-1.0, 1.0}) {
        cairo_save(s.cr());
        cairo_translate(s.cr(), 300 + side * 60, 40);
        cairo_scale(s.cr(), 70, 36);
        cairo_arc(s.cr(), 0, 0, 1, 0, 2 * art::kPi);
        // The scale turns a unit circle into an ellipse 140 wide and 72 high. Cairo keeps the path
        // across a restore, so the loop is filled after the scale is gone. The two loops overlap
        // around x 300, where the knot is drawn over them afterwards.
        cairo_restore(s.cr());
        art::Set(s.cr(), Hex(0xf9d56e));
        cairo_fill(s.cr());
    }
    cairo_arc(s.cr(), 300, 46, 26, 0, 2 * art::kPi);
    art::Set(s.cr(), Hex(0xe9b949));
    cairo_fill(s.cr());
    return s.Image();
}

// The front wall with the ribbon down its middle.
engine::PixelImage BoxFront() {
    art::Surface s(600, 520);
    // The front wall has the back wall's left edge, width and bottom but starts at y 300, so cards
    // placed between the layers show above it. The ribbon uses the lid's x range, 270 to 330, and
    // so continues it.
    art::RoundRect(s.cr(), 40, 300, 520, 210, 26);
    art::FillVertical(s.cr(), Hex(0xdc4552), Hex(0xa92f3b), 300, 510);
    cairo_fill(s.cr());
    cairo_rectangle(s.cr(), 270, 300, 60, 210);
    art::Set(s.cr(), Hex(0xf9d56e));
    cairo_fill(s.cr());
    return s.Image();
}

// ---- The month's progress and the month picture's panels -------------------------------------------

engine::PixelImage MonthPictureButton() {
    art::Surface s(130, 130);
    art::Plate(s.cr(), 4, 4, 122, 122, 22, Hex(0xf4b942));
    art::RoundRect(s.cr(), 16, 16, 98, 98, 12);
    art::FillVertical(s.cr(), Hex(0x7cc6f2), Hex(0xd8f0ff), 16, 80);
    cairo_new_path(s.cr());
    cairo_move_to(s.cr(), 16, 88);
    // The hill's wavy top runs from the left edge of the inner picture to its right edge. The
    // lower corners are curved by 12, like the rounded sky behind, so the green does not spill
    // onto the gold plate.
    cairo_curve_to(s.cr(), 40, 64, 80, 96, 114, 70);
    cairo_line_to(s.cr(), 114, 102);
    cairo_curve_to(s.cr(), 114, 110, 110, 114, 102, 114);
    cairo_line_to(s.cr(), 28, 114);
    cairo_curve_to(s.cr(), 20, 114, 16, 110, 16, 102);
    cairo_close_path(s.cr());
    art::Set(s.cr(), Hex(0x6cc05c));
    cairo_fill(s.cr());
    cairo_arc(s.cr(), 88, 38, 11, 0, 2 * art::kPi);
    art::Set(s.cr(), Hex(0xfff07a));
    cairo_fill(s.cr());
    art::DrawEmoji(s, "\U0001F9E9", 96, 96, 50);
    return s.Image();
}

engine::PixelImage MarkDone() {
    art::Surface s(96, 96);
    cairo_arc(s.cr(), 48, 48, 42, 0, 2 * art::kPi);
    art::FillVertical(s.cr(), Hex(0xffd54a), Hex(0xf29d38), 6, 90);
    cairo_new_path(s.cr());
    // The circle is traced again for its white rim. A stroke of 5 on radius 42 reaches 44.5, which
    // stays inside the 48 pixels from the middle to the edge.
    cairo_arc(s.cr(), 48, 48, 42, 0, 2 * art::kPi);
    cairo_set_line_width(s.cr(), 5);
    art::Set(s.cr(), Hex(0xffffff));
    cairo_stroke(s.cr());
    art::Star(s.cr(), 48, 50, 26, 11);
    art::Set(s.cr(), Hex(0xffffff));
    cairo_fill(s.cr());
    return s.Image();
}

engine::PixelImage Glow(int side, Colour c) {
    art::Surface s(side, side);
    // The gradient's radius is half the side, so it has faded out where it meets the middle of
    // each edge. Beyond that, cairo carries on the last stop, which leaves the corners clear.
    cairo_pattern_t* g = cairo_pattern_create_radial(side / 2.0, side / 2.0, 0, side / 2.0, side / 2.0, side / 2.0);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.35, c.r, c.g, c.b, 0.8);
    // The last stop keeps the glow's own colour and drops only its alpha, so the fade does not
    // turn grey or dark on the way out.
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(s.cr(), g);
    cairo_paint(s.cr());
    // The context holds its own reference to the source, so this releases only the one from
    // creating the pattern.
    cairo_pattern_destroy(g);
    return s.Image();
}

// Sizes follow from w and h, so one drawing serves both the title and the label. The band takes
// the middle half of the height: with h 200 it runs from y 50 to 150, and the tails hang lower,
// from 70 to 170.
engine::PixelImage Ribbon(int w, int h, unsigned face, bool piece) {
    art::Surface s(w, h);
    cairo_t* cr = s.cr();
    const double band = h * 0.5, top = (h - band) / 2;
    for (int side : {-1, 1}) {
        // The ribbon's tails, folded behind.
        const double x0 = side < 0 ? 6 : w - 6, x1 = side < 0 ? w * 0.16 : w * 0.84;
        cairo_move_to(cr, x0, top + band * 0.2);
        cairo_line_to(cr, x1, top + band * 0.2);
        cairo_line_to(cr, x1, top + band * 1.2);
        cairo_line_to(cr, x0, top + band * 1.2);
        // The sign of side turns the notch inwards at both ends. With w 760, the left tail goes
        // from 6 to 44 and the right one from 754 to 716.
        cairo_line_to(cr, x0 + side * -w * 0.05, top + band * 0.7);
        cairo_close_path(cr);
        art::Set(cr, art::Shade(Hex(face), 0.75));
        cairo_fill(cr);
    }
    // Drawn after the tails, as the band starts at 12% of the width and the tails reach in to 16%;
    // it hides their inner ends.
    art::Plate(cr, w * 0.12, top, w * 0.76, band, band * 0.25, Hex(face));
    for (int k = 0; k < 3; ++k) {
        art::Star(cr, w * (0.36 + k * 0.14), top + band / 2, band * 0.3, band * 0.13);
        art::Set(cr, Hex(0xfff3b0));
        cairo_fill(cr);
    }
    if (piece) art::DrawEmoji(s, "\U0001F9E9", w / 2.0, h * 0.2, h * 0.38);
    return s.Image();
}

engine::PixelImage PictureFrame(int side) {
    art::Surface s(side, side);
    art::Plate(s.cr(), 4, 4, side - 8, side - 8, 26, Hex(0xf0c060));
    // The inset grows from 4 to 22, leaving a gold moulding 18 pixels wide around the brown field.
    // A side of 860 gives a field of 816.
    art::RoundRect(s.cr(), 22, 22, side - 44, side - 44, 10);
    art::Set(s.cr(), Hex(0x7a4a2c));
    cairo_fill(s.cr());
    return s.Image();
}

engine::PixelImage PieceCover(int index) {
    const int side = 400;
    art::Surface s(side, side);
    cairo_t* cr = s.cr();
    cairo_rectangle(cr, 0, 0, side, side);
    art::FillVertical(cr, Hex(0x6a5acd), Hex(0x48399e), 0, side);
    cairo_new_path(cr);
    // An inset of half the line width keeps the whole 3 pixel border on the surface; drawn along
    // the very edge, half of it would be cut off.
    cairo_rectangle(cr, 1.5, 1.5, side - 3, side - 3);
    cairo_set_line_width(cr, 3);
    art::Set(cr, Hex(0xffffff, 0.35));
    cairo_stroke(cr);
    art::Piece(cr, side / 2.0, side / 2.0, side * 0.42);
    art::Set(cr, Hex(0xffffff, 0.22));
    cairo_fill(cr);
    // The index counts from 0 but the printed number from 1, so PieceCover0 shows "1".
    art::Text(cr, std::to_string(index + 1), side / 2.0, side / 2.0, side * 0.24, Hex(0xffffff), Hex(0x2f2470));
    return s.Image();
}

engine::PixelImage ArrivingPiece() {
    const int side = 440;
    art::Surface s(side, side);
    // The glow goes down first, over the whole surface at 80% strength, so that the piece stands
    // in front of it.
    s.Paint(Glow(side, Hex(0xffe680)), 0, 0, side, side, 0.8);
    art::Piece(s.cr(), side / 2.0, side / 2.0, side * 0.46);
    art::FillVertical(s.cr(), Hex(0xffe27a), Hex(0xf2a030), side * 0.2, side * 0.8);
    cairo_new_path(s.cr());
    // The outline repeats the filled piece's centre and size exactly. The white stroke of 8 is
    // centred on that edge, covering 4 pixels of the gold and adding 4 outside it.
    art::Piece(s.cr(), side / 2.0, side / 2.0, side * 0.46);
    cairo_set_line_width(s.cr(), 8);
    art::Set(s.cr(), Hex(0xffffff));
    cairo_stroke(s.cr());
    return s.Image();
}

engine::PixelImage Heart() {
    art::Surface s(220, 220);
    cairo_t* cr = s.cr();
    cairo_move_to(cr, 110, 190);
    // The right half mirrors the left about x 110: control points 20 and 200, 10 and 210, 90 and
    // 130 pair up. A change to one side needs its mirror on the other.
    cairo_curve_to(cr, 20, 130, 10, 60, 60, 40);
    cairo_curve_to(cr, 90, 28, 105, 50, 110, 64);
    cairo_curve_to(cr, 115, 50, 130, 28, 160, 40);
    cairo_curve_to(cr, 210, 60, 200, 130, 110, 190);
    cairo_close_path(cr);
    art::FillVertical(cr, Hex(0xff7a9a), Hex(0xe8324a), 30, 190);
    cairo_set_line_width(cr, 8);
    art::Set(cr, Hex(0xffffff));
    cairo_stroke(cr);
    cairo_arc(cr, 70, 75, 14, 0, 2 * art::kPi);
    art::Set(cr, Hex(0xffffff, 0.7));
    cairo_fill(cr);
    return s.Image();
}

engine::PixelImage BorderLight(int side) {
    art::Surface s(side, side);
    cairo_t* cr = s.cr();
    for (int ring = 0; ring < 6; ++ring) {
        art::RoundRect(cr, 12 + ring * 6, 12 + ring * 6, side - 24 - ring * 12, side - 24 - ring * 12, 30);
        cairo_set_line_width(cr, 10);
        art::Set(cr, Hex(0xfff0a0, 0.5 - ring * 0.07));
        cairo_stroke(cr);
    }
    for (int k = 0; k < 4; ++k) {
        // k runs through top left, top right, bottom left and bottom right; with a side of 940 the
        // stars are centred at 40 and 900.
        const double x = k % 2 ? side - 40 : 40, y = k < 2 ? 40 : side - 40;
        art::Star(cr, x, y, 34, 13);
        art::Set(cr, Hex(0xffffff));
        cairo_fill(cr);
    }
    return s.Image();
}

// The text is joined without escaping, so the name and image must hold no quotes or backslashes.
// The seconds are written with six decimals, 0.5 as 0.500000, which JSON accepts.
std::string ActiveSkeleton(const char* name, const char* image, double seconds) {
    return std::string(R"({"name": ")") + name + R"(", "animations": [{"name": "active", "duration": )" +
           std::to_string(seconds) + R"(, "loop": false, "image": ")" + image + R"("}]})" + "\n";
}

// The box's layers all get their animations from here, with equal lengths for opening and closing,
// so that back, lid and front can move in step. The two animation names differ in letter case,
// "open" and "Close".
std::string BoxSkeleton(const char* name, const char* image) {
    return std::string(R"({"name": ")") + name + R"(", "animations": [)" +
           R"({"name": "open", "duration": 2.1, "loop": false, "image": ")" + image + R"("}, )" +
           R"({"name": "Close", "duration": 1.933, "loop": false, "image": ")" + image + R"("}]})" + "\n";
}

}  // namespace

// Draws every picture at once and pairs it with its name. The skeleton files refer to several of
// these names as plain strings, so renaming a box layer, the light sweep or one of the piece
// pictures means changing DailySkeletonFiles too.
std::vector<WelcomeSprite> DailySprites() {
    return {
        {"Daily/Backdrop", Backdrop()},
        {"Daily/CardFrame", Frame(Hex(0xfffdf8), Hex(0xf1d9b5))},
        // The holiday card frames, found by the game under "Assets/…" (the store drops that prefix).
        {"Textures/Texture/Daily/cup_daily_card_01", ThemedFrame(0xeaf7ea, 0x2e8b57, 0xffffff)},
        {"Textures/Texture/Daily/father_daily_card_01", ThemedFrame(0xe9f1fb, 0x2f5d8a, 0xf2c14e)},
        {"Textures/Texture/Daily/summer_daily_card_01", ThemedFrame(0xfff6dc, 0xf0a030, 0x3aa6d8)},
        {"Daily/PlayButton", Button(0x4caf50)},
        {"Daily/GoldButton", Button(0xf29d38)},
        {"Daily/SaveButton", Button(0x4a90d9)},
        {"Daily/BarBack", Bar(0x000000, 0.25)},
        {"Daily/BarFill", Bar(0x6fcf5b, 1)},
        {"Daily/Highlight", Bar(0x000000, 0.25, 640, 120)},
        {"Daily/Arrow", Arrow()},
        {"Daily/Round", Round(0xffffff)},
        {"Daily/Calendar", CalendarIcon()},
        {"Daily/Video", art::Emoji("\U0001F3AC", 96, 4)},
        {"Daily/Save", art::Emoji("\U0001F4BE", 96, 4)},
        {"Daily/BoxBack", BoxBack()},
        {"Daily/BoxCenter", BoxCenter()},
        {"Daily/BoxFront", BoxFront()},
        {"Daily/MonthPictureBtn", MonthPictureButton()},
        {"Daily/ValuePill", Bar(0xc8783c, 1, 120, 56)},
        {"Daily/ProgressBack", Bar(0x5a3a22, 0.35, 901, 44)},
        {"Daily/ProgressFill", Bar(0x6fcf5b, 1, 901, 32)},
        {"Daily/MarkGift", art::Emoji("\U0001F381", 96, 2)},
        {"Daily/MarkDone", MarkDone()},
        {"Daily/TipBg", Bar(0x3a2414, 0.9, 460, 130)},
        {"Daily/SaoLight", Glow(120, Hex(0xfff3a0))},
        {"Daily/PieceTitle", Ribbon(760, 200, 0x8e5ad8, true)},
        {"Daily/PieceFrame", PictureFrame(860)},
        {"Daily/PieceCover0", PieceCover(0)},
        {"Daily/PieceCover1", PieceCover(1)},
        {"Daily/PieceCover2", PieceCover(2)},
        {"Daily/PieceCover3", PieceCover(3)},
        {"Daily/PieceArrive", ArrivingPiece()},
        {"Daily/PieceLabel", Ribbon(720, 190, 0xf29d38, false)},
        {"Daily/PieceHeart", Heart()},
        {"Daily/PieceBorder", BorderLight(940)},
    };
}

// The image given to each skeleton must be a name that DailySprites returns; nothing here checks
// that the two agree. The durations are in the animation data, not in the pictures, so timing can
// change without redrawing.
std::vector<TextFile> DailySkeletonFiles() {
    return {{"Daily/BoxBackSkeleton.json", BoxSkeleton("boxBack", "Daily/BoxBack")},
            {"Daily/BoxCenterSkeleton.json", BoxSkeleton("boxCenter", "Daily/BoxCenter")},
            {"Daily/BoxFrontSkeleton.json", BoxSkeleton("boxFront", "Daily/BoxFront")},
            {"Daily/SaoLightSkeleton.json", ActiveSkeleton("saoLight", "Daily/SaoLight", 0.5)},
            {"Daily/PieceSkeleton.json", ActiveSkeleton("piece", "Daily/PieceArrive", 0.5)},
            {"Daily/LabelSkeleton.json", ActiveSkeleton("label", "Daily/PieceLabel", 0.6)},
            {"Daily/HeartSkeleton.json", ActiveSkeleton("heart", "Daily/PieceHeart", 0.8)},
            {"Daily/BorderSkeleton.json", ActiveSkeleton("border", "Daily/PieceBorder", 1.0)}};
}

}  // namespace contentgen
