#pragma once
// The story map's cover pictures: for every chapter a landscape before decoration (faded, dusty)
// and after it (in full colour with bunting and flowers), keyed by the chapter's developer scene
// id. The shipped chapters' covers go into the content folder (contentgen), the others into the
// chapter's cover bundle (bundlegen).
#include <string>

#include "engine/assets/TextureFormat.h"

namespace contentgen {

inline constexpr int kCoverWidth = 320;
inline constexpr int kCoverHeight = 168;

engine::PixelImage RenderStoryCover(int developerSceneId, bool decorated);
// "Res/Textures/NotAtlas/StoryScrollMap/SceneOld_<id>" or "…/SceneNew_<id>", without extension.
std::string StoryCoverPath(int developerSceneId, bool decorated);

}  // namespace contentgen
