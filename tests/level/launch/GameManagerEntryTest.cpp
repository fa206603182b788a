// The builders' shared steps on the composed game: the wait for the level picture (arrived, late,
// damaged), the failed entry's way home, and the entry sequence from the in-level panel to
// "LoadingOver".
#include <filesystem>
#include <optional>
#include <vector>

#include "level/standin/LoadingStandIn.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/ManagerFrameDriver.h"
#include "framework/assets/TextureLoadManager.h"
#include "framework/ui/UIManager.h"
#include "level/launch/LaunchFixture.h"
#include "level/screen/GameUIPanel.h"
#include "level/session/LevelSession.h"

namespace tessavel::testing {
namespace {

// Steps the game manager's picture wait, failed entry and entry sequence through frames of the
// composed game and checks what each leaves behind. StartWait runs WaitForGameTexture as a
// coroutine, Within steps frames until it ends or the time is used up, and Wait joins the two. The
// level's WaitLoadBigTextureId is the state to watch: it holds the level's id while the picture
// file is awaited and -1 afterwards. MakeLevel has to come first, since it makes the level current
// and either gives it a picture or leaves GameTexture empty for the wait to fill.
class EntryTest : public LaunchTest {
protected:
    // Starts the shared picture wait on the bound behaviour.
    engine::RoutineHandle StartWait(LevelGameData& level, bool everyTenth, bool& arrived) {
        // The routine reports through `arrived` while later frames are stepped, so the caller's
        // flag has to outlive the run.
        return manager().BindBehaviour()->StartCoroutine(manager().WaitForGameTexture(level, everyTenth, arrived));
    }
    // Steps frames for at most `seconds`; whether the wait has ended by then.
    bool Within(const engine::RoutineHandle& run, float seconds) {
        // The end is tested before each step, so a routine that is already done costs no frame.
        const float step = 1.0f / 60.0f;
        for (float t = 0; t < seconds && !run.IsDone(); t += step) StepSeconds(step);
        return run.IsDone();
    }
    bool Wait(LevelGameData& level, bool everyTenth, float seconds, bool& arrived) {
        return Within(StartWait(level, everyTenth, arrived), seconds);
    }
};

TEST_F(EntryTest, APictureAlreadyInMemoryArrivesAtOnce) {
    LevelGameData* level = MakeLevel({}, Picture(64, 64));
    ASSERT_NE(level, nullptr);
    bool arrived = false;
    ASSERT_TRUE(Wait(*level, false, 0.1f, arrived));
    EXPECT_TRUE(arrived);
    EXPECT_EQ(level->WaitLoadBigTextureId, -1);
}

TEST_F(EntryTest, APictureFileOnDiskArrivesThroughTextureLoadSuccess) {
    WritePictureFile(900001, 128, 128);
    for (const bool everyTenth : {false, true}) {
        SCOPED_TRACE(everyTenth);
        LevelGameData* level = MakeLevel({});
        ASSERT_NE(level, nullptr);
        // No picture was given to MakeLevel, so the texture found after the wait has to come from
        // the file.
        ASSERT_FALSE(level->GameTexture);
        bool arrived = false;
        ASSERT_TRUE(Wait(*level, everyTenth, 5.0f, arrived));
        EXPECT_TRUE(arrived);
        ASSERT_TRUE(level->GameTexture);
        EXPECT_EQ(level->GameTexture->width(), 128);
        EXPECT_EQ(level->WaitLoadBigTextureId, -1);
    }
}

TEST_F(EntryTest, ADamagedPictureFileEndsTheWaitWithinTheLimitAndIsDeleted) {
    const std::string path = WriteDamagedPictureFile(900001);
    LevelGameData* level = MakeLevel({});
    ASSERT_NE(level, nullptr);
    // Starts true, so the false expected below has to be written by the wait itself.
    bool arrived = true;
    const engine::RoutineHandle run = StartWait(*level, true, arrived);
    EXPECT_FALSE(Within(run, 9.5f)) << "still waiting short of the limit";
    EXPECT_EQ(level->WaitLoadBigTextureId, 900001);
    // The same run goes on from 9.5 seconds, so the two calls together place its end between 9.5
    // and 10.5 seconds of game time.
    ASSERT_TRUE(Within(run, 1.0f));
    EXPECT_FALSE(arrived);
    EXPECT_FALSE(std::filesystem::exists(path)) << "the next entry downloads it again";
    EXPECT_EQ(level->WaitLoadBigTextureId, -1);
}

// A good picture whose load is still queued when the limit passes (frames ran ahead of the
// worker's decode) is waited for, arrives once the load goes on, and its file stays.
TEST_F(EntryTest, APictureStillLoadingAtTheLimitIsWaitedForAndItsFileKept) {
    const std::string path = WritePictureFile(900001, 128, 128);
    // The texture cache's frame step held: the picture's load stays in its queue.
    struct HeldLoads {
        // An empty step replaces the real one, so frames pass without the cache working on its
        // queue.
        HeldLoads() { ManagerFrameDriver::Instance().SetStep(ManagerSlot::TextureLoadManager, [] {}); }
        // The real step comes back on destruction, also when a failed ASSERT leaves the test
        // early.
        ~HeldLoads() { TextureLoadManager::AddFrameStep(); }
    };
    // Held before the wait starts, so that no frame can take the load off the queue; the optional
    // lets reset() release it in mid-test.
    auto held = std::make_optional<HeldLoads>();
    LevelGameData* level = MakeLevel({});
    ASSERT_NE(level, nullptr);
    bool arrived = false;
    const engine::RoutineHandle run = StartWait(*level, false, arrived);
    // 11 seconds is past the 10.5 by which a damaged file has ended its wait, so running out of
    // time alone does not end this one.
    EXPECT_FALSE(Within(run, 11.0f)) << "the limit passed with the picture still queued";
    EXPECT_TRUE(std::filesystem::exists(path));
    held.reset();
    ASSERT_TRUE(Within(run, 2.0f));
    EXPECT_TRUE(arrived);
    ASSERT_TRUE(level->GameTexture);
    EXPECT_EQ(level->GameTexture->width(), 128);
    EXPECT_EQ(level->WaitLoadBigTextureId, -1);
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(EntryTest, ALevelTornDownWhileWaitingEndsTheWaitWithoutTouchingIt) {
    LevelGameData* level = MakeLevel({});
    ASSERT_NE(level, nullptr);
    bool arrived = true;
    const engine::RoutineHandle run = StartWait(*level, false, arrived);
    StepSeconds(0.2f);
    // The session owns the level, so `level` must not be used from here on; the checks read the
    // run and the flag.
    LevelSession::Instance().Clear();
    StepSeconds(0.2f);
    EXPECT_TRUE(run.IsDone());
    EXPECT_FALSE(arrived);
}

TEST_F(EntryTest, TextureLoadSuccessOfAnotherFileLeavesTheWaitAlone) {
    LevelGameData* level = MakeLevel({});
    ASSERT_NE(level, nullptr);
    level->WaitLoadBigTextureId = 900001;
    WritePictureFile(900001, 64, 64);
    // No routine is running, so these two events are what could change the id set above. This one
    // has the right id but the little picture's path (`true` asks for the little one); the next is
    // the big picture of another id.
    EventManager::Instance().FireObjectEvent(EventName::TextureLoadSuccess,
                                             FileConfig::GetLevelImagePersistentPath(900001, true));
    EventManager::Instance().FireObjectEvent(EventName::TextureLoadSuccess,
                                             FileConfig::GetLevelImagePersistentPath(900003, false));
    EXPECT_EQ(level->WaitLoadBigTextureId, 900001);
}

TEST_F(EntryTest, AFailedEntryIsLoggedAndGoesHomeWithTheTipWhenThePictureIsAtFault) {
    for (const bool picture : {false, true}) {
        SCOPED_TRACE(picture);
        ASSERT_NE(MakeLevel({}, Picture(64, 64)), nullptr);
        UIManager::Instance().ShowPanel(LevelSession::kLoadingPanel, {}, false);
        tips_.networkTips = 0;
        errors.clear();
        manager().FailEnter("the test's reason", picture);
        EXPECT_TRUE(LoggedError("the test's reason"));
        EXPECT_EQ(tips_.networkTips, picture ? 1 : 0);
        StepSeconds(0.5f);
        EXPECT_NE(UIManager::Instance().FindPanel(LevelSession::kLoadingPanel), nullptr) << "the tip shows first";
        // Two seconds in all since the failure: the loading panel was still there at 0.5 and has
        // to be gone, with the level cleared, by 2.0.
        StepSeconds(1.5f);
        EXPECT_EQ(UIManager::Instance().FindPanel(LevelSession::kLoadingPanel), nullptr);
        EXPECT_NE(UIManager::Instance().FindPanel(LevelSession::kHomePanel), nullptr);
        EXPECT_EQ(CurrentLevelGameData(), nullptr);
    }
}

// What the entry sequence reports, in order.
struct EntryEvents {
    std::vector<int> progress;
    // Empty until the event comes, which keeps "not sent" apart from "sent with false".
    std::optional<bool> loadingOver;
    int boxAnims = 0;
};

TEST_F(EntryTest, TheEntrySequenceMarksTheLevelStartedAndEndsInLoadingOver) {
    const struct {
        const char* name;
        LevelType list;
        bool needShowAd;
        std::int64_t totalTime;
        std::optional<std::string> type;
    } cases[] = {
        {"a gallery picture", LevelType::Others, true, 0, std::nullopt},
        {"a photo, played before", LevelType::MyPhoto, false, 5000, "photo"},
        {"a collection picture", LevelType::Collections, false, 0, "collection"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EntryEvents seen;
        auto progress = EventManager::ValueHandler<int>::From([&](const int& p) { seen.progress.push_back(p); });
        auto over = EventManager::ValueHandler<bool>::From([&](const bool& ad) { seen.loadingOver = ad; });
        // Fired right after the level start has disarmed the automatic hint.
        std::optional<bool> hintArmedAtStart;
        auto box = EventManager::Handler::From([&](const EventObject&) {
            ++seen.boxAnims;
            if (const LevelGameData* current = CurrentLevelGameData()) hintArmedAtStart = current->CanAutoHint;
        });
        EventManager& events = EventManager::Instance();
        events.RegisterEvent<int>(EventName::UpdateLoadingProgress, progress);
        events.RegisterEvent<bool>(EventName::LoadingOver, over);
        events.RegisterEvent(EventName::PieceBoxInAnim, box);
        // The photo case leaves this true, so it is set back before the collection case checks for
        // false.
        gdm().KeepGameData.EnterPhotoLevel = false;
        ComposedAnalytics().Clear();

        LevelGameData* level = MakeLevel({.id = 900001, .levelType = c.list}, Picture(64, 64));
        ASSERT_NE(level, nullptr);
        level->LevelGameSaveData->TotalTime = c.totalTime;
        // Armed beforehand, so that the false seen in the box handler shows that the level start
        // cleared it.
        level->CanAutoHint = true;
        manager().OpenGamePanel(c.needShowAd);
        ASSERT_TRUE(StepUntil([&] { return seen.loadingOver.has_value(); }));
        // The handlers capture this pass's `seen` by reference, so they have to be off before it
        // goes out of scope.
        events.UnRegisterEvent<int>(EventName::UpdateLoadingProgress, progress);
        events.UnRegisterEvent<bool>(EventName::LoadingOver, over);
        events.UnRegisterEvent(EventName::PieceBoxInAnim, box);

        EXPECT_EQ(*seen.loadingOver, c.needShowAd);
        ASSERT_FALSE(seen.progress.empty());
        EXPECT_EQ(seen.progress.front(), 8);
        EXPECT_EQ(seen.boxAnims, 1) << "the first path level has not been won";
        ASSERT_EQ(CurrentLevelGameData(), level);
        EXPECT_EQ(level->LevelGameSaveData->LevelState, int(LevelState::InProgress));
        EXPECT_EQ(hintArmedAtStart, std::optional<bool>(false)) << "the level start disarms the automatic hint";
        // The screen's idle check has armed it afresh since, its check still to come.
        auto* screen = dynamic_cast<GameScreenPanel*>(UIManager::Instance().FindPanel(GameUIPanel::kPanelName));
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(level->CanAutoHint);
        EXPECT_TRUE(screen->autoHintPending());
        EXPECT_EQ(level->CanRecordTime, c.totalTime > 0);
        EXPECT_EQ(gdm().KeepGameData.EnterPhotoLevel, c.list == LevelType::MyPhoto);
        const EventParameters open = LastEvent("puzzle_open");
        // count() guards at(), which would throw on a missing key; a missing parameter shows as a
        // plain mismatch instead.
        EXPECT_EQ(open.count("pieces_num") ? open.at("pieces_num") : "", "36");
        EXPECT_EQ(open.count("type") ? std::optional<std::string>(open.at("type")) : std::nullopt, c.type);
        EXPECT_NE(UIManager::Instance().FindPanel(GameUIPanel::kPanelName), nullptr);
        // The screen goes before the level it shows, and the frames after that let the removal
        // settle before the next case.
        UIManager::Instance().RemovePanel(GameUIPanel::kPanelName, {}, false);
        LevelSession::Instance().Clear();
        StepSeconds(0.1f);
    }
}

}  // namespace
}  // namespace tessavel::testing
