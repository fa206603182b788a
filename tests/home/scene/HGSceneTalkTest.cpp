// A chapter scene's speech bubbles in a canvas over the shipped decoration tables: line choice,
// loud and quiet speech, the talk layer, one bubble speaking at a time, the automatic hide, and
// touches on a talk area passed to a buy button underneath.
#include <gtest/gtest.h>

#include <any>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/Template.h"
#include "framework/EventName.h"
#include "framework/RandomU.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/RectNodes.h"
#include "home/HomeButtonsTestSupport.h"
#include "home/scene/HGSceneTalk.h"

namespace tessavel::testing {
namespace {

// The shipped talk point of developer scene 1: two lines.
constexpr int kSceneOneTalk = 1090;

// Default member values keep this an aggregate, so a test names just the parts it switches off:
// {.text = false, .animator = false} builds a bubble with neither a label nor an Animator, while
// {} keeps both.
struct BubbleParts {
    bool text = true;
    bool animator = true;
};

// Supplies the talk layer through the global game data and records the announced decoration ids in
// order, so a test can check both where a bubble's root hangs and which decoration spoke.
class HGSceneTalkTest : public HomeButtonsTest {
protected:
    HGSceneTalkTest() {
        RegisterSceneTalkComponents();
        talkLayer = RectNode("TalkShowLayer", canvasRect, {1080, 1920});
        // The layer is reached through a singleton, so it is set before a test builds its bubbles
        // and emptied again in the destructor. Otherwise the next test would start with this
        // test's layer.
        GameDataManager::Instance().KeepGameData.HelpTalkLayer = talkLayer;
        EventManager::Instance().RegisterEvent(QVObserver::HelpGame_ShowTalk, this, &HGSceneTalkTest::Announced);
    }
    ~HGSceneTalkTest() override {
        // The same event, object and method as in the constructor. The event manager outlives the
        // fixture and would otherwise go on calling Announced on a destroyed object.
        EventManager::Instance().UnRegisterEvent(QVObserver::HelpGame_ShowTalk, this, &HGSceneTalkTest::Announced);
        GameDataManager::Instance().KeepGameData.HelpTalkLayer = {};
    }
    // The cast throws std::bad_any_cast for a payload that is not an int, so the recorded ids also
    // vouch for the payload's type.
    void Announced(const EventObject& data) { announced.push_back(std::any_cast<int>(data)); }

    // A bubble as a scene holds it: the talk area, and "HelpSceneTalk/Root" with its text.
    HGSceneTalk* MakeBubble(int decorationId, engine::Vector2 at = {0, 0}, BubbleParts parts = BubbleParts()) {
        engine::RectTransform* node = RectNode("Talk", canvasRect, {300, 300}, at);
        // The node stays inactive while its components are added and their fields assigned.
        // SetActive(true) at the end then wakes the talk with its root, area and text in place,
        // and a decoration with shipped lines has them in dialogs as soon as this function
        // returns.
        node->gameObject()->SetActive(false);
        auto* talk = node->gameObject()->AddComponent<HGSceneTalk>();
        talk->decorationid = decorationId;
        engine::RectTransform* area = RectNode("TalkBtn", node, {300, 300});
        auto* areaImage = area->gameObject()->AddComponent<engine::Image>();
        // Alpha 0 makes the area invisible, but it stays a raycast target and so receives the
        // taps. The face and the label switch their raycasts off and let touches through.
        areaImage->SetColor({1, 1, 1, 0});
        talk->clickBtn = area->gameObject()->AddComponent<HGSceneTalkButton>();
        engine::RectTransform* holder = RectNode("HelpSceneTalk", node, {300, 160}, {0, 120});
        engine::RectTransform* bubble = RectNode("Root", holder, {300, 160});
        auto* face = bubble->gameObject()->AddComponent<engine::Image>();
        // The drawing test reads this colour back: 0.98, 0.93 and 0.78 of 255 are about 250, 237
        // and 199.
        face->SetColor({0.98f, 0.93f, 0.78f, 1});
        face->SetRaycastTarget(false);
        talk->root = bubble;
        if (parts.text) {
            engine::RectTransform* label = RectNode("Text", bubble, {280, 140});
            auto* text = label->gameObject()->AddComponent<engine::Text>();
            text->SetColor({0.35f, 0.2f, 0.1f, 1});
            text->SetFontSize(30);
            text->SetResizeTextForBestFit(true);
            text->SetAlignment(engine::TextAnchor::MiddleCenter);
            text->SetRaycastTarget(false);
            talk->content = label->gameObject()->AddComponent<LocalizationText>();
        }
        if (parts.animator) talk->animator = node->gameObject()->AddComponent<engine::Animator>();
        node->gameObject()->SetActive(true);
        return talk;
    }
    // Root goes by the talk's own field and therefore finds the bubble wherever it currently
    // hangs. Holder goes by name below the talk and still finds the empty holder after the root
    // has moved to the talk layer.
    static engine::Transform* Root(HGSceneTalk* talk) { return talk->root.get(); }
    static engine::Transform* Holder(HGSceneTalk* talk) { return talk->transform()->Find("HelpSceneTalk"); }

