#pragma once
// Grid piece mask atlases ("Mask/<id>"): every piece of a difficulty's grid cut to its outline and
// lit, one square cell of 1.5 picture cells per piece, for the CPU piece-atlas compose. The
// outlines are those of TabProfiles, so these pieces and the unit arrays' pieces have one shape.
#include <string>
#include <vector>

#include "board/core/GridTemplate.h"
#include "engine/assets/ImageCodec.h"
#include "engine/assets/TextureFormat.h"

namespace contentgen::maskatlas {

// The atlas side of a shipped grid difficulty; 0 for any other id.
int AtlasSide(int difficultyId);
// The side of the little atlas "Mask/<id>_little" of the grids 3, 4 and 6 (2040); 0 for any other id.
int LittleAtlasSide(int difficultyId);

// The atlas of a columns x rows grid with the edge kinds of `cells` (gridtemplate::Cells), side x
// side pixels with rows from the top as an image holds them; cell (x, y) counts from the bottom
// left. Red is the coverage (anti-aliased), green a highlight along the upper-left rim, blue a
// shade along the lower-right rim, alpha 255; pixels past the last whole cell are (0, 0, 0, 255).
// Empty for counts or a side below 1, or cells that do not cover the grid.
engine::PixelImage Render(const std::vector<tessavel::gridtemplate::Cell>& cells, int columns, int rows,
                          int side);

// A PNG at zlib's fastest level: the atlases are large and mostly flat. The same image always
// gives the same bytes.
engine::EncodeResult EncodeFastPng(const engine::PixelImage& image);

struct AtlasFile {
    std::string path;  // "Mask/<id>.png" or "Mask/<id>_little.png"
    engine::EncodeResult png;
};
// The atlas of a shipped difficulty, drawn from the edges of its template "Config/Mask/<id>"; with
// `little`, its little atlas (an error for a difficulty without one).
AtlasFile Build(const tessavel::gridtemplate::Difficulty& difficulty, bool little = false);

}  // namespace contentgen::maskatlas
