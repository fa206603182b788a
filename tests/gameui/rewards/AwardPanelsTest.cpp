// The combo and piece award panels opened by name and fed their start event: the count label, the
// icons flown (at most five) and their pulses, the callback once at the first arrival, the
// removal, the combo label's fade delay, the piece panel's quality decorations and arrival
// effects, its trail, and the panels that have nothing to fly or no trail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "framework/EventName.h"
#include "framework/ui/UIManager.h"
#include "gameui/rewards/AwardPanels.h"
#include "gameui/rewards/CoinEffect.h"
#include "gameui/rewards/RewardTestSupport.h"

namespace tessavel::testing {
namespace {

// Times are read from the stepped clock, so an event is seen on the first frame at or after its
// moment. This margin absorbs that rounding, while 1e-9 is kept for pairs that must fall in the
// same frame.
constexpr float kTimeTolerance = 0.021f;
constexpr const char* kArrival = "ani_getmergeitem";
constexpr const char* kTrail = "ani_usepieces";

// Fixture for both panels. A test opens one through OpenCombo or OpenPieces, steps frames, then
// compares the recorded callback and pulse times with `opened`, the clock reading when the start
// event was fired.
class AwardPanelTest : public RewardTest {
protected:
    AwardPanelTest() {
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Counter", canvasRect);
        target = static_cast<engine::RectTransform*>(go->transform());
        // Off the canvas centre, so that flights to the target cover a real distance and a wrong
        // end point shows.
        target->SetSizeDelta({120, 120});
        target->SetAnchoredPosition({-380, 700});
        Count(EventName::FireRankBtnSmallBigAnim);
        Count(EventName::FireHelpBtnSmallBigAnim);
    }
    // Opens the panel and fires its start event from the creation callback, as the home does.
    template <class Panel, class Data>
    Panel* Open(const char* name, std::string_view event, Data data) {
        data.Target = target;
        data.Callback = [this] { callbacks.push_back(now); };
        Panel* made = nullptr;
        UIManager::Instance().ShowPanelAsync(name, {}, false, {}, {}, [&, data, event](UIPanel* p) {
            made = dynamic_cast<Panel*>(p);
            // Taken before the event is fired, because a panel with nothing to fly calls back
            // inside that very call, and its callback time must equal `opened`.
            opened = now;
            EventManager::Instance().FireValueEvent(event, data);
        });
        // A panel of the wrong type also ends here, since the cast leaves `made` null. ASSERT_TRUE
        // cannot be used in a function that returns a value, so callers assert on the returned
        // pointer instead.
        EXPECT_TRUE(StepUntil([&] { return made != nullptr; }));
        return made;
    }
    FinishGetComboUIPanel* OpenCombo(int count) {
        GetComboStruct data;
        data.Count = count;
        return Open<FinishGetComboUIPanel>(kComboPanelName, EventName::FinishGetComboEndPosition, data);
    }
    FinishGetPiecesUIPanel* OpenPieces(int count) {
        GetPiecesStruct data;
        data.Count = count;
        data.StartPosition = canvasRect->position();
        return Open<FinishGetPiecesUIPanel>(kPiecesPanelName, EventName::FinishGetPieceStartPosition, data);
    }
    bool Shown(const char* name) const { return UIManager::Instance().CheckPanelIsShow(name); }
    // Indexing the map creates an empty list for an event that has not fired, so a missing pulse
    // reads as size 0. The reference points into `fired` and must not be kept across
    // `fired.clear()`.
    const std::vector<double>& Pulses(std::string_view event) { return fired[std::string(event)]; }

