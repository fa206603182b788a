// What both trays share: the board piece an empty-tray hint takes (never one under the finger nor
// one home), on both piece kinds, and where the first-level hand guide points, on the shaped board.
#include "board/tray/PieceBoxShared.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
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
    std::unique_ptr<PieceMaskTableForRound> table;
};

// The board piece an empty-tray hint takes, on a board of either kind: the grid's 3 x 3 board or
// the shipped shaped one, every piece loose.
template <class P>
class EmptyTrayHintTest : public testing::BoardFixture {
protected:
    static constexpr bool kShaped = std::is_same_v<P, PieceForRound>;
    void TearDown() override {
        Leave();
        BoardFixture::TearDown();
    }
    LevelGameData* AllLoose() {
        if constexpr (!kShaped) {
            auto record = NewRecord();
            for (int x = 0; x < 3; ++x)
                for (int y = 0; y < 3; ++y)
                    (*record->PieceDataMap)[Vector2(float(x), float(y))] =
                        testing::PieceSpec{.position = {100.0f * float(x), 100.0f * float(y)}}.Make();
            LevelGameData* level = Build(kThree, std::move(record));
            frames_.Step();
            return level;
        } else {
            auto table = RoundTemplates(0);
            if (!table) return nullptr;
            auto record = NewRecord(GameMode::Round);
            for (auto& [cell, t] : *table)
                (*record->PieceDataMap)[cell] = testing::PieceSpec{.position = t.Pos}.Make();
            LevelGameData* level = Build(LevelDifficultyType::Six, std::move(record));
            frames_.Step();
            return level;
        }
    }
    static const auto& Table(const LevelGameData& level) {
        if constexpr (!kShaped)
            return level.PieceTable;
        else
            return level.PieceTableForRound;
    }
    // The board's pieces in table order.
    static std::vector<P*> InOrder(const LevelGameData& level) {
        std::vector<P*> out;
        for (auto& [cell, ref] : *Table(level)) out.push_back(ref.get());
        return out;
    }
};

using PieceKinds = ::testing::Types<Piece, PieceForRound>;
TYPED_TEST_SUITE(EmptyTrayHintTest, PieceKinds);

TYPED_TEST(EmptyTrayHintTest, SkipsPiecesUnderTheFingerAndPiecesHome) {
    using P = TypeParam;
    struct Case {
        const char* name;
        bool borderFirst;
        // Sets the states; returns the piece expected (null for none).
        std::function<P*(const std::vector<P*>&)> arrange;
    } cases[] = {
        {"the first piece under the finger", false,
         [](const std::vector<P*>& all) {
             all[0]->LevelData->PieceState = kDrag;
             return all[1];
         }},
        {"the first piece home", false,
         [](const std::vector<P*>& all) {
             all[0]->LevelData->PieceState = kComplete;
             return all[1];
         }},
        {"frame first, the one loose frame piece under the finger", true,
         [](const std::vector<P*>& all) {
             P* expected = nullptr;
             bool dragged = false;
             for (P* p : all) {
                 if (p->TemplateData.IsBorder())
                     p->LevelData->PieceState = dragged ? kComplete : kDrag, dragged = true;
                 else if (!expected)
                     expected = p;
             }
             return expected;
         }},
        {"nothing loose", false,
         [](const std::vector<P*>& all) {
             for (P* p : all) p->LevelData->PieceState = p == all[0] ? kDrag : kComplete;
             return static_cast<P*>(nullptr);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelGameData* level = this->AllLoose();
        ASSERT_TRUE(level);
        const std::vector<P*> all = this->InOrder(*level);
        ASSERT_GE(all.size(), 2u);
        // The builder lays the frame home; here every piece starts loose.
        for (P* p : all) p->LevelData->PieceState = int(PieceStateID::Normal);
        P* expected = c.arrange(all);
        EXPECT_EQ(traytools::PickBoardPieceForHint<P>(*this->Table(*level), c.borderFirst),
                  expected);
        this->Leave();
        this->frames_.Step();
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
