#pragma once
// The authoring layout of a shaped-piece template: one RawImage per piece, at its image cell and
// of its window's size, carrying its links and border flags in a RoundData. Exporting such a layout
// gives back the template, so `--demo round-mask-author ID --out DIR` shows a shipped template
// and writes it again into DIR.
#include <functional>
#include <memory>
#include <string>

#include "gamedata/board/templates/PieceMaskData.h"

namespace engine {
class RectTransform;
class Texture2D;
class Transform;
}  // namespace engine

namespace tessavel {

// "MaskForRound/<folder>/<Id>": "Base" for ids beginning A1-A3 ... D1-D3 at every difficulty,
// "Common1" for A4-D4 at difficulties 1 and 2, else the difficulty's own folder.
std::string RoundMaskKey(int difficulty, const std::string& id);

// The layout's width: the template's pictures are 1024 / Scale wide. 0 for an empty table.
int RoundLayoutSize(const PieceMaskTableForRound& table);

// A texture named after the piece; null for a plain white one of the piece's size.
using RoundPieceTexture = std::function<std::shared_ptr<engine::Texture2D>(const PieceMaskDataForRound&)>;

// The layout's root (a square RectTransform of RoundLayoutSize, centred in `parent`), with the
// pieces in the order of their image cells.
engine::RectTransform* BuildRoundMaskLayout(engine::Transform* parent, const PieceMaskTableForRound& table,
                                            const RoundPieceTexture& texture = nullptr);

// The piece's mask from the asset store, tinted so that neighbours differ; a plain tint of the
// piece's size when the mask is missing (logged).
std::shared_ptr<engine::Texture2D> RoundPieceDisplayTexture(int difficulty, const PieceMaskDataForRound& t);

// The demo: a canvas, the template of `difficulty` loaded through the game's loader, its layout,
// and the export into `outFolder`. `done` gets whether the file was written.
void BuildRoundMaskAuthorDemo(int difficulty, std::string outFolder, std::function<void(bool written)> done);

}  // namespace tessavel
