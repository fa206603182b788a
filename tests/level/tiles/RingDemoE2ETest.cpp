// `tessavel --demo ring` for each ring count in the composed game, its rings cut by the level's
// builder and shown in the in-level panel, driven by the scripted mouse: the rings start at
// their records' angles on the real board view and the guide is asked for once; the outer rings
// are dragged round the centre until each locks upright, the hint finishes the innermost ring,
// and the last free ring dragged upright wins the level, saved.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "TileBuilderFixture.h"
#include "framework/testing/GameScript.h"
#include "board/modes/RingPieces.h"
#include "level/screen/CutBoardWin.h"
#include "demos/RingDemo.h"
#include "engine/core/Mathf.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransformUtility.h"

namespace tessavel {
namespace {

using engine::Vector2;

class RingDemoE2ETest : public testing::TileBuilderTest, public ::testing::WithParamInterface<int> {
protected:
    static constexpr int kWidth = 1080, kHeight = 1920;
    // Start angles that leave a ring free for the hint once the outer rings are home.
    static constexpr std::uint32_t kSeed = 100;

    void SetUp() override {
        engine::Screen::SetSize(kWidth, kHeight);
        TileBuilderTest::SetUp();
        guide = EventManager::Handler::From([this](const EventObject&) { ++guides; });
        EventManager::Instance().RegisterEvent(EventName::ShowRingClickGuide, guide);
    }
    void TearDown() override {
        EventManager::Instance().UnRegisterEvent(EventName::ShowRingClickGuide, guide);
        engine::Input::Device::SetMouseButton(0, false);
        TileBuilderTest::TearDown();
    }

    LevelGameData* StartDemo(int rings) {
        int built = -1;
        BuildRingDemo(
            {.rings = rings, .seed = kSeed + std::uint32_t(rings), .ready = nullptr, .done = [&](bool ok) {
                 built = ok ? 1 : 0;
             }});
        EXPECT_TRUE(StepUntil([&] { return built >= 0; }));
        EXPECT_EQ(built, 1);
        frames_->StepFrames(2);
        return built == 1 ? CurrentLevelGameData() : nullptr;
    }
    testing::ScriptResult Play(const std::string& text) {
        return testing::GameScript::Parse(text, "ring-demo.script").Run(frames_->clock());
    }
    static std::string Pixel(Vector2 screen) {
        return std::to_string(int(std::lround(screen.x))) + " " +
               std::to_string(int(std::lround(kHeight - screen.y)));
    }
    // The screen point at radius r and angle degrees round ring i's centre, in its own units.
    static Vector2 ScreenAt(const RingPiece* ring, float r, float degrees) {
        const Vector2 p = GameTools::GetPositionInRing(r, degrees);
        return engine::RectTransformUtility::WorldToScreenPoint(
            nullptr, ring->transform()->TransformPoint({p.x, p.y, 0}));
    }
    static int CompleteCount(const LevelGameData* level) {
        int n = 0;
        ForEachRing(level, [&](RingPiece* r) { n += r->IsComplete() ? 1 : 0; });
        return n;
    }
    // Drags ring i round the centre along its band, a chord at a time, until it locks.
    void TurnUntilLocked(int i) {
        RingPiece* ring = Ring(i);
        ASSERT_TRUE(ring);
        const RingDifficultyData& row = ring->difficultyRow();
        const float mid = float(row.TouchMinSize[size_t(i)] + row.TouchMaxSize[size_t(i)]) / 2;
        for (int drag = 0; drag < 16 && !ring->IsComplete(); ++drag) {
            // Upright is the target: no free ring lies above.
            const float remaining = engine::Mathf::DeltaAngle(ring->Angle(), 0);
            // The ring turns about as far as the finger; at most 50 degrees a chord.
            float sweep = engine::Mathf::Clamp(remaining, -50.0f, 50.0f);
            // A drag shorter than the drag threshold is no drag: past upright and back instead.
            if (std::fabs(sweep) < 6.0f) sweep = sweep < 0 ? -6.0f : 6.0f;
            const float from = 200.0f;
            testing::ScriptResult r = Play("drag " + Pixel(ScreenAt(ring, mid, from)) + " " +
                                           Pixel(ScreenAt(ring, mid, from + sweep)) + " 20\nwait 20\n");
            ASSERT_EQ(r.exitCode, testing::kScriptPassed) << r.message;
        }
        EXPECT_TRUE(ring->IsComplete()) << "ring " << i << " at " << ring->Angle();
    }
    static RingBoardWin* StandIn() { return engine::GameObject::FindObjectOfType<RingBoardWin>(); }
    static RingPiece* Ring(int i) { return FindRing(CurrentLevelGameData(), i); }
    static Vector2 Key(int i) { return {float(i), float(i)}; }

