#include "engine/render/SoftwareQuads.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// Texture coordinates may carry float noise of this much and still count as inside or affine.
constexpr float kUvSlack = 1e-5f;
// Texel positions are stepped in 32.32 fixed point. A pixel centre that maps exactly onto a texel
// edge must land on the texel after it, as SDL's exact integer division puts it: the bias lifts
// rounding error below that edge without reaching the next possible centre.
constexpr int kFracBits = 32;
constexpr double kOne = double(int64_t(1) << kFracBits);
constexpr int64_t kEdgeBias = int64_t(1) << 12;

inline int64_t ToFixed(double texel) {
    return int64_t(std::floor(texel * kOne)) + kEdgeBias;
}

inline uint32_t Div255(uint32_t v) {
    return v / 255;
}

inline uint32_t Load(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline void Store(uint8_t* p, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    const uint32_t v = r | g << 8 | b << 16 | a << 24;
    std::memcpy(p, &v, 4);
}
inline uint32_t Ch(uint32_t v, int i) {
    return (v >> (8 * i)) & 0xff;
}

// SDL's blend of one texel, every step truncating as SDL does: the vertex colour multiplies it
// (Modulation holds channel * colour / 255 for the quad's colour), then alpha or additive blending
// with straight alpha. Plain: a white vertex colour. Dark: black (a shadow), its colour channels
// zero. Pixels are handled as words with red in the low byte (little-endian machines only).
enum class Shade { Plain, Tinted, Dark, Added };

struct Modulation {
    uint8_t r[256], g[256], b[256], a[256];
    explicit Modulation(Color32 c) {
        for (uint32_t v = 0; v < 256; ++v)
            r[v] = uint8_t(Div255(v * c.r)), g[v] = uint8_t(Div255(v * c.g)), b[v] = uint8_t(Div255(v * c.b)),
            a[v] = uint8_t(Div255(v * c.a));
    }
};

// x / 255 for x up to 255 * 255, in each 16-bit half of a word at once.
inline uint32_t Div255Pair(uint32_t x) {
    return ((x + 0x00010001u + ((x >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

template <Shade kShade>
inline void BlendTexel(uint32_t s, uint8_t* d, const Modulation& m) {
    uint32_t sa = s >> 24;
    if constexpr (kShade == Shade::Plain) {
        if (sa == 255) {
            std::memcpy(d, &s, 4);
            return;
        }
    } else {
        sa = m.a[sa];
    }
    if (sa == 0) return;
    const uint32_t v = Load(d);
    uint32_t rgb = s & 0x00ffffffu;
    if constexpr (kShade == Shade::Tinted || kShade == Shade::Added)
        rgb = uint32_t(m.r[Ch(s, 0)]) | uint32_t(m.g[Ch(s, 1)]) << 8 | uint32_t(m.b[Ch(s, 2)]) << 16;
    if constexpr (kShade == Shade::Dark) rgb = 0;
    // Straight alpha, premultiplied here as SDL does.
    uint32_t srb = rgb & 0x00ff00ffu, sg = (rgb >> 8) & 0xff;
    if (sa < 255) srb = Div255Pair(srb * sa), sg = Div255(sg * sa);
    if constexpr (kShade == Shade::Added) {
        Store(d, std::min<uint32_t>(255, (srb & 0xff) + Ch(v, 0)), std::min<uint32_t>(255, sg + Ch(v, 1)),
              std::min<uint32_t>(255, (srb >> 16) + Ch(v, 2)), Ch(v, 3));
    } else {
        // Each sum stays within its byte: sr * sa / 255 + d * (255 - sa) / 255 <= 255.
        const uint32_t k = 255 - sa;
        const uint32_t drb = Div255Pair((v & 0x00ff00ffu) * k),
                       dga = Div255Pair(((v >> 8) & 0x00ff00ffu) * k);
        const uint32_t out = (srb + drb) | (sg + (dga & 0xff)) << 8 | (sa + (dga >> 16)) << 24;
        std::memcpy(d, &out, 4);
    }
}

#if defined(__SSE2__)
// Four pixels at once, two to a register as 16-bit channels, with the same truncating steps as
// BlendTexel (alpha blending only): x / 255 of a product of two bytes is (x + 1 + (x >> 8)) >> 8.
struct Lanes {
    __m128i colour;  // the vertex colour, r g b a r g b a
    // For black over opaque texels: what stays of the target, and the alpha added.
    __m128i darkKeep, darkAlpha;
    explicit Lanes(Color32 c)
        : colour(_mm_setr_epi16(c.r, c.g, c.b, c.a, c.r, c.g, c.b, c.a)),
          darkKeep(_mm_set1_epi16(short(255 - c.a))),
          darkAlpha(_mm_setr_epi16(0, 0, 0, c.a, 0, 0, 0, c.a)) {}
};

inline __m128i Div255x8(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

template <Shade kShade>
inline __m128i BlendTwo(__m128i s, __m128i d, const Lanes& l) {
    if constexpr (kShade != Shade::Plain) s = Div255x8(_mm_mullo_epi16(s, l.colour));
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
    // Premultiplied colour with the alpha itself in the alpha lane, then the rest of what was there.
    const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
    s = _mm_or_si128(_mm_andnot_si128(alphaLanes, s), _mm_and_si128(alphaLanes, _mm_set1_epi16(255)));
    s = Div255x8(_mm_mullo_epi16(s, alpha));
    d = Div255x8(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), alpha)));
    return _mm_add_epi16(s, d);
}

template <Shade kShade>
inline void BlendFour(__m128i s, uint8_t* d, const Lanes& l) {
    const __m128i opaque = _mm_set1_epi32(int(0xff000000u));
    const bool allOpaque = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, opaque), opaque)) == 0xffff;
    if constexpr (kShade == Shade::Plain) {
        if (allOpaque) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), s);
            return;
        }
    }
    const __m128i zero = _mm_setzero_si128();
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    if constexpr (kShade == Shade::Dark) {
        // A shadow of opaque texels: one alpha for all four, the colour lanes zero.
        if (allOpaque) {
            auto two = [&](__m128i dv) {
                return _mm_add_epi16(Div255x8(_mm_mullo_epi16(dv, l.darkKeep)), l.darkAlpha);
            };
            _mm_storeu_si128(
                reinterpret_cast<__m128i*>(d),
                _mm_packus_epi16(two(_mm_unpacklo_epi8(v, zero)), two(_mm_unpackhi_epi8(v, zero))));
            return;
        }
    }
    const __m128i lo = BlendTwo<kShade>(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(v, zero), l);
    const __m128i hi = BlendTwo<kShade>(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(v, zero), l);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(lo, hi));
}
#endif

