// The hand guide under stepped time: the per-frame close (confirm button, skip area, elsewhere,
// late), removal without the callback; the hand events' places and mirroring, the tip bubble, the
// loops; the speech and spotlight guides from tables of their rows; the level kinds' darkening and
// the confirm button; the theme tables and the month text; the lifted element given back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/core/LevelGameData.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/EventName.h"
#include "framework/localization/LocalizationManager.h"
#include "gameui/guides/GuideTestSupport.h"
#include "gameui/guides/SingleHandGuideUIPanel.h"
#include "gamedata/game/GameDataManager.h"
#include "level/session/LevelSession.h"

namespace tessavel::testing {
namespace {

using engine::Vector2;
using engine::Vector3;
using Handler = void (SingleHandGuideUIPanel::*)();

// Seconds. A change is noticed on a stepped frame, so a measured time can fall a little beside the
// exact one.
constexpr float kSingleHandGuideTolerance = 0.021f;

// Opens the panel, fires guide events at it and reads its parts back. The time of the last event
// is kept in opened and the runs of the close callback in closed, so the tests can check both when
// a thing happens and how often.
class SingleHandGuideTest : public GuideTest {
protected:
    ~SingleHandGuideTest() override {
        LevelSession::Instance().ResetForTests();
        // The remote switch, the theme ids and the level session live in singletons. Left set,
        // they would change the confirm button, the texts and the darkening in later tests.
        GameDataManager::Instance().KeepGameData.ShowMainLevelGuideBtn = false;
        RewardViewServices::Instance().neutralLoopMerge().themeId =
            RewardViewServices::Instance().neutralDig().themeId = 0;
    }
    SingleHandGuideUIPanel* OpenPanel() {
        // The callback counts instead of setting a flag, so a close that reports twice shows up as
        // 2. Tests that open the panel several times reset the counter themselves where they need
        // it.
        panel = Open<SingleHandGuideUIPanel>(guides::kSingleHandPanelName, {}, [this] { ++closed; });
        return panel;
    }
    // The world point of a point in the stretched panel's space (its centre is the screen's).
    Vector3 World(Vector2 local) {
        // Lets the layout do the conversion: a 1 by 1 node is put at the local point under the
        // canvas and its world position read back. The layout must be updated first, or the
        // position would not yet be the node's final one.
        engine::RectTransform* rt = RectNode("Point", canvasRect, {1, 1}, local);
        engine::UISystem::Instance().UpdateLayout();
        return rt->position();
    }
    template <class T>
    void Fire(std::string_view event, const T& data) {
        // Stamped before the event fires, so the times measured from opened include whatever the
        // handler starts at once.
        opened = now;
        EventManager::Instance().FireValueEvent(event, data);
    }
    void FireName(std::string_view event) {
        opened = now;
        EventManager::Instance().FireNameEvent(event);
    }
    bool Forbidden() const { return panel->forbidShown(); }
    bool HandShown() const { return panel->hand()->gameObject()->activeSelf(); }
    bool Receives() const { return panel->_graphicRaycaster->enabled(); }
    Vector3 HandAt() const { return panel->hand()->localPosition(); }
    float HandScaleX() const { return panel->hand()->localScale().x; }
    float HolderY() const { return panel->_guideNodeTransform->localPosition().y; }
    std::string Playing() const {
        // There is no entry on track 0 while nothing plays. That reads as an empty name, so a
        // comparison fails cleanly instead of following a null entry.
        auto entry = panel->handAnim()->AnimationState().GetCurrent(0);
        return entry ? entry->animationName() : std::string();
    }
    // The session takes over the level. Call it before firing ShowLevelTypGuide, whose darkening
    // depends on the kind of the level in play.
    void SetLevel(ActivityLevelType type) {
        auto level = std::make_unique<LevelGameData>();
        level->ActivityLevelType = type;
        LevelSession::Instance().Begin(std::move(level));
    }

