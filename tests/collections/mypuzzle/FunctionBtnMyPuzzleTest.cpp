// The library's home button: its red point rule, the photo unlock queued (with its analytics) on
// every refresh while unseen, the first opening recorded, a tap without network opening nothing,
// "EnterMyPuzzlePanel" opening the library at once on Photos after a photo level, and the photo
// guide that hands the panel its second step.
#include <gtest/gtest.h>

#include <algorithm>

#include "MyPuzzleFixture.h"
#include "collections/mypuzzle/FunctionBtnMyPuzzle.h"
#include "framework/ui/PopQueueManager.h"
#include "gameui/HomeFeatureButtons.h"

namespace tessavel::testing {
namespace {

// The tests set the saved flags before they call Place, because the button already acts on them
// while it starts: pop-ups and analytics are checked straight after it returns.
class FunctionBtnMyPuzzleTest : public MyPuzzleFixture {
protected:
    // Puts a fresh button on the canvas and steps one frame so that its start-up work has run. The
    // result is null when the template is missing or carries no such component, so callers assert
    // on it before use.
    FunctionBtnMyPuzzle* Place() {
        auto tpl = engine::AssetStore::Instance().Load<engine::Template>(
            HomeFeatureButtonKey(FunctionType::MyPuzzle));
        EXPECT_TRUE(tpl);
        engine::GameObject* go = tpl ? tpl->Instantiate(canvas, false) : nullptr;
        frames_.Step(kFrame);
        return go ? go->GetComponent<FunctionBtnMyPuzzle>() : nullptr;
    }
    // Reads the child's own active flag, whatever its parents' state. A button with no child
    // called RedPoint counts as unlit.
    static bool RedPoint(FunctionBtnMyPuzzle* b) {
        engine::Transform* t = b->transform()->Find("RedPoint");
        return t && t->gameObject()->activeSelf();
    }
    // Counts over everything the analytics have kept so far, not since the last call, so expected
    // numbers add up across the buttons placed in one test.
    int Sends(const std::string& name) const {
        return int(std::count_if(analytics.sent().begin(), analytics.sent().end(),
                                 [&](const KeptAnalytics::Sent& s) { return s.name == name; }));
    }
};

TEST_F(FunctionBtnMyPuzzleTest, RedPointShowsWhileSomethingNewWaits) {
    struct Case {
        const char* what;
        bool entered, photosSeen, newCollection, newGallery;
        int pathIndex;
        bool red;
    };
    // The second row is the unlit baseline, and the other lit rows each change one flag from it.
    // The two unseen photo rows differ only in the path index: at 12 the point lights, at 11 it
    // stays dark.
    const Case cases[] = {
        {"never opened, whatever else", false, true, false, false, 12, true},
        {"all seen", true, true, false, false, 12, false},
        {"the photo unlock unseen", true, false, false, false, 12, true},
        {"the photo unlock unseen but still locked", true, false, false, false, 11, false},
        {"a new collection", true, true, true, false, 12, true},
        {"a new gallery picture", true, true, false, true, 12, true},
    };
    for (const Case& c : cases) {
        path.index = c.pathIndex;
        flags().HaveEnterMyPuzzle = c.entered;
        flags().PhotosHaveUnlock = c.photosSeen;
        flags().HaveGetNewCollection = c.newCollection;
        flags().HaveGetNewGallery = c.newGallery;
        // Held true in every row so that the icon's own unlock is never pending and cannot affect
        // the result.
        flags().HaveShowMyPuzzleIconUnlockAnim = true;
        FunctionBtnMyPuzzle* b = Place();
        ASSERT_TRUE(b);
        b->UpdateRedPoint();
        EXPECT_EQ(RedPoint(b), c.red) << c.what;
        // The old button goes before the next row changes the flags, so only one button at a time
        // exists to react to them.
        engine::DestroyImmediate(b->gameObject());
    }
}

TEST_F(FunctionBtnMyPuzzleTest, UnlockPopUpsAreQueuedAndTheFirstOpeningIsRecorded) {
    // With all three flags down, both the library's unlock and the photo unlock are still owed, so
    // one placement has to queue the two pop-ups.
    flags().HaveEnterMyPuzzle = false;
    flags().HaveShowMyPuzzleIconUnlockAnim = false;
    flags().PhotosHaveUnlock = false;
    FunctionBtnMyPuzzle* b = Place();
    ASSERT_TRUE(b);
    EXPECT_TRUE(PopQueueManager::Instance().HavePopType(PopType::MyPuzzleUnlock));
    EXPECT_TRUE(PopQueueManager::Instance().HavePopType(PopType::PhotoUnlock));
    EXPECT_TRUE(flags().HaveShowMyPuzzleIconUnlockAnim) << "the unlock look is recorded";
    EXPECT_EQ(Sends("photo_unlock"), 1);
    EXPECT_EQ(Sends("photo_passguide"), 1);
    engine::DestroyImmediate(b->gameObject());
    // The first placement recorded the icon's unlock, but nothing has marked the photo unlock as
    // seen. The second button therefore sends its event again and the running count goes from 1 to
    // 2.
    b = Place();
    EXPECT_EQ(Sends("photo_unlock"), 2) << "every refresh while the photo unlock is unseen";

    // Offline: the network tip, no panel.
    gdm().KeepGameData.SetHaveInternet(false);
    b->ButtonClick();
    Wait(0.5f);
    EXPECT_FALSE(Open(mypuzzle::kPanelName));
    // The opening is recorded only when the tap gets through, so a refused tap leaves the flag
    // down for the online tap below.
    EXPECT_FALSE(flags().HaveEnterMyPuzzle);

    gdm().KeepGameData.SetHaveInternet(true);
    // Taken just before the tap, since the steps above may already have raised the count; only the
    // increase matters.
    const int asked = myPuzzleRedPoints;
    b->ButtonClick();
    Wait(0.5f);
    EXPECT_TRUE(Open(mypuzzle::kPanelName));
    EXPECT_TRUE(flags().HaveEnterMyPuzzle);
    EXPECT_GT(myPuzzleRedPoints, asked) << "the button re-checks its red point";
}

TEST_F(FunctionBtnMyPuzzleTest, BackFromAPhotoLevelTheLibraryOpensAtOnceOnPhotos) {
    flags().PhotosHaveUnlock = true;
    flags().HaveShowMyPuzzleIconUnlockAnim = true;
    FunctionBtnMyPuzzle* b = Place();
    ASSERT_TRUE(b);
    // Raised before the event, because the panel opens while the event is being handled and has to
    // find the flag set.
    gdm().KeepGameData.EnterPhotoLevel = true;
    EventManager::Instance().FireNameEvent(EventName::EnterMyPuzzlePanel);
    // No frame passes between the event and this lookup, so a panel that needed frames to appear
    // would not be found. The cast also gives null for a panel of another type.
    auto* panel = dynamic_cast<MyPuzzleUIPanel*>(UIManager::Instance().FindPanel(mypuzzle::kPanelName));
    ASSERT_TRUE(panel) << "shown at once, without its effect";
    Wait(0.1f);
    EXPECT_EQ(panel->currentTab(), PuzzleType::Photos);
    // The flag is used up by this opening.
    EXPECT_FALSE(gdm().KeepGameData.EnterPhotoLevel);
    EXPECT_FALSE(b->photoUnlocked());
}

TEST_F(FunctionBtnMyPuzzleTest, ThePhotoGuideLeadsToPhotosWithStepTwo) {
    flags().PhotosHaveUnlock = false;
    flags().HaveShowMyPuzzleIconUnlockAnim = true;
    FunctionBtnMyPuzzle* b = Place();
    ASSERT_TRUE(b);
    // The event only prepares the button: it marks the guide as running and raises the same flag
    // the previous test sets by hand. The panel comes with the tap, which carries both on to it.
    EventManager::Instance().FireNameEvent(EventName::ShowPhotoUnlockGuide);
    EXPECT_TRUE(b->photoUnlocked());
    EXPECT_TRUE(gdm().KeepGameData.EnterPhotoLevel);
    b->ButtonClick();
    // Leaves time for the panel to open and for the guide's second step to reach it, as the pulse
    // checked last depends on both.
    Wait(1.0f);
    auto* panel = dynamic_cast<MyPuzzleUIPanel*>(UIManager::Instance().FindPanel(mypuzzle::kPanelName));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->currentTab(), PuzzleType::Photos);
    EXPECT_FALSE(b->photoUnlocked()) << "used by this opening";
    EXPECT_TRUE(panel->bubblePlaying()) << "step 2 pulses the create button";
}

}  // namespace
}  // namespace tessavel::testing