struct Span {
    int x0, x1, y0, y1;  // pixels drawn, ends exclusive
};

template <Shade kShade>
void Fill(const Span& span, const TexelSource& tex, const PixelTarget& target, const SoftwareQuad& q,
          const Modulation& m) {
    const double w = double(q.right) - q.left, h = double(q.bottom) - q.top;
    // Texel position per screen pixel along x and down y, and at the first pixel centre.
    const double sxx = double(q.uAcrossX) * tex.width / w, syx = double(q.vAcrossX) * tex.height / w;
    const double sxy = double(q.uDownY) * tex.width / h, syy = double(q.vDownY) * tex.height / h;
    const double dx0 = span.x0 + 0.5 - q.left;
    const int64_t stepX = int64_t(std::llround(sxx * kOne)), stepY = int64_t(std::llround(syx * kOne));
    const int maxX = tex.width - 1, maxY = tex.height - 1;
    const bool upright = q.vAcrossX == 0.0f;
    const uint8_t* const texels = tex.data;
    const size_t texWidth = size_t(tex.width);
#if defined(__SSE2__)
    const Lanes lanes(q.color);
#endif
    // Row starts step in fixed point too; over a few thousand rows the error stays far below the
    // edge bias.
    const double dy0 = span.y0 + 0.5 - q.top;
    int64_t rowX = ToFixed(double(q.u0) * tex.width + sxx * dx0 + sxy * dy0);
    int64_t rowY = ToFixed(double(q.v0) * tex.height + syx * dx0 + syy * dy0);
    const int64_t rowStepX = int64_t(std::llround(sxy * kOne)), rowStepY = int64_t(std::llround(syy * kOne));
    for (int py = span.y0; py < span.y1; ++py, rowX += rowStepX, rowY += rowStepY) {
        int64_t sx = rowX, sy = rowY;
        uint8_t* d = target.data + size_t(py) * size_t(target.pitch) + size_t(span.x0) * 4;
        uint8_t* const end = d + size_t(span.x1 - span.x0) * 4;
        // The target is far out of the cache too: its next row is asked for ahead of the blend.
        if (py + 1 < span.y1) {
            const uint8_t *next = d + target.pitch, *stop = end + target.pitch;
            for (; next < stop; next += 64) __builtin_prefetch(next, 1);
            __builtin_prefetch(stop - 1, 1);
        }
        // Blends the row's pixels with texels in drawing order, four at a time where it can.
        auto blendRow = [&](auto& texel) {
#if defined(__SSE2__)
            if constexpr (kShade != Shade::Added)
                for (; end - d >= 16; d += 16) {
                    const uint32_t t0 = texel(), t1 = texel(), t2 = texel(), t3 = texel();
                    BlendFour<kShade>(_mm_setr_epi32(int(t0), int(t1), int(t2), int(t3)), d, lanes);
                }
#endif
            for (; d != end; d += 4) BlendTexel<kShade>(texel(), d, m);
        };
        if (upright) {
            // One texel row for the whole span; a big picture is mostly out of the cache, so the
            // next row's texels are asked for while this one is drawn.
            const uint8_t* row = texels + size_t(std::clamp(int(sy >> kFracBits), 0, maxY)) * texWidth * 4;
            const int64_t last = sx + stepX * (span.x1 - span.x0 - 1);
            const int64_t lo = std::min(sx, last) >> kFracBits, hi = std::max(sx, last) >> kFracBits;
            if (py + 1 < span.y1) {
                const uint8_t* next =
                    texels + size_t(std::clamp(int((sy + rowStepY) >> kFracBits), 0, maxY)) * texWidth * 4;
                for (int64_t t = std::max<int64_t>(lo, 0) * 4 & ~63; t <= std::min<int64_t>(hi, maxX) * 4;
                     t += 64)
                    __builtin_prefetch(next + t);
            }
            // Texel columns are clamped only on a row that reaches past the picture's edge.
            auto draw = [&](auto clamped) {
                auto texel = [&] {
                    int tx = int(sx >> kFracBits);
                    if constexpr (decltype(clamped)::value) tx = std::clamp(tx, 0, maxX);
                    sx += stepX;
                    return Load(row + size_t(tx) * 4);
                };
                blendRow(texel);
            };
            if (lo >= 0 && hi <= maxX)
                draw(std::false_type{});
            else
                draw(std::true_type{});
        } else {
            auto texel = [&] {
                const size_t tx = size_t(std::clamp(int(sx >> kFracBits), 0, maxX));
                const size_t ty = size_t(std::clamp(int(sy >> kFracBits), 0, maxY));
                sx += stepX, sy += stepY;
                return Load(texels + (ty * texWidth + tx) * 4);
            };
            blendRow(texel);
        }
    }
}