    SingleHandGuideUIPanel* panel = nullptr;
    int closed = 0;
    double opened = 0;
};

// ---- Closing ---------------------------------------------------------------------------------

TEST_F(SingleHandGuideTest, TheNextTouchClosesItButTheConfirmButtonAndTheSkipAreaKeepIt) {
    // Where the touch lands decides who ends the guide: the confirm button by its own click, the
    // skip area by its action, and anywhere else the panel's per-frame check.
    enum class Where { Confirm, Skip, Elsewhere };
    // Confirm stays open on the press and closes by the release. Skip stays open throughout and
    // runs its action once. Elsewhere closes in the frame of the press. Late survives the press
    // and closes 0.2 s afterwards.
    struct Case {
        const char* name;
        Where where;
        bool late;
        bool openAfterPress;  // the frame of the press
        int skips;
    };
    for (const Case& c :
         {Case{"confirm", Where::Confirm, false, true, 0}, Case{"skip", Where::Skip, false, true, 1},
          Case{"elsewhere", Where::Elsewhere, false, false, 0},
          Case{"late", Where::Elsewhere, true, true, 0}}) {
        SCOPED_TRACE(c.name);
        closed = 0;
        ASSERT_TRUE(OpenPanel());
        int skips = 0;
        // High up near the right side, away from both the confirm button and the skip area. The
        // first two cases replace it with their own place.
        Vector2 touch{900, 1800};
        if (c.where == Where::Confirm) {
            engine::RectTransform* button =
                dynamic_cast<engine::RectTransform*>(panel->_confirmBTN->transform());
            // The button is hidden until a guide asks for it, so it has to be activated by hand
            // before it can take the touch.
            button->gameObject()->SetActive(true);
            button->SetLocalPosition({-200, -400, 0});
            touch = ScreenOf({-200, -400});
        } else if (c.where == Where::Skip) {
            panel->_guideNodeTransform->gameObject()->SetActive(true);
            // Plays the speech directly with a skip action, without a guide event. The 0.6 s that
            // follow outlast the bubble's 0.55 s, so the skip button is there to be touched.
            panel->_guideNode->Play(true, "text", {}, false, [&] { ++skips; });
            Advance(0.6f);
            engine::UISystem::Instance().UpdateLayout();
            touch = engine::RectTransformUtility::WorldToScreenPoint(
                nullptr, panel->_guideNode->GetJumpBtnTransfrom()->position());
        }
        if (c.late) {
            // A real event is needed here because it switches late closing on. A touch counts only
            // once the guide has freed touches, hence the wait for canClose before the press.
            Fire(EventName::AreaGuide, OtherGuideData{World({0, 0}), "area"});
            ASSERT_TRUE(StepUntil([&] { return panel->canClose(); }));
            EXPECT_TRUE(panel->lateClose());
        } else {
            // Frees touches at once, so the press below is the first one the panel may act on.
            panel->HideForbidTouchAndLaterClose();
        }
        Press(touch);
        EXPECT_EQ(Shown(guides::kSingleHandPanelName), c.openAfterPress);
        EXPECT_EQ(skips, c.skips);
        if (c.where == Where::Confirm) {
            EXPECT_TRUE(panel->canClose()) << "left to the button";
        }
        Release();
        if (c.late) {
            // 0.1 s is still inside the 0.2 s wait, and 0.15 s more makes 0.25 s, just past it.
            Advance(0.1f);
            EXPECT_TRUE(Shown(guides::kSingleHandPanelName)) << "closing waits 0.2 s";
            Advance(0.15f);
        }
        // The confirm button's own click closes it; the skip leaves it to its action.
        EXPECT_EQ(Shown(guides::kSingleHandPanelName), c.where == Where::Skip);
        EXPECT_EQ(closed, c.where == Where::Skip ? 0 : 1);
        // Half a second more would let a second, delayed close reach the counter.
        Advance(0.5f);
        EXPECT_EQ(closed, c.where == Where::Skip ? 0 : 1) << "once";
        // Takes away the panel that the skip case leaves open, so the next case starts with a new
        // one. The callback is not run.
        UIManager::Instance().RemovePanel(guides::kSingleHandPanelName, {}, false);
        Step();
    }
}

// The drag loop is running when the panel goes. Two more seconds would carry a loop that was still
// alive into its later steps, on a hand that no longer belongs to a shown panel.
TEST_F(SingleHandGuideTest, RemovingThePanelStopsItsLoopWithoutTheCallback) {
    ASSERT_TRUE(OpenPanel());
    Fire(EventName::DragNewMergeItem, FirstLevelGuidePositions{World({-200, 0}), World({300, 0})});
    Advance(0.2f);
    UIManager::Instance().RemovePanel(guides::kSingleHandPanelName, {}, false);
    Advance(2.0f);
    EXPECT_FALSE(Shown(guides::kSingleHandPanelName));
    EXPECT_EQ(closed, 0);
}

TEST_F(SingleHandGuideTest, ClosePanelRunsTheCallbackOnlyWhenAsked) {
    for (bool callback : {true, false}) {
        closed = 0;
        ASSERT_TRUE(OpenPanel());
        // Both calls close the panel; the argument decides just whether the opener hears of it.
        // Features that continue from the close callback depend on that difference.
        panel->ClosePanel(callback);
        Step();
        EXPECT_FALSE(Shown(guides::kSingleHandPanelName));
        EXPECT_EQ(closed, callback ? 1 : 0);
    }
}

// ---- The hand --------------------------------------------------------------------------------

TEST_F(SingleHandGuideTest, HandEventsPlaceTheHandAndMirrorItNearTheRightEdgeWhereAsked) {
    // The screen is 1080 wide, so the mirroring zone begins at x 880. A local x of 300 is screen x
    // 840 and stays unmirrored even for the event that mirrors. SingleHandGuidePosition and the
    // DonotSwallow event do not mirror even at 970.
    struct Case {
        std::string_view event;
        Vector2 local;  // the point in the panel's space
        bool mirrored;
        bool blockedAtFirst;
        bool receiverOffLater;  // HideForbidTouch rather than ...AndLaterClose
    };
    // 430 from the centre is screen x 970, within 200 of the right edge.
    const std::vector<Case> cases{
        {EventName::SingleHandGuidePosition, {430, 100}, false, true, true},
        {EventName::SingleHandGuidePositionAlwaysTouch, {430, 100}, true, false, true},
        {EventName::SingleHandGuidePositionAlwaysTouch, {300, -200}, false, false, true},
        {EventName::SingleHandGuidePositionDonotSwallow, {430, 100}, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.event) + " at x " + std::to_string(c.local.x));
        ASSERT_TRUE(OpenPanel());
        // Taken before the event, because these events place the hand without showing or hiding
        // it.
        const bool shownBefore = HandShown();
        Fire(c.event, World(c.local));
        EXPECT_TRUE(Near(HandAt().x, c.local.x) && Near(HandAt().y, c.local.y));
        EXPECT_EQ(HandAt().z, 0.0f);
        EXPECT_EQ(HandScaleX(), c.mirrored ? -1.0f : 1.0f);
        EXPECT_EQ(HandShown(), shownBefore) << "the hand shows as the template has it";
        EXPECT_EQ(Forbidden(), c.blockedAtFirst);
        if (c.blockedAtFirst) {
            // 0.45 s and then 0.1 s more bracket the half second for which touches are blocked:
            // still forbidden at 0.45 s, free at 0.55 s. Until then canClose stays false, so a
            // hasty touch cannot dismiss the guide.
            Advance(0.45f);
            EXPECT_TRUE(Forbidden());
            EXPECT_FALSE(panel->canClose());
            Advance(0.1f);
        }
        EXPECT_FALSE(Forbidden());
        EXPECT_TRUE(panel->canClose());
        // Tells the two ways of freeing touches apart: HideForbidTouch also switches the panel's
        // raycaster off, while HideForbidTouchAndLaterClose leaves it on.
        EXPECT_EQ(Receives(), !c.receiverOffLater);
        UIManager::Instance().RemovePanel(guides::kSingleHandPanelName, {}, false);
        Step();
    }
}

TEST_F(SingleHandGuideTest, HideAndFlipActOnTheHand) {
    ASSERT_TRUE(OpenPanel());
    ASSERT_TRUE(HandShown());
    // Flipping mirrors the hand through a negative x scale and leaves it visible. Hiding switches
    // its object off, so the flip is checked first.
    FireName(EventName::ShowFlipHand);
    EXPECT_EQ(HandScaleX(), -1.0f);
    FireName(EventName::HideHandAnim);
    EXPECT_FALSE(HandShown());
}

TEST_F(SingleHandGuideTest, TheTipBubbleFadesIn300AboveOrBelowTheHand) {
    // Only a positive offset puts the bubble above. With the hand at y -340, offset 1 gives -40,
    // while 0 and -5 both give -640, so the number is a side and not a distance.
    struct Case {
        int offset;
        float dy;
    };
    for (const Case& c : {Case{1, 300}, Case{0, -300}, Case{-5, -300}}) {
        SCOPED_TRACE(c.offset);
        ASSERT_TRUE(OpenPanel());
        EXPECT_FALSE(panel->_tipBg->gameObject()->activeSelf()) << "hidden when created";
        // The hand has to be placed first, because the bubble takes its height from where the hand
        // is now.
        Fire(EventName::SingleHandGuidePosition, World({120, -340}));
        const float x = panel->_tipBg->localPosition().x;
        Fire(EventName::SingleHandGuideTipData, SingleHandTipData{c.offset, 2000039});
        EXPECT_TRUE(panel->_tipBg->gameObject()->activeSelf());
        EXPECT_TRUE(Near(panel->_tipBg->localPosition().y, -340 + c.dy));
        EXPECT_EQ(panel->_tipBg->localPosition().x, x) << "x unchanged";
        EXPECT_EQ(panel->_tipText->key(), "2000039");
        auto* group = panel->_tipBg->gameObject()->GetComponent<engine::CanvasGroup>();
        EXPECT_EQ(group->alpha(), 0.0f);
        // Looks at the fade halfway, at 0.25 s, and again at 0.55 s when it must be complete. The
        // loose limits in the middle leave the easing free.
        Advance(0.25f);
        EXPECT_GT(group->alpha(), 0.2f);
        EXPECT_LT(group->alpha(), 0.95f);
        Advance(0.3f);
        EXPECT_EQ(group->alpha(), 1.0f);
        UIManager::Instance().RemovePanel(guides::kSingleHandPanelName, {}, false);
        Step();
    }
}

TEST_F(SingleHandGuideTest, LongPressPressesHidesOneSecondLaterAndStartsAgainAfterTwo) {
    ASSERT_TRUE(OpenPanel());
    // Read from the animation itself, so the times below still hold if the press clip gets longer
    // or shorter. A length of 0 would make them meaningless, hence the assertion.
    const float press = panel->handAnim()->GetAnimationDuration(guides::kHandPress);
    ASSERT_GT(press, 0.0f);
    // Hidden first, so that the hand being visible afterwards proves the long press shows it.
    FireName(EventName::HideHandAnim);
    FireName(EventName::SingleHandShowLongPress);
    Step();
    EXPECT_TRUE(HandShown());
    EXPECT_EQ(Playing(), guides::kHandPress);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // One round lasts the press plus 2 s. Each wait aims at an absolute time, so the rounding
        // to whole frames does not add up over the rounds.
        const double start = opened + round * (press + 2.0);
        // The checks sit 0.05 s either side of the changes: visible at press + 0.95 s, hidden at +
        // 1.05 s, still hidden at + 1.95 s and visible again at + 2.05 s.
        Advance(float(start + press + 0.95 - now));
        EXPECT_TRUE(HandShown());
        Advance(0.1f);
        EXPECT_FALSE(HandShown()) << "hidden 1 s after the press";
        Advance(0.9f);
        EXPECT_FALSE(HandShown());
        Advance(0.1f);
        EXPECT_TRUE(HandShown()) << "again 2 s after the press";
    }
    // Stops the loop as well as hiding the hand: five seconds are time enough for another round to
    // bring it back.
    panel->HideAnimi();
    Advance(5.0f);
    EXPECT_FALSE(HandShown());
}

