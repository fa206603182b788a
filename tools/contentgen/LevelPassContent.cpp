// The level pass's table ("Config/LevelPromotion/LevelPromotion": periods of 14 days back to back
// from 1 October 2025 to a year after the build, ids from 1, each round's milestones 3, 5, 7, 9 and
// 11 levels paying 50 to 250 coins) and its pictures: the home button's ticket icon, the panel's
// clock, discount badge, bought ticket, claimed tick and unlock burst ("Sprites/LevelPass/<name>")
// and the title ribbon per language ("Texture/LevelPromotiton/bonanza_title_<language>").
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

#include "Art.h"
#include "Generators.h"

namespace contentgen {

namespace {

using art::Colour;
using art::Hex;

// Kept as 64 bits because the table's times are day counts times this value, and 20362 days
// already give 1,759,276,800,000 ms, far beyond a 32-bit int.
constexpr std::int64_t kDayMs = 86'400'000;
constexpr int kPeriodDays = 14;
// Paired with kAwards by position: entry i of both makes one milestone, so the two lists change
// together, along with the literal 5 in LevelPassTableFile's loop.
constexpr int kLevels[5] = {3, 5, 7, 9, 11};
constexpr int kAwards[5] = {50, 100, 150, 200, 250};

// Days from 1970-01-01 of a calendar date (proleptic Gregorian).
std::int64_t DaysFromCivil(int y, int m, int d) {
    // January and February count as months of the year before, which puts a leap day at the very
    // end of the counted year and keeps the month formula below free of leap cases.
    y -= m <= 2;
    // Integer division truncates towards zero, so negative years are moved down by 399 first to
    // land in the right 400-year block.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day within a year that starts on 1 March: March is month 0 and February month 11. For 1
    // October, (153 * 7 + 2) / 5 + 1 - 1 = 214.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Shifts the count so that 1970-01-01 gives 0. For 1 October 2025, era is 5 and doe 9345, so
    // 730485 + 9345 - 719468 = 20362.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The path is emptied before the arc, or cairo would join an earlier current point to it with a
// line, and again after, because FillVertical leaves the path in place.
void Disc(cairo_t* cr, double cx, double cy, double r, Colour top, Colour bottom) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * art::kPi);
    art::FillVertical(cr, top, bottom, cy - r, cy + r);
    cairo_new_path(cr);
}

// A ticket with notched ends and a star, in `face` colours.
void Ticket(cairo_t* cr, double x, double y, double w, double h, Colour top, Colour bottom) {
    art::SoftShadow(cr, x + 2, y + 6, w, h, h * 0.18, 6, 0.22);
    art::RoundRect(cr, x, y, w, h, h * 0.18);
    art::FillVertical(cr, top, bottom, y, y + h);
    cairo_new_path(cr);
    // The notches cut from both ends.
    cairo_save(cr);
    // CLEAR erases whatever the surface already holds there, the shadow and any background
    // included, not just the ticket. The save and restore around it bring the normal operator back
    // for the drawing that follows.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_arc(cr, x, y + h / 2, h * 0.16, 0, 2 * art::kPi);
    cairo_fill(cr);
    cairo_arc(cr, x + w, y + h / 2, h * 0.16, 0, 2 * art::kPi);
    cairo_fill(cr);
    cairo_restore(cr);
    // The tear line.
    art::Set(cr, {1, 1, 1, 0.55});
    const double dashes[] = {h * 0.07, h * 0.06};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_set_line_width(cr, h * 0.035);
    cairo_move_to(cr, x + w * 0.7, y + h * 0.12);
    cairo_line_to(cr, x + w * 0.7, y + h * 0.88);
    cairo_stroke(cr);
    // Dashes stay set on the context until changed; without this reset the star's outline below
    // would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    art::Star(cr, x + w * 0.38, y + h * 0.5, h * 0.3, h * 0.13);
    // The star's path survives this fill, and the stroke below outlines that same path.
    art::FillVertical(cr, Hex(0xfff4a8), Hex(0xffc21c), y + h * 0.2, y + h * 0.8);
    cairo_set_line_width(cr, h * 0.03);
    art::Set(cr, Hex(0xb26a00));
    cairo_stroke(cr);
}

engine::PixelImage DrawIcon() {
    art::Surface s(192, 192);
    cairo_t* cr = s.cr();
    art::SoftShadow(cr, 14, 18, 164, 160, 40, 6, 0.25);
    art::RoundRect(cr, 12, 12, 168, 162, 40);
    art::FillVertical(cr, Hex(0xb27bff), Hex(0x6a35d8), 12, 174);
    cairo_new_path(cr);
    art::RoundRect(cr, 20, 18, 152, 62, 30);
    art::Set(cr, {1, 1, 1, 0.22});
    cairo_fill(cr);
    cairo_save(cr);
    // The origin moves to the ticket's middle before the turn. The ticket is then placed from
    // (-70, -38) with size 140 by 76, centred on that origin, so it tilts about its own centre,
    // roughly 12.6 degrees anticlockwise.
    cairo_translate(cr, 96, 98);
    cairo_rotate(cr, -0.22);
    Ticket(cr, -70, -38, 140, 76, Hex(0xff8a5c), Hex(0xe8402e));
    cairo_restore(cr);
    return s.Image();
}

engine::PixelImage DrawTicket() {
    art::Surface s(460, 140);
    cairo_t* cr = s.cr();
    Ticket(cr, 14, 10, 432, 116, Hex(0x6fdc6f), Hex(0x23a33d));
    // Placed on the stub, right of the tear line at 14 + 432 * 0.7 = 316.4, and at the ticket's
    // mid height, 10 + 116 / 2 = 68.
    art::Text(cr, "\xE2\x9C\x93", 370, 68, 64, {1, 1, 1, 1}, Hex(0x1a6e2a));
    return s.Image();
}

engine::PixelImage DrawTick() {
    art::Surface s(96, 96);
    cairo_t* cr = s.cr();
    // The dark disc is 2 larger and 2 lower than the bright one, so both tops meet at y 8 while
    // the bottoms are at 92 and 88: the rim shows as a thickness below.
    Disc(cr, 48, 50, 42, Hex(0x1f8a3a), Hex(0x146a2a));
    Disc(cr, 48, 48, 40, Hex(0x6fe07a), Hex(0x2bb044));
    cairo_set_line_width(cr, 11);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, 28, 50);
    cairo_line_to(cr, 43, 64);
    cairo_line_to(cr, 69, 34);
    art::Set(cr, {1, 1, 1, 1});
    cairo_stroke(cr);
    return s.Image();
}

