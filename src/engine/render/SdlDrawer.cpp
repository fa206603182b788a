#include "engine/render/SdlDrawer.h"

#include <SDL.h>

#include <cmath>
#include <vector>

#include "engine/core/Debug.h"

namespace engine {

namespace {
constexpr int64_t kEvictAfterFrames = 300;

bool NeedsCpuEffect(const Material& m) {
    return m.effect == MaterialEffect::Grey || m.effect == MaterialEffect::AlphaClip;
}
}  // namespace

SdlDrawer::SdlDrawer(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    software_ =
        renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlDrawer::~SdlDrawer() {
    for (auto& [k, c] : cache_)
        if (c.texture) SDL_DestroyTexture(c.texture);
}

SDL_Texture* SdlDrawer::TextureFor(const ITexture* tex, const Material& m) {
    if (!tex || !tex->pixels() || tex->width() <= 0 || tex->height() <= 0) return nullptr;
    int effect = NeedsCpuEffect(m) ? int(m.effect) : 0;
    int amount = effect ? int(std::lround(Mathf::Clamp01(m.EffectAmount()) * 1000)) : 0;
    Key key{tex->textureId(), effect, amount};
    Cached& c = cache_[key];
    c.lastUsedFrame = frame_;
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
            cache_.erase(key);
            return nullptr;
        }
        SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
        c.width = tex->width();
        c.height = tex->height();
    }
    const uint8_t* src = tex->pixels();
    std::vector<uint8_t> converted;
    if (effect) {
        size_t n = size_t(tex->width()) * size_t(tex->height()) * 4;
        converted.assign(src, src + n);
        float k = amount / 1000.0f;
        for (size_t i = 0; i < n; i += 4) {
            uint8_t* p = &converted[i];
            if (effect == int(MaterialEffect::Grey)) {
                float l = 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
                for (int ch = 0; ch < 3; ++ch) p[ch] = uint8_t(std::lround(p[ch] + (l - p[ch]) * k));
            } else if (p[3] < k * 255.0f) {
                p[0] = p[1] = p[2] = p[3] = 0;
            }
        }
        src = converted.data();
    }
    SDL_UpdateTexture(c.texture, nullptr, src, tex->width() * 4);
    c.version = tex->version();
    return c.texture;
}

void SdlDrawer::Draw(const DrawList& list) {
    ++frame_;
    Color32 bg(list.clearColor);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
    SDL_RenderClear(renderer_);
    const auto& verts = list.vertices();
    const auto& indices = list.indices();
    if (!verts.empty()) {
        int stride = int(sizeof(DrawVertex));
        int outWidth = 0, outHeight = 0;
        if (software_) {
            softwareTriangles_.Begin(verts);
            SDL_GetRendererOutputSize(renderer_, &outWidth, &outHeight);
        }
        for (const DrawCommand& cmd : list.commands()) {
            if (cmd.indexCount == 0) continue;
            if (cmd.clip.enabled) {
                if (cmd.clip.width <= 0 || cmd.clip.height <= 0) continue;
                SDL_Rect r{cmd.clip.x, cmd.clip.y, cmd.clip.width, cmd.clip.height};
                SDL_RenderSetClipRect(renderer_, &r);
            } else {
                SDL_RenderSetClipRect(renderer_, nullptr);
            }
            SDL_BlendMode blend = cmd.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
            SDL_SetRenderDrawBlendMode(renderer_, blend);
            SDL_Texture* tex = TextureFor(cmd.texture, cmd.material);
            if (tex) SDL_SetTextureBlendMode(tex, blend);
            bool failed = false;
            if (software_) {
                ClipRect target = cmd.clip.enabled ? cmd.clip : ClipRect{true, 0, 0, outWidth, outHeight};
                int texWidth = 0, texHeight = 0;
                if (tex) SDL_QueryTexture(tex, nullptr, nullptr, &texWidth, &texHeight);
                softwareTriangles_.Prepare(indices.data() + cmd.firstIndex, cmd.indexCount, texWidth,
                                           texHeight, target);
                const std::vector<DrawVertex>& sv = softwareTriangles_.vertices();
                for (const SoftwareTriangles::Run& run : softwareTriangles_.runs())
                    if (!failed)
                        failed = SDL_RenderGeometryRaw(renderer_, tex, &sv[0].position.x, stride,
                                                       reinterpret_cast<const SDL_Color*>(&sv[0].color),
                                                       stride, &sv[0].uv.x, stride, int(sv.size()),
                                                       softwareTriangles_.indices().data() + run.first,
                                                       int(run.count), 4) != 0;
            } else {
                failed = SDL_RenderGeometryRaw(renderer_, tex, &verts[0].position.x, stride,
                                               reinterpret_cast<const SDL_Color*>(&verts[0].color), stride,
                                               &verts[0].uv.x, stride, int(verts.size()),
                                               indices.data() + cmd.firstIndex, int(cmd.indexCount), 4) != 0;
            }
            if (failed) {
                Debug::LogError(std::string("drawing failed: ") + SDL_GetError());
                break;
            }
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
