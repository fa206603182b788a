/*
 * Draws generated pictures with cairo and hands them out as straight RGBA images. A Surface owns
 * the canvas: shape helpers add paths to its context or fill them, and Image() converts the
 * finished pixels. Emoji glyphs come from a colour bitmap font through one shared, locked cache,
 * and SVG files are rendered onto a fresh Surface. Cairo stores colour premultiplied by alpha, so
 * pixels are converted on the way in by Paint and on the way out by Image. Failures to open, load
 * or render a source are thrown as runtime_error.
 */
#include "Art.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>

#ifndef TESSAVEL_EMOJI_FONT
// Used only when the build does not define its own font path.
#define TESSAVEL_EMOJI_FONT "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
#endif
#ifndef TESSAVEL_ART_DIR
// The default is relative, so it resolves against the working directory of the running tool.
#define TESSAVEL_ART_DIR "assets/art"
#endif

namespace contentgen::art {

// Splits 0xRRGGBB into channels from 0 to 1; alpha comes separately. 0x4f8fe0 gives 79/255,
// 143/255 and 224/255, about 0.31, 0.56 and 0.88.
Colour Hex(unsigned rgb, double a) {
    return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, a};
}
// Scales the colour towards black for f below 1 and keeps alpha. Nothing is clamped here.
Colour Shade(Colour c, double f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}
// Moves each channel the fraction t of its way to white: with t = 0.25, a channel of 0.2 becomes
// 0.4.
Colour Lighten(Colour c, double t) {
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

Surface::Surface(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    // Cairo signals failure through a status on the returned object, not a null pointer, so the
    // status has to be asked for.
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cairo: no surface");
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
}

Surface::~Surface() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

// Cairo must flush pending drawing before its memory is read. Rows are found by the stride, in
// bytes, which cairo chooses and which need not equal width * 4.
engine::PixelImage Surface::Image() {
    cairo_surface_flush(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    engine::PixelImage out = engine::PixelImage::Blank(width_, height_);
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width_; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            // Undoes the premultiplication with rounding: c = 64 at a = 128 gives (16320 + 64) /
            // 128 = 128. Alpha 0 would divide by zero and carries no colour, so it yields 0.
            auto un = [a](uint32_t c) {
                return a ? static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a)) : uint8_t(0);
            };
            uint8_t* o = &out.data[(static_cast<size_t>(y) * width_ + x) * 4];
            // ARGB32 is a native-endian 32-bit word, so channels are taken by shifts, which work
            // on either byte order. The output is R, G, B, A bytes.
            o[0] = un((p >> 16) & 255);
            o[1] = un((p >> 8) & 255);
            o[2] = un(p & 255);
            o[3] = static_cast<uint8_t>(a);
        }
    }
    return out;
}

namespace {

// A premultiplied cairo surface holding a straight RGBA picture.
cairo_surface_t* FromPicture(const engine::PixelImage& picture) {
    // The caller owns the returned surface and must destroy it.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
    const int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < picture.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* p = &picture.data[(static_cast<size_t>(y) * picture.width + x) * 4];
            const uint32_t a = p[3];
            // Rounded premultiplication, the counterpart of the step in Image(): 128 at alpha 128
            // becomes 16511 / 255 = 64.
            auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (pre(p[0]) << 16) | (pre(p[1]) << 8) | pre(p[2]);
        }
    }
    // The pixels were written behind cairo's back, so it must be told to drop anything it cached
    // about them.
    cairo_surface_mark_dirty(s);
    return s;
}

