#pragma once
// The story map's cover pictures: for every chapter a landscape before decoration (faded, dusty)
// and after it (in full colour with bunting and flowers), keyed by the chapter's developer scene
// id. The shipped chapters' covers go into the content folder (contentgen), the others into the
// chapter's cover bundle (bundlegen).
#include <string>

#include "engine/assets/TextureFormat.h"

namespace contentgen {

// Drawn at the size the map's card shows them over 1.25 (the card's picture is 860 x 452).
inline constexpr int kCoverWidth = 720;
inline constexpr int kCoverHeight = 378;

engine::PixelImage RenderStoryCover(int developerSceneId, bool decorated);
// "Res/Textures/NotAtlas/StoryScrollMap/SceneOld_<id>" or "…/SceneNew_<id>", without extension.
std::string StoryCoverPath(int developerSceneId, bool decorated);

}  // namespace contentgen
