// The stage board's page and its cells: the tap rules, the covers and pictures, the polaroid, the
// speed tables, the slide-in and the suggested cell; the award cell's claimed mark.
#include <gtest/gtest.h>

#include <optional>

#include "CompBoardCellsFixture.h"
#include "engine/anim/SkeletonData.h"
#include "engine/text/Text.h"
#include "level/session/LevelSession.h"

namespace tessavel::testing {
namespace {

// The tests look only at animation names and speeds, so the animations carry empty data. One
// skeleton can be shared by all nine cells.
std::shared_ptr<engine::SkeletonData> CellSkeleton() {
    auto skeleton = std::make_shared<engine::SkeletonData>();
    for (const char* name : {"idle", "idle2", "Shake1", "Shake2"}) skeleton->animations.push_back({name, 1.0f, false, {}, {}, {}});
    return skeleton;
}

// Listens to what a tap on a cell sends on.
struct CellTapEvents {
    // The handlers capture this, so the object has to stay where it was built while registered;
    // the destructor takes both out again.
    CellTapEvents() {
        onStart = EventManager::ValueHandler<StartCheckData>::From([this](const StartCheckData& d) { started = d; });
        onNotice = EventManager::ValueHandler<CompShowCompleteLevelData>::From(
            [this](const CompShowCompleteLevelData& d) { notice = d; });
        EventManager::Instance().RegisterEvent<StartCheckData>(EventName::StartCheck, onStart);
        EventManager::Instance().RegisterEvent<CompShowCompleteLevelData>(CompSubItem::kCompleteNoticeEvent, onNotice);
    }
    ~CellTapEvents() {
        EventManager::Instance().UnRegisterEvent<StartCheckData>(EventName::StartCheck, onStart);
        EventManager::Instance().UnRegisterEvent<CompShowCompleteLevelData>(CompSubItem::kCompleteNoticeEvent, onNotice);
    }
    // Empty means the event hasn't arrived. Tests reset both values between taps, as a later event
    // would simply overwrite an earlier one.
    std::optional<StartCheckData> started;
    std::optional<CompShowCompleteLevelData> notice;
    // Kept as members because unregistering takes the same handlers that were registered.
    EventManager::ValueHandler<StartCheckData> onStart;
    EventManager::ValueHandler<CompShowCompleteLevelData> onNotice;
};

TEST_F(CompBoardCellsTest, ATapEntersOnlyTheFirstOpenLevelAndAWonCellOpensItsNotice) {
    // StartRun asserts inside itself, and a fatal failure there only leaves the helper. This
    // wrapper ends the test as well.
    ASSERT_NO_FATAL_FAILURE(StartRun(40, 0));
    WinFirst(2);
    CompItem* page = MakePage();
    ASSERT_TRUE(page);
    Frames(1);
    const std::vector<int>& stage = manager().GetAllLevels().back();
    CellTapEvents events;

    // Each case expects exactly one of the three results: a tip, entry into the level or the
    // notice.
    struct Case {
        int cell;
        bool tip, enters, notice;
    };
    // Cells 0 and 1 are won, cell 2 is the first open one.
    for (const Case c : {Case{4, true, false, false}, Case{8, true, false, false}, Case{2, false, true, false},
                         Case{1, false, false, true}, Case{0, false, false, true}}) {
        SCOPED_TRACE(c.cell);
        tips_.tips.clear();
        events.started.reset();
        events.notice.reset();
        // Closes whatever the previous tap opened, so every case starts with neither panel on
        // screen.
        UIManager::Instance().RemovePanel(LevelSession::kLoadingPanel, {}, false);
        UIManager::Instance().RemovePanel(CompSubItem::kCompleteNoticePanel, {}, false);
        Frames(2);
        page->cell(c.cell)->OnClick();
        // Half a second, enough for what the tap sets off to arrive.
        Frames(30);
        // An assert, because the first tip is read right after it.
        ASSERT_EQ(tips_.tips.size(), c.tip ? 1u : 0u);
        if (c.tip) {
            EXPECT_EQ(tips_.tips[0].first, 2000050);
            EXPECT_EQ(tips_.tips[0].second, TipShowTime::Middle);
        }
        EXPECT_EQ(events.started.has_value(), c.enters);
        if (c.enters) {
            // Only the tap on cell 2 enters, so the expected id is fixed.
            EXPECT_EQ(events.started->LevelId, stage[2]);
            // The row of the loop table the level sits on (loop 0, row 2).
            EXPECT_EQ(int(events.started->ActivityLevelType), RowOf(2).ActivityLevelType);
            // RowOf(2) gives type 20, as position 2 is even, and difficulty 2 % 7 - 2 = 0.
            EXPECT_EQ(int(events.started->LevelDifficultyType), RowOf(2).LevelDifficulty);
        }
        EXPECT_EQ(events.notice.has_value(), c.notice);
        if (c.notice) {
            EXPECT_EQ(events.notice->LevelId, stage[size_t(c.cell)]);
            // The notice carries the tapped cell's world position, so it differs from cell to
            // cell.
            const engine::Vector3 where = page->cell(c.cell)->transform()->position();
            EXPECT_FLOAT_EQ(events.notice->Position.x, where.x);
            EXPECT_FLOAT_EQ(events.notice->Position.y, where.y);
        }
    }
}

TEST_F(CompBoardCellsTest, CoversFollowTheLevelStateAndAnUnstartedLevelLoadsNoPicture) {
    ASSERT_NO_FATAL_FAILURE(StartRun(40, 0));
    const std::vector<int>& stage = manager().GetAllLevels().back();
    // Three states side by side before the page is made: cell 0 won, cell 1 started, cell 2
    // untouched.
    Win(stage[0]);
    Start(stage[1]);
    // Both pictures are already on the device, so these cells need no download.
    for (int i : {0, 1}) WriteLittlePicture(stage[size_t(i)]);
    CompItem* page = MakePage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(StepUntil([&] { return page->cell(0)->pictureShown() && page->cell(1)->pictureShown(); }));
    struct Case {
        int cell;
        bool inProgress, notStarted, picture;
    };
    for (const Case c : {Case{0, false, false, true}, Case{1, true, false, true}, Case{2, false, true, false}}) {
        SCOPED_TRACE(c.cell);
        CompSubItem* cell = page->cell(c.cell);
        EXPECT_EQ(cell->_inProgressCover->activeSelf(), c.inProgress);
        EXPECT_EQ(cell->_notStartCover->activeSelf(), c.notStarted);
        EXPECT_EQ(cell->pictureShown(), c.picture);
        EXPECT_FALSE(cell->spinning());
    }
    // A cell waiting for its picture shows the full veil and a spinner, as the next test checks.
    // No veil and no spinner here means that nothing was asked for.
    EXPECT_EQ(page->cell(2)->_bgDarkCanvasGroup->alpha(), 0.0f);
}

TEST_F(CompBoardCellsTest, TheSamePictureArrivingTwiceFadesTheVeilOnce) {
    ASSERT_NO_FATAL_FAILURE(StartRun(40, 0));
    const int id = manager().GetAllLevels().back()[0];
    // Won before the page is made, because an unstarted level would not ask for its picture at
    // all.
    Win(id);
    CompItem* page = MakePage();
    ASSERT_TRUE(page);
    CompSubItem* cell = page->cell(0);
    // Not on the device yet: the veil and a spinner.
    EXPECT_FALSE(cell->pictureShown());
    EXPECT_TRUE(cell->spinning());
    EXPECT_EQ(cell->_bgDarkCanvasGroup->alpha(), 1.0f);

    // The file has to be in place before the event, since the event only names the path and the
    // cell then loads from it.
    WriteLittlePicture(id);
    const std::string path = FileConfig::GetLevelImagePersistentPath(id, true);
    EventManager::Instance().FireObjectEvent(EventName::TextureLoadSuccess, EventObject(path));
    ASSERT_TRUE(StepUntil([&] { return cell->pictureShown(); }));
    EXPECT_FALSE(cell->spinning());
    // 40 frames are about 0.67 s, by which time the fade is over.
    Frames(40);
    EXPECT_EQ(cell->_bgDarkCanvasGroup->alpha(), 0.0f);

    // The event is sent again with the picture already shown. Two frames are few on purpose: a
    // fade started afresh would still be visible then, while after 40 it would have ended
    // unnoticed.
    EventManager::Instance().FireObjectEvent(EventName::TextureLoadSuccess, EventObject(path));
    Frames(2);
    EXPECT_EQ(cell->_bgDarkCanvasGroup->alpha(), 0.0f);
    // Another level's picture leaves the cell alone.
    EventManager::Instance().FireObjectEvent(EventName::TextureLoadSuccess,
                                       EventObject(FileConfig::GetLevelImagePersistentPath(id + 1, true)));
    Frames(2);
    EXPECT_EQ(cell->_bgDarkCanvasGroup->alpha(), 0.0f);
}

TEST_F(CompBoardCellsTest, ShakeAndIdleSpeedsFollowTheCellPosition) {
    ASSERT_NO_FATAL_FAILURE(StartRun(40, 0));
    CompItem* page = MakePage();
    ASSERT_TRUE(page);
    auto skeleton = CellSkeleton();
    // The skeleton has to be set before anything is played, as the tracks read below come from it.
    for (int i = 0; i < 9; ++i) page->cell(i)->_spineAnim->SetSkeletonData(skeleton);

    // Expected speeds by cell index, written out and not computed: cell 5 shakes at 0.8 but idles
    // at 1.0.
    const float shake[9] = {1.0f, 0.8f, 0.9f, 0.9f, 1.0f, 0.8f, 1.0f, 0.8f, 0.9f};
    const float idle[9] = {1.0f, 0.8f, 0.6f, 0.6f, 0.8f, 1.0f, 1.0f, 0.8f, 0.6f};
    // The speeds pointer refers to one of the two arrays above, and randomAfter is what
    // useRandomTimeScale should say once play has run.
    struct Case {
        const char* what;
        std::function<void()> play;
        const float* speeds;
        const char* animation;
        bool randomAfter;
    };
    // The flag of PlayInAnim chooses the animation, Shake1 for false and Shake2 for true; the
    // speeds are the same for both.
    for (const Case& c : {Case{"shake right", [&] { page->PlayInAnim(false); }, shake, "Shake1", false},
                          Case{"shake left", [&] { page->PlayInAnim(true); }, shake, "Shake2", false},
                          Case{"idle", [&] { page->PlayIdleAnim(); }, idle, "idle", true}}) {
        SCOPED_TRACE(c.what);
        c.play();
        for (int i = 0; i < 9; ++i) {
            CompSubItem* cell = page->cell(i);
            EXPECT_FLOAT_EQ(cell->_spineAnim->timeScale(), c.speeds[i]) << "cell " << i;
            const auto track = cell->_spineAnim->AnimationState().GetCurrent(0);
            // The track is dereferenced next, so a cell that plays nothing has to stop the test
            // here.
            ASSERT_TRUE(track);
            EXPECT_EQ(track->animationName(), c.animation);
            EXPECT_EQ(cell->useRandomTimeScale(), c.randomAfter);
        }
    }
}

TEST_F(CompBoardCellsTest, TheIdleReschedulesItselfAfterTheShakeAtSpeedOne) {
    ASSERT_NO_FATAL_FAILURE(StartRun(40, 0));
    CompItem* page = MakePage();
    ASSERT_TRUE(page);
    auto skeleton = CellSkeleton();
    CompSubItem* cell = page->cell(1);  // shake speed 0.8
    cell->_spineAnim->SetSkeletonData(skeleton);
    cell->PlayInAnim(false, 0.8f);
    // The idle follows 3.333 / 0.8 s later, not sooner.
    for (int i = 0; i < 240; ++i) frames_.Step(1.0f / 60);
    // 240 frames are 4.0 s, just short of the 4.17 s that 3.333 / 0.8 gives.
    EXPECT_EQ(cell->_spineAnim->AnimationState().GetCurrent(0)->animationName(), "Shake1");
    // 264 frames in all are 4.4 s, past the change to the idle.
    for (int i = 0; i < 24; ++i) frames_.Step(1.0f / 60);
    EXPECT_EQ(cell->_spineAnim->AnimationState().GetCurrent(0)->animationName(), "idle");
    // The shake's 0.8 must not carry over into the idle.
    EXPECT_FLOAT_EQ(cell->_spineAnim->timeScale(), 1.0f);
    // The next idle is already pending, so the cell goes on by itself.
    EXPECT_TRUE(cell->IsInvoking(CompSubItem::kIdleInvoke));
}

TEST_F(CompBoardCellsTest, TheSuggestedCellIsTheFirstStartedElseTheFirstUnstartedElseNone) {
    ASSERT_NO_FATAL_FAILURE(StartRun(40, 0));
    // A copy, because a second run is started further down and replaces the manager's stages.
    const std::vector<int> stage = manager().GetAllLevels().back();
    CompItem* page = MakePage();
    ASSERT_TRUE(page);
    Frames(1);
    auto at = [&](int i) { return page->cell(i)->transform()->position(); };
    // Exact comparison is fine, as both sides are read from the same cell's transform. Depth is
    // left out.
    auto same = [](engine::Vector3 a, engine::Vector3 b) { return a.x == b.x && a.y == b.y; };

    // Nothing is won or started yet, so the first unstarted level is the one in cell 0.
    EXPECT_TRUE(same(page->GetSuggestItemPosition(), at(0)));
    Win(stage[0]);
    Win(stage[1]);
    // The page isn't told about the wins; the suggestion follows the level records as they are at
    // the time of the call.
    EXPECT_TRUE(same(page->GetSuggestItemPosition(), at(2)));
    // A started level comes before an earlier unstarted one.
    Start(stage[5]);
    EXPECT_TRUE(same(page->GetSuggestItemPosition(), at(5)));
    // If both cells stood in the same place, the check above would prove nothing.
    EXPECT_FALSE(same(at(5), at(2)));

    // Every level won: no suggestion.
    ASSERT_NO_FATAL_FAILURE(StartRun(40, 9));
    // The second run starts at row 9, so its levels carry none of the wins recorded above.
    CompItem* done = MakePage();
    ASSERT_TRUE(done);
    for (int id : manager().GetAllLevels().back()) Win(id);
    // No suggestion is reported as a zero vector, so its squared length is compared with a tiny
    // bound.
    const engine::Vector3 none = done->GetSuggestItemPosition();
    EXPECT_LT(none.x * none.x + none.y * none.y + none.z * none.z, 1e-10f);
    // The first page still answers with its first cell, even though that level was won long ago.
    EXPECT_TRUE(same(page->GetFirstItemPosition(), at(0)));
}

TEST_F(CompBoardCellsTest, ThePolaroidPlaysOnTheCellOfTheWonLevelThenCallsBack) {
    ASSERT_NO_FATAL_FAILURE(StartRun(40, 0));
    const std::vector<int> stage = manager().GetAllLevels().back();
    CompItem* page = MakePage();
    ASSERT_TRUE(page);
    int called = 0;
    // The page finds the cell by level id: the fifth id of the stage belongs to cell 4.
    page->ShowPolariodAnim(stage[4], [&] { ++called; });
    // No frame has been stepped yet, so the sound has to start within the call itself.
    ASSERT_EQ(sounds_.played.size(), 1u);
    EXPECT_EQ(sounds_.played[0], CompSubItem::kCameraSound);
    CompSubItem* cell = page->cell(4);
    Frames(9);  // 0.15 s: fading in
    EXPECT_GT(cell->_polaroid->alpha(), 0.0f);
    EXPECT_EQ(called, 0);
    // Two seconds more, 2.15 s in all: the polaroid has gone and called back once, while the shine
    // it leaves behind is still running.
    Frames(60 * 2);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(cell->_polaroid->alpha(), 0.0f);
    EXPECT_TRUE(cell->shineMaterial());
    // A further 65 frames, a little over a second, see the shine end and its material removed.
    Frames(65);
    EXPECT_FALSE(cell->shineMaterial());

    // A level on no cell: the callback at once, no sound.
    page->ShowPolariodAnim(1, [&] { ++called; });
    EXPECT_EQ(called, 2);
    EXPECT_EQ(sounds_.played.size(), 1u);
}

TEST_F(CompBoardCellsTest, TheSlideInBringsEveryCellBackRowByRow) {
    ASSERT_NO_FATAL_FAILURE(StartRun(40, 0));
    CompItem* page = MakePage();
    ASSERT_TRUE(page);
    Frames(1);
    // The resting places have to be noted before the slide-in moves the cells.
    std::vector<float> home;
    for (int i = 0; i < 9; ++i) home.push_back(page->cell(i)->transform()->localPosition().x);
    // Without an argument this is the slide-in; the overload that takes a bool plays the shake.
    page->PlayInAnim();
    // The distance is one reference width, scaled by the UI root when there is one.
    const float width = UIRoot::Instance() ? UIRoot::Instance()->ScaleFactor().x * 1080.0f : 1080.0f;
    // The cells jump a full width to the right inside the call, before any frame, so they can't
    // flash at their resting places.
    for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(page->cell(i)->transform()->localPosition().x, home[size_t(i)] + width);
    // After the first row's wait and its own slide the first row is home, the last not yet.
    Frames(40);
    // After 40 frames, about 0.67 s, the top row is back within half a unit.
    EXPECT_NEAR(page->cell(0)->transform()->localPosition().x, home[0], 0.5f);
    // Cell 8 is in the last row, which waits longer; being still over a unit away shows that the
    // rows don't arrive together.
    EXPECT_GT(page->cell(8)->transform()->localPosition().x, home[8] + 1.0f);
    Frames(60);
    // 100 frames in all, about 1.67 s, bring every row home.
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(page->cell(i)->transform()->localPosition().x, home[size_t(i)], 0.5f);
}

TEST_F(CompBoardCellsTest, AnAwardCellShowsItsCountUntilClaimed) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Award");
    // Placed below the canvas, so the fixture's tear-down destroys it along with the rest.
    go->transform()->SetParent(canvas_.get(), false);
    auto* icon = engine::GameObject::CreateWith<engine::RectTransform>("Icon");
    icon->transform()->SetParent(go->transform(), false);
    auto* count = engine::GameObject::CreateWith<engine::RectTransform>("Count");
    count->transform()->SetParent(go->transform(), false);
    auto* mark = engine::GameObject::CreateWith<engine::RectTransform>("Mark");
    mark->transform()->SetParent(go->transform(), false);
    auto* award = go->AddComponent<CompAwardItem>();
    // The award cell is put together by hand, so its references have to be filled in before the
    // first SetItemData.
    award->_iconImage = icon->AddComponent<engine::Image>();
    count->AddComponent<engine::Text>();
    award->_countText = count->AddComponent<LocalizationText>();
    award->_getCanvasGroup = mark->AddComponent<engine::CanvasGroup>();

