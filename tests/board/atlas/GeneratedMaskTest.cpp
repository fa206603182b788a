// The generated mask atlases "Mask/<id>" of the content build, read through the asset store and
// composed by PieceAtlas::Build as level play does.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "AtlasFixtures.h"
#include "board/atlas/PieceAtlas.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Texture2D.h"

namespace {

using engine::Color32;
using engine::Texture2D;
using tessavel::PieceAtlas;

std::string ContentDir() {
    return std::string(TESSAVEL_BINARY_DIR) + "/content";
}

class GeneratedMaskTest : public atlastest::TaskQueueTest {
protected:
    void SetUp() override {
        TaskQueueTest::SetUp();
        store.ResetForTests();
        Texture2D::RegisterAssetLoader(store);
        store.AddRoot(ContentDir());
    }
    void TearDown() override {
        store.ResetForTests();
        TaskQueueTest::TearDown();
    }

    engine::AssetStore& store = engine::AssetStore::Instance();
};

struct Shipped {
    int id, grid, side;
};
const Shipped kShipped[] = {{-2, 4, 1032}, {0, 6, 1548},  {1, 8, 1536},  {2, 10, 1920},
                            {3, 15, 3060}, {4, 20, 3060}, {5, 25, 3050}, {6, 12, 3060}};

TEST_F(GeneratedMaskTest, EveryShippedAtlasLoadsAtItsSide) {
    for (const Shipped& s : kShipped) {
        const std::string key = "Mask/" + std::to_string(s.id);
        auto mask = store.Load<Texture2D>(key);
        ASSERT_TRUE(mask) << key;
        EXPECT_EQ(mask->width(), s.side) << key;
        EXPECT_EQ(mask->height(), s.side) << key;
        EXPECT_TRUE(mask->isReadable()) << key;
        EXPECT_EQ(mask->format(), engine::TextureFormat::RGBA32) << key;
        store.Release(mask);
    }
}

// Where a side's samples lie: s along the edge, n outwards from the piece, in own-cell units.
struct Probe {
    const char* kind;
    double s, n;
    bool covered;
    int light;  // +1 brighter than the picture, -1 darker, 0 unchanged; only for covered probes
};

// A probe of one side of cell (x, y) as the atlas pixel it lands on, rows from the top. The atlas
// cell is 1.5 own cells with the own cell in the middle.
Color32 Sample(const Texture2D& atlas, int grid, int x, int y, const std::string& side, double s, double n) {
    const double cell = double(atlas.width()) / grid, own = cell * 2.0 / 3.0;
    double u = s, v = s;
    if (side == "Up") v = 1 + n;
    if (side == "Down") v = -n;
    if (side == "Left") u = -n;
    if (side == "Right") u = 1 + n;
    const int px = int(x * cell + cell / 6 + u * own);
    const int fromBottom = int(y * cell + cell / 6 + v * own);
    return atlas.image().At(px, atlas.height() - 1 - fromBottom);
}

// Each piece of the composed atlas has the outline its template gives: a tab covers the middle of
// its margin, a hole bites into the own cell, a frame edge runs straight along the cell with its
// rim lit on the upper and left sides and shaded on the lower and right ones.
TEST_F(GeneratedMaskTest, ComposedPiecesFollowTheirTemplatesEdges) {
    const Color32 grey(128, 128, 128, 255);
    for (const Shipped& s : {kShipped[0], kShipped[6]}) {
        SCOPED_TRACE("difficulty " + std::to_string(s.id));
        std::ifstream in(ContentDir() + "/Config/Mask/" + std::to_string(s.id) + ".txt");
        const nlohmann::json cells = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(cells.is_object());
        ASSERT_EQ(cells.size(), size_t(s.grid * s.grid));

        const int pictureSide = s.side * 2 / 3;
        const auto picture = Texture2D::FromImage(engine::PixelImage::Blank(pictureSide, pictureSide, grey));
        std::shared_ptr<Texture2D> atlas;
        bool called = false;
        PieceAtlas::Build(*picture, store.Load<Texture2D>("Mask/" + std::to_string(s.id)), s.grid, s.grid,
                          [&](std::shared_ptr<Texture2D> t) {
                              atlas = std::move(t);
                              called = true;
                          });
        ASSERT_TRUE(PumpUntil([&] { return called; }));
        ASSERT_TRUE(atlas);
        ASSERT_EQ(atlas->width(), s.side);

        int tabs = 0, holes = 0, frames = 0;
        for (const auto& [name, cell] : cells.items()) {
            const std::string pos = cell.at("Pos");
            const int x = std::stoi(pos.substr(0, pos.find('_'))),
                      y = std::stoi(pos.substr(pos.find('_') + 1));
            // Half a cell below the up edge: the middle of the own cell.
            const Color32 middle = Sample(*atlas, s.grid, x, y, "Up", 0.5, -0.5);
            EXPECT_EQ(middle, grey) << pos << " middle";
            for (const char* side : {"Up", "Down", "Left", "Right"}) {
                const int type = cell.at(std::string(side) + "Type");
                const int rimLight = (std::string(side) == "Up" || std::string(side) == "Left") ? 1 : -1;
                std::vector<Probe> probes;
                if (type > 0) {
                    probes = {{"tab", 0.5, 0.15, true, 0}};
                    ++tabs;
                } else if (type < 0) {
                    probes = {{"hole", 0.5, -0.15, false, 0}};
                    ++holes;
                } else {
                    probes = {{"frame rim", 0.25, -0.02, true, rimLight},
                              {"frame rim", 0.5, -0.02, true, rimLight},
                              {"frame rim", 0.75, -0.02, true, rimLight},
                              {"beyond the frame", 0.5, 0.05, false, 0}};
                    ++frames;
                }
                for (const Probe& p : probes) {
                    const Color32 got = Sample(*atlas, s.grid, x, y, side, p.s, p.n);
                    const std::string where = pos + " " + side + " " + p.kind + " at " + std::to_string(p.s);
                    if (!p.covered) {
                        EXPECT_EQ(got.a, 0) << where;
                        continue;
                    }
                    EXPECT_EQ(got.a, 255) << where;
                    if (p.light > 0) {
                        EXPECT_GT(got.r, grey.r + 10) << where;
                    } else if (p.light < 0) {
                        EXPECT_LT(got.r, grey.r - 10) << where;
                    } else {
                        EXPECT_EQ(got, grey) << where;
                    }
                }
            }
        }
        // Every kind was probed.
        EXPECT_GT(tabs, 0);
        EXPECT_GT(holes, 0);
        EXPECT_EQ(frames, 4 * s.grid);
    }
}

}  // namespace
