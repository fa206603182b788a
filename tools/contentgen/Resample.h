#pragma once
// Scaling photographs to level pictures: the centred square of a picture, shrunk with an area
// filter (each output pixel the mean of the source area it covers) or enlarged with a bicubic
// filter, each axis on its own.
#include "engine/assets/TextureFormat.h"

namespace contentgen {

struct SquareRect {
    int x = 0, y = 0, side = 0;
};

// The largest square centred in a width x height picture; odd margins leave the extra pixel on
// the right or bottom.
SquareRect CentredSquare(int width, int height);

// The region (x, y, width, height) of an RGBA32 `source` scaled to outWidth x outHeight RGBA32.
// The region must lie inside the source and every size be positive.
engine::PixelImage ResizeRegion(const engine::PixelImage& source, int x, int y, int width, int height,
                                int outWidth, int outHeight);

// The centred square of an RGBA32 picture scaled to size x size.
engine::PixelImage SquareFit(const engine::PixelImage& source, int size);

}  // namespace contentgen