    struct Icon {
        int id;
        const char* sprite;
        float scale;
    };
    // Id 0 uses the sprite Coin and the others IconProp_ plus their id. Ids 0, 12 and 14 are drawn
    // at half size, id 3 at full size.
    for (const Icon c : {Icon{0, "Coin", 0.5f}, Icon{12, "IconProp_12", 0.5f}, Icon{14, "IconProp_14", 0.5f},
                         Icon{3, "IconProp_3", 1.0f}}) {
        SCOPED_TRACE(c.id);
        // The same cell is filled again each time, so the scale has to be set on every call: id 3
        // must not keep the half size of id 14.
        award->SetItemData(ItemData{c.id, 25, 0});
        EXPECT_EQ(CompAwardItem::IconSpriteName(c.id), c.sprite);
        EXPECT_FLOAT_EQ(icon->transform()->localScale().x, c.scale);
        EXPECT_EQ(award->_countText->GetText(), "+25");
        EXPECT_TRUE(count->activeSelf());
        EXPECT_EQ(award->_getCanvasGroup->alpha(), 0.0f);
    }
    // The first flag marks the award as claimed, the second asks for the animation. Without it the
    // mark takes its final scale of 0.7 at once.
    award->SetGeted(true, false);
    EXPECT_FALSE(count->activeSelf());
    EXPECT_EQ(award->_getCanvasGroup->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(mark->transform()->localScale().x, 0.7f);

    // With the animation the mark starts again from zero, although it already stood at 0.7.
    award->SetGeted(true, true);
    EXPECT_FLOAT_EQ(mark->transform()->localScale().x, 0.0f);
    Frames(36 + 12);  // 0.6 s wait, 0.2 s growth
    // Close to the peak of 1.2 after 48 frames; the tolerance allows for the frame on which the
    // growth ends.
    EXPECT_NEAR(mark->transform()->localScale().x, 1.2f, 0.05f);
    // Another 12 frames, 0.2 s, shrink the mark from its peak to the resting scale.
    Frames(12);
    EXPECT_FLOAT_EQ(mark->transform()->localScale().x, 0.7f);

    // Taking the claim back shows the count again and hides the mark, so a cell can be reused.
    award->SetGeted(false, false);
    EXPECT_TRUE(count->activeSelf());
    EXPECT_EQ(award->_getCanvasGroup->alpha(), 0.0f);
}

TEST_F(CompBoardCellsTest, APagePrefabNamingAnUnregisteredComponentIsRefused) {
    // Starts from the page the other tests load, so the added component is the only reason for a
    // refusal.
    nlohmann::json page = nlohmann::json::parse(PagePrefab());
    page["components"].push_back({{"type", "RunScript"}, {"fields", {{"code", "os.exit()"}}}});
    std::string error;
    auto tpl = engine::ParsePrefab(page.dump(), "CompItem.prefab.json", engine::ComponentRegistry::Instance(), error);
    // One unknown type refuses the whole prefab; no page is built with that component left out.
    EXPECT_FALSE(tpl);
    // The error has to name the type, so that whoever reads it can find the entry in the prefab.
    EXPECT_NE(error.find("RunScript"), std::string::npos) << error;
}

}  // namespace
}  // namespace tessavel::testing
