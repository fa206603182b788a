/*
 * Implements the backend that only counts and the one that draws into memory. The offscreen one
 * stacks three objects, a surface, a software renderer on it and a drawer using both; Render()
 * goes through the drawer, while ReadPixel() and SavePng() read the surface directly.
 */
#include "engine/render/RenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/render/SdlDrawer.h"

namespace engine {

void NullBackend::Render(const DrawList& list) {
    ++frames_;
    commands_ = list.commands().size();
    indices_ = list.indices().size();
}

OffscreenBackend::OffscreenBackend(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)) {
    // RGBA32 means the bytes lie as R, G, B, A in memory on any byte order, which ReadPixel relies
    // on.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        Debug::LogError(std::string("cannot make an offscreen surface: ") + SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        Debug::LogError(std::string("cannot make the software renderer: ") + SDL_GetError());
        return;
    }
    drawer_ = std::make_unique<SdlDrawer>(renderer_, surface_);
}

OffscreenBackend::~OffscreenBackend() {
    // Released in reverse order of creation, because the drawer uses the renderer and the renderer
    // draws into the surface.
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenBackend::Render(const DrawList& list) {
    if (!drawer_) return;
    drawer_->Draw(list);
    // SDL may batch draw calls; flushing makes the pixels reach the surface before they are read.
    SDL_RenderFlush(renderer_);
    ++frames_;
}

void OffscreenBackend::SetDirectQuads(bool on) {
    if (drawer_) drawer_->SetDirectQuads(on);
}

size_t OffscreenBackend::uploadedTextureCount() const {
    return drawer_ ? drawer_->uploadedTextureCount() : 0;
}

Color32 OffscreenBackend::ReadPixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    // Rows are pitch bytes apart, which may exceed width * 4: with pitch 48, pixel (3, 2) starts
    // at byte 108.
    const uint8_t* row = static_cast<const uint8_t*>(surface_->pixels) + size_t(y) * size_t(surface_->pitch);
    const uint8_t* p = row + size_t(x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

bool OffscreenBackend::SavePng(const std::string& path) const {
    if (!surface_) {
        Debug::LogError("no offscreen frame to save");
        return false;
    }
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        Debug::LogError("cannot write " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
