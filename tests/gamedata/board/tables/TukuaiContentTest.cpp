// The generated tile-swap content read the way the game reads it: the difficulty table through its
// manager, every row against its slot layout, and the masks under the keys the level builder loads,
// their shapes, edges and how the tiles of one layout fit together.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/board/tables/TukuaiDifficulty.h"
#include "gamedata/board/tables/TukuaiSlots.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ImageCodec.h"
#include "TableFixtures.h"

namespace tessavel::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kTukuaiContent = fs::path(TESSAVEL_BINARY_DIR) / "content";

engine::Vector2Int Corner(TukuaiType shape, const TukuaiDifficultyData& row, int t, int j) {
    return GameTools::GetTukuaiTargetLocalPosition(shape, row, t, j);
}

// The key the level builder loads a template's mask under.
std::string MaskKey(TukuaiType shape, const std::string& name) {
    const char* part[] = {"/", "/rectangle_", "/triangle_"};
    return "MaskTukuai/" + std::to_string(static_cast<int>(shape)) + part[static_cast<int>(shape)] + name;
}

// "<code>_<width>x<height>", three decimal numbers.
struct SizedName {
    int code, width, height;
};
std::optional<SizedName> ParseSized(const std::string& name) {
    SizedName out{};
    const char* p = name.data();
    const char* end = name.data() + name.size();
    for (auto [field, separator] : {std::pair{&out.code, '_'}, {&out.width, 'x'}, {&out.height, '\0'}}) {
        auto [next, ec] = std::from_chars(p, end, *field);
        if (ec != std::errc() || next == p) return std::nullopt;
        p = next;
        if (separator == '\0') break;
        if (p == end || *p != separator) return std::nullopt;
        ++p;
    }
    if (p != end) return std::nullopt;
    return out;
}

std::string Describe(const TukuaiLayoutKey& key) {
    return "shape " + std::to_string(static_cast<int>(key.Shape)) + " layout " + std::to_string(key.ID) +
           "/" + std::to_string(key.LayoutType);
}

// What a mask's outline is: the template's code (0 for squares) and whether a square is turned.
struct MaskKind {
    TukuaiType shape;
    int code;
    bool diamond;
    friend bool operator==(const MaskKind&, const MaskKind&) = default;
};

// Points of the mask in units of its width and height, from its top-left corner, and whether the
// tile's shape covers them fully (true) or not at all (false).
struct Probe {
    double u, v;
    bool inside;
};

std::vector<Probe> ProbesOf(const MaskKind& kind) {
    using T = TukuaiType;
    if (kind.shape == T::Square && kind.diamond)
        return {{0.5, 0.5, true},    {0.5, 0.04, true},   {0.04, 0.5, true},
                {0.05, 0.05, false}, {0.95, 0.95, false}, {0.95, 0.05, false}};
    if (kind.shape == T::Square || (kind.shape == T::Rectangle && kind.code <= 2))
        return {{0.5, 0.5, true}, {0.002, 0.002, true}, {0.998, 0.998, true}, {0.002, 0.998, true}};
    if (kind.shape == T::Rectangle && kind.code == 3)  // long side from the bottom left to the top right
        return {{0.5, 0.5, true},    {0.75, 0.25, true},  {0.25, 0.75, true},
                {0.15, 0.15, false}, {0.85, 0.85, false}, {0.9, 0.1, false}};
    if (kind.shape == T::Rectangle)  // 4: from the top left to the bottom right
        return {{0.5, 0.5, true},    {0.25, 0.25, true},  {0.75, 0.75, true},
                {0.85, 0.15, false}, {0.15, 0.85, false}, {0.9, 0.9, false}};
    switch (kind.code) {
        case 1:  // apex up
            return {{0.5, 0.12, true},
                    {0.03, 0.97, true},
                    {0.97, 0.97, true},
                    {0.1, 0.1, false},
                    {0.9, 0.1, false}};
        case 2:  // apex down
            return {{0.5, 0.88, true},
                    {0.03, 0.03, true},
                    {0.97, 0.03, true},
                    {0.1, 0.9, false},
                    {0.9, 0.9, false}};
        case 3:  // apex right
            return {{0.88, 0.5, true},
                    {0.03, 0.03, true},
                    {0.03, 0.97, true},
                    {0.9, 0.1, false},
                    {0.9, 0.9, false}};
        default:  // apex left
            return {{0.12, 0.5, true},
                    {0.97, 0.03, true},
                    {0.97, 0.97, true},
                    {0.1, 0.1, false},
                    {0.1, 0.9, false}};
    }
}

