// The board view on tile and ring levels: the slot backgrounds of a reopened tile level, the
// finished rings of a reopened ring level, the ring hint with each way of paying (and the level
// file it writes), the ring guide's stroke and its panel, and the stars over a finished ring.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/seams/AppServices.h"
#include "framework/testing/GameScript.h"
#include "board/core/PieceParticles.h"
#include "board/modes/RingFixture.h"
#include "board/modes/TukuaiFixture.h"
#include "board/view/GameView.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/assets/ObjectPoolManager.h"

namespace tessavel::testing {
namespace {

using engine::Vector2;

// Passing no camera makes the world position serve as the screen point, so transforms under
// different parents can be compared in one space.
Vector2 ScreenOf(const engine::Transform* t) {
    return engine::RectTransformUtility::WorldToScreenPoint(nullptr, t->position());
}

// ---- Tile levels ---------------------------------------------------------------------------------

class GameViewTukuaiTest : public TukuaiFixture {};

// Entry i of slotOf is the slot tile i stands in. Tiles 0 and 1 trade slots, as do 3 and 4, and 6
// and 7, which leaves six unfinished tiles and so six backgrounds.
TEST_F(GameViewTukuaiTest, AReopenedLevelLaysBackgroundsOnlyUnderUnfinishedTilesKeyedByTheirSlot) {
    // Tiles 2, 5 and 8 are home; the others stand one slot on within their row of three.
    const std::vector<int> slotOf = {1, 0, 2, 4, 3, 5, 7, 6, 8};
    LevelGameData* lv = MakeLevel(TukuaiType::Square, SquareRow(), slotOf);
    ASSERT_TRUE(lv);
    ASSERT_TRUE(view);
    EXPECT_EQ(int(lv->TukuaiBgMap->size()), 6);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE("tile " + std::to_string(i));
        TukuaiPiece* t = Tile(i);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->transform()->parent(), view->boardLayer());
        const bool home = slotOf[size_t(i)] == i;
        // A finished tile is switched off on reopening, while an unfinished one stays visible on
        // the board layer.
        EXPECT_EQ(t->gameObject()->activeSelf(), !home);
        // The lookup goes by the slot and not by the tile's index: tile 0 stands in slot 1, so its
        // background is under key 1. As slotOf is a permutation, the loop asks for each of the
        // nine slots once.
        const auto* item = lv->TukuaiBgMap->find(slotOf[size_t(i)]);
        if (home) {
            EXPECT_FALSE(item) << "no background under a finished tile";
            continue;
        }
        ASSERT_TRUE(item && item->get());
        TukuaiBgItem* bg = item->get();
        EXPECT_FALSE(bg->gameObject()->activeSelf()) << "hidden while its tile covers it";
        // Under the tile, on the view's tile background.
        EXPECT_TRUE(Near(ScreenOf(bg->transform()), ScreenOf(t->transform())));
        // The background's parent hangs from the same node as the board layer, so the two move and
        // scale together.
        EXPECT_EQ(bg->transform()->parent()->parent(), view->boardLayer()->parent());
    }
}

// ---- Ring levels ---------------------------------------------------------------------------------

