/*
 * Turns crop numbers into results without touching the scene: inputs come in as arguments, and
 * between calls only the ViewTurn object keeps state. Placement fits a picture to the frame, the
 * corner functions turn a drag into a frame scale, and ZoomPivot with ZoomForFrameScale turns that
 * into a zoom. CutSquare then walks the same placement backwards, from frame point to source
 * pixel, so its size, zoom, centre and turn must describe one and the same moment. Canvas and
 * screen y grow upwards while picture rows run from the top, so y changes sign on the way into
 * pixels.
 */
#include "collections/photo/CropRules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_set>

namespace tessavel::photo {

using engine::Vector2;

std::optional<Placement> PlacePicture(int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    Placement p;
    // The shorter side decides the factor, so the picture covers the whole frame at zoom 1. A 4000
    // x 3000 picture gets factor 3000 / 1024 = 2.93 and size 1365.3 x 1024; a square one takes the
    // else branch and gets 1024 x 1024.
    if (height < width) {
        p.sizeFactor = h / kFrameSide;
        p.size = {w / p.sizeFactor, kFrameSide};
    } else {
        p.sizeFactor = w / kFrameSide;
        p.size = {kFrameSide, h / p.sizeFactor};
    }
    return p;
}

// The same pairing is written out again in BeginCornerDrag, CornerAnchor and IgnoredDragStep; the
// four must agree, or the frame would shrink towards one corner while distances are measured from
// another.
CropDragCornerType OppositeCorner(CropDragCornerType corner) {
    switch (corner) {
        case CropDragCornerType::LeftTop: return CropDragCornerType::RightBottom;
        case CropDragCornerType::RightTop: return CropDragCornerType::LeftBottom;
        case CropDragCornerType::RightBottom: return CropDragCornerType::LeftTop;
        case CropDragCornerType::LeftBottom: return CropDragCornerType::RightTop;
    }
    return CropDragCornerType::RightBottom;
}

// The shifts assume the pivot sat at the frame's centre before the drag. For LeftTop on a 1024
// frame the pivot goes to the right-bottom corner (1, 0) and the position moves by (512, -512),
// which cancels the jump.
CornerPivot BeginCornerDrag(CropDragCornerType corner, Vector2 frameSize) {
    const float hw = frameSize.x / 2.0f, hh = frameSize.y / 2.0f;
    switch (corner) {
        case CropDragCornerType::LeftTop: return {{1, 0}, {hw, -hh}};
        case CropDragCornerType::RightTop: return {{0, 0}, {-hw, -hh}};
        case CropDragCornerType::RightBottom: return {{0, 1}, {-hw, hh}};
        case CropDragCornerType::LeftBottom: return {{1, 1}, {hw, hh}};
    }
    return {{0.5f, 0.5f}, {0, 0}};
}

Vector2 CornerAnchor(CropDragCornerType corner, Vector2 min, Vector2 max) {
    switch (corner) {
        case CropDragCornerType::LeftTop: return {max.x, min.y};
        case CropDragCornerType::RightTop: return {min.x, min.y};
        case CropDragCornerType::RightBottom: return {min.x, max.y};
        case CropDragCornerType::LeftBottom: return {max.x, max.y};
    }
    return min;
}

// Both axes must be past the anchor. A pointer past it on one axis still counts as a step.
bool IgnoredDragStep(CropDragCornerType corner, Vector2 p, Vector2 min, Vector2 max) {
    switch (corner) {
        case CropDragCornerType::LeftTop: return p.x > max.x && p.y < min.y;
        case CropDragCornerType::RightTop: return p.x < min.x && p.y < min.y;
        case CropDragCornerType::RightBottom: return p.x < min.x && p.y > max.y;
        case CropDragCornerType::LeftBottom: return p.x > max.x && p.y > max.y;
    }
    return false;
}

float FrameScaleForDistance(float distance, float maxDistance) {
    // Written as a negated comparison so that NaN also ends here, before the division.
    if (!(maxDistance > 0.0f)) return 1.0f;
    if (distance > maxDistance) return 1.0f;
    // With a maximum of 1000 pixels, a distance of 300 gives 0.3, 50 is held at 0.1 and 1200 gives
    // 1. The lower bound also limits one release to a zoom of about 10.
    if (distance < kMinFrameScale * maxDistance) return kMinFrameScale;
    return distance / maxDistance;
}

float ZoomForFrameScale(float frameScale) {
    return frameScale > 0.0f ? 1.0f / frameScale : 1.0f;
}

Vector2 ZoomPivot(Vector2 p, Vector2 localPosition, Vector2 pivot, float scale, Vector2 size) {
    if (!(scale > 0.0f) || !(size.x > 0.0f) || !(size.y > 0.0f)) return pivot;
    // m is the picture's centre, found by taking the pivot's offset out of localPosition. The
    // result is p as a fraction of the scaled picture, and it fits a picture whose position is
    // then p. Example: size 1024 x 1024, scale 1, centred at 0, p = (512, -512) gives pivot (1,
    // 0).
    const Vector2 m{localPosition.x - scale * (pivot.x - 0.5f) * size.x,
                    localPosition.y - scale * (pivot.y - 0.5f) * size.y};
    return {(p.x - m.x) / (size.x * scale) + 0.5f, (p.y - m.y) / (size.y * scale) + 0.5f};
}

namespace {
// this = this x (ra rb; rc rd): the step acts in the view's own space.
void Compose(ViewTurn& t, int ra, int rb, int rc, int rd) {
    // All four products are taken before any field is written, since each needs the old matrix.
    const int a = t.a * ra + t.b * rc, b = t.a * rb + t.b * rd;
    const int c = t.c * ra + t.d * rc, d = t.c * rb + t.d * rd;
    t.a = a, t.b = b, t.c = c, t.d = d;
}
}  // namespace

// The mirror acts on the picture's own axis, before earlier steps. After one quarter turn, this
// call therefore swaps top and bottom on screen.
void ViewTurn::FlipLeftRight() {
    Compose(*this, -1, 0, 0, 1);
    flipX = !flipX;
}

void ViewTurn::FlipUpDown() {
    Compose(*this, 1, 0, 0, -1);
    flipY = !flipY;
}

void ViewTurn::TurnClockwise() {
    // A single flip mirrors the view and reverses the sense of its own rotation, so the opposite
    // angle is needed to look clockwise. After one left-right flip, the +90 step gives the map (x,
    // y) to (y, x), which is that mirrored picture turned clockwise.
    if (flipX == flipY)
        Compose(*this, 0, 1, -1, 0);  // -90 degrees
    else
        Compose(*this, 0, -1, 1, 0);  // +90 degrees
}

Vector2 ViewTurn::Inverse(Vector2 v) const {
    // A product of flips and quarter turns is orthogonal: its inverse is its transpose.
    return {a * v.x + c * v.y, b * v.x + d * v.y};
}

namespace {

// Zero marks a format the pixel code can't read; CutSquare and AddWaterMark both refuse it.
int Channels(engine::TextureFormat f) {
    switch (f) {
        case engine::TextureFormat::RGBA32: return 4;
        case engine::TextureFormat::RGB24: return 3;
        default: return 0;
    }
}

// Bilinear sample at continuous pixel coordinates (x, y) of pixel centres, clamped to the edges.
void Sample(const engine::PixelImage& src, int channels, float x, float y, float out[3]) {
    const float fx = std::clamp(x, 0.0f, static_cast<float>(src.width - 1));
    const float fy = std::clamp(y, 0.0f, static_cast<float>(src.height - 1));
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    // The second column and row stop at the last one, so the right and bottom edges, or a picture
    // one pixel wide, never read past the data.
    const int x1 = std::min(x0 + 1, src.width - 1), y1 = std::min(y0 + 1, src.height - 1);
    const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    const size_t stride = static_cast<size_t>(src.width) * static_cast<size_t>(channels);
    const uint8_t* r0 = src.data.data() + static_cast<size_t>(y0) * stride;
    const uint8_t* r1 = src.data.data() + static_cast<size_t>(y1) * stride;
    const size_t c0 = static_cast<size_t>(x0) * static_cast<size_t>(channels);
    const size_t c1 = static_cast<size_t>(x1) * static_cast<size_t>(channels);
    for (int k = 0; k < 3; ++k) {
        const float top = r0[c0 + k] + (r0[c1 + k] - r0[c0 + k]) * tx;
        const float bottom = r1[c0 + k] + (r1[c1 + k] - r1[c0 + k]) * tx;
        out[k] = top + (bottom - top) * ty;
    }
}

}  // namespace

engine::PixelImage CutSquare(const engine::PixelImage& source, const CropPlacement& placement, int side) {
    const int channels = Channels(source.format);
    if (side < 1 || source.empty() || channels == 0 || !(placement.zoom > 0.0f) || !(placement.size.x > 0.0f) ||
        !(placement.size.y > 0.0f))
        return {};
    // Multiplied as size_t so that large pictures don't overflow int. Sample does no bounds check
    // on the buffer and relies on this test.
    const size_t need = static_cast<size_t>(source.width) * static_cast<size_t>(source.height) *
                        static_cast<size_t>(channels);
    if (source.data.size() < need) return {};

    engine::PixelImage out;
    out.width = out.height = side;
    out.format = engine::TextureFormat::RGB24;
    out.data.assign(static_cast<size_t>(side) * static_cast<size_t>(side) * 3, 0);

    const float W = static_cast<float>(source.width), H = static_cast<float>(source.height);
    const float unitsPerPixel = kFrameSide / static_cast<float>(side);
    // Source pixels one pixel of the cut spans: several samples average them on a shrink.
    const float footprint = unitsPerPixel / placement.zoom * (W / placement.size.x);
    // For a 4096 x 4096 picture at zoom 1, a 2048 cut spans 2 source pixels per pixel and takes 2
    // x 2 samples; a 600 cut spans 6.8 and is capped at 4 x 4. The small subtraction keeps a
    // rounding error just above 2 from becoming 3.
    const int k = std::clamp(static_cast<int>(std::ceil(footprint - 1e-3f)), 1, 4);
    const float inv = 1.0f / static_cast<float>(k * k);

    // Frame point -> source pixel is affine: source = origin + qx * ex + qy * ey.
    auto toSource = [&](Vector2 q) {
        // Undoes the placement in reverse order: centre, turn, then zoom. For an unturned, centred
        // 4000 x 3000 picture at zoom 1, the frame's left-top point (-512, 512) reads source point
        // (500, 0).
        const Vector2 v = placement.turn.Inverse({q.x - placement.centre.x, q.y - placement.centre.y});
        const float ux = v.x / placement.zoom, uy = v.y / placement.zoom;
        return Vector2{(ux / placement.size.x + 0.5f) * W, (0.5f - uy / placement.size.y) * H};
    };
    // Three probes give the origin and the source step per canvas unit along each axis, which
    // spares the inner loop the full inverse.
    const Vector2 o = toSource({0, 0});
    const Vector2 px = toSource({1, 0}), py = toSource({0, 1});
    const Vector2 ex{px.x - o.x, px.y - o.y}, ey{py.x - o.x, py.y - o.y};

    uint8_t* dst = out.data.data();
    for (int j = 0; j < side; ++j) {
        for (int i = 0; i < side; ++i) {
            float acc[3] = {0, 0, 0};
            for (int sj = 0; sj < k; ++sj) {
                const float qy = (0.5f - (static_cast<float>(j) + (static_cast<float>(sj) + 0.5f) / k) / side) *
                                 kFrameSide;
                for (int si = 0; si < k; ++si) {
                    const float qx =
                        ((static_cast<float>(i) + (static_cast<float>(si) + 0.5f) / k) / side - 0.5f) * kFrameSide;
                    const float sx = o.x + qx * ex.x + qy * ey.x, sy = o.y + qx * ex.y + qy * ey.y;
                    // A skipped sample still counts in the divisor, so a pixel straddling the
                    // picture's edge fades towards black. The test uses coordinates where a pixel
                    // spans a whole unit; the half taken off below turns them into the
                    // pixel-centre coordinates Sample expects.
                    if (sx < 0.0f || sy < 0.0f || sx >= W || sy >= H) continue;  // beyond the picture: black
                    float c[3];
                    Sample(source, channels, sx - 0.5f, sy - 0.5f, c);
                    acc[0] += c[0], acc[1] += c[1], acc[2] += c[2];
                }
            }
            for (int c = 0; c < 3; ++c)
                *dst++ = static_cast<uint8_t>(std::clamp(std::lround(acc[c] * inv), 0L, 255L));
        }
    }
    return out;
}

// Gaps are filled first: with 410000000 and 410000002 used, the result is 410000001. Nothing is
// reserved, so the same list gives the same id again until the caller records it.
int NextPhotoLevelId(const std::vector<int>& used) {
    const std::unordered_set<int> taken(used.begin(), used.end());
    int id = kFirstPhotoLevelId;
    while (taken.count(id)) ++id;
    return id;
}

bool AddWaterMark(engine::PixelImage& picture, const engine::PixelImage& mark) {
    const int pc = Channels(picture.format);
    if (pc == 0 || mark.format != engine::TextureFormat::RGBA32 || picture.empty() || mark.empty()) return false;
    if (picture.data.size() < static_cast<size_t>(picture.width) * picture.height * pc ||
        mark.data.size() < static_cast<size_t>(mark.width) * mark.height * 4)
        return false;
    const int w = std::min(mark.width, picture.width), h = std::min(mark.height, picture.height);
    // On each axis at least one of the two offsets is zero. A mark 300 wide on a picture 200 wide
    // skips its first 100 columns and starts at picture column 0.
    const int mx0 = mark.width - w, my0 = mark.height - h;  // a clipped mark keeps its bottom-right part
    const int px0 = picture.width - w, py0 = picture.height - h;
    for (int r = 0; r < h; ++r) {
        const uint8_t* m = mark.data.data() + (static_cast<size_t>(my0 + r) * mark.width + mx0) * 4;
        uint8_t* p = picture.data.data() + (static_cast<size_t>(py0 + r) * picture.width + px0) * pc;
        for (int c = 0; c < w; ++c, m += 4, p += pc) {
            const int a = m[3];
            if (a == 0) continue;
            for (int ch = 0; ch < pc; ++ch) {
                const int to = m[ch];  // all four channels, alpha too
                // Adding 127 rounds to the nearest value in integer arithmetic. Moving 100 towards
                // 200 with alpha 128 gives 38427 / 255 = 150, and alpha 255 gives exactly the
                // mark's value.
                p[ch] = static_cast<uint8_t>((p[ch] * (255 - a) + to * a + 127) / 255);
            }
        }
    }
    return true;
}

std::string WaterMarkPath(const std::string& path) {
    static const std::string ext = ".jpg";
    const size_t slash = path.find_last_of("/\\");
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // The length test runs first, so the subtraction can't wrap on a short path, and it asks for
    // at least one character before the extension: "a/.jpg" becomes "a/.jpg_water.jpg". The match
    // is case-sensitive, so "cat.JPG" becomes "cat.JPG_water.jpg".
    if (path.size() >= nameStart + ext.size() + 1 && path.compare(path.size() - ext.size(), ext.size(), ext) == 0)
        return path.substr(0, path.size() - ext.size()) + "_water.jpg";
    return path + "_water.jpg";
}

}  // namespace tessavel::photo
