// The shaped board view on the shipped 28-piece board: the join test along template links, the
// layer order of finished groups, the frame wave's waves and the board save, the win effects; the
// area masks on the 64-piece board, the one split into areas.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "board/core/AreaData.h"
#include "board/core/BoardRules.h"
#include "board/core/DragGesture.h"
#include "board/core/MoveExecution.h"
#include "board/support/BoardFixture.h"
#include "board/support/PieceStates.h"
#include "board/view/BoardViewEffects.h"
#include "board/view/GameView.h"
#include "board/view/GameViewForRound.h"
#include "board/view/TouchZoom.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/ui/UiServices.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {
namespace {

using engine::Vector2;
using engine::Vector3;
using testing::PieceSpec;

using testing::kNormal, testing::kComplete, testing::kInBox;

// Stands in for the game's sound player. Each requested key is kept in order, so a test can tell a
// sound played twice from one played once. The list grows for the whole test, so tests that play a
// sound repeatedly compare counts before and after.
class RoundSounds final : public IUiSounds {
public:
    void PlaySound(const std::string& key, bool) override { played.push_back(key); }
    int Count(const std::string& key) const { return int(std::count(played.begin(), played.end(), key)); }
    std::vector<std::string> played;
};

// SetUp reads the template table and picks the cells the tests work on, but builds no level. A
// test calls AllLoose() or FrameDone() for that, then looks its pieces up with ShapedAt(). Several
// tests build and leave a level once per case, so the fixture must allow more than one build in a
// test.
class GameViewForRoundTest : public testing::BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // The service gets a pointer to a member of this fixture, so TearDown resets the services
        // before the fixture, and sounds_ with it, goes away.
        UiServices::Instance().SetSounds(&sounds_);
        table = RoundTemplates(0);
        ASSERT_TRUE(table);
        // An interior piece with an interior and a frame neighbour among its links.
        for (auto& [cell, t] : *table) {
            // Frame pieces and pieces without links can't serve as the interior piece, so they are
            // passed over before their links are read.
            if (t.IsBorder() || !t.LinkImagePoses) continue;
            std::optional<Vector2> inner, border;
            // A link may name a cell that the table does not hold, so it is looked up first. The
            // conditional picks which of the two optionals is assigned. With several neighbours of
            // one kind, the last one found stays.
            for (const Vector2& link : *t.LinkImagePoses)
                if (auto it = table->find(link); it != table->end())
                    (it->second.IsBorder() ? border : inner) = link;
            // Taken only when one piece has both kinds of neighbour. The three cells therefore
            // belong together, and both neighbours can be tested against the same dropped piece.
            if (inner && border) {
                in = cell, ln = *inner, bd = *border;
                break;
            }
        }
        ASSERT_TRUE(in && ln && bd);
        // Two linked frame pieces.
        for (auto& [cell, t] : *table) {
            // The test on b1 is what ends the search: the break below leaves only the inner loop,
            // and after the first pair each further piece is skipped here.
            if (!t.IsBorder() || !t.LinkImagePoses || b1) continue;
            for (const Vector2& link : *t.LinkImagePoses)
                if (auto it = table->find(link); it != table->end() && it->second.IsBorder()) {
                    b1 = cell, b2 = link;
                    break;
                }
        }
        // A fatal failure in SetUp keeps the test body from running, so the tests can dereference
        // the five optionals without checking them.
        ASSERT_TRUE(b1 && b2);
    }
    // Many tests have already called Leave() when this runs, so Leave() must cope with no level
    // being open. The level is closed while the recording sounds are still set; the services are
    // reset after that.
    void TearDown() override {
        Leave();
        UiServices::Instance().ResetForTests();
        BoardFixture::TearDown();
    }
    Vector2 PosOf(Vector2 cell) const { return table->at(cell).Pos; }
    // Every piece of the board loose on it, each well away from the others' reach.
    LevelGameData* AllLoose() {
        auto record = NewRecord(GameMode::Round);
        // Each piece is recorded at its template's Pos, which the tests treat as its home. Linked
        // pieces thus start at their template offset from one another, and a test that wants a
        // clear result for one pair moves that pair itself.
        for (auto& [cell, t] : *table) (*record->PieceDataMap)[cell] = PieceSpec{.position = t.Pos}.Make();
        // The result may be null and is passed on as it is, so the calling test has to assert it
        // before use.
        LevelGameData* level = Build(LevelDifficultyType::Six, std::move(record));
        frames_.Step();
        return level;
    }
    // Every frame piece locked home, the inner ones loose.
    LevelGameData* FrameDone() {
        auto record = NewRecord(GameMode::Round);
        // The state is the only difference between the two kinds of piece here: both are recorded
        // at home, but frame pieces count as locked there.
        for (auto& [cell, t] : *table)
            (*record->PieceDataMap)[cell] =
                PieceSpec{.state = t.IsBorder() ? kComplete : kNormal, .position = t.Pos}.Make();
        LevelGameData* level = Build(LevelDifficultyType::Six, std::move(record));
        frames_.Step();
        return level;
    }
    // Looks in the level that is current at the time of the call. It gives null with no level or
    // an unknown cell, and also when the table's reference is empty. The raw pointer belongs to
    // that level, so it must be fetched again after Leave() and a new build.
    static PieceForRound* ShapedAt(Vector2 cell) {
        LevelGameData* level = CurrentLevelGameData();
        auto* found = level ? level->PieceTableForRound->find(cell) : nullptr;
        return found ? found->get() : nullptr;
    }
    // Only announces a drop; it moves nothing. Position, direction and state must be set on the
    // pieces beforehand, as the join test reads them while the event is handled. The event's other
    // fields keep their defaults.
    static void Drop(PieceForRound* p) {
        PieceCollisionDataForRound e;
        e.Piece = p;
        EventManager::Instance().FireValueEvent(EventName::PieceCollisionDetection, e);
    }
    // Counts entries instead of asking whether the id is present, so an id listed twice shows up
    // as 2. A piece that has no list yet counts as 0.
    static int LinksListed(const PieceForRound* p, const std::string& id) {
        if (!p->LevelData->LinkIdList) return 0;
        return int(std::count(p->LevelData->LinkIdList->begin(), p->LevelData->LinkIdList->end(), id));
    }
    GameViewForRound* roundView() const { return view ? view->roundView() : nullptr; }

    std::unique_ptr<PieceMaskTableForRound> table;
    // Cells of the table loaded in SetUp: an interior piece, its linked interior neighbour, its
    // linked frame neighbour, and two linked frame pieces. They mean nothing for another board's
    // table.
    std::optional<Vector2> in, ln, bd, b1, b2;
    RoundSounds sounds_;
};

