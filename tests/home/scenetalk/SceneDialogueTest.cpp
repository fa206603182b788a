// The scene screen's chapter dialogues on the code-built panel with stepped time: the opening
// dialogue's timings, tapping through and skipping, the end dialogue handing over to the
// photograph, the reset, and the bubble comments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/RandomU.h"
#include "home/scene/HGSceneTalk.h"
#include "home/scenetalk/SceneTalkTestSupport.h"

namespace tessavel::testing {
namespace {

// Chapter 1 opens with Mira's two lines and ends with Tomas's one.
constexpr const char* kFirstLine = "1100231";
constexpr const char* kSecondLine = "1100232";
constexpr const char* kEndLine = "1100233";

// Chapter 1 is made current before each test body. ShowTalk is told its chapter, but ShowEndTalk
// takes no argument and goes by the current one, so the end-dialogue tests depend on this
// constructor.
class SceneDialogueTest : public SceneScreenTest {
protected:
    SceneDialogueTest() { SetChapter(1, 0, false); }

    // Opens chapter 1's dialogue and runs to the end of its first line's typing.
    void OpenAndTypeFirstLine() {
        // ASSERT_TRUE returns from the enclosing function on failure, which is why this helper has
        // to be void.
        ASSERT_TRUE(screen->ShowTalk(1));
        ASSERT_TRUE(StepUntilTyped(kFirstLine));
    }
};

TEST_F(SceneDialogueTest, OpeningDialogueOpensZoomsAndTypesItsFirstLineAfterOnePointFiveSeconds) {
    // The opening moment is kept so that later waits can be written as "opened + t - now". They
    // then land on an absolute time, however much the frames in between overshot.
    const double opened = now;
    ASSERT_TRUE(screen->ShowTalk(1));
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(screen->_curTalkId, 1);
    // The chapter is recorded as shown on opening, before a single letter is typed, not when the
    // dialogue finishes.
    EXPECT_EQ(GameDataManager::Instance().HadShowHelpSceneTalk(), 1);
    EXPECT_EQ(screen->roleNameTxt->key(), "1100221");
    // The opening dialogue measures the line's key.
    EXPECT_EQ(Measured(), kFirstLine);
    EXPECT_FALSE(screen->nextTalkBtn->interactable());

    // The checks come in pairs around a deadline. 0.68 s is just short of the 0.7 s opening delay
    // and 0.68 + 0.04 = 0.72 s just past it, so starting too early fails as well as starting too
    // late.
    Advance(0.68f);
    EXPECT_FALSE(PanelAnimIn("Show"));
    EXPECT_FLOAT_EQ(sceneRoot->localScale().x, 1.0f);
    Advance(0.04f);
    EXPECT_TRUE(PanelAnimIn("Show"));
    Advance(0.6f);
    EXPECT_NEAR(sceneRoot->localScale().x, HelpGameSceneUI::kTalkZoomScale, 1e-3f);

    // Typing starts 0.7 + 0.3 + 0.5 s after the panel opened and takes 1.4 s.
    Advance(static_cast<float>(opened + 1.47 - now));
    // 1.47 s after opening, 0.03 s before typing is due. The next button stays locked until then,
    // so a tap cannot complete a line that has not begun.
    EXPECT_EQ(Typed(), "");
    EXPECT_FALSE(screen->nextTalkBtn->interactable());
    Advance(0.06f);
    EXPECT_TRUE(screen->nextTalkBtn->interactable());
    // About 1.53 + 0.7 = 2.23 s after opening, roughly half of the typing that runs from 1.5 to
    // 2.9 s: some text, but not the whole line, and no arrow yet.
    Advance(0.7f);
    const std::string partway = Typed();
    EXPECT_FALSE(partway.empty());
    EXPECT_LT(partway.size(), Line(kFirstLine).size());
    EXPECT_FALSE(screen->nextTalkObj->activeSelf());
    Advance(static_cast<float>(opened + 2.93 - now));
    EXPECT_EQ(Typed(), Line(kFirstLine));
    // Another line follows: the arrow says so.
    EXPECT_TRUE(screen->nextTalkObj->activeSelf());
}

TEST_F(SceneDialogueTest, ATapCompletesTheLineTheNextTypesLineTwoAndTheLastClosesThePanel) {
    ASSERT_TRUE(screen->ShowTalk(1));
    // 2.0 s is 0.5 s into the typing, so the text is neither empty nor whole. The two assertions
    // below confirm that before the tap relies on it.
    Advance(2.0f);
    ASSERT_FALSE(Typed().empty());
    ASSERT_NE(Typed(), Line(kFirstLine));
    // While a line is typing, a tap fills in the rest and stays on that line; it takes a second
    // tap to move on.
    screen->OnNextTalkBtnClick();
    EXPECT_EQ(Typed(), Line(kFirstLine));
    EXPECT_TRUE(screen->nextTalkBtn->interactable());
    EXPECT_TRUE(screen->nextTalkObj->activeSelf());

    // Line two: one frame, then 0.5 s, then its typing.
    screen->OnNextTalkBtnClick();
    const double tapped = now;
    // The index moves within the tap itself, while the text follows later. The button is locked
    // again for that gap.
    EXPECT_EQ(screen->_curTalkIdx, 1);
    EXPECT_FALSE(screen->nextTalkBtn->interactable());
    Step();
    EXPECT_EQ(Typed(), "");
    EXPECT_EQ(Measured(), kSecondLine);
    // Typing is due at 0.01 + 0.5 = 0.51 s after the tap. 0.48 s is still before it, and the
    // further 0.08 s reaches 0.56 s, when the button is open again.
    Advance(static_cast<float>(tapped + 0.48 - now));
    EXPECT_EQ(Typed(), "");
    EXPECT_FALSE(screen->nextTalkObj->activeSelf());
    Advance(0.08f);
    EXPECT_TRUE(screen->nextTalkBtn->interactable());
    ASSERT_TRUE(StepUntilTyped(kSecondLine, 2.0f));
    EXPECT_NEAR(now - tapped, 0.01 + 0.5 + 1.4, 0.05);
    // The last line: no arrow.
    EXPECT_FALSE(screen->nextTalkObj->activeSelf());

    // After the last line a tap closes the panel; it is gone 0.75 s later.
    screen->OnNextTalkBtnClick();
    const double closed = now;
    // The finish clears the dialogue's id and index at once, but _talkAnimState stays 2 while the
    // panel animates out and returns to 0 when the panel is gone.
    EXPECT_TRUE(screen->_isFinished);
    EXPECT_EQ(screen->_curTalkId, -1);
    EXPECT_EQ(screen->_curTalkIdx, -1);
    EXPECT_EQ(screen->_talkAnimState, 2);
    Step();
    EXPECT_TRUE(PanelAnimIn("Back"));
    // The screen's own show animation resumes 0.6 s after the finish.
    Advance(static_cast<float>(closed + 0.58 - now));
    // 0.58 s and then 0.62 s after the finish, on either side of the 0.6 s resume. By the second
    // the zoom is already undone, although the panel is still up.
    EXPECT_EQ(screen->animState(), 0);
    Advance(0.04f);
    EXPECT_EQ(screen->animState(), 1);
    EXPECT_NEAR(sceneRoot->localScale().x, 1.0f, 1e-3f);
    Advance(static_cast<float>(closed + 0.73 - now));
    EXPECT_TRUE(PanelShown());
    Advance(0.04f);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(screen->_talkAnimState, 0);
    EXPECT_EQ(Measured(), "");
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(SceneDialogueTest, SkipDuringTheFirstLineClosesAtOnceAndStopsTheTyping) {
    ASSERT_TRUE(screen->ShowTalk(1));
    Advance(2.0f);
    ASSERT_FALSE(Typed().empty());
    screen->OnSkipTalkBtnClick();
    const double skipped = now;
    // Checked before any step: the skip itself empties the text, without waiting for the closing
    // animation.
    EXPECT_EQ(Typed(), "");
    Step();
    EXPECT_TRUE(PanelAnimIn("Back"));
    Advance(0.3f);
    EXPECT_EQ(Typed(), "");
    Advance(static_cast<float>(skipped + 0.77 - now));
    EXPECT_FALSE(PanelShown());
    EXPECT_NEAR(sceneRoot->localScale().x, 1.0f, 1e-3f);
    // Nothing types into the hidden panel afterwards.
    Advance(2.0f);
    // By now more than 4 s have passed since opening, well beyond the 2.9 s at which the first
    // line would have been whole, so a typing left running would have shown up.
    EXPECT_EQ(Typed(), "");
}

// However the buttons are pressed after the finish, no second finish is scheduled.
TEST_F(SceneDialogueTest, TheFinishRunsOnceWhateverIsPressedAfterIt) {
    struct Case {
        const char* name;
        bool endDialogue;
        // The values are applied in order. {false, true} presses next and then skip, both after
        // the skip that already finished the dialogue.
        std::vector<bool> presses;  // after the skip: true skip, false next
    };
    const Case cases[] = {
        {"opening, skip twice", false, {true}},
        {"opening, skip then next", false, {false}},
        {"opening, skip, next, skip", false, {false, true}},
        {"end, skip twice", true, {true}},
        {"end, skip then next", true, {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.endDialogue)
            screen->ShowEndTalk();
        else
            ASSERT_TRUE(screen->ShowTalk(1));
        Advance(2.0f);
        screen->OnSkipTalkBtnClick();
        // Counted after the first skip, so the tasks of the one legitimate finish are included. An
        // equal count after each further press means that press added no task.
        const size_t scheduled = Pending();
        for (bool skip : c.presses) {
            if (skip)
                screen->OnSkipTalkBtnClick();
            else
                screen->OnNextTalkBtnClick();
            EXPECT_EQ(Pending(), scheduled);
        }
        // Longer than the 0.75 s the panel takes to go, and than the 0.6 s after which an end
        // dialogue brings up the photograph.
        Advance(1.0f);
        EXPECT_FALSE(PanelShown());
        // The chapter's dialogue counts as shown; the next opening may run again.
        screen->_curTalkId = -1;
        // The end cases leave the photograph showing, so it is put away before the next case.
        screen->photographObj->SetActive(false);
    }
}

// A skip while the panel is still opening: the opening's show, zoom and typing do not follow.
TEST_F(SceneDialogueTest, ASkipBeforeThePanelHasOpenedLeavesTheSceneUnzoomed) {
    ASSERT_TRUE(screen->ShowTalk(1));
    // 0.3 s is inside the 0.7 s opening delay, so neither the show animation nor the zoom has
    // begun.
    Advance(0.3f);
    screen->OnSkipTalkBtnClick();
    // This reaches 2.8 s after opening, past the times when the show (0.7 s) and the typing (1.5
    // s) would have started.
    Advance(2.5f);
    EXPECT_FALSE(PanelShown());
    EXPECT_NEAR(sceneRoot->localScale().x, 1.0f, 1e-3f);
    EXPECT_FALSE(PanelAnimIn("Show"));
    EXPECT_EQ(Typed(), "");
}

TEST_F(SceneDialogueTest, ShowTalkAnswersFalseAndChangesNothingWithoutADialogueToOpen) {
    struct Case {
        const char* name;
        int chapter;
        bool openFirst;
    };
    const Case cases[] = {
        {"the chapter whose dialogue is open", 1, true},
        {"a chapter without lines", 4, false},
        {"a chapter without a row", 99, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.openFirst) {
            ASSERT_TRUE(screen->ShowTalk(c.chapter));
        }
        // The state is compared with a snapshot, not with fixed values, because what the first
        // case recorded is still there when the later ones run.
        const int recorded = GameDataManager::Instance().HadShowHelpSceneTalk();
        const int state = screen->_talkAnimState;
        const std::vector<std::string> lines = screen->_curTalks;
        const int idx = screen->_curTalkIdx;
        EXPECT_FALSE(screen->ShowTalk(c.chapter));
        EXPECT_EQ(GameDataManager::Instance().HadShowHelpSceneTalk(), recorded);
        EXPECT_EQ(screen->_talkAnimState, state);
        EXPECT_EQ(screen->_curTalks, lines);
        EXPECT_EQ(screen->_curTalkIdx, idx);
        // A refused call neither opens the panel nor closes one already open: it stays up in the
        // first case and hidden in the other two.
        EXPECT_EQ(PanelShown(), c.openFirst);
        screen->ResetTalks();
        screen->_curTalkId = -1;
    }
}

TEST_F(SceneDialogueTest, TheSpeakerPictureFadesInAtItsNativeSize) {
    ASSERT_TRUE(screen->ShowTalk(1));
    EXPECT_EQ(screen->roleImg->color().a, 0.0f);
    // The picture arrives some time after the panel opens, so the test waits up to 2 s for the
    // sprite. The fade is timed from that moment.
    ASSERT_TRUE(StepUntil([&] { return screen->roleImg->sprite() != nullptr; }, 2.0f));
    EXPECT_FLOAT_EQ(screen->roleImg->rectTransform()->sizeDelta().x, 256.0f);
    Advance(0.15f);
    EXPECT_FLOAT_EQ(screen->roleImg->color().a, 1.0f);
}

TEST_F(SceneDialogueTest, TheEndDialogueHandsOverToThePhotographBeforeThePanelHides) {
    screen->ShowEndTalk();
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(screen->_talkType, 2);
    EXPECT_EQ(screen->roleNameTxt->key(), "1100222");
    // The end dialogue measures its first line localized.
    EXPECT_EQ(Measured(), Line(kEndLine));
    ASSERT_TRUE(StepUntilTyped(kEndLine));
    // A single line: no arrow, and the next tap finishes.
    EXPECT_FALSE(screen->nextTalkObj->activeSelf());
    screen->OnNextTalkBtnClick();
    const double finished = now;
    EXPECT_EQ(screen->_curTalkIdx, -1);
    // The photograph is due 0.6 s after the finish and the panel hides at 0.75 s. At 0.62 s both
    // are therefore active, which is the overlap this test pins down.
    Advance(0.58f);
    EXPECT_FALSE(screen->photographObj->activeSelf());
    Advance(0.04f);
    EXPECT_TRUE(screen->photographObj->activeSelf());
    EXPECT_TRUE(PanelShown());
    Advance(static_cast<float>(finished + 0.77 - now));
    EXPECT_FALSE(PanelShown());
}

TEST_F(SceneDialogueTest, AnEndWithoutLinesGoesStraightToThePhotographAndOneWithoutARowStops) {
    SetChapter(4, 0, false);
    screen->ShowEndTalk();
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(screen->photographObj->activeSelf());
    // Hidden again so that the check after the second ShowEndTalk can tell whether that call
    // brought it back.
    screen->photographObj->SetActive(false);

    Progress().mCurrentHelpSceneId = 99;
    screen->ShowEndTalk();
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(screen->photographObj->activeSelf());
    // A fatal check, because errors[0] is read next and must exist.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("DecorationChapterCFG.getVo(99) == null"), std::string::npos) << errors[0];
    // Two calls but a single event: the chapter without lines reached the photograph, the one
    // without a row did not.
    EXPECT_EQ(analytics.SentNames(), std::vector<std::string>{"ShowPhotograph"});
}

TEST_F(SceneDialogueTest, ResetEmptiesTheDialogueAndFlattensTheSceneRoot) {
    OpenAndTypeFirstLine();
    screen->ResetTalks();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(screen->_curTalkIdx, -1);
    EXPECT_TRUE(screen->_curTalks.empty());
    EXPECT_EQ(screen->_talkAnimState, 0);
    EXPECT_EQ(Typed(), "");
    // Read without stepping, so the reset sets the scale at once and does not animate it. Z
    // becomes 0 while x and y return to 1.
    const engine::Vector3 scale = sceneRoot->localScale();
    EXPECT_FLOAT_EQ(scale.x, 1.0f);
    EXPECT_FLOAT_EQ(scale.y, 1.0f);
    EXPECT_FLOAT_EQ(scale.z, 0.0f);
}

// The bubbles of a scene: a talk point with its touch area, visible or not.
class SceneBubbleTest : public SceneScreenTest {
protected:
    // Builds one bubble under the scene root and registers it with the manager, in talkList for
    // the scene's order and in talkDic for lookup by id. The node is inactive while the component
    // is added and filled, so decorationid and clickBtn are in place before it can become active.
    HGSceneTalk* Bubble(int id, bool visible) {
        engine::RectTransform* node = RectNode(("Talk_" + std::to_string(id)).c_str(), sceneRoot, {200, 200});
        node->gameObject()->SetActive(false);
        auto* talk = node->gameObject()->AddComponent<HGSceneTalk>();
        talk->decorationid = id;
        talk->clickBtn = RectNode("TalkBtn", node, {200, 200})->gameObject()->AddComponent<HGSceneTalkButton>();
        node->gameObject()->SetActive(visible);
        manager->talkList.emplace_back(talk);
        manager->talkDic[id] = talk;
        return talk;
    }
};

TEST_F(SceneBubbleTest, TheFirstVisibleListedBubbleCommentsElseTheScenesFirst) {
    struct Case {
        const char* name;
        int decoration;
        std::vector<std::pair<int, bool>> bubbles;  // id, visible; in the scene's order
        int speaker;                                // id of the bubble that comments, 0 none
    };
    // 1002 lists the talk point 1090; 1003 lists 1090, then 1091.
    const Case cases[] = {
        {"listed bubble visible", 1002, {{5000, true}, {1090, true}}, 1090},
        {"hidden first, visible second", 1003, {{1090, false}, {1091, true}}, 1091},
        {"both visible: the first listed", 1003, {{1091, true}, {1090, true}}, 1090},
        {"listed ones hidden or missing: the scene's first", 1003, {{5000, false}, {1090, false}}, 5000},
        {"no comment configured", 1001, {{1090, true}}, 0},
        {"no bubbles at all", 1003, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Bubble() appends to both containers, so they are emptied first; otherwise the destroyed
        // bubbles of the previous case would still be found.
        manager->talkList.clear();
        manager->talkDic.clear();
        std::vector<HGSceneTalk*> made;
        for (auto [id, visible] : c.bubbles) made.push_back(Bubble(id, visible));
        screen->decorateManager = manager;
        screen->ShowBubbleTalk(c.decoration);
        // No bubble has the id 0, so a speaker of 0 requires every bubble made to stay silent.
        for (HGSceneTalk* talk : made) EXPECT_EQ(talk->isShowing, talk->decorationid == c.speaker) << talk->decorationid;
        for (HGSceneTalk* talk : made) engine::Destroy(talk->gameObject());
        Step();
    }
}

TEST_F(SceneBubbleTest, NoManagerNoComment) {
    // The bubble is visible and 1002 lists 1090, so the missing manager is what keeps it quiet.
    HGSceneTalk* talk = Bubble(1090, true);
    screen->decorateManager = nullptr;
    screen->ShowBubbleTalk(1002);
    EXPECT_FALSE(talk->isShowing);
}

TEST_F(SceneBubbleTest, ARandomVisibleBubbleTalksAndHiddenOnesNever) {
    // A fixed seed makes the sequence of picks repeatable, so the checks that both visible bubbles
    // get a turn do not vary between runs.
    RandomU::Seed(5);
    std::vector<int> taps(3, 0);
    const bool visible[] = {false, true, true};
    for (int i = 0; i < 3; ++i) {
        HGSceneTalk* talk = Bubble(6000 + i, visible[i]);
        // The tap is counted in place of the button's action. i is captured by value because the
        // loop variable is gone by the time the action runs.
        talk->clickBtn->clickAction = [&taps, i] { ++taps[static_cast<size_t>(i)]; };
    }
    screen->decorateManager = manager;
    for (int i = 0; i < 60; ++i) screen->RandomClickTalk();
    EXPECT_EQ(taps[0], 0);
    EXPECT_GT(taps[1], 0);
    EXPECT_GT(taps[2], 0);
    // The sum equals the number of calls, so each call tapped one visible bubble and none was lost
    // on the hidden one.
    EXPECT_EQ(taps[1] + taps[2], 60);

    // With every bubble hidden, one more call must return without tapping, leaving the total at
    // 60.
    for (const engine::Ref<HGSceneTalk>& talk : manager->talkList) talk->gameObject()->SetActive(false);
    screen->RandomClickTalk();
    EXPECT_EQ(taps[0] + taps[1] + taps[2], 60);
}

}  // namespace
}  // namespace tessavel::testing