    engine::RectTransform* target = nullptr;
    std::vector<double> callbacks;
    double opened = -1.0;
};

TEST_F(AwardPanelTest, TheComboPanelShowsTheCountFliesAtMostFiveIconsAndGoes) {
    struct Case {
        int count;
        const char* text;
        // The smaller of the count and five: 12 still reads "+12" on the label but sends only 5
        // icons.
        size_t icons;
    };
    const std::vector<Case> cases{{1, "+1", 1}, {4, "+4", 4}, {12, "+12", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The cases share one fixture, so records of the previous case would otherwise add to the
        // counts below.
        callbacks.clear();
        fired.clear();
        soundTimes.clear();
        FinishGetComboUIPanel* panel = OpenCombo(c.count);
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->_countText->text(), c.text);
        ASSERT_TRUE(StepUntil([&] { return !Shown(kComboPanelName); }));
        EXPECT_EQ(Pulses(EventName::FireRankBtnSmallBigAnim).size(), c.icons);
        // One callback however many icons fly; it belongs to the first landing, not to each of
        // them.
        ASSERT_EQ(callbacks.size(), 1u);
        // Grown 0.3 s, held 0.5 s, then the first icon's 0.5 s flight.
        EXPECT_NEAR(callbacks[0] - opened, 1.3, kTimeTolerance);
        ASSERT_EQ(soundTimes["SoundCommon/FinishGetCoin"].size(), 1u);
        EXPECT_NEAR(soundTimes["SoundCommon/FinishGetCoin"][0], callbacks[0], 1e-9);
        // Each icon pulses the button 0.1 s before it lands.
        EXPECT_NEAR(Pulses(EventName::FireRankBtnSmallBigAnim)[0] - opened, 1.2, kTimeTolerance);
        EXPECT_NEAR(now - callbacks[0], 0.5, kTimeTolerance) << "removed 0.5 s after the first landing";
        // Runs on past the removal to catch a second callback that comes late.
        Advance(1.0f);
        EXPECT_EQ(callbacks.size(), 1u);
    }
}

TEST_F(AwardPanelTest, TheComboLabelFadesLaterForMoreIconsUpToAQuarterSecond) {
    struct Case {
        int count;
        // 0.05 s for each flown icon, so it stops growing at five: 3 icons give 0.15 s, and both 5
        // and 12 give 0.25 s.
        float delay;
    };
    const std::vector<Case> cases{{1, 0.05f}, {3, 0.15f}, {5, 0.25f}, {12, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        FinishGetComboUIPanel* panel = OpenCombo(c.count);
        ASSERT_TRUE(panel);
        // Held as a Ref so the assertion below can tell a destroyed label from a live one before
        // its alpha is read.
        engine::Ref<engine::CanvasGroup> label(panel->_countCanvasGroup.get());
        // 0.8 s is the 0.3 s of growing plus the 0.5 s hold. With 3 icons the fade is due 0.95 s
        // after opening.
        const float fadeAt = 0.8f + c.delay;
        // Advances by what is left on the clock rather than by a fixed amount, and stops 0.02 s
        // short of the fade. The next 0.06 s then ends about 0.04 s into it, where alpha has
        // dropped but is still above 0.8.
        Advance(float(opened + fadeAt - 0.02 - now));
        ASSERT_TRUE(label);
        EXPECT_FLOAT_EQ(label->alpha(), 1.0f);
        Advance(0.06f);
        EXPECT_LT(label->alpha(), 1.0f);
        EXPECT_GT(label->alpha(), 0.8f);
        ASSERT_TRUE(StepUntil([&] { return !Shown(kComboPanelName); }));
        Step();
    }
}

TEST_F(AwardPanelTest, TheComboIconsFlyTheArcAboveTheLineToTheTarget) {
    FinishGetComboUIPanel* panel = OpenCombo(1);
    ASSERT_TRUE(panel);
    engine::Transform* parent = panel->_icon->parent();
    // The resting place of the icon, in its parent's space, is where the flight starts; it is read
    // before any icon flies.
    const engine::Vector3 s = panel->_icon->localPosition();
    // Where the target is once the label has grown: the flight starts then.
    Advance(float(opened + 0.8 + 0.25 - now));
    // The target hangs under the canvas while the icon moves in its parent's local space, so the
    // end point has to be converted before the curve is worked out.
    const engine::Vector3 e = parent->InverseTransformPoint(target->position());
    ASSERT_EQ(Named(parent, award::kIconName), 1);
    engine::Transform* icon = parent->Find(award::kIconName);
    const auto [c1, c2] = award::ComboControls(s, e);
    // Share of the 0.5 s flight that has passed, about 0.5 here. It goes into the cubic unchanged,
    // so the flight is expected to run without easing; the 6 units allowed below cover a frame of
    // movement.
    const float t = float(now - (opened + 0.8)) / 0.5f;
    const engine::Vector3 expected = coinfx::Cubic(t, s, c1, c2, {e.x, e.y, 0});
    EXPECT_NEAR(icon->localPosition().x, expected.x, 6.0f);
    EXPECT_NEAR(icon->localPosition().y, expected.y, 6.0f);
    // The arc rises 100 units over the straight line at the control points.
    EXPECT_NEAR(c1.y - s.y, 100.0f, 1e-3f);
    EXPECT_NEAR(c2.x - s.x, (e.x - s.x) * 2 / 3, 1e-3f);
}

TEST_F(AwardPanelTest, PiecePanelControlPointsFollowTheirRule) {
    struct Case {
        // In both rows c1 lies 1/12 and c2 1/3 of the way up in y, and z stays at the start's. In
        // x the shares differ with direction: going right by 600 gives 1/6 and 1/3 (100 and 200),
        // going left by 600 gives 1/2 and the whole way (-200 and -500).
        engine::Vector3 s, e, c1, c2;
    };
    const std::vector<Case> cases{
        {{0, 0, 0}, {600, 1200, 0}, {100, 100, 0}, {200, 400, 0}},
        {{100, -200, 5}, {-500, 400, 0}, {-200, -150, 5}, {-500, -0, 5}},
    };
    for (const Case& c : cases) {
        const auto [c1, c2] = award::PiecesControls(c.s, c.e);
        EXPECT_NEAR(c1.x, c.c1.x, 1e-3f);
        EXPECT_NEAR(c1.y, c.c1.y, 1e-3f);
        EXPECT_NEAR(c1.z, c.c1.z, 1e-3f);
        EXPECT_NEAR(c2.x, c.c2.x, 1e-3f);
        EXPECT_NEAR(c2.y, c.c2.y, 1e-3f);
        EXPECT_NEAR(c2.z, c.c2.z, 1e-3f);
    }
}

TEST_F(AwardPanelTest, ThePiecePanelsDecorationAndArrivalsFollowTheQuality) {
    struct Case {
        QualityType quality;
        bool particle;
        // Arrival effects, not icons: 12 pieces send five icons on either quality, but on Low just
        // one landing gets an effect.
        int arrivals;
    };
    const std::vector<Case> cases{{QualityType::Low, false, 1}, {QualityType::High, true, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quality == QualityType::High ? "high" : "low");
        GameDataManager::Instance().QualityType = c.quality;
        fired.clear();
        callbacks.clear();
        FinishGetPiecesUIPanel* panel = OpenPieces(12);
        ASSERT_TRUE(panel);
        // Gives the panel one frame after its start event before the decorations are looked at.
        Step();
        EXPECT_EQ(panel->_countText->text(), "+12");
        EXPECT_EQ(panel->_particle->activeSelf(), c.particle);
        EXPECT_EQ(panel->_rotateLight->activeSelf(), !c.particle);
        engine::Transform* parent = panel->_icon->parent();
        // Stops on the frame of the fifth pulse, so the arrival effects are counted while they are
        // still there. Both decorations have to be off by then.
        ASSERT_TRUE(StepUntil([&] { return Pulses(EventName::FireHelpBtnSmallBigAnim).size() == 5; }));
        EXPECT_EQ(Named(parent, kArrival), c.arrivals);
        EXPECT_FALSE(panel->_particle->activeSelf());
        EXPECT_FALSE(panel->_rotateLight->activeSelf());
        ASSERT_EQ(callbacks.size(), 1u);
        // Here the pulse and the landing share a frame, unlike the combo panel, whose pulse comes
        // 0.1 s ahead.
        EXPECT_NEAR(callbacks[0], Pulses(EventName::FireHelpBtnSmallBigAnim)[0], 1e-9);
        ASSERT_TRUE(StepUntil([&] { return !Shown(kPiecesPanelName); }));
        EXPECT_NEAR(now - callbacks[0], 1.0, kTimeTolerance) << "removed 1 s after the first landing";
        EXPECT_EQ(callbacks.size(), 1u);
        Step();
    }
}

TEST_F(AwardPanelTest, TheFirstPieceTrailsItsRibbonWhichGoesHalfASecondAfterItLands) {
    FinishGetPiecesUIPanel* panel = OpenPieces(2);
    ASSERT_TRUE(panel);
    engine::Transform* parent = panel->_icon->parent();
    ASSERT_TRUE(StepUntil([&] { return panel->trail() != nullptr; }));
    // Far enough into the flight that the icon has left its start, so a trail that stayed behind
    // would fail the position checks.
    Advance(0.2f);
    engine::Transform* icon = parent->Find(award::kIconName);
    ASSERT_TRUE(icon);
    ASSERT_TRUE(panel->trail());
    EXPECT_NEAR(panel->trail()->transform()->position().x, icon->position().x, 1.0f);
    EXPECT_NEAR(panel->trail()->transform()->position().y, icon->position().y, 1.0f);
    ASSERT_TRUE(StepUntil([&] { return !callbacks.empty(); }));
    // The two checks, 0.45 s and 0.55 s after the landing, bracket the half second. The panel
    // itself stays for a full second, so `parent` is still there to be searched.
    Advance(0.45f);
    EXPECT_EQ(Named(parent, kTrail), 1);
    Advance(0.1f);
    EXPECT_EQ(Named(parent, kTrail), 0);
    ASSERT_TRUE(StepUntil([&] { return !Shown(kPiecesPanelName); }));
}

TEST_F(AwardPanelTest, WithoutItsTrailThePiecePanelStillFliesCallsBackAndGoes) {
    // A null template under the trail's key leaves the panel without a trail to create. It has to
    // be registered before the panel opens.
    engine::AssetStore::Instance().RegisterTemplate(kUsePiecesTrailKey, nullptr);
    FinishGetPiecesUIPanel* panel = OpenPieces(3);
    ASSERT_TRUE(panel);
    ASSERT_TRUE(StepUntil([&] { return !Shown(kPiecesPanelName); }, 6.0f));
    EXPECT_EQ(callbacks.size(), 1u);
    EXPECT_EQ(Pulses(EventName::FireHelpBtnSmallBigAnim).size(), 3u);
}

TEST_F(AwardPanelTest, WithNothingToFlyThePanelsCallBackAndGoAtOnce) {
    struct Case {
        const char* panel;
        int count;
    };
    const std::vector<Case> cases{
        {kComboPanelName, 0}, {kComboPanelName, -3}, {kPiecesPanelName, 0}, {kPiecesPanelName, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.panel) + " " + std::to_string(c.count));
        callbacks.clear();
        fired.clear();
        // Wrapped in a string so that the text is compared and not the two pointers.
        if (c.panel == std::string(kComboPanelName))
            ASSERT_TRUE(OpenCombo(c.count));
        else
            ASSERT_TRUE(OpenPieces(c.count));
        // No frame is stepped after Open returns: the callback and the removal must both have
        // happened inside the start event. The panel pointer is therefore only tested for null and
        // not used.
        ASSERT_EQ(callbacks.size(), 1u);
        EXPECT_NEAR(callbacks[0], opened, 1e-9);
        EXPECT_FALSE(Shown(c.panel));
        // Longer than the 1.8 s a combo panel with icons lives, so a flight that was started by
        // mistake would show up in the pulses.
        Advance(2.0f);
        EXPECT_EQ(callbacks.size(), 1u);
        EXPECT_TRUE(Pulses(EventName::FireRankBtnSmallBigAnim).empty());
        EXPECT_TRUE(Pulses(EventName::FireHelpBtnSmallBigAnim).empty());
    }
}

}  // namespace
}  // namespace tessavel::testing