    engine::RectTransform* talkLayer = nullptr;
    std::vector<int> announced;
};

// Leaving out the line spoken last leaves one candidate of two, so the order is fixed without
// seeding the random numbers: index 1, then 0, 1, 0.
TEST_F(HGSceneTalkTest, TwoLinesAlternateStartingWithTheSecond) {
    ASSERT_TRUE(LoadShippedTasks());
    HGSceneTalk* talk = MakeBubble(kSceneOneTalk);
    ASSERT_EQ(talk->dialogs, (std::vector<std::string>{"1100211", "1100212"}));
    EXPECT_FALSE(Root(talk)->gameObject()->activeSelf());
    const char* expected[] = {"1100212", "1100211", "1100212", "1100211"};
    for (const char* key : expected) {
        talk->onBtnClicked();
        // The text follows one frame later.
        Step();
        EXPECT_EQ(talk->content->key(), key);
        EXPECT_TRUE(talk->isShowing);
        EXPECT_TRUE(Root(talk)->gameObject()->activeSelf());
    }
}

// The fixed seed makes the 300 picks repeatable. Each pick is compared with the one before it, and
// the set at the end proves that no index is starved.
TEST_F(HGSceneTalkTest, ThreeLinesNeverComeTwiceInARow) {
    RandomU::Seed(7);
    HGSceneTalk* talk = MakeBubble(777001, {0, 0}, {.text = false, .animator = false});
    // The lines are put in by hand, which leaves the test independent of the shipped tables.
    talk->dialogs = {"1100211", "1100212", "3000007"};
    std::set<int> spoken;
    // Starts from the bubble's initial index, so the very first pick must already differ from it.
    int previous = talk->lastIdx;
    for (int i = 0; i < 300; ++i) {
        talk->onBtnClicked();
        ASSERT_NE(talk->lastIdx, previous) << i;
        ASSERT_GE(talk->lastIdx, 0);
        ASSERT_LT(talk->lastIdx, 3);
        spoken.insert(talk->lastIdx);
        previous = talk->lastIdx;
    }
    EXPECT_EQ(spoken, (std::set<int>{0, 1, 2}));
}

TEST_F(HGSceneTalkTest, AnEmptyEntryShowsNothingAndTheNextPickAvoidsIt) {
    RandomU::Seed(11);
    HGSceneTalk* talk = MakeBubble(777002, {0, 0}, {.text = false, .animator = false});
    talk->dialogs = {"1100211", "", "1100212"};
    int emptyPicks = 0;
    for (int i = 0; i < 200; ++i) {
        // Hidden before each click, so that isShowing afterwards tells about this pick alone and
        // not about a line left over from the round before.
        talk->HideDialog();
        const int before = int(announced.size());
        const int last = talk->lastIdx;
        talk->onBtnClicked();
        // Holds after an empty pick too: index 1 is remembered as the last one although nothing
        // was shown, so the following click takes 0 or 2.
        ASSERT_NE(talk->lastIdx, last);
        const bool empty = talk->lastIdx == 1;
        emptyPicks += empty;
        EXPECT_EQ(int(announced.size()) - before, empty ? 0 : 1) << i;
        EXPECT_EQ(talk->isShowing, !empty) << i;
    }
    // Without this check the loop could pass without ever having met the empty entry.
    EXPECT_GT(emptyPicks, 0);
}

// Two ways to end up silent: the click finds no line to choose from, and ShowSpecialContent is
// handed an empty text directly. Neither may announce the bubble or show its root, since an
// announcement would hide other bubbles.
TEST_F(HGSceneTalkTest, NothingToSayWithoutARowOrWithAnEmptyText) {
    HGSceneTalk* talk = MakeBubble(777003);
    EXPECT_TRUE(talk->dialogs.empty());
    talk->onBtnClicked();
    talk->ShowSpecialContent("");
    EXPECT_FALSE(talk->isShowing);
    EXPECT_TRUE(announced.empty());
    EXPECT_FALSE(Root(talk)->gameObject()->activeSelf());
}

// Hiding goes by decoration id, not by object. The second announcement carries 5001 again and
// leaves the first bubble speaking; the third carries 5002 and silences both bubbles of 5001.
TEST_F(HGSceneTalkTest, OnlyOneDecorationIdSpeaksAtATime) {
    HGSceneTalk* a = MakeBubble(5001, {-300, 0});
    HGSceneTalk* b = MakeBubble(5002, {300, 0});
    HGSceneTalk* sameAsA = MakeBubble(5001, {0, -500});
    a->ShowSpecialContent("1100211");
    sameAsA->ShowSpecialContent("1100212");
    EXPECT_TRUE(a->isShowing);
    EXPECT_TRUE(sameAsA->isShowing);
    b->ShowSpecialContent("1100211");
    EXPECT_FALSE(a->isShowing);
    EXPECT_FALSE(sameAsA->isShowing);
    EXPECT_TRUE(b->isShowing);
    EXPECT_EQ(announced, (std::vector<int>{5001, 5001, 5002}));
    // A module change hides every bubble.
    EventManager::Instance().FireObjectEvent(QVObserver::HelpGame_ModuleChange, {});
    EXPECT_FALSE(b->isShowing);
}

TEST_F(HGSceneTalkTest, LoudSpeechMovesTheBubbleToTheTalkLayerEveryTime) {
    HGSceneTalk* talk = MakeBubble(5003);
    // A size other than the loud one, so the 46 below can come from nowhere but the speech itself.
    talk->content->SetFontSize(30);
    // The second round proves that a root put back by HideDialog can be moved to the layer again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        talk->ShowSpecialContent("1100211");
        EXPECT_EQ(Root(talk)->parent(), talkLayer);
        EXPECT_EQ(talk->content->FontSize(), 46);
        talk->HideDialog();
        EXPECT_EQ(Root(talk)->parent(), Holder(talk));
        EXPECT_EQ(talk->talkTarget(), nullptr);
        // Hiding leaves the root shown: the hide animation makes it invisible.
        EXPECT_TRUE(Root(talk)->gameObject()->activeSelf());
    }
}

// TalkContent sets the text and shows the root as ShowSpecialContent does, but leaves out the move
// to the layer, the larger font and the announcement. The size of 30 set here must therefore
// survive.
TEST_F(HGSceneTalkTest, QuietSpeechStaysInTheSceneWithoutAnnouncing) {
    HGSceneTalk* talk = MakeBubble(5004);
    talk->content->SetFontSize(30);
    talk->TalkContent("1100212");
    Step();
    EXPECT_TRUE(talk->isShowing);
    EXPECT_EQ(talk->content->key(), "1100212");
    EXPECT_EQ(Root(talk)->parent(), Holder(talk));
    EXPECT_EQ(talk->content->FontSize(), 30);
    EXPECT_TRUE(announced.empty());
}

// The reset event undoes the move to the layer and nothing else, so unlike HideDialog it leaves
// isShowing set.
TEST_F(HGSceneTalkTest, ResettingTheParentBringsTheBubbleBackAndKeepsItSpeaking) {
    HGSceneTalk* talk = MakeBubble(5005);
    talk->ShowSpecialContent("1100211");
    ASSERT_EQ(Root(talk)->parent(), talkLayer);
    EventManager::Instance().FireNameEvent(EventName::ResetHelpSceneTalkParent);
    EXPECT_EQ(Root(talk)->parent(), Holder(talk));
    EXPECT_TRUE(talk->isShowing);
}

// With an animator the bubble plays its hide; without one (the generated scenes' bubble) it is put
// away, so a line never stays on after the scene.
TEST_F(HGSceneTalkTest, TheAutomaticHideComesThreeSecondsAfterTheLastSpeech) {
    for (const bool animator : {true, false}) {
        SCOPED_TRACE(animator);
        HGSceneTalk* talk = MakeBubble(5006, {0, 0}, {.text = true, .animator = animator});
        talk->ShowSpecialContent("1100211");
        Advance(2.0f);
        // Speaking again restarts the timer.
        talk->ShowSpecialContent("1100212");
        // Now 4.9 s after the first speech but 2.9 s after the second. A timer still running from
        // the first would have hidden the bubble at 3 s; the next 0.2 s passes the limit of the
        // second.
        Advance(2.9f);
        EXPECT_TRUE(talk->isShowing);
        EXPECT_TRUE(Root(talk)->gameObject()->activeSelf());
        Advance(0.2f);
        EXPECT_FALSE(talk->isShowing);
        EXPECT_EQ(Root(talk)->parent(), Holder(talk)) << "back under its bubble";
        if (!animator) {
            EXPECT_FALSE(Root(talk)->gameObject()->activeSelf()) << "put away";
        }
        // The next round uses the same decoration id, so this bubble has to be gone first; the
        // Step lets the destruction take effect.
        engine::Destroy(talk->gameObject());
        Step();
    }
}

TEST_F(HGSceneTalkTest, DisablingCancelsTheHideAndDisconnectsTheTalkArea) {
    HGSceneTalk* talk = MakeBubble(5007);
    talk->ShowSpecialContent("1100211");
    HGSceneTalkButton* area = talk->clickBtn.get();
    ASSERT_TRUE(static_cast<bool>(area->clickAction));
    talk->SetEnabled(false);
    EXPECT_FALSE(static_cast<bool>(area->clickAction));
    // Longer than the three seconds of the automatic hide, so a bubble that still shows proves the
    // timer was cancelled. Disabling does not hide by itself: the root stays on the talk layer.
    Advance(3.5f);
    EXPECT_TRUE(talk->isShowing);
    EXPECT_EQ(Root(talk)->parent(), talkLayer);
}

// While speaking, the root hangs under the talk layer and not under the bubble's own node.
// Destroying the node would not reach it through the tree, so the talk has to take it along.
TEST_F(HGSceneTalkTest, ABubbleDestroyedWhileSpeakingTakesItsRootOffTheTalkLayer) {
    HGSceneTalk* talk = MakeBubble(5008);
    talk->ShowSpecialContent("1100211");
    ASSERT_EQ(talkLayer->childCount(), 1);
    engine::Destroy(talk->gameObject());
    Step();
    EXPECT_EQ(talkLayer->childCount(), 0);
}

// The tap in the middle lies on both the 300 by 300 talk area and the 160 by 160 button. Exactly
// one of them reacts: a visible buy button takes the touch and the bubble stays silent, while a
// hidden one leaves it to the bubble.
TEST_F(HGSceneTalkTest, ATouchOnTheTalkAreaPressesAVisibleBuyButtonBeneath) {
    ASSERT_TRUE(LoadShippedTasks());
    for (bool buttonShown : {true, false}) {
        SCOPED_TRACE(buttonShown);
        int clicks = 0;
        engine::Button* buy = CountingButton("Buy", {0, 0}, {160, 160}, clicks);
        // This component is what makes the button count as a buy button; the next test has the
        // same layout without it, and there the bubble speaks.
        buy->gameObject()->AddComponent<HGDecorateBtn>();
        buy->gameObject()->SetActive(buttonShown);
        HGSceneTalk* talk = MakeBubble(kSceneOneTalk);
        Step();
        Tap(ScreenOf({0, 0}));
        EXPECT_EQ(clicks, buttonShown ? 1 : 0);
        EXPECT_EQ(talk->isShowing, !buttonShown);
        engine::Destroy(talk->gameObject());
        engine::Destroy(buy->gameObject());
        Step();
    }
}

TEST_F(HGSceneTalkTest, APlainButtonBeneathDoesNotTakeTheTouch) {
    ASSERT_TRUE(LoadShippedTasks());
    int clicks = 0;
    CountingButton("Other", {0, 0}, {160, 160}, clicks);
    HGSceneTalk* talk = MakeBubble(kSceneOneTalk);
    Step();
    Tap(ScreenOf({0, 0}));
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(talk->isShowing);
}

// Plain values are copied, but references must lead to the copy's own children. Otherwise the
// clone would speak through the original's text and move the original's root.
TEST_F(HGSceneTalkTest, AClonedBubbleKeepsTheSceneFieldsOnItsOwnParts) {
    HGSceneTalk* talk = MakeBubble(5009);
    talk->sceneId = 3;
    talk->decorateType = HelpGameDecorateType::Talk;
    engine::GameObject* copy = engine::Instantiate(talk->gameObject(), canvasRect);
    ASSERT_NE(copy, nullptr);
    auto* cloned = copy->GetComponent<HGSceneTalk>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->decorationid, 5009);
    EXPECT_EQ(cloned->sceneId, 3);
    EXPECT_EQ(cloned->decorateType, HelpGameDecorateType::Talk);
    ASSERT_NE(cloned->clickBtn.get(), nullptr);
    EXPECT_EQ(cloned->clickBtn->gameObject()->transform()->parent(), copy->transform());
    // Two levels up, because the root sits in HelpSceneTalk, which in turn sits in the talk's
    // node.
    EXPECT_EQ(cloned->root->transform()->parent()->parent(), copy->transform());
    EXPECT_NE(cloned->content.get(), talk->content.get());
}

