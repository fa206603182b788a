// The daily bonus's home button: its two marks by what waits, the unlock pop-up queued once, and
// the tap that opens the panel only with network.
#include <gtest/gtest.h>

#include "DailyBonusFixture.h"
#include "daily/bonus/FunctionBtnDailyBonus.h"
#include "gameui/FunctionUnlcokManager.h"
#include "gameui/HomeFeatureButtons.h"

namespace tessavel::testing {
namespace {

// Places the home button from its template and checks its marks, its unlock pop-up and its tap
// against a player position that each test sets through path. The unlock manager reads that
// position through a pointer and takes its levels from a small config written in SetUp. A test
// sets path.index before calling Place, because the button meets the unlock state as soon as it
// starts. Later changes to records or videos show after the button's own refresh.
class FunctionBtnDailyBonusTest : public DailyBonusFixture {
protected:
    // The config is written before the load that reads it, and the manager is reset first so that
    // no earlier levels remain. With these levels the button appears at 2 and unlocks at 3. The
    // load ends on a later frame, so frames are stepped until its callback has run.
    void SetUp() override {
        DailyBonusFixture::SetUp();
        WriteContent("Config/FunctionUnlock.txt", R"({"2": {"ShowLevel": 2, "UnlockLevel": 3}})");
        FunctionUnlcokManager::Instance().ResetForTests();
        FunctionUnlcokManager::Instance().SetMainPathIndex(&path);
        bool loaded = false;
        FunctionUnlcokManager::Instance().LoadConfig([&] { loaded = true; });
        ASSERT_TRUE(StepUntil([&] { return loaded; }));
        gdm().KeepGameData.SetHaveInternet(true);
    }
    // The manager was given the address of path, a member of this fixture, so it is reset before
    // the fixture goes away.
    void TearDown() override {
        FunctionUnlcokManager::Instance().ResetForTests();
        DailyBonusFixture::TearDown();
    }

    // Returns null when the template or the component is missing, which callers must check. The
    // stepped frame lets the new button start before a test looks at it.
    FunctionBtnDailyBonus* Place() {
        auto tpl = engine::AssetStore::Instance().Load<engine::Template>(
            HomeFeatureButtonKey(FunctionType::DailyBonus));
        EXPECT_TRUE(tpl);
        engine::GameObject* go = tpl ? tpl->Instantiate(canvas, false) : nullptr;
        frames_.Step(kFrame);
        return go ? go->GetComponent<FunctionBtnDailyBonus>() : nullptr;
    }
    // A missing child and an inactive one both give false, so a false result does not prove that
    // the mark exists.
    static bool Mark(FunctionBtnDailyBonus* b, const char* name) {
        engine::Transform* t = b->transform()->Find(name);
        return t && t->gameObject()->activeSelf();
    }

    TestMainPathIndex path{};
};

TEST_F(FunctionBtnDailyBonusTest, MarksFollowWhatWaits) {
    path.index = 5;
    // With the unlock already recorded, the cases below deal with the marks alone.
    flags().HaveShowDailyBonusIconUnlockAnim = true;
    FunctionBtnDailyBonus* b = Place();
    ASSERT_TRUE(b);
    // At most one mark shows, and waiting coins take the red point even when a slot and a video
    // are ready too. The video mark needs all three: coins collected, a slot left and a video.
    const struct {
        const char* name;
        bool coinsWait;
        int claimed;
        bool video;
        bool red, marker;
    } cases[] = {
        {"coins wait", true, 0, true, true, false},
        {"coins collected, slots and a video", false, 1, true, false, true},
        {"coins collected, no video", false, 1, false, false, false},
        {"coins collected, ladder done", false, 4, true, false, false},
        {"coins wait, ladder done", true, 4, false, true, false},
    };
    for (const auto& c : cases) {
        flags().DailyNextCollectionTime = c.coinsWait ? Now() : Now() + 1000;
        flags().DailyRvItemCount = c.claimed;
        videos.ready = c.video;
        Wait(1.0f);  // the button's own refresh, once a second
        EXPECT_EQ(Mark(b, "RedPoint"), c.red) << c.name;
        EXPECT_EQ(Mark(b, "VideoPoint"), c.marker) << c.name;
    }
}

// Position 2 meets ShowLevel but not UnlockLevel, so the button is visible while its marks and the
// pop-up must stay away, although a fresh record has coins waiting.
TEST_F(FunctionBtnDailyBonusTest, LockedShowsNoMarks) {
    path.index = 2;  // shown, not yet unlocked
    FunctionBtnDailyBonus* b = Place();
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->gameObject()->activeSelf());
    Wait(1.0f);
    EXPECT_FALSE(Mark(b, "RedPoint"));
    EXPECT_FALSE(Mark(b, "VideoPoint"));
    EXPECT_FALSE(PopQueueManager::Instance().HavePopType(PopType::DailyBonusUnlock));
}

TEST_F(FunctionBtnDailyBonusTest, UnlockPopUpIsQueuedOnce) {
    // Exactly the UnlockLevel, the first position at which the pop-up is due.
    path.index = 3;
    FunctionBtnDailyBonus* b = Place();
    ASSERT_TRUE(b);
    // Queueing does not record the unlock; the flag stays false until the event below.
    EXPECT_TRUE(PopQueueManager::Instance().HavePopType(PopType::DailyBonusUnlock));
    EXPECT_FALSE(flags().HaveShowDailyBonusIconUnlockAnim);
    // The home's unlock moment records it.
    EventManager::Instance().FireNameEvent(EventName::CheckFunctionBtnPlayUnlockAnim);
    // No frame is stepped after the event, so the handler must have set the flag within the call
    // itself.
    EXPECT_TRUE(flags().HaveShowDailyBonusIconUnlockAnim);
    PopQueueManager::Instance().RemovePopType(PopType::DailyBonusUnlock);
    // The queue was emptied by hand, so a pop-up found after this update could have come from
    // nowhere but a second queueing. The recorded flag must prevent it.
    b->UpdateShow();
    EXPECT_FALSE(PopQueueManager::Instance().HavePopType(PopType::DailyBonusUnlock));
    int unlocks = 0;
    for (const auto& s : analytics.sent()) unlocks += s.name == "daily_unlock";
    EXPECT_EQ(unlocks, 1);
}

TEST_F(FunctionBtnDailyBonusTest, TapOpensThePanelOnlyOnline) {
    path.index = 5;
    flags().HaveShowDailyBonusIconUnlockAnim = true;
    FunctionBtnDailyBonus* b = Place();
    ASSERT_TRUE(b);
    gdm().KeepGameData.SetHaveInternet(false);
    b->gameObject()->GetComponent<engine::Button>()->Press();
    // Gives a wrongly opened panel time to appear, so the check below is not passed merely by
    // looking too early.
    Wait(0.5f);
    EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow(dailybonus::kPanelName));
    gdm().KeepGameData.SetHaveInternet(true);
    b->gameObject()->GetComponent<engine::Button>()->Press();
    // The panel may take several frames to come up, so the test steps until it shows.
    EXPECT_TRUE(StepUntil([] { return UIManager::Instance().CheckPanelIsShow(dailybonus::kPanelName); }));
}

}  // namespace
}  // namespace tessavel::testing
