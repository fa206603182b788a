// The ring builder: ring 0 through "MaskRing/Min", the last through "MaskRing/Max", the rings
// between through their numbered masks, each centred on the picture; the ring cutter clears its
// whole work buffer; no rings still opens the board; and every fault of the row, the masks or the
// records ending the entry on the way home. The ring masks are the generated content's.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "TileBuilderFixture.h"

namespace tessavel::testing {
namespace {

using engine::Color32;
using engine::Vector2;

// A row whose ring i is as large as the generated mask under keys[i].
RingDifficultyData RowFor(const std::vector<std::string>& keys) {
    // The masks are loaded just for their sizes, so the rows follow the generated content and the
    // tests need no fixed numbers.
    RingDifficultyData row;
    row.RingCount = int(keys.size());
    for (const std::string& key : keys) {
        auto mask = engine::AssetStore::Instance().Load<engine::Texture2D>(key);
        // EXPECT and not ASSERT, since a fatal assertion can't be used in a function that returns
        // a value. A missing mask therefore goes on with size 0 to keep the lists as long as
        // RingCount.
        EXPECT_TRUE(mask) << key;
        row.ImageWidth.push_back(mask ? mask->width() : 0);
        row.ImageHeight.push_back(mask ? mask->height() : 0);
        row.TouchMinSize.push_back(0);
        // Reads the width pushed just above, so it must come after it. Integer division: a width
        // of 5 gives 2.
        row.TouchMaxSize.push_back(row.ImageWidth.back() / 2);
        // Pairs with the Load of this round; the row keeps numbers only.
        engine::AssetStore::Instance().Release(key);
    }
    return row;
}

// The cases fix how a ring finds its mask. A single ring is both first and last and takes "Min".
// Two rings need no numbered mask, whatever the type. With five rings of type 0, ring 1 uses
// "MaskRing/0/2", so the last number is the ring's index plus one and the middle one is the ring
// type.
TEST_F(TileBuilderTest, EachRingIsCutThroughTheMaskOfItsPlace) {
    struct Case {
        int type;
        std::vector<std::string> keys;
    };
    const std::vector<Case> cases{
        {0, {"MaskRing/Min"}},
        {1, {"MaskRing/Min", "MaskRing/Max"}},
        {0, {"MaskRing/Min", "MaskRing/0/2", "MaskRing/0/3", "MaskRing/0/4", "MaskRing/Max"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.size());
        const RingDifficultyData row = RowFor(c.keys);
        LevelGameData* level =
            MakeRingLevel(c.type, row, Records(row.RingCount, int(PieceStateID::InBox), &Home));
        ASSERT_NE(level, nullptr);
        // All cases run in one fixture, so what the last entry recorded has to go first; otherwise
        // the exact lists compared below would also hold the earlier entry's steps and events.
        loadingOvers = 0;
        progress.clear();
        ComposedAnalytics().Clear();
        Build(manager().EnterRingGame(false));
        ASSERT_TRUE(ReachesTheBoard());
        EXPECT_EQ(ProgressThroughEntry(), (std::vector<int>{4, 5, 6, 7, 8}));
        EXPECT_EQ(SentEventsOf("EnterRingGame"),
                  (std::vector<std::string>{
                      "EnterRingGame_LoadGameTextureOver", "EnterRingGame_ScaleGameTextureOver",
                      "EnterRingGame_LoadMaskOver GeneratePiecesOver", "EnterRingGame_ShowGame"}));
        ASSERT_EQ(level->PieceTextureMap->size(), c.keys.size());
        for (size_t i = 0; i < c.keys.size(); ++i) {
            SCOPED_TRACE(c.keys[i]);
            const engine::Texture2D* ring = level->PieceTextureMap->at(std::to_string(i)).get();
            ASSERT_TRUE(ring);
            // The builder ends by making the ring unreadable, yet the test can still compare its
            // pixels through image().
            EXPECT_FALSE(ring->isReadable());
            auto mask = engine::AssetStore::Instance().Load<engine::Texture2D>(c.keys[i]);
            ASSERT_TRUE(mask);
            // The ring's opacity is its own mask's, pixel for pixel.
            int differing = 0, inside = 0;
            for (int y = 0; y < ring->height(); ++y)
                for (int x = 0; x < ring->width(); ++x) {
                    // Red above 125 counts as inside. A mask pixel with red 126 and alpha 200 must
                    // give alpha 200 in the ring; with red 125 it must give 0, whatever its own
                    // alpha.
                    const Color32 m = mask->image().At(x, y);
                    differing += (m.r > 125 ? m.a : 0) != ring->image().At(x, y).a;
                    inside += m.r > 125;
                }
            engine::AssetStore::Instance().Release(c.keys[i]);
            EXPECT_EQ(differing, 0);
            // Guards the check above: a mask with no inside pixel would match a fully transparent
            // ring without one difference.
            EXPECT_GT(inside, 0);
            // Ring i is filed under (i, i). find gives a pointer to the entry, and the entry may
            // itself be empty, so both are tested before use.
            const auto* found = level->RingPieceTable->find(Vector2(float(i), float(i)));
            ASSERT_TRUE(found && found->get());
            EXPECT_EQ((*found)->Index, int(i));
        }
    }
}

// A ring of odd width starts at 512 - (w div 2): five pixels cover columns 510 to 514. The ring
// cutter clears all of the work buffer, also past the ring, before it cuts.
TEST_F(TileBuilderTest, TheRingCutterCentresAnOddRingAndClearsItsWholeBuffer) {
    RingDifficultyData row;
    row.RingCount = 1;
    row.ImageWidth = {5};
    row.ImageHeight = {3};
    LevelGameData* level = MakeRingLevel(0, row, Records(1, 0, &Home));
    ASSERT_NE(level, nullptr);
    // The height follows the same rule as the width: 512 - (3 div 2) = 511, so the ring covers
    // rows 511 to 513.
    const engine::Vector2Int start = tilecut::RingStart(row, 0);
    EXPECT_EQ(start, (engine::Vector2Int{510, 511}));
    // Row 0 of this array is the bottom row of the picture, the order in which the cutter reads
    // it.
    std::vector<Color32> picture;
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1024; ++x) picture.push_back(PictureAt(x, y));
    (*level->PieceTextureMap)["0"] = tilecut::NewPieceTexture(5, 3, 0);
    // 40 pixels for a ring that needs 15. The fill is not zero, so that a pixel the cutter didn't
    // clear shows.
    std::vector<Color32> buffer(40, Color32(9, 9, 9, 9));
    const std::vector<Color32> mask(15, Color32(255, 0, 0, 255));
    ASSERT_EQ(manager().GenerateRing(start, 0, 5, 3, *level, mask, buffer,
                                     *level->LevelGameSaveData->PieceDataMap, picture, 1024),
              "");
    // The ring takes indices 0 to 14 (5 * 3); 15 to 39 lie past it and must still be cleared.
    for (size_t k = 15; k < buffer.size(); ++k) EXPECT_EQ(buffer[k].a, 0) << k;
    const engine::Texture2D& ring = *level->PieceTextureMap->at("0");
    // image() has its top row first, so y = 2 is the bottom row of a ring three high. The picture
    // holds the low byte of column and row: column 510 reads as 254 and column 514 as 2, row 511
    // as 255 and row 513 as 1. A flipped or shifted cut changes at least one of the four.
    EXPECT_EQ(ring.image().At(0, 2).r, 510 & 255) << "bottom-left: column 510";
    EXPECT_EQ(ring.image().At(4, 2).r, 514 & 255) << "bottom-right: column 514";
    EXPECT_EQ(ring.image().At(0, 2).g, 511 & 255) << "bottom row 511";
    EXPECT_EQ(ring.image().At(0, 0).g, 513 & 255) << "top row 513";
    EXPECT_EQ(level->RingPieceTable->size(), 1u);
}

// The ring builder cuts a ring's pixels on a worker (CutTexturePixels from the mask texture's own
// rows) and only places them on the main thread (PlaceCut): the texture, its name and settings,
// the piece and its table entry are those the cutter makes from the bottom-up mask array, for
// shaded, clamped and outside pixels of an odd window alike.
TEST_F(TileBuilderTest, ARingCutOnAWorkerIsTheRingTheCutterMakes) {
    constexpr int w = 5, h = 3;
    RingDifficultyData row;
    // Two rings of one size share one start and one window. Ring 0 goes through the cutter and
    // ring 1 through the worker's steps, so their pixels can be compared directly.
    row.RingCount = 2;
    row.ImageWidth = {w, w};
    row.ImageHeight = {h, h};
    LevelGameData* level = MakeRingLevel(0, row, Records(2, 0, &Home));
    ASSERT_NE(level, nullptr);
    const engine::Vector2Int start = tilecut::RingStart(row, 0);
    std::vector<Color32> picture;
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1024; ++x) picture.push_back(PictureAt(x, y));
    // The mask texture, top row first: inside and outside, lightened and darkened past the ends.
    engine::PixelImage maskImage = engine::PixelImage::Blank(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Where x + y is a multiple of 3 the pixel is outside (red 100), which makes 5 of the
            // 15; the other ten are inside (red 200).
            const std::uint8_t red = (x + y) % 3 == 0 ? 100 : 200;
            // The largest values are 160, 180 and 220, so none of the casts to a byte wraps.
            const Color32 m(red, std::uint8_t(40 * x), std::uint8_t(90 * y), std::uint8_t(60 + 40 * x));
            // Four bytes a pixel, row by row: pixel (2, 1) is number 7 and starts at byte 28.
            std::memcpy(&maskImage.data[(size_t(y) * w + size_t(x)) * 4], &m, 4);
        }
    const std::unique_ptr<engine::Texture2D> mask = engine::Texture2D::FromImage(std::move(maskImage));
    // The cutter takes its mask bottom row first, while the worker's cut reads the texture top row
    // first. The rows of this mask differ, so a wrong flip in either path shows in the comparison.
    const std::vector<Color32> maskBottomUp = tilecut::ReadBottomUp(*mask);