class TukuaiContentTest : public SteppedContentTest {
protected:
    void SetUp() override {
        SteppedContentTest::SetUp();
        engine::AssetStore::Instance().AddRoot(kTukuaiContent.string());
    }

    // The generated table through the game's manager.
    bool LoadTable() {
        bool loaded = false;
        manager_.LoadData([&] { loaded = true; });
        return StepUntil([&] { return loaded; });
    }

    // The mask under the builder's key, decoded from the file the store finds for it.
    static std::optional<engine::PixelImage> Mask(TukuaiType shape, const std::string& name) {
        return ContentImage(MaskKey(shape, name));
    }

    TukuaiDifficultyConfigMgr manager_;
};

// Every row fits its layout, names its masks plainly and keeps its boxes inside the picture.
TEST_F(TukuaiContentTest, EveryRowMatchesItsSlotLayout) {
    ASSERT_TRUE(LoadTable());

    for (const TukuaiLayoutKey& key : TukuaiListedLayouts()) {
        SCOPED_TRACE(Describe(key));
        auto found = manager_.GetTukuaiDifficultyData(key.Shape, static_cast<TukuaiDifficultyType>(key.ID),
                                                      key.LayoutType);
        ASSERT_TRUE(found);
        const TukuaiDifficultyData& row = *found;
        const std::vector<int> counts = TukuaiLayoutSlotCounts(key.Shape, key.ID, key.LayoutType);
        const size_t n = counts.size();
        EXPECT_EQ(row.UseTemplatePieceCount, counts);
        int total = 0;
        for (int c : counts) total += c;
        EXPECT_EQ(row.TotalCount, total);
        ASSERT_EQ(row.TemplateName.size(), n);
        ASSERT_EQ(row.ImageSizeWidth.size(), n);
        ASSERT_EQ(row.ImageSizeHeight.size(), n);
        ASSERT_EQ(row.TouchSizeWidth.size(), n);
        ASSERT_EQ(row.TouchSizeHeight.size(), n);

        std::vector<int> codes;
        for (size_t t = 0; t < n; ++t) {
            SCOPED_TRACE("template " + std::to_string(t) + " " + row.TemplateName[t]);
            const int w = row.ImageSizeWidth[t], h = row.ImageSizeHeight[t];
            EXPECT_TRUE(w > 0 && h > 0 && w % 12 == 0 && h % 12 == 0) << w << " x " << h;
            EXPECT_TRUE(TukuaiDifficultyConfigMgr::IsTemplateName(row.TemplateName[t]));
            EXPECT_TRUE(row.TouchSizeWidth[t] > 0 && row.TouchSizeWidth[t] <= w);
            EXPECT_TRUE(row.TouchSizeHeight[t] > 0 && row.TouchSizeHeight[t] <= h);
            for (int j = 0; j < counts[t]; ++j) {
                engine::Vector2Int c = Corner(key.Shape, row, static_cast<int>(t), j);
                EXPECT_TRUE(c.x >= -512 && c.y >= -512 && c.x + w <= 512 && c.y + h <= 512)
                    << "slot " << j << " at " << c.x << ", " << c.y;
            }
            if (key.Shape == TukuaiType::Square) {
                EXPECT_EQ(row.TemplateName[t], "square_" + std::to_string(w));
                EXPECT_EQ(w, h);
                continue;
            }
            auto sized = ParseSized(row.TemplateName[t]);
            ASSERT_TRUE(sized) << "not <code>_<width>x<height>";
            EXPECT_EQ(sized->width, w);
            EXPECT_EQ(sized->height, h);
            const int code = sized->code;
            EXPECT_TRUE(code >= 1 && code <= 4);
            codes.push_back(code);
            if (key.Shape == TukuaiType::Rectangle) {
                // Lying, standing, or a diagonal rectangle in a square box whose touch area is smaller.
                if (code == 1) {
                    EXPECT_GT(w, h);
                } else if (code == 2) {
                    EXPECT_LT(w, h);
                } else {
                    EXPECT_EQ(w, h);
                    EXPECT_LT(row.TouchSizeWidth[t], w);
                    EXPECT_LT(row.TouchSizeHeight[t], row.TouchSizeWidth[t]);
                }
            } else {
                // Apex up or down: wider than tall; right or left: taller than wide.
                EXPECT_EQ(code <= 2, w > h);
            }
        }
        if (key.Shape == TukuaiType::EquilateralTriangle) {
            // The two templates point opposite ways so that neighbours interlock.
            std::sort(codes.begin(), codes.end());
            EXPECT_TRUE(codes == (std::vector<int>{1, 2}) || codes == (std::vector<int>{3, 4}));
        }
        if (key.Shape != TukuaiType::Square) {
            EXPECT_EQ(row.Rotate, 0);
        }
    }
}