class GameViewRingTest : public RingFixture {
protected:
    // The base fixture is set up first, and user data is created just where none exists yet. No
    // view is made here; each test builds its own through MakeViewedLevel.
    void SetUp() override {
        RingFixture::SetUp();
        if (!gdm().UserData) gdm().UserData = std::make_unique<UserData>();
        AppServices::Instance().SetAnalytics(&analytics);
        TukuaiModeServices::Instance().SetHandGuide(&guide);
        // The handlers are kept as members because TearDown must unregister the same ones. Each
        // appends its payload to a list, so a test can check both the values and how often an
        // event came.
        hintOver =
            EventManager::ValueHandler<bool>::From([this](const bool& given) { overs.push_back(given); });
        gold = EventManager::ValueHandler<int>::From(
            [this](const int& change) { goldChanges.push_back(change); });
        guidePositions = EventManager::ValueHandler<FirstLevelGuidePositions>::From(
            [this](const FirstLevelGuidePositions& p) { strokes.push_back(p); });
        EventManager::Instance().RegisterEvent(EventName::HintOver, hintOver);
        EventManager::Instance().RegisterEvent(EventName::CostRefreshGold, gold);
        EventManager::Instance().RegisterEvent(EventName::FirstLevelHandPintPangGuidePosition,
                                               guidePositions);
    }
    // The handlers capture this fixture and must be gone before it is destroyed, or a later event
    // would call into a dead object. The services hold the addresses of the analytics and guide
    // members, so they are reset here as well. The base fixture goes last, the reverse of SetUp.
    void TearDown() override {
        EventManager::Instance().UnRegisterEvent(EventName::HintOver, hintOver);
        EventManager::Instance().UnRegisterEvent(EventName::CostRefreshGold, gold);
        EventManager::Instance().UnRegisterEvent(EventName::FirstLevelHandPintPangGuidePosition,
                                                 guidePositions);
        if (view) engine::DestroyImmediate(view->gameObject());
        TukuaiModeServices::Instance().ResetForTests();
        AppServices::Instance().ResetForTests();
        RingFixture::TearDown();
    }

    // The level with its board view over the rings' board.
    LevelGameData* MakeViewedLevel(const RingDifficultyData& row, const std::vector<float>& angles) {
        // Table tests call this once per case. The previous case's view is destroyed before the
        // next level is built, so one view at a time stands over the board.
        if (view) engine::DestroyImmediate(view->gameObject());
        LevelGameData* lv = MakeLevel(row, angles);
        // A failed build returns null without a new view, so callers assert on the result before
        // they use the view.
        if (!lv) return nullptr;
        view = GameView::Create(board, *lv, {1024, 1024});
        // Cleared after the view is created, so whatever building and loading recorded does not
        // count towards the test's own expectations.
        overs.clear();
        goldChanges.clear();
        strokes.clear();
        analytics.Clear();
        return lv;
    }
    // Sets absolute counts, not increments, so a case does not inherit what the one before it
    // spent. UserData must exist, which SetUp sees to.
    void SetItems(int hintFree, int hint, int goldCount) {
        UserData& user = *gdm().UserData;
        user.SetItemCount(ItemType::HintFree, hintFree);
        user.SetItemCount(ItemType::Hint, hint);
        user.SetItemCount(ItemType::Gold, goldCount);
    }
    static int Count(ItemType item) { return gdm().UserData->GetItemCount(item); }
    // Fires the hint as an event, the way the view receives it. The answer comes back through
    // HintOver and lands in overs.
    static void Hint(HintData h) { EventManager::Instance().FireValueEvent(EventName::HintPiece, h); }
    // Six rings whose bands match the guide table's radii.
    static RingDifficultyData SixRings() {
        // Each band starts where the previous one ends, so ring 0 is the innermost and ring 5 the
        // outermost. The guide radii fall inside them: 60 lies in ring 0's 20 to 100, and 451 in
        // ring 5's 410 to 490.
        return Row({{20, 100}, {100, 172}, {172, 250}, {250, 330}, {330, 410}, {410, 490}});
    }
    // The stars out of their pool now, under the view's drag layer.
    std::vector<engine::GameObject*> ShownStars() const {
        std::vector<engine::GameObject*> out;
        // Without a view the pointer stays null, the loop does not run and the list comes back
        // empty.
        engine::RectTransform* up = view ? view->upperLayer() : nullptr;
        for (int i = 0; up && i < up->childCount(); ++i) {
            engine::GameObject* go = up->GetChild(i)->gameObject();
            // The name is matched as a substring, and inactive objects are passed over, so a star
            // that has been switched off is not counted.
            if (go->activeSelf() && go->name().find("PieceCompleteStar") != std::string::npos)
                out.push_back(go);
        }
        return out;
    }