    (*level->PieceTextureMap)["0"] = tilecut::NewPieceTexture(w, h, 0);
    std::vector<Color32> buffer(size_t(w) * h);
    // The cutter writes into a texture that must already be in the map under the ring's index.
    // Ring 1 gets none beforehand: PlaceCut adds it.
    ASSERT_EQ(manager().GenerateRing(start, 0, w, h, *level, maskBottomUp, buffer,
                                     *level->LevelGameSaveData->PieceDataMap, picture, 1024),
              "");
    PieceGameDataMap& records = *level->LevelGameSaveData->PieceDataMap;
    // Needs only the sizes of mask and picture, not their pixels. It has to come before the cut,
    // since CutTexturePixels gets no table and no records to check against.
    ASSERT_EQ(tilecut::CheckCut(level->RingPieceTable.get(), "Ring_", records, 1, start, w, h, maskBottomUp.size(),
                                picture.size(), 1024),
              "");
    // The pixels are an argument, so they are complete before PlaceCut starts to change the level.
    // Here both steps run on the test's own thread.
    ASSERT_EQ(tilecut::PlaceCut<RingPiece>(*level, *level->RingPieceTable, kRingPieceTemplate, kRingPiecePool,
                                           "Ring_", 1, records,
                                           tilecut::CutTexturePixels(start, w, h, engine::ImageView(*mask), picture,
                                                                     1024)),
              "");

