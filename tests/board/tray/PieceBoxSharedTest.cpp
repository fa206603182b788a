// What both trays share, on the shaped board: the board piece an empty-tray hint takes (never
// one under the finger nor one home) and where the first-level hand guide points.
#include "board/tray/PieceBoxShared.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/support/BoardFixture.h"
#include "engine/ui/RectTransform.h"

namespace tessavel {
namespace {

using engine::Vector2;
using engine::Vector3;

const int kDrag = int(PieceStateID::Drag), kComplete = int(PieceStateID::Complete);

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
    // The board's pieces in table order.
    static std::vector<PieceForRound*> InOrder(const LevelGameData& level) {
        std::vector<PieceForRound*> out;
        for (auto& [cell, ref] : *level.PieceTableForRound) out.push_back(ref.get());
        return out;
    }
    std::unique_ptr<PieceMaskTableForRound> table;
};

TEST_F(PieceBoxSharedTest, AnEmptyTrayHintSkipsPiecesUnderTheFingerAndPiecesHome) {
    struct Case {
        const char* name;
        bool borderFirst;
        // Sets the states; returns the piece expected (null for none).
        std::function<PieceForRound*(const std::vector<PieceForRound*>&)> arrange;
    } cases[] = {
        {"the first piece under the finger", false,
         [](const std::vector<PieceForRound*>& all) {
             all[0]->LevelData->PieceState = kDrag;
             return all[1];
         }},
        {"the first piece home", false,
         [](const std::vector<PieceForRound*>& all) {
             all[0]->LevelData->PieceState = kComplete;
             return all[1];
         }},
        {"frame first, the one loose frame piece under the finger", true,
         [](const std::vector<PieceForRound*>& all) {
             PieceForRound* expected = nullptr;
             bool dragged = false;
             for (PieceForRound* p : all) {
                 if (p->TemplateData.IsBorder())
                     p->LevelData->PieceState = dragged ? kComplete : kDrag, dragged = true;
                 else if (!expected)
                     expected = p;
             }
             return expected;
         }},
        {"nothing loose", false,
         [](const std::vector<PieceForRound*>& all) {
             for (PieceForRound* p : all) p->LevelData->PieceState = p == all[0] ? kDrag : kComplete;
             return static_cast<PieceForRound*>(nullptr);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelGameData* level = AllLoose();
        ASSERT_TRUE(level);
        const std::vector<PieceForRound*> all = InOrder(*level);
        ASSERT_GE(all.size(), 2u);
        // The builder lays the frame home; here every piece starts loose.
        for (PieceForRound* p : all) p->LevelData->PieceState = int(PieceStateID::Normal);
        PieceForRound* expected = c.arrange(all);
        EXPECT_EQ(traytools::PickBoardPieceForHint<PieceForRound>(*level->PieceTableForRound, c.borderFirst),
                  expected);
        Leave();
        frames_.Step();
    }
}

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