// A plain colour as SDL's renderer fills untextured triangles: its own rounding (products shifted
// down by 8 bits) for partial alpha, a plain store for opaque.
void FillPlain(const Span& span, const PixelTarget& target, Color32 c, BlendMode blend) {
    const uint32_t a = c.a, k = 255 - a;
    uint32_t src = 0;
    if (blend == BlendMode::Additive) {
        const uint32_t r = Div255(c.r * a), g = Div255(c.g * a), b = Div255(c.b * a);
        for (int py = span.y0; py < span.y1; ++py) {
            uint8_t* d = target.data + size_t(py) * size_t(target.pitch) + size_t(span.x0) * 4;
            for (int px = span.x0; px < span.x1; ++px, d += 4) {
                const uint32_t v = Load(d);
                Store(d, std::min<uint32_t>(255, Ch(v, 0) + r), std::min<uint32_t>(255, Ch(v, 1) + g),
                      std::min<uint32_t>(255, Ch(v, 2) + b), Ch(v, 3));
            }
        }
        return;
    }
    if (a == 255)
        src = uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | 0xff000000u;
    else
        src = (c.r * a) >> 8 | ((c.g * a) >> 8) << 8 | ((c.b * a) >> 8) << 16 | ((255 * a) >> 8) << 24;
    for (int py = span.y0; py < span.y1; ++py) {
        uint8_t* d = target.data + size_t(py) * size_t(target.pitch) + size_t(span.x0) * 4;
        int px = span.x0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128(), keep = _mm_set1_epi16(short(k));
        const __m128i add = _mm_unpacklo_epi8(_mm_set1_epi32(int(src)), zero);
        for (; span.x1 - px >= 4; px += 4, d += 16) {
            __m128i out = _mm_set1_epi32(int(src));
            if (a != 255) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
                auto two = [&](__m128i dv) {
                    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(dv, keep), 8), add);
                };
                out = _mm_packus_epi16(two(_mm_unpacklo_epi8(v, zero)), two(_mm_unpackhi_epi8(v, zero)));
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), out);
        }
