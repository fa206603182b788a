// The daily calendar's pictures ("Daily/<name>"): the panel's backdrop, the day card's frame and
// its themed frames, the buttons, the progress bar, the month arrow, the home button's calendar,
// the video mark, and the deck animation's box in three layers with their skeletons.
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
    cairo_scale(s.cr(), 860.0 / 450, 1300.0 / 670);
    art::SoftShadow(s.cr(), 14, 16, 422, 640, 34, 12, 0.22);
    art::RoundRect(s.cr(), 12, 10, 426, 644, 34);
    art::Set(s.cr(), rim);
    cairo_fill(s.cr());
    art::RoundRect(s.cr(), 20, 18, 410, 628, 28);
    art::FillVertical(s.cr(), face, art::Shade(face, 0.96), 18, 646);
    cairo_fill(s.cr());
    return s.Image();
}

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

engine::PixelImage Bar(unsigned rgb, double alpha, int width = 520, int height = 40) {
    art::Surface s(width, height);
    art::RoundRect(s.cr(), 2, 2, width - 4, height - 4, (height - 4) / 2.0);
    art::Set(s.cr(), Hex(rgb, alpha));
    cairo_fill(s.cr());
    return s.Image();
}

engine::PixelImage Arrow() {
    art::Surface s(64, 64);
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
    cairo_rectangle(s.cr(), 14, 40, 132, 20);
    art::FillVertical(s.cr(), Hex(0xef5350), Hex(0xc62828), 20, 60);
    cairo_fill(s.cr());
    for (double x : {48.0, 112.0}) {
        art::RoundRect(s.cr(), x - 7, 8, 14, 30, 7);
        art::Set(s.cr(), Hex(0x6d6d6d));
        cairo_fill(s.cr());
    }
    return s.Image();
}

// The gift box, behind the cards: its dark inside and back wall.
engine::PixelImage BoxBack() {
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
    art::RoundRect(s.cr(), 40, 300, 520, 210, 26);
    art::FillVertical(s.cr(), Hex(0xdc4552), Hex(0xa92f3b), 300, 510);
    cairo_fill(s.cr());
    cairo_rectangle(s.cr(), 270, 300, 60, 210);
    art::Set(s.cr(), Hex(0xf9d56e));
    cairo_fill(s.cr());
    return s.Image();
}

std::string BoxSkeleton(const char* name, const char* image) {
    return std::string(R"({"name": ")") + name + R"(", "animations": [)" +
           R"({"name": "open", "duration": 2.1, "loop": false, "image": ")" + image + R"("}, )" +
           R"({"name": "Close", "duration": 1.933, "loop": false, "image": ")" + image + R"("}]})" + "\n";
}

}  // namespace

std::vector<WelcomeSprite> DailySprites() {
    return {
        {"Daily/Backdrop", Backdrop()},
        {"Daily/CardFrame", Frame(Hex(0xfffdf8), Hex(0xf1d9b5))},
        {"Assets/Textures/Texture/Daily/cup_daily_card_01", ThemedFrame(0xeaf7ea, 0x2e8b57, 0xffffff)},
        {"Assets/Textures/Texture/Daily/father_daily_card_01", ThemedFrame(0xe9f1fb, 0x2f5d8a, 0xf2c14e)},
        {"Assets/Textures/Texture/Daily/summer_daily_card_01", ThemedFrame(0xfff6dc, 0xf0a030, 0x3aa6d8)},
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
    };
}

std::vector<TextFile> DailySkeletonFiles() {
    return {{"Daily/BoxBackSkeleton.json", BoxSkeleton("boxBack", "Daily/BoxBack")},
            {"Daily/BoxCenterSkeleton.json", BoxSkeleton("boxCenter", "Daily/BoxCenter")},
            {"Daily/BoxFrontSkeleton.json", BoxSkeleton("boxFront", "Daily/BoxFront")}};
}

}  // namespace contentgen