// The table holds a row for listed layouts only.
TEST_F(TukuaiContentTest, NoRowWithoutALayout) {
    std::ifstream in(kTukuaiContent / "Config/Levels/TukuaiDifficulty.json");
    nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(table.is_object());
    const auto listed = TukuaiListedLayouts();
    size_t rows = 0;
    for (const auto& [shape, list] : table.items()) {
        for (const auto& row : list) {
            TukuaiLayoutKey key{static_cast<TukuaiType>(std::stoi(shape)), row.at("ID").get<int>(),
                                row.at("LayoutType").get<int>()};
            EXPECT_NE(std::find(listed.begin(), listed.end(), key), listed.end()) << Describe(key);
            ++rows;
        }
    }
    EXPECT_EQ(rows, listed.size()) << "one row per layout";
}

// Each mask has its template's size; red marks exactly the pixels with opacity; the outline is the
// one its shape and code call for; the bevel is light to the top left and dark to the bottom right.
TEST_F(TukuaiContentTest, MasksHaveTheirTemplatesShapeAndEdges) {
    ASSERT_TRUE(LoadTable());

    std::map<std::string, MaskKind> kinds;  // by key; one name is one outline
    for (const TukuaiLayoutKey& key : TukuaiListedLayouts()) {
        auto row = manager_.GetTukuaiDifficultyData(key.Shape, static_cast<TukuaiDifficultyType>(key.ID),
                                                    key.LayoutType);
        ASSERT_TRUE(row) << Describe(key);
        for (size_t t = 0; t < row->TemplateName.size(); ++t) {
            const std::string& name = row->TemplateName[t];
            MaskKind kind{key.Shape, key.Shape == TukuaiType::Square ? 0 : name[0] - '0', row->Rotate > 0};
            auto [it, added] = kinds.try_emplace(MaskKey(key.Shape, name), kind);
            EXPECT_EQ(it->second, kind) << Describe(key) << ": " << name << " names two outlines";
            if (!added) continue;
            SCOPED_TRACE(it->first);
            auto mask = Mask(key.Shape, name);
            ASSERT_TRUE(mask) << "no mask under the builder's key";
            ASSERT_EQ(mask->width, row->ImageSizeWidth[t]);
            ASSERT_EQ(mask->height, row->ImageSizeHeight[t]);

            double lightX = 0, lightY = 0, darkX = 0, darkY = 0;
            int light = 0, dark = 0, mismatched = 0;
            for (int y = 0; y < mask->height; ++y)
                for (int x = 0; x < mask->width; ++x) {
                    engine::Color32 c = mask->At(x, y);
                    if ((c.r > 125) != (c.a > 0)) ++mismatched;
                    if (c.r <= 125) continue;
                    const int shade = c.g - c.b;
                    if (shade > 0) ++light, lightX += x, lightY += y;
                    if (shade < 0) ++dark, darkX += x, darkY += y;
                }
            EXPECT_EQ(mismatched, 0) << "pixels whose red and opacity disagree";
            for (const Probe& p : ProbesOf(kind)) {
                engine::Color32 c = mask->At(static_cast<int>(p.u * (mask->width - 1)),
                                             static_cast<int>(p.v * (mask->height - 1)));
                if (p.inside) {
                    EXPECT_TRUE(c.r > 125 && c.a == 255) << "at " << p.u << ", " << p.v;
                } else {
                    EXPECT_EQ(c.a, 0) << "at " << p.u << ", " << p.v;
                }
            }
            engine::Color32 centre = mask->At(mask->width / 2, mask->height * 2 / 3);
            EXPECT_EQ(centre.g, centre.b) << "no shading inside the tile";
            ASSERT_GT(light, 0);
            ASSERT_GT(dark, 0);
            // The light edges' middle lies up and left of the dark edges' middle (rows run down).
            EXPECT_LT(lightX / light + lightY / light, darkX / dark + darkY / dark);
            // The bevel is a few pixels wide, not a fill.
            EXPECT_LT(light + dark, mask->width * mask->height / 3);
        }
    }
}

