/*
 * Checks the screen's rules as plain functions, then runs the whole screen on stepped frames. A
 * screen test sets the flags and records that steer the run, calls Won and Open, steps to the
 * award panel, fires NextStep and looks at the views after set waits. The waits add up: each check
 * relies on the ones before it, so a changed delay in the screen moves the later checks of that
 * test too. HaveShowRankIconUnlockAnim switches the combo part and is set before Open, since the
 * tip's height is already settled when Open returns.
 */
#include <gtest/gtest.h>

#include <string>

#include "ContinueFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/RawImage.h"
#include "level/finish/ContinueRules.h"

namespace tessavel::testing {
namespace {

namespace rules = continue_rules;

// ---- Rules ---------------------------------------------------------------------------------------

TEST(ContinueRulesTest, ARepeatedSlotMovesOnAndWraps) {
    // Only a draw equal to the last slot is moved, to (drawn + 1) modulo count: 5 after 5 of 6
    // gives 0. A last of -1 equals no slot, so it leaves the draw alone.
    struct Case {
        int drawn, last, count, expect;
    } cases[] = {
        {2, 2, 3, 0},   // last 2, drawn 2: wraps to 0
        {0, 0, 3, 1},   // last 0, drawn 0: the next one
        {1, 0, 3, 1},   // no repeat: kept
        {2, -1, 3, 2},  // the first panel after start-up: any slot
        {5, 5, 6, 0},   // the titles: the last of six wraps
        {0, 0, 6, 1},   // the first title after start-up (index 0 kept) cannot come up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.drawn << " after " << c.last);
        EXPECT_EQ(rules::NextSlot(c.drawn, c.last, c.count), c.expect);
    }
}

// The share is rounded to a whole percent with halves going to the even number, raised to at least
// 80, then cut down to a multiple of 5. So 94 of 100 gives 90, and 7 of 8 goes 87.5, 88, 85. The
// 199 of 200 case shows that rounding comes before the cut: 99.5 becomes 100, where plain
// truncation would end at 95.
TEST(ContinueRulesTest, TheTipQuotesItsBandOfTheComboShare) {
    struct Case {
        int made, possible, base;
    } cases[] = {
        {37, 40, 90},    // 92.5 to the even 92
        {1, 10, 80},     // 10, raised to 80
        {199, 200, 100}, // 99.5 to the even 100
        {86, 100, 85},   {94, 100, 90}, {99, 100, 95}, {80, 100, 80}, {100, 100, 100},
        {7, 8, 85},      // 87.5 to the even 88
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.made << "/" << c.possible);
        const int base = rules::TipBasePercent(c.made, c.possible);
        EXPECT_EQ(base, c.base);
        // The second argument is a random share from 0 to 1, and both ends are tried because both
        // ends of the band are allowed.
        for (float r : {0.0f, 0.37f, 1.0f}) {
            const float figure = std::stof(rules::TipFigure(base, r));
            EXPECT_GE(figure, float(c.base));
            EXPECT_LE(figure, float(c.base) + 5.0f);
        }
    }
    // The figure is the base plus five times the share, with two decimals: 90 + 5 x 0.5 is 92.50.
    // It is not capped at 100, so the top band can reach 105.00.
    EXPECT_EQ(rules::TipFigure(90, 0.5f), "92.50");
    EXPECT_EQ(rules::TipFigure(100, 1.0f), "105.00");
}

TEST(ContinueRulesTest, TheTitleIsCutPerUtf16UnitAndLandsAfterItsLetters) {
    struct Case {
        const char* title;
        std::vector<std::string> pieces;
    } cases[] = {
        {"Great!", {"G", "r", "e", "a", "t", "!"}},
        {"太棒了", {"太", "棒", "了"}},
        // A character outside the basic plane counts two units and stays whole in the first.
        {"A\xF0\x9F\x8E\x89", {"A", "\xF0\x9F\x8E\x89", ""}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The empty last piece in the emoji case is the second unit of the pair. It keeps piece
        // indexes equal to unit indexes without splitting the character into invalid halves.
        EXPECT_EQ(rules::Utf16Pieces(c.title), c.pieces);
        // The screen makes one letter object per unit, so the length and the number of pieces have
        // to agree, empty pieces included.
        EXPECT_EQ(rules::Utf16Length(c.title), int(c.pieces.size()));
    }
    // Land time is the start delay plus 0.05 s per letter plus 0.6 s, so ten letters add 0.5 s.
    // With no letters the 0.6 s remains.
    EXPECT_FLOAT_EQ(rules::TitleLandTime(1.0f / 60, 10), 1.0f / 60 + 0.5f + 0.6f);
    EXPECT_FLOAT_EQ(rules::TitleLandTime(0.0f, 0), 0.6f);
}

TEST(ContinueRulesTest, TimePlayedReadsHoursMinutesSecondsWithUncappedHours) {
    EXPECT_EQ(rules::PlayedTime(3725), "01:02:05");
    EXPECT_EQ(rules::PlayedTime(59), "00:00:59");
    // 360000 / 3600 is 100 hours: the hour field is padded to two digits but neither cut to two
    // nor turned into days.
    EXPECT_EQ(rules::PlayedTime(360000), "100:00:00");
}

// ---- The screen ----------------------------------------------------------------------------------

TEST_F(ContinueFixture, TheFeedSetsEverythingUpOffScreenAndTheBarStartsBeforeTheAward) {
    Won(3, 5);
    gdm().UserData->SetItemCount(ItemType::Gold, 240);
    // A start value that no real count here can equal, so that "not sent yet" is told apart from a
    // sent 0.
    int barStart = -1;
    auto bar = EventManager::ValueHandler<int>::From([&](const int& v) { barStart = v; });
    EventManager::Instance().RegisterEvent<int>(EventName::UpdateCoinBarShow, bar);
    ContinueUIPanel* panel = Open(3725);
    ASSERT_NE(panel, nullptr);
    const ContinueViews& v = panel->views();
    EXPECT_EQ(v.time->GetText(), "01:02:05");
    EXPECT_FALSE(v.dateTime->GetText().empty());
    EXPECT_EQ(sounds.Count(ContinueUIPanel::kSoundSuccess), 1);
    // The panel is parked far to the right while it is set up, and comes to x 0 when the entrance
    // starts.
    EXPECT_EQ(panel->transform()->localPosition().x, 10000.0f);
    EXPECT_EQ(panel->award(), kAward);
    EXPECT_EQ(v.kingComboShinyEffect->location(), 1.0f);
    EXPECT_EQ(v.bgMask->alpha(), 0.0f);
    EXPECT_TRUE(panel->busy());
    EXPECT_EQ(barStart, -1) << "the bar's start count goes out on the next frame";
    frames_.Step(1.0f / 60);
    // The gold of 240 already holds the award, so the bar starts at 240 - 40 = 200 and has the
    // award left to count up.
    EXPECT_EQ(barStart, 240 - kAward);
    // The first frame: the piece count of the complete record's difficulty on both badges.
    EXPECT_EQ(v.finishNormalTotalCount->GetText(), "64");
    EXPECT_EQ(v.finishComboTotalCount->GetText(), "64");
    EXPECT_TRUE(analytics.Heard(ContinueUIPanel::kPanelName));
    EXPECT_FALSE(panel->showAnimStarted());
    // Together with the frame above this is about 0.15 s, enough for the entrance to have begun.
    Seconds(0.12f);
    EXPECT_TRUE(panel->showAnimStarted());
    EXPECT_EQ(panel->transform()->localPosition().x, 0.0f);
    // The handler writes to a local of this test, so it is taken off before that local goes out of
    // scope.
    EventManager::Instance().UnRegisterEvent<int>(EventName::UpdateCoinBarShow, bar);
}

TEST_F(ContinueFixture, ARotatedLevelsAwardIsItsRotateAward) {
    // Zero combos of zero possible is a legal level too: the screen must open and give 80, not the
    // 40 of an unrotated one.
    Won(0, 0, /*rotate=*/true);
    ContinueUIPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->award(), kRotateAward);
}

TEST_F(ContinueFixture, TheTitleHasOneLetterPerUnitAndTheAwardPanelOpensAtTitlePlusTwoPointFour) {
    LevelGameData* level = Won(2, 4);
    ContinueUIPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(StepUntil([&] { return panel->showAnimStarted(); }));
    // The clock is read when the entrance starts, not at Open, because the delays checked below
    // are counted from there.
    const double start = engine::Time::timeAsDouble();
    const int n = panel->titleUnits();
    EXPECT_EQ(n, rules::Utf16Length(panel->title()));
    EXPECT_EQ(int(panel->titleLetters().size()), n);
    // For a title of ten units this is 0.017 + 0.5 + 0.6, about 1.117 s. The title is drawn at
    // random, so the expected time is worked out from its length.
    EXPECT_NEAR(panel->titleLandTime(), 1.0f / 60 + 0.05f * float(n) + 0.6f, 1e-4f);
    const float I = panel->titleLandTime();
    // Stops 0.1 s short of the expected moment, to catch an award panel that opens early. The 0.05
    // s tolerance below, three frames, catches one that opens late.
    Seconds(I + 2.4f - 0.1f);
    EXPECT_FALSE(panel->awardRequested()) << "too early";
    UntilAward(panel);
    const double opened = engine::Time::timeAsDouble() - start;
    EXPECT_NEAR(opened, I + 2.4, 0.05);
    ASSERT_NE(Award()->level, nullptr) << "FinishLevelInfo reaches the award panel as an object";
    EXPECT_EQ(Award()->level->ID, kLevelId);
    // The letters have flown in: opaque, risen to the row's line, side by side from left to right.
    EXPECT_NEAR(panel->views().fitTitleGroup->alpha(), 1.0f, 1e-4f);
    // Starts far to the left so that the first letter passes the comparison.
    float lastX = -1e9f;
    for (engine::RectTransform* letter : panel->titleLetters()) {
        // The fade sits on the child Text_Root while the position is on the letter itself, so the
        // two are read from different objects.
        auto* group = letter->Find("Text_Root")->gameObject()->GetComponent<engine::CanvasGroup>();
        EXPECT_NEAR(group->alpha(), 1.0f, 1e-4f);
        EXPECT_NEAR(letter->localPosition().y, 0.0f, 1e-3f);
        EXPECT_GT(letter->localPosition().x, lastX);
        lastX = letter->localPosition().x;
    }
    // The title has landed and the frame shows by now.
    EXPECT_NEAR(panel->views().fitTitle->localPosition().y, 0.0f, 1e-3f);
    EXPECT_TRUE(panel->views().iconRootParent->gameObject()->activeSelf());
    EXPECT_TRUE(panel->busy()) << "the award panel has the floor";
    EXPECT_EQ(level->AreaData, nullptr) << "the board is released while the award panel runs";
}

TEST_F(ContinueFixture, WithTheComboPartOffTheButtonRisesRightAfterTheAwardPanelAndOnlyThenTheBackKeyLeaves) {
    // With the flag off, the 3 combos made by this level must be neither shown nor reported.
    gdm().FragmentData->HaveShowRankIconUnlockAnim = false;
    Won(3, 5);
    ContinueUIPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->views().tipLayoutElement->minHeight(), 0.0f);
    UntilAward(panel);
    // First try while the award panel is open. The same call is made again once the button has
    // risen, and there it must work, so the difference is the busy state alone.
    panel->OnKeyBack(1000);
    Seconds(0.5f);
    EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow("HelpGameUIPanel")) << "busy: the back key does nothing";

    NextStep();
    EXPECT_TRUE(panel->nextStepOver());
    EXPECT_TRUE(panel->views().likeBigParticleTransform->gameObject()->activeSelf());
    EXPECT_TRUE(analytics.Heard("ContinueUIPanel_DoNext"));
    Seconds(0.75f);
    EXPECT_TRUE(panel->continueRisen());
    EXPECT_FALSE(panel->busy());
    EXPECT_TRUE(analytics.Heard("ContinueUIPanel_DoNext end"));
    EXPECT_EQ(panel->views().subTitleCanvasGroup->alpha(), 0.0f) << "no counter without the combo part";
    EXPECT_FALSE(panel->stampShown());
    EXPECT_EQ(PlayCountServices::Instance().countedDailyTasks().totalCombos, 0);

    // A Ref turns empty when its object is destroyed, whereas the bare panel pointer could no
    // longer be tested after that.
    engine::Ref<ContinueUIPanel> ref(panel);
    panel->OnKeyBack(1000);
    ASSERT_TRUE(StepUntil([&] { return !ref; })) << "home replaces the screen";
    EXPECT_TRUE(UIManager::Instance().CheckPanelIsShow("HelpGameUIPanel"));
}