TEST_F(GameViewForRoundTest, TheShapedBoardIsTheShapedViewsAlone) {
    ASSERT_TRUE(AllLoose());
    ASSERT_TRUE(roundView());
    EXPECT_EQ(view->gridView(), nullptr);
    EXPECT_EQ(CurrentLevelGameData()->ScaleRoot.get(), roundView()->boardLayer());
    // Scripts find a shaped piece by its cell in the picture.
    for (auto& [cell, ref] : *CurrentLevelGameData()->PieceTableForRound)
        EXPECT_EQ(ref->gameObject()->name(),
                  "Piece_" + std::to_string(int(cell.x)) + "_" + std::to_string(int(cell.y)));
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
        // A fresh board for each case, since joins, link lists, states and directions stay on the
        // pieces and would decide the next case.
        LevelGameData* level = AllLoose();
        ASSERT_TRUE(level);
        const float r = GameTools::GetAdsorptionSize(GameMode::Round).x;
        ASSERT_GT(r, 1.0f);
        // The offset is put on the z axis alone, so the distance to the expected place is exactly
        // this value. One radius still joins, while one radius plus 0.5 does not, which makes the
        // limit inclusive.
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
        // The neighbour's place is reckoned from where the dropped piece lies now, not from the
        // board. Two pieces can therefore join anywhere as long as the template offset between
        // them is kept.
        const Vector3 expected = pAt + Vector3(offset.x, offset.y, 0);
        p->transform()->SetLocalPosition(pAt);
        n->transform()->SetLocalPosition({expected.x, expected.y, depth});
        n->LevelData->CurPieceDirection = c.nDirection;
        if (c.nState == kInBox) n->LevelData->PieceState = kInBox;
        // Fills the neighbour's key with an unrelated frame piece. The key alone is enough to stop
        // the join, whichever piece is stored under it. The link id list is left untouched, so its
        // count stays 0 in this case.
        if (c.linkedBefore) p->CorrelationPieceTable()[n->TemplateData.Id] = other;
        Drop(p);
        EXPECT_EQ(p->group() == n->group(), c.joins);
        // Both the key and the piece under it are checked. In the case with the link already made
        // the key is present without any join, and asking for the key alone would give the wrong
        // answer.
        EXPECT_EQ(p->CorrelationPieceTable().contains(n->TemplateData.Id) &&
                      p->CorrelationPieceTable()[n->TemplateData.Id].get() == n,
                  c.joins);
        EXPECT_EQ(n->CorrelationPieceTable().contains(p->TemplateData.Id), c.joins);
        EXPECT_EQ(LinksListed(p, n->TemplateData.Id), c.joins ? 1 : 0);
        EXPECT_EQ(LinksListed(n, p->TemplateData.Id), c.joins ? 1 : 0);
        // Expected in every case, joined or not: a drop that gets as far as the neighbours starts
        // the save timer even when none of them fits.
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

// The join blink's centre star follows the drop's own flag: a piece that locks home gets it like
// any other join, a drop that says its blink is over does not.
TEST_F(GameViewForRoundTest, APieceLockedHomeGetsTheCentreStarUnlessTheDropSaysTheBlinkIsOver) {
    // The quality lives in a singleton and outlasts each level, so it is set before the builds and
    // put back to Low at the end.
    GameDataManager::Instance().QualityType = QualityType::High;
    for (const bool blinkOver : {false, true}) {
        SCOPED_TRACE(blinkOver ? "blink over" : "a fresh blink");
        ASSERT_TRUE(AllLoose());
        PieceForRound* p = ShapedAt(*in);
        ASSERT_TRUE(p);
        p->transform()->SetLocalPosition({PosOf(*in).x, PosOf(*in).y, 0});
        // The state is set by hand because no drag runs here. The piece already lies at home and
        // the event is told that it has locked.
        p->LevelData->PieceState = kComplete;
        PieceCollisionDataForRound e;
        e.Piece = p;
        e.IgnoreBorderOver = true;
        e.BlinkOver = blinkOver;
        EventManager::Instance().FireValueEvent(EventName::PieceCollisionDetection, e);
        frames_.Step();
        frames_.Step();
        const engine::Transform* star = p->_particleTransform.get();
        // A star that was never created counts the same as a hidden one, so the case with the
        // blink over passes either way.
        EXPECT_EQ(star && star->gameObject()->activeSelf(), !blinkOver);
        Leave();
        frames_.Step();
    }
    GameDataManager::Instance().QualityType = QualityType::Low;
}

TEST_F(GameViewForRoundTest, ATurnedPieceStopsTheJoinTestBeforeTheSaveTimer) {
    ASSERT_TRUE(AllLoose());
    PieceForRound* p = ShapedAt(*in);
    PieceForRound* n = ShapedAt(*ln);
    const Vector2 offset = PosOf(*ln) - PosOf(*in);
    // The neighbour is put exactly at the template offset, so the distance can't be what prevents
    // the join.
    n->transform()->SetLocalPosition(p->transform()->localPosition() + Vector3(offset.x, offset.y, 0));
    // Both pieces get the same direction, so they match each other. It is the turn of the dropped
    // piece itself that ends the handling early, before neighbours or timer. In the join test only
    // the neighbour is turned, and there the save is still pending.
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
    // Three seconds after the first drop but only 1.5 after the second. A timer still counting
    // from the first drop would have saved at 2 seconds; the restarted one is due at 3.5, within
    // the next step.
    frames_.StepSeconds(1.5f);
    EXPECT_EQ(roundView()->savesMade(), 0) << "the second drop restarted the timer";
    frames_.StepSeconds(1.0f);
    EXPECT_EQ(roundView()->savesMade(), 1);
    Drop(p);
    // Set while the timer from the last drop is already running. The three seconds that follow
    // cover its two, so this shows that the win also holds back a save that was waiting.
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
        // The members are read from the group instead of being taken as just these two, because
        // the expected positions depend on the size of the whole group.
        std::vector<PieceForRound*> group;
        for (auto& [key, member] : a->JointPieces()) group.push_back(member.get());
        ASSERT_GE(group.size(), 2u);
        for (PieceForRound* m : group) {
            ASSERT_EQ(m->TemplateData.IsBorder(), c.frame);
            m->LevelData->PieceState = kComplete;
        }
        // The sort key: right and low first.
        const float columns = float(level->LevelDifficultyData.ColumnCount);
        // The key grows with y and shrinks with x, and y weighs as much as a whole row of columns.
        // With 6 columns, world position (1, 1) gives 5 + 6 = 11 and (2, 1) gives 4 + 6 = 10.
        auto key = [columns](PieceForRound* p) {
            const Vector3 w = p->transform()->position();
            return (columns - w.x) + w.y * columns;
        };
        // Greatest key first, so of the two positions with keys 11 and 10 the one further left
        // leads. The sort is stable, so pieces with equal keys keep the group's own order.
        std::stable_sort(group.begin(), group.end(),
                         [&](PieceForRound* x, PieceForRound* y) { return key(x) > key(y); });
        EventManager::Instance().FireNameEvent(EventName::SortPieceShadowLayer);
        frames_.Step();
        frames_.Step();
        // With three members the loop expects sibling indices 2, 1, 0 for a frame group and 4, 5,
        // 6 for an inner one.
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

// Plain functions of their arguments, so this runs without the fixture, a board or a frame step.
TEST(GameViewForRoundRules, DrawingPositionsMasksAndWaveSteps) {
    // A frame piece gets 0 whatever its sorted index, while an inner one gets its index plus 4, so
    // index 3 gives 7.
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
    // The step is 0.5 shared out among the waves: 2 waves give 0.25 and 5 give 0.1. No wave at all
    // counts as one, which avoids a division by zero.
    struct WaveCase {
        std::size_t waves;
        float step;
    } steps[] = {{0, 0.5f}, {1, 0.5f}, {2, 0.25f}, {5, 0.1f}};
    for (const WaveCase& w : steps) EXPECT_FLOAT_EQ(BorderWaveStepForRound(w.waves), w.step) << w.waves;
}

// ---- Win effects ---------------------------------------------------------------------------------

TEST_F(GameViewForRoundTest, TheCentreFadeSweepsTheLightAndPlaysTheCameraOnceAFifthOfASecondLater) {
    ASSERT_TRUE(AllLoose());
    GameViewForRound* v = roundView();
    ASSERT_TRUE(v->front() && v->lightSweep());
    ASSERT_FALSE(v->front()->gameObject()->activeSelf());
    EventManager::Instance().FireObjectEvent(EventName::ShowCompleteFade, EventObject());
    EXPECT_TRUE(v->front()->gameObject()->activeSelf());
    // Frames of 10 ms, so each moment is known to the frame.
    constexpr float dt = 0.01f;
    // A second request before the sweep restarts the fade rather than adding a second sweep.
    frames_.StepFrames(10, dt);
    EventManager::Instance().FireObjectEvent(EventName::ShowCompleteFade, EventObject());
    // The checks lie two frames either side of each moment: the sweep at 0.4 s and the camera
    // sound at 0.6 s. Had the first request, 10 frames earlier, kept running, its sweep would show
    // from frame 30 and its sound from frame 50, so the checks at 38 and 58 would fail. Frame 250
    // shows that no second sound follows.
    struct Step {
        int until;  // frames after the second request
        bool sweep;
        int cameras;
    } steps[] = {{38, false, 0}, {42, true, 0}, {58, true, 0}, {62, true, 1}, {250, true, 1}};
    int at = 0;
    for (const Step& s : steps) {
        // The moments in the table are absolute, so only the difference is stepped: 38, 4, 16, 4
        // and then 188 frames.
        frames_.StepFrames(s.until - at, dt);
        at = s.until;
        SCOPED_TRACE(s.until);
        EXPECT_EQ(v->lightSweep()->gameObject()->activeSelf(), s.sweep);
        EXPECT_EQ(sounds_.Count(GameView::kCameraSound), s.cameras);
    }
    EXPECT_FLOAT_EQ(v->front()->material().GetFloat("_FadeRate"), 5.0f);
}

// The win and the frame wave share the finish sound's two-second lock; the shaped frame's waves
// have no time lock of their own. (The sound by level type: BoardViewKindsTest.)
TEST_F(GameViewForRoundTest, TheFinishSoundPlaysOnceInTwoSecondsFromTheWinAndTheFrameWave) {
    GameDataManager::Instance().QualityType = QualityType::High;
    LevelGameData* level = FrameDone();
    ASSERT_TRUE(level && level->LevelGameSaveData);
    // The finish sound depends on the level type, so the type is fixed here to make the key that
    // is counted the expected one.
    level->LevelGameSaveData->ActivityLevelType = int(ActivityLevelType::Normal);
    GameViewForRound* v = roundView();
    EventManager::Instance().FireObjectEvent(EventName::ShowCompleteAnim, EventObject());
    EventManager::Instance().FireObjectEvent(EventName::ShowCompleteAnim, EventObject());
    EXPECT_EQ(sounds_.Count(GameView::kFinishSound), 1);
    // A wave asking for the sound right after the win starts, silent: the sound is still locked.
    int waves = v->borderWavesStarted();
    // The wave starts from the frame cell b1, and the second value asks for the sound. The wave
    // must start although the sound is refused.
    EventManager::Instance().FireValueEvent(EventName::PlayBoderAnim, BorderAnimData{*b1, true});
    frames_.StepSeconds(1.0f);
    EXPECT_EQ(v->borderWavesStarted(), waves + 1);
    EXPECT_EQ(sounds_.Count(GameView::kFinishSound), 1);
    // Brings the time since the win to 2.1 s, past the sound's lock, so the first wave of the loop
    // can be heard.
    frames_.StepSeconds(1.1f);
    // Waves 2.5 s apart each start and sound.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const int before = sounds_.Count(GameView::kFinishSound);
        waves = v->borderWavesStarted();
        EventManager::Instance().FireValueEvent(EventName::PlayBoderAnim, BorderAnimData{*b1, true});
        // Longer than the two-second lock, so each round begins with the sound free again.
        frames_.StepSeconds(2.5f);
        EXPECT_EQ(v->borderWavesStarted(), waves + 1) << "no time lock between waves";
        EXPECT_EQ(sounds_.Count(GameView::kFinishSound), before + 1);
    }
    GameDataManager::Instance().QualityType = QualityType::Low;
}

TEST_F(GameViewForRoundTest, TheRibbonShowsOnTheFinishedFrame) {
    ASSERT_TRUE(AllLoose());
    engine::SkeletonGraphic* ribbon = roundView()->ribbon();
    ASSERT_TRUE(ribbon);
    EXPECT_FALSE(ribbon->gameObject()->activeSelf());
    EventManager::Instance().FireObjectEvent(EventName::ShowBorderCaidai, EventObject());
    EXPECT_TRUE(ribbon->gameObject()->activeSelf());
}

// ---- Area masks ------------------------------------------------------------------------------------

TEST_F(GameViewForRoundTest, TheLockedAreasMaskCoversItsOwnPiecesAtTheBoardsSize) {
    // Replaces the table of the smaller board. The cells chosen in SetUp belong to that other
    // board, so this test doesn't use them.
    table = RoundTemplates(2);
    ASSERT_TRUE(table);
    auto record = NewRecord(GameMode::Round);
    for (auto& [cell, t] : *table) (*record->PieceDataMap)[cell] = PieceSpec{.position = t.Pos}.Make();
    LevelGameData* level = Build(static_cast<LevelDifficultyType>(2), std::move(record));
    ASSERT_TRUE(level);
    ASSERT_TRUE(level->AreaData);
    ASSERT_EQ(level->AreaData->GetAreaCount(), 2);
    // The masks are textures (registered after the build, which then leaves the pieces uncut).
    engine::Texture2D::RegisterAssetLoader(engine::AssetStore::Instance());
    frames_.Step();
    GameViewForRound* v = roundView();
    engine::RawImage* mask = v->areaMask();
    ASSERT_TRUE(mask);
    EXPECT_FALSE(mask->gameObject()->activeSelf());
    struct Case {
        int area;
        Vector2 pivot, offset;
    } cases[] = {{1, {0, 0.5f}, {28, 0}}, {2, {1, 0.5f}, {-28, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area);
        // The area must be set before the position is read and the event fired, since both the
        // expected place and the mask shown follow the locked area.
        level->AreaData->SetLockAreaIndex(c.area);
        const Vector3 position = level->AreaData->GetLockMaskLocalPosition();
        EventManager::Instance().FireObjectEvent(EventName::SetAreaMaskShow, EventObject(true));
        ASSERT_TRUE(mask->gameObject()->activeSelf());
        const auto* pixels = dynamic_cast<const engine::Texture2D*>(mask->texture());
        ASSERT_TRUE(pixels) << "the generated Area/2_" << c.area << "_l";
        ASSERT_EQ(pixels->width(), 1024);
        ASSERT_EQ(pixels->height(), 1024);
        // Opaque at the home of each piece of the area, clear at the others' (the model splits
        // B and C pieces into area 1, A and D into area 2).
        int inside = 0, outside = 0;
        for (auto& [cell, t] : *table) {
            // Compares two truths, so it works for both areas: a piece whose id starts with A
            // makes the left side false, which matches only when the area is not 1.
            const bool mine = (t.Id[0] == 'B' || t.Id[0] == 'C') == (c.area == 1);
            // Template positions count from the board's centre with y upwards, the pixels from the
            // top-left corner with y downwards. A home at (-100, 200) is read at pixel (412, 312).
            const int x = int(t.Pos.x + 512), y = int(512 - t.Pos.y);
            EXPECT_EQ(int(pixels->GetPixel(x, y).a), mine ? 255 : 0) << t.Id;
            ++(mine ? inside : outside);
        }
        // Both counts must be well above zero, otherwise a mask checked against pieces of only one
        // kind would pass.
        EXPECT_GT(inside, 20);
        EXPECT_GT(outside, 20);
        auto* rect = static_cast<engine::RectTransform*>(mask->transform());
        EXPECT_EQ(rect->pivot(), c.pivot);
        EXPECT_EQ(rect->localPosition(), position + Vector3(c.offset.x, c.offset.y, 0));
        EXPECT_EQ(rect->sizeDelta(), Vector2(1024, 1024));
        EXPECT_FLOAT_EQ(rect->localScale().x, 1.0f) << "no scale step on shaped boards";
        auto* group = mask->gameObject()->GetComponent<engine::CanvasGroup>();
        // Checked straight after the event. For the second area the mask is still active and fully
        // opaque from the first, so this also shows that each showing starts the fade again from
        // 0.
        EXPECT_FLOAT_EQ(group->alpha(), 0);
        frames_.StepSeconds(0.3f);
        EXPECT_FLOAT_EQ(group->alpha(), 1);
    }
    EventManager::Instance().FireObjectEvent(EventName::SetAreaMaskShow, EventObject(false));
    EXPECT_FALSE(mask->gameObject()->activeSelf());
}

// ---- Loading, zoom, preview and size reset ------------------------------------------------------

TEST_F(GameViewForRoundTest, LoadingPublishesTheLayersAndOpensZoomedOutUnderTheGridsRule) {
    int resets = 0;
    // Starts as true, so a false at the end proves that the event carried a bool with that value.
    // A payload of another type leaves it unchanged.
    bool resetArg = true;
    auto onReset = EventManager::Handler::From([&](const EventObject& data) {
        ++resets;
        if (const auto* b = std::any_cast<bool>(&data)) resetArg = *b;
    });
    // Registered before the level is built, because the event is fired while the board loads. The
    // handler refers to local variables, so it is unregistered again within this test.
    EventManager::Instance().RegisterEvent(EventName::ResetTouchArea, onReset);
    LevelGameData* level = AllLoose();
    ASSERT_TRUE(level);
    GameViewForRound* v = roundView();
    ASSERT_TRUE(v->touchZoom());
    EXPECT_EQ(level->TouchZoom.get(), v->touchZoom());
    // The zoom acts on the parent of the board layer, not on the layer itself. The shadow layer
    // hangs under the same parent, so pieces and shadows are scaled together.
    EXPECT_EQ(v->touchZoom()->target.get(), v->boardLayer()->parent());
    EXPECT_EQ(level->ScaleTarget.get(), v->touchZoom()->target.get());
    EXPECT_EQ(v->shadowLayer()->parent(), v->boardLayer()->parent());
    EXPECT_GT(v->shadowLayer()->GetSiblingIndex(), v->boardLayer()->GetSiblingIndex());
    EXPECT_EQ(v->outline()->GetSiblingIndex(), v->boardLayer()->GetSiblingIndex() - 1);
    EXPECT_FALSE(v->preview()->gameObject()->activeSelf());
    EXPECT_EQ(v->preview()->texture(), level->GameTexture.get());
    EXPECT_GE(resets, 1);
    EXPECT_FALSE(resetArg);
    EventManager::Instance().UnRegisterEvent(EventName::ResetTouchArea, onReset);

    // The zoom limits come from the difficulty row and the view's width as on grid boards.
    const float w = kBoardSide / GameView::kReferenceWidth;
    const engine::RectTransform* holder = BoardBandOf(dynamic_cast<const engine::RectTransform*>(v->transform()));
    ASSERT_TRUE(holder);
    // The longer side of the holder against the reference width. The upper limit never falls below
    // it, whatever the difficulty row says.
    const float p = std::max(holder->rect().width, holder->rect().height) / GameView::kReferenceWidth;
    // For ids 0 and 1 the lower limit is the larger of the row's minimum and w, for id 2 the
    // smaller. With w at 0.9, a row minimum of 1.1 gives 1.1 for id 0 but 0.9 for id 2. A row with
    // both limits at 0 gives 1 for both.
    struct Case {
        const char* what;
        int id;
        float dMin, dMax;
        float minScale;
        float maxScale;
    } cases[] = {
        {"small board: the larger minimum", 1, w - 0.1f, 8, w, 8},
        {"small board: the row's minimum when larger", 0, w + 0.2f, 8, w + 0.2f, 8},
        {"large board: the smaller minimum", 2, w + 0.2f, 8, w, 8},
        {"large board: the row's minimum when smaller", 2, w - 0.2f, 8, w - 0.2f, 8},
        {"the holder's side above the row's maximum", 1, w - 0.1f, p * 0.5f, w, p},
        {"a row without limits stays at 1", 1, 0, 0, 1, 1},
    };
    // The rows with a maximum of 8 expect exactly 8, which holds only while the holder's own ratio
    // is below it.
    ASSERT_LT(p, 8.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        level->LevelDifficultyData.ID = c.id;
        level->LevelDifficultyData.MinScale = c.dMin;
        level->LevelDifficultyData.MaxScale = c.dMax;
        // Moves the zoom away from where the previous case left it, so the final check shows that
        // loading itself sets the scale to the lower limit.
        v->touchZoom()->SetScale(3.0f);
        v->LoadGameView();
        EXPECT_NEAR(v->touchZoom()->MinScale, c.minScale, 1e-4);
        EXPECT_NEAR(v->touchZoom()->MaxScale, c.maxScale, 1e-4);
        EXPECT_NEAR(v->touchZoom()->CurrScale(), c.minScale, 1e-4);
    }
}

TEST_F(GameViewForRoundTest, ThePreviewFadesInOverHalfASecondAndHidesAgain) {
    ASSERT_TRUE(AllLoose());
    GameViewForRound* v = roundView();
    EventManager::Instance().FireObjectEvent(EventName::ChangePreviewState, EventObject(true));
    EXPECT_TRUE(v->preview()->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(v->preview()->color().a, 0);
    // Half of the fade: the alpha must lie strictly between 0 and the final 0.2, which rules out a
    // jump to either end.
    frames_.StepSeconds(0.25f);
    EXPECT_GT(v->preview()->color().a, 0.0f);
    EXPECT_LT(v->preview()->color().a, 0.2f);
    frames_.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(v->preview()->color().a, 0.2f);
    EXPECT_FLOAT_EQ(v->previewBg()->color().a, 1.0f);
    EventManager::Instance().FireObjectEvent(EventName::ChangePreviewState, EventObject(false));
    EXPECT_FALSE(v->preview()->gameObject()->activeSelf());
    // The picture disappears at once, but the background goes back to its resting alpha of 0.5
    // over time, so it is checked after the fade.
    frames_.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(v->previewBg()->color().a, 0.5f);
}

TEST_F(GameViewForRoundTest, TheSizeResetLowersOnlyTheLowerLimitAndRezoomsOnlyOnceAllowed) {
    LevelGameData* level = AllLoose();
    ASSERT_TRUE(level);
    GameViewForRound* v = roundView();
    TouchZoom* zoom = v->touchZoom();
    level->LevelDifficultyData.ID = 1;
    // Small enough that the view's own width decides the lower limit for this id. The assertion
    // below confirms it, and a rule above 0.3 also keeps the case at rule - 0.2 above zero.
    level->LevelDifficultyData.MinScale = 0.2f;
    level->LevelDifficultyData.MaxScale = 8;
    v->LoadGameView();
    const float rule = zoom->MinScale;
    const float upper = zoom->MaxScale;
    ASSERT_GT(rule, 0.3f);
    ASSERT_TRUE(level->AreaData);
    const float lockScale = level->AreaData->LockScale();
    // If the two scales were nearly equal, the last case could not tell a return to the locked
    // area's zoom from a return to the lower limit.
    ASSERT_GT(std::abs(lockScale - rule), 0.05f) << "the area's zoom differs from the lower limit";
    struct Case {
        const char* what;
        float minBefore;
        bool allowed;
        bool areaLocked;
        float minAfter;
        float scaleAfter;
    } cases[] = {
        {"a higher lower limit comes down, no rezoom before it is allowed", rule + 0.5f, false, false, rule, 2.5f},
        {"a lower limit below the rule stays", rule - 0.2f, false, false, rule - 0.2f, 2.5f},
        {"allowed: back to the lower limit", rule + 0.5f, true, false, rule, rule},
        {"allowed with an area locked: the area's zoom", rule + 0.5f, true, true, rule, lockScale},
    };
    // The cases share one view, so those without permission come before the first CanDoScaleLogic
    // event is fired.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zoom->MinScale = c.minBefore;
        // A value that the rule can't give here, as the row's maximum is 8. Finding the upper
        // limit back at its old value means it was worked out anew.
        zoom->MaxScale = 7.0f;
        zoom->SetScale(2.5f);
        level->AreaData->SetLockArea(c.areaLocked);
        if (c.allowed) EventManager::Instance().FireNameEvent(EventName::CanDoScaleLogic);
        EventManager::Instance().FireNameEvent(EventName::UpdateViewHeight);
        frames_.StepSeconds(0.05f);
        EXPECT_FLOAT_EQ(zoom->MinScale, c.minBefore) << "not before 0.1 s";
        // Together with the step before this makes 0.15 s, so the delayed reset at 0.1 s lies
        // between the two checks.
        frames_.StepSeconds(0.1f);
        EXPECT_NEAR(zoom->MinScale, c.minAfter, 1e-4);
        EXPECT_FLOAT_EQ(zoom->MaxScale, upper) << "the upper limit is recomputed";
        EXPECT_NEAR(zoom->CurrScale(), c.scaleAfter, 1e-4);
    }
    level->AreaData->SetLockArea(false);
}

// ---- Lifting and shadows -------------------------------------------------------------------------

class GameViewForRoundLiftTest : public GameViewForRoundTest {
protected:
    // The current gesture is shared between tests. Clearing the flag here covers a test that
    // stopped at a failed assertion before its own reset.
    void TearDown() override {
        DragGesture::Current().FromSlot = false;
        GameViewForRoundTest::TearDown();
    }
    // The interior piece and its linked interior neighbour as one loose group.
    LevelGameData* Pair() {
        LevelGameData* level = AllLoose();
        if (!level) return nullptr;
        a = ShapedAt(*in);
        b = ShapedAt(*ln);
        // Joined directly, without a drop, so no blink or save timer from a join gets into the
        // lifting tests.
        GameTools::AddNewJoinPiece(a, b);
        // Null when the join did not bring both pieces into one group, so the caller's assertion
        // stops the test before it lifts half a pair.
        return a->group() == b->group() ? level : nullptr;
    }
    static void Fire(std::string_view name, PieceForRound* p) {
        // The payload is a std::any and keeps its exact type, so the piece is wrapped in a Ref
        // first; a raw pointer would be a different type to the receiver.
        EventManager::Instance().FireObjectEvent(name, EventObject(engine::Ref<PieceForRound>(p)));
    }
    // A set of the pieces that have a shadow. Two shadows bound to one piece would merge here,
    // which is why the tests also compare shadowsMade().
    std::set<PieceForRound*> Bound() const {
        std::set<PieceForRound*> out;
        for (auto& s : roundView()->shownShadows()) out.insert(s->bindPiece());
        return out;
    }
    PieceForRound* a = nullptr;
    PieceForRound* b = nullptr;
};

TEST_F(GameViewForRoundLiftTest, ALiftedGroupGoesUpKeepingTheDragLayersScaleAndComesBackDown) {
    struct Case {
        const char* what;
        std::string_view event;
        bool keepWorld;
    } cases[] = {{"the group, in place", EventName::PickUpGameView, true},
                 {"the single lift, by local position", EventName::PickUpGameViewSingle, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Pair());
        GameViewForRound* v = roundView();
        // Block-slot drags scale the grid's drag layer in from the slot; never a shaped one's.
        DragGesture::Current().FromSlot = true;
        // The two layers get different scales on purpose. With equal ones, keeping the world
        // position and keeping the local position could give the same result, and the two events
        // would look alike.
        v->boardLayer()->SetLocalScale({0.5f, 0.5f, 1});
        v->upperLayer()->SetLocalScale({1.25f, 1.25f, 1});
        const Vector3 worldA = a->transform()->position();
        const Vector3 worldB = b->transform()->position();
        const Vector3 localB = b->transform()->localPosition();
        Fire(c.event, a);
        // The event names only one piece, yet the whole group must change layer, in the single
        // lift as well.
        for (PieceForRound* m : {a, b}) EXPECT_EQ(m->transform()->parent(), v->upperLayer());
        EXPECT_EQ(a->RectParent.get(), v->upperLayer());
        // The drag layer is brought to the named piece's place before the lift, so the group hangs
        // from the piece that was picked up.
        EXPECT_NEAR((v->upperLayer()->position() - worldA).magnitude(), 0, 1e-3);
        // Time enough for a scale-in to show itself. The layer must still have its 1.25
        // afterwards, even though the gesture says it came from a slot.
        frames_.StepSeconds(0.3f);
        EXPECT_FLOAT_EQ(v->upperLayer()->localScale().x, 1.25f);
        if (c.keepWorld)
            EXPECT_NEAR((b->transform()->position() - worldB).magnitude(), 0, 1e-3);
        else
            EXPECT_NEAR((b->transform()->localPosition() - localB).magnitude(), 0, 1e-3);
        Fire(EventName::PlaceGameView, a);
        for (PieceForRound* m : {a, b}) EXPECT_EQ(m->transform()->parent(), v->boardLayer());
        EXPECT_EQ(a->RectParent.get(), v->boardLayer());
        DragGesture::Current().FromSlot = false;
        Leave();
        frames_.Step();
    }
}

TEST_F(GameViewForRoundLiftTest, APanTakesEveryLiftedPieceDownAndOutOfItsDrag) {
    ASSERT_TRUE(Pair());
    GameViewForRound* v = roundView();
    Fire(EventName::PickUpGameView, a);
    Fire(EventName::ShowAllShadow, a);
    // No real drag runs in this test, so the state is set by hand; the pan's check has to find a
    // piece that is being dragged.
    a->LevelData->PieceState = int(PieceStateID::Drag);
    EventManager::Instance().FireNameEvent(EventName::CheckPieceOnDrag);
    for (PieceForRound* m : {a, b}) {
        EXPECT_EQ(m->transform()->parent(), v->boardLayer());
        EXPECT_EQ(m->RectParent.get(), v->boardLayer());
    }
    // Out of its drag (resting at home, the rest step locks it there).
    EXPECT_NE(a->LevelData->PieceState, int(PieceStateID::Drag));
    EXPECT_TRUE(v->shownShadows().empty());
}

TEST_F(GameViewForRoundLiftTest, ShadowsForOneOrEveryBoardMemberFromOnePoolNeverScaledIn) {
    struct Case {
        const char* what;
        std::string_view event;
        bool bOffTable;
        // Numbers instead of pointers, because the two pieces are made anew for each case and are
        // not known when this table is written.
        std::set<int> bound;  // 0: a, 1: b
    } cases[] = {
        {"one shadow for the piece", EventName::ShowShadow, false, {0}},
        {"one for each member", EventName::ShowAllShadow, false, {0, 1}},
        {"none for a member the board does not hold", EventName::ShowAllShadow, true, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelGameData* level = Pair();
        ASSERT_TRUE(level);
        GameViewForRound* v = roundView();
        DragGesture::Current().FromSlot = true;
        // Half size on the drag layer, so a shadow layer that took over its scale would differ
        // from the 1 expected below.
        v->upperLayer()->SetLocalScale({0.5f, 0.5f, 1});
        engine::Ref<PieceForRound> keep = b;
        // The piece stays in its group but is no longer on the board. The shadows must follow the
        // board's table, not the group's list alone.
        if (c.bOffTable) level->PieceTableForRound->erase(b->TemplateData.ImagePos);
        Fire(c.event, a);
        std::set<PieceForRound*> expected;
        for (int i : c.bound) expected.insert(i == 0 ? a : b);
        EXPECT_EQ(Bound(), expected);
        EXPECT_EQ(v->shadowsMade(), int(expected.size()));
        EXPECT_EQ(v->shadowLayer()->position(), a->transform()->position());
        EXPECT_FLOAT_EQ(v->shadowLayer()->localScale().x, 1.0f);
        frames_.StepSeconds(0.3f);
        EXPECT_FLOAT_EQ(v->shadowLayer()->localScale().x, 1.0f);
        // Shown again: the pool hands the same ones out, none made.
        Fire(c.event, a);
        EXPECT_EQ(Bound(), expected);
        EXPECT_EQ(v->shadowsMade(), int(expected.size()));
        EventManager::Instance().FireNameEvent(EventName::HideShadow);
        EXPECT_TRUE(v->shownShadows().empty());
        // Shown once more after the hide, so that the next event can prove that putting the group
        // down also clears the shadows. The count of shadows made stays the same through all of
        // this.
        Fire(c.event, a);
        Fire(EventName::PlaceGameView, a);
        EXPECT_TRUE(v->shownShadows().empty());
        EXPECT_EQ(v->shadowsMade(), int(expected.size()));
        // Put back before leaving, so that the level closes with its table complete.
        if (c.bOffTable) (*level->PieceTableForRound)[b->TemplateData.ImagePos] = keep;
        DragGesture::Current().FromSlot = false;
        Leave();
        frames_.Step();
    }
}

// The shadow layer's follow of a drag: BoardViewKindsTest, for both kinds.

TEST_F(GameViewForRoundLiftTest, HidingTheViewDestroysEveryShapedPieceOnBothLayers) {
    ASSERT_TRUE(Pair());
    GameViewForRound* v = roundView();
    Fire(EventName::PickUpGameView, a);
    ASSERT_GT(v->boardLayer()->childCount(), 0);
    // A Ref turns false once its object is destroyed, which a raw pointer could not show. One
    // piece is on the drag layer and the other on the board layer, so both layers are covered.
    engine::Ref<PieceForRound> lifted = a, resting = ShapedAt(*bd);
    ASSERT_TRUE(resting);
    v->HideGameView();
    frames_.Step();
    EXPECT_FALSE(lifted);
    EXPECT_FALSE(resting);
}

}  // namespace
}  // namespace tessavel
