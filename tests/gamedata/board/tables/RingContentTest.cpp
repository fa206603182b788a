// The generated ring content read the way the game reads it: the ring table through its manager,
// each row against the radii the ring guide points at, and the ring masks under the keys the
// level builder loads, their size and their annulus.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/board/tables/RingDifficulty.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ImageCodec.h"
#include "TableFixtures.h"

namespace tessavel::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(TESSAVEL_BINARY_DIR) / "content";

// The ring guide's radii per ring count (the board view points its hand at them).
struct GuideRow {
    RingType type;
    std::vector<int> radii;
};
const std::vector<GuideRow> kGuide{
    {RingType::Ring5, {60, 136, 210, 291, 369, 451}},
    {RingType::Ring6, {60, 128, 193, 254, 323, 393, 454}},
    {RingType::Ring7, {60, 118, 176, 234, 290, 347, 400, 458}},
};

std::string MaskKey(int type, int i, int count) {
    if (i == 0) return "MaskRing/Min";
    if (i == count - 1) return "MaskRing/Max";
    return "MaskRing/" + std::to_string(type) + "/" + std::to_string(i + 1);
}

class RingContentTest : public SteppedContentTest {
protected:
    void SetUp() override {
        SteppedContentTest::SetUp();
        engine::AssetStore::Instance().AddRoot(kContent.string());
        bool loaded = false;
        manager_.LoadData([&] { loaded = true; });
        ASSERT_TRUE(StepUntil([&] { return loaded; }));
    }

    RingDifficultyConfigMgr manager_;
};

TEST_F(RingContentTest, EveryRowLaysItsRingsRoundTheGuideRadii) {
    std::optional<RingDifficultyData> first;
    for (const GuideRow& guide : kGuide) {
        SCOPED_TRACE(guide.radii.size());
        auto row = manager_.GetRingDifficultyData(guide.type);
        ASSERT_TRUE(row);
        const int n = int(guide.radii.size());
        ASSERT_EQ(row->RingCount, n);
        ASSERT_EQ(row->ImageWidth.size(), size_t(n));
        ASSERT_EQ(row->ImageHeight.size(), size_t(n));
        ASSERT_EQ(row->TouchMinSize.size(), size_t(n));
        ASSERT_EQ(row->TouchMaxSize.size(), size_t(n));
        EXPECT_EQ(row->TouchMinSize[0], 0) << "ring 0 reaches the centre";
        EXPECT_EQ(row->TouchMaxSize[size_t(n) - 1], 512) << "the last ring reaches the picture's edge";
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE("ring " + std::to_string(i));
            const size_t k = size_t(i);
            EXPECT_LE(row->TouchMinSize[k], guide.radii[k]);
            EXPECT_GE(row->TouchMaxSize[k], guide.radii[k]);
            EXPECT_EQ(row->ImageWidth[k], 2 * row->TouchMaxSize[k]);
            EXPECT_EQ(row->ImageHeight[k], row->ImageWidth[k]);
            if (i > 0) {
                // Bands meet between the neighbours' radii.
                EXPECT_EQ(row->TouchMinSize[k], row->TouchMaxSize[k - 1]);
                EXPECT_GT(row->TouchMinSize[k], guide.radii[k - 1]);
            }
        }
        // The tolerance needs different mid radii for the first and the last ring.
        EXPECT_NE(row->TouchMinSize[0] + row->TouchMaxSize[0],
                  row->TouchMinSize[size_t(n) - 1] + row->TouchMaxSize[size_t(n) - 1]);
        // "MaskRing/Min" and "MaskRing/Max" serve every row: their rings are the same.
        if (!first) {
            first = row;
            continue;
        }
        for (auto list : {&RingDifficultyData::ImageWidth, &RingDifficultyData::ImageHeight,
                          &RingDifficultyData::TouchMinSize, &RingDifficultyData::TouchMaxSize}) {
            EXPECT_EQ(((*row).*list).front(), ((*first).*list).front());
            EXPECT_EQ(((*row).*list).back(), ((*first).*list).back());
        }
    }
}

// Each mask has its ring image's size, red above 125 exactly on its band (away from the edges'
// antialiasing), opaque there and transparent elsewhere.
TEST_F(RingContentTest, EveryMaskIsItsRingsAnnulusAtItsImageSize) {
    for (const GuideRow& guide : kGuide) {
        auto row = manager_.GetRingDifficultyData(guide.type);
        ASSERT_TRUE(row);
        for (int i = 0; i < row->RingCount; ++i) {
            const std::string key = MaskKey(int(guide.type), i, row->RingCount);
            SCOPED_TRACE(key);
            auto mask = ContentImage(key);
            ASSERT_TRUE(mask) << "no mask under the builder's key";
            const size_t k = size_t(i);
            ASSERT_EQ(mask->width, row->ImageWidth[k]);
            ASSERT_EQ(mask->height, row->ImageHeight[k]);
            const float inner = float(row->TouchMinSize[k]), outer = float(row->TouchMaxSize[k]);
            const float c = float(mask->width) / 2;
            int onBand = 0;
            for (int y = 0; y < mask->height; y += 3)
                for (int x = 0; x < mask->width; x += 3) {
                    const float d = std::hypot(float(x) + 0.5f - c, float(y) + 0.5f - c);
                    if (std::fabs(d - inner) < 1.5f || std::fabs(d - outer) < 1.5f) continue;
                    const engine::Color32 p = mask->At(x, y);
                    const bool in = d > inner && d < outer;
                    ASSERT_EQ(p.r > 125, in) << x << "," << y;
                    ASSERT_EQ(p.a, in ? 255 : 0) << x << "," << y;
                    onBand += in;
                }
            EXPECT_GT(onBand, 0);
        }
    }
}

}  // namespace
}  // namespace tessavel::testing