TEST_F(ContinueFixture, ComboPartOnCountsUpStampsAndReportsTheCombosOnce) {
    gdm().FragmentData->HaveShowRankIconUnlockAnim = true;
    Won(3, 5);
    // Makes slot 1 the last one used, so a random draw of 1 has to be moved on. The chosen slot is
    // written back for the next screen.
    gdm().KeepGameData.EndTipRandomIndex = 1;
    ContinueUIPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    const ContinueViews& v = panel->views();
    EXPECT_EQ(v.tipLayoutElement->minHeight(), 124.0f);
    EXPECT_NE(panel->tipSlot(), 1) << "never the last tip slot";
    EXPECT_EQ(gdm().KeepGameData.EndTipRandomIndex, panel->tipSlot());
    EXPECT_EQ(v.subTitleText->GetText(), "0 / 5");
    UntilAward(panel);
    NextStep();
    NextStep();  // a second one is ignored
    // Three steps of 0.2 s come before the count, which itself takes about a second, so this lands
    // near the middle of it. The exact number depends on the frame, hence the check only that it
    // has left 0.
    Seconds(0.2f + 0.2f + 0.2f + 0.5f);
    const std::string midway = v.subTitleText->GetText();
    EXPECT_NE(midway, "0 / 5");
    // Now about 1.7 s after NextStep: the count is finished, but the stamp is still to come and
    // the button must wait for it.
    Seconds(0.6f);
    EXPECT_EQ(v.subTitleText->GetText(), "3 / 5");
    EXPECT_FALSE(panel->continueRisen());
    Seconds(1.0f + 0.5f);
    EXPECT_EQ(PlayCountServices::Instance().countedDailyTasks().totalCombos, 3);
    EXPECT_TRUE(panel->stampShown());
    EXPECT_TRUE(v.finishBg->gameObject()->activeSelf());
    // 3 of 5 is not all combos, so the normal badge shows and the combo one stays hidden, with no
    // king shine and no all-combos sound.
    EXPECT_TRUE(v.finishNormalBg->gameObject()->activeSelf());
    EXPECT_FALSE(v.finishComboBg->gameObject()->activeSelf());
    EXPECT_EQ(sounds.Count(ContinueUIPanel::kSoundStamp), 1);
    EXPECT_EQ(sounds.Count(ContinueUIPanel::kSoundAllCombos), 0);
    EXPECT_EQ(panel->kingShines(), 0);
    Seconds(1.0f);
    EXPECT_TRUE(panel->continueRisen());
    EXPECT_TRUE(v.likeBigParticleTransform->gameObject()->activeSelf());
    EXPECT_FALSE(v.kingLightTransform->gameObject()->activeSelf());
    EXPECT_NEAR(v.tipCanvasGroup->alpha(), 1.0f, 1e-3f);
    // Asked again at the end because NextStep was fired twice: a second report would make it 6.
    EXPECT_EQ(PlayCountServices::Instance().countedDailyTasks().totalCombos, 3);
}

