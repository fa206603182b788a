#pragma once
// Draws a draw list with an SDL renderer, keeping one SDL texture per picture and effect. Pictures
// are re-uploaded when their version moves on; ones unused for a while are dropped. Effects the
// renderer cannot do (grey, alpha clip) are applied to a CPU copy of the pixels, cached with it.
#include <cstdint>
#include <map>
#include <tuple>

#include "engine/render/DrawList.h"
#include "engine/render/SoftwareTriangles.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlDrawer {
public:
    explicit SdlDrawer(SDL_Renderer* renderer);
    ~SdlDrawer();
    SdlDrawer(const SdlDrawer&) = delete;
    SdlDrawer& operator=(const SdlDrawer&) = delete;

    // Clears with the list's colour and draws it; the caller presents.
    void Draw(const DrawList& list);
    size_t cachedTextureCount() const { return cache_.size(); }

private:
    struct Cached {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        int64_t lastUsedFrame = 0;
        int width = 0, height = 0;
    };
    using Key = std::tuple<uint64_t, int, int>;  // texture id, effect, effect amount in 1/1000
    SDL_Texture* TextureFor(const ITexture* tex, const Material& m);

    SDL_Renderer* renderer_;
    // SDL's software renderer gets its triangles through SoftwareTriangles (see there).
    bool software_ = false;
    SoftwareTriangles softwareTriangles_;
    std::map<Key, Cached> cache_;
    int64_t frame_ = 0;
};

}  // namespace engine