    // Null until MakeViewedLevel has run; ShownStars and TearDown allow for that.
    engine::Ref<GameView> view;
    KeptAnalytics analytics;
    FakeHandGuide guide;
    EventManager::ValueHandler<bool> hintOver;
    EventManager::ValueHandler<int> gold;
    EventManager::ValueHandler<FirstLevelGuidePositions> guidePositions;
    // One entry per HintOver event: true when the hint finished a ring, false when there was none
    // left to finish.
    std::vector<bool> overs;
    std::vector<int> goldChanges;
    std::vector<FirstLevelGuidePositions> strokes;
};

TEST_F(GameViewRingTest, AReopenedLevelHidesOnlyItsFinishedRingsAndRingsLieOnTheBoardLayer) {
    LevelGameData* lv = MakeViewedLevel(FourRings(), {kLocked, 30, kLocked, 200});
    ASSERT_TRUE(lv);
    // Every ring is switched on first, so a ring found hidden afterwards was hidden by LoadRingBg
    // and not by an earlier step. Rings 0 and 2 are locked and must vanish; 1 and 3 must stay.
    ForEachRing(lv, [](RingPiece* r) { r->gameObject()->SetActive(true); });
    view->LoadRingBg();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Ring(i)->gameObject()->activeSelf(), !Locked(i)) << "ring " << i;

    // A ring that loads is taken onto the board layer where it stands.
    RingPiece* r = Ring(1);
    // Taken before the event, because changing the parent may change the local position while the
    // place on screen must stay the same.
    const Vector2 before = ScreenOf(r->transform());
    EventManager::Instance().FireValueEvent(EventName::PlaceRingGameView, engine::Ref<RingPiece>(r));
    EXPECT_EQ(r->transform()->parent(), view->boardLayer());
    // The ring keeps its own reference to its parent, which has to change together with the real
    // one.
    EXPECT_EQ(r->RectParent.get(), view->boardLayer());
    EXPECT_TRUE(Near(ScreenOf(r->transform()), before));
}