engine::PixelImage DrawClock() {
    art::Surface s(64, 64);
    cairo_t* cr = s.cr();
    Disc(cr, 32, 33, 29, Hex(0xc07a10), Hex(0x8a5206));
    Disc(cr, 32, 32, 27, Hex(0xffe27a), Hex(0xf0b21c));
    Disc(cr, 32, 32, 21, Hex(0xfffbea), Hex(0xf3ead0));
    art::Set(cr, Hex(0x8a5206));
    for (int i = 0; i < 12; ++i) {
        // Dots stand 30 degrees apart, with larger ones at the quarter positions. Each fill
        // empties the path, so neighbouring dots are not joined.
        const double a = i * art::kPi / 6;
        cairo_arc(cr, 32 + std::cos(a) * 17, 32 + std::sin(a) * 17, i % 3 == 0 ? 2.2 : 1.2, 0, 2 * art::kPi);
        cairo_fill(cr);
    }
    return s.Image();
}

engine::PixelImage DrawBadge() {
    art::Surface s(160, 160);
    cairo_t* cr = s.cr();
    art::Star(cr, 80, 82, 76, 62, 16);
    art::FillVertical(cr, Hex(0xff5a5a), Hex(0xc81e32), 6, 158);
    // Drops the star's path left by the fill; otherwise the stroke below would outline the star as
    // well as the ring.
    cairo_new_path(cr);
    cairo_arc(cr, 80, 82, 56, 0, 2 * art::kPi);
    art::Set(cr, {1, 1, 1, 0.25});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    return s.Image();
}

engine::PixelImage DrawBurst() {
    art::Surface s(160, 160);
    cairo_t* cr = s.cr();
    // The glow's alpha reaches 0 at radius 78, the same radius as the filled circle, so no hard
    // edge shows.
    cairo_pattern_t* glow = cairo_pattern_create_radial(80, 80, 4, 80, 80, 78);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.98, 0.8, 0.95);
    cairo_pattern_add_color_stop_rgba(glow, 0.45, 1, 0.85, 0.3, 0.55);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.8, 0.2, 0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, 80, 80, 78, 0, 2 * art::kPi);
    cairo_fill(cr);
    // The context holds its own reference to the pattern; this releases the one from its creation.
    cairo_pattern_destroy(glow);
    art::Star(cr, 80, 80, 46, 16, 8);
    art::Set(cr, {1, 1, 0.92, 0.9});
    cairo_fill(cr);
    return s.Image();
}

