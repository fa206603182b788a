// The cell: its picture, its state badges, the progress answers and the taps.
#include <string>
#include <vector>

#include "LevelListFixture.h"
#include "framework/EventName.h"

namespace tessavel::testing {
namespace {

// Every test works on the first cell of one row. The cell is mostly filled through the row, as the
// lists do it, and its badges are then driven either by an answer fired by hand or by a real board
// file.
class LevelListCellViewTest : public LevelListFixture {
protected:
    // The base comes first because MakeRow needs its canvas and templates. The row has four cells,
    // but the tests mostly look at the first.
    void SetUp() override {
        LevelListFixture::SetUp();
        row = MakeRow();
        ASSERT_TRUE(row);
        cell = row->cells()[0].get();
    }
    // The gallery level shown in the row's first cell.
    void ShowGallery(int levelId) { row->SetGalleryData(0, {levelId}, 1.0f); }
    // Stands in for the save data's reply, so a test can choose the numbers and check the badge
    // straight after the call. A total of 0 means that the level has no board.
    void Answer(int levelId, int current, int total) {
        EventManager::Instance().FireValueEvent(EventName::LevelSaveDataProgress,
                                                LevelSaveDataProgress{levelId, current, total});
    }
    LevelListCellView::Views v() const { return cell->views(); }

