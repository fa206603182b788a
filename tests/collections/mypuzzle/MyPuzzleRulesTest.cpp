// The library's rules on their own: the initial tab's seven rules in order, the row sizes (halves
// to even), the row counts, the row centring, the cursor's 0.2 s slide, the owned collections the
// table still has, and the picked photo read as outside data.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "collections/mypuzzle/MyPuzzleRules.h"
#include "engine/assets/ImageCodec.h"
#include "engine/assets/Texture2D.h"
#include "support/TempDir.h"

namespace tessavel::testing {
namespace {

using mypuzzle::InitialTabInput;

// The order of the rules is the point here: most rows also set marks that belong to later rules,
// so a rule checked too early or too late gives the wrong tab.
TEST(MyPuzzleRulesTest, InitialTabFollowsTheFirstRuleThatHolds) {
    struct Case {
        const char* what;
        InitialTabInput in;
        PuzzleType tab;
        bool clearsPhotoLevel;
    };
    // Every rule's own mark is on, so only the order decides. photosHaveUnlock is left out because
    // it switches rule 3 off.
    InitialTabInput all;
    all.photoUnlock = all.galleryGuide = all.photoFeatureOpen = all.enterPhotoLevel = all.haveNewCollection =
        all.collectionOver = all.haveNewGallery = true;
    // Starts from a default input so that each row names only the marks it turns on. The auto
    // parameter lets each row pass its own lambda.
    auto from = [](auto set) {
        InitialTabInput in;
        set(in);
        return in;
    };
    // In the row for rule 2, for example, enterPhotoLevel and haveNewCollection would lead to
    // Photos and Collections, and Gallery must still win.
    const Case cases[] = {
        {"1 the photo guide, whatever else", all, PuzzleType::Photos, true},
        {"2 the gallery guide",
         from([](InitialTabInput& i) { i.galleryGuide = i.enterPhotoLevel = i.haveNewCollection = true; }),
         PuzzleType::Gallery, false},
        {"3 the photo feature open and not yet seen",
         from([](InitialTabInput& i) { i.photoFeatureOpen = i.haveNewCollection = i.haveNewGallery = true; }),
         PuzzleType::Photos, true},
        {"3 seen already: on to the next rules",
         from([](InitialTabInput& i) { i.photoFeatureOpen = i.photosHaveUnlock = i.haveNewGallery = true; }),
         PuzzleType::Gallery, false},
        {"4 back from a photo puzzle",
         from([](InitialTabInput& i) { i.enterPhotoLevel = i.haveNewCollection = true; }), PuzzleType::Photos,
         true},
        {"5 a new collection",
         from([](InitialTabInput& i) { i.haveNewCollection = i.haveNewGallery = true; }),
         PuzzleType::Collections, false},
        {"6 back from a collection level",
         from([](InitialTabInput& i) { i.collectionOver = i.haveNewGallery = true; }),
         PuzzleType::Collections, false},
        {"7 a new gallery picture", from([](InitialTabInput& i) { i.haveNewGallery = true; }),
         PuzzleType::Gallery, false},
        {"7 nothing new", InitialTabInput{}, PuzzleType::Levels, false},
    };
    for (const Case& c : cases) {
        const mypuzzle::InitialTab tab = mypuzzle::ChooseInitialTab(c.in);
        EXPECT_EQ(tab.tab, c.tab) << c.what;
        // Set in every row that ends on Photos and in no other, even when rule 3 chose the tab and
        // enterPhotoLevel was not on.
        EXPECT_EQ(tab.clearEnterPhotoLevel, c.clearsPhotoLevel) << c.what;
    }
}

TEST(MyPuzzleRulesTest, RowSizesRoundHalvesToEven) {
    // The two half cases work as a pair. Rounding halves up would give 503 and 504, cutting off
    // the fraction 502 and 503; only halves to even gives 502 and 504.
    EXPECT_EQ(mypuzzle::PictureRowHeight(1080, 2), 502) << "502.5 rounds to the even 502";
    EXPECT_EQ(mypuzzle::PictureRowHeight(1082, 2), 504) << "503.5 rounds to the even 504";
    EXPECT_EQ(mypuzzle::PictureRowHeight(1080, 3), 327);
    EXPECT_EQ(mypuzzle::PictureRowHeight(1080, 4), 239);
    EXPECT_EQ(mypuzzle::CollectionRowHeight(1080), 462);
    EXPECT_EQ(mypuzzle::CollectionRowHeight(1440), 626);
}

// Picture tabs divide and round up, so 7 at 3 a row needs 3 rows and 6 needs 2. Collections take a
// row each whatever perRow says, so 5 stay 5, and None has no rows even with 9 items.
TEST(MyPuzzleRulesTest, RowCountsByTab) {
    struct Case {
        PuzzleType type;
        int items, perRow, rows;
    };
    const Case cases[] = {
        {PuzzleType::Photos, 7, 3, 3},  {PuzzleType::Photos, 6, 3, 2},  {PuzzleType::Levels, 6, 2, 3},
        {PuzzleType::Gallery, 1, 4, 1}, {PuzzleType::Gallery, 0, 2, 0}, {PuzzleType::Collections, 5, 2, 5},
        {PuzzleType::None, 9, 2, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mypuzzle::RowCount(c.type, c.items, c.perRow), c.rows)
            << int(c.type) << " " << c.items << " at " << c.perRow;
}

TEST(MyPuzzleRulesTest, CentringARowNeverScrollsAboveTheTop) {
    // The middle of row 0 is at 231, and 231 - 650 is below zero, so the position is held at 0.
    EXPECT_EQ(mypuzzle::CentreRowPosition(462, 0, 1300), 0);
    // The middle of row 3 is at 462 * 3.5 = 1617; less half the view, 650, that leaves 967.
    EXPECT_EQ(mypuzzle::CentreRowPosition(462, 3, 1300), 462 * 3.5f - 650);
}

TEST(MyPuzzleRulesTest, TheCursorArrivesInAFifthOfASecondWhateverTheDistance) {
    // The last one slides to the left: the speed has no sign, so the step must take its direction
    // from the target.
    for (float distance : {270.0f, 540.0f, 810.0f, -810.0f}) {
        const float speed = std::fabs(distance) / mypuzzle::kCursorSlideSeconds;
        float x = 0;
        int frames = 0;
        // The limit of 100 makes a cursor that never arrives fail the checks below and not hang
        // the test.
        for (bool arrived = false; !arrived && frames < 100; ++frames) {
            const mypuzzle::CursorStep step = mypuzzle::StepCursor(x, distance, speed, 1.0f / 60.0f);
            x = step.x;
            arrived = step.arrived;
        }
        EXPECT_EQ(x, distance);
        // At 60 frames a second 0.2 s is 12 frames: 810 / 0.2 = 4050 a second, or 67.5 a frame.
        // One frame either way is allowed because float steps may add up to just short of the
        // target.
        EXPECT_NEAR(frames, 12, 1) << distance;
    }
    // A step here is 100 * 0.016 = 1.6, longer than the 0.5 left, so the cursor must stop at the
    // target and not swing past it.
    EXPECT_TRUE(mypuzzle::StepCursor(10, 10.5f, 100, 0.016f).arrived);
    EXPECT_TRUE(mypuzzle::StepCursor(0, 1, 100, 0.016f).arrived)
        << "a distance of one neither moves nor hangs";
    EXPECT_TRUE(mypuzzle::StepCursor(0, 300, 0, 0.016f).arrived) << "no speed: it snaps";
}

TEST(MyPuzzleRulesTest, OwnedCollectionsTheTableNoLongerHasAreLeftOut) {
    std::vector<LevelInfoCollectionsGroupData> table(3);
    table[0].CollectionType = 4;
    table[1].CollectionType = 7;
    table[2].CollectionType = 9;
    // The result follows the order of the owned list, not of the table: 9 comes before 4 although
    // the table has 4 first, and 5 drops out.
    EXPECT_EQ(mypuzzle::OwnedTableGroups(std::vector<int>{9, 5, 4}, table), (std::vector<int>{9, 4}));
    // A player without any owned list gets an empty result, the same as one who owns nothing.
    EXPECT_TRUE(mypuzzle::OwnedTableGroups(std::nullopt, table).empty());
    // The pointer leads into the caller's table and is not a copy, so it holds only as long as
    // that vector is neither changed nor destroyed.
    EXPECT_EQ(mypuzzle::FindTableGroup(table, 7), &table[1]);
    EXPECT_EQ(mypuzzle::FindTableGroup(table, 5), nullptr);
}

TEST(MyPuzzleRulesTest, APickedPhotoIsReadAsOutsideData) {
    engine::testing::TempDir dir;
    // Takes dir by reference, so the folder has to outlive every call; it is removed with the
    // test.
    auto write = [&](const char* name, const std::vector<uint8_t>& bytes) {
        const std::string path = (std::filesystem::path(dir.path()) / name).string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    };
    auto png = [](int w, int h) {
        const engine::EncodeResult encoded =
            engine::ImageCodec::EncodePng(engine::PixelImage::Blank(w, h, {200, 90, 40, 255}));
        return encoded.bytes;
    };
    std::string error;
    // A failed load gives an empty result and a message, never one without the other. The message
    // is cleared between the cases so that an old one cannot satisfy the next check.
    EXPECT_FALSE(mypuzzle::LoadPickedPhoto((std::filesystem::path(dir.path()) / "gone.jpg").string(), error));
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_FALSE(mypuzzle::LoadPickedPhoto(write("damaged.png", {0x89, 'P', 'N', 'G', 1, 2, 3}), error));
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_FALSE(mypuzzle::LoadPickedPhoto(write("huge.png", png(9000, 4)), error))
        << "wider than a decode allows";
    EXPECT_FALSE(error.empty());

    // 4096 is twice the limit of 2048, so both sides are halved and 1024 becomes 512.
    auto wide = mypuzzle::LoadPickedPhoto(write("wide.png", png(4096, 1024)), error);
    // Stops the test here on failure, since the next lines read through the pointer, and prints
    // the loader's own message.
    ASSERT_TRUE(wide) << error;
    EXPECT_EQ(wide->width(), 2048);
    EXPECT_EQ(wide->height(), 512);
    // The limit only shrinks: 300 is below 2048 and must not be scaled up to it.
    auto small = mypuzzle::LoadPickedPhoto(write("small.png", png(300, 200)), error);
    ASSERT_TRUE(small) << error;
    EXPECT_EQ(small->width(), 300) << "a picture within the limit keeps its size";
}

}  // namespace
}  // namespace tessavel::testing
