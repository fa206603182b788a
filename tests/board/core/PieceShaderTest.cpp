// The piece shader on the CPU: pieces cut from a picture with the generated unit arrays, drawn on
// the offscreen backend (or the null one) and compared with the picture they came from.
#include "board/core/PieceShader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/core/GridTemplate.h"
#include "board/core/JigsawMain.h"
#include "board/core/JigsawPieceGraphic.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace tessavel {
namespace {

using engine::Color32;
using engine::Vector2;

const Color32 kBackground(255, 0, 255, 255);

// A picture with different colours at every corner (so flipped rows or columns show) and some
// texture, smooth enough that resampling changes it little.
engine::PixelImage MakePicture(int w, int h) {
    engine::PixelImage image = engine::PixelImage::Blank(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = image.data.data() + (size_t(y) * w + x) * 4;
            p[0] = uint8_t(40 + 180 * x / w);
            p[1] = uint8_t(40 + 180 * y / h);
            p[2] = uint8_t(128 + 90 * std::sin(x * 0.05) * std::cos(y * 0.07));
            p[3] = 255;
        }
    return image;
}

int Difference(Color32 a, Color32 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

class PieceScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::UISystem::Instance().ResetForTests();
        engine::UISystem::Instance().Install();
        store.AddRoot(std::string(TESSAVEL_BINARY_DIR) + "/content");
        engine::Texture2DArray::RegisterAssetLoader(store);
        main = engine::GameObject::Create("Jigsaw")->AddComponent<JigsawMain>();
    }
    void TearDown() override {
        JigsawMain::ResetForTests();
        engine::UISystem::Instance().ResetForTests();
    }

    // Screen, canvas and picture of w x h pixels; the unit array of `slices` pixels.
    void Stage(int w, int h, int slices, bool offscreen = true) {
        engine::Screen::SetSize(w, h);
        if (offscreen) {
            auto backend = std::make_unique<engine::OffscreenBackend>(w, h);
            this->offscreen = backend.get();
            ASSERT_TRUE(backend->valid());
            engine::UISystem::Instance().SetBackend(std::move(backend));
        } else {
            engine::UISystem::Instance().SetBackend(std::make_unique<engine::NullBackend>());
        }
        engine::UISystem::Instance().SetClearColor(engine::Color(kBackground));
        auto* canvasObject = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        canvas = static_cast<engine::RectTransform*>(canvasObject->transform());
        picturePixels = MakePicture(w, h);
        picture = engine::Texture2D::FromImage(picturePixels);
        unitArray = store.Load<engine::Texture2DArray>("TemplateUnit/UnitArray_" + std::to_string(slices));
        ASSERT_TRUE(unitArray) << slices;
        material = main->CreateSharedMat(picture.get(), unitArray.get());
        ASSERT_TRUE(material);
    }

    // The piece of `cell` on a columns x rows board, at home: its 1.5-cell quad centred on the cell.
    JigsawPieceGraphic* Place(const gridtemplate::Cell& cell, int columns, int rows) {
        float a = std::floor(float(picture->width()) / columns),
              b = std::floor(float(picture->height()) / rows);
        // The last column and row are anchored to the picture's far edges.
        float left = cell.x + 1 == columns ? picture->width() - a : a * cell.x;
        float bottom = cell.y + 1 == rows ? picture->height() - b : b * cell.y;
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Piece", canvas);
        auto* rt = static_cast<engine::RectTransform*>(go->transform());
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta({1.5f * a, 1.5f * b});
        rt->SetAnchoredPosition({left - 0.25f * a, bottom - 0.25f * b});
        auto* g = go->AddComponent<JigsawPieceGraphic>();
        g->SetGameTexture(picture.get());
        g->SetMaterial(material->material());
        g->BuildPiece(columns, rows, cell.x, cell.y, cell.up, cell.down, cell.left, cell.right,
                      float(picture->width()), float(picture->height()), float(unitArray->width()),
                      float(unitArray->height()));
        return g;
    }