TEST_F(SingleHandGuideTest, TheTapLoopStartsAfter07SecondsAndRepeatsEvery205) {
    ASSERT_TRUE(OpenPanel());
    // The loop is noticed by the hand turning from hidden to shown, so it has to start out hidden.
    FireName(EventName::HideHandAnim);
    FireName(EventName::HelpGameGuideAnimSync);
    std::vector<double> starts;
    while (now < opened + 5.0) {
        const bool before = HandShown();
        Step();
        if (!before && HandShown()) {
            starts.push_back(now - opened);
            EXPECT_EQ(Playing(), guides::kHandTap);
            // Hides the hand again by hand, so that the next tap gives a new change to detect.
            // Without this the loop would be counted once.
            panel->hand()->gameObject()->SetActive(false);
        }
    }
    // 0.7, 2.75 and 4.8 s fall inside the 5 s watched. The next start would be at 6.85 s.
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_NEAR(starts[0], 0.7, kSingleHandGuideTolerance);
    EXPECT_NEAR(starts[1], 2.75, kSingleHandGuideTolerance);
    EXPECT_NEAR(starts[2], 4.8, kSingleHandGuideTolerance);
}

TEST_F(SingleHandGuideTest, TapAndDragLoopsPressMoveAndRestForThreeSeconds) {
    for (bool vertical : {false, true}) {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        ASSERT_TRUE(OpenPanel());
        const Vector3 centre{100, 200, 0};
        // These loops are started by a direct call and not through Fire, so opened is not set and
        // the start is noted here.
        const double start = now;
        if (vertical)
            panel->ShowClickAndDragV(centre, 50);
        else
            panel->ShowClickAndDragH(centre, 50);
        // The hand's offset from the centre on the axis it moves along. It runs from -50 to 50, so
        // the same checks serve both directions.
        auto along = [&] { return vertical ? HandAt().y - centre.y : HandAt().x - centre.x; };
        for (int round = 0; round < 2; ++round) {
            // In each 3 s round the hand presses at -50, is on its way at 0.85 s, stands at 50 by
            // 1.15 s, is gone by 1.25 s and stays hidden until the next round.
            const double t0 = start + round * 3.0;
            Advance(float(t0 + 0.05 - now));
            EXPECT_TRUE(HandShown());
            EXPECT_TRUE(Near(along(), -50)) << "at the start, round " << round;
            EXPECT_EQ(Playing(), guides::kHandPress);
            Advance(float(t0 + 0.85 - now));
            EXPECT_GT(along(), -50.0f) << "on its way";
            EXPECT_LT(along(), 50.0f);
            Advance(float(t0 + 1.15 - now));
            EXPECT_TRUE(Near(along(), 50));
            EXPECT_TRUE(HandShown());
            Advance(float(t0 + 1.25 - now));
            EXPECT_FALSE(HandShown()) << "hidden after the second wait";
            Advance(float(t0 + 2.95 - now));
            EXPECT_FALSE(HandShown());
        }
        UIManager::Instance().RemovePanel(guides::kSingleHandPanelName, {}, false);
        Step();
    }
}

