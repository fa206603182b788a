// The home decoration entrance in a canvas: the tap decision by progress, scenes on the device and
// the network; the red point by the shown balance and the entrance guide; the progress bar; the
// entrance guide's payload; the star counter.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/EventName.h"
#include "framework/ui/PopQueueManager.h"
#include "gameui/guides/GuideTypes.h"
#include "home/HelpBtnRoot.h"
#include "home/HomeButtonsTestSupport.h"
#include "home/HomeDecorationContent.h"
#include "home/MainBtn_Help.h"
#include "home/PieceBar.h"

namespace tessavel::testing {
namespace {

// Each test seeds saved progress, scenes and star balances, builds the entrance from its template
// under the test canvas, then taps it or fires an event and checks the progress, the events
// counted by name and the view's widgets. Seeding comes before MakeEntrance, because several
// checks read what a fresh entrance shows with no further event. Table rows destroy their entrance
// and step once before the next row starts. PieceBarTest follows the same pattern with the star
// counter's own template.
class HelpBtnRootTest : public HomeButtonsTest {
protected:
    HelpBtnRootTest() {
        RegisterHomeDecorationTemplates(engine::AssetStore::Instance());
        store_ = engine::AssetStore::Instance().Load<engine::Template>(kHelpBtnRootTemplate);
        for (std::string_view name : {EventName::HelpGameAutoShowMap, QVObserver::HelpGame_ModuleChange,
                                      QVObserver::MainSceneUI_RefreshHelpBtn, EventName::StopWaitShowLevelBtnAnim,
                                      EventName::NotifyHelpGameEntranceGuideResetData})
            Count(name);
    }

    // A missing template fails the expectation and returns null, so callers assert on the pointer
    // before they use it. The step after Instantiate gives the new objects a frame to start before
    // the component is handed out.
    HelpBtnRoot* MakeEntrance() {
        engine::Template* made = store_.get();
        EXPECT_NE(made, nullptr);
        if (!made) return nullptr;
        engine::GameObject* go = made->Instantiate(canvasRect);
        Step();
        return go->GetComponent<HelpBtnRoot>();
    }
    static bool ShownObject(const engine::Ref<engine::RectTransform>& rt) { return rt && rt->gameObject()->activeSelf(); }
    // Counts the firings since the map was last cleared. A name that has not fired gives 0, so
    // tests can compare against 0 without a special case.
    size_t Fired(std::string_view name) { return fired[std::string(name)].size(); }