// The title's ribbon: a wide banner with folded ends and a row of stars above it; the panel writes
// the localized name over it.
engine::PixelImage DrawTitle(Colour top, Colour bottom) {
    art::Surface s(760, 240);
    cairo_t* cr = s.cr();
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        // One set of points serves both tails, mirrored by the sign of `side`: they start at x 80
        // and 680 and reach 4 and 756. They are drawn before the band, which covers their inner
        // edges.
        const double x = 380 + side * 300;
        cairo_move_to(cr, x, 110);
        cairo_line_to(cr, x + side * 76, 110);
        cairo_line_to(cr, x + side * 50, 150);
        cairo_line_to(cr, x + side * 76, 190);
        cairo_line_to(cr, x, 190);
        cairo_close_path(cr);
        art::Set(cr, art::Shade(bottom, 0.78));
        cairo_fill(cr);
    }
    art::SoftShadow(cr, 84, 92, 592, 92, 24, 6, 0.25);
    art::RoundRect(cr, 80, 84, 600, 96, 22);
    art::FillVertical(cr, top, bottom, 84, 180);
    cairo_new_path(cr);
    art::RoundRect(cr, 92, 90, 576, 30, 15);
    art::Set(cr, {1, 1, 1, 0.22});
    cairo_fill(cr);
    const double xs[3] = {300, 380, 460};
    const double rs[3] = {26, 36, 26};
    for (int i = 0; i < 3; ++i) {
        art::Star(cr, xs[i], i == 1 ? 44 : 56, rs[i], rs[i] * 0.45);
        // All three stars share one gradient range, so the higher middle star and the lower outer
        // ones are coloured by height on the picture, not each from its own top.
        art::FillVertical(cr, Hex(0xfff4a8), Hex(0xffc21c), 10, 84);
        cairo_set_line_width(cr, 3);
        art::Set(cr, Hex(0xb26a00));
        cairo_stroke(cr);
    }
    return s.Image();
}

}  // namespace

TextFile LevelPassTableFile(int madeYear, int madeMonth, int madeDay) {
    const std::int64_t first = DaysFromCivil(2025, 10, 1) * kDayMs;
    // The end is exclusive for starts only: a period beginning before it is written whole and may
    // end after it. A build on 29 February resolves to 1 March of the next year.
    const std::int64_t last = DaysFromCivil(madeYear + 1, madeMonth, madeDay) * kDayMs;
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    int id = 1;
    // Starts and ids depend only on the fixed first day, so a later build date adds rows at the
    // end and leaves the earlier ones unchanged. Each EndTime equals the next StartTime.
    for (std::int64_t start = first; start < last; start += kPeriodDays * kDayMs, ++id) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (int i = 0; i < 5; ++i) list.push_back({{"LevelCount", kLevels[i]}, {"Award", kAwards[i]}});
        rows.push_back(
            {{"ID", id}, {"StartTime", start}, {"EndTime", start + kPeriodDays * kDayMs}, {"List", list}});
    }
    return {"Config/LevelPromotion/LevelPromotion.json", rows.dump(1) + "\n"};
}

std::vector<WelcomeSprite> LevelPassSprites() {
    std::vector<WelcomeSprite> sprites;
    sprites.push_back({"Sprites/LevelPass/Icon", DrawIcon()});
    sprites.push_back({"Sprites/LevelPass/Ticket", DrawTicket()});
    sprites.push_back({"Sprites/LevelPass/Tick", DrawTick()});
    sprites.push_back({"Sprites/LevelPass/Clock", DrawClock()});
    sprites.push_back({"Sprites/LevelPass/Badge", DrawBadge()});
    sprites.push_back({"Sprites/LevelPass/Burst", DrawBurst()});
    // Arabic 1, English 10, Chinese (simplified) 40: the languages the game has tables of.
    const std::string title = "Texture/LevelPromotiton/bonanza_title_";
    // The number ending the path selects the language; the three ribbons differ only in colour and
    // carry no text.
    sprites.push_back({title + "10", DrawTitle(Hex(0xa070ff), Hex(0x5a2fc8))});
    sprites.push_back({title + "1", DrawTitle(Hex(0x3aa36a), Hex(0x0f6e3c))});
    sprites.push_back({title + "40", DrawTitle(Hex(0xff6b6b), Hex(0xc42035))});
    return sprites;
}

}  // namespace contentgen