TEST_F(SingleHandGuideTest, TheDragBetweenTwoPointsTakesTheDistanceOver1000UnitsASecond) {
    ASSERT_TRUE(OpenPanel());
    // 500 units apart on one line. At 1000 units a second the move takes 0.5 s, and x alone shows
    // how far the hand has got.
    const Vector2 a{-200, 100}, b{300, 100};
    Fire(EventName::DragNewMergeItem, FirstLevelGuidePositions{World(a), World(b)});
    const float press = panel->handAnim()->GetAnimationDuration(guides::kHandPress);
    const float leg = 0.5f;  // 500 units
    EXPECT_TRUE(Forbidden());
    // Press, move, 0.2 s standing at the end and 1 s hidden. With the 0.5 s leg a round is the
    // press plus 1.7 s.
    const double period = press + leg + 0.2 + 1.0;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const double t0 = opened + round * period;
        Advance(float(t0 + 0.05 - now));
        EXPECT_TRUE(HandShown());
        EXPECT_TRUE(Near(HandAt().x, a.x, 1.0f));
        // Halfway through the move the hand must have left one end and not reached the other,
        // which rules out a jump.
        Advance(float(t0 + press + leg * 0.5 - now));
        EXPECT_GT(HandAt().x, a.x + 1) << "on its way";
        EXPECT_LT(HandAt().x, b.x - 1);
        Advance(float(t0 + press + leg + 0.1 - now));
        EXPECT_TRUE(Near(HandAt().x, b.x, 1.0f));
        EXPECT_TRUE(HandShown());
        Advance(float(t0 + press + leg + 0.25 - now));
        EXPECT_FALSE(HandShown());
        if (round == 0) {
            EXPECT_FALSE(Forbidden()) << "touches free after 0.5 s";
            EXPECT_FALSE(Receives());
        }
    }
}

// ---- Speech ----------------------------------------------------------------------------------