// An item hint spends HintFree before Hint, a gold hint costs 350, and a hint with neither flag
// finishes its ring without charge or report. Rings are searched from index 0 outwards, so with
// ring 0 locked it is ring 1 that is finished.
TEST_F(GameViewRingTest, TheHintFinishesTheFirstFreeRingPaysItsWayAndSavesTheLevel) {
    struct Case {
        const char* name;
        std::vector<float> angles;
        HintData hint;
        int hintFree, hintItems;
        std::optional<int> ring;  // the ring finished, none when every ring already was
        // The ring turns to the angle of the next ring out: ring 1 goes from 40 to ring 2's 100.
        // The outermost ring has no such neighbour and turns to 0.
        float turnedTo;
        int hintFreeAfter, hintAfter, goldAfter;
        // Names in the order sent. Paying with gold reports get_hint before level_use_hint.
        std::vector<std::string> events;
        // The change in gold and not the new total: -350 when 1000 becomes 650. Empty when no
        // refresh is expected.
        std::optional<int> refresh;
    };
    // clang-format off
    const Case cases[] = {
        {"every ring finished", {kLocked, kLocked, kLocked, kLocked}, {.UseItem = true}, 1, 1, std::nullopt, 0,
         1, 1, 1000, {}, std::nullopt},
        {"an item, HintFree held", {kLocked, 40, 100, 200}, {.UseItem = true}, 1, 2, 1, 100,
         0, 2, 1000, {"level_use_hint"}, std::nullopt},
        {"an item, no HintFree", {kLocked, 40, 100, 200}, {.UseItem = true}, 0, 2, 1, 100,
         0, 1, 1000, {"level_use_hint"}, std::nullopt},
        {"gold", {kLocked, 40, 100, 200}, {.UseGold = true}, 0, 0, 1, 100,
         0, 0, 650, {"get_hint", "level_use_hint"}, -350},
        {"neither flag", {kLocked, 40, 100, 200}, {}, 1, 1, 1, 100,
         1, 1, 1000, {}, std::nullopt},
        {"the outer ring turns upright", {kLocked, kLocked, kLocked, 200}, {.UseItem = true}, 1, 0, 3, 0,
         0, 0, 1000, {"level_use_hint"}, std::nullopt},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelGameData* lv = MakeViewedLevel(FourRings(), c.angles);
        ASSERT_TRUE(lv);
        SetItems(c.hintFree, c.hintItems, 1000);
        // The combo is compared with its value before the hint, so its starting level does not
        // matter.
        const int comboBefore = Combo();
        Hint(c.hint);
        // Comparing the whole list also proves that exactly one answer came.
        EXPECT_EQ(overs, std::vector<bool>{c.ring.has_value()});
        EXPECT_EQ(Count(ItemType::HintFree), c.hintFreeAfter);
        EXPECT_EQ(Count(ItemType::Hint), c.hintAfter);
        EXPECT_EQ(Count(ItemType::Gold), c.goldAfter);
        EXPECT_EQ(analytics.SentNames(), c.events);
        if (!c.events.empty()) {
            // In each case that sends events the last one is level_use_hint, which is the report
            // whose parameters are read.
            const auto& report = analytics.sent().back().parameters;
            EXPECT_EQ(report.at("way"), c.hint.UseGold ? "1" : "0");
            EXPECT_EQ(report.at("level_num"), "1");
        }
        EXPECT_TRUE(goldChanges.empty()) << "the gold refresh comes on the next frame";
        // A single frame is stepped, which is when the queued gold refresh must arrive.
        frames_.Step();
        EXPECT_EQ(goldChanges, c.refresh ? std::vector<int>{*c.refresh} : std::vector<int>{});
        if (!c.ring) {
            EXPECT_FALSE(lv->IsPlayAnim);
            // Longer than the 1.1 seconds a finishing takes below, so stars or a win check started
            // by mistake would have shown by now.
            StepSeconds(1.2f);
            EXPECT_TRUE(particles.empty());
            EXPECT_EQ(checkWins, 0);
            EXPECT_FALSE(LevelSaveDataMgr::CheckHaveLevelSaveData(kLevelId)) << "nothing to save";
            continue;
        }
        const int i = *c.ring;
        RingPiece* r = Ring(i);
        // Finished at once; the turn, the stars, the combo and the win check follow.
        EXPECT_TRUE(r->IsComplete());
        EXPECT_EQ(r->LevelData->Position, Vector2(1, 0));
        EXPECT_FALSE(r->TouchRect->gameObject()->activeSelf());
        // A ring has one index, and it is written to both coordinates: ring 1 gives (1, 1).
        EXPECT_EQ(lv->CurrPiecePos, Vector2(float(i), float(i)));
        EXPECT_TRUE(lv->IsPlayAnim);
        // The hint must touch one ring: the others are locked exactly where the case locked them
        // at the start.
        for (int other = 0; other < 4; ++other)
            if (other != i) {
                EXPECT_EQ(Locked(other), c.angles[size_t(other)] == kLocked) << "ring " << other;
            }
        EXPECT_TRUE(particles.empty());
        StepSeconds(0.55f);
        // Adding a full turn before the remainder brings a negative angle into range: -260 reads
        // as 100.
        EXPECT_NEAR(std::fmod(r->Angle() + 360.0f, 360.0f), c.turnedTo, 0.05f);
        EXPECT_EQ(particles, std::vector<int>{i});
        EXPECT_EQ(Combo(), comboBefore + 1);
        EXPECT_EQ(checkWins, 0);
        // The first 0.55 seconds cover the turn, the stars and the combo. The win check follows
        // within the second 0.55, by which time the ring has faded out.
        StepSeconds(0.55f);
        EXPECT_EQ(checkWins, 1);
        EXPECT_NEAR(r->canvasGroup->alpha(), 0.0f, 1e-3f);
        // The finished ring is in the level file without any later save.
        std::unique_ptr<LevelGameSaveData> saved = ReadBack();
        ASSERT_TRUE(saved);
        const PieceGameData& record = saved->PieceDataMap->at(Key(i));
        EXPECT_EQ(record.PieceState, int(PieceStateID::Complete));
        EXPECT_EQ(record.Position, Vector2(1, 0));
    }
}

