/*
 * Checks how JigsawPieceGraphic turns a cell, its four edge types and the picture's size into the
 * vectors its quad carries, and how JigsawMain makes materials for it. BuildPiece fills
 * sliceIndices, activeRegion and gameRect, and GetMesh then repeats them on the vertices as uv1,
 * uv2 and uv3. The picture is kept apart from these: SetGameTexture sets it and CopyFrom leaves it
 * alone. JigsawMain is reached through a static Instance(), so the tests that create one call
 * ResetForTests before they end.
 */
#include "board/core/JigsawPieceGraphic.h"

#include <gtest/gtest.h>

#include <memory>

#include "board/core/JigsawMain.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace tessavel {
namespace {

using engine::Vector2;
using engine::Vector4;

class PieceGraphicTest : public ::testing::Test {
protected:
    // The object is created with a RectTransform because the quad takes its corners from that
    // rect: {300, 240} gives corners 150 and 120 away from a centred pivot.
    JigsawPieceGraphic* MakeGraphic(Vector2 size = {300, 300}) {
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Piece");
        static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta(size);
        return go->AddComponent<JigsawPieceGraphic>();
    }
    std::unique_ptr<engine::Texture2D> Picture(int w, int h) {
        return engine::Texture2D::FromImage(engine::PixelImage::Blank(w, h, engine::Color32(9, 8, 7, 255)));
    }
    std::unique_ptr<engine::Texture2DArray> UnitArray(int size) {
        // The strip is twenty squares high, room for five edge shapes on each of the four sides.
        return engine::Texture2DArray::FromStrip(engine::PixelImage::Blank(size, size * 20));
    }
    engine::testing::FrameStepper frames;
};

TEST_F(PieceGraphicTest, BuildPieceFillsTheVectorsOfTheCell) {
    struct Case {
        const char* what;
        int columns, rows, col, row;
        // With texW 1203 and six columns the cell stays 200 wide and 3 pixels are left over. The
        // last column is set against the right edge, 1203 - 250 = 953, while column 3 keeps 3 *
        // 200 - 50 = 550.
        float texW, texH;
        // activeRegion is x, y, width, height within the slice; gameRect is width, height, x, y
        // within the picture. An inner window is 1.5 cells wide and starts a quarter cell early:
        // column 2 gives 2 * 200 - 50 = 350 and a width of 300. At the frame that quarter is cut
        // off, 50 in the picture and 32 in the slice.
        Vector4 activeRegion, gameRect;
    } cases[] = {
        {"first cell", 6, 6, 0, 0, 1200, 1200, {32, 32, 160, 160}, {250, 250, 0, 0}},
        {"inner cell", 6, 6, 2, 3, 1200, 1200, {0, 0, 192, 192}, {300, 300, 350, 550}},
        {"last cell", 6, 6, 5, 5, 1200, 1200, {0, 0, 160, 160}, {250, 250, 950, 950}},
        {"last column of an uneven width", 6, 6, 5, 2, 1203, 1200, {0, 0, 160, 192}, {250, 300, 953, 350}},
        {"first column of an uneven width", 6, 6, 0, 5, 1203, 1200, {32, 0, 160, 160}, {250, 250, 0, 950}},
        {"inner column of an uneven width", 6, 6, 3, 1, 1203, 1200, {0, 0, 192, 192}, {300, 300, 550, 150}},
    };
    for (const Case& c : cases) {
        auto* g = MakeGraphic();
        g->BuildPiece(c.columns, c.rows, c.col, c.row, 0, 0, 0, 0, c.texW, c.texH, 192, 192);
        EXPECT_EQ(g->activeRegion, c.activeRegion) << c.what;
        EXPECT_EQ(g->gameRect, c.gameRect) << c.what;
        // The window's scale is the same at every cell: 1.5 cells over the whole slice.
        EXPECT_FLOAT_EQ(g->gameRect.x / g->activeRegion.z, 1.5f * 200 / 192) << c.what;
    }
}

// Each side owns five slices in a row: up starts at 0, down at 5, left at 10 and right at 15, and
// the edge type adds its offset. Down -2 gives 5 + 4 = 9, right -1 gives 15 + 3 = 18.
TEST_F(PieceGraphicTest, EdgeTypesPickTheirSlices) {
    struct Case {
        int up, down, left, right;
        Vector4 slices;
    } cases[] = {
        {0, -2, 1, -1, {0, 9, 11, 18}},
        {1, 2, -1, -2, {1, 7, 13, 19}},
        {-1, 0, 2, 0, {3, 5, 12, 15}},
    };
    // One graphic serves all the cases, so each build also has to overwrite the slices of the one
    // before.
    auto* g = MakeGraphic();
    for (const Case& c : cases) {
        g->BuildPiece(6, 6, 2, 3, c.up, c.down, c.left, c.right, 1200, 1200, 192, 192);
        EXPECT_EQ(g->sliceIndices, c.slices) << c.up << " " << c.down << " " << c.left << " " << c.right;
    }
    // Type 7 is no known edge and falls back to the offset of type 0.
    const int offsets[][2] = {{0, 0}, {1, 1}, {2, 2}, {-1, 3}, {-2, 4}, {7, 0}};
    for (const auto& [type, offset] : offsets)
        EXPECT_EQ(JigsawPieceGraphic::TypeToIndex(type), offset) << type;
}

TEST_F(PieceGraphicTest, ACellOutsideTheGridIsRefusedAndKeepsTheLastPiece) {
    auto* g = MakeGraphic();
    g->BuildPiece(6, 6, 2, 3, 1, 1, 1, 1, 1200, 1200, 192, 192);
    Vector4 region = g->activeRegion, window = g->gameRect, slices = g->sliceIndices;
    auto old = engine::Debug::SetSink([](engine::LogType, std::string_view) {});
    // In turn: a grid without columns, a column one past the last of 0 to 5, and a row below zero.
    g->BuildPiece(0, 6, 0, 0, 0, 0, 0, 0, 1200, 1200, 192, 192);
    g->BuildPiece(6, 6, 6, 0, 0, 0, 0, 0, 1200, 1200, 192, 192);
    g->BuildPiece(6, 6, 0, -1, 0, 0, 0, 0, 1200, 1200, 192, 192);
    engine::Debug::SetSink(old);
    EXPECT_EQ(g->activeRegion, region);
    EXPECT_EQ(g->gameRect, window);
    EXPECT_EQ(g->sliceIndices, slices);
}

TEST_F(PieceGraphicTest, TheQuadCarriesTheVectorsOnEveryVertex) {
    auto* g = MakeGraphic({300, 240});
    g->SetColor(engine::Color(1, 0.5f, 0, 1));
    g->BuildPiece(6, 6, 2, 3, 0, -2, 1, -1, 1200, 1200, 192, 192);
    const auto& mesh = g->GetMesh();
    ASSERT_EQ(mesh.vertices().size(), 4u);
    // Two triangles share the diagonal from vertex 0 to vertex 2; the vertices run clockwise from
    // the bottom left.
    EXPECT_EQ(mesh.indices(), (std::vector<uint32_t>{0, 1, 2, 2, 3, 0}));
    // Centred pivot: the rect runs from (-150, -120) to (150, 120).
    const Vector2 positions[] = {{-150, -120}, {-150, 120}, {150, 120}, {150, -120}};
    const Vector2 uvs[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (size_t i = 0; i < 4; ++i) {
        const auto& v = mesh.vertices()[i];
        EXPECT_EQ(Vector2(v.position.x, v.position.y), positions[i]) << i;
        EXPECT_EQ(v.uv0, uvs[i]) << i;
        EXPECT_EQ(v.uv1, Vector4(0, 9, 11, 18)) << i;
        EXPECT_EQ(v.uv2, Vector4(0, 0, 192, 192)) << i;
        EXPECT_EQ(v.uv3, Vector4(300, 300, 350, 550)) << i;
        // The green of 0.5 is 127.5 in bytes and has to be rounded up to 128, not cut to 127.
        EXPECT_EQ(v.color, engine::Color32(255, 128, 0, 255)) << i;
    }
    // Rebuilding the piece rebuilds the quad.
    g->BuildPiece(6, 6, 0, 0, 0, 0, 0, 0, 1200, 1200, 192, 192);
    // The mesh was fetched before this build, so a quad kept from then would still show 300, 300,
    // 350, 550.
    EXPECT_EQ(g->GetMesh().vertices()[3].uv3, Vector4(250, 250, 0, 0));
}

TEST_F(PieceGraphicTest, WithoutAPictureTheGraphicDrawsWhite) {
    auto* g = MakeGraphic();
    EXPECT_EQ(g->gameTexture(), nullptr);
    EXPECT_EQ(g->mainTexture(), &engine::PixelTexture::White());
    auto picture = Picture(60, 60);
    g->SetGameTexture(picture.get());
    EXPECT_EQ(g->mainTexture(), picture.get());
    picture.reset();  // a freed picture is no picture
    // The graphic does not own its picture, so it has to notice by itself that the owner has freed
    // it.
    EXPECT_EQ(g->mainTexture(), &engine::PixelTexture::White());
}

TEST_F(PieceGraphicTest, CopyFromTakesMaterialAndVectorsButNotThePicture) {
    auto* main = engine::GameObject::Create("Jigsaw")->AddComponent<JigsawMain>();
    auto picture = Picture(1200, 1200);
    auto unitArray = UnitArray(192);
    auto material = main->CreateSharedMat(picture.get(), unitArray.get());
    ASSERT_TRUE(material);
    auto* from = MakeGraphic();
    from->SetGameTexture(picture.get());
    from->SetMaterial(material->material());
    from->BuildPiece(6, 6, 5, 5, 2, 0, -1, 0, 1200, 1200, 192, 192);

    auto* unset = MakeGraphic();
    // This graphic never had a BuildPiece of its own, so its vectors and its quad can only come
    // from the copy.
    unset->CopyFrom(*from);
    EXPECT_EQ(unset->gameTexture(), nullptr);
    EXPECT_EQ(unset->material(), material->material());
    EXPECT_EQ(unset->sliceIndices, from->sliceIndices);
    EXPECT_EQ(unset->activeRegion, from->activeRegion);
    EXPECT_EQ(unset->gameRect, from->gameRect);
    EXPECT_EQ(unset->GetMesh().vertices()[0].uv3, from->gameRect);

    auto other = Picture(10, 10);
    auto* kept = MakeGraphic();
    kept->SetGameTexture(other.get());
    kept->CopyFrom(*from);
    // The copy neither clears nor replaces a picture that is already set.
    EXPECT_EQ(kept->gameTexture(), other.get());
    JigsawMain::ResetForTests();
}

TEST_F(PieceGraphicTest, SharedMaterialsCarryThePictureAndTheUnitArray) {
    auto* main = engine::GameObject::Create("Jigsaw")->AddComponent<JigsawMain>();
    main->pieceShader = std::make_shared<Shader>("Piece", engine::Material::Tint(engine::Color::red()));
    auto picture = Picture(1203, 900);
    auto unitArray = UnitArray(256);
    auto first = main->CreateSharedMat(picture.get(), unitArray.get());
    ASSERT_TRUE(first);
    const engine::Material& m = first->material();
    EXPECT_EQ(m.effect, engine::MaterialEffect::Tint);
    EXPECT_EQ(m.name, "Piece");
    EXPECT_EQ(m.GetTexture("_GameTex"), picture.get());
    EXPECT_EQ(m.GetTexture("_UnitArray"), unitArray.get());
    EXPECT_FLOAT_EQ(m.GetFloat("_GameTexW", -1), 1203);
    EXPECT_FLOAT_EQ(m.GetFloat("_GameTexH", -1), 900);
    // The piece size follows the slices of the unit array, 256 here, and not the picture's 1203 x
    // 900.
    EXPECT_FLOAT_EQ(m.GetFloat("_PieceW", -1), 256);
    EXPECT_FLOAT_EQ(m.GetFloat("_PieceH", -1), 256);
    EXPECT_EQ(m.shader.get(), &first->shader());
    // Every call makes a new material, with a shader of its own.
    auto second = main->CreateSharedMat(picture.get(), unitArray.get());
    ASSERT_TRUE(second);
    EXPECT_NE(second->material().shader, first->material().shader);
    EXPECT_EQ(JigsawMain::Instance(), main);

    auto old = engine::Debug::SetSink([](engine::LogType, std::string_view) {});
    // Without a picture or without a unit array no material is made, and the result tests false.
    EXPECT_FALSE(main->CreateSharedMat(nullptr, unitArray.get()));
    EXPECT_FALSE(main->CreateSharedMat(picture.get(), nullptr));
    engine::Debug::SetSink(old);
    JigsawMain::ResetForTests();
}

}  // namespace
}  // namespace tessavel