TEST_F(ContinueFixture, AllCombosTakeTheComboStampTheKingTitleAndShineEveryFiveSeconds) {
    gdm().FragmentData->HaveShowRankIconUnlockAnim = true;
    // Made equals possible, which is what selects the combo stamp, the extra sound and the king
    // title.
    Won(5, 5);
    ContinueUIPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    const ContinueViews& v = panel->views();
    UntilAward(panel);
    NextStep();
    Seconds(0.6f + 1.0f + 1.0f + 0.1f);  // moved, faded, waited, counted, waited: the emphasis
    EXPECT_EQ(sounds.Count(ContinueUIPanel::kSoundAllCombos), 1);
    // The pressing stamp is a separate object beside the badge, looked up in the middle of its
    // animation. The badge itself is checked 0.4 s later, when the press is over.
    engine::Transform* stamp = v.finishBg->parent()->Find("LevelIconCompleteBg");
    ASSERT_NE(stamp, nullptr) << "the stamp presses";
    EXPECT_TRUE(stamp->Find("ani_pieces_stampCombo")->gameObject()->activeSelf());
    EXPECT_FALSE(stamp->Find("ani_pieces_stamp")->gameObject()->activeSelf());
    auto* stampText = stamp->Find("ani_pieces_stampCombo/Frame_Stamp/FinishBg/Root/GameObject/TotalCount")
                          ->gameObject()->GetComponent<LocalizationText>();
    EXPECT_EQ(stampText->GetText(), "64");
    Seconds(0.4f);
    EXPECT_TRUE(v.finishComboBg->gameObject()->activeSelf());
    EXPECT_FALSE(v.finishNormalBg->gameObject()->activeSelf());
    // The first shine falls between 2.7 s and 3.1 s after NextStep. The waits below end at about
    // 8.1 s, so one period of five seconds has passed and the count must be 2, not 3.
    EXPECT_EQ(panel->kingShines(), 1);
    EXPECT_TRUE(v.kingComboShinyEffect->isPlaying());
    Seconds(1.0f);
    EXPECT_TRUE(v.kingLightTransform->gameObject()->activeSelf());
    EXPECT_TRUE(panel->continueRisen());
    Seconds(4.0f);
    EXPECT_EQ(panel->kingShines(), 2);
    EXPECT_EQ(PlayCountServices::Instance().countedDailyTasks().totalCombos, 5);
}

