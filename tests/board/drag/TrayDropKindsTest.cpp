// Where a drop goes, run for grid and shaped pieces alike: the drag asks the tray whether the
// piece is over it, and then takes it back, gives up its slot (close to home it stays on the
// board) or makes the tray forget an entry it still lists.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "DragFixture.h"

namespace tessavel {
namespace {

using engine::Vector2;
using engine::Vector3;

struct DropGridKind {
    using P = Piece;
    using Drag = PieceStateDrag;
    static constexpr GameMode kMode = GameMode::Normal;
    static P* At(LevelGameData& level, Vector2 cell) {
        auto* found = level.PieceTable->find(cell);
        return found ? found->get() : nullptr;
    }
    static bool OnBoard(LevelGameData& level, P& p) { return level.PieceTable->contains(p.TemplateData.Pos); }
    static void List(LevelGameData& level, P& p) { level.CurrInBoxPieceData->push_back(p.TemplateData); }
};

struct DropShapedKind {
    using P = PieceForRound;
    using Drag = PieceStateDragForRound;
    static constexpr GameMode kMode = GameMode::Round;
    static P* At(LevelGameData& level, Vector2 cell) {
        auto* found = level.PieceTableForRound->find(cell);
        return found ? found->get() : nullptr;
    }
    static bool OnBoard(LevelGameData& level, P& p) { return level.PieceTableForRound->contains(p.Key()); }
    static void List(LevelGameData& level, P& p) {
        level.CurrInBoxPieceDataForRound->push_back(p.TemplateData.Copy());
    }
};

template <class K>
class TrayDropKindsTest : public testing::DragFixture {
protected:
    using P = typename K::P;
    bool CountsGridJoinTests() const override { return false; }

    // The one loose piece: the grid's corner cell away from its home at (-200, -200), or the first
    // interior shaped piece 260 to the right of its home.
    P* BuildLonePiece() {
        const LevelDifficultyType difficulty = std::is_same_v<P, Piece> ? kThree : LevelDifficultyType::Six;
        Vector2 cell, away;
        if constexpr (std::is_same_v<P, Piece>) {
            cell = {0, 0};
            away = {200, 200};
        } else {
            auto table = RoundTemplates(int(difficulty));
            if (!table) return nullptr;
            for (auto& [key, t] : *table)
                if (!t.IsBorder()) {
                    cell = key;
                    away = t.Pos + Vector2(260, 0);
                    break;
                }
        }
        auto record = NewRecord(K::kMode);
        record->LevelDifficultyType = int(difficulty);
        (*record->PieceDataMap)[cell] = testing::PieceSpec{.position = away}.Make();
        level = Build(difficulty, std::move(record));
        if (!level) return nullptr;
        tray.InstallFor(level);
        frames_.Step();
        return K::At(*level, cell);
    }
    // Where the piece's home shows on the screen.
    Vector2 HomeScreen(P& p) const {
        const Vector3 home = level->ScaleRoot->TransformPoint(p.GetCompletePosition());
        return engine::RectTransformUtility::WorldToScreenPoint(nullptr, home);
    }
    bool Dragged(P* p) const {
        return p && p->StateMachine && dynamic_cast<typename K::Drag*>(p->StateMachine->CurState.get());
    }

    LevelGameData* level = nullptr;
};

using DropKinds = ::testing::Types<DropGridKind, DropShapedKind>;
TYPED_TEST_SUITE(TrayDropKindsTest, DropKinds);

TYPED_TEST(TrayDropKindsTest, ADropIsTakenBackGivenUpForgottenOrLeftAsTheTraySays) {
    struct Case {
        const char* name;
        bool overTray;        // the tray says the piece is over it
        bool nearHome;        // dropped within the snap radius of home
        bool listed;          // the tray still lists its template
        const char* call;     // the one call after the tray's check, or null
        bool staysOnBoard;
    } cases[] = {
        {"over the tray, far from home", true, false, false, "TakeBack", false},
        {"over the tray, close to home", true, true, false, "GiveUpSlot", true},
        {"on the board, still listed", false, false, true, "ForgetEntry", true},
        {"on the board", false, false, false, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* piece = this->BuildLonePiece();
        ASSERT_TRUE(piece);
        this->tray.over = c.overTray;
        if (c.listed) TypeParam::List(*this->level, *piece);

        const Vector2 start = this->ScreenOf(piece->transform());
        this->BeginDrag(start);
        ASSERT_TRUE(this->Dragged(piece));
        this->frames_.StepSeconds(0.3f);
        const Vector2 held = this->ScreenOf(piece->transform());
        const Vector2 home = this->HomeScreen(*piece);
        const Vector2 target = c.nearHome ? home + Vector2(20, -15) : home + Vector2(300, 420);
        // The finger goes where it holds the piece over the target.
        const Vector2 finger = start + Vector2(0, 30) + (target - held);
        this->Finger(finger, true);
        this->Finger(finger, false);

        EXPECT_EQ(this->Asked("IsOverTray"), 1);
        for (std::string call : {"TakeBack", "GiveUpSlot", "ForgetEntry"})
            EXPECT_EQ(this->Asked(call), c.call && call == c.call ? 1 : 0) << call;
        EXPECT_EQ(TypeParam::OnBoard(*this->level, *piece), c.staysOnBoard);
        EXPECT_EQ(piece->LevelData->PieceState == int(PieceStateID::InBox), !c.staysOnBoard);
        // Taken back it waits in Drag for the tray; left on the board it goes on to Put.
        EXPECT_EQ(this->Dragged(piece), !c.staysOnBoard);

        engine::Input::ResetForTests();
        this->fired.clear();
        this->tray.calls.clear();
        this->Leave();
        this->frames_.Step();
    }
}

TYPED_TEST(TrayDropKindsTest, WithoutATrayForTheLevelNothingIsOverOne) {
    auto* piece = this->BuildLonePiece();
    ASSERT_TRUE(piece);
    this->tray.over = true;
    // The tray of another level answers nothing here.
    testing::RecordingTray other;
    other.over = true;
    other.InstallFor(nullptr);
    const Vector2 start = this->ScreenOf(piece->transform());
    this->DragAndDrop(start, start + Vector2(300, 420));
    EXPECT_EQ(other.calls["IsOverTray"], 0);
    EXPECT_TRUE(TypeParam::OnBoard(*this->level, *piece));
    EXPECT_NE(piece->LevelData->PieceState, int(PieceStateID::InBox));
}

}  // namespace
}  // namespace tessavel