void PaintSurface(cairo_t* cr, cairo_surface_t* src, int sw, int sh, double x, double y, double w, double h,
                  double alpha) {
    // The source is set after the move and scale because cairo fixes a pattern to the transform in
    // force at that moment. The filter belongs to that new pattern, so it can only be set
    // afterwards. Outside the picture the source is transparent, so painting everywhere touches
    // just the target box.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, w / sw, h / sh);
    cairo_set_source_surface(cr, src, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

}  // namespace

void Surface::Paint(const engine::PixelImage& picture, double x, double y, double w, double h, double alpha) {
    cairo_surface_t* src = FromPicture(picture);
    PaintSurface(cr_, src, picture.width, picture.height, x, y, w, h, alpha);
    cairo_surface_destroy(src);
}

void Set(cairo_t* cr, Colour c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side, so opposite corners cannot overlap: a 40 x 10
    // box asked for radius 8 gets 5.
    r = std::max(0.0, std::min(r, std::min(w, h) / 2));
    // Starting a new sub-path avoids a line from the previous point and lets callers combine
    // several shapes in one fill. Cairo joins the four arcs with the straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 2 * points; ++i) {
        // Starts at the top, since y grows downwards, and alternates outer and inner corners. Five
        // points make ten corners, 36 degrees apart.
        const double a = -kPi / 2 + i * kPi / points;
        const double r = i % 2 ? inner : outer;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// A jigsaw piece with knobs on the top and right and matching sockets at the bottom and left. The
// body is s wide, but knobs reach 1.6 * t beyond it: for s = 100, t is 17 and they stick out 27.2,
// so callers need room for them.
void Piece(cairo_t* cr, double cx, double cy, double s) {
    const double h = s / 2, t = s * 0.17;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - h, cy - h);
    cairo_line_to(cr, cx - t, cy - h);
    // The centre lies 0.6 * t off the edge and sin(0.2 * pi) is about 0.59, so the arc's ends meet
    // the edge almost exactly.
    cairo_arc(cr, cx, cy - h - t * 0.6, t, kPi * 0.8, kPi * 2.2);
    cairo_line_to(cr, cx + h, cy - h);
    cairo_line_to(cr, cx + h, cy - t);
    cairo_arc(cr, cx + h + t * 0.6, cy, t, -kPi * 0.7, kPi * 0.7);
    cairo_line_to(cr, cx + h, cy + h);
    cairo_line_to(cr, cx + t, cy + h);
    // Sockets run the arc the other way round, with the centre inside the body, so the outline
    // dents inwards.
    cairo_arc_negative(cr, cx, cy + h - t * 0.6, t, kPi * 0.2, kPi * 0.8);
    cairo_line_to(cr, cx - h, cy + h);
    cairo_line_to(cr, cx - h, cy + t);
    cairo_arc_negative(cr, cx - h + t * 0.6, cy, t, kPi * 0.7, -kPi * 0.7);
    cairo_close_path(cr);
}

// Keeps the path after filling, so a caller can stroke it or must clear it before starting another
// shape. Beyond y0 and y1 the end colours continue.
void FillVertical(cairo_t* cr, Colour top, Colour bottom, double y0, double y1) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
}

void SoftShadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread, double alpha) {
    const int steps = 6;
    // Stacks six faint rectangles from widest to narrowest, so the overlap darkens towards the
    // middle. With spread 12 they grow by 12, 10, down to 2, all shifted down by 6. Layers blend
    // rather than add: alpha 0.6 reaches about 0.47 in the middle.
    for (int i = steps; i >= 1; --i) {
        const double grow = spread * i / steps;
        RoundRect(cr, x - grow, y - grow + spread * 0.5, w + 2 * grow, h + 2 * grow, r + grow);
        cairo_set_source_rgba(cr, 0, 0, 0, alpha / steps);
        cairo_fill(cr);
    }
}

void Plate(cairo_t* cr, double x, double y, double w, double h, double r, Colour face) {
    // The rim is 5% of the shorter side, at least 2. On a 200 x 100 plate it is 5, and the face
    // runs from 3 to 92, leaving a thicker dark edge of 8 at the bottom.
    const double rim = std::max(2.0, std::min(w, h) * 0.05);
    RoundRect(cr, x, y, w, h, r);
    Set(cr, Shade(face, 0.7));
    cairo_fill(cr);
    RoundRect(cr, x + rim, y + rim * 0.6, w - 2 * rim, h - 2.2 * rim, std::max(0.0, r - rim));
    FillVertical(cr, Lighten(face, 0.25), Shade(face, 0.92), y, y + h);
    // FillVertical left the face's path in place; without this the light band's fill would cover
    // the whole face again.
    cairo_new_path(cr);
    // The light band across the top third.
    RoundRect(cr, x + rim * 2.2, y + rim * 1.4, w - rim * 4.4, (h - 2 * rim) * 0.38, std::max(0.0, r - rim * 2));
    cairo_set_source_rgba(cr, 1, 1, 1, 0.28);
    cairo_fill(cr);
}