TEST_F(HGSceneTalkTest, ASpeakingBubbleIsDrawnOnTheTalkLayer) {
    ASSERT_TRUE(LoadShippedTasks());
    // The root is added before the language file is requested, and the wait below runs frames
    // until the callback reports it loaded. Only then can a key such as 1100212 turn into words.
    engine::AssetStore::Instance().AddRoot(std::string(TESSAVEL_SOURCE_DIR) + "/assets");
    bool texts = false;
    LocalizationManager::Instance().LoadLocalizationFile([&] { texts = true; });
    ASSERT_TRUE(StepUntil([&] { return texts; }));
    HGSceneTalk* talk = MakeBubble(kSceneOneTalk, {0, -200});
    Step();
    talk->onBtnClicked();
    Step();
    frames.Step(0.0f);
    Shot("scene-talk.png");
    // The bubble's face above the talk area, and the words on it.
    const engine::Vector2 face = ScreenOf({-130, -200 + 120 + 60});
    // ReadPixel counts rows from the opposite edge to ScreenOf, and the last row is kHeight - 1,
    // hence the flip.
    const engine::Color32 c = offscreen->ReadPixel(int(face.x), kHeight - 1 - int(face.y));
    EXPECT_NEAR(c.r, 250, 6);
    EXPECT_NEAR(c.g, 237, 6);
    EXPECT_NEAR(c.b, 199, 6);
    EXPECT_FALSE(talk->content->GetText().empty());
    // Text equal to the key would mean that no translation was looked up.
    EXPECT_NE(talk->content->GetText(), "1100212");
    // Across the bubble the words are drawn in the text's brown.
    bool inked = false;
    for (int y = -50; y <= 50 && !inked; y += 5) {
        for (int x = -120; x <= 120 && !inked; x += 2) {
            const engine::Vector2 p = ScreenOf({float(x), float(-200 + 120 + y)});
            const engine::Color32 px = offscreen->ReadPixel(int(p.x), kHeight - 1 - int(p.y));
            // The brown is about 89, 51, 26 and the face about 250, 237, 199. Limits between the
            // two also accept pixels in which the edge of a letter is blended with the face.
            inked = px.r < 160 && px.b < 120;
        }
    }
    EXPECT_TRUE(inked);
    // The loaded texts live in a singleton and would otherwise stay for the tests that follow.
    LocalizationManager::Instance().ResetForTests();
}

}  // namespace
}  // namespace tessavel::testing
