/*
 * Runs small pictures and masks through PieceAtlas::Build and checks the composed atlas, from its
 * look on screen to its exact bytes. Build answers through a callback, so the fixture's helper
 * pumps the task queue until the answer arrives. The blit tests need no queue: they call the blit
 * directly and compare its result with ComposePieceAtlas on the same input. Pixel arrays run
 * bottom-up while textures hold rows from the top, so the helpers flip between the two, and grid
 * cells count from the bottom left throughout.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "AtlasFixtures.h"
#include "board/atlas/PieceAtlas.h"
#include "board/atlas/ProcessNormalBigTextureTask.h"
#include "board/atlas/ProcessNormalBigTextureTaskBlit.h"
#include "engine/assets/AssetStore.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UITestSupport.h"
#include "support/TempDir.h"

namespace {

using atlastest::Pixels;
using engine::Color32;
using engine::Texture2D;
using tessavel::PieceAtlas;

// A top-down texture from a bottom-up array.
std::shared_ptr<Texture2D> TextureOf(const Pixels& bottomUp, int side) {
    // Row 0 of the array is the bottom one, so it lands on texture row side - 1; for a side of 36,
    // array row 0 becomes texture row 35.
    auto t = std::make_shared<Texture2D>(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            t->SetPixel(x, side - 1 - y, bottomUp[static_cast<size_t>(y) * side + x]);
    t->Apply(false);
    return t;
}

// The colour of grid cell (x, y), counted from the bottom left.
Color32 CellColour(int x, int y) {
    // Red and blue tell columns apart, green tells rows apart. Cell (2, 1) is (220, 200, 80). The
    // formula fits three columns and two rows; a fourth column would need red 300, which wraps in
    // a uint8_t.
    return {uint8_t(60 + 80 * x), uint8_t(50 + 150 * y), uint8_t(200 - 60 * x), 255};
}

// A side-`side` picture whose cells each have their own colour, rows from the top as a texture holds them.
std::shared_ptr<Texture2D> CellPicture(int side, int rows, int columns) {
    // Cell sizes come from integer division, so the side has to be a multiple of both counts. With
    // side 24, two rows and three columns, a cell is 8 wide and 12 high; texture row 0 gives (24 -
    // 1 - 0) / 12 = 1, the upper grid row.
    auto t = std::make_shared<Texture2D>(side, side);
    for (int top = 0; top < side; ++top)
        for (int x = 0; x < side; ++x)
            t->SetPixel(x, top, CellColour(x / (side / columns), (side - 1 - top) / (side / rows)));
    t->Apply(false);
    return t;
}

// Compares colour only and ignores alpha. Neighbouring cell colours differ by at least 60 in some
// channel, so a tolerance of 3 absorbs rounding without confusing two cells.
bool Near(Color32 a, Color32 b, int tol = 3) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

// Build hands a callback that writes to its own locals, which is why it pumps until that callback
// has run before it returns. It uses EXPECT rather than ASSERT because a fatal assertion cannot be
// used in a function that returns a value. A null result is passed on to the test, which decides
// whether that was the expected answer.
class PieceAtlasBuildTest : public atlastest::TaskQueueTest {
protected:
    // Builds and waits for the answer.
    std::shared_ptr<Texture2D> Build(const engine::ITexture& picture, std::shared_ptr<Texture2D> mask,
                                     int rows, int columns) {
        bool called = false;
        std::shared_ptr<Texture2D> result;
        PieceAtlas::Build(picture, std::move(mask), rows, columns, [&](std::shared_ptr<Texture2D> t) {
            called = true;
            result = std::move(t);
        });
        EXPECT_TRUE(PumpUntil([&] { return called; }));
        return result;
    }
};

TEST_F(PieceAtlasBuildTest, ShowsEachCellWhereARawImageOfItsUvRectLooks) {
    // The picture of side 24 is already two thirds of the mask's 36, so no scaling blurs the cell
    // borders. 36 also divides evenly by both counts, giving atlas cells 12 wide and 18 high.
    constexpr int kRows = 2, kColumns = 3, kMask = 36;
    auto atlas = Build(*CellPicture(24, kRows, kColumns),
                       TextureOf(atlastest::Filled(kMask, {255, 0, 0, 255}), kMask), kRows, kColumns);
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->name(), "GamePieceTexture");
    EXPECT_EQ(atlas->width(), kMask);
    EXPECT_EQ(atlas->height(), kMask);
    EXPECT_EQ(atlas->format(), engine::TextureFormat::RGBA32);
    EXPECT_FALSE(atlas->mipmap());
    EXPECT_EQ(atlas->filterMode(), engine::FilterMode::Trilinear);
    EXPECT_EQ(atlas->wrapMode(), engine::TextureWrapMode::Clamp);

    // One RawImage per cell, laid out as the grid, drawn offscreen at a tenth of the design size.
    uitest::UIFixture ui;
    // A 108 by 192 screen against a 1080 by 1920 reference gives a scale of 0.1, so each 300-unit
    // cell covers 30 pixels.
    engine::Screen::SetSize(108, 192);
    auto* scaler = ui.canvasObject->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    auto backend = std::make_unique<engine::OffscreenBackend>(108, 192);
    // The UI system takes ownership of the backend below, so a plain pointer is kept for reading
    // pixels afterwards.
    engine::OffscreenBackend* offscreen = backend.get();
    ASSERT_TRUE(offscreen->valid());
    engine::UISystem::Instance().SetBackend(std::move(backend));
    engine::UISystem::Instance().SetClearColor(engine::Color::black());
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x) {
            auto* cell = ui.MakeRect("Cell", nullptr, {300.0f * x, 300.0f * y}, {300, 300})
                             ->gameObject()
                             ->AddComponent<engine::RawImage>();
            cell->SetTexture(atlas);
            // The rect is a plain grid fraction with its origin at the bottom left: cell (2, 1)
            // starts at (2/3, 1/2) and is 1/3 wide and 1/2 high.
            cell->SetUvRect(
                engine::Rect(float(x) / kColumns, float(y) / kRows, 1.0f / kColumns, 1.0f / kRows));
        }
    ui.frames.Step();
    // ReadPixel gets rows counted from the top, while the grid counts from the bottom. The centre
    // of cell (0, 1) is therefore read at x 15 and y 192 - 45 = 147.
    auto centreOf = [&](int x, int y) { return offscreen->ReadPixel(30 * x + 15, 192 - (30 * y + 15)); };
    EXPECT_TRUE(Near(centreOf(0, 0), CellColour(0, 0))) << "the bottom left cell";
    EXPECT_TRUE(Near(centreOf(kColumns - 1, kRows - 1), CellColour(kColumns - 1, kRows - 1)))
        << "the top right cell";
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x)
            EXPECT_TRUE(Near(centreOf(x, y), CellColour(x, y))) << x << ", " << y;
}

TEST_F(PieceAtlasBuildTest, GivesTheMaskBackToTheStoreBeforeComposing) {
    engine::testing::TempDir dir;
    std::filesystem::create_directories(dir / "Mask");
    const auto png = TextureOf(atlastest::Filled(36, {255, 0, 0, 255}), 36)->EncodeToPNG();
    ASSERT_TRUE(png.ok());
    // The stream is a temporary that closes at the end of this statement, so the whole PNG is on
    // disk before the store loads it.
    std::ofstream(dir / "Mask/905.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.bytes.data()), std::streamsize(png.bytes.size()));
    engine::AssetStore& store = engine::AssetStore::Instance();
    Texture2D::RegisterAssetLoader(store);
    store.AddRoot(dir.path());
    auto mask = store.Load<Texture2D>("Mask/905");
    ASSERT_TRUE(mask);
    ASSERT_EQ(store.RefCount("Mask/905", engine::AssetType::Texture), 1);
    // A weak pointer observes the texture without keeping it alive, so it can show whether the
    // last owner has gone.
    std::weak_ptr<Texture2D> watch = mask;

    bool called = false;
    std::shared_ptr<Texture2D> atlas;
    // The mask is moved in, leaving the test without a reference of its own that would keep the
    // texture alive.
    PieceAtlas::Build(*CellPicture(24, 2, 2), std::move(mask), 2, 2, [&](std::shared_ptr<Texture2D> t) {
        called = true;
        atlas = std::move(t);
    });
    // Checked before the queue is pumped: the reference has to be returned within the Build call
    // itself, not when the answer is delivered.
    EXPECT_EQ(store.RefCount("Mask/905", engine::AssetType::Texture), 0);
    EXPECT_TRUE(watch.expired());
    ASSERT_TRUE(PumpUntil([&] { return called; }));
    EXPECT_TRUE(atlas);
}

// Each kind of failure still has to reach the callback, since the helper expects a call and not
// merely a null result. The last case has a usable square mask, so it is the zero row count that
// makes it fail.
TEST_F(PieceAtlasBuildTest, AnswersNullWhenTheAtlasCannotBeBuilt) {
    struct Case {
        const char* name;
        std::shared_ptr<Texture2D> mask;
        int rows, columns;
    };
    const Case cases[] = {
        {"no mask", nullptr, 2, 2},
        {"a mask that is not square", std::make_shared<Texture2D>(36, 24), 2, 2},
        {"a failing composition", TextureOf(atlastest::Filled(36, {255, 0, 0, 255}), 36), 0, 2},
    };
    const auto picture = CellPicture(24, 2, 2);
    for (const Case& c : cases) EXPECT_EQ(Build(*picture, c.mask, c.rows, c.columns), nullptr) << c.name;
}

TEST_F(PieceAtlasBuildTest, ScalesThePictureToTwoThirdsOfTheMask) {
    // A 48-pixel picture for a 36-pixel mask becomes 24 pixels, as the caller would have made it.
    const auto big = CellPicture(48, 2, 2);
    // Noise makes a shifted, flipped or swapped pixel show up in the byte comparison, which a flat
    // mask could hide.
    const auto mask = TextureOf(atlastest::Noise(36, 9), 36);
    auto atlas = Build(*big, mask, 2, 2);
    ASSERT_TRUE(atlas);
    const auto scaled =
        Texture2D::FromImage(engine::pixels::Resize(*big, 24, 24, engine::ResizeFilter::Area));
    // The expected atlas is put together by hand from the same steps: resize with the Area filter,
    // read both images bottom-up, compose, and wrap as a texture. The comparison is exact, so
    // another filter or row order would fail it.
    const auto want =
        PieceAtlas::MakeTexture(tessavel::ComposePieceAtlas(2, 2, 24, 36, PieceAtlas::ReadBottomUp(*mask),
                                                            PieceAtlas::ReadBottomUp(*scaled)),
                                36);
    EXPECT_TRUE(atlas->image().data == want->image().data);
}

TEST(PieceAtlasBlit, ComposesTheSameBytesAsTheWorkerPass) {
    struct Case {
        int rows, columns, picture, mask;
    };
    // Each picture side is two thirds of its mask side, 16 for 24 and 24 for 36. The uneven grids,
    // 2 by 3 and 3 by 2, would expose swapped rows and columns.
    for (const Case c : {Case{2, 2, 16, 24}, Case{2, 3, 24, 36}, Case{3, 2, 24, 36}}) {
        const auto mask = TextureOf(atlastest::Noise(c.mask, 21), c.mask);
        const auto picture = TextureOf(atlastest::Noise(c.picture, 22), c.picture);
        tessavel::ProcessNormalBigTextureTaskBlit blit(tessavel::PieceComposeMaterial{}, c.rows, c.columns,
                                                       picture, mask);
        EXPECT_EQ(blit.size, 2048);
        // The default target side is 2048; it is set to the mask's side so that the result has as
        // many pixels as the reference atlas.
        blit.size = c.mask;
        auto target = blit.DoTask();
        ASSERT_TRUE(target);
        EXPECT_EQ(target->name(), "GamePieceRT");
        EXPECT_EQ(blit.material().GetTexture("_GameTex"), picture);
        EXPECT_EQ(blit.material().GetTexture("_MaskTex"), mask);
        EXPECT_EQ(blit.material().GetFloat("_RowCount"), float(c.rows));
        EXPECT_EQ(blit.material().GetFloat("_ColumnCount"), float(c.columns));

        auto texture = blit.DoTaskReadback();
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->name(), "GamePieceTexture");
        const auto cpu = PieceAtlas::MakeTexture(
            tessavel::ComposePieceAtlas(c.rows, c.columns, c.picture, c.mask, PieceAtlas::ReadBottomUp(*mask),
                                        PieceAtlas::ReadBottomUp(*picture)),
            c.mask);
        // Both the texture read back and the target from the first DoTask are compared, so an
        // error in only one of the two paths is still noticed.
        EXPECT_TRUE(texture->image().data == cpu->image().data) << c.rows << "x" << c.columns;
        EXPECT_TRUE(target->image().data == cpu->image().data) << c.rows << "x" << c.columns;
    }
}

// With the picture missing, both entry points have to return null, so callers must check the
// result before using it.
TEST(PieceAtlasBlit, GivesNoTargetWithoutItsTextures) {
    const auto mask = TextureOf(atlastest::Filled(24, {255, 0, 0, 255}), 24);
    tessavel::ProcessNormalBigTextureTaskBlit blit(tessavel::PieceComposeMaterial{}, 2, 2, nullptr, mask);
    blit.size = 24;
    EXPECT_EQ(blit.DoTask(), nullptr);
    EXPECT_EQ(blit.DoTaskReadback(), nullptr);
}

}  // namespace
