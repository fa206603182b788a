// The merge themes' end pop-up art, which travels in each theme's bundle: the real-end and
// last-chance cards a theme lacks from its announcements, the level strip's icons (for every chain
// level a grey silhouette of its item, "…not_NN", and its coloured picture on a soft glow, "…get_NN")
// and the strip's bar (a dark groove and a glossy fill in the theme's ribbon colour).
#include <algorithm>
#include <cstdio>
#include <string>

#include "Art.h"
#include "MergeThemeContent.h"
#include "events/loop_merge/NewMergeThemeRules.h"

namespace contentgen {

namespace {

using art::Colour;

constexpr int kIconSide = 100;
constexpr int kBarWidth = 1500;

std::string Folder(int theme) {
    return "Textures/Texture/NewMerge/" + std::to_string(theme) + "/";
}

struct EndTheme {
    int theme;
    const char* iconPrefix;  // under the theme's folder
    int barTheme;            // whose folder and name the bar pictures take
    const char* barBase;
};

constexpr EndTheme kEndThemes[] = {
    {20000, "merge_progress_", 20000, "thanksgiving"}, {20001, "merge2_progress_", 20001, "Valentine"},
    {20002, "merge3_progress_", 20002, "Easter"},      {20003, "merge4_progress_", 20003, "Garden"},
    {20004, "merge5_progress_", 20001, "Valentine"},   {20005, "merge6_progress_", 20005, "celebration"},
    {20006, "merge7_progress_", 20006, "dessert"},
};

const EndTheme& Of(int theme) {
    for (const EndTheme& t : kEndThemes)
        if (t.theme == theme) return t;
    return kEndThemes[0];
}

// The coloured icon: the item on a soft warm glow.
engine::PixelImage Reached(const engine::PixelImage& item) {
    art::Surface s(kIconSide, kIconSide);
    cairo_t* cr = s.cr();
    cairo_pattern_t* glow = cairo_pattern_create_radial(50, 52, 6, 50, 52, 50);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.96, 0.7, 0.9);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.9, 0.5, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    s.Paint(item, 6, 6, 88, 88);
    return s.Image();
}

// The grey icon: the item's shape in a flat cool grey, a lighter rim inside.
engine::PixelImage Silhouette(const engine::PixelImage& item) {
    engine::PixelImage grey = item;
    for (size_t i = 0; i + 3 < grey.data.size(); i += 4) {
        const double luma = (0.3 * grey.data[i] + 0.59 * grey.data[i + 1] + 0.11 * grey.data[i + 2]) / 255.0;
        const auto v = static_cast<uint8_t>(std::clamp(110 + luma * 70, 0.0, 255.0));
        grey.data[i] = v;
        grey.data[i + 1] = v;
        grey.data[i + 2] = static_cast<uint8_t>(std::min(255, v + 12));
        grey.data[i + 3] = static_cast<uint8_t>(grey.data[i + 3] * 0.85);
    }
    art::Surface s(kIconSide, kIconSide);
    s.Paint(grey, 6, 6, 88, 88);
    return s.Image();
}

engine::PixelImage BarBack() {
    art::Surface s(kBarWidth, 30);
    cairo_t* cr = s.cr();
    art::RoundRect(cr, 1, 1, kBarWidth - 2, 28, 14);
    art::FillVertical(cr, art::Hex(0x3b2a2a, 0.55), art::Hex(0x5a4040, 0.45), 0, 30);
    cairo_new_path(cr);
    art::RoundRect(cr, 2, 2, kBarWidth - 4, 26, 13);
    art::Set(cr, {1, 1, 1, 0.5});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return s.Image();
}

engine::PixelImage BarFront(unsigned colour) {
    art::Surface s(kBarWidth, 22);
    cairo_t* cr = s.cr();
    const Colour c = art::Hex(colour);
    art::RoundRect(cr, 0, 0, kBarWidth, 22, 11);
    art::FillVertical(cr, art::Lighten(c, 0.45), art::Shade(c, 0.9), 0, 22);
    cairo_new_path(cr);
    art::RoundRect(cr, 8, 3, kBarWidth - 16, 6, 3);
    art::Set(cr, {1, 1, 1, 0.45});
    cairo_fill(cr);
    return s.Image();
}

}  // namespace

std::vector<MergePicture> MergeEndPictures(int theme) {
    std::vector<MergePicture> pictures;
    const EndTheme& t = Of(theme);
    if (theme == 20000) pictures.push_back({Folder(20000) + "thanksgiving_frame_img_03", MergeCardPicture(20000, false)});
    if (theme == 20006) pictures.push_back({Folder(20006) + "dessert_frame_img_02", MergeCardPicture(20006, true)});
    const std::string bar = Folder(t.barTheme) + t.barBase;
    pictures.push_back({bar + "_progress_01", BarBack()});
    pictures.push_back({bar + "_progress_02", BarFront(MergeRibbonColour(t.barTheme))});
    for (int level = 1; level <= tessavel::newmerge::MaxLevel(theme); ++level) {
        char n[8];
        std::snprintf(n, sizeof n, "%02d", level);
        const engine::PixelImage item = MergeChainPicture(theme, level);
        pictures.push_back({Folder(theme) + t.iconPrefix + "not_" + n, Silhouette(item)});
        pictures.push_back({Folder(theme) + t.iconPrefix + "get_" + n, Reached(item)});
    }
    return pictures;
}

}  // namespace contentgen