TEST_F(ContinueFixture, NoCombosMadeSkipsTheCountAndTheStamp) {
    gdm().FragmentData->HaveShowRankIconUnlockAnim = true;
    Won(0, 4);
    ContinueUIPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    const ContinueViews& v = panel->views();
    UntilAward(panel);
    NextStep();
    // About 1.35 s in all. With combos to count, the button is still down at 1.7 s, so a risen
    // button here shows that the count and the stamp were skipped.
    Seconds(0.2f + 0.2f + 0.2f + 0.2f + 0.55f);
    EXPECT_TRUE(panel->continueRisen()) << "the closing step and DoNext follow the fade at once";
    EXPECT_FALSE(panel->stampShown());
    EXPECT_FALSE(v.finishBg->gameObject()->activeSelf());
    EXPECT_EQ(v.downloadCanvasGroup->alpha(), 0.0f);
    EXPECT_TRUE(v.likeBigParticleTransform->gameObject()->activeSelf());
    EXPECT_EQ(PlayCountServices::Instance().countedDailyTasks().totalCombos, 0);
}

TEST_F(ContinueFixture, LowAndHighQualityTakeTheirOwnBackgroundAndLight) {
    struct Case {
        QualityType quality;
    } cases[] = {{QualityType::Low}, {QualityType::High}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.quality));
        // Set before Open, because the background is checked straight after it and is already
        // built for that quality.
        gdm().QualityType = c.quality;
        Won(1, 2);
        ContinueUIPanel* panel = Open();
        ASSERT_NE(panel, nullptr);
        const ContinueViews& v = panel->views();
        engine::Transform* bgRoot = v.bgRawImage->transform()->parent();
        // Find gives null when there is no such child, which is the expected result on Low.
        engine::Transform* blur = bgRoot->Find("ContinueBlurBg");
        if (c.quality == QualityType::High) {
            ASSERT_NE(blur, nullptr);
            // Later siblings are drawn over earlier ones, so the veil has to be the last child to
            // cover the blurred picture.
            EXPECT_EQ(bgRoot->GetChild(bgRoot->childCount() - 1), v.bgMask->transform()) << "the veil on top";
        } else {
            EXPECT_EQ(blur, nullptr);
            // Without the blur, Low darkens the background with a black veil of 0.9 opacity.
            EXPECT_NEAR(v.bgMaskImage->color().a, 0.9f, 1e-4f);
            EXPECT_EQ(v.bgMaskImage->color().r, 0.0f);
        }
        // The light is checked only after the entrance, on both qualities, when it has its final
        // size and sits under the title.
        UntilAward(panel);
        if (c.quality == QualityType::High) {
            EXPECT_NEAR(v.lightParticles->scale(), 110.0f, 1e-3f);
            EXPECT_EQ(v.lightParticles->transform()->parent(), v.titleRoot.get());
            EXPECT_TRUE(v.particlesRoot->gameObject()->activeSelf());
        } else {
            EXPECT_NEAR(v.rotateLight->localScale().x, 12.0f, 1e-3f);
            EXPECT_EQ(v.rotateLight->parent(), v.titleRoot.get());
            EXPECT_FALSE(v.particlesRoot->gameObject()->activeSelf()) << "Low turns the confetti off";
            // The value sent is the enabled state wanted, not a request to stop: false switches
            // the particles root off and true switches it on again.
            EventManager::Instance().FireValueEvent<bool>(EventName::TryStopRenderParticles, false);
            EXPECT_FALSE(v.particlesRoot->enabled());
            EventManager::Instance().FireValueEvent<bool>(EventName::TryStopRenderParticles, true);
            EXPECT_TRUE(v.particlesRoot->enabled());
        }
        // Both qualities run in one test, so the first screen and its canvas are dropped here.
        // Otherwise the second pass could find the first pass's award panel and stop waiting at
        // once.
        UIManager::Instance().ResetForTests();
        UIManager::Instance().SetRootCanvas(static_cast<engine::RectTransform*>(
            engine::GameObject::CreateWith<engine::RectTransform>("Canvas2")->transform()));
        // Destruction can be put off to the end of a frame, so one frame is stepped before the
        // next pass builds its screen.
        frames_.Step(1.0f / 60);
    }
}

TEST_F(ContinueFixture, ThePanelsLooseStepsNeverReachItOnceItIsGone) {
    LevelGameData* level = Won(1, 2);
    ContinueUIPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    // The entrance must have begun, so that its delayed steps are already pending when the panel
    // is destroyed.
    ASSERT_TRUE(StepUntil([&] { return panel->showAnimStarted(); }));
    engine::Ref<ContinueUIPanel> ref(panel);
    engine::Destroy(panel->gameObject());
    // Destroy takes effect with the frame, so the Ref is checked after one step.
    frames_.Step(1.0f / 60);
    ASSERT_FALSE(ref);
    // Past the 0.6 s release, the haptic and the award panel's moment: nothing runs for it.
    Seconds(5.0f);
    EXPECT_EQ(Award(), nullptr);
    // The level belongs to the session, not to the panel, so its pointer can still be read here.
    EXPECT_NE(level->AreaData, nullptr) << "the board was not released by a panel that is gone";
}

}  // namespace
}  // namespace tessavel::testing