TEST_F(SingleHandGuideTest, SpeechGuidesPlaceTheCharacterAndFreeTouchesByTheirRow) {
    // What differs between the speech guides. The checks below that use no field of the row hold
    // for each of them: late closing, swallowed touches, the darkening shown, and the character
    // centred.
    struct Case {
        std::string_view event;
        // Added to the point's y to give the character's height. The point is at y -250, so
        // ShowPhotoUnlockStep2 with 400 puts the character at 150.
        float dy;
        double freedAt;    // after the event: the bubble's 0.55 s, plus 0.1 s for most
        bool receiverOff;  // HideForbidTouch rather than ...AndLaterClose
        float lowered;     // the darkening's lower offset afterwards (0: kept)
    };
    const std::vector<Case> cases{
        {EventName::ShowLevelTypGuide, 300, 0.55, false, 0},
        {EventName::RealShowDailyUnlockStep2, -200, 0.65, true, 0},
        {EventName::RealShowDailyUnlockStep3, -200, 0.65, true, 0},
        {EventName::RealShowCollectionsUnlockStep2, 0, 0.65, false, 0},
        {EventName::RealShowPhotoUnlockStep2, 400, 0.65, true, 0},
        {EventName::AreaGuide, 0, 0.65, false, 500},
    };
    const Vector2 point{150, -250};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.event));
        ASSERT_TRUE(OpenPanel());
        EXPECT_FALSE(panel->_guideNodeTransform->gameObject()->activeSelf()) << "hidden when created";
        // Value events are typed by their payload, so the level kind's guide needs its own data
        // with a text key, while the others carry the text itself.
        if (c.event == EventName::ShowLevelTypGuide)
            Fire(c.event, LevelTypeGuideData{World(point), 2000020});
        else
            Fire(c.event, OtherGuideData{World(point), "Tip text"});
        EXPECT_TRUE(panel->lateClose());
        EXPECT_EQ(panel->_gameForceGuideClick->swallowStep, GameForceGuideClick::kSwallowAll);
        EXPECT_TRUE(panel->_gameForceGuideClick->isActiveAndEnabled());
        EXPECT_TRUE(Forbidden());
        EXPECT_TRUE(panel->_fadeBgTransform->gameObject()->activeSelf());
        EXPECT_TRUE(panel->_guideNodeTransform->gameObject()->activeSelf());
        // The point's x of 150 is ignored: the character stays in the middle and follows the point
        // in height alone.
        EXPECT_TRUE(Near(panel->_guideNodeTransform->localPosition().x, 0));
        EXPECT_TRUE(Near(HolderY(), point.y + c.dy));
        // Steps until touches are freed and then compares the time, so freeing them too early
        // fails as well as freeing them too late.
        ASSERT_TRUE(StepUntil([&] { return panel->canClose(); }));
        EXPECT_NEAR(now - opened, c.freedAt, kSingleHandGuideTolerance);
        EXPECT_FALSE(Forbidden());
        EXPECT_EQ(Receives(), !c.receiverOff);
        EXPECT_EQ(panel->_fadeBgTransform->offsetMin().y, c.lowered);
        UIManager::Instance().RemovePanel(guides::kSingleHandPanelName, {}, false);
        Step();
    }
}

TEST_F(SingleHandGuideTest, TheLevelKindsGuideLowersTheDarkeningByKindAndShowsTheConfirmButton) {
    // Two groups of kinds: most lower the darkening by a fixed 500, while Tukuai and the two ring
    // kinds take it to 250 below the top of the screen, which is 1920 - 250 = 1670.
    struct Case {
        ActivityLevelType type;
        float lowered;
    };
    // The fixture's canvas is the screen's size: a scale factor of 1.
    const float top = 1920 - 250;
    const std::vector<Case> cases{
        {ActivityLevelType::Normal, 500},
        {ActivityLevelType::Canju, 500},
        {ActivityLevelType::Block, 500},
        {ActivityLevelType::Blank, 500},
        {ActivityLevelType::CanjuBlock, 500},
        {ActivityLevelType::CompAllLevelGamePlayBlank, 500},
        {ActivityLevelType::Tukuai, top},
        {ActivityLevelType::Ring, top},
        {ActivityLevelType::CompAllLevelGamePlayRing, top},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        SetLevel(c.type);
        ASSERT_TRUE(OpenPanel());
        // Only the lower edge may move, so the left offset is noted before the event and compared
        // afterwards.
        const float left = panel->_fadeBgTransform->offsetMin().x;
        Fire(EventName::ShowLevelTypGuide, LevelTypeGuideData{World({0, -100}), 2000020});
        ASSERT_TRUE(StepUntil([&] { return panel->canClose(); }));
        EXPECT_NEAR(panel->_fadeBgTransform->offsetMin().y, c.lowered, 0.5f);
        EXPECT_EQ(panel->_fadeBgTransform->offsetMin().x, left);
        EXPECT_FALSE(panel->_confirmBTN->gameObject()->activeSelf()) << "the remote switch is off";
        UIManager::Instance().RemovePanel(guides::kSingleHandPanelName, {}, false);
        Step();
    }

    // No level in play: the darkening stays as it is.
    LevelSession::Instance().ResetForTests();
    ASSERT_TRUE(OpenPanel());
    Fire(EventName::ShowLevelTypGuide, LevelTypeGuideData{World({0, -100}), 2000020});
    ASSERT_TRUE(StepUntil([&] { return panel->canClose(); }));
    EXPECT_EQ(panel->_fadeBgTransform->offsetMin().y, 0.0f);
    UIManager::Instance().RemovePanel(guides::kSingleHandPanelName, {}, false);
    Step();

    // The remote switch on: the confirm button grows under the character in 0.2 s.
    SetLevel(ActivityLevelType::Normal);
    // Set before the guide fires. The fixture's destructor turns it off again, since the other
    // tests expect no button.
    GameDataManager::Instance().KeepGameData.ShowMainLevelGuideBtn = true;
    ASSERT_TRUE(OpenPanel());
    Fire(EventName::ShowLevelTypGuide, LevelTypeGuideData{World({0, -100}), 2000020});
    ASSERT_TRUE(StepUntil([&] { return panel->canClose(); }));
    engine::Transform* button = panel->_confirmBTN->transform();
    EXPECT_TRUE(button->gameObject()->activeSelf());
    // canClose turns true as the button starts to grow, so its scale is still near 0 here and
    // reaches 1 within the 0.25 s below.
    EXPECT_LT(button->localScale().x, 0.2f);
    // The point at y -100 puts the character at 200, so the button stands at 200 - 246 = -46.
    EXPECT_TRUE(Near(button->localPosition().y, HolderY() - 246));
    Advance(0.25f);
    EXPECT_TRUE(Near(button->localScale().x, 1.0f, 0.01f));
}