    // Both pointers refer to objects under the fixture's canvas and are valid until TearDown
    // destroys it.
    LevelListBarView* row = nullptr;
    LevelListCellView* cell = nullptr;
};

TEST_F(LevelListCellViewTest, AProgressAnswerShowsThePercentageAndFadesTheBadgeIn) {
    struct Case {
        int current, total;
        float fill;
        const char* text;
    };
    // The share is cut down to a whole percent and kept at 1 or more: 199 of 200 is 99.5% and
    // shows 99%, 0 of 200 shows 1%. Only a full board reads 100%.
    for (const Case c : {Case{199, 200, 0.99f, "99%"}, Case{0, 200, 0.01f, "1%"},
                         Case{200, 200, 1.0f, "100%"}, Case{18, 36, 0.5f, "50%"}}) {
        // Filling the cell again puts the badge away, so every round sees the fade start from
        // zero.
        ShowGallery(3);
        Answer(3, c.current, c.total);
        EXPECT_TRUE(Active(v().progressBg)) << c.text;
        EXPECT_FALSE(Active(v().newTag));
        EXPECT_FALSE(Active(v().finishBg));
        EXPECT_FALSE(Active(v().cost));
        EXPECT_NEAR(v().progress->fillAmount(), c.fill, 1e-5f) << c.text;
        EXPECT_EQ(TextOf(v().progressText), c.text);
        EXPECT_EQ(v().progressCanvasGroup->alpha(), 0.0f);
        // At 0.1 seconds the fade is still under way. The next step brings the time to 0.25
        // seconds, when it must be complete.
        frames_.Step(0.1f);
        EXPECT_GT(v().progressCanvasGroup->alpha(), 0.0f);
        EXPECT_LT(v().progressCanvasGroup->alpha(), 1.0f);
        frames_.Step(0.15f);
        EXPECT_EQ(v().progressCanvasGroup->alpha(), 1.0f);
    }
}

TEST_F(LevelListCellViewTest, AnAnswerForAnotherLevelIsIgnored) {
    ShowGallery(3);
    // The answer is an event that any listening cell can hear, so a cell must compare the level id
    // with its own before using the numbers.
    Answer(4, 10, 36);
    EXPECT_FALSE(Active(v().progressBg));
    // The cell moved on to level 4: level 3's late answer changes nothing.
    ShowGallery(4);
    Answer(3, 10, 36);
    EXPECT_FALSE(Active(v().progressBg));
}

TEST_F(LevelListCellViewTest, WithoutABoardOnlyALockedPricedCollectionLevelShowsItsPrice) {
    struct Case {
        const char* name;
        int levelType, charge;
        bool unlocked, priced;
    };
    // A price needs all three: the collection type, a charge and no unlock. The gallery case has a
    // charge too, and only its type keeps the price away.
    const std::vector<Case> cases = {
        {"priced, locked", int(LevelType::Collections), 1, false, true},
        {"free", int(LevelType::Collections), 0, false, false},
        {"priced, unlocked", int(LevelType::Collections), 1, true, false},
        {"gallery", int(LevelType::Others), 1, false, false},
    };
    int id = 950;
    for (const Case& c : cases) {
        // Each case has its own id, so the unlock recorded for one cannot reach the next.
        ++id;
        if (c.unlocked) gdm().AddUnlockLevelToList(id);
        std::vector<LevelInfoCollectionsData> data(1);
        data[0].ID = id;
        data[0].LevelType = c.levelType;
        data[0].Charge = c.charge;
        row->SetData(0, data, 1.0f);
        // With no board to show, the answer leaves the cell to decide about the price.
        Answer(id, 0, 0);
        EXPECT_EQ(Active(v().cost), c.priced) << c.name;
        EXPECT_FALSE(Active(v().progressBg)) << c.name;
        EXPECT_FALSE(Active(v().finishBg)) << c.name;
        if (c.priced) {
            // The text is the price itself and not the Charge field, which is 1 here.
            EXPECT_EQ(TextOf(v().costText), "50");
        }
    }
}

TEST_F(LevelListCellViewTest, ALevelInProgressAsksForItsBoardAndShowsTheShare) {
    // Nine of 36 pieces home give the 25% expected below.
    InProgress(5, 9);
    ShowGallery(5);
    // No answer is fired by hand here. The cell asks for the board itself and the reply takes some
    // frames, so the badge is still off right after the fill.
    EXPECT_FALSE(Active(v().progressBg));
    ASSERT_TRUE(StepUntil([&] { return Active(v().progressBg); }));
    EXPECT_EQ(TextOf(v().progressText), "25%");
}

TEST_F(LevelListCellViewTest, AFinishedLevelShowsItsPiecesAndAPerfectComboItsShine) {
    struct Case {
        int combo, maxCombo;
        bool perfect;
    };
    int id = 10;
    for (const Case c : {Case{36, 36, true}, Case{35, 36, false}}) {
        // A new id each round keeps the perfect record of the first case away from the second.
        ++id;
        Finish(id, c.combo, c.maxCombo);
        ShowGallery(id);
        EXPECT_TRUE(Active(v().finishBg));
        EXPECT_FALSE(Active(v().progressBg));
        EXPECT_FALSE(Active(v().newTag));
        // The two finish badges exclude each other, and only the perfect one comes with the
        // repeating shine.
        EXPECT_EQ(Active(v().finishComboBg), c.perfect);
        EXPECT_EQ(Active(v().finishNormalBg), !c.perfect);
        EXPECT_EQ(cell->IsInvoking(LevelListCellView::kShineInvoke), c.perfect);
        if (c.perfect) {
            EXPECT_TRUE(Active(v().finishComboCount));
            // 36 is the piece count of the 6 × 6 board that Finish records, and it stays 36 when
            // the best combo is 35.
            EXPECT_EQ(TextOf(v().finishComboTotalCount), "36");
        } else {
            EXPECT_EQ(TextOf(v().finishNormalTotalCount), "36");
        }
    }
}

TEST_F(LevelListCellViewTest, ThePerfectShineSweepsAtOnceAndThenEveryFiveSeconds) {
    Finish(12, 36, 36);
    ShowGallery(12);
    engine::ShineSweep* shine = v().kingComboShinyEffectForUgui;
    // The first sweep starts within one short step of the fill, with no five-second wait before
    // it.
    frames_.Step(0.05f);
    EXPECT_TRUE(shine->isPlaying());
    // Thirty steps of 0.05 bring the time to 1.55 seconds, when the sweep is over.
    for (int i = 0; i < 30; ++i) frames_.Step(0.05f);
    EXPECT_FALSE(shine->isPlaying());
    // Another 72 steps reach 5.15 seconds, just after the second sweep has begun and before it can
    // end.
    for (int i = 0; i < 72; ++i) frames_.Step(0.05f);
    EXPECT_TRUE(shine->isPlaying());
}

TEST_F(LevelListCellViewTest, ARefillCancelsTheShineAndReplacesThePicture) {
    for (int id : {12, 13}) CopyPicture(id, true);
    Finish(12, 36, 36);
    ShowGallery(12);
    ASSERT_TRUE(StepUntil([&] { return cell->pictureShown(); }));
    // Kept only to tell the two pictures apart; it is compared and never read through.
    const engine::ITexture* first = v().bg->texture();
    // Level 13 is unfinished, so whatever the perfect level left has to go: the pending shine, the
    // finish badge and the sweep, which is put to location 1.
    ShowGallery(13);
    EXPECT_FALSE(cell->IsInvoking(LevelListCellView::kShineInvoke));
    EXPECT_EQ(v().kingComboShinyEffectForUgui->location(), 1.0f);
    EXPECT_FALSE(Active(v().finishBg));
    ASSERT_TRUE(StepUntil([&] { return cell->pictureShown() && v().bg->texture() != first; }));
}

TEST_F(LevelListCellViewTest, ComboRecordsArePerfectOnlyWhenBothNumbersMatch) {
    struct Case {
        const char* record;
        bool perfect;
    };
    // Equal numbers are not enough: "0/0" is refused, and so is a record with a missing part or
    // trailing characters.
    for (const Case c : {Case{"36/36", true}, Case{"35/36", false}, Case{"0/0", false}, Case{"", false},
                         Case{"36", false}, Case{"36/36x", false}, Case{"/", false}})
        EXPECT_EQ(LevelListCellView::IsPerfectCombo(c.record), c.perfect) << c.record;
}

TEST_F(LevelListCellViewTest, AFinishedLevelKeepsOnlyItsLittlePictureUnlessItIsAPhoto) {
    struct Case {
        const char* name;
        LevelType type;
        bool finished, largeKept;
    };
    const std::vector<Case> cases = {
        {"finished gallery level", LevelType::Others, true, false},
        {"finished photo level", LevelType::MyPhoto, true, true},
        {"untouched gallery level", LevelType::Others, false, true},
    };
    int id = 20;
    for (const Case& c : cases) {
        ++id;
        // Both sizes are put on disk before the fill, since the fill itself decides whether the
        // large one stays.
        CopyPicture(id, true);
        CopyPicture(id, false);
        if (c.finished) Finish(id, 10, 36, c.type);
        const LevelInfoBaseData info{id, int(c.type), 0, 0, 0};
        // The large file is already gone when this call returns, so the disk can be checked
        // without stepping frames. The little one stays in every case because the list goes on
        // showing it.
        cell->SetLevelData(&info, false, false, false, false, 1.0f);
        EXPECT_EQ(PictureOnDisk(id, false), c.largeKept) << c.name;
        EXPECT_TRUE(PictureOnDisk(id, true)) << c.name;
    }
}

TEST_F(LevelListCellViewTest, TappingAFinishedLevelOfflineWithoutItsPictureShowsTheNetworkTip) {
    CopyPicture(30, true);
    CopyPicture(30, false);
    Finish(30, 36, 36);
    ShowGallery(30);
    // Filling the cell removed the large picture of the finished level. Without that the tap below
    // would have no need of the network.
    ASSERT_FALSE(PictureOnDisk(30, false));
    int clicked = 0;
    cell->SetClickCallback([&](int id) { clicked = id; });

    // The connection is dropped only now, so it affects the tap and not the fill.
    device_.f.reach = platform::NetworkReachability::NotReachable;
    cell->OnClick();
    // The tap stops at the tip: the click callback is not called and no panel starts loading.
    EXPECT_EQ(neighbours_.tips.networkTipCount(), 1);
    EXPECT_EQ(clicked, 0);
    EXPECT_FALSE(UIManager::Instance().IsLoading("FinishUIPanel"));

    // Online the tap goes to the level launch, which shows the finished picture.
    device_.f.reach = platform::NetworkReachability::ReachableViaLocalAreaNetwork;
    cell->OnClick();
    EXPECT_EQ(neighbours_.tips.networkTipCount(), 1);
    EXPECT_EQ(clicked, 30);
    // The panel may still be loading or already be up, depending on how quickly the request is
    // served, so either one counts.
    EXPECT_TRUE(UIManager::Instance().IsLoading("FinishUIPanel") ||
                UIManager::Instance().CheckPanelIsShow("FinishUIPanel"));
}

TEST_F(LevelListCellViewTest, OfflineWithTheLargePictureTheTapStillStartsTheLevel) {
    CopyPicture(31, true);
    CopyPicture(31, false);
    // Level 31 is unfinished, so the fill leaves its large picture on disk and the tap can go
    // ahead offline.
    ShowGallery(31);
    device_.f.reach = platform::NetworkReachability::NotReachable;
    int clicked = 0;
    cell->SetClickCallback([&](int id) { clicked = id; });
    cell->OnClick();
    EXPECT_EQ(neighbours_.tips.networkTipCount(), 0);
    EXPECT_EQ(clicked, 31);
}

TEST_F(LevelListCellViewTest, InDeleteModeATapTogglesTheSelection) {
    int posted = 0;
    // Kept in a variable because the same handler is needed again to unregister it.
    const auto handler = EventManager::Handler::From([&](const EventObject&) { ++posted; });
    EventManager::Instance().RegisterEvent(EventName::UpdateSelectLevelCount, handler);
    std::vector<LevelInfoBaseData> photos{{2, int(LevelType::Others), 0, 0, 0}};
    row->SetMyPhotoData(0, photos, true, 1.0f);
    int clicked = 0;
    cell->SetClickCallback([&](int id) { clicked = id; });
    EXPECT_TRUE(Active(v().toggleSelectLevel->gameObject()));
    EXPECT_FALSE(Active(v().toggleSelectState->gameObject()));

    // The selection and its mark change at once, while the count event waits for the next frame.
    cell->OnClick();
    EXPECT_TRUE(gdm().CheckLevelIsSelected(2));
    EXPECT_TRUE(Active(v().toggleSelectState->gameObject()));
    EXPECT_EQ(posted, 0);  // posted, so heard on the next frame
    frames_.Step(1.0f / 60);
    EXPECT_EQ(posted, 1);

    // The toggle has its own handler, which must flip the same selection and post the same event
    // as a tap on the cell.
    cell->OnToggleSelectClick();
    EXPECT_FALSE(gdm().CheckLevelIsSelected(2));
    EXPECT_FALSE(Active(v().toggleSelectState->gameObject()));
    frames_.Step(1.0f / 60);
    EXPECT_EQ(posted, 2);
    // In delete mode neither tap reaches the click callback, so no level can start while photos
    // are being chosen.
    EXPECT_EQ(clicked, 0);
    // The handler writes to a local of this test, so it must be unregistered before that local
    // goes.
    EventManager::Instance().UnRegisterEvent(EventName::UpdateSelectLevelCount, handler);
}

TEST_F(LevelListCellViewTest, TheScaleIsClampedAndTheBadgesKeepTheirFactors) {
    struct Case {
        float scale, s;
    };
    // The scale is held between 0.8 and 1. At 0.5 it becomes 0.8, so the progress badge ends at
    // 1.3 × 0.8 = 1.04 and the finish badge at 0.5 × 0.8 = 0.4.
    for (const Case c : {Case{0.5f, 0.8f}, Case{0.9f, 0.9f}, Case{1.4f, 1.0f}}) {
        row->SetGalleryData(0, {1}, c.scale);
        EXPECT_FLOAT_EQ(v().newTag->transform()->localScale().x, c.s) << c.scale;
        EXPECT_FLOAT_EQ(v().cost->transform()->localScale().x, c.s);
        EXPECT_FLOAT_EQ(v().indexBg->transform()->localScale().x, c.s);
        EXPECT_FLOAT_EQ(v().toggleSelectLevel->transform()->localScale().x, c.s);
        EXPECT_FLOAT_EQ(v().progressBg->transform()->localScale().x, 1.3f * c.s);
        EXPECT_FLOAT_EQ(v().finishBg->transform()->localScale().x, 0.5f * c.s);
    }
}

TEST_F(LevelListCellViewTest, AMissingThumbnailSpinsUntilItsDownloadArrivesThenFadesIn) {
    // The test means something only if the file is really absent, so this is checked first.
    ASSERT_FALSE(PictureOnDisk(7, true));
    ShowGallery(7);
    EXPECT_FALSE(cell->pictureShown());
    EXPECT_TRUE(cell->spinning());
    EXPECT_EQ(v().bgDarkCanvasGroup->alpha(), 1.0f);
    // The download comes from the content server and names the little picture's path.
    ASSERT_TRUE(StepUntil([&] { return cell->pictureShown(); }));
    EXPECT_FALSE(cell->spinning());
    EXPECT_TRUE(PictureOnDisk(7, true));
    // The picture is set before the cover has faded, so some of the cover is still there on this
    // frame.
    EXPECT_GT(v().bgDarkCanvasGroup->alpha(), 0.0f);
    // Forty frames are two thirds of a second, enough for the fade to end.
    for (int i = 0; i < 40; ++i) frames_.Step(1.0f / 60);
    EXPECT_EQ(v().bgDarkCanvasGroup->alpha(), 0.0f);
}

TEST_F(LevelListCellViewTest, APictureOnDiskShowsWithoutTheCover) {
    CopyPicture(8, true);
    ShowGallery(8);
    ASSERT_TRUE(StepUntil([&] { return cell->pictureShown(); }));
    EXPECT_FALSE(cell->spinning());
    const auto* texture = dynamic_cast<const engine::Texture2D*>(v().bg->texture());
    // A size above 16 shows that real picture data was loaded.
    ASSERT_TRUE(texture);
    // The generated thumbnail, not a stand-in.
    EXPECT_GT(texture->width(), 16);
}

TEST_F(LevelListCellViewTest, MainPathCellsAreFinishedExceptTheCurrentLevelWithABoard) {
    const auto& path = ActivityManager::Instance().GetCurrentThemeLevelList();
    // Index 2 is the level being played. The two before it count as finished by their place on the
    // path alone, with no completion recorded for them here.
    ActivityManager::Instance().SetCurIndex(2);
    const int current = path[2].ID;
    auto record = gdm().CreateNewLevelSaveData(current, LevelDifficultyType::Six, false, LevelType::Activity,
                                               GameMode::Normal);
    // The board has 36 pieces, and the progress count set below makes the share 9 / 36 = 25%.
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c)
            (*record->PieceDataMap)[engine::Vector2(float(c), float(r))] = PieceGameData{};
    record->progressCount = 9;
    gdm().SaveLevelSaveData(current, record.get());
    // The save is written in the background, so it must have landed before the cell asks for the
    // board.
    ASSERT_TRUE(Drain());
    // Equal numbers make this path level perfect. The one before it gets no combo record, so its
    // badge stays plain.
    gdm().UpdateLevelComboData(path[1].ID, 20, 20);

