// The collections panel: the list two cells a row (an odd count leaves the last row's second cell
// unavailable), each cell's price, badge, progress and name colours, the record of the first new
// group with the home button's red point recomputed a second after the refresh, a refresh on a new
// day, and the cover slideshow's cross-fade on stepped frames with a picture that arrives late.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "CollectionsFixture.h"
#include "collections/CollectionsGameTools.h"
#include "collections/CollectionsUIPanel.h"
#include "framework/assets/DownloadSimpleManager.h"
#include "gamedata/game/LevelSaveDataMgr.h"

namespace tessavel::testing {
namespace {

class CollectionsPanelTest : public CollectionsFixture {
protected:
    void SetUp() override {
        CollectionsFixture::SetUp();
        redPoint_ = EventManager::ValueHandler<FunctionType>::From([this](const FunctionType& type) {
            if (type == FunctionType::Collections) ++redPointAsks_;
        });
        EventManager::Instance().RegisterEvent<FunctionType>(EventName::UpdateFunctionBtnRedPoint, redPoint_);
    }
    void TearDown() override {
        EventManager::Instance().UnRegisterEvent<FunctionType>(EventName::UpdateFunctionBtnRedPoint, redPoint_);
        CollectionsFixture::TearDown();
    }
    CollectionsUIPanel* Open() {
        auto* panel = dynamic_cast<CollectionsUIPanel*>(
            UIManager::Instance().ShowPanel(collections::kPanelName, {}, false));
        EXPECT_TRUE(panel);
        Wait(0.2f);  // the list refreshes 0.1 s after it starts
        return panel;
    }
    // The cells on screen, in list order (row by row, left to right).
    static std::vector<CollectionsMainListCellView*> Cells(CollectionsUIPanel* panel) {
        std::vector<CollectionsMainListCellView*> cells;
        if (!panel || !panel->_view || !panel->_view->_scroller) return cells;
        for (int row = 0; row < panel->_view->_scroller->numberOfCells(); ++row) {
            auto* bar = dynamic_cast<CollectionsMainListBarView*>(panel->_view->_scroller->GetCellViewAtDataIndex(row));
            if (!bar) continue;
            for (auto& cell : bar->_collectionsMainListCellView) cells.push_back(cell.get());
        }
        return cells;
    }
    static CollectionsMainListCellView* CellOf(CollectionsUIPanel* panel, int type) {
        for (auto* cell : Cells(panel))
            if (cell && cell->available() && cell->collectionType() == type) return cell;
        return nullptr;
    }