    EventManager::Handler guide;
    int guides = 0;
};

TEST_P(RingDemoE2ETest, DragRingsHomeUseTheHintAndWin) {
    const int rings = GetParam();
    // A hint item to pay the hint with.
    gdm().UserData->UpdateItemCount(ItemType::HintFree, 1, false, false);
    LevelGameData* level = StartDemo(rings);
    ASSERT_TRUE(level);
    ASSERT_EQ(int(level->RingPieceTable->size()), rings);
    // The ring kind's first-entry guide was shown before (the fixture's player): the entry asks
    // for no ring guide.
    ASSERT_EQ(Play("wait 30\n").exitCode, testing::kScriptPassed);
    EXPECT_EQ(guides, 0) << "no guide on a later entry of the kind";
    for (int i = 0; i < rings; ++i) {
        RingPiece* r = Ring(i);
        ASSERT_TRUE(r);
        EXPECT_NEAR(engine::Mathf::DeltaAngle(r->Angle(), r->LevelData->Position.y), 0, 1e-3f)
            << "ring " << i;
        EXPECT_TRUE(r->RectParent) << "placed on the board by the view";
        EXPECT_TRUE(r->rawIcon->sharedTexture());
    }

    // The outer rings, outermost first: each locks upright (a free ring below that comes close
    // enough merges into it on the way).
    for (int i = rings - 1; i >= 2; --i) {
        SCOPED_TRACE("ring " + std::to_string(i));
        if (!Ring(i)->IsComplete()) TurnUntilLocked(i);
    }
    for (int i = 2; i < rings; ++i) EXPECT_TRUE(Ring(i)->IsComplete()) << "ring " << i;
    if (const char* dir = std::getenv("TESSAVEL_SCREENSHOT_DIR"))
        Play(std::string("screenshot ") + dir + "/ring-" + std::to_string(rings) + ".png\n");

    // The hint finishes the first free ring, paid with the free hint.
    int hinted = -1;
    for (int i = 0; i < rings && hinted < 0; ++i)
        if (!Ring(i)->IsComplete()) hinted = i;
    ASSERT_GE(hinted, 0) << "the seed leaves a ring for the hint";
    const int before = CompleteCount(level);
    testing::ScriptResult r = Play("tap @RingDemoCanvas/HintButton\nwait 90\n");
    ASSERT_EQ(r.exitCode, testing::kScriptPassed) << r.message;
    EXPECT_TRUE(Ring(hinted)->IsComplete());
    EXPECT_EQ(gdm().UserData->GetItemCount(ItemType::HintFree), 0) << "paid with the free hint";
    EXPECT_EQ(CompleteCount(level), before + 1);

    // What is left is dragged upright, outermost first.
    for (int i = rings - 1; i >= 0; --i)
        if (!Ring(i)->IsComplete()) TurnUntilLocked(i);
    EXPECT_EQ(CompleteCount(level), rings);
    r = Play("wait-until object RingDemoCanvas/RingWon 3\nexpect pixel 540 280 #4DBF59 3\n");
    ASSERT_EQ(r.exitCode, testing::kScriptPassed) << r.message;
    ASSERT_TRUE(StandIn());
    EXPECT_TRUE(StandIn()->won());
    // The in-level screen's win recorded the level complete: its board save is gone.
    Flush();
    EXPECT_TRUE(level->CurrLevelGameOver);
    EXPECT_FALSE(ReadBoard(kRingDemoLevelId));
}

INSTANTIATE_TEST_SUITE_P(RingCounts, RingDemoE2ETest, ::testing::Values(6, 7, 8),
                         [](const auto& info) { return std::to_string(info.param) + "Rings"; });

}  // namespace
}  // namespace tessavel