#endif
        for (; px < span.x1; ++px, d += 4) {
            uint32_t out = src;
            if (a != 255) {
                const uint32_t v = Load(d);
                out += (((v & 0x00ff00ffu) * k) >> 8 & 0x00ff00ffu) |
                       (((v >> 8) & 0x00ff00ffu) * k & 0xff00ff00u);
            }
            std::memcpy(d, &out, 4);
        }
    }
}

inline bool InsideUv(const Vector2& uv) {
    return uv.x >= -kUvSlack && uv.x <= 1 + kUvSlack && uv.y >= -kUvSlack && uv.y <= 1 + kUvSlack;
}

}  // namespace

bool SoftwareQuad::Match(const DrawVertex* vertices, size_t vertexCount, const uint32_t* idx,
                         SoftwareQuad* out) {
    for (int i = 0; i < 6; ++i)
        if (idx[i] >= vertexCount) return false;
    uint32_t ids[4];
    int n = 0;
    for (int i = 0; i < 6; ++i)
        if (std::find(ids, ids + n, idx[i]) == ids + n) {
            if (n == 4) return false;
            ids[n++] = idx[i];
        }
    if (n != 4) return false;
    const Vector2& p0 = vertices[ids[0]].position;
    float left = p0.x, right = p0.x, top = p0.y, bottom = p0.y;
    for (uint32_t id : ids) {
        const Vector2& p = vertices[id].position;
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        left = std::min(left, p.x), right = std::max(right, p.x);
        top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    }
    if (!(left < right) || !(top < bottom)) return false;
    // Corners: top left, top right, bottom right, bottom left; every vertex on one of them.
    uint32_t corner[4];
    bool seen[4] = {};
    for (uint32_t id : ids) {
        const Vector2& p = vertices[id].position;
        if ((p.x != left && p.x != right) || (p.y != top && p.y != bottom)) return false;
        const int k = p.y == top ? (p.x == left ? 0 : 1) : (p.x == right ? 2 : 3);
        if (seen[k]) return false;
        seen[k] = true;
        corner[k] = id;
    }
    // The two triangles must share a diagonal (two over one edge overlap instead), each using
    // three distinct corners.
    auto in = [&](const uint32_t* t, uint32_t id) { return t[0] == id || t[1] == id || t[2] == id; };
    if (idx[0] == idx[1] || idx[1] == idx[2] || idx[0] == idx[2] || idx[3] == idx[4] || idx[4] == idx[5] ||
        idx[3] == idx[5])
        return false;
    auto both = [&](uint32_t id) { return in(idx, id) && in(idx + 3, id); };
    if (!(both(corner[0]) && both(corner[2])) && !(both(corner[1]) && both(corner[3]))) return false;
    const DrawVertex &tl = vertices[corner[0]], &tr = vertices[corner[1]], &br = vertices[corner[2]],
                     &bl = vertices[corner[3]];
    for (const DrawVertex* v : {&tr, &br, &bl})
        if (!(v->color == tl.color)) return false;
    for (const DrawVertex* v : {&tl, &tr, &br, &bl})
        if (!InsideUv(v->uv)) return false;
    // Affine over the rectangle: the two diagonals' midpoints agree.
    if (std::fabs(tl.uv.x + br.uv.x - tr.uv.x - bl.uv.x) > kUvSlack ||
        std::fabs(tl.uv.y + br.uv.y - tr.uv.y - bl.uv.y) > kUvSlack)
        return false;
    // SDL's triangles snap corners down to half pixels; so does this path, so that both cover the
    // same pixels.
    auto snap = [](float v) { return std::floor(v * 2.0f) * 0.5f; };
    out->left = snap(left), out->top = snap(top), out->right = snap(right), out->bottom = snap(bottom);
    if (!(out->left < out->right) || !(out->top < out->bottom)) return false;
    out->u0 = tl.uv.x, out->v0 = tl.uv.y;
    out->uAcrossX = tr.uv.x - tl.uv.x, out->vAcrossX = tr.uv.y - tl.uv.y;
    out->uDownY = bl.uv.x - tl.uv.x, out->vDownY = bl.uv.y - tl.uv.y;
    out->color = tl.color;
    return true;
}