// The tiles of each layout, cut at their slots, cover the picture without overlapping: where two
// tiles meet, their edge pixels' opacities add up to about one pixel.
TEST_F(TukuaiContentTest, TilesOfALayoutDoNotOverlap) {
    ASSERT_TRUE(LoadTable());

    std::map<std::string, engine::PixelImage> masks;
    for (const TukuaiLayoutKey& key : TukuaiListedLayouts()) {
        SCOPED_TRACE(Describe(key));
        auto row = manager_.GetTukuaiDifficultyData(key.Shape, static_cast<TukuaiDifficultyType>(key.ID),
                                                    key.LayoutType);
        ASSERT_TRUE(row);
        std::vector<int> opacity(1024 * 1024, 0);  // rows from the bottom, as slot corners count
        long long covered = 0;
        for (size_t t = 0; t < row->UseTemplatePieceCount.size(); ++t) {
            const std::string maskKey = MaskKey(key.Shape, row->TemplateName[t]);
            if (!masks.count(maskKey)) {
                auto mask = Mask(key.Shape, row->TemplateName[t]);
                ASSERT_TRUE(mask);
                masks.emplace(maskKey, std::move(*mask));
            }
            const engine::PixelImage& mask = masks.at(maskKey);
            for (int j = 0; j < row->UseTemplatePieceCount[t]; ++j) {
                engine::Vector2Int c = Corner(key.Shape, *row, static_cast<int>(t), j);
                ASSERT_TRUE(c.x >= -512 && c.y >= -512 && c.x + mask.width <= 512 &&
                            c.y + mask.height <= 512);
                for (int y = 0; y < mask.height; ++y)
                    for (int x = 0; x < mask.width; ++x) {
                        engine::Color32 m = mask.At(x, mask.height - 1 - y);
                        if (m.r <= 125) continue;
                        opacity[static_cast<size_t>(c.y + 512 + y) * 1024 +
                                static_cast<size_t>(c.x + 512 + x)] += m.a;
                        covered += m.a;
                    }
            }
        }
        int overlapping = 0;
        for (int a : opacity) overlapping += a > 320;
        EXPECT_EQ(overlapping, 0) << "pixels covered by two tiles";
        // The tiles cover a good part of the picture.
        EXPECT_GT(covered / 255, 1024LL * 1024 / 5);
    }
}

}  // namespace
}  // namespace tessavel::testing