void Text(cairo_t* cr, const std::string& text, double cx, double cy, double size, Colour fill, Colour outline,
          double maxWidth, bool bold) {
    cairo_save(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Only shrinks, never enlarges: text 300 wide at size 40 with maxWidth 150 drops to size 20.
    // It is measured again because the centring below needs the new extents.
    if (e.width > maxWidth && e.width > 0) {
        cairo_set_font_size(cr, size * maxWidth / e.width);
        cairo_text_extents(cr, text.c_str(), &e);
    }
    // Centres the visible ink rather than the advance box. With width 80, bearing 3 and cx 100 the
    // origin is 57, so the ink spans 60 to 140.
    const double x = cx - e.width / 2 - e.x_bearing, y = cy - e.height / 2 - e.y_bearing;
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    if (outline.a > 0) {
        Set(cr, outline);
        cairo_set_line_width(cr, std::max(2.0, size * 0.16));
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    Set(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

namespace {

// Decodes just the first UTF-8 character and ignores the rest, such as a variation selector: E2 9A
// A0 gives 0x26A0. Empty, cut-off or invalid leading input gives 0.
uint32_t FirstCodePoint(const std::string& s) {
    const auto* u = reinterpret_cast<const unsigned char*>(s.data());
    if (s.empty()) return 0;
    if (u[0] < 0x80) return u[0];
    if ((u[0] & 0xe0) == 0xc0 && s.size() >= 2) return ((u[0] & 0x1fu) << 6) | (u[1] & 0x3fu);
    if ((u[0] & 0xf0) == 0xe0 && s.size() >= 3)
        return ((u[0] & 0x0fu) << 12) | ((u[1] & 0x3fu) << 6) | (u[2] & 0x3fu);
    if ((u[0] & 0xf8) == 0xf0 && s.size() >= 4)
        return ((u[0] & 0x07u) << 18) | ((u[1] & 0x3fu) << 12) | ((u[2] & 0x3fu) << 6) | (u[3] & 0x3fu);
    return 0;
}

// The font's strike, one glyph at a time; the generators draw from several threads.
struct EmojiFont {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // Guards both the cache and the face, whose single glyph slot is overwritten by each load.
    std::mutex mutex;
    std::map<uint32_t, engine::PixelImage> glyphs;

    EmojiFont() {
        if (FT_Init_FreeType(&library)) throw std::runtime_error("freetype: cannot start");
        if (FT_New_Face(library, TESSAVEL_EMOJI_FONT, 0, &face))
            throw std::runtime_error(std::string("emoji: cannot open ") + TESSAVEL_EMOJI_FONT +
                                     " (fonts-noto-color-emoji)");
        // A bitmap strike has fixed sizes, so the first one is selected here and scaling is left
        // to DrawEmoji.
        if (face->num_fixed_sizes < 1 || FT_Select_Size(face, 0))
            throw std::runtime_error("emoji: the font has no bitmap strike");
    }
    ~EmojiFont() {
        // The face belongs to the library, so it is released first.
        FT_Done_Face(face);
        FT_Done_FreeType(library);
    }

    // Returns a copy, so callers can use the picture after the lock is released. A glyph is
    // decoded on its first request and served from the map afterwards.
    engine::PixelImage Glyph(uint32_t cp) {
        std::lock_guard lock(mutex);
        if (auto it = glyphs.find(cp); it != glyphs.end()) return it->second;
        // FreeType returns index 0 for a character the font lacks.
        const FT_UInt index = FT_Get_Char_Index(face, cp);
        if (index == 0) throw std::runtime_error("emoji: no glyph for U+" + Hex4(cp));
        if (FT_Load_Glyph(face, index, FT_LOAD_COLOR) || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL))
            throw std::runtime_error("emoji: cannot load U+" + Hex4(cp));
        const FT_Bitmap& b = face->glyph->bitmap;
        if (b.pixel_mode != FT_PIXEL_MODE_BGRA) throw std::runtime_error("emoji: U+" + Hex4(cp) + " is not colour");
        engine::PixelImage img = engine::PixelImage::Blank(static_cast<int>(b.width), static_cast<int>(b.rows));
        for (unsigned y = 0; y < b.rows; ++y)
            for (unsigned x = 0; x < b.width; ++x) {
                // The pitch is the signed byte distance between rows, hence the signed arithmetic.
                // FreeType's colour bitmaps are premultiplied BGRA, so red and blue are swapped
                // and alpha is divided out.
                const unsigned char* p = b.buffer + static_cast<ptrdiff_t>(y) * b.pitch + x * 4;
                const unsigned a = p[3];
                auto un = [a](unsigned c) { return a ? static_cast<uint8_t>(std::min(255u, (c * 255 + a / 2) / a)) : uint8_t(0); };
                uint8_t* o = &img.data[(static_cast<size_t>(y) * b.width + x) * 4];
                o[0] = un(p[2]);
                o[1] = un(p[1]);
                o[2] = un(p[0]);
                o[3] = static_cast<uint8_t>(a);
            }
        return glyphs.emplace(cp, std::move(img)).first->second;
    }

    // For error messages; there is no padding, so the result has as many digits as the value
    // needs, such as 26A0 or 1F5D1.
    static std::string Hex4(uint32_t cp) {
        std::ostringstream s;
        s << std::hex << std::uppercase << cp;
        return s.str();
    }
};

EmojiFont& Font() {
    // A local static is initialised once even with several threads calling. If the constructor
    // throws, the next call tries again.
    static EmojiFont font;
    return font;
}

}  // namespace

void DrawEmoji(Surface& s, const std::string& utf8, double cx, double cy, double box) {
    const engine::PixelImage glyph = Font().Glyph(FirstCodePoint(utf8));
    // Fits the longer side to the box and keeps the proportions: a 100 x 80 glyph in a box of 50
    // is drawn 50 x 40. The same glyph would be refused above a box of 125.
    const double scale = box / std::max(glyph.width, glyph.height);
    if (scale > 1.25)
        throw std::runtime_error("emoji: " + std::to_string(static_cast<int>(box)) + " px would enlarge the " +
                                 std::to_string(glyph.height) + " px strike more than 1.25 times");
    const double w = glyph.width * scale, h = glyph.height * scale;
    s.Paint(glyph, cx - w / 2, cy - h / 2, w, h);
}

engine::PixelImage Emoji(const std::string& utf8, int size, int margin) {
    Surface s(size, size);
    // The margin is taken from both sides: size 160 with margin 6 leaves a box of 148, centred at
    // 80.
    DrawEmoji(s, utf8, size / 2.0, size / 2.0, size - 2.0 * margin);
    return s.Image();
}

engine::PixelImage Svg(const std::string& name, int width, int height) {
    const std::string path = std::string(TESSAVEL_ART_DIR) + "/" + name + ".svg";
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("art: cannot read " + path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string svg = text.str();
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    if (!handle) {
        // The message is copied before the GError that owns it is freed, and both happen before
        // the throw.
        std::string message = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        throw std::runtime_error("art: " + path + ": " + message);
    }
    Surface s(width, height);
    RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    const gboolean ok = rsvg_handle_render_document(handle, s.cr(), &viewport, &error);
    // Released before the result is checked, so the failure path does not leak the handle. The
    // Surface cleans itself up.
    g_object_unref(handle);
    if (!ok) {
        std::string message = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        throw std::runtime_error("art: " + path + ": " + message);
    }
    return s.Image();
}

}  // namespace contentgen::art
