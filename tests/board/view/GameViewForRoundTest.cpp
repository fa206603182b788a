// The shaped board view on the shipped 28-piece board: the join test along template links, the
// layer order of finished groups, the frame wave's waves and the board save.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "board/core/BoardRules.h"
#include "board/core/MoveExecution.h"
#include "board/support/BoardFixture.h"
#include "board/view/GameView.h"
#include "board/view/GameViewForRound.h"
#include "framework/EventName.h"
#include "persistence/game/GameDataManager.h"

namespace tessavel {
namespace {

using engine::Vector2;
using engine::Vector3;
using testing::PieceSpec;

const int kNormal = int(PieceStateID::Normal), kComplete = int(PieceStateID::Complete),
          kInBox = int(PieceStateID::InBox);

class GameViewForRoundTest : public testing::BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        table = RoundTemplates(0);
        ASSERT_TRUE(table);
        // An interior piece with an interior and a frame neighbour among its links.
        for (auto& [cell, t] : *table) {
            if (t.IsBorder() || !t.LinkImagePoses) continue;
            std::optional<Vector2> inner, border;
            for (const Vector2& link : *t.LinkImagePoses)
                if (auto it = table->find(link); it != table->end())
                    (it->second.IsBorder() ? border : inner) = link;
            if (inner && border) {
                in = cell, ln = *inner, bd = *border;
                break;
            }
        }
        ASSERT_TRUE(in && ln && bd);
        // Two linked frame pieces.
        for (auto& [cell, t] : *table) {
            if (!t.IsBorder() || !t.LinkImagePoses || b1) continue;
            for (const Vector2& link : *t.LinkImagePoses)
                if (auto it = table->find(link); it != table->end() && it->second.IsBorder()) {
                    b1 = cell, b2 = link;
                    break;
                }
        }
        ASSERT_TRUE(b1 && b2);
    }
    void TearDown() override {
        Leave();
        BoardFixture::TearDown();
    }
    Vector2 PosOf(Vector2 cell) const { return table->at(cell).Pos; }
    // Every piece of the board loose on it, each well away from the others' reach.
    LevelGameData* AllLoose() {
        auto record = NewRecord(GameMode::Round);
        for (auto& [cell, t] : *table) (*record->PieceDataMap)[cell] = PieceSpec{.position = t.Pos}.Make();
        LevelGameData* level = Build(LevelDifficultyType::Six, std::move(record));
        frames_.Step();
        return level;
    }
    static PieceForRound* ShapedAt(Vector2 cell) {
        LevelGameData* level = CurrentLevelGameData();
        auto* found = level ? level->PieceTableForRound->find(cell) : nullptr;
        return found ? found->get() : nullptr;
    }
    static void Drop(PieceForRound* p) {
        PieceCollisionDataForRound e;
        e.Piece = p;
        EventManager::Instance().FireValueEvent(EventName::PieceCollisionDetection, e);
    }
    static int LinksListed(const PieceForRound* p, const std::string& id) {
        if (!p->LevelData->LinkIdList) return 0;
        return int(std::count(p->LevelData->LinkIdList->begin(), p->LevelData->LinkIdList->end(), id));
    }
    GameViewForRound* roundView() const { return view ? view->roundView() : nullptr; }

    std::unique_ptr<PieceMaskTableForRound> table;
    std::optional<Vector2> in, ln, bd, b1, b2;
};

TEST_F(GameViewForRoundTest, TheShapedBoardIsTheShapedViewsAlone) {
    ASSERT_TRUE(AllLoose());
    ASSERT_TRUE(roundView());
    EXPECT_EQ(view->gridView(), nullptr);
    EXPECT_EQ(CurrentLevelGameData()->ScaleRoot.get(), roundView()->boardLayer());
}

