// The shaped templates and masks generated into the content folder by tools/contentgen.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/authoring/RoundMaskAuthorScene.h"
#include "engine/assets/ImageCodec.h"

namespace tessavel {
namespace {

// Checks the generated round templates of difficulties 0 to 2 as they lie on disk: table rows,
// links, mask pictures and the keys the masks are stored under. SetUp parses one difficulty's
// table and indexes its rows by Id; the parameterised tests then walk that table and decode masks
// through Mask. The two plain tests at the end do without the fixture and check RoundMaskKey
// across the three tables and on fixed cases. Cells count from the picture's lower left corner,
// while mask rows count from the top.
const std::string kContent = TESSAVEL_CONTENT_DIR;

// A file that cannot be opened gives an empty string rather than an error, which is why SetUp
// tests for emptiness before it parses. Binary mode keeps PNG bytes unchanged.
std::string ReadTemplateText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Splits "x_y" into two numbers: "-512_0" gives -512 and 0. Without an underscore both halves read
// the whole text, because npos + 1 wraps to 0. Text that is not a number makes stod throw.
std::pair<double, double> Pair(const std::string& text) {
    const size_t cut = text.find('_', 1);
    return {std::stod(text.substr(0, cut)), std::stod(text.substr(cut + 1))};
}

// The layout is the side, in pixels, of the square picture that the masks tile.
struct Expected {
    int difficulty;
    int pieces;
    int layout;
};

class RoundTemplateContentTest : public ::testing::TestWithParam<Expected> {
protected:
    void SetUp() override {
        const std::string text =
            ReadTemplateText(kContent + "/Config/RoundMask/" + std::to_string(GetParam().difficulty) + ".txt");
        ASSERT_FALSE(text.empty()) << "no generated template";
        table_ = nlohmann::json::parse(text);
        // The index holds pointers into table_, so table_ must not change after this. A repeated
        // Id overwrites the earlier entry and leaves byId_ smaller than the table.
        for (auto& [key, row] : table_.items()) byId_[row["Id"].get<std::string>()] = &row;
    }
    // The mask of a piece, decoded; rows from the top.
    engine::PixelImage Mask(const std::string& id) {
        const std::string text = ReadTemplateText(kContent + "/" + RoundMaskKey(GetParam().difficulty, id) + ".png");
        auto decoded =
            engine::ImageCodec::Decode(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
        // A failed decode is reported but does not stop the helper, since ASSERT cannot be used in
        // a function that returns a value.
        EXPECT_TRUE(decoded.ok()) << id;
        return decoded.image;
    }

    nlohmann::json table_;
    std::map<std::string, const nlohmann::json*> byId_;
};

TEST_P(RoundTemplateContentTest, HasThePiecesAndPositionsOfItsLayout) {
    const Expected e = GetParam();
    ASSERT_EQ(table_.size(), size_t(e.pieces));
    ASSERT_EQ(byId_.size(), size_t(e.pieces)) << "names are not unique";
    int areaOne = 0;
    for (auto& [key, row] : table_.items()) {
        EXPECT_EQ(row["ImagePos"], key);
        const auto [ix, iy] = Pair(key);
        const auto [px, py] = Pair(row["Pos"]);
        // Pos is the cell measured from the picture's centre and scaled to a 1024 wide board. With
        // layout 2048, cell 1024 gives 0 and cell 0 gives -512.
        EXPECT_NEAR(px, (ix - e.layout / 2.0) * 1024 / e.layout, 1e-3) << key;
        EXPECT_NEAR(py, (iy - e.layout / 2.0) * 1024 / e.layout, 1e-3) << key;
        EXPECT_FLOAT_EQ(row["Scale"].get<float>(), 1024.0f / e.layout);
        const std::string id = row["Id"];
        // Ids starting with B or C form area 1 of a shaped board; the other ids form area 2.
        areaOne += id[0] == 'B' || id[0] == 'C';
        // No name falls into a folder that other difficulties share.
        const std::string key2 = RoundMaskKey(e.difficulty, id);
        EXPECT_EQ(key2, "MaskForRound/" + std::to_string(e.difficulty) + "/" + id);
        // The window: the mask's size, centred on the image cell, inside the picture.
        const engine::PixelImage mask = Mask(id);
        EXPECT_EQ(mask.width, row["width"].get<int>()) << id;
        EXPECT_EQ(mask.height, row["height"].get<int>()) << id;
        // Halving rounds down, so a mask 101 wide at cell 200 covers 150 to 250. The tiling test
        // places masks by the same rule.
        const int x0 = int(ix) - mask.width / 2, y0 = int(iy) - mask.height / 2;
        EXPECT_GE(x0, 0);
        EXPECT_GE(y0, 0);
        EXPECT_LE(x0 + mask.width, e.layout);
        EXPECT_LE(y0 + mask.height, e.layout);
    }
    // Area 1 must hold 40 to 60 percent of the pieces, in whole numbers: 12 to 16 of 28, for
    // example.
    EXPECT_GE(areaOne * 10, e.pieces * 4);
    EXPECT_LE(areaOne * 10, e.pieces * 6);
}

TEST_P(RoundTemplateContentTest, LinksAreSymmetricAndNameExistingPieces) {
    for (auto& [key, row] : table_.items()) {
        // The three link arrays run in parallel: entry i of each describes the same neighbour, so
        // their sizes must agree before they are indexed.
        const auto& links = row["linkIds"];
        ASSERT_EQ(row["LinkPoses"].size(), links.size());
        ASSERT_EQ(row["LinkImagePoses"].size(), links.size());
        EXPECT_FALSE(links.empty()) << key;
        for (size_t i = 0; i < links.size(); ++i) {
            auto other = byId_.find(links[i].get<std::string>());
            ASSERT_NE(other, byId_.end()) << row["Id"] << " links to " << links[i];
            const nlohmann::json& o = *other->second;
            EXPECT_EQ(row["LinkPoses"][i], o["Pos"]);
            EXPECT_EQ(row["LinkImagePoses"][i], o["ImagePos"]);
            // A link must exist in both directions, so the neighbour's own list is searched for
            // this piece's Id.
            bool back = false;
            for (const auto& l : o["linkIds"]) back = back || l == row["Id"];
            EXPECT_TRUE(back) << o["Id"] << " does not link back to " << row["Id"];
        }
    }
}

// Every mask placed at its image cell: the coverages add up to the whole picture, each pixel once,
// and a piece's border flags are set exactly where its mask reaches that edge.
TEST_P(RoundTemplateContentTest, MasksTileThePictureAndAgreeWithTheBorderFlags) {
    const int n = GetParam().layout;
    // One total per pixel, bottom row first. The totals are ints because overlapping masks can add
    // up to more than 255.
    std::vector<int> sum(size_t(n) * n, 0);
    for (auto& [key, row] : table_.items()) {
        const auto [ix, iy] = Pair(key);
        const engine::PixelImage mask = Mask(row["Id"]);
        const int w = mask.width, h = mask.height;
        const int x0 = int(ix) - w / 2, y0 = int(iy) - h / 2;
        bool left = false, right = false, bottom = false, top = false;
        for (int r = 0; r < h; ++r)
            for (int x = 0; x < w; ++x) {
                const engine::Color32 m = mask.At(x, r);
                EXPECT_EQ(m.g, m.b);
                // A pixel counts towards coverage when its red is above 125 and its alpha is not
                // 0. The border flags rest on the same pixels, so a transparent margin touching
                // the edge sets none.
                if (m.r <= 125 || m.a == 0) continue;
                const int px = x0 + x, py = y0 + (h - 1 - r);  // y up
                // This must stop the test before the write below, which would otherwise index
                // outside sum.
                ASSERT_TRUE(px >= 0 && py >= 0 && px < n && py < n) << row["Id"];
                sum[size_t(py) * n + px] += m.a;
                left |= px == 0, right |= px == n - 1, bottom |= py == 0, top |= py == n - 1;
            }
        EXPECT_EQ(row["LeftBorder"].get<bool>(), left) << row["Id"];
        EXPECT_EQ(row["RightBorder"].get<bool>(), right) << row["Id"];
        EXPECT_EQ(row["BottomBorder"].get<bool>(), bottom) << row["Id"];
        EXPECT_EQ(row["TopBorder"].get<bool>(), top) << row["Id"];
    }
    // Rounding each share of an edge pixel to 1/255 leaves a few units either way.
    int bad = 0;
    // Totals from 249 to 261 pass. An edge pixel shared as 128 + 127 gives 255; a gap gives 0 and
    // two opaque masks give 510, and both count as bad.
    for (int v : sum) bad += v < 255 - 6 || v > 255 + 6;
    EXPECT_EQ(bad, 0) << "pixels covered too little or too much";
}

INSTANTIATE_TEST_SUITE_P(Difficulties, RoundTemplateContentTest,
                         ::testing::Values(Expected{0, 28, 1252}, Expected{1, 44, 1656},
                                           Expected{2, 64, 2048}),
                         [](const auto& info) {
                             return "Difficulty" + std::to_string(info.param.difficulty);
                         });

TEST(RoundMaskKeys, NoTwoDifficultiesWriteDifferentMasksUnderOneKey) {
    std::map<std::string, std::string> bytes;  // key -> file
    for (int d = 0; d < 3; ++d) {
        const nlohmann::json table =
            nlohmann::json::parse(ReadTemplateText(kContent + "/Config/RoundMask/" + std::to_string(d) + ".txt"));
        for (auto& [key, row] : table.items()) {
            const std::string mask = RoundMaskKey(d, row["Id"]);
            const std::string file = ReadTemplateText(kContent + "/" + mask + ".png");
            ASSERT_FALSE(file.empty()) << mask;
            // emplace keeps the first file stored under a key. A repeated key is accepted when the
            // later file is byte for byte the same.
            auto [it, added] = bytes.emplace(mask, file);
            EXPECT_TRUE(added || it->second == file) << mask << " differs between difficulties";
        }
    }
}

struct FolderCase {
    int difficulty;
    const char* id;
    const char* key;
};

// The folder depends on both id and difficulty: B4 goes to "0" at difficulty 0 but to "Common1" at
// difficulty 1. Difficulty 5 pins the result outside the three generated tables, an empty folder
// segment.
TEST(RoundMaskKeys, FollowTheSharedFolders) {
    const FolderCase cases[] = {
        {0, "A2x", "MaskForRound/Base/A2x"},  {2, "D3", "MaskForRound/Base/D3"},
        {1, "A10", "MaskForRound/Base/A10"},  {0, "B4", "MaskForRound/0/B4"},
        {1, "B4", "MaskForRound/Common1/B4"}, {2, "C4y", "MaskForRound/Common1/C4y"},
        {2, "E1", "MaskForRound/2/E1"},       {1, "BS1_02", "MaskForRound/1/BS1_02"},
        {5, "E1", "MaskForRound//E1"},
    };
    for (const FolderCase& c : cases)
        EXPECT_EQ(RoundMaskKey(c.difficulty, c.id), c.key) << c.difficulty << c.id;
}

}  // namespace
}  // namespace tessavel
