// The library panel on stepped frames: the tab it opens on and the marks it clears, the photo
// ticket at 150 and 149 gold, edit mode with nothing and two selected, the back key in edit mode, a
// cancelled and a confirmed deletion, the delete button only on Photos, the cursor's 0.2 s, the
// rows of the picture tabs, the jump back to a collection, and the photo pick's failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "MyPuzzleFixture.h"
#include "collections/CollectionsGetListCellView.h"
#include "engine/render/DrawList.h"

namespace tessavel::testing {
namespace {

// Adds a record of two events, the list's count and the texture handed to the crop panel, so tests
// can check what the library tells the rest of the game.
class MyPuzzlePanelTest : public MyPuzzleFixture {
protected:
    void SetUp() override {
        MyPuzzleFixture::SetUp();
        // Kept as members because unregistering needs the same handler that was registered.
        counts_ = EventManager::ValueHandler<int>::From([this](const int& n) { counts.push_back(n); });
        crop_ = EventManager::ValueHandler<std::shared_ptr<engine::Texture2D>>::From(
            [this](const std::shared_ptr<engine::Texture2D>& t) { cropped = t; });
        EventManager::Instance().RegisterEvent<int>(EventName::PuzzleListCount, counts_);
        EventManager::Instance().RegisterEvent<std::shared_ptr<engine::Texture2D>>(EventName::CropTexture,
                                                                                   crop_);
    }
    void TearDown() override {
        // Both handlers hold this, while the EventManager outlives the test. One left registered
        // would be called on a destroyed fixture.
        EventManager::Instance().UnRegisterEvent<int>(EventName::PuzzleListCount, counts_);
        EventManager::Instance().UnRegisterEvent<std::shared_ptr<engine::Texture2D>>(EventName::CropTexture,
                                                                                     crop_);
        MyPuzzleFixture::TearDown();
    }
    // Invokes the button's handlers directly, without a pointer event, so it does not matter
    // whether the button is on screen. The ASSERT leaves only this helper when the button is null;
    // the test itself runs on.
    static void Click(engine::Button* button) {
        ASSERT_TRUE(button);
        button->onClick().Invoke();
    }
    std::string WritePicture(const char* name, const std::vector<uint8_t>& bytes) {
        const std::string path = (std::filesystem::path(folder_.path()) / name).string();
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before its path is returned.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }

    // Every count in order of arrival. Tests clear it before an action and then read back() for
    // the latest.
    std::vector<int> counts;
    // The last texture sent to the crop panel, null until one arrives.
    std::shared_ptr<engine::Texture2D> cropped;
    EventManager::ValueHandler<int> counts_;
    EventManager::ValueHandler<std::shared_ptr<engine::Texture2D>> crop_;
};

TEST_F(MyPuzzlePanelTest, OpensOnTheTabItsMarksChooseAndClearsThem) {
    struct Case {
        const char* what;
        // Runs after the marks are reset, so each case names only what differs from a player with
        // nothing set.
        std::function<void(FragmentData&, KeepGameData&)> set;
        PuzzleType tab;
    };
    const Case cases[] = {
        {"nothing new", [](FragmentData& f, KeepGameData&) { f.PhotosHaveUnlock = true; },
         PuzzleType::Levels},
        {"the photo unlock not yet seen", [](FragmentData&, KeepGameData&) {}, PuzzleType::Photos},
        {"back from a photo puzzle",
         [](FragmentData& f, KeepGameData& k) {
             f.PhotosHaveUnlock = true;
             k.EnterPhotoLevel = true;
         },
         PuzzleType::Photos},
        {"a new gallery picture",
         [](FragmentData& f, KeepGameData&) {
             f.PhotosHaveUnlock = true;
             f.HaveGetNewGallery = true;
         },
         PuzzleType::Gallery},
        {"a new collection",
         [](FragmentData& f, KeepGameData&) {
             f.PhotosHaveUnlock = true;
             f.HaveGetNewCollection = true;
             f.HaveGetNewGallery = true;
         },
         PuzzleType::Collections},
    };
    for (const Case& c : cases) {
        // The cases share one fixture and opening the panel changes these marks, so each case
        // starts by clearing what the one before left behind.
        flags().PhotosHaveUnlock = flags().HaveGetNewGallery = flags().HaveGetNewCollection = false;
        gdm().KeepGameData.EnterPhotoLevel = false;
        c.set(flags(), gdm().KeepGameData);
        // The counter runs on through all the cases, so the check compares with its value before
        // this opening.
        const int asked = myPuzzleRedPoints;
        MyPuzzleUIPanel* panel = Open();
        ASSERT_TRUE(panel) << c.what;
        EXPECT_EQ(panel->currentTab(), c.tab) << c.what;
        EXPECT_FALSE(gdm().KeepGameData.EnterPhotoLevel) << c.what;
        if (c.tab == PuzzleType::Gallery) {
            EXPECT_FALSE(flags().HaveGetNewGallery) << "seen: the mark goes";
            EXPECT_FALSE(Shown(panel->_tabButtons[3]->_redPoint.get()));
            EXPECT_EQ(myPuzzleRedPoints, asked + 1) << "the home button re-checks a frame later";
        }
        // This case sets both new marks. The collection wins the tab and only its own mark is
        // cleared, so the red point on tab 3, the gallery's, has to stay.
        if (c.tab == PuzzleType::Collections) {
            EXPECT_FALSE(flags().HaveGetNewCollection);
            EXPECT_TRUE(Shown(panel->_tabButtons[3]->_redPoint.get())) << "the gallery's mark is still new";
        }
        // The "not yet seen" case starts with PhotosHaveUnlock false, so there this shows that the
        // visit itself sets it.
        if (c.tab == PuzzleType::Photos) {
            EXPECT_TRUE(flags().PhotosHaveUnlock);
            EXPECT_TRUE(Sent(analytics, "photo_enter")) << c.what;
        }
        // The tab is chosen on opening, so the panel is closed and frames are run before the next
        // case opens it.
        UIManager::Instance().RemovePanel(mypuzzle::kPanelName, {}, false);
        Wait(0.1f);
    }
}

TEST_F(MyPuzzlePanelTest, ThePhotoTicketCosts150GoldOnce) {
    flags().PhotosHaveUnlock = true;
    // Without a ticket the click has to go through the purchase.
    gdm().UserData->SetItemCount(ItemType::CreatePhoto, 0);
    SetGold(149);
    MyPuzzleUIPanel* panel = Open();
    // With PhotosHaveUnlock set and nothing new the panel opens on Levels, so the test moves to
    // Photos itself.
    panel->UpdateTabShow(int(PuzzleType::Photos), false);
    Wait(0.1f);
    EXPECT_TRUE(Shown(panel->_createLevelGoldIcon.get())) << "the price shows without a ticket";
    Click(panel->_createLevelBtn.get());
    Wait(0.1f);
    EXPECT_TRUE(Open(mypuzzle::kShopPanelName)) << "149 gold: the shop";
    EXPECT_EQ(Gold(), 149);
    EXPECT_EQ(picker.picks, 0) << "no pick without a ticket";
    UIManager::Instance().RemovePanel(mypuzzle::kShopPanelName, {}, false);

    // The exact price: 149 above was one short, and 150 has to be enough and leave 0.
    SetGold(150);
    Click(panel->_createLevelBtn.get());
    Wait(0.1f);
    EXPECT_EQ(Gold(), 0);
    EXPECT_EQ(gdm().UserData->GetItemCount(ItemType::CreatePhoto), 1);
    EXPECT_EQ(flags().BuyPhotoCount, 1);
    const KeptAnalytics::Sent* bought = Sent(analytics, "get_photo");
    ASSERT_TRUE(bought);
    // The event carries "2" although BuyPhotoCount stands at 1 after this first purchase, so the
    // two numbers are not interchangeable.
    EXPECT_EQ(bought->parameters.at("photo_num"), "2");
    EXPECT_FALSE(Shown(panel->_createLevelGoldIcon.get())) << "the ticket is held";
    // One click both buys the ticket and goes on to the picker. The test queued no path, so the
    // answer is a cancel, and the ticket is kept for the next try.
    EXPECT_EQ(picker.picks, 1) << "the pick starts";
    EXPECT_FALSE(Open(mypuzzle::kCropPanelName)) << "a cancelled pick opens nothing";

    Click(panel->_createLevelBtn.get());
    Wait(0.1f);
    EXPECT_EQ(gdm().UserData->GetItemCount(ItemType::CreatePhoto), 1) << "a held ticket is not bought again";
    EXPECT_EQ(flags().BuyPhotoCount, 1);
    EXPECT_EQ(picker.picks, 2);
}

TEST_F(MyPuzzlePanelTest, APickedPhotoReachesTheCropPanelOnlyWhenItLoads) {
    flags().PhotosHaveUnlock = true;
    // A held ticket takes each click below straight to the picker, with no gold involved.
    gdm().UserData->SetItemCount(ItemType::CreatePhoto, 1);
    MyPuzzleUIPanel* panel = Open();
    // The longer side, 3000, comes down to 2048, and 1500 * 2048 / 3000 = 1024, so the shape is
    // kept.
    const engine::EncodeResult png =
        engine::ImageCodec::EncodePng(engine::PixelImage::Blank(3000, 1500, {20, 160, 90, 255}));
    // Only 72,000 pixels in all, so it is the length of one side that gets it refused, not the
    // area.
    const engine::EncodeResult huge =
        engine::ImageCodec::EncodePng(engine::PixelImage::Blank(9000, 8, {20, 160, 90, 255}));
    struct Case {
        const char* what;
        std::string path;
        bool opens;
    };
    // The good photo has to come last: nothing closes the crop panel between cases, so after it
    // every failing case would find the panel open.
    const Case cases[] = {
        {"a missing file", (std::filesystem::path(folder_.path()) / "gone.jpg").string(), false},
        {"a damaged picture", WritePicture("damaged.jpg", {0xff, 0xd8, 0xff, 0x00, 0x13}), false},
        {"an oversized picture", WritePicture("huge.png", huge.bytes), false},
        {"a good photo", WritePicture("photo.png", png.bytes), true},
    };
    for (const Case& c : cases) {
        // Emptied so that a texture from an earlier case cannot pass for this one's.
        cropped.reset();
        picker.next = c.path;
        Click(panel->_createLevelBtn.get());
        Wait(0.2f);
        EXPECT_EQ(Open(mypuzzle::kCropPanelName), c.opens) << c.what;
        EXPECT_EQ(bool(cropped), c.opens) << c.what;
    }
    ASSERT_TRUE(cropped);
    EXPECT_EQ(cropped->width(), 2048) << "at most 2048 on the longer side";
    EXPECT_EQ(cropped->height(), 1024);
    EXPECT_EQ(gdm().UserData->GetItemCount(ItemType::CreatePhoto), 1) << "the crop panel spends the ticket";
}

TEST_F(MyPuzzlePanelTest, EditModeSelectsAndDeletesAfterTheConfirmation) {
    flags().PhotosHaveUnlock = true;
    // Three photos with the IDs first, first + 1 and first + 2.
    AddPhotos(3);
    MyPuzzleUIPanel* panel = Open();
    panel->UpdateTabShow(int(PuzzleType::Photos), false);
    Wait(0.1f);
    ASSERT_TRUE(Shown(panel->_deleteBtn->gameObject()));
    Click(panel->_deleteBtn.get());
    EXPECT_TRUE(panel->editMode());
    EXPECT_FALSE(Shown(panel->_rightTopNode.get()));
    EXPECT_TRUE(Shown(panel->_topDeleteCoverNode.get()));
    EXPECT_FALSE(Shown(panel->_createLevelBtn->gameObject()));
    // Nothing selected: grey, no taps, the plain word.
    auto* image = panel->_confirmDeleteBtn->gameObject()->GetComponent<engine::Image>();
    EXPECT_FALSE(panel->_confirmDeleteBtn->interactable());
    EXPECT_EQ(image->material().effect, engine::MaterialEffect::Grey);
    EXPECT_EQ(panel->_confirmDeleteText->GetText(), "Delete");
    const int first = FileConfig::GetMyPhotoLevelStartId();
    // The selection is kept in the game data, not in the panel. The event posted below is what
    // makes the panel count it again.
    gdm().AddSelectLevel(first);
    // The first and the last are chosen so that the middle one remains; its ID later proves that
    // the right two were deleted, not just any two.
    gdm().AddSelectLevel(first + 2);
    EventManager::Instance().PostNameEvent(EventName::UpdateSelectLevelCount);
    Wait(0.05f);
    EXPECT_TRUE(panel->_confirmDeleteBtn->interactable());
    EXPECT_NE(image->material().effect, engine::MaterialEffect::Grey);
    EXPECT_EQ(panel->_confirmDeleteText->GetText(), "Delete (2)");

    // The back key leaves the panel open and in edit mode.
    panel->OnKeyBack(0);
    // Long enough for a closing panel to be gone, so finding it open means that the key did not
    // start a close.
    Wait(0.6f);
    EXPECT_TRUE(Open(mypuzzle::kPanelName));
    EXPECT_TRUE(panel->editMode());

    // Cancelled: nothing deleted, still in edit mode.
    Click(panel->_confirmDeleteBtn.get());
    Wait(0.6f);
    auto* dialog =
        dynamic_cast<DeleteLevelConfigmUIPanel*>(UIManager::Instance().FindPanel(mypuzzle::kDeletePanelName));
    ASSERT_TRUE(dialog);
    Click(dialog->_cancelBtn.get());
    Wait(0.6f);
    EXPECT_FALSE(Open(mypuzzle::kDeletePanelName));
    EXPECT_EQ(gdm().GetMyPhotoLevelList().size(), 3u);
    // The count stays at three and edit mode stays on, so the confirm button can be pressed again
    // without a new selection.
    EXPECT_TRUE(panel->editMode());

    // Confirmed: the two go, edit mode ends and the list recounts.
    Click(panel->_confirmDeleteBtn.get());
    Wait(0.6f);
    // Looked up again because the first dialog was closed; the old pointer must not be used any
    // more.
    dialog =
        dynamic_cast<DeleteLevelConfigmUIPanel*>(UIManager::Instance().FindPanel(mypuzzle::kDeletePanelName));
    ASSERT_TRUE(dialog);
    // Cleared so that the count read below can only come from the deletion.
    counts.clear();
    Click(dialog->_confirmBtn.get());
    Wait(0.6f);
    EXPECT_FALSE(Open(mypuzzle::kDeletePanelName));
    ASSERT_EQ(gdm().GetMyPhotoLevelList().size(), 1u);
    EXPECT_EQ(gdm().GetMyPhotoLevelList().front()->ID, first + 1);
    EXPECT_FALSE(panel->editMode());
    EXPECT_EQ(panel->_myPuzzleList->levelCount(), 1);
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(counts.back(), 1);
}

TEST_F(MyPuzzlePanelTest, TheDeleteButtonShowsOnlyOnPhotosWithPhotos) {
    flags().PhotosHaveUnlock = true;
    AddPhotos(2);
    // The gallery gets a picture as well, so the button's absence there is not just the effect of
    // an empty tab.
    gdm().AddLevelToGalleryList(123);
    // A list that is present but empty, which is not the same as no list (std::nullopt).
    flags().UnlockCollectionIdList = std::vector<int>{};
    MyPuzzleUIPanel* panel = Open();
    for (PuzzleType tab :
         {PuzzleType::Levels, PuzzleType::Collections, PuzzleType::Gallery, PuzzleType::Photos}) {
        panel->UpdateTabShow(int(tab), false);
        Wait(0.1f);
        EXPECT_EQ(Shown(panel->_deleteBtn->gameObject()), tab == PuzzleType::Photos) << int(tab);
    }
    EXPECT_EQ(panel->_noCollectionsText->GetText(), "Collections you own are kept here");
}

TEST_F(MyPuzzlePanelTest, TheCursorReachesATabInAFifthOfASecond) {
    flags().PhotosHaveUnlock = true;
    MyPuzzleUIPanel* panel = Open();
    // Tab 3 is Gallery and tab 0 is Levels, where the cursor starts.
    const float gallery = panel->_tabButtons[3]->GetLocalPosition().x;
    // If the cursor already stood here the slide would have no distance and the checks below would
    // mean nothing.
    ASSERT_NE(panel->_cursor->localPosition().x, gallery);
    Click(panel->_tabButtons[3]->_tabBtn.get());
    // The speed is taken once from the whole distance, so the time stays the same for near and far
    // tabs: 810 units would give 4050 a second. The same sum is done here, which is why exact
    // equality holds.
    EXPECT_EQ(panel->changeSpeed(), std::fabs(gallery - panel->_tabButtons[0]->GetLocalPosition().x) / 0.2f);
    // Three quarters of the 0.2 s, so the cursor is still on its way; the next wait brings the
    // total to 0.25 s.
    Wait(0.15f);
    EXPECT_TRUE(panel->changingTab());
    EXPECT_LT(panel->_cursor->localPosition().x, gallery);
    Wait(0.1f);
    EXPECT_FALSE(panel->changingTab());
    // Exact, because the last step puts the cursor on the target and does not leave it a fraction
    // short or past it.
    EXPECT_EQ(panel->_cursor->localPosition().x, gallery);
    EXPECT_EQ(panel->currentTab(), PuzzleType::Gallery);
    EXPECT_FALSE(panel->_tabButtons[3]->_tabBtn->interactable()) << "the chosen tab takes no taps";
}

TEST_F(MyPuzzlePanelTest, PictureTabsFillRowsOfCells) {
    flags().PhotosHaveUnlock = true;
    // Five won and the sixth started: six cells, the started level first.
    ActivityManager::Instance().SetCurIndex(5);
    // A board file at this path is what marks the level as started; a single byte is enough for
    // the list to count it. Without the file only the five won levels would be listed.
    const std::filesystem::path board = FileConfig::GetLevelDataFilePersistentPath(PathId(5), true);
    // An ofstream does not create missing folders, so without this the file would silently not be
    // written.
    std::filesystem::create_directories(board.parent_path());
    std::ofstream(board, std::ios::binary) << "x";
    MyPuzzleUIPanel* panel = Open();
    ASSERT_EQ(panel->currentTab(), PuzzleType::Levels);
    EXPECT_EQ(panel->_myPuzzleList->levelCount(), 6);
    EXPECT_EQ(ShownLevels(panel).front(), PathId(5));
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(counts.back(), 6);

    // Seven photos three a row: three rows, the last with one cell.
    UIManager::Instance().RemovePanel(mypuzzle::kPanelName, {}, false);
    Wait(0.1f);
    // Set while the panel is closed, so the next opening lays out its rows with it.
    gdm().KeepGameData.ListPerRowCount = 3;
    AddPhotos(7);
    panel = Open();
    panel->UpdateTabShow(int(PuzzleType::Photos), false);
    Wait(0.1f);
    // 7 = 3 + 3 + 1, so a last row is needed for a single photo.
    EXPECT_EQ(panel->_myPuzzleList->_scroller->numberOfCells(), 3);
    const std::vector<int> ids = ShownLevels(panel);
    const int first = FileConfig::GetMyPhotoLevelStartId();
    // Three rows of three cells make nine entries, because empty cells are reported too. The
    // oldest photo lands at index 6, and 7 and 8 are the unused cells after it.
    ASSERT_EQ(ids.size(), 9u);
    EXPECT_EQ(ids[0], first + 6) << "newest first";
    EXPECT_EQ(ids[6], first);
    EXPECT_EQ(ids[7], -1);
    EXPECT_EQ(ids[8], -1);
}

TEST_F(MyPuzzlePanelTest, ComingBackFromACollectionLevel) {
    flags().PhotosHaveUnlock = true;
    Groups({CollectionGroup(1, 1), CollectionGroup(2, 1), CollectionGroup(3, 1), CollectionGroup(4, 1)});
    // 9 was bought and later left the table: not listed, and nothing breaks.
    flags().UnlockCollectionIdList = std::vector<int>{1, 9, 2, 3};
    // Completing every level of group 2 makes it the one done group; the others keep levels to
    // play.
    for (const auto& level : CollectionGroup(2, 1).LevelList)
        gdm().AddTargetLevelComplete(level.ID, LevelType::Collections, LevelDifficultyType::Six, false, 10,
                                     GameMode::Normal);
    struct Case {
        const char* what;
        // The collection the player comes back from.
        int collection;
        bool detailPanel;
        int sweptRow;  // -1: none
    };
    const Case cases[] = {
        {"a done group: its light sweeps, no panel", 2, false, 1},
        {"levels left: the detail panel", 3, true, -1},
        {"not owned, levels left: row 0 and the detail panel", 4, true, -1},
        {"owned but gone from the table: no jump, no panel", 9, false, -1},
    };
    for (const Case& c : cases) {
        // Set again for each case because opening the panel uses it up, as the check below shows;
        // otherwise the next opening would jump again.
        gdm().KeepGameData.CollectionOverLevelData = CollectionOverLevelData{c.collection, true};
        MyPuzzleUIPanel* panel = Open();
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->currentTab(), PuzzleType::Collections) << c.what;
        EXPECT_EQ(panel->_myPuzzleList->collections(), (std::vector<int>{1, 2, 3})) << c.what;
        EXPECT_FALSE(gdm().KeepGameData.CollectionOverLevelData) << c.what;
        // The jump and the detail panel come some frames after the opening, so they are checked
        // after a further wait.
        Wait(0.2f);
        EXPECT_EQ(Open(collections::kSubPanelName), c.detailPanel) << c.what;
        for (int row = 0; row < 3; ++row) {
            auto* view = dynamic_cast<CollectionsGetListCellView*>(
                panel->_myPuzzleList->_scroller->GetCellViewAtDataIndex(row));
            // A row that is off screen has no view, and so no light to check.
            if (!view) continue;
            EXPECT_EQ(Shown(view->_saoguangRoot.get()), row == c.sweptRow) << c.what << " row " << row;
        }
        // Collection 4 has no row among the owned ones, so there is nothing to scroll to and the
        // list stays at the top.
        if (c.collection == 4) {
            EXPECT_EQ(panel->_myPuzzleList->_scroller->ScrollPosition(), 0) << c.what;
        }
        // Taken down along with the library so that the next case's check for the detail panel
        // sees only its own.
        UIManager::Instance().RemovePanel(collections::kSubPanelName, {}, false);
        UIManager::Instance().RemovePanel(mypuzzle::kPanelName, {}, false);
        Wait(0.2f);
    }
}

}  // namespace
}  // namespace tessavel::testing