TEST_F(GameViewForRoundTest, TheJoinTestFollowsTheTemplateLinks) {
    struct Case {
        const char* what;
        bool toBorder;   // the neighbour is the frame piece, else the interior one
        float pAway;     // how far the dropped piece lies right of its home
        float depthInR;  // the neighbour's depth off the expected place, in snap radii, plus 0.5
        bool depthExtra;
        int nDirection, nState;
        bool linkedBefore;
        bool joins;
    } cases[] = {
        {"linked and in place", false, 300, 0, false, 0, kNormal, false, true},
        {"exactly at the radius in depth", false, 300, 1, false, 0, kNormal, false, true},
        {"just beyond the radius", false, 300, 1, true, 0, kNormal, false, false},
        {"the neighbour in the tray", false, 300, 0, false, 0, kInBox, false, false},
        {"the neighbour turned", false, 300, 0, false, 90, kNormal, false, false},
        {"the link already made", false, 300, 0, false, 0, kNormal, true, false},
        {"a frame neighbour, the piece near its home", true, -1, 0, false, 0, kNormal, false, true},
        {"a frame neighbour, the piece far from home", true, 1, 0, false, 0, kNormal, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelGameData* level = AllLoose();
        ASSERT_TRUE(level);
        const float r = GameTools::GetAdsorptionSize(GameMode::Round).x;
        ASSERT_GT(r, 1.0f);
        const float depth = c.depthInR * r + (c.depthExtra ? 0.5f : 0.0f);
        const Vector2 nCell = c.toBorder ? *bd : *ln;
        PieceForRound* p = ShapedAt(*in);
        PieceForRound* n = ShapedAt(nCell);
        PieceForRound* other = ShapedAt(*b1);
        ASSERT_TRUE(p && n && other);
        // Frame cases lie just inside or outside one piece width of home.
        const float away = c.pAway > 0 && c.toBorder ? level->PieceSize.x + 5
                           : c.pAway < 0             ? level->PieceSize.x - 5
                                                     : c.pAway;
        const Vector3 pAt(PosOf(*in).x + away, PosOf(*in).y, 0);
        const Vector2 offset = PosOf(nCell) - PosOf(*in);
        const Vector3 expected = pAt + Vector3(offset.x, offset.y, 0);
        p->transform()->SetLocalPosition(pAt);
        n->transform()->SetLocalPosition({expected.x, expected.y, depth});
        n->LevelData->CurPieceDirection = c.nDirection;
        if (c.nState == kInBox) n->LevelData->PieceState = kInBox;
        if (c.linkedBefore) p->CorrelationPieceTable()[n->TemplateData.Id] = other;
        Drop(p);
        EXPECT_EQ(p->group() == n->group(), c.joins);
        EXPECT_EQ(p->CorrelationPieceTable().contains(n->TemplateData.Id) &&
                      p->CorrelationPieceTable()[n->TemplateData.Id].get() == n,
                  c.joins);
        EXPECT_EQ(n->CorrelationPieceTable().contains(p->TemplateData.Id), c.joins);
        EXPECT_EQ(LinksListed(p, n->TemplateData.Id), c.joins ? 1 : 0);
        EXPECT_EQ(LinksListed(n, p->TemplateData.Id), c.joins ? 1 : 0);
        EXPECT_TRUE(roundView()->HasPendingSave());
        // A second drop on the made link neither merges again nor lists an id twice.
        if (c.joins) {
            Drop(p);
            EXPECT_EQ(LinksListed(p, n->TemplateData.Id), 1);
            EXPECT_EQ(LinksListed(n, p->TemplateData.Id), 1);
            EXPECT_EQ(p->JointPieces().size(), 2u);
        }
        Leave();
        frames_.Step();
    }
}

TEST_F(GameViewForRoundTest, ATurnedPieceStopsTheJoinTestBeforeTheSaveTimer) {
    ASSERT_TRUE(AllLoose());
    PieceForRound* p = ShapedAt(*in);
    PieceForRound* n = ShapedAt(*ln);
    const Vector2 offset = PosOf(*ln) - PosOf(*in);
    n->transform()->SetLocalPosition(p->transform()->localPosition() + Vector3(offset.x, offset.y, 0));
    p->LevelData->CurPieceDirection = 90;
    n->LevelData->CurPieceDirection = 90;
    Drop(p);
    EXPECT_NE(p->group(), n->group());
    EXPECT_FALSE(roundView()->HasPendingSave());
}

TEST_F(GameViewForRoundTest, TheSaveComesTwoSecondsAfterTheLastDropAndNeverAfterTheWin) {
    ASSERT_TRUE(AllLoose());
    PieceForRound* p = ShapedAt(*in);
    Drop(p);
    frames_.StepSeconds(1.5f);
    Drop(p);
    frames_.StepSeconds(1.5f);
    EXPECT_EQ(roundView()->savesMade(), 0) << "the second drop restarted the timer";
    frames_.StepSeconds(1.0f);
    EXPECT_EQ(roundView()->savesMade(), 1);
    Drop(p);
    roundView()->IsWin = true;
    frames_.StepSeconds(3.0f);
    EXPECT_EQ(roundView()->savesMade(), 1);
}

TEST_F(GameViewForRoundTest, FinishedGroupsDrawFramePiecesAtTheBackAndInnerOnesFromFour) {
    GameDataManager::Instance().QualityType = QualityType::High;
    struct Case {
        const char* what;
        bool frame;
    } cases[] = {{"an all-frame group", true}, {"an inner group", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelGameData* level = AllLoose();
        ASSERT_TRUE(level);
        // Only the group under test is finished.
        for (auto& [cell, ref] : *level->PieceTableForRound) ref->LevelData->PieceState = kNormal;
        PieceForRound* a = ShapedAt(c.frame ? *b1 : *in);
        PieceForRound* b = ShapedAt(c.frame ? *b2 : *ln);
        GameTools::AddNewJoinPiece(a, b);
        std::vector<PieceForRound*> group;
        for (auto& [key, member] : a->JointPieces()) group.push_back(member.get());
        ASSERT_GE(group.size(), 2u);
        for (PieceForRound* m : group) {
            ASSERT_EQ(m->TemplateData.IsBorder(), c.frame);
            m->LevelData->PieceState = kComplete;
        }
        // The sort key: right and low first.
        const float columns = float(level->LevelDifficultyData.ColumnCount);
        auto key = [columns](PieceForRound* p) {
            const Vector3 w = p->transform()->position();
            return (columns - w.x) + w.y * columns;
        };
        std::stable_sort(group.begin(), group.end(),
                         [&](PieceForRound* x, PieceForRound* y) { return key(x) > key(y); });
        EventManager::Instance().FireNameEvent(EventName::SortPieceShadowLayer);
        frames_.Step();
        frames_.Step();
        const int m = int(group.size());
        for (int i = 0; i < m; ++i) {
            SCOPED_TRACE(i);
            // Frame pieces each go to the very back in turn, the last sorted ending backmost; inner
            // pieces sit at their sorted index plus 4.
            EXPECT_EQ(group[i]->transform()->GetSiblingIndex(), c.frame ? m - 1 - i : i + 4);
        }
        Leave();
        frames_.Step();
    }
    GameDataManager::Instance().QualityType = QualityType::Low;
}

TEST(GameViewForRoundRules, DrawingPositionsMasksAndWaveSteps) {
    EXPECT_EQ(RoundDrawingPosition(true, 7), 0);
    EXPECT_EQ(RoundDrawingPosition(false, 0), 4);
    EXPECT_EQ(RoundDrawingPosition(false, 3), 7);
    EXPECT_EQ(AreaMaskKeyForRound(2, 1), "Area/2_1_l");
    struct MaskCase {
        int id, area;
        Vector2 pivot, offset;
    } masks[] = {
        {2, 1, {0, 0.5f}, {28, 0}},
        {2, 2, {1, 0.5f}, {-28, 0}},
        {4, 2, {0.5f, 0.5f}, {0, 0}},
        {0, 1, {0.5f, 0.5f}, {0, 0}},
    };
    for (const MaskCase& m : masks) {
        SCOPED_TRACE(::testing::Message() << m.id << "_" << m.area);
        const AreaMaskPlacement placed = GetAreaMaskPlacementForRound(m.id, m.area);
        EXPECT_EQ(placed.pivot, m.pivot);
        EXPECT_EQ(placed.offset, m.offset);
    }
    struct WaveCase {
        std::size_t waves;
        float step;
    } steps[] = {{0, 0.5f}, {1, 0.5f}, {2, 0.25f}, {5, 0.1f}};
    for (const WaveCase& w : steps) EXPECT_FLOAT_EQ(BorderWaveStepForRound(w.waves), w.step) << w.waves;
}

}  // namespace
}  // namespace tessavel