// The level type is switched on the live level without a rebuild, so the view must look at it when
// the hint arrives. On a tile level the event goes unanswered: no HintOver, no ring locked and no
// item spent.
TEST_F(GameViewRingTest, OnlyRingLevelsAnswerTheHint) {
    LevelGameData* lv = MakeViewedLevel(FourRings(), {kLocked, 40, 100, 200});
    ASSERT_TRUE(lv);
    SetItems(1, 1, 1000);
    lv->ActivityLevelType = ActivityLevelType::Tukuai;
    Hint({.UseItem = true});
    EXPECT_TRUE(overs.empty());
    EXPECT_FALSE(Locked(1));
    EXPECT_EQ(Count(ItemType::HintFree), 1);
    // The ring stage levels answer as ring levels do.
    lv->ActivityLevelType = ActivityLevelType::CompAllLevelGamePlayRing;
    Hint({});
    EXPECT_EQ(overs, std::vector<bool>{true});
    EXPECT_TRUE(Locked(1));
}

// The end angle is below the start angle, so a stroke runs towards smaller angles. An index past
// the last row takes the outer stroke: ring 9 of 6 gets the same 451, 320 and 300 as ring 5.
TEST(RingGuideStrokeTest, EachRingCountHasItsRowsAndAnOuterStroke) {
    struct Case {
        int rings, ring;
        float radius, start, end;
    };
    const Case cases[] = {
        {6, 0, 60, 350, 290},  {6, 2, 210, 330, 310}, {6, 4, 369, 320, 300}, {6, 5, 451, 320, 300},
        {6, 9, 451, 320, 300}, {7, 1, 128, 340, 300}, {7, 5, 393, 320, 300}, {7, 6, 454, 320, 300},
        {8, 3, 234, 320, 300}, {8, 6, 400, 320, 300}, {8, 7, 458, 320, 300}, {5, 1, 118, 340, 300},
    };
    for (const Case& c : cases) {
        const RingGuideStroke s = GetRingGuideStroke(c.rings, c.ring);
        EXPECT_EQ(s.radius, c.radius) << c.rings << " rings, ring " << c.ring;
        EXPECT_EQ(s.startAngle, c.start) << c.rings << " rings, ring " << c.ring;
        EXPECT_EQ(s.endAngle, c.end) << c.rings << " rings, ring " << c.ring;
    }
}