    // The picture's pixel at screen pixel (x, row from the top): the screen is the picture.
    Color32 PictureAt(int x, int row) const {
        const uint8_t* p = picturePixels.data.data() + (size_t(row) * picturePixels.width + x) * 4;
        return Color32(p[0], p[1], p[2], p[3]);
    }
    // The screen at a point in picture coordinates (y up).
    Color32 ScreenAt(float x, float y) const {
        return offscreen->ReadPixel(int(std::floor(x)), picture->height() - 1 - int(std::floor(y)));
    }
    Color32 PictureAtUp(float x, float y) const {
        return PictureAt(int(std::floor(x)), picture->height() - 1 - int(std::floor(y)));
    }
    void Save(const std::string& name) const {
        if (const char* dir = std::getenv("TESSAVEL_SCREENSHOT_DIR"))
            offscreen->SavePng(std::string(dir) + "/" + name);
    }
    const ShaderAtlas& Atlas() const { return material->shader().atlas(); }

    engine::testing::FrameStepper frames;
    engine::AssetStore store;
    JigsawMain* main = nullptr;
    engine::OffscreenBackend* offscreen = nullptr;
    engine::RectTransform* canvas = nullptr;
    engine::PixelImage picturePixels;
    std::unique_ptr<engine::Texture2D> picture;
    std::shared_ptr<engine::Texture2DArray> unitArray;
    std::shared_ptr<PieceMaterial> material;
};

TEST_F(PieceScene, TheUnitArraysAreStripsOfTwentySlices) {
    for (int size : {256, 192}) {
        auto array = store.Load<engine::Texture2DArray>("TemplateUnit/UnitArray_" + std::to_string(size));
        ASSERT_TRUE(array) << size;
        EXPECT_EQ(array->width(), size);
        EXPECT_EQ(array->height(), size);
        EXPECT_EQ(array->depth(), 20);
    }
}

TEST_F(PieceScene, TheCutPiecesOfABoardReassembleThePicture) {
    Stage(600, 600, 192);
    std::vector<gridtemplate::Cell> cells = gridtemplate::Cells(6, 6, 0x6a1d);
    std::vector<JigsawPieceGraphic*> pieces;
    for (const auto& cell : cells) pieces.push_back(Place(cell, 6, 6));
    frames.Step();
    Save("board6x6.png");
    std::vector<Color32> onMagenta;
    for (int row = 0; row < 600; ++row)
        for (int x = 0; x < 600; ++x) onMagenta.push_back(offscreen->ReadPixel(x, row));
    engine::UISystem::Instance().SetClearColor(engine::Color(0, 1, 0, 1));
    frames.Step();

    // A pixel that changes with the background is not fully covered by the pieces.
    double worstUncovered = 0;
    long uncovered = 0, covered = 0, faithful = 0;
    for (int row = 0; row < 600; ++row)
        for (int x = 0; x < 600; ++x) {
            Color32 onGreen = offscreen->ReadPixel(x, row);
            double open = Difference(onGreen, onMagenta[size_t(row) * 600 + x]) / 255.0;
            worstUncovered = std::max(worstUncovered, open);
            uncovered += open > 0.3;
            if (open > 0.02) continue;
            ++covered;
            faithful += Difference(onGreen, PictureAt(x, row)) <= 12;
        }
    // Where two outlines meet, each piece covers part of a pixel, so a little background shows
    // through; a gap between neighbours would show it fully along whole edges.
    EXPECT_LT(worstUncovered, 0.75);
    EXPECT_LT(uncovered, 600 * 600 / 1000);
    EXPECT_GT(covered, 600 * 600 * 95 / 100);
    // The backend may sample a piece's texels a pixel off (the picture's texture moves about six
    // levels a pixel at most); a piece cut from the wrong window differs by far more.
    EXPECT_GT(double(faithful) / double(covered), 0.995) << faithful << " of " << covered;

    // One cell per piece, composed once, in an atlas of about 2.25 pictures.
    EXPECT_EQ(Atlas().cellCount(), 36);
    EXPECT_EQ(Atlas().composedCount(), 36);
    EXPECT_LE(double(Atlas().width()) * Atlas().height(), 2.25 * 600 * 600 * 1.01);
    EXPECT_EQ(Atlas().bytes(), size_t(Atlas().width()) * size_t(Atlas().height()) * 4);
    frames.Step();
    EXPECT_EQ(Atlas().composedCount(), 36);
}

