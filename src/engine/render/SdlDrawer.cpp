/*
 * Plays a draw list through SDL, or partly by writing pixels itself when a software renderer's
 * surface was accepted as the target. Draw walks the commands in order; EntryFor turns a picture
 * and its material into a cache entry, which TextureFor fills with an SDL texture and PixelsFor
 * with plain bytes. rendererPending_ ties the two paths together: it is raised by what the
 * renderer queues and lowered by the flush ahead of a direct write. Entries looked up are stamped
 * with frame_, and the end of Draw drops those left unstamped for too long.
 */
#include "engine/render/SdlDrawer.h"

#include <SDL.h>

#include <cmath>
#include <vector>

#include "engine/core/Debug.h"

namespace engine {

namespace {
// Counted in calls of Draw, with a strict comparison: an entry last used in frame 10 survives the
// end of frame 310 and goes at the end of 311.
constexpr int64_t kEvictAfterFrames = 300;

bool NeedsCpuEffect(const Material& m) {
    return m.effect == MaterialEffect::Grey || m.effect == MaterialEffect::AlphaClip ||
           m.effect == MaterialEffect::Fill;
}

// The fill's front may start before the picture and end past it.
constexpr float kFillAmountMin = -1.0f, kFillAmountMax = 2.0f;

// Only the part of the picture behind the front keeps its opacity: a pixel's place along the
// direction runs from 0 at the first corner the direction meets to 1 at the last (v = 0 at the
// bottom), and it shows fully once the front is kFillEdge past it.
void ApplyFill(const ITexture& tex, float front, int degrees, std::vector<uint8_t>& out) {
    const float a = float(degrees) * Mathf::Deg2Rad;
    const float dx = std::cos(a), dy = std::sin(a);
    // Scales the projection so that the outermost corners land on 0 and 1 at any angle: at 45
    // degrees dx and dy are 0.707, the extent is 1.414, and the corner u = v = 1 gives 0.5 + 0.707
    // / 1.414 = 1.
    const float extent = std::fabs(dx) + std::fabs(dy);
    const int w = tex.width(), h = tex.height();
    for (int y = 0; y < h; ++y) {
        const float v = 1.0f - (float(y) + 0.5f) / float(h);
        for (int x = 0; x < w; ++x) {
            const float u = (float(x) + 0.5f) / float(w);
            const float place = 0.5f + ((u - 0.5f) * dx + (v - 0.5f) * dy) / extent;
            const float keep = Mathf::Clamp01((front - place) / Material::kFillEdge);
            uint8_t* p = &out[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[3] = uint8_t(std::lround(p[3] * keep));
        }
    }
}

// The picture's pixels with the CPU effect at `amount` (1/1000) applied.
void ApplyEffect(const ITexture& tex, int effect, int amount, int direction, std::vector<uint8_t>& out) {
    const uint8_t* src = tex.pixels();
    const size_t n = size_t(tex.width()) * size_t(tex.height()) * 4;
    out.assign(src, src + n);
    const float k = amount / 1000.0f;
    if (effect == int(MaterialEffect::Fill)) return ApplyFill(tex, k, direction, out);
    for (size_t i = 0; i < n; i += 4) {
        uint8_t* p = &out[i];
        if (effect == int(MaterialEffect::Grey)) {
            float l = 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
            // Moves each channel towards the grey by k. Pure red has l = 76.2: at k = 0.5 it
            // becomes 166, 38, 38, at k = 1 all three are 76. l is taken before the loop because
            // the loop overwrites the channels it is made from.
            for (int ch = 0; ch < 3; ++ch) p[ch] = uint8_t(std::lround(p[ch] + (l - p[ch]) * k));
        } else if (p[3] < k * 255.0f) {
            // An amount of 500 puts the limit at 127.5: alpha 127 is cleared, 128 stays as it was.
            // At amount 0 nothing is below the limit.
            p[0] = p[1] = p[2] = p[3] = 0;
        }
    }
}
}  // namespace

// The surface is borrowed: target_ keeps its pixel address for later frames, so the surface has to
// outlive the drawing. One that must be locked is refused because nothing here locks it around the
// writes.
SdlDrawer::SdlDrawer(SDL_Renderer* renderer, SDL_Surface* target) : renderer_(renderer) {
    SDL_RendererInfo info;
    software_ =
        renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // The direct path packs pixels as little-endian words.
    if (SDL_BYTEORDER == SDL_LIL_ENDIAN && software_ && target && target->format &&
        target->format->format == SDL_PIXELFORMAT_RGBA32 && !SDL_MUSTLOCK(target))
        target_ = {static_cast<uint8_t*>(target->pixels), target->w, target->h, target->pitch};
}

SdlDrawer::~SdlDrawer() {
    for (auto& [k, c] : cache_)
        if (c.texture) SDL_DestroyTexture(c.texture);
}

size_t SdlDrawer::uploadedTextureCount() const {
    size_t n = 0;
    for (const auto& [k, c] : cache_)
        if (c.texture) ++n;
    return n;
}

// Finds or creates the entry and marks it used. The pointer stays good until the entry is erased,
// as a std::map does not move its elements. A picture without pixels or area gives null.
SdlDrawer::Cached* SdlDrawer::EntryFor(const ITexture* tex, const Material& m, EffectKey* key) {
    if (!tex || !tex->pixels() || tex->width() <= 0 || tex->height() <= 0) return nullptr;
    *key = {};
    key->effect = NeedsCpuEffect(m) ? int(m.effect) : 0;
    if (key->effect == int(MaterialEffect::Fill)) {
        const float front = m.EffectAmount();
        // Rounding to thousandths bounds the entries an animated fill can make: 0.2504 and 0.25
        // share key 250, and the clamp keeps it within -1000 to 2000. A NaN or infinite front
        // becomes -1000, which hides the whole picture.
        key->amount = std::isfinite(front)
                          ? int(std::lround(Mathf::Clamp(front, kFillAmountMin, kFillAmountMax) * 1000))
                          : int(kFillAmountMin * 1000);
        const float dx = m.GetFloat("_FillDirX", 1.0f), dy = m.GetFloat("_FillDirY", 0.0f);
        const bool along = std::isfinite(dx) && std::isfinite(dy) && dx * dx + dy * dy >= 1e-10f;
        const int degrees = along ? int(std::lround(std::atan2(dy, dx) * Mathf::Rad2Deg)) : 0;
        // atan2 gives -180 to 180; folding into 0 to 359 turns -90 into 270 and lets -180 and 180
        // share one entry.
        key->direction = (degrees % 360 + 360) % 360;
    } else if (key->effect) {
        key->amount = int(std::lround(Mathf::Clamp01(m.EffectAmount()) * 1000));
    }
    Cached& c = cache_[Key{tex->textureId(), key->effect, key->amount, key->direction}];
    c.lastUsedFrame = frame_;
    return &c;
}

const uint8_t* SdlDrawer::PixelsFor(const ITexture* tex, const Material& m) {
    EffectKey key;
    Cached* c = EntryFor(tex, m, &key);
    if (!c) return nullptr;
    if (!key.effect) return tex->pixels();
    const size_t n = size_t(tex->width()) * size_t(tex->height()) * 4;
    // A new entry has an empty buffer, so the size test forces the first fill whatever the version
    // numbers say.
    if (c->effectPixels.size() != n || c->effectVersion != tex->version()) {
        ApplyEffect(*tex, key.effect, key.amount, key.direction, c->effectPixels);
        c->effectVersion = tex->version();
    }
    return c->effectPixels.data();
}

SDL_Texture* SdlDrawer::TextureFor(const ITexture* tex, const Material& m) {
    EffectKey key;
    Cached* cp = EntryFor(tex, m, &key);
    const int effect = key.effect;
    if (!cp) return nullptr;
    Cached& c = *cp;
    if (c.texture && c.version == tex->version() && c.width == tex->width() && c.height == tex->height())
        return c.texture;
    if (c.texture && (c.width != tex->width() || c.height != tex->height())) {
        SDL_DestroyTexture(c.texture);
        c.texture = nullptr;
    }
    if (!c.texture) {
        c.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                      tex->width(), tex->height());
        if (!c.texture) {
            Debug::LogError(std::string("cannot make a texture: ") + SDL_GetError());
            cache_.erase(Key{tex->textureId(), key.effect, key.amount, key.direction});
            return nullptr;
        }
        SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
        c.width = tex->width();
        c.height = tex->height();
    }
    const uint8_t* src = tex->pixels();
    if (effect) {
        // The direct path keeps its effect copy; otherwise the copy only feeds the upload.
        if (!target_.data || c.effectVersion != tex->version() ||
            c.effectPixels.size() != size_t(tex->width()) * size_t(tex->height()) * 4) {
            ApplyEffect(*tex, effect, key.amount, key.direction, c.effectPixels);
            c.effectVersion = tex->version();
        }
        src = c.effectPixels.data();
    }
    SDL_UpdateTexture(c.texture, nullptr, src, tex->width() * 4);
    // Swapping with an empty vector gives the memory back, which clear() would not. With a target
    // the buffer stays, because PixelsFor reads the same one.
    if (effect && !target_.data) std::vector<uint8_t>().swap(c.effectPixels);
    c.version = tex->version();
    return c.texture;
}

bool SdlDrawer::DrawThroughRenderer(const DrawCommand& cmd, const uint32_t* indices, size_t count,
                                    const DrawList& list) {
    // Returning before any renderer call matters for a row of direct rectangles: with rest_ empty,
    // nothing is uploaded or queued and no new flush is needed.
    if (count == 0) return true;
    if (cmd.clip.enabled) {
        SDL_Rect r{cmd.clip.x, cmd.clip.y, cmd.clip.width, cmd.clip.height};
        SDL_RenderSetClipRect(renderer_, &r);
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    SDL_BlendMode blend = cmd.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    SDL_SetRenderDrawBlendMode(renderer_, blend);
    SDL_Texture* tex = TextureFor(cmd.texture, cmd.material);
    // SDL takes the mode from the texture when there is one and from the draw blend mode
    // otherwise. It is set for each command because one cached texture may serve both alpha and
    // additive commands.
    if (tex) SDL_SetTextureBlendMode(tex, blend);
    rendererPending_ = true;
    const int stride = int(sizeof(DrawVertex));
    const auto& verts = list.vertices();
    bool failed = false;
    if (software_) {
        // outWidth_ and outHeight_ are refreshed in Draw, next to the Begin call that hands over
        // the vertices, so this path relies on Draw having done both for the current list.
        ClipRect target = cmd.clip.enabled ? cmd.clip : ClipRect{true, 0, 0, outWidth_, outHeight_};
        int texWidth = 0, texHeight = 0;
        if (tex) SDL_QueryTexture(tex, nullptr, nullptr, &texWidth, &texHeight);
        softwareTriangles_.Prepare(indices, count, texWidth, texHeight, target);
        const std::vector<DrawVertex>& sv = softwareTriangles_.vertices();
        for (const SoftwareTriangles::Run& run : softwareTriangles_.runs())
            if (!failed)
                failed = SDL_RenderGeometryRaw(renderer_, tex, &sv[0].position.x, stride,
                                               reinterpret_cast<const SDL_Color*>(&sv[0].color), stride,
                                               &sv[0].uv.x, stride, int(sv.size()),
                                               softwareTriangles_.indices().data() + run.first,
                                               int(run.count), 4) != 0;
    } else {
        failed =
            SDL_RenderGeometryRaw(renderer_, tex, &verts[0].position.x, stride,
                                  reinterpret_cast<const SDL_Color*>(&verts[0].color), stride, &verts[0].uv.x,
                                  stride, int(verts.size()), indices, int(count), 4) != 0;
    }
    if (failed) Debug::LogError(std::string("drawing failed: ") + SDL_GetError());
    return !failed;
}

void SdlDrawer::Draw(const DrawList& list) {
    ++frame_;
    Color32 bg(list.clearColor);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
    SDL_RenderClear(renderer_);
    // The clear is queued as well. Left unflushed, it would run after the first direct rectangle
    // and wipe it out.
    rendererPending_ = true;
    const auto& verts = list.vertices();
    const auto& indices = list.indices();
    if (!verts.empty()) {
        if (software_) {
            softwareTriangles_.Begin(verts);
            SDL_GetRendererOutputSize(renderer_, &outWidth_, &outHeight_);
        }
        const bool direct = software_ && target_.data && directQuads_;
        for (const DrawCommand& cmd : list.commands()) {
            if (cmd.indexCount == 0) continue;
            if (cmd.clip.enabled && (cmd.clip.width <= 0 || cmd.clip.height <= 0)) continue;
            const uint32_t* idx = indices.data() + cmd.firstIndex;
            if (!direct) {
                if (!DrawThroughRenderer(cmd, idx, cmd.indexCount, list)) break;
                continue;
            }
            // Rectangles go straight into the target, runs of anything else to the
            // renderer, in order; triangles with no opacity at any corner change nothing and are
            // left out (an invisible full-screen catcher of touches costs nothing then).
            const uint8_t* px = PixelsFor(cmd.texture, cmd.material);
            const TexelSource texels =
                px ? TexelSource{px, cmd.texture->width(), cmd.texture->height()} : TexelSource{};
            rest_.clear();
            bool ok = true;
            size_t i = 0;
            const size_t count = cmd.indexCount - cmd.indexCount % 3;
            while (i < count && ok) {
                const uint32_t* t = idx + i;
                // The bounds come first because the colours are read through these indices. A
                // triangle with an index out of range is not skipped here; Match would refuse it
                // too, and it ends up in rest_.
                if (t[0] < verts.size() && t[1] < verts.size() && t[2] < verts.size() &&
                    verts[t[0]].color.a == 0 && verts[t[1]].color.a == 0 && verts[t[2]].color.a == 0) {
                    i += 3;
                    continue;
                }
                SoftwareQuad quad;
                // Two triangles are tried as a rectangle; on a miss only the first is set aside,
                // so a rectangle that starts at the next triangle is still found.
                if (i + 6 <= count && SoftwareQuad::Match(verts.data(), verts.size(), t, &quad)) {
                    // Triangles gathered so far come before this rectangle in the list, so they
                    // are drawn and flushed first. In an unbroken run of rectangles only the first
                    // one flushes.
                    ok = DrawThroughRenderer(cmd, rest_.data(), rest_.size(), list);
                    rest_.clear();
                    if (rendererPending_) {
                        SDL_RenderFlush(renderer_);
                        rendererPending_ = false;
                    }
                    DrawSoftwareQuad(quad, texels, target_, cmd.clip, cmd.blend);
                    i += 6;
                } else {
                    rest_.insert(rest_.end(), t, t + 3);
                    i += 3;
                }
            }
            // Triangles after the last rectangle are still in rest_ at this point.
            if (!ok || !DrawThroughRenderer(cmd, rest_.data(), rest_.size(), list)) break;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (frame_ - it->second.lastUsedFrame > kEvictAfterFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
