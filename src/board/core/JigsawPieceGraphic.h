#pragma once
// A grid piece's image in shader mode: one quad whose vertices carry which piece of the picture it
// is (the edge slices, the part of the quad over the picture and the picture window), drawn by the
// level's shared piece material (PieceMaterial). The same graphic draws piece shadows and tray
// cells. It owns none of the picture, the unit array or the material.
#include "engine/assets/Texture2D.h"
#include "engine/core/Vector.h"
#include "engine/ui/Graphic.h"

namespace tessavel {

class JigsawPieceGraphic : public engine::Graphic {
public:
    // Connector shapes per side and sign: types 1, 2 and -1, -2; with the straight edge, five
    // slices per side.
    static constexpr int portCountPerDir = 2;

    // Slice index in the unit array of the up, down, left and right edge.
    engine::Vector4 sliceIndices;
    // x offset, y offset, width and height of the part of the quad over the picture, in slice pixels.
    engine::Vector4 activeRegion;
    // Width, height, left and bottom of the source window in the picture, in picture pixels.
    engine::Vector4 gameRect;

    engine::Texture2D* gameTexture() const { return m_GameTexture.get(); }
    // Marks the material dirty, so the new picture is bound.
    void SetGameTexture(engine::Texture2D* texture);
    // The picture, or the engine's white texture without one.
    const engine::ITexture* mainTexture() const override;

    // The quad is rebuilt before the next draw.
    void Refresh() { SetVerticesDirty(); }
    void AddVert(engine::VertexHelper& vh, engine::Vector2 position, engine::Vector2 uv) const;
    // Fills the three vectors for cell (col, row) of a columnCount x rowCount grid with the given
    // edge types; gameTexW/H is the picture's size, pieceW/H the unit array's slice size. A grid
    // without cells or a cell outside it is refused (logged) and leaves the vectors as they were.
    void BuildPiece(int columnCount, int rowCount, int col, int row, int up, int down, int left, int right,
                    float gameTexW, float gameTexH, float pieceW, float pieceH);
    // The slice offset of an edge type: 0 -> 0, 1 -> 1, 2 -> 2, -1 -> 3, -2 -> 4; an unknown type
    // draws as a straight edge.
    static int TypeToIndex(int t);
    // Takes the other graphic's material and vectors, not its picture.
    void CopyFrom(const JigsawPieceGraphic& from);

protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override;

private:
    engine::Ref<engine::Texture2D> m_GameTexture;
};

}  // namespace tessavel