    int redPointAsks_ = 0;
    EventManager::ValueHandler<FunctionType> redPoint_;
};

TEST_F(CollectionsPanelTest, CellsShowPriceBadgeAndProgress) {
    // 1 locked and old, 2 locked and new, 3 unlocked and finished.
    Groups({CollectionGroup(1, 1), CollectionGroup(2, 2), CollectionGroup(3, 1)});
    flags().AddCollectionType(3);
    for (int n = 1; n <= 3; ++n) gdm().levelSaveDataMgr()->DebugSetDailyLevelComplete(401000300 + n);
    CollectionsUIPanel* panel = Open();
    ASSERT_EQ(panel->_view->_scroller->numberOfCells(), 2);
    const auto cells = Cells(panel);
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_FALSE(cells[3]->available()) << "an odd count leaves the last row's second cell empty";
    EXPECT_EQ(cells[3]->_canvasGroup->alpha(), 0.0f);
    EXPECT_FALSE(cells[3]->_canvasGroup->interactable());

    const struct {
        int type;
        bool price, badge, finished;
    } cases[] = {
        {1, true, false, false},
        {2, true, true, false},
        {3, false, false, true},
    };
    for (const auto& c : cases) {
        CollectionsMainListCellView* cell = CellOf(panel, c.type);
        ASSERT_TRUE(cell) << c.type;
        EXPECT_EQ(Shown(cell->_costBg.get()), c.price) << c.type;
        if (c.price) {
            EXPECT_EQ(cell->_cost->text(), "3000");
        }
        EXPECT_EQ(Shown(cell->_newState.get()), c.badge) << c.type;
        EXPECT_EQ(Shown(cell->_selectBg.get()), c.finished) << c.type;
        EXPECT_EQ(Shown(cell->_progressBg->gameObject()), !c.price) << c.type;
        const auto colours = collections::NameColoursFor(c.finished);
        EXPECT_EQ(cell->_name->gameObject()->GetComponent<engine::Text>()->color(), colours.text) << c.type;
    }
    EXPECT_EQ(CellOf(panel, 3)->_progressText->text(), "3/3");
    EXPECT_EQ(cells[0]->collectionType(), 2) << "the new locked group ahead of the old; the finished last";
    EXPECT_EQ(cells[2]->collectionType(), 3);
}

TEST_F(CollectionsPanelTest, TheFirstNewGroupIsRecordedAndTheRedPointAskedASecondLater) {
    Groups({CollectionGroup(1, 1), CollectionGroup(2, 2)});
    flags().LastNewCollectionType = 0;
    Open();
    EXPECT_EQ(flags().LastNewCollectionType, 2);
    Wait(0.8f);
    EXPECT_EQ(redPointAsks_, 0);
    Wait(0.3f);
    EXPECT_EQ(redPointAsks_, 1);
    // Nothing new since: a second refresh records nothing and asks nothing.
    EventManager::Instance().FireNameEvent(EventName::RefreshCollectionsList);
    Wait(1.2f);
    EXPECT_EQ(redPointAsks_, 1);
}

TEST_F(CollectionsPanelTest, ANewDayListsTheGroupOpeningThatDay) {
    auto later = CollectionGroup(4, 3);
    later.OpenYear = 2026;
    later.OpenMonth = 4;
    later.OpenDay = 15;
    Groups({CollectionGroup(1, 1), CollectionGroup(2, 2), later});
    CollectionsUIPanel* panel = Open();
    EXPECT_EQ(panel->_view->listedCount(), 2);
    now = DateTime(2026, 4, 15, 0, 0, 5);
    EventManager::Instance().FireNameEvent(EventName::DateChange);
    Wait(0.1f);
    EXPECT_EQ(panel->_view->listedCount(), 3);
    EXPECT_EQ(flags().LastNewCollectionType, 4);
    ASSERT_TRUE(CellOf(panel, 4));
    EXPECT_TRUE(Shown(CellOf(panel, 4)->_newState.get()));
    EXPECT_FALSE(Shown(CellOf(panel, 2)->_newState.get())) << "no longer the newest";
}

TEST_F(CollectionsPanelTest, TheSlideshowCrossFadesOnceALatePictureArrives) {
    Groups({CollectionGroup(1, 1, 3, 2)});
    WritePicture(401000101);
    CollectionsUIPanel* panel = Open();
    CollectionsMainListCellView* cell = CellOf(panel, 1);
    ASSERT_TRUE(cell);
    Wait(0.7f);  // decoded, then the veil fades off it in 0.5 s
    EXPECT_TRUE(cell->pictureShown()) << "the first cover, from the device";
    EXPECT_EQ(cell->_bgDarkCanvasGroup->alpha(), 0.0f);

    Wait(4.6f);
    EXPECT_TRUE(cell->waitingForNext()) << "the next cover is not on the device: its download runs";
    Wait(3.0f);
    EXPECT_FALSE(cell->crossFading());
    EXPECT_EQ(cell->_currFadeIndex, 0) << "the current picture stays while the next is missing";

    WritePicture(401000102);
    EventManager::Instance().FireObjectEvent(EventName::TextureLoadSuccess,
                                             EventObject(FileConfig::GetLevelImagePersistentPath(401000102, true)));
    Wait(0.2f);  // decoded on the loader's frame
    ASSERT_TRUE(cell->crossFading());
    EXPECT_TRUE(Shown(cell->_iconFade->gameObject()));
    Wait(1.0f);
    EXPECT_GT(cell->_iconFadeGroup->alpha(), 0.2f) << "half way through the fade";
    EXPECT_LT(cell->_iconFadeGroup->alpha(), 0.95f);
    EXPECT_EQ(cell->_currFadeIndex, 0);
    Wait(1.0f);
    EXPECT_FALSE(cell->crossFading());
    EXPECT_EQ(cell->_currFadeIndex, 1);
    EXPECT_FALSE(Shown(cell->_iconFade->gameObject()));
    // Both pictures are on the device now: the next change back to the first needs no wait.
    Wait(5.1f);
    EXPECT_TRUE(cell->crossFading());
    Wait(2.1f);
    EXPECT_EQ(cell->_currFadeIndex, 0);
}

// The home's pre-fetch asks for every listed cover picture in list order, one a frame after a
// first frame; a picture on the device is not fetched again.
TEST_F(CollectionsPanelTest, CoverPicturesAreFetchedOneAFrame) {
    Groups({CollectionGroup(1, 1, 3, 2), CollectionGroup(2, 2, 3, 3)});
    WritePicture(401000202);
    DownloadSimpleManager& downloads = DownloadSimpleManager::Instance();
    downloads.ResetForTests();
    GameTools::CheckDownloadCollectionFace();
    std::vector<size_t> queued;
    for (int frame = 0; frame < 8; ++frame) {
        frames_.Step(kFrame);
        queued.push_back(downloads.waitingCount() + static_cast<size_t>(downloads.currDownloadCount()));
    }
    // Five covers, one of them on the device: four downloads, never two in one frame.
    EXPECT_EQ(queued.back(), 4u);
    EXPECT_LE(queued.front(), 1u);
    for (size_t i = 1; i < queued.size(); ++i) EXPECT_LE(queued[i], queued[i - 1] + 1) << "frame " << i;
    EXPECT_LT(std::find(queued.begin(), queued.end(), 4u) - queued.begin(), 7) << "all asked within the frames";
    downloads.ResetForTests();
}

}  // namespace
}  // namespace tessavel::testing