TEST_F(GameViewRingTest, TheGuideStrokesTheOutermostFreeRingAndItsCloseEndsTheAutoHint) {
    struct Case {
        const char* name;
        std::vector<float> angles;
        std::optional<int> ring;
    };
    const Case cases[] = {
        {"every ring free: ring 5", {10, 20, 30, 40, 50, 60}, 5},
        {"the outer rings locked: ring 3", {10, 20, 30, 40, kLocked, kLocked}, 3},
        {"every ring locked: no guide", {kLocked, kLocked, kLocked, kLocked, kLocked, kLocked}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelGameData* lv = MakeViewedLevel(SixRings(), c.angles);
        ASSERT_TRUE(lv);
        // Switched on beforehand, so that closing the guide has something to switch off.
        lv->CanAutoHint = true;
        // The fake guide lives as long as the fixture, so its counters are reset per case; the
        // strokes were cleared by MakeViewedLevel.
        guide.opened = guide.closed = 0;
        EventManager::Instance().FireNameEvent(EventName::ShowRingClickGuide);
        if (!c.ring) {
            EXPECT_EQ(guide.opened, 0);
            EXPECT_TRUE(strokes.empty());
            continue;
        }
        ASSERT_EQ(guide.opened, 1);
        ASSERT_EQ(strokes.size(), 1u);
        // The expected stroke comes from the table function, which has its own test above. Here
        // the check is that the view picks the right ring and turns radius and angle into world
        // positions.
        const RingGuideStroke s = GetRingGuideStroke(6, *c.ring);
        // One board unit a screen pixel, the board's centre the rings' centre.
        EXPECT_TRUE(Near(engine::RectTransformUtility::WorldToScreenPoint(nullptr, strokes[0].StartPosition),
                         OnScreen(s.radius, s.startAngle)));
        EXPECT_TRUE(Near(engine::RectTransformUtility::WorldToScreenPoint(nullptr, strokes[0].EndPosition),
                         OnScreen(s.radius, s.endAngle)));
        EXPECT_TRUE(lv->CanAutoHint) << "still on while the guide shows";
        guide.Close();
        EXPECT_FALSE(lv->CanAutoHint);
    }
}

// The same index can give different counts: ring 1 has 6 stars among seven rings but 5 among six.
// An index of -1 gets 8.
TEST(RingStarCountTest, TheCountFollowsTheRingCountAndTheRing) {
    struct Case {
        int rings, ring, stars;
    };
    const Case cases[] = {
        {7, 0, 4}, {7, 1, 6}, {7, 4, 7}, {7, 5, 8}, {6, 1, 5}, {6, 3, 7},
        {6, 4, 8}, {8, 2, 6}, {8, 5, 7}, {8, 6, 8}, {5, 3, 6}, {7, -1, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RingCompleteStarCount(c.rings, c.ring), c.stars) << c.rings << " rings, ring " << c.ring;
}

TEST_F(GameViewRingTest, AFinishedRingBurstsItsStarsRoundItForASecondExceptOnLow) {
    // Seven rings; ring 5 bursts 8 stars at half its image width less 30.
    const RingDifficultyData row =
        Row({{20, 90}, {90, 160}, {160, 225}, {225, 290}, {290, 360}, {360, 425}, {425, 490}});
    LevelGameData* lv = MakeViewedLevel(row, {10, 20, 30, 40, 50, 60, 70});
    ASSERT_TRUE(lv);
    auto& events = EventManager::Instance();
    events.FireValueEvent(EventName::ShowRingComplateParticle, 5);
    std::vector<engine::GameObject*> stars = ShownStars();
    ASSERT_EQ(stars.size(), 8u);
    const float radius = float(row.ImageWidth[5] / 2 - 30);
    for (size_t j = 0; j < stars.size(); ++j) {
        SCOPED_TRACE("star " + std::to_string(j));
        // Eight stars stand 45 degrees apart, starting half a step in: star 0 at 22.5 and star 7
        // at 337.5.
        const Vector2 expected = OnScreen(radius, 22.5f + 45.0f * float(j));
        bool found = false;
        // The stars may be in any order under the layer, so each expected place is searched for
        // among all of them.
        for (engine::GameObject* s : stars) found |= Near(ScreenOf(s->transform()), expected);
        EXPECT_TRUE(found);
    }
    // Runs just when the variable names a folder. The twelve frames let the burst spread before
    // the picture is taken, and the rings' layer is switched back on afterwards.
    if (const char* dir = std::getenv("TESSAVEL_SCREENSHOT_DIR")) {
        // The rings' blank pictures and the finish overlay (off once a level loads) put away, so
        // the stars show against the backdrop.
        layer->gameObject()->SetActive(false);
        view->front()->gameObject()->SetActive(false);
        frames_.StepFrames(12);
        GameScript::Parse(std::string("screenshot ") + dir + "/ring-stars.png\n", "ring-stars.script")
            .Run(frames_.clock());
        layer->gameObject()->SetActive(true);
    }
    // Just past the stars' one second. All eight must then be parked in the pool, not merely
    // hidden.
    StepSeconds(1.1f);
    EXPECT_TRUE(ShownStars().empty()) << "back in their pool";
    EXPECT_EQ(ObjectPoolManager::Instance().ParkedCount(kPieceCompleteStarPool), 8u);

    // On Low no star may leave the pool, so the parked count has to stay at 8.
    gdm().QualityType = QualityType::Low;
    events.FireValueEvent(EventName::ShowRingComplateParticle, 3);
    EXPECT_TRUE(ShownStars().empty());
    EXPECT_EQ(ObjectPoolManager::Instance().ParkedCount(kPieceCompleteStarPool), 8u);
}

}  // namespace
}  // namespace tessavel::testing