namespace tessavel::testing {
namespace {

// "RefreshMyPhotoList" (a puzzle was made) recounts the Photos tab only; a language change fills the
// next-level button again.
TEST_F(MyPuzzlePanelTest, APhotoRefreshCountsOnlyOnPhotosAndALanguageChangeRefillsTheLevelButton) {
    flags().PhotosHaveUnlock = true;
    // Three levels won and no board file for the fourth, so the list holds three and not four.
    ActivityManager::Instance().SetCurIndex(3);
    MyPuzzleUIPanel* panel = Open();
    ASSERT_EQ(panel->currentTab(), PuzzleType::Levels);
    ASSERT_EQ(panel->_myPuzzleList->levelCount(), 3);
    // Added behind the Levels tab. If the refresh counted photos here, the count would change from
    // 3 to 2.
    AddPhotos(2);
    counts.clear();
    EventManager::Instance().FireNameEvent(EventName::RefreshMyPhotoList);
    Wait(0.1f);
    EXPECT_EQ(panel->_myPuzzleList->levelCount(), 3) << "another tab is shown: nothing changes";
    EXPECT_TRUE(counts.empty());

    panel->UpdateTabShow(int(PuzzleType::Photos), false);
    Wait(0.1f);
    EXPECT_EQ(panel->_myPuzzleList->levelCount(), 2);
    // The IDs start over, so two of these repeat the earlier photos and one is new: the total is
    // 3, not 5.
    AddPhotos(3);
    counts.clear();
    EventManager::Instance().FireNameEvent(EventName::RefreshMyPhotoList);
    Wait(0.1f);
    EXPECT_EQ(panel->_myPuzzleList->levelCount(), 3);
    // One refresh must send one count; a second would mean that the list was filled twice.
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts.back(), 3);

    // Index 3 is a normal level (the fixture's difficulties run 0, 1, 2): the first label, no award.
    engine::Text* label = panel->_levelText[0].get();
    EXPECT_FALSE(Shown(panel->_levelPieceAward.get()));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "Level 4");
    // Without this the label would already read "Level 4" and the check could not tell a refill
    // from no change. The number shown is the index plus one, 3 + 1.
    label->SetText("stale");
    EventManager::Instance().FireNameEvent(EventName::ChangeLanguage);
    Wait(0.1f);
    EXPECT_EQ(label->text(), "Level 4");
    EXPECT_EQ(panel->currentTab(), PuzzleType::Photos) << "the tab stays";
}

}  // namespace
}  // namespace tessavel::testing