void DrawSoftwareQuad(const SoftwareQuad& q, const TexelSource& tex, const PixelTarget& target,
                      const ClipRect& clip, BlendMode blend) {
    if (!target.data || target.width <= 0 || target.height <= 0) return;
    int cx0 = 0, cy0 = 0, cx1 = target.width, cy1 = target.height;
    if (clip.enabled) {
        cx0 = std::max(cx0, clip.x), cy0 = std::max(cy0, clip.y);
        cx1 = std::min(cx1, clip.x + clip.width), cy1 = std::min(cy1, clip.y + clip.height);
    }
    // Pixels whose centre lies inside, in doubles so that far-off quads cannot overflow an int.
    auto first = [](float edge, int lo, int hi) {
        return int(std::clamp(std::ceil(double(edge) - 0.5), double(lo), double(hi)));
    };
    Span span{first(q.left, cx0, cx1), first(q.right, cx0, cx1), first(q.top, cy0, cy1),
              first(q.bottom, cy0, cy1)};
    if (span.x0 >= span.x1 || span.y0 >= span.y1) return;
    const Color32 c = q.color;
    if (c.a == 0) return;
    if (!tex.data || tex.width <= 0 || tex.height <= 0) return FillPlain(span, target, c, blend);
    // Quads come in runs of one colour (pieces, then their shadows): the tables are kept.
    thread_local Color32 tableColour(255, 255, 255, 255);
    thread_local Modulation m(tableColour);
    if (!(c == tableColour)) {
        m = Modulation(c);
        tableColour = c;
    }
    if (blend == BlendMode::Additive)
        Fill<Shade::Added>(span, tex, target, q, m);
    else if (c == Color32(255, 255, 255, 255))
        Fill<Shade::Plain>(span, tex, target, q, m);
    else if (c.r == 0 && c.g == 0 && c.b == 0)
        Fill<Shade::Dark>(span, tex, target, q, m);
    else
        Fill<Shade::Tinted>(span, tex, target, q, m);
}

}  // namespace engine