// ---- Spotlights ------------------------------------------------------------------------------

TEST_F(SingleHandGuideTest, SpotlightGuidesMoveAndScaleTheirSpotlightAndEndByTheirRow) {
    using Light = engine::Ref<GuideSpotlight> SingleHandGuideUIPanel::*;
    // One row for each spotlight guide, with the light given as a pointer to the panel's member so
    // that one loop can check them. A row with a holder has a speaking character; the two
    // merge-drag rows have none and go on to the hand's drag.
    struct Case {
        std::string_view event;
        Light light;
        int theme;
        float startScale, endScale;
        bool late;
        bool holder;
        float dy;            // the holder's y: the hand's y + this
        bool receiverOff;    // ends with HideForbidTouch
        Vector2 lightShift;  // the spotlight's place from the point's
    };
    using P = SingleHandGuideUIPanel;
    // The place is in screen units. Taking off half the 1080 by 1920 screen gives (160, 140) in
    // the panel's space. WaBaoGuide ends at the payload's scale of 2, while the other rows end at
    // scales of their own.
    const GameForceGuideData data{{700, 1100}, {324, 120}, 2.0f};
    const Vector2 point{700 - 540, 1100 - 960};
    // In the WaBaoGuide row the character stands 60 + 150 below the hand, at 140 - 210 = -70.
    // DailyProgressGuide shifts the light by -160, which brings it to x 0. The merge-drag rows
    // have scale 0 at both ends, since they do not zoom their light.
    const std::vector<Case> cases{
        {EventName::WaBaoGuide, &P::_waBaoGuideMask, 10000, 20, 2.0f, false, true, -60 - 150, true, {0, 0}},
        {EventName::NewMergeProgressGuide,
         &P::_newMergeProgressGuideMask,
         20000,
         20,
         1,
         false,
         true,
         -300,
         true,
         {0, 0}},
        {EventName::DailyProgressGuide,
         &P::_dailyProgressGuideMask,
         0,
         20,
         1,
         false,
         true,
         -300,
         false,
         {-point.x, 0}},
        {EventName::NewMergeEarthGuide, &P::_circleMask, 0, 20, 0.5f, true, true, 400, false, {0, 0}},
        {EventName::NewMergeLittleGoldGuide, &P::_singleMask, 20000, 20, 1, true, true, 400, false, {0, 0}},
        {EventName::NewMergeLittleGoldGuide, &P::_singleMask, 0, 20, 1, true, true, 400, false, {0, 0}},
        {EventName::NewMergeQipaoGuide, &P::_qipaoMask, 20000, 20, 1, false, true, 400, true, {0, 0}},
        {EventName::NewMergeHMerge, &P::_mergeHMask, 20000, 0, 0, true, false, 0, false, {0, 0}},
        {EventName::NewMergeVMerge, &P::_mergeVMask, 0, 0, 0, true, false, 0, false, {0, 0}},
        {EventName::CompAwardGuide, &P::_compAwardGuideMask, 0, 20, 1, false, true, -500, false, {0, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.event) + " theme " + std::to_string(c.theme));
        // The merge and the dig feature each keep their own theme id. Both get the row's theme, so
        // it does not matter which of them a guide asks.
        RewardViewServices::Instance().neutralLoopMerge().themeId =
            RewardViewServices::Instance().neutralDig().themeId = c.theme;
        ASSERT_TRUE(OpenPanel());
        // Follows the row's member pointer in this round's panel. It has to be fetched again after
        // each OpenPanel.
        GuideSpotlight* light = (panel->*c.light).get();
        ASSERT_FALSE(light->gameObject()->activeSelf());
        Fire(c.event, data);
        EXPECT_TRUE(light->gameObject()->activeSelf());
        EXPECT_EQ(light->transform()->localScale().x, c.startScale);
        EXPECT_TRUE(Forbidden());
        EXPECT_FALSE(HandShown()) << "hidden in spotlight guides";
        EXPECT_EQ(panel->lateClose(), c.late);
        EXPECT_EQ(panel->_guideNodeTransform->gameObject()->activeSelf(), c.holder);
        // The daily guide centres the hand in x, as it does its light, and takes only the height
        // from the point.
        const float handX = c.event == EventName::DailyProgressGuide ? 0 : point.x;
        EXPECT_TRUE(Near(HandAt().x, handX) && Near(HandAt().y, point.y));
        if (c.holder) {
            EXPECT_TRUE(Near(HolderY(), point.y + c.dy));
        }
        // The zoom takes half a second. The speech or the drag comes after it, so the light is
        // checked here, before touches are freed.
        Advance(0.5f);
        EXPECT_NEAR(light->transform()->localScale().x, c.endScale, 0.001f);
        const Vector3 at = light->transform()->localPosition();
        EXPECT_TRUE(Near(at.x, point.x + c.lightShift.x) && Near(at.y, point.y + c.lightShift.y));
        ASSERT_TRUE(StepUntil([&] { return panel->canClose(); }));
        // With a character, 0.5 s of zoom, the bubble's 0.55 s and another 0.1 s make 1.15 s.
        // Without one, touches are free after 0.6 s.
        EXPECT_NEAR(now - opened, c.holder ? 0.5 + 0.55 + 0.1 : 0.6, kSingleHandGuideTolerance);
        EXPECT_EQ(Receives(), !c.receiverOff);
        if (!c.holder) {
            EXPECT_TRUE(HandShown()) << "the tap-and-drag shows it";
        }
        UIManager::Instance().RemovePanel(guides::kSingleHandPanelName, {}, false);
        Step();
    }
}