    const engine::Texture2D& cutter = *level->PieceTextureMap->at("0");
    const engine::Texture2D& worker = *level->PieceTextureMap->at("1");
    EXPECT_EQ(worker.image().data, cutter.image().data);
    EXPECT_EQ(worker.width(), w);
    EXPECT_EQ(worker.format(), cutter.format());
    EXPECT_EQ(worker.mipmap(), cutter.mipmap());
    EXPECT_EQ(worker.filterMode(), cutter.filterMode());
    EXPECT_EQ(worker.wrapMode(), cutter.wrapMode());
    EXPECT_EQ(worker.name(), "GamePieceTexture_1");
    // Still readable after placing. The full build ends with unreadable rings, so that change
    // belongs to a later step than PlaceCut.
    EXPECT_TRUE(worker.isReadable());
    const auto* placed = level->RingPieceTable->find(Vector2(1, 1));
    ASSERT_TRUE(placed && placed->get());
    EXPECT_EQ((*placed)->Index, 1);
    // The piece points into the record map and holds no copy: changes to the record are seen by
    // the piece, and the record must stay in the map as long as the piece uses it.
    EXPECT_EQ((*placed)->LevelData, &records.at(Vector2(1, 1)));
    EXPECT_EQ((*placed)->gameObject()->name(), "Ring_1");
    // The window and the table are checked before any pixel.
    EXPECT_NE(tilecut::CheckCut(level->RingPieceTable.get(), "Ring_", records, 1, {1020, 0}, w, h, maskBottomUp.size(),
                                picture.size(), 1024)
                  .find("leaves the picture"),
              std::string::npos);
    // There are records for rings 0 and 1 only, so index 7 has a valid window but nothing to
    // belong to.
    EXPECT_NE(tilecut::CheckCut(level->RingPieceTable.get(), "Ring_", records, 7, start, w, h, maskBottomUp.size(),
                                picture.size(), 1024)
                  .find("no entry (7, 7)"),
              std::string::npos);
    // The cast gives the null pointer the table's pointer type.
    EXPECT_NE(tilecut::CheckCut(static_cast<decltype(level->RingPieceTable.get())>(nullptr), "Ring_", records, 1, start, w, h,
                                maskBottomUp.size(), picture.size(), 1024)
                  .find("no table"),
              std::string::npos);
}

// What a cutter refuses it refuses before touching a pixel or the tables.
TEST_F(TileBuilderTest, ACutterRefusesAPieceItCannotCutAndTouchesNothing) {
    LevelGameData* level = MakeRingLevel(0, RingDifficultyData{}, Records(1, 0, &Home));
    ASSERT_NE(level, nullptr);
    const std::vector<Color32> picture(64 * 64, Color32(1, 2, 3, 255));
    const std::vector<Color32> mask(16, Color32(255, 0, 0, 255));
    struct Case {
        const char* name;
        int index;
        int textureW;  // 0: no texture
        engine::Vector2Int start;
        const char* why;
    };
    // Each case breaks one condition and keeps the others valid; "no record" does have its
    // texture, for example. In the last one a width of 4 from column 61 covers 61 to 64, and a
    // picture 64 wide ends at column 63.
    const std::vector<Case> cases{
        {"no record", 3, 4, {0, 0}, "no entry (3, 3)"},
        {"no texture", 0, 0, {0, 0}, "no writable texture"},
        {"a texture of another size", 0, 5, {0, 0}, "no writable texture"},
        {"outside the picture", 0, 4, {61, 0}, "leaves the picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Otherwise the texture of an earlier case would serve the one that tests for a missing
        // texture.
        level->PieceTextureMap->clear();
        if (c.textureW > 0)
            (*level->PieceTextureMap)[std::to_string(c.index)] = tilecut::NewPieceTexture(c.textureW, 4, 0);
        // Both cutters get this same buffer, and alpha 7 at the end shows that neither of them
        // began with the clearing.
        std::vector<Color32> buffer(16, Color32(7, 7, 7, 7));
        const std::string tile =
            manager().GenerateTukuai(c.start, c.index, 4, 4, *level, mask, buffer,
                                     *level->LevelGameSaveData->PieceDataMap, picture, 64);
        EXPECT_NE(tile.find(c.why), std::string::npos) << tile;
        const std::string ring = manager().GenerateRing(c.start, c.index, 4, 4, *level, mask, buffer,
                                                        *level->LevelGameSaveData->PieceDataMap, picture, 64);
        EXPECT_NE(ring.find(c.why), std::string::npos) << ring;
        EXPECT_EQ(buffer[0].a, 7) << "the buffer is untouched";
        EXPECT_TRUE(level->TukuaiPieceTable->empty());
        EXPECT_TRUE(level->RingPieceTable->empty());
    }
}

// With no rings there is nothing to cut, but the entry must still go through the same five
// progress steps and scale the 300 by 200 picture to 1024 square.
TEST_F(TileBuilderTest, ALevelWithoutRingsStillOpensItsBoard) {
    LevelGameData* level = MakeRingLevel(0, RingDifficultyData{}, Records(0, 0, &Home), Picture(300, 200));
    ASSERT_NE(level, nullptr);
    Build(manager().EnterRingGame(false));
    ASSERT_TRUE(ReachesTheBoard());
    EXPECT_EQ(ProgressThroughEntry(), (std::vector<int>{4, 5, 6, 7, 8}));
    ASSERT_TRUE(level->GameTexture);
    EXPECT_EQ(level->GameTexture->width(), 1024);
    EXPECT_FALSE(level->GameTexture->isReadable());
    EXPECT_EQ(level->PictureSize, Vector2(1024, 1024));
    EXPECT_TRUE(level->RingPieceTable->empty());
}

TEST_F(TileBuilderTest, EveryFaultOfTheRingBuildGoesHome) {
    struct Case {
        const char* name;
        int type;
        // A plain function pointer, so the lambdas can't capture; each edits only the row and the
        // record it is given.
        void (*spoil)(RingDifficultyData& row, LevelGameSaveData& record);
        const char* logged;
    };
    // All faults start from three good rings. The first needs a ring between the ends, because
    // "Min" and "Max" don't depend on the type. Dropping one height leaves two for a RingCount of
    // 3, and a width of 1030 can't fit in a picture of 1024.
    const std::vector<Case> cases{
        {"a missing mask (no ring type 9)", 9, [](RingDifficultyData&, LevelGameSaveData&) {},
         "did not load"},
        {"a mask of the wrong size", 0,
         [](RingDifficultyData& row, LevelGameSaveData&) { row.ImageWidth[1] -= 2; }, "not"},
        {"short size lists", 0,
         [](RingDifficultyData& row, LevelGameSaveData&) { row.ImageHeight.pop_back(); },
         "fewer image sizes"},
        {"a ring without its record", 0,
         [](RingDifficultyData&, LevelGameSaveData& record) { record.PieceDataMap->erase(Vector2(2, 2)); },
         "no entry for ring 2"},
        {"a ring larger than the picture", 0,
         [](RingDifficultyData& row, LevelGameSaveData&) { row.ImageWidth[2] = 1030; },
         "not within the picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        loadingOvers = 0;
        // Built anew for each case, since spoil changes it in place.
        RingDifficultyData row = RowFor({"MaskRing/Min", "MaskRing/0/2", "MaskRing/Max"});
        auto record = Records(3, 0, &Home);
        // Must run before MakeRingLevel, which takes over the record.
        c.spoil(row, *record);
        ASSERT_NE(MakeRingLevel(c.type, row, std::move(record)), nullptr);
        Build(manager().EnterRingGame(false));
        EXPECT_TRUE(GoesHome());
        // The text matters as much as the way home: it shows that the intended fault ended the
        // entry and not some other one. back() is called only on a list that isn't empty.
        EXPECT_TRUE(LoggedError(c.logged)) << (errors.empty() ? "nothing logged" : errors.back());
    }
}

}  // namespace
}  // namespace tessavel::testing