TEST_F(PieceScene, OnePieceAloneIsOpaqueInsideItsOutlineAndTransparentOutside) {
    Stage(600, 600, 192);
    std::vector<gridtemplate::Cell> cells = gridtemplate::Cells(6, 6, 0x6a1d);
    const gridtemplate::Cell& cell = cells[3 * 6 + 2];  // (2, 3)
    Place(cell, 6, 6);
    frames.Step();
    Save("piece_2_3.png");
    const float a = 100, x0 = a * cell.x, y0 = a * cell.y;
    // Inside the cell, away from the edges: the picture.
    for (float fx : {0.3f, 0.5f, 0.7f})
        for (float fy : {0.3f, 0.5f, 0.7f})
            EXPECT_LE(Difference(ScreenAt(x0 + fx * a, y0 + fy * a), PictureAtUp(x0 + fx * a, y0 + fy * a)),
                      8);
    // The quad's corners lie outside every outline.
    for (auto [fx, fy] :
         {std::pair{-0.2f, -0.2f}, std::pair{1.2f, -0.2f}, std::pair{-0.2f, 1.2f}, std::pair{1.2f, 1.2f}})
        EXPECT_EQ(ScreenAt(x0 + fx * a, y0 + fy * a), kBackground) << fx << " " << fy;
    // Mid-edge, a seventh of a cell out and in: a tab shows outside, a hole cuts inside.
    struct Edge {
        int type;
        Vector2 out, in;  // in cells from the cell's corner
    } edges[] = {{cell.up, {0.5f, 1.15f}, {0.5f, 0.85f}},
                 {cell.down, {0.5f, -0.15f}, {0.5f, 0.15f}},
                 {cell.left, {-0.15f, 0.5f}, {0.15f, 0.5f}},
                 {cell.right, {1.15f, 0.5f}, {0.85f, 0.5f}}};
    for (const Edge& e : edges) {
        float ox = x0 + e.out.x * a, oy = y0 + e.out.y * a, ix = x0 + e.in.x * a, iy = y0 + e.in.y * a;
        if (e.type > 0) {
            EXPECT_LE(Difference(ScreenAt(ox, oy), PictureAtUp(ox, oy)), 8) << "tab " << e.type;
        } else {
            EXPECT_EQ(ScreenAt(ox, oy), kBackground) << "edge " << e.type;
        }
        if (e.type < 0) {
            EXPECT_EQ(ScreenAt(ix, iy), kBackground) << "hole " << e.type;
        } else {
            EXPECT_LE(Difference(ScreenAt(ix, iy), PictureAtUp(ix, iy)), 8) << "edge " << e.type;
        }
    }
}