TEST_F(SingleHandGuideTest, MergeGuidesNearTheRightEdgeMirrorTheHand) {
    // On the 1080 wide screen 1000 lies within 200 of the right edge and 800 does not. WaBaoGuide
    // at 1000 shows that being near the edge is not enough: the guide has to be one that mirrors.
    struct Case {
        std::string_view event;
        float screenX;
        bool mirrored;
    };
    for (const Case& c :
         {Case{EventName::NewMergeLittleGoldGuide, 1000, true},
          Case{EventName::NewMergeLittleGoldGuide, 800, false},
          Case{EventName::NewMergeQipaoGuide, 1000, true}, Case{EventName::NewMergeQipaoGuide, 800, false},
          Case{EventName::WaBaoGuide, 1000, false}}) {
        SCOPED_TRACE(std::string(c.event) + " " + std::to_string(c.screenX));
        ASSERT_TRUE(OpenPanel());
        Fire(c.event, GameForceGuideData{{c.screenX, 900}, {100, 100}, 1});
        EXPECT_EQ(HandScaleX(), c.mirrored ? -1.0f : 1.0f);
        UIManager::Instance().RemovePanel(guides::kSingleHandPanelName, {}, false);
        Step();
    }
}

TEST_F(SingleHandGuideTest, SkipActionsSetTheFeaturesFlagsAndRemoveThePanel) {
    // The dig book guide.
    RewardViewServices::Instance().neutralLoopMerge().themeId =
        RewardViewServices::Instance().neutralDig().themeId = 10001;
    ASSERT_TRUE(OpenPanel());
    Fire(EventName::WaBaoGuide, GameForceGuideData{{540, 900}, {324, 200}, 0});
    // Longer than the 1.15 s a spotlight guide with a character needs, so the speech has finished
    // and its skip button is in place.
    Advance(1.2f);
    ASSERT_TRUE(panel->_guideNode->GetJumpBtnTransfrom());
    // Runs the skip action directly. How a touch reaches it is covered by the closing test.
    panel->_guideNode->InvokeJumpCallback();
    EXPECT_TRUE(RewardViewServices::Instance().neutralDig().JumpOverGuide());
    EXPECT_FALSE(Shown(guides::kSingleHandPanelName));

    // The merge progress guide: a theme with a skip, and one without.
    IMergeTutorialFlags& flags = GuideServices::Instance().mergeTutorial();
    // Theme 20000 offers no skip, so there is no button to find and the panel is removed by hand.
    // Theme 20003 has one, and its action marks the tutorial as skipped and done.
    for (int theme : {20000, 20003}) {
        SCOPED_TRACE(theme);
        RewardViewServices::Instance().neutralLoopMerge().themeId =
            RewardViewServices::Instance().neutralDig().themeId = theme;
        ASSERT_TRUE(OpenPanel());
        Fire(EventName::NewMergeProgressGuide, GameForceGuideData{{540, 900}, {300, 100}, 0});
        Advance(1.2f);
        const bool skip = theme != 20000;
        ASSERT_EQ(panel->_guideNode->GetJumpBtnTransfrom() != nullptr, skip);
        if (!skip) {
            UIManager::Instance().RemovePanel(guides::kSingleHandPanelName, {}, false);
            Step();
            continue;
        }
        panel->_guideNode->InvokeJumpCallback();
        EXPECT_TRUE(flags.JumpOverGuide());
        EXPECT_EQ(flags.GuideStep(), IMergeTutorialFlags::kTutorialDone);
        EXPECT_FALSE(Shown(guides::kSingleHandPanelName));
    }
    // Covers the three panels opened in this test. A skip removes its panel without the close
    // callback, so an opener must not wait for that callback to learn of it.
    EXPECT_EQ(closed, 0) << "a skip is no close";
}

