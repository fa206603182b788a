#pragma once
// Draws a draw list with an SDL renderer, keeping one SDL texture per picture and effect. Pictures
// are re-uploaded when their version moves on; ones unused for a while are dropped. Effects the
// renderer cannot do (grey, alpha clip, directional fill) are applied to a CPU copy of the pixels, cached with it.
//
// Given the surface a software renderer draws into, it writes rectangles there itself
// (SoftwareQuads.h), straight from the pictures' CPU pixels, leaves out triangles clear at every
// corner and hands the renderer the rest; a picture gets an SDL copy only once one of those needs
// it. The renderer's queue is flushed before each direct write, so the order of drawing holds.
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/SoftwareQuads.h"
#include "engine/render/SoftwareTriangles.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class SdlDrawer {
public:
    // `target`: the RGBA32 surface `renderer` (a software one) draws into, for the direct path.
    explicit SdlDrawer(SDL_Renderer* renderer, SDL_Surface* target = nullptr);
    ~SdlDrawer();
    SdlDrawer(const SdlDrawer&) = delete;
    SdlDrawer& operator=(const SdlDrawer&) = delete;

    // Clears with the list's colour and draws it; the caller presents.
    void Draw(const DrawList& list);
    size_t cachedTextureCount() const { return cache_.size(); }
    // Pictures that hold an SDL copy now (the direct path draws the rest from their own pixels).
    size_t uploadedTextureCount() const;
    // Off: every triangle goes to the renderer, as without a target (tests compare the two).
    void SetDirectQuads(bool on) { directQuads_ = on; }

private:
    struct Cached {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        int64_t lastUsedFrame = 0;
        int width = 0, height = 0;
        // The pixels with a CPU effect applied, kept while the direct path draws from them.
        std::vector<uint8_t> effectPixels;
        uint64_t effectVersion = 0;
    };
    // Texture id, effect, effect amount in 1/1000, and the fill's direction in whole degrees.
    using Key = std::tuple<uint64_t, int, int, int>;
    struct EffectKey {
        int effect = 0, amount = 0, direction = 0;
    };
    Cached* EntryFor(const ITexture* tex, const Material& m, EffectKey* key);
    SDL_Texture* TextureFor(const ITexture* tex, const Material& m);
    // The pixels the direct path samples; null when the picture has none.
    const uint8_t* PixelsFor(const ITexture* tex, const Material& m);
    // Draws `count` indices of `cmd` through the renderer.
    bool DrawThroughRenderer(const DrawCommand& cmd, const uint32_t* indices, size_t count,
                             const DrawList& list);

    SDL_Renderer* renderer_;
    // SDL's software renderer gets its triangles through SoftwareTriangles (see there).
    bool software_ = false;
    SoftwareTriangles softwareTriangles_;
    PixelTarget target_;
    bool directQuads_ = true;
    bool rendererPending_ = false;  // the renderer has queued drawing not yet in the target
    std::vector<uint32_t> rest_;    // a command's triangles left to the renderer
    int outWidth_ = 0, outHeight_ = 0;
    std::map<Key, Cached> cache_;
    int64_t frame_ = 0;
};

}  // namespace engine
