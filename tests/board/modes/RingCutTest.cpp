// The ring cutter's share of the stand-in: each ring's mask key, and its window centred on the
// picture (an odd size reaching one pixel further right and up), cut by the tile cutter's rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/standin/RingStandIn.h"
#include "board/standin/TukuaiStandIn.h"

namespace tessavel {
namespace {

using engine::Color32;
using engine::PixelImage;

TEST(RingCut, MaskKeysAreMinMaxAndTheNumberedRingsBetween) {
    struct Case {
        int type, count;
        std::vector<std::string> keys;
    };
    const std::vector<Case> cases{
        {2, 1, {"MaskRing/Min"}},
        {1, 2, {"MaskRing/Min", "MaskRing/Max"}},
        {0, 5, {"MaskRing/Min", "MaskRing/0/2", "MaskRing/0/3", "MaskRing/0/4", "MaskRing/Max"}},
        {2,
         8,
         {"MaskRing/Min", "MaskRing/2/2", "MaskRing/2/3", "MaskRing/2/4", "MaskRing/2/5", "MaskRing/2/6",
          "MaskRing/2/7", "MaskRing/Max"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        std::vector<std::string> keys;
        for (int i = 0; i < c.count; ++i) keys.push_back(ringcut::MaskKey(c.type, i, c.count));
        EXPECT_EQ(keys, c.keys);
    }
}

TEST(RingCut, EveryRingWindowIsCentredOnThePicture) {
    RingDifficultyData row;
    row.RingCount = 3;
    row.ImageWidth = {196, 451, 1024};
    row.ImageHeight = {196, 451, 1024};
    const std::vector<ringcut::RingCut> cuts = ringcut::RingCuts(row);
    ASSERT_EQ(cuts.size(), 3u);
    struct Expected {
        int x, y;
    };
    const std::vector<Expected> expected{{414, 414}, {287, 287}, {0, 0}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(cuts[i].index, int(i));
        EXPECT_EQ(cuts[i].start, engine::Vector2Int(expected[i].x, expected[i].y)) << "ring " << i;
        EXPECT_EQ(cuts[i].width, row.ImageWidth[i]);
    }
    row.RingCount = 0;
    EXPECT_TRUE(ringcut::RingCuts(row).empty());
}

// A 5-pixel ring on a picture whose pixels tell their column: it covers columns 510 to 514, two
// left of the centre column 512 and two right of it, the odd pixel on the right of 511.5.
TEST(RingCut, AnOddRingCoversOnePixelMoreRightOfTheCentre) {
    PixelImage picture = PixelImage::Blank(tukuaicut::kPictureSide, tukuaicut::kPictureSide);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            picture.Set(x, y,
                        Color32(std::uint8_t(x - 500), std::uint8_t(picture.height - 1 - y - 500), 0, 255));
    RingDifficultyData row;
    row.RingCount = 1;
    row.ImageWidth = {5};
    row.ImageHeight = {5};
    const ringcut::RingCut cut = ringcut::RingCuts(row)[0];
    EXPECT_EQ(cut.start, engine::Vector2Int(510, 510));
    const PixelImage mask = PixelImage::Blank(5, 5, Color32(255, 0, 0, 255));
    const PixelImage ring = tukuaicut::GenerateTukuai(cut.start, cut.width, cut.height, mask, picture);
    ASSERT_EQ(ring.width, 5);
    // Left column 510, right 514; the top row is row 514 from the bottom.
    EXPECT_EQ(ring.At(0, 4).r, 10);
    EXPECT_EQ(ring.At(4, 4).r, 14);
    EXPECT_EQ(ring.At(0, 0).g, 14);
    EXPECT_EQ(ring.At(0, 4).g, 10);
}

}  // namespace
}  // namespace tessavel
