// The tile rules on stepped time: taps that select, move the selection or swap; the swap's time
// and what a completing and a non-completing swap do; the drop target of a drag and the slide
// back; the tap that comes with a drag's release; the drag that ends with several fingers; and a
// pooled tile reused in a later level.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TukuaiFixture.h"
#include "board/core/DragGesture.h"
#include "board/core/MoveExecution.h"

namespace tessavel {
namespace {

using engine::Vector2;
using testing::TukuaiFixture;

// The tests call a tile's tap and drag handlers directly and step frames by hand, so slides and
// locks advance only when a test steps. A layout such as {1, 2, 0, 4, 5, 3, 7, 8, 6} puts tile 0
// in slot 1, tile 1 in slot 2 and tile 2 in slot 0, and turns the other two groups of three the
// same way. No tile starts home there, and since the square row has one template, a pair is free
// to swap.
class TukuaiRulesTest : public TukuaiFixture {};

// Numbering through the templates, and the orientation code a name leads with.
TEST(TukuaiNumbering, TemplateAndSubIndexRunThroughTheTemplatesInOrder) {
    // An index is used up template by template. With counts 4, 2, 3, index 5 passes the first four
    // and is number 1 of template 1. A template with no tiles is passed over, so index 0 of {0, 3}
    // lands in template 1. A negative index, one past the last tile and an empty list all give {0,
    // 0}, which is also the answer for a real first tile, so callers can't tell these apart by the
    // result.
    struct Case {
        std::vector<int> counts;
        int index;
        std::pair<int, int> expected;
    };
    const std::vector<Case> cases = {
        {{9}, 0, {0, 0}},           {{9}, 8, {0, 8}},         {{9}, 9, {0, 0}},
        {{4, 2, 3}, 3, {0, 3}},     {{4, 2, 3}, 4, {1, 0}},   {{4, 2, 3}, 5, {1, 1}},
        {{4, 2, 3}, 6, {2, 0}},     {{4, 2, 3}, 8, {2, 2}},   {{4, 2, 3}, 9, {0, 0}},
        {{0, 3}, 0, {1, 0}},        {{2, 0, 1}, 2, {2, 0}},   {{}, 0, {0, 0}},
        {{4, 2}, -1, {0, 0}},
    };
    for (const Case& c : cases) {
        TukuaiDifficultyData row;
        row.UseTemplatePieceCount = c.counts;
        EXPECT_EQ(GetTemplateIndexAndSubTemplateIndex(row, c.index), c.expected) << "index " << c.index;
    }
}

TEST(TukuaiNumbering, TheCodeIsTheNamesLeadingDigits) {
    // Reading stops at the first character that isn't a digit, so "12abc" gives 12. A name without
    // a leading digit gives 0, and so does a number too large for an int, instead of a wrapped
    // value.
    const std::vector<std::pair<std::string, int>> cases = {
        {"1_168x112", 1}, {"4_120x208", 4}, {"3", 3},       {"12abc", 12},
        {"square_336", 0}, {"", 0},         {"x1_168", 0},  {"99999999999", 0},
    };
    for (const auto& [name, code] : cases) EXPECT_EQ(TukuaiTemplateCode(name), code) << name;
}

// The slot centre is the slot's corner plus half the template's size.
TEST_F(TukuaiRulesTest, ATileStandsAtTheCentreOfTheSlotItsRecordNames) {
    const TukuaiDifficultyData row = SquareRow();
    LevelGameData* lv = MakeLevel(TukuaiType::Square, row, {1, 2, 0, 4, 5, 3, 7, 8, 6});
    ASSERT_TRUE(lv);
    for (int i = 0; i < 9; ++i) {
        const engine::Vector2Int corner = GameTools::GetSquareTukuaiTargetLocalPosition(row, SlotOf(i));
        // 168 is half of the row's 336 tile size. The corner is looked up by the slot in the
        // record and not by the tile's own index, so tile 0 is expected in slot 1.
        const Vector2 centre(float(corner.x + 168), float(corner.y + 168));
        EXPECT_TRUE(Near(Local(Tile(i)), centre)) << "tile " << i;
        EXPECT_EQ(Tile(i)->transform()->parent(), layer) << "moved under the board layer";
        EXPECT_EQ(Tile(i)->RectParent.get(), layer);
    }
}

TEST_F(TukuaiRulesTest, TapsSelectMoveTheSelectionOrSwap) {
    // Template 0: tiles 0-3, template 1: tiles 4-5; every tile one slot on within its template.
    struct Case {
        const char* name;
        int first, second;
        int selected;  // ClickTukuaiIndex after the second tap
        bool swapped;  // the two tiles trade slots
    };
    // Slots start as {1, 2, 3, 0, 5, 4}. In the last case tile 0 goes from slot 1 to slot 3 and
    // tile 2 from slot 3 to slot 1. Neither is home afterwards, so tile 0 stays selected; a
    // completed tile would have lost the selection.
    const std::vector<Case> cases = {
        {"the same tile again", 0, 0, 0, false},
        {"a tile of another template", 0, 4, 4, false},
        {"a tile of the same template", 0, 2, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelGameData* lv = MakeLevel(TukuaiType::Rectangle, TwoTemplateRow(TukuaiType::Rectangle, 4, 2),
                                      {1, 2, 3, 0, 5, 4});
        ASSERT_TRUE(lv);
        // The slots are read before the taps because the swap rewrites them, and the expectations
        // below compare against the old values.
        const int firstSlot = SlotOf(c.first), secondSlot = SlotOf(c.second);
        Tap(Tile(c.first));
        EXPECT_EQ(lv->ClickTukuaiIndex, c.first);
        EXPECT_TRUE(Tile(c.first)->_selectImage->activeSelf());
        Tap(Tile(c.second));
        EXPECT_EQ(lv->ClickTukuaiIndex, c.selected);
        EXPECT_EQ(lv->IsPlayAnim, c.swapped) << "a swap locks input while the tiles move";
        // One second outlasts the slide, so slots and positions are compared at rest.
        StepSeconds(1.0f);
        EXPECT_EQ(SlotOf(c.first), c.swapped ? secondSlot : firstSlot);
        EXPECT_EQ(SlotOf(c.second), c.swapped ? firstSlot : secondSlot);
        EXPECT_TRUE(Near(Local(Tile(c.first)), SlotCentre(Tile(c.first))));
        EXPECT_TRUE(Near(Local(Tile(c.second)), SlotCentre(Tile(c.second))));
        // Exactly one frame shows.
        int frames = 0;
        // Counting over all six tiles catches a frame left on behind the old selection, which a
        // check of the selected tile alone would miss.
        for (int i = 0; i < 6; ++i) frames += Tile(i)->_selectImage->activeSelf() ? 1 : 0;
        EXPECT_EQ(frames, 1);
        EXPECT_TRUE(Tile(c.selected)->_selectImage->activeSelf());
        Leave();
    }
}

TEST_F(TukuaiRulesTest, ASwapTakesTheDistanceOverFifteenHundredUnitsASecond) {
    LevelGameData* lv = MakeLevel(TukuaiType::Square, SquareRow(), {1, 2, 0, 4, 5, 3, 7, 8, 6});
    ASSERT_TRUE(lv);
    // Tiles 0 and 3 stand in slots 1 and 4.
    const float distance = (SlotCentre(Tile(0)) - SlotCentre(Tile(3))).magnitude();
    // Keeps the timing below meaningful: 100 units take 0.067 s, or 4 frames. With a much shorter
    // distance, frames - 1 would reach zero and the "still moving" check would prove nothing.
    ASSERT_GT(distance, 100.0f);
    const float d = distance / 1500.0f;
    // Whole frames that fit in the slide. A distance of 336, for example, would take 0.224 s or
    // 13.4 frames, giving 13: after 12 the tiles still move, after 15 they have arrived, and after
    // 17 the lock must be gone too. The few spare frames absorb rounding at the end of the slide.
    const int frames = int(std::floor(d * 60.0f));
    Tap(Tile(0));
    Tap(Tile(3));
    frames_.StepFrames(frames - 1);
    // The record keeps the old slot until the slide ends, so code that reads slots during a swap
    // still sees the arrangement from before it.
    EXPECT_EQ(SlotOf(0), 1) << "still moving";
    EXPECT_TRUE(lv->IsPlayAnim);
    frames_.StepFrames(3);
    EXPECT_EQ(SlotOf(0), 4);
    EXPECT_EQ(SlotOf(3), 1);
    frames_.StepFrames(2);
    EXPECT_FALSE(lv->IsPlayAnim) << "the lock lasts as long as the move";
}

TEST_F(TukuaiRulesTest, ASwapThatCompletesBothCountsTwoCombosAndSavesAndChecksOnce) {
    // Tiles 0 and 1 stand in each other's slots.
    LevelGameData* lv = MakeLevel(TukuaiType::Square, SquareRow(), {1, 0, 3, 2, 5, 4, 7, 8, 6});
    ASSERT_TRUE(lv);
    // Makes sure that no save exists yet, so the one found at the end comes from this swap.
    ASSERT_FALSE(gdm().CheckHaveLevelSaveData(kLevelId));
    Tap(Tile(0));
    Tap(Tile(1));
    // Long enough for the slide between the two slots to end, but short of the win check, which
    // follows half a second after it.
    StepSeconds(0.4f);
    EXPECT_TRUE(Complete(0));
    EXPECT_TRUE(Complete(1));
    EXPECT_EQ(Combo(), 2);
    EXPECT_EQ(Played(GameTools::kSoundCheckComplete), 1);
    EXPECT_EQ(lv->ClickTukuaiIndex, -1) << "the selected tile completed";
    // (1, 1) is tile 1's key in the piece map and also the position its record now holds, so this
    // check doesn't tell the two apart.
    EXPECT_EQ(lv->CurrPiecePos, Vector2(1, 1));
    EXPECT_FALSE(Tile(0)->TouchRect->gameObject()->activeSelf());
    EXPECT_EQ(checkWins, 0) << "half a second later";
    ASSERT_TRUE(StepUntil([&] { return checkWins > 0; }));
    // Steps on after the first win check so that a second one, for the other completed tile, would
    // be counted.
    StepSeconds(1.0f);
    EXPECT_EQ(checkWins, 1);
    ASSERT_TRUE(StepUntil([&] { return gdm().CheckHaveLevelSaveData(kLevelId); }));
    // The fade ends hidden.
    EXPECT_FALSE(Tile(0)->gameObject()->activeSelf());
    EXPECT_FALSE(Tile(1)->gameObject()->activeSelf());
}

TEST_F(TukuaiRulesTest, ASwapThatCompletesNoneEndsTheComboAndDoesNotSave) {
    LevelGameData* lv = MakeLevel(TukuaiType::Square, SquareRow(), {1, 2, 0, 4, 5, 3, 7, 8, 6});
    ASSERT_TRUE(lv);
    // Starts from a running combo; from 0 the check below would pass even if the swap left the
    // count alone.
    lv->LevelGameSaveData->TempComboCount = 3;
    // Tile 0 (in slot 1) and tile 3 (in slot 4): neither is home afterwards.
    Tap(Tile(0));
    Tap(Tile(3));
    // Covers the slide and the half second after which a completing swap raises its win check, so
    // the zero counts below aren't just read too early.
    StepSeconds(1.5f);
    EXPECT_EQ(SlotOf(0), 4);
    EXPECT_FALSE(Complete(0));
    EXPECT_FALSE(Complete(3));
    EXPECT_EQ(Combo(), 0);
    EXPECT_EQ(Played(GameTools::kSoundCheckComplete), 0);
    EXPECT_EQ(checkWins, 0);
    EXPECT_FALSE(gdm().CheckHaveLevelSaveData(kLevelId));
    EXPECT_EQ(lv->ClickTukuaiIndex, 0) << "the selection stays";
}

TEST_F(TukuaiRulesTest, ADragShrinksTheDropTargetAndADropOnNothingSlidesBack) {
    LevelGameData* lv = MakeLevel(TukuaiType::Square, SquareRow(), {1, 2, 0, 4, 5, 3, 7, 8, 6});
    ASSERT_TRUE(lv);
    TukuaiPiece* a = Tile(0);
    TukuaiPiece* b = Tile(3);
    const Vector2 start = Screen(a->transform());
    // The finger goes down 10 right of and 5 above the tile's pivot. The drag keeps that offset
    // and takes it off the finger's place, which is why the later move to b's centre plus (10, 5)
    // puts the tile exactly on b.
    engine::PointerEventData e = At(start + Vector2(10, 5));
    a->OnBeginDrag(e);
    EXPECT_TRUE(a->dragSelf());
    EXPECT_EQ(DragGesture::Current().Offset, Vector2(10, 5));
    EXPECT_TRUE(lv->CanRecordTime);
    EXPECT_EQ(lv->ClickTukuaiIndex, 0);
    // The background of the slot the tile leaves shows.
    EXPECT_TRUE(lv->TukuaiBgMap->find(1)->get()->gameObject()->activeSelf());

    e.position = Screen(b->transform()) + Vector2(10, 5);
    a->OnDrag(e);
    EXPECT_EQ(lv->ScaleTukuaiPiece.get(), b);
    EXPECT_TRUE(b->inEnter());
    EXPECT_TRUE(Near(Local(a), Local(b)));
    StepSeconds(0.3f);
    // The picture shrinks to 0.9 while the touch area is scaled by the reciprocal, 1 / 0.9 =
    // 1.1111. The two must change together so that their product stays 1.
    EXPECT_NEAR(b->rawIcon->transform()->localScale().x, 0.9f, 1e-3f);
    EXPECT_NEAR(b->TouchRect->localScale().x, 1.1111112f, 1e-3f);

    // Off the board: no target, the target grows back.
    e.position = Vector2(40, 1800);
    a->OnDrag(e);
    EXPECT_FALSE(lv->ScaleTukuaiPiece);
    EXPECT_FALSE(b->inEnter());
    StepSeconds(0.3f);
    EXPECT_NEAR(b->rawIcon->transform()->localScale().x, 1.0f, 1e-3f);
    // Slot 4 is where the former target stands, so its background must be hidden again once the
    // tile is no longer a target.
    EXPECT_FALSE(lv->TukuaiBgMap->find(4)->get()->gameObject()->activeSelf());

    a->OnEndDrag(e);
    EXPECT_FALSE(a->dragSelf());
    EXPECT_EQ(DragGesture::Current().Offset, Vector2());
    // The slide back locks input as a swap does, and the lock must be gone when the tile is home
    // in its old slot.
    EXPECT_TRUE(lv->IsPlayAnim);
    StepSeconds(0.3f);
    EXPECT_TRUE(Near(Local(a), SlotCentre(a))) << "back in its slot";
    EXPECT_EQ(SlotOf(0), 1);
    EXPECT_FALSE(lv->TukuaiBgMap->find(1)->get()->gameObject()->activeSelf());
    EXPECT_FALSE(lv->IsPlayAnim);
}

TEST_F(TukuaiRulesTest, ADropOnATileOfTheSameTemplateSwapsFromTheFingersPlace) {
    LevelGameData* lv = MakeLevel(TukuaiType::Square, SquareRow(), {1, 2, 0, 4, 5, 3, 7, 8, 6});
    ASSERT_TRUE(lv);
    TukuaiPiece* a = Tile(0);
    TukuaiPiece* b = Tile(2);  // in slot 0, tile 0's home
    engine::PointerEventData e = At(Screen(a->transform()));
    a->OnBeginDrag(e);
    e.position = Screen(b->transform());
    // The drag must report its place before the release, since it is this move that picks the drop
    // target the release acts on.
    a->OnDrag(e);
    a->OnEndDrag(e);
    EXPECT_FALSE(a->dragSelf());
    EXPECT_FALSE(lv->ScaleTukuaiPiece);
    StepSeconds(1.0f);
    EXPECT_TRUE(Complete(0));
    EXPECT_EQ(SlotOf(2), 1);
    EXPECT_TRUE(Near(Local(b), SlotCentre(b)));
}

TEST_F(TukuaiRulesTest, ATapThatComesWithADragReleaseIsIgnored) {
    LevelGameData* lv = MakeLevel(TukuaiType::Square, SquareRow(), {1, 2, 0, 4, 5, 3, 7, 8, 6});
    ASSERT_TRUE(lv);
    // The offset of (3, 0) is what marks a drag as under way. The drag isn't ended here, so the
    // tap below arrives while the offset is set.
    engine::PointerEventData e = At(Screen(Tile(0)->transform()) + Vector2(3, 0));
    Tile(0)->OnBeginDrag(e);
    Tap(Tile(4));
    EXPECT_EQ(lv->ClickTukuaiIndex, 0) << "the drag offset is still set";
    // This is the check that shows the tap was ignored. Tile 4 shares tile 0's template, so a tap
    // that was taken would start a swap, and the selection could still read 0.
    EXPECT_FALSE(lv->IsPlayAnim);
}

TEST_F(TukuaiRulesTest, ADragEndingWithSeveralFingersOrUnderALockLeavesNoDragBehind) {
    enum class End { SeveralFingers, Locked };
    for (End end : {End::SeveralFingers, End::Locked}) {
        SCOPED_TRACE(end == End::Locked ? "under a lock" : "several fingers");
        LevelGameData* lv = MakeLevel(TukuaiType::Square, SquareRow(), {1, 2, 0, 4, 5, 3, 7, 8, 6});
        ASSERT_TRUE(lv);
        TukuaiPiece* a = Tile(0);
        TukuaiPiece* b = Tile(3);
        engine::PointerEventData e = At(Screen(a->transform()) + Vector2(4, 4));
        a->OnBeginDrag(e);
        e.position = Screen(b->transform()) + Vector2(4, 4);
        a->OnDrag(e);
        // Without a target the release would slide back anyway. With b as target a plain release
        // would swap, so the unchanged slots below show that the release was refused.
        ASSERT_EQ(lv->ScaleTukuaiPiece.get(), b);
        if (end == End::SeveralFingers) {
            engine::Input::Device::SetFinger(0, e.position, true);
            engine::Input::Device::SetFinger(1, e.position + Vector2(200, 0), true);
            // A frame is stepped so that the input state holds both fingers before the drag ends.
            // They are lifted again afterwards, so that the later tap isn't made with two fingers
            // down.
            frames_.Step();
            a->OnEndDrag(e);
            engine::Input::Device::SetFinger(0, e.position, false);
            engine::Input::Device::SetFinger(1, e.position, false);
            frames_.Step();
        } else {
            // Locks input for 0.3 s, and the half second stepped below outlasts it. That leaves
            // the lock check to show that the refused release added no lasting lock.
            PlayInputLock(0.3f);
            a->OnEndDrag(e);
        }
        EXPECT_FALSE(a->dragSelf());
        EXPECT_EQ(DragGesture::Current().Offset, Vector2());
        EXPECT_FALSE(lv->ScaleTukuaiPiece);
        EXPECT_FALSE(b->inEnter());
        StepSeconds(0.5f);
        EXPECT_NEAR(b->rawIcon->transform()->localScale().x, 1.0f, 1e-3f) << "the target is not left shrunk";
        EXPECT_TRUE(Near(Local(a), SlotCentre(a)));
        EXPECT_EQ(SlotOf(0), 1) << "nothing swapped";
        EXPECT_FALSE(lv->IsPlayAnim);
        // A later tap is taken: the selected tile swaps with the tapped one.
        ASSERT_EQ(lv->ClickTukuaiIndex, 0);
        // Tile 0 in slot 1 trades with tile 4 in slot 5. The tap is taken only because the refused
        // release still cleared the drag offset; a leftover offset would make every later tap
        // count as part of a drag.
        Tap(Tile(4));
        EXPECT_TRUE(lv->IsPlayAnim);
        StepSeconds(1.0f);
        EXPECT_EQ(SlotOf(0), 5);
        EXPECT_EQ(SlotOf(4), 1);
        Leave();
    }
}

TEST_F(TukuaiRulesTest, ATileReusedInALaterLevelPlaysThatLevel) {
    LevelGameData* first = MakeLevel(TukuaiType::Square, SquareRow(), {1, 2, 0, 4, 5, 3, 7, 8, 6});
    ASSERT_TRUE(first);
    std::vector<engine::Ref<TukuaiPiece>> earlier;
    // The tiles are gathered before the level is left, because Tile looks them up in the current
    // level.
    for (int i = 0; i < 9; ++i) earlier.emplace_back(Tile(i));
    Leave();
    for (const auto& kept : earlier) {
        ASSERT_TRUE(kept) << "back in the pool, not destroyed";
        EXPECT_FALSE(kept->gameObject()->activeSelf());
    }

    // A rectangle level of two templates; the pooled tiles come back.
    const TukuaiDifficultyData row = TwoTemplateRow(TukuaiType::Rectangle, 3, 3);
    // Only six of the nine pooled tiles are needed, and the test doesn't depend on which ones the
    // pool hands out: one reused tile is enough.
    LevelGameData* second = MakeLevel(TukuaiType::Rectangle, row, {1, 2, 0, 4, 5, 3});
    ASSERT_TRUE(second);
    bool reused = false;
    for (int i = 0; i < 6; ++i) {
        TukuaiPiece* t = Tile(i);
        for (const auto& kept : earlier) reused |= t == kept.get();
        EXPECT_EQ(t->level(), second);
        EXPECT_EQ(t->difficultyRow().UseTemplatePieceCount, row.UseTemplatePieceCount);
        // The first level's tiles were 336 x 336, so a size or difficulty row kept from it would
        // show here and in the positions.
        EXPECT_EQ(t->GetSize(), Vector2(168, 112));
        EXPECT_TRUE(Near(Local(t), SlotCentre(t)));
    }
    EXPECT_TRUE(reused);
    // The reused tiles swap within the new level.
    Tap(Tile(0));
    // Tile 2 stands in slot 0 and tile 0 in slot 1, so the swap brings tile 0 home under the new
    // level's numbering.
    Tap(Tile(2));
    StepSeconds(1.0f);
    EXPECT_TRUE(Complete(0));
}

}  // namespace
}  // namespace tessavel

namespace tessavel {
namespace {

using engine::Vector2;

// Starts the effects by calling the tile's methods directly, without taps or swaps, and watches
// the tile's scale, material and effect transforms as frames are stepped.
class TukuaiEffectsTest : public testing::TukuaiFixture {};

TEST_F(TukuaiEffectsTest, TheHintBlinkPulsesAndGlowsUntilItIsStopped) {
    LevelGameData* lv = MakeLevel(TukuaiType::Square, SquareRow(), {1, 0, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_TRUE(lv);
    TukuaiPiece* t = Tile(0);
    t->HintBink();
    EXPECT_TRUE(t->_clickMask->gameObject()->activeSelf());
    EXPECT_TRUE(t->_hintParticleTransform) << "the ripple plays";
    EXPECT_TRUE(t->_imgBlink->gameObject()->activeSelf());
    EXPECT_EQ(t->rawIcon->material().effect, engine::MaterialEffect::AlphaClip);
    StepSeconds(0.5f);
    // Half a second in, the pulse is at its peak of 1.2 times the tile's size.
    EXPECT_NEAR(t->transform()->localScale().x, 1.2f, 0.02f);
    // Brings the total to 3.1 s, just past the three seconds of pulses. Pulses and glow end by
    // themselves, but the click mask stays, so whoever starts the blink must also stop it.
    StepSeconds(2.6f);
    EXPECT_NEAR(t->transform()->localScale().x, 1.0f, 0.02f) << "three seconds of pulses";
    EXPECT_EQ(t->rawIcon->material().effect, engine::MaterialEffect::None) << "the glow has ended";
    EXPECT_TRUE(t->_clickMask->gameObject()->activeSelf()) << "until stopped";
    t->StopHintBlink();
    EXPECT_FALSE(t->_clickMask->gameObject()->activeSelf());
    EXPECT_FALSE(t->_hintParticleTransform);
    EXPECT_FALSE(t->_imgBlink->gameObject()->activeSelf());
    EXPECT_EQ(t->transform()->localScale().x, 1.0f);
}

TEST_F(TukuaiEffectsTest, TheSparklePlaysOnHighQualityOnly) {
    for (QualityType quality : {QualityType::High, QualityType::Low}) {
        SCOPED_TRACE(int(quality));
        // Set before the level is made, so that everything the level builds already runs under
        // this quality.
        gdm().QualityType = quality;
        LevelGameData* lv = MakeLevel(TukuaiType::Square, SquareRow(), {1, 0, 2, 3, 4, 5, 6, 7, 8});
        ASSERT_TRUE(lv);
        TukuaiPiece* t = Tile(0);
        t->OnlyPlayParticle();
        if (quality == QualityType::Low) {
            EXPECT_FALSE(t->_particleTransform);
        } else {
            ASSERT_TRUE(t->_particleTransform);
            // The sparkle is scaled to the tile's width: 2 x 336 / 400 = 1.68.
            EXPECT_NEAR(t->_particleTransform->localScale().x, 2.0f * 336.0f / 400.0f, 1e-4f);
            EXPECT_EQ(t->_particleTransform->parent(), t->transform());
            // A little over the second the sparkle lasts; the tile must drop its reference when
            // the effect returns to the pool, where another tile can take it.
            StepSeconds(1.1f);
            EXPECT_FALSE(t->_particleTransform) << "back in its pool after a second";
        }
        Leave();
    }
}

}  // namespace
}  // namespace tessavel
