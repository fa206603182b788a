/*
 * Turns one cell of the picture grid into a quad that a shared material can draw. BuildPiece works
 * out the edge slices, the covered region and the picture window, and OnPopulateMesh later copies
 * them into the vertices. Because the piece's identity travels in the vertices, graphics for
 * different cells can use the same material. Code that changes the three vectors directly has to
 * call Refresh, or the old mesh stays.
 */
#include "board/core/JigsawPieceGraphic.h"

#include <cmath>
#include <string>

#include "engine/core/Debug.h"

namespace tessavel {

void JigsawPieceGraphic::SetGameTexture(engine::Texture2D* texture) {
    m_GameTexture = texture;
    SetMaterialDirty();
}

const engine::ITexture* JigsawPieceGraphic::mainTexture() const {
    if (engine::Texture2D* texture = m_GameTexture.get()) return texture;
    return &engine::PixelTexture::White();
}

// Position and uv0 differ from corner to corner, while uv1 to uv3 are the same on all four, so
// interpolation across the quad hands the shader constant values.
void JigsawPieceGraphic::AddVert(engine::VertexHelper& vh, engine::Vector2 position,
                                 engine::Vector2 uv) const {
    engine::UIVertex v;
    v.position = engine::Vector3(position.x, position.y, 0.0f);
    v.color = engine::Color32(color_);
    v.uv0 = uv;
    v.uv1 = sliceIndices;
    v.uv2 = activeRegion;
    v.uv3 = gameRect;
    vh.AddVert(v);
}

void JigsawPieceGraphic::OnPopulateMesh(engine::VertexHelper& vh) {
    vh.Clear();
    engine::Rect r = GetPixelAdjustedRect();
    // Corners run bottom left, top left, top right, bottom right; the two triangles share the
    // diagonal from 0 to 2.
    AddVert(vh, {r.xMin(), r.yMin()}, {0, 0});
    AddVert(vh, {r.xMin(), r.yMin() + r.height}, {0, 1});
    AddVert(vh, {r.xMin() + r.width, r.yMin() + r.height}, {1, 1});
    AddVert(vh, {r.xMin() + r.width, r.yMin()}, {1, 0});
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

int JigsawPieceGraphic::TypeToIndex(int t) {
    switch (t) {
        case 1:
            return 1;
        case 2:
            return 2;
        case -1:
            return 3;
        case -2:
            return 4;
        default:
            return 0;
    }
}

void JigsawPieceGraphic::BuildPiece(int columnCount, int rowCount, int col, int row, int up, int down,
                                    int left, int right, float gameTexW, float gameTexH, float pieceW,
                                    float pieceH) {
    if (columnCount < 1 || rowCount < 1 || col < 0 || row < 0 || col >= columnCount || row >= rowCount) {
        engine::Debug::LogError("BuildPiece: cell (" + std::to_string(col) + ", " + std::to_string(row) +
                                ") is not in a grid of " + std::to_string(columnCount) + " x " +
                                std::to_string(rowCount));
        return;
    }
    float a = std::floor(gameTexW / float(columnCount));
    float b = std::floor(gameTexH / float(rowCount));
    bool horizontalEdge = col == 0 || col + 1 == columnCount;
    bool verticalEdge = row == 0 || row + 1 == rowCount;

    // A slice spans one and a half cells: the cell plus a quarter cell on both sides for tabs. On
    // the picture's border the outer quarter has no picture, which is 1/6 of the slice. With
    // pieceW 180, column 0 starts at 30 and is 150 wide, and the last of several columns starts at
    // 0 and is 150 wide.
    activeRegion.x = col == 0 ? pieceW / 6.0f : 0.0f;
    activeRegion.y = row == 0 ? pieceH / 6.0f : 0.0f;
    activeRegion.z = horizontalEdge ? pieceW * 5.0f / 6.0f : pieceW;
    activeRegion.w = verticalEdge ? pieceH * 5.0f / 6.0f : pieceH;

    gameRect.x = horizontalEdge ? 1.25f * a : 1.5f * a;
    gameRect.y = verticalEdge ? 1.25f * b : 1.5f * b;
    // The last column and row are anchored to the picture's far edges, so the pixels lost by
    // rounding the cell size down fall to their windows; that test comes first for a 1-wide grid.
    if (col + 1 == columnCount)
        gameRect.z = gameTexW - 1.25f * a;
    else if (col == 0)
        gameRect.z = 0.0f;
    else
        gameRect.z = a * float(col) - 0.25f * a;
    if (row + 1 == rowCount)
        gameRect.w = gameTexH - 1.25f * b;
    else if (row == 0)
        gameRect.w = 0.0f;
    else
        gameRect.w = b * float(row) - 0.25f * b;

    // Each side owns a block of five slices: up 0-4, down 5-9, left 10-14, right 15-19. Edges up
    // 1, down -2, left 0, right 2 give 1, 9, 10, 17.
    sliceIndices = engine::Vector4(float(TypeToIndex(up)), float(5 + TypeToIndex(down)),
                                   float(10 + TypeToIndex(left)), float(15 + TypeToIndex(right)));
    SetVerticesDirty();
}

void JigsawPieceGraphic::CopyFrom(const JigsawPieceGraphic& from) {
    SetMaterial(from.material());
    sliceIndices = from.sliceIndices;
    activeRegion = from.activeRegion;
    gameRect = from.gameRect;
    SetVerticesDirty();
}

}  // namespace tessavel
