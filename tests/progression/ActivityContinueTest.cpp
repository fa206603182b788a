// The path level-complete screen: the tip's figure, the award panel's time, the home-button guide's
// indices on a pinned clock, both button layouts with the back key before and after, the stage
// preparation after the last level, the files deleted with the panel, and the way home without
// the three keyed templates.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cctype>

#include "base/const/AppConst.h"
#include "engine/core/LogListeners.h"
#include "framework/RandomU.h"
#include "framework/localization/LocalizationManager.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"
#include "board/core/LevelFlowServices.h"
#include "framework/ui/PopQueueManager.h"
#include "progression/PathContinueFixture.h"
#include "support/LevelEventDoubles.h"

namespace tessavel::testing {
namespace {

// The figure quoted by a tip ("You did better than 83.41% of players!").
double QuotedFigure(const std::string& tip) {
    // A tip without a figure gives -1, which is below each lower bound in the cases, so it fails
    // the range check instead of passing as a small number.
    const size_t dot = tip.find('.');
    if (dot == std::string::npos || dot == 0) return -1;
    size_t start = dot;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(tip[start - 1]))) --start;
    // The length covers the digits before the dot, the dot and two decimals. In "than 83.41%" the
    // walk back stops at the 8, two characters before the dot, so 2 + 3 = 5 characters are read:
    // "83.41".
    return std::atof(tip.substr(start, dot + 3 - start).c_str());
}

DateTime LocalDate(int year, int month, int day) { return DateTime(year, month, day, 12, 0, 0); }

TEST_F(PathContinueFixture, TheTipQuotesItsFigureFromTheComboShare) {
    struct Case {
        int made, possible;
        double low, high;
    };
    // The share of combos made picks the band. 17 of 20 is exactly 0.85 and still belongs to 80 to
    // 85, while 13 of 15, about 0.867, is already in 85 to 90. No combos at all also quotes from
    // the lowest band.
    const Case cases[] = {{7, 10, 80, 85}, {13, 15, 85, 90}, {17, 20, 80, 85}, {99, 100, 95, 100}, {0, 12, 80, 85}};
    gdm().FragmentData->HaveShowRankIconUnlockAnim = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.made) + " of " + std::to_string(c.possible));
        // Seeded again for each case, so a case draws the same numbers whatever ran before it.
        RandomU::Seed(7);
        WonPath(14, c.made, c.possible);
        ActivityContinueUIPanel* panel = OpenPath(14);
        ASSERT_NE(panel, nullptr);
        const std::string tip = panel->views().tipText->GetText();
        const double figure = QuotedFigure(tip);
        EXPECT_GE(figure, c.low) << tip;
        EXPECT_LE(figure, c.high) << tip;
        // The screen is removed and a frame is run before the next case, so OpenPath does not meet
        // the screen of the previous one.
        UIManager::Instance().RemovePanel(ActivityContinueUIPanel::kPanelName, {}, false);
        frames_.Step();
    }
    // Every combo made: the special tip of the drawn slot, no figure.
    RandomU::Seed(7);
    WonPath(14, 9, 9);
    ActivityContinueUIPanel* panel = OpenPath(14);
    ASSERT_NE(panel, nullptr);
    // A negative slot cast to size_t would become a huge index into the tip keys, so the test has
    // to stop here.
    ASSERT_GE(panel->tipSlot(), 0);
    EXPECT_EQ(panel->views().tipText->GetText(), LocalizationManager::Instance().GetLocalizationString(
                                                     AppConst::SpecialTipKeys[size_t(panel->tipSlot())]));
}

TEST_F(PathContinueFixture, TheAwardPanelOpensAboutThreePointOneSecondsAfterTheTimeForATenLetterTitle) {
    gdm().FragmentData->HaveShowRankIconUnlockAnim = false;
    // A seed whose first draw names a ten-letter title ("Fantastic!", "Excellent!", "Wonderful!",
    // "Brilliant!") other than the last one shown.
    gdm().KeepGameData.ActivityLastRandomIndex = 0;
    // Tries seeds 1, 2, 3 and so on until the first draw lands on slot 1, 2, 3 or 5. The last
    // shown slot was set to 0, which is none of these, so the draw cannot clash with it.
    uint32_t seed = 1;
    for (;; ++seed) {
        RandomU::Seed(seed);
        const int drawn = RandomU::RangeInt(0, int(AppConst::TitleKeys.size()));
        if (drawn == 1 || drawn == 2 || drawn == 3 || drawn == 5) break;
    }
    // The search used up the first draw, so the same seed is set again to let the panel get that
    // draw itself.
    RandomU::Seed(seed);
    WonPath(14, 3, 5);
    ActivityContinueUIPanel* panel = OpenPath(14);
    ASSERT_NE(panel, nullptr);
    float elapsed = 0;
    // Six seconds bound the wait: if the award panel never hears its event, the checks below fail
    // instead of the loop running on.
    while (!(Award() && Award()->heard > 0) && elapsed < 6.0f) {
        frames_.Step(1.0f / 60);
        elapsed += 1.0f / 60;
    }
    // The timings below hold for ten letters only, so another title has to stop the test before
    // they are compared.
    ASSERT_EQ(panel->titleUnits(), 10) << panel->title();
    EXPECT_NEAR(panel->titleLandTime(), 1.0f / 60 + 0.5f + 0.6f, 1e-3f);
    // 0.1 + 1.1 + 1.9 makes 3.1 s. The tolerance is three frames, 0.05 s, as time moves here in
    // steps of 1/60 s.
    EXPECT_NEAR(elapsed, 3.1f, 3.0f / 60) << "0.1 s, then I + 1.9 s";
    EXPECT_EQ(Award()->level ? Award()->level->ID : 0, PathId(14));
}