TEST_F(SingleHandGuideTest, ThemeTablesGiveTextsWidthsSizesScalesAndDragDistances) {
    // Theme 10000 is not in the progress list and gets the empty answer: key 0, no colour, no
    // skip, width 0.
    struct Progress {
        int theme;
        int key;
        std::string colour;
        bool skip;
        float width;
    };
    for (const Progress& c :
         {Progress{20000, 4050011, "", false, 640}, Progress{20001, 4070008, "", true, 800},
          Progress{20002, 4080008, "<color=#27ac43>", true, 800},
          Progress{20003, 4070008, "<color=#3bb151>", true, 800},
          Progress{20004, 4070008, "<color=#f665cb>", true, 800},
          Progress{20005, 4080008, "<color=#387aff>", true, 800},
          Progress{20006, 4080008, "<color=#f665cb>", true, 800}, Progress{10000, 0, "", false, 0}}) {
        SCOPED_TRACE(c.theme);
        const guides::ThemeSpeech s = guides::NewMergeProgressSpeech(c.theme);
        EXPECT_EQ(s.key, c.key);
        EXPECT_EQ(s.colour, c.colour);
        EXPECT_EQ(s.skip, c.skip);
        EXPECT_EQ(s.width, c.width);
    }
    // The payload's scale is passed as 3, so a 3 in a row means it was kept. Theme 20000 sets its
    // own, 1.07 on a long screen and 1 otherwise, and the unlisted theme 1 falls back to 1.
    struct Gold {
        int theme;
        bool longScreen;
        int key;
        float side;
        float endScale;
    };
    for (const Gold& c : {Gold{20000, true, 4050016, 0, 1.07f}, Gold{20000, false, 4050016, 0, 1},
                          Gold{20001, false, 4070009, 200, 3}, Gold{20002, true, 4080009, 159.6f, 3},
                          Gold{20002, false, 4080009, 140, 3}, Gold{20003, false, 4070034, 200, 3},
                          Gold{20005, true, 4070034, 159.6f, 3}, Gold{20006, false, 4070034, 140, 3},
                          Gold{1, false, 0, 0, 1}}) {
        SCOPED_TRACE(std::to_string(c.theme) + (c.longScreen ? " long" : ""));
        const guides::LittleGoldGuide g = guides::NewMergeLittleGoldSpeech(c.theme, c.longScreen, 3.0f);
        EXPECT_EQ(g.speech.key, c.key);
        EXPECT_FLOAT_EQ(g.side, c.side);
        EXPECT_FLOAT_EQ(g.endScale, c.endScale) << "the payload's scale unless the theme says";
    }
    // On long screens the distance is stretched: 79.8 is 70 times 1.14, the same factor that takes
    // the side of 140 to 159.6 above. Theme 20001 has no distance and gives 0.
    struct Drag {
        int theme;
        bool longScreen;
        float distance;
    };
    for (const Drag& c : {Drag{20000, false, 66}, Drag{20002, true, 79.8f}, Drag{20005, false, 70},
                          Drag{20006, true, 79.8f}, Drag{20001, true, 0}})
        EXPECT_FLOAT_EQ(guides::NewMergeHDragDistance(c.theme, c.longScreen), c.distance) << c.theme;
    // The dig themes 10001 and 10003 share a text. A merge theme such as 20000 is not in this list
    // and gives 0.
    for (auto [theme, key] : {std::pair{10000, 4040008}, {10001, 4040060}, {10003, 4040060}, {20000, 0}})
        EXPECT_EQ(guides::WaBaoBookTextKey(theme), key) << theme;
    // A default ThemeSpeech has no key, and its text must come out empty rather than as some
    // placeholder for a missing key.
    EXPECT_EQ(guides::ThemeText(guides::ThemeSpeech{}), "") << "a theme outside the lists speaks nothing";
}

TEST_F(SingleHandGuideTest, TheMonthTextExistsFromAprilToSeptember2026Only) {
    // Inside the range the key is 2260000 plus 100 times the month, so July gives 2260700. The
    // rows on either side check both the month limits and the year: April of 2025 and of 2027 give
    // 0.
    struct Case {
        int year, month;
        int key;
    };
    for (const Case& c :
         {Case{2025, 4, 0}, Case{2025, 12, 0}, Case{2026, 3, 0}, Case{2026, 4, 2260400},
          Case{2026, 7, 2260700}, Case{2026, 9, 2260900}, Case{2026, 10, 0}, Case{2027, 4, 0}})
        EXPECT_EQ(guides::DailyProgressMonthKey(c.year, c.month), c.key) << c.year << "-" << c.month;
}

// ---- The lifted element ----------------------------------------------------------------------

TEST_F(SingleHandGuideTest, ALiftedElementGoesBackToItsParentWhereItWasWhenThePanelGoes) {
    // The parent is off centre and the element off centre within it, so a mix-up of local and
    // world position cannot pass unnoticed.
    engine::RectTransform* holder = RectNode("Feature", canvasRect, {400, 400}, {-100, 200});
    engine::RectTransform* element = RectNode("Element", holder, {80, 80}, {30, -40});
    // Without this update the world position noted next could be one from before the layout.
    engine::UISystem::Instance().UpdateLayout();
    const Vector3 world = element->position();
    ASSERT_TRUE(OpenPanel());
    // The event carries a plain Transform pointer, so the RectTransform is cast to that base type
    // before it is sent.
    EventManager::Instance().FireObjectEvent(EventName::NotifyNewMergeShowTopWidget,
                                             static_cast<engine::Transform*>(element));
    // Lifting changes the parent but not the place on screen, so the local position has to be
    // worked out anew under _topShow.
    EXPECT_EQ(element->parent(), panel->_topShow.get());
    EXPECT_TRUE(Near(element->position().x, world.x) && Near(element->position().y, world.y));
    UIManager::Instance().RemovePanel(guides::kSingleHandPanelName, {}, false);
    Step();
    ASSERT_FALSE(Shown(guides::kSingleHandPanelName));
    // While lifted, the element is a child of the panel and would be destroyed with it. It has to
    // be handed back before the panel's objects go.
    ASSERT_TRUE(engine::Ref<engine::RectTransform>(element)) << "not destroyed with the panel";
    EXPECT_EQ(element->parent(), holder);
    EXPECT_TRUE(Near(element->position().x, world.x) && Near(element->position().y, world.y));
    // The local offset must be the original (30, -40) again, so the element still follows its
    // parent as it did before the guide.
    EXPECT_TRUE(Near(element->localPosition().x, 30) && Near(element->localPosition().y, -40));
}

}  // namespace
}  // namespace tessavel::testing