    // Keeps a share in the template for the life of the fixture, so the raw pointer taken in
    // MakeEntrance stays valid while entrances are built from it.
    std::shared_ptr<engine::Template> store_;
};

// One row of the tap table: the fields up to allFinished are seeded before the tap, and those
// after it are expected afterwards. rewardPaid is an input too; it stands last with a default so
// that only the row with an unpaid reward has to spell it out.
struct TapCase {
    const char* name;
    int chapter;
    std::vector<std::int32_t> bought;
    std::vector<std::int32_t> onDevice;
    bool online;
    bool allFinished;
    // What follows.
    int chapterAfter;
    bool moduleOn;
    bool loading;
    int networkTips;
    size_t maps, refreshes;
    // Whether the current chapter's reward was recorded as granted.
    bool rewardPaid = true;
};

TEST_F(HelpBtnRootTest, TapDecisionByProgressDeviceAndNetwork) {
    // Chapter rows are not loaded: every chapter sells scene 1's two decorations.
    const TapCase cases[] = {
        {"all finished: the map opens", 7, {}, {1, 2}, true, true, 7, true, false, 0, 1, 0},
        {"complete, next scene on the device", 3, {1001, 1002}, {1, 2, 3, 4}, true, false, 4, true, false, 0, 0, 1},
        {"complete, next scene missing, offline", 3, {1001, 1002}, {1, 2, 3}, false, false, 3, false, true, 1, 0, 0},
        {"current scene on the device", 2, {1001}, {1, 2}, true, false, 2, true, false, 0, 0, 0},
        {"current scene missing, offline", 5, {}, {1, 2}, false, false, 5, false, true, 1, 0, 0},
        {"complete, its reward not yet paid: the next chapter waits", 3, {1001, 1002}, {1, 2, 3, 4}, true, false, 3,
         false, false, 0, 0, 0, false},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The two decorations get the ids 1001 and 1002. A row that bought both has a complete
        // chapter and is judged by the next scene; a row with only 1001, or none, is judged by its
        // current scene.
        SceneOneSells({1, 1});
        HelpGameData& help = Progress();
        // Assigning a fresh record in place wipes what the previous row's tap left, such as the
        // module flag or a new chapter, while the reference stays valid.
        help = HelpGameData{};
        help.mCurrentHelpSceneId = c.chapter;
        help.mHadDecoratedIdList = c.bought;
        help.mMaxFinishHelpSceneId = c.allFinished ? 59 : 0;
        // The record holds the last chapter whose reward was paid. For chapter 3, a value of 3
        // lets the next chapter start, while 2 leaves chapter 3's reward pending and the tap must
        // not advance.
        help.mHadGetFinishBoxSceneId = c.rewardPaid ? c.chapter : c.chapter - 1;
        Save().HadDownloadedSceneList = c.onDevice;
        GameDataManager::Instance().KeepGameData.SetHaveInternet(c.online);
        GameDataManager::Instance().KeepGameData.ShowHelpGameEntranceLoading = false;
        tips.networkTips = 0;
        // Cleared before the entrance is built, so the counts below cover both its start and the
        // tap, but nothing from the previous row.
        fired.clear();

        HelpBtnRoot* entrance = MakeEntrance();
        ASSERT_NE(entrance, nullptr);
        entrance->_helpButton->onClick().Invoke();
        Advance(0.1f);
        EXPECT_EQ(help.mCurrentHelpSceneId, c.chapterAfter);
        EXPECT_EQ(help.mHelpModule, c.moduleOn);
        EXPECT_EQ(ShownObject(entrance->mainBtn_Help->_chatBgLoading), c.loading);
        EXPECT_EQ(GameDataManager::Instance().KeepGameData.ShowHelpGameEntranceLoading, c.loading)
            << "an unfinished download is remembered for the run";
        EXPECT_EQ(tips.networkTips, c.networkTips);
        EXPECT_EQ(Fired(EventName::HelpGameAutoShowMap), c.maps);
        EXPECT_EQ(Fired(QVObserver::MainSceneUI_RefreshHelpBtn), c.refreshes);
        EXPECT_EQ(Fired(QVObserver::HelpGame_ModuleChange), c.moduleOn ? 1u : 0u);
        // Expected once in each row, also where the tap is refused or only shows the loading
        // bubble, so whoever waits on this event is released whatever the decision.
        EXPECT_EQ(Fired(EventName::StopWaitShowLevelBtnAnim), 1u);
        // The list holds the current chapter's purchases only. Moving from 3 to 4 must empty it,
        // or 1001 and 1002 would make the new chapter look complete at once.
        if (c.chapterAfter != c.chapter) {
            EXPECT_TRUE(help.mHadDecoratedIdList->empty());
        }

        // A second tap inside decoration mode after the last chapter does nothing more.
        if (c.allFinished) {
            entrance->_helpButton->onClick().Invoke();
            Advance(0.1f);
            // The counter is not cleared between the taps, so 1 here is the first tap's event and
            // shows that the second added none.
            EXPECT_EQ(Fired(EventName::HelpGameAutoShowMap), 1u);
        }
        engine::Destroy(entrance->gameObject());
        Step();
    }
}

TEST_F(HelpBtnRootTest, MissingNextSceneStartsOnlyOnTheTapAfterItArrives) {
    SceneOneSells({1, 1});
    Progress().mCurrentHelpSceneId = 3;
    Progress().mHadDecoratedIdList = std::vector<std::int32_t>{1001, 1002};
    Progress().mHadGetFinishBoxSceneId = 3;  // the chapter's reward was paid
    Save().HadDownloadedSceneList = std::vector<std::int32_t>{1, 2, 3};
    HelpBtnRoot* entrance = MakeEntrance();
    ASSERT_NE(entrance, nullptr);
    // Scene 4 is not in the list of 1, 2 and 3, so this tap must leave the chapter and the module
    // flag alone and only show the loading bubble. The chapter moves on in a later tap, after the
    // scene has been recorded.
    entrance->ClickButton();
    Advance(0.1f);
    EXPECT_EQ(Progress().mCurrentHelpSceneId, 3);
    EXPECT_FALSE(Progress().mHelpModule);
    EXPECT_TRUE(ShownObject(entrance->mainBtn_Help->_chatBgLoading));
    // The scene lands (as the downloader records it); the next tap starts the chapter.
    Save().SetDownloadScene(4, false);
    entrance->ClickButton();
    Step();
    EXPECT_EQ(Progress().mCurrentHelpSceneId, 4);
    EXPECT_TRUE(Progress().mHelpModule);
}

// The red point counts decorations the shown balance can pay for together, not one by one. With
// prices 2, 2 and 3, a balance of 5 pays 2 + 2 and has 1 left, so the text is 2; a balance of 7
// pays all three.
TEST_F(HelpBtnRootTest, RedPointCountsWhatTheShownBalancePaysAfterTheGuide) {
    struct Case {
        const char* name;
        int stars, shown;
        bool guideShown;
        bool redPoint;
        const char* text;
    };
    const Case cases[] = {
        {"5 shown pays 2 and 2", 5, 5, true, true, "2"},
        {"before the entrance guide", 5, 5, false, false, ""},
        {"a gain not shown yet", 9, 1, true, false, ""},
        {"7 shown pays all three", 7, 7, true, true, "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneOneSells({2, 2, 3});
        // The first number is the true balance and the second the shown one. With 9 and 1 the red
        // point stays off, because 1 pays for nothing yet although 9 would pay for everything.
        SetStars(c.stars, c.shown);
        Save().HaveShowEntranceGuide = c.guideShown;
        HelpBtnRoot* entrance = MakeEntrance();
        ASSERT_NE(entrance, nullptr);
        MainBtn_Help* view = entrance->mainBtn_Help.get();
        EXPECT_EQ(view->_redPoint->activeSelf(), c.redPoint);
        if (c.redPoint) {
            EXPECT_EQ(view->_redPointText->text(), c.text);
        }
        engine::Destroy(entrance->gameObject());
        Step();
    }
}

TEST_F(HelpBtnRootTest, SpendingLowersTheShownBalanceAndRefreshesLater) {
    SceneOneSells({2, 2, 3});
    SetStars(7, 7);
    Save().HaveShowEntranceGuide = true;
    HelpBtnRoot* entrance = MakeEntrance();
    ASSERT_NE(entrance, nullptr);
    MainBtn_Help* view = entrance->mainBtn_Help.get();
    ASSERT_EQ(view->_redPointText->text(), "3");
    Save().StarCount = 2;  // a purchase
    // The balance field was written directly, so the event is fired by hand to tell the entrance.
    // The shown balance must fall within this call, with no step in between.
    EventManager::Instance().FireNameEvent(QVObserver::Star_ShowChange);
    EXPECT_EQ(Save().ShowStarCount, 2) << "the shown balance follows a fall at once";
    EXPECT_EQ(view->targetGoldCount(), 2);
    Advance(0.8f);
    EXPECT_EQ(view->_redPointText->text(), "3") << "the red point waits 0.9 s";
    // The two advances bracket the delay: at 0.8 s the old text still stands, at 1.0 s it is
    // refreshed. The 2 stars left pay for one decoration at 2, hence 1.
    Advance(0.2f);
    EXPECT_EQ(view->_redPointText->text(), "1");
}

// A started bar is never narrower than its 34-high fill, so the width runs from 34 to 200: half
// gives 34 + 166 / 2 = 117. Nothing bought gives 0 rather than 34, and a chapter without
// decorations counts as complete.
TEST_F(HelpBtnRootTest, ProgressBarAndTextFollowTheChapter) {
    struct Case {
        const char* name;
        std::vector<int> prices;
        std::vector<std::int32_t> bought;
        const char* text;
        float width;  // of the 200-wide bar with its 34-high fill; < 0: the whole bar
    };
    const Case cases[] = {
        {"nothing bought", {1, 1, 1, 1}, {}, "0/4", 0.0f},
        {"half", {1, 1, 1, 1}, {1001, 1002}, "2/4", 34.0f + (200.0f - 34.0f) / 2},
        {"all", {1, 1}, {1001, 1002}, "2/2", 200.0f},
        {"no decorations", {}, {}, "1/1", -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneOneSells(c.prices);
        Progress().mHadDecoratedIdList = c.bought;
        HelpBtnRoot* entrance = MakeEntrance();
        ASSERT_NE(entrance, nullptr);
        MainBtn_Help* view = entrance->mainBtn_Help.get();
        EXPECT_EQ(view->_progressText->text(), c.text);
        // The negative marker means the whole bar, whose width is read from the view itself
        // instead of being fixed in the table.
        const float expected = c.width < 0 ? view->_progress->rect().width : c.width;
        EXPECT_NEAR(view->_progressFront->sizeDelta().x, expected, 0.01f);
        engine::Destroy(entrance->gameObject());
        Step();
    }
}

TEST_F(HelpBtnRootTest, EveryChapterFinishedShowsComingSoon) {
    SceneOneSells({1});
    Progress().mMaxFinishHelpSceneId = 59;
    HelpBtnRoot* entrance = MakeEntrance();
    ASSERT_NE(entrance, nullptr);
    EXPECT_FALSE(entrance->mainBtn_Help->_normalState->activeSelf());
    EXPECT_TRUE(entrance->mainBtn_Help->_comingSoonState->activeSelf());
    // Nothing grants the finished bubble: no bubble shows.
    entrance->mainBtn_Help->ShowChat(false);
    EXPECT_FALSE(ShownObject(entrance->mainBtn_Help->_chatBgFinish));
}

TEST_F(HelpBtnRootTest, EntranceGuideSendsTheEntranceAndClearsItsPopUps) {
    std::vector<HelpEntranceGuideData> sent;
    EventManager::Instance().RegisterEvent<HelpEntranceGuideData>(
        EventName::NotifyHelpGameEntranceGuideData,
        EventManager::ValueHandler<HelpEntranceGuideData>::From(
            [&](const HelpEntranceGuideData& d) { sent.push_back(d); }));
    // Both guide types are queued beforehand so that the checks below can see one guide clear the
    // two of them.
    PopQueueManager::Instance().AddPopType(PopType::HelpEntranceGuide);
    PopQueueManager::Instance().AddPopType(PopType::HelpPreThreeGuide);
    HelpBtnRoot* entrance = MakeEntrance();
    ASSERT_NE(entrance, nullptr);
    EventManager::Instance().FireNameEvent(EventName::ShowHelpGameEntranceGuide);
    // The flag is saved inside the event call, before the payload is sent, which may take up to 3
    // s of stepped time.
    EXPECT_TRUE(Save().HaveShowEntranceGuide);
    ASSERT_TRUE(StepUntil([&] { return !sent.empty(); }, 3.0f));
    EXPECT_TRUE(sent[0].showRoleNode);
    EXPECT_EQ(sent[0].roleSpine.get(), entrance->mainBtn_Help->GetRoleSpineTransform());
    EXPECT_NEAR(sent[0].size.x, 240.0f, 0.01f);
    EXPECT_NEAR(sent[0].position.x, 540.0f, 1.0f) << "the entrance sits at the canvas centre";
    EXPECT_FALSE(PopQueueManager::Instance().HavePopType(PopType::HelpEntranceGuide));
    EXPECT_FALSE(PopQueueManager::Instance().HavePopType(PopType::HelpPreThreeGuide));
    Step();
    EXPECT_FALSE(Shown(HelpBtnRoot::kIgnoreTouchPanel));
}

class PieceBarTest : public HomeButtonsTest {
protected:
    PieceBarTest() {
        RegisterHomeDecorationTemplates(engine::AssetStore::Instance());
        asset_ = engine::AssetStore::Instance().Load<engine::Template>(kPieceBarTemplate);
    }
    // Adds no expectation of its own for a missing template; the null it returns is caught by the
    // assertion in each test.
    PieceBar* MakeBar() {
        engine::Template* made = asset_.get();
        if (!made) return nullptr;
        engine::GameObject* go = made->Instantiate(canvasRect);
        Step();
        return go->GetComponent<PieceBar>();
    }
    std::shared_ptr<engine::Template> asset_;
};

TEST_F(PieceBarTest, CountsDownOnSpendingAndWaitsForShownGains) {
    SetStars(9, 9);
    PieceBar* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->_coinCountAnim->currentCount(), 9);
    Save().StarCount = 4;  // spent; the entrance lowers the shown balance
    // No entrance exists in this canvas to lower the shown balance, so the test sets both fields
    // before it fires the event. The 0.6 s that follow let the count-down from 9 to 4 finish.
    Save().ShowStarCount = 4;
    EventManager::Instance().FireNameEvent(QVObserver::Star_ShowChange);
    Advance(0.6f);
    EXPECT_EQ(bar->_coinCountAnim->currentCount(), 4);
    Save().StarCount = 12;  // won in a level, not shown yet
    // The true balance is now 12 but the shown one is still 4, so the counter must stay. Only the
    // event carrying the number moves it, and then at once, without a count-up.
    EventManager::Instance().FireNameEvent(QVObserver::Star_ShowChange);
    Advance(0.6f);
    EXPECT_EQ(bar->_coinCountAnim->currentCount(), 4);
    EventManager::Instance().FireValueEvent<int>(EventName::UpdatePieceBarShow, 12);
    EXPECT_EQ(bar->_coinCountAnim->currentCount(), 12);
}

TEST_F(PieceBarTest, ClickFitWidensOnlyForItsOwnButton) {
    PieceBar* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    // The event reaches the bar whichever button it is meant for, so the bar has to compare the
    // object in the payload. The canvas object leaves the width at 24; the bar's own button sets
    // both sides to 80.
    EventManager::Instance().FireValueEvent(EventName::UpdateClickFit, ClickFitData{canvasObject, 80.0f});
    EXPECT_FLOAT_EQ(bar->_leftFit->minWidth(), 24.0f);
    EventManager::Instance().FireValueEvent(EventName::UpdateClickFit, ClickFitData{bar->_bgBtn->gameObject(), 80.0f});
    EXPECT_FLOAT_EQ(bar->_leftFit->minWidth(), 80.0f);
    EXPECT_FLOAT_EQ(bar->_rightFit->minWidth(), 80.0f);
}

}  // namespace
}  // namespace tessavel::testing