TEST_F(PathContinueFixture, TheHomeButtonGuideComesAtItsPathIndicesOnAPinnedClock) {
    WonPath(14, 3, 5);
    ActivityContinueUIPanel* panel = OpenPath(14);
    ASSERT_NE(panel, nullptr);
    struct Case {
        int canPlay;
        bool loopEvent;
        DateTime now;
        bool guide;
    };
    // The dates stand outside and inside the Christmas period. Index 34 shows the difference: in
    // June it has a guide only while the loop event runs, in December it has one without it.
    const DateTime june = LocalDate(2025, 6, 1), christmas = LocalDate(2025, 12, 20);
    const Case cases[] = {
        {16, false, june, true},     {19, false, june, true},      {24, false, june, true},
        {29, false, june, true},     {39, false, june, true},      {34, false, june, false},
        {34, true, june, true},      {34, false, christmas, true}, {15, false, june, false},
        {40, false, christmas, false}, {kRows, false, june, false},  // the path is finished: −1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("index " + std::to_string(c.canPlay));
        // One panel answers for all cases, so index, event window and clock are all set each time
        // and nothing carries over from the case before.
        ActivityManager::Instance().SetCurIndex(c.canPlay);
        PathEndServices::Instance().neutralLoopEventWindow().running = c.loopEvent;
        // The date is copied into the source, so the clock can go on asking for it after the case
        // is over.
        NetClock::Instance().SetSource([now = c.now] { return now; });
        EXPECT_EQ(panel->NeedShowFunctionUnlockGuide(), c.guide);
    }
}

TEST_F(PathContinueFixture, FarAlongThePathTheHomeAndNextLevelButtonsArriveAndOnlyThenTheBackKeyLeaves) {
    gdm().KeepGameData.CanShowMainNextLevel = true;
    gdm().FragmentData->HaveShowRankIconUnlockAnim = false;
    gdm().FragmentData->LastShowLevelIndex = 14;
    WonPath(14, 3, 5);
    ActivityContinueUIPanel* panel = OpenPath(14);
    ASSERT_NE(panel, nullptr);
    const ActivityContinueViews& p = panel->pathViews();
    UntilAward(panel);
    EXPECT_TRUE(panel->mainNextLayout());
    EXPECT_FALSE(Shown(p.continueParent.get()));
    EXPECT_TRUE(Shown(p.homeParent.get()));
    EXPECT_LT(p.homeBtn->transform()->localPosition().y, -1.0f) << "lowered while the entrance runs";
    // Pressed while the entrance still runs. The half second after it gives a wrongly accepted key
    // time to open the home screen.
    panel->OnKeyBack(1000);
    Seconds(0.5f);
    EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow("HelpGameUIPanel")) << "busy: the back key does nothing";

    NextStep();
    // The buttons are at rest only once continueRisen is true. Read earlier, their positions would
    // be somewhere on the way up.
    ASSERT_TRUE(StepUntil([&] { return panel->continueRisen(); }));
    EXPECT_NEAR(p.homeBtn->transform()->localPosition().y, 0.0f, 1e-3f);
    EXPECT_NEAR(p.nextLevelBtn->transform()->localPosition().y, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(p.homeCanvasGroup->alpha(), 1.0f);
    EXPECT_TRUE(analytics.Heard("ActivityContinueUIPanel_DoNext end_mainnext"));
    EXPECT_FALSE(panel->guideShown()) << "index 15 has no guide";
    ActivityNextLevelBtn* next = p.nextLevel.get();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->CanShowBubbleAnim());
    // The next-level button heard the change: won 14 (Normal), next 15 (Hard).
    EXPECT_TRUE(next->looks()->changing());
    Seconds(0.9f);
    EXPECT_TRUE(next->tappable());
    EXPECT_TRUE(next->looks()->LookShown(1));

    // The raw pointer dangles once the screen is destroyed. The Ref turns empty instead, which is
    // what the wait below looks for.
    engine::Ref<ActivityContinueUIPanel> ref(panel);
    panel->OnKeyBack(1000);
    ASSERT_TRUE(StepUntil([&] { return !ref; })) << "home replaces the screen";
    EXPECT_TRUE(UIManager::Instance().CheckPanelIsShow("HelpGameUIPanel"));
}