    // Three levels are shown, newest first: path[2], path[1] and path[0] in the first three cells.
    row->SetData(0, 3, 1.0f);
    LevelListCellView* newest = row->cells()[0].get();
    LevelListCellView* perfect = row->cells()[1].get();
    LevelListCellView* plain = row->cells()[2].get();
    // The current level is the exception on the path: it shows its board's progress in place of a
    // finish badge.
    EXPECT_FALSE(Active(newest->views().finishBg));
    ASSERT_TRUE(StepUntil([&] { return Active(newest->views().progressBg); }));
    EXPECT_EQ(TextOf(newest->views().progressText), "25%");
    EXPECT_EQ(TextOf(newest->views().indexText), "3");

    // Finished path badges carry no piece count.
    EXPECT_TRUE(Active(perfect->views().finishBg));
    EXPECT_TRUE(Active(perfect->views().finishComboBg));
    EXPECT_FALSE(Active(perfect->views().finishComboCount));
    EXPECT_TRUE(perfect->IsInvoking(LevelListCellView::kShineInvoke));
    EXPECT_TRUE(Active(plain->views().finishBg));
    EXPECT_FALSE(Active(plain->views().finishComboBg));
    EXPECT_FALSE(Active(plain->views().finishNormalBg));
}

TEST_F(LevelListCellViewTest, ACellWithoutALevelHidesItsTapAreaAndPicture) {
    CopyPicture(9, true);
    ShowGallery(9);
    ASSERT_TRUE(StepUntil([&] { return cell->pictureShown(); }));
    // An empty record list leaves the first cell in place without a level, so the cell must drop
    // the picture of level 9 itself.
    row->SetData(0, std::vector<LevelGameSimpleData>{}, 1.0f);
    EXPECT_FALSE(Active(v().btn->gameObject()));
    EXPECT_FALSE(Active(v().toggleSelectLevel->gameObject()));
    EXPECT_FALSE(cell->pictureShown());
    EXPECT_FALSE(v().bg->texture());
}

}  // namespace
}  // namespace tessavel::testing
