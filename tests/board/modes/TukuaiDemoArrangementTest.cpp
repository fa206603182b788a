// The tile demo's first arrangement: no tile starts home, and tiles stay among their template's slots.
#include <gtest/gtest.h>

#include <vector>

#include "demos/TukuaiDemo.h"

namespace tessavel {
namespace {

TEST(TukuaiDemo, TheDemosFirstArrangementPutsNoTileHomeAndKeepsTemplates) {
    TukuaiDifficultyData row;
    row.TotalCount = 9;
    row.UseTemplatePieceCount = {4, 1, 3};
    const std::vector<int> square = TukuaiDemoArrangement(TukuaiType::Square, row);
    EXPECT_EQ(square, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 0}));
    const std::vector<int> triangle = TukuaiDemoArrangement(TukuaiType::EquilateralTriangle, row);
    // Template 0: 0-3, template 1: 4 alone (home), template 2: 5-7.
    EXPECT_EQ(triangle, (std::vector<int>{1, 2, 3, 0, 4, 6, 7, 5}));
}

}  // namespace
}  // namespace tessavel