TEST_F(PathContinueFixture, AtAGuideIndexTouchesWaitForTheGuideAndTheNextLevelButtonStaysStill) {
    gdm().KeepGameData.CanShowMainNextLevel = true;
    gdm().FragmentData->HaveShowRankIconUnlockAnim = false;
    gdm().FragmentData->LastShowLevelIndex = 16;
    WonPath(15, 3, 5);  // next index 16
    ActivityContinueUIPanel* panel = OpenPath(15);
    ASSERT_NE(panel, nullptr);
    UntilAward(panel);
    // Counts the event that asks the next-level button to play its change. The handler refers to
    // this local, so it is unregistered before the test ends.
    int changeChecks = 0;
    auto heard = EventManager::Handler::From([&](const EventObject&) { ++changeChecks; });
    EventManager::Instance().RegisterEvent(EventName::CheckShowLevelBtnChangeAnim, heard);
    NextStep();
    // Checked without running a frame after NextStep: a touch in the gap before the guide opens
    // could otherwise start something else.
    EXPECT_TRUE(UIManager::Instance().CheckPanelIsShow("IgnoreTouchPanel")) << "touches blocked at once";
    ASSERT_TRUE(StepUntil([&] { return panel->continueRisen(); }));
    EventManager::Instance().UnRegisterEvent(EventName::CheckShowLevelBtnChangeAnim, heard);
    EXPECT_TRUE(panel->guideShown());
    EXPECT_TRUE(UIManager::Instance().CheckPanelIsShow("GameForceGuideUIPanel"));
    EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow("IgnoreTouchPanel"));
    // With a guide on screen the change is not even asked for, so the button shows no bubble or
    // tag animation and takes no taps.
    EXPECT_EQ(changeChecks, 0);
    ActivityNextLevelBtn* next = panel->pathViews().nextLevel.get();
    EXPECT_FALSE(next->CanShowBubbleAnim());
    EXPECT_FALSE(next->looks()->tagAnimating());
    EXPECT_FALSE(next->tappable());
}

TEST_F(PathContinueFixture, TheLastLevelOfThePathPreparesTheStageModeAndItsContinueButtonPulses) {
    gdm().FragmentData->HaveShowRankIconUnlockAnim = false;
    // kRows - 1 is the last index, so winning it leaves no next level. CheckAllOver confirms this
    // before the screen opens, and the layout then falls back to the single continue button.
    WonPath(kRows - 1, 3, 5);
    ASSERT_TRUE(ActivityManager::Instance().CheckAllOver());
    ActivityContinueUIPanel* panel = OpenPath(kRows - 1);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->stagePrepared());
    UntilButtons(panel);
    EXPECT_FALSE(panel->mainNextLayout());
    EXPECT_TRUE(Shown(panel->pathViews().continueParent.get()));
    EXPECT_EQ(panel->pathViews().continueText->GetKey(), ActivityContinueUIPanel::kFinishedPathKey);
    EXPECT_TRUE(analytics.Heard("ActivityContinueUIPanel_DoNext end"));
    Seconds(1.2f);
    // Any scale other than 1 proves that the pulse moves. The exact size depends on the moment at
    // which it is sampled.
    EXPECT_NE(panel->views().continueBtn->transform()->localScale().x, 1.0f) << "the pulse runs";
}

TEST_F(PathContinueFixture, TheCoinBarStartsBelowTheRowsCoinAward) {
    gdm().UserData->SetItemCount(ItemType::Gold, 500);
    // -1 means that the event was never heard. The handler is registered before the screen opens
    // because the event comes during the opening.
    int shown = -1;
    auto bar = EventManager::ValueHandler<int>::From([&](const int& v) { shown = v; });
    EventManager::Instance().RegisterEvent<int>(EventName::UpdateCoinBarShow, bar);
    WonPath(14, 3, 5);
    ASSERT_NE(OpenPath(14), nullptr);
    frames_.Step();
    EventManager::Instance().UnRegisterEvent<int>(EventName::UpdateCoinBarShow, bar);
    // The 500 coins already include the award, so the bar starts lower by kCoinAward and has room
    // to count up.
    EXPECT_EQ(shown, 500 - kCoinAward);
}

