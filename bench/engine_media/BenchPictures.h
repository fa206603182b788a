#pragma once
// Pictures for the media benchmarks: photo-like detail (gradients and noise), so that codecs work
// as hard as they do on real level pictures.
#include "engine/assets/TextureFormat.h"

namespace bench {

engine::PixelImage DetailedPicture(int size);
// A jigsaw-like mask: an opaque cell with round tabs and soft edges, transparent around it.
engine::PixelImage PieceMask(int size, int seed);
// How far resident memory rose above its level at the start while `fn` ran, in MiB (Linux: the
// peak counter is reset through /proc/self/clear_refs); negative when it cannot be measured.
double PeakRssRiseMiB(void (*fn)(void*), void* context);

}  // namespace bench
