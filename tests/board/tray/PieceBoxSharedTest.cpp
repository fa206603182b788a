// What both trays share: where the first-level hand guide points, on the shaped board, and how a
// reservation is told by its cell. The board piece an empty-tray hint takes runs for both kinds in
// TrayBoxKindsTest.
#include "board/tray/PieceBoxShared.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/support/BoardFixture.h"
#include "engine/ui/RectTransform.h"

namespace tessavel {
namespace {

using engine::Vector2;
using engine::Vector3;

class PieceBoxSharedTest : public testing::BoardFixture {
protected:
    void TearDown() override {
        Leave();
        BoardFixture::TearDown();
    }
    LevelGameData* AllLoose() {
        table = RoundTemplates(0);
        if (!table) return nullptr;
        auto record = NewRecord(GameMode::Round);
        for (auto& [cell, t] : *table)
            (*record->PieceDataMap)[cell] = testing::PieceSpec{.position = t.Pos}.Make();
        LevelGameData* level = Build(LevelDifficultyType::Six, std::move(record));
        frames_.Step();
        return level;
    }
    std::unique_ptr<PieceMaskTableForRound> table;
};

TEST_F(PieceBoxSharedTest, TheHandGuidePointsHomeAtLowDifficultiesElseAtTheBoardsCentre) {
    LevelGameData* level = AllLoose();
    ASSERT_TRUE(level);
    // The board off the world's origin, so its centre is not the origin.
    view->transform()->SetLocalPosition({120, -80, 0});
    const PieceMaskDataForRound& first = table->begin()->second;
    const Vector3 centre = level->ScaleRoot->position();
    ASSERT_GT(centre.magnitude(), 1.0f);
    const Vector3 home = level->ScaleRoot->TransformPoint({first.Pos.x, first.Pos.y, 0});
    struct Case {
        int difficultyId;
        Vector3 end;
    } cases[] = {{0, home}, {1, home}, {2, centre}, {3, centre}};
    for (const Case& c : cases) {
        level->LevelDifficultyData.ID = c.difficultyId;
        const Vector3 end = traytools::FirstLevelGuideEnd(*level, first);
        EXPECT_LT((end - c.end).magnitude(), 0.01f) << c.difficultyId;
    }
}

TEST(PieceBoxSharedRules, AReservationGoesByItsPosBeforeTheTemplatesId) {
    PieceMaskDataForRound listed;
    listed.Id = "A12";
    listed.Pos = {120, -40};
    struct Case {
        const char* name;
        std::string id;
        Vector2 pos;
        bool reserved, matches;
    } cases[] = {
        {"reserved, same piece", "A12", {120, -40}, true, true},
        {"cleared, same id", "A12", {-1, -1}, false, false},
        {"reserved, another piece", "A13", {300, 10}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PieceMaskDataForRound reservation;
        reservation.Id = c.id;
        reservation.Pos = c.pos;
        EXPECT_EQ(traytools::HasReservation(reservation), c.reserved);
        EXPECT_EQ(traytools::IsReservedTemplate(reservation, listed), c.matches);
    }
}

}  // namespace
}  // namespace tessavel