TEST_F(PathContinueFixture, DestroyingThePanelDeletesTheLevelsPictureConfigurationAndBoardSave) {
    const int id = PathId(14);
    const std::vector<uint8_t> bytes{1, 2, 3};
    const std::string files[] = {FileConfig::GetLevelImagePersistentPath(id, false),
                                 FileConfig::GetActivityLevelConfigPersistentPath(id),
                                 FileConfig::GetLevelDataFilePersistentPath(id, true)};
    // Deletion goes by path, so three arbitrary bytes stand for each file.
    for (const std::string& f : files) WriteFile(f, bytes);
    const std::string thumbnail = FileConfig::GetLevelImagePersistentPath(id, true);
    WriteFile(thumbnail, bytes);
    WonPath(14, 3, 5);
    ActivityContinueUIPanel* panel = OpenPath(14);
    ASSERT_NE(panel, nullptr);
    for (const std::string& f : files) EXPECT_TRUE(std::filesystem::exists(f)) << "kept while the panel shows: " << f;
    // Destroys the object within the call, so the files can be checked on the next line without
    // running frames.
    engine::DestroyImmediate(panel->gameObject());
    for (const std::string& f : files) EXPECT_FALSE(std::filesystem::exists(f)) << f;
    EXPECT_TRUE(std::filesystem::exists(thumbnail)) << "the thumbnail stays";
}

TEST_F(PathContinueFixture, WithoutItsThreeTemplatesThePanelStillReachesItsButtonsAndTheWayHome) {
    gdm().FragmentData->HaveShowRankIconUnlockAnim = true;
    gdm().QualityType = QualityType::High;
    auto& store = engine::AssetStore::Instance();
    // An empty template under each key takes the place of the real one, so the panel finds nothing
    // to build for its blurred background, title letters or stamp.
    for (const char* key : {ContinueUIPanel::kBlurBgKey, ContinueUIPanel::kTextAnimKey, ContinueUIPanel::kStampKey})
        store.RegisterTemplate(key, {});
    int errors = 0;
    // Only errors with the panel's own "no ..." wording count, so other log lines do not disturb
    // the total. The listener refers to a local and is removed by its id before the count is
    // compared.
    const int listener = engine::LogListeners::Add([&](std::string_view message, std::string_view, engine::LogType type) {
        if (type == engine::LogType::Error && message.find("ActivityContinueUIPanel: no ") != std::string_view::npos) ++errors;
    });
    WonPath(14, 5, 5);  // every combo made: the stamp is due
    ActivityContinueUIPanel* panel = OpenPath(14);
    ASSERT_NE(panel, nullptr);
    UntilButtons(panel);
    engine::LogListeners::Remove(listener);
    EXPECT_TRUE(panel->stampShown()) << "the frame shows without its stamp";
    EXPECT_TRUE(Shown(panel->views().finishComboBg.get()));
    EXPECT_FALSE(Shown(panel->views().finishComboCount.get())) << "the path's all-combos frame has no crown";
    EXPECT_TRUE(panel->titleLetters().empty());
    EXPECT_EQ(errors, 3) << "one error per missing template";
    engine::Ref<ActivityContinueUIPanel> ref(panel);
    panel->views().continueBtn->Press();
    ASSERT_TRUE(StepUntil([&] { return !ref; })) << "home replaces the screen";
    EXPECT_TRUE(UIManager::Instance().CheckPanelIsShow("HelpGameUIPanel"));
}

TEST_F(PathContinueFixture, TheStartStepLeavesTheLevelEndOffersForTheHome) {
    // The queue is shared by the whole process. It is emptied here so that the offers found below
    // come from this screen, and again at the end so that they do not reach the next test.
    PopQueueManager::Instance().ResetForTests();
    TestLevelEvents events;
    events.christmasOpen = true;
    events.Install();
    gdm().UserData->ShowAd = true;
    gdm().FragmentData->LimitRemoveAdEndTime = 1000;  // ended long ago
    WonPath(14, 3, 5);
    ASSERT_NE(OpenPath(14), nullptr);
    frames_.Step();
    EXPECT_TRUE(PopQueueManager::Instance().HavePopType(PopType::OldPlayerRemoveAd));
    EXPECT_TRUE(PopQueueManager::Instance().HavePopType(PopType::ChristmasGift)) << "the path screen checks the gifts";
    LevelFlowServices::Instance().ResetForTests();
    PopQueueManager::Instance().ResetForTests();
}

}  // namespace
}  // namespace tessavel::testing