TEST_F(PieceScene, SampledCellsOfALargeBoardShowTheirPartOfThePicture) {
    Stage(1000, 1000, 192);
    std::vector<gridtemplate::Cell> cells = gridtemplate::Cells(25, 25, 0x2525);
    const std::pair<int, int> sampled[] = {{0, 0}, {24, 24}, {12, 7}, {3, 20}, {24, 0}};
    for (auto [col, row] : sampled) Place(cells[size_t(row * 25 + col)], 25, 25);
    frames.Step();
    Save("board25x25_sampled.png");
    const float a = 40;
    for (auto [col, row] : sampled) {
        float x0 = a * col, y0 = a * row;
        for (float f = 0.25f; f <= 0.75f; f += 0.05f)
            for (float g = 0.25f; g <= 0.75f; g += 0.05f)
                EXPECT_LE(Difference(ScreenAt(x0 + f * a, y0 + g * a), PictureAtUp(x0 + f * a, y0 + g * a)),
                          10)
                    << col << ", " << row;
        // Inner corners of the quad are off the piece.
        if (col > 0 && row > 0) {
            EXPECT_EQ(ScreenAt(x0 - 0.2f * a, y0 - 0.2f * a), kBackground);
        }
        if (col < 24 && row < 24) {
            EXPECT_EQ(ScreenAt(x0 + 1.2f * a, y0 + 1.2f * a), kBackground);
        }
    }
    EXPECT_EQ(Atlas().cellCount(), 5);
    EXPECT_LE(double(Atlas().width()) * Atlas().height(), 2.25 * 1000 * 1000 * 1.05);
}

TEST_F(PieceScene, ShadowsShareTheirPieceCellAndTheNullBackendComposesNothing) {
    Stage(600, 600, 256, /*offscreen=*/false);
    std::vector<gridtemplate::Cell> cells = gridtemplate::Cells(6, 6, 7);
    for (const auto& cell : cells) {
        JigsawPieceGraphic* piece = Place(cell, 6, 6);
        auto* shadow = engine::GameObject::CreateWith<engine::RectTransform>("Shadow", canvas)
                           ->AddComponent<JigsawPieceGraphic>();
        static_cast<engine::RectTransform*>(shadow->transform())->SetSizeDelta({150, 150});
        shadow->SetGameTexture(picture.get());
        shadow->CopyFrom(*piece);
    }
    frames.Step();
    EXPECT_EQ(Atlas().cellCount(), 36);
    EXPECT_EQ(Atlas().composedCount(), 0);
    EXPECT_EQ(Atlas().bytes(), 0u);
}

TEST_F(PieceScene, APieceWithoutAPictureDrawsWhite) {
    Stage(600, 600, 192);
    JigsawPieceGraphic* piece = Place(gridtemplate::Cells(6, 6, 3)[14], 6, 6);  // (2, 2)
    piece->SetGameTexture(nullptr);
    frames.Step();
    EXPECT_EQ(ScreenAt(250, 250), Color32(255, 255, 255, 255));
    EXPECT_EQ(Atlas().cellCount(), 0);
}

TEST_F(PieceScene, DestroyingTheMaterialFreesItsAtlas) {
    Stage(600, 600, 192);
    JigsawPieceGraphic* piece = Place(gridtemplate::Cells(6, 6, 3)[14], 6, 6);
    frames.Step();
    EXPECT_LE(Difference(ScreenAt(250, 250), PictureAtUp(250, 250)), 8);
    auto shader = std::dynamic_pointer_cast<PieceShader>(piece->material().shader);
    ASSERT_TRUE(shader);
    EXPECT_GT(shader->atlas().bytes(), 0u);
    material.reset();
    EXPECT_TRUE(shader->released());
    EXPECT_EQ(shader->atlas().bytes(), 0u);
    EXPECT_EQ(shader->atlas().cellCount(), 0);
    frames.Step();
    EXPECT_EQ(ScreenAt(250, 250), kBackground);
    EXPECT_EQ(shader->atlas().bytes(), 0u);
}

TEST_F(PieceScene, ANewPictureIsComposedAgain) {
    Stage(600, 600, 192);
    Place(gridtemplate::Cells(6, 6, 3)[14], 6, 6);
    frames.Step();
    Color32 before = ScreenAt(250, 250);
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            picture->SetPixel(250 + dx, 600 - 1 - 250 + dy, Color32(0, 0, 0, 255));
    picture->Apply();
    frames.Step();
    EXPECT_NE(ScreenAt(250, 250), before);
    EXPECT_LE(Difference(ScreenAt(250, 250), Color32(0, 0, 0, 255)), 40);
}

}  // namespace
}  // namespace tessavel
