// The dig screen: the grid's geometry and the sticker bases under it, the cell, sticker and page
// widgets, the book's pages, arrows and award views, and the screen opened on the built content
// (its grid, its book, and every asset it took given back when it goes).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WaBaoFixture.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/text/Text.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UISystem.h"
#include "events/dig/WaBaoScreenContent.h"
#include "events/dig/WaBaoScreenRules.h"
#include "events/dig/WaBaoUIPanel.h"
#include "events/dig/WaBaoWidgets.h"
#include "framework/EventName.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UIManager.h"
#include "gameui/giftbox/GiftBoxContent.h"
#include "gameui/giftbox/RewardTips.h"
#include "support/PanelTestStage.h"

namespace tessavel::testing {
namespace {

using wabao::AwardView;

// ---- The grid's geometry ------------------------------------------------------------------------

TEST(DigScreenRules, GridCellPanelWidthAndFitByShape) {
    struct Case {
        int rows, cols;
        float cell, width;
        bool larger;  // the fit takes the larger ratio
    };
    const Case cases[] = {
        {5, 5, 132, 700, true},
        {6, 4, 110, 480, false},
        {3, 5, 132, 700, false},
        {3, 3, 220, 700, true},
    };
    const engine::Vector2 board{600, 600};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + "x" + std::to_string(c.cols));
        const wabao::GridLayout g = wabao::LayoutGrid(c.rows, c.cols);
        EXPECT_FLOAT_EQ(g.cellSize, c.cell);
        EXPECT_FLOAT_EQ(g.panelWidth, c.width);
        const engine::Vector2 panel{g.panelWidth, g.cellSize * float(c.rows) + 40};
        const float rx = board.x / panel.x, ry = board.y / panel.y;
        EXPECT_FLOAT_EQ(wabao::BoardFit(board, panel, c.rows, c.cols), c.larger ? std::max(rx, ry) : std::min(rx, ry));
    }
    EXPECT_FLOAT_EQ(wabao::BoardSide({1000, 690}), 610);
    // A level without a grid lays out nothing rather than dividing by zero.
    EXPECT_FLOAT_EQ(wabao::LayoutGrid(0, 0).cellSize, 0);
}

std::vector<engine::Vector3> CellPositions(int rows, int cols, float cell) {
    std::vector<engine::Vector3> at;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) at.push_back({cell * float(c), -cell * float(r), 0});
    return at;
}

TEST(DigScreenRules, CellCentresRowByRowFromTheTopLeft) {
    const engine::Vector3 first = wabao::CellCentre(0, 3, 3, 100), last = wabao::CellCentre(8, 3, 3, 100);
    EXPECT_FLOAT_EQ(first.x, -100);
    EXPECT_FLOAT_EQ(first.y, 100);
    EXPECT_FLOAT_EQ(last.x, 100);
    EXPECT_FLOAT_EQ(last.y, -100);
    const engine::Vector3 wide = wabao::CellCentre(5, 2, 4, 110);  // row 1, column 1 of 2 × 4
    EXPECT_FLOAT_EQ(wide.x, -55);
    EXPECT_FLOAT_EQ(wide.y, -55);
}

TEST(DigScreenRules, StickerBasesLieAtTheMeanAndTurnWhenWide) {
    struct Case {
        const char* name;
        std::vector<const char*> cells;  // a 3 × 3 grid, row by row
        float x, y, rotation;
    };
    const Case cases[] = {
        {"a row of three", {"3.1", "3.1", "3.1", "0", "0", "0", "0", "0", "0"}, 100, 0, 90},
        {"a two by two square", {"0", "4.1", "4.1", "0", "4.1", "4.1", "0", "0", "0"}, 150, -50, 0},
        {"a column of three", {"0", "0", "3.2", "0", "0", "3.2", "0", "0", "3.2"}, 200, -100, 0},
        {"one cell", {"0", "0", "0", "0", "1.1", "0", "0", "0", "0"}, 100, -100, 0},
    };
    std::vector<wabao::StickerBase> bases;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<WaBaoCellData> cells;
        for (const char* id : c.cells) cells.push_back({id, 1});
        wabao::PlaceStickerBases(cells, 3, CellPositions(3, 3, 100), 132, bases);
        ASSERT_EQ(bases.size(), 1u);
        EXPECT_FLOAT_EQ(bases[0].position.x, c.x);
        EXPECT_FLOAT_EQ(bases[0].position.y, c.y);
        EXPECT_FLOAT_EQ(bases[0].rotationZ, c.rotation);
        EXPECT_FLOAT_EQ(bases[0].scale, 132.0f / 200.0f);
    }
    // Without stickers (and with a null id, read as none) there are no bases.
    std::vector<WaBaoCellData> empty(9, WaBaoCellData{"0", 1});
    empty[4].ID.reset();
    wabao::PlaceStickerBases(empty, 3, CellPositions(3, 3, 100), 132, bases);
    EXPECT_TRUE(bases.empty());
    // Two stickers keep the order in which they first appear.
    std::vector<WaBaoCellData> two{{"2.1", 1}, {"2.1", 1}, {"1.1", 1}};
    wabao::PlaceStickerBases(two, 3, CellPositions(1, 3, 100), 132, bases);
    ASSERT_EQ(bases.size(), 2u);
    EXPECT_EQ(bases[0].id, "2.1");
    EXPECT_EQ(bases[1].id, "1.1");
}

TEST(DigScreenRules, CellOverlayStripDelayAndRelayout) {
    const std::pair<int, int> overlay[] = {{0, -1}, {1, -1}, {2, 0}, {3, 1}};
    for (auto [covers, cover] : overlay) EXPECT_EQ(wabao::OverlayCover(covers), cover) << covers;
    // Twelve covered cells stripped at a level's end: the last starts 22 / 60 s after the first.
    EXPECT_FLOAT_EQ(wabao::StripDelay(11) - wabao::StripDelay(0), 22.0f / 60.0f);
    const WaBaoCellData empty{"0", 1}, sticker{"3.2", 1};
    EXPECT_TRUE(wabao::TapRelayouts(0, 9, empty));
    EXPECT_FALSE(wabao::TapRelayouts(0, 9, sticker));
    EXPECT_FALSE(wabao::TapRelayouts(0, 8, empty));
    EXPECT_FALSE(wabao::TapRelayouts(1, 9, empty));
}

// ---- The book -----------------------------------------------------------------------------------

TEST(DigScreenRules, BookPagesAndArrows) {
    EXPECT_EQ(wabao::TotalPageCount(15, 0), 29);
    EXPECT_EQ(wabao::TotalPageCount(15, 17), 35);
    EXPECT_EQ(wabao::TotalPageCount(13, 12), 25);
    struct Case {
        int shown, max, levelIndex;
        bool back, forward;
    };
    const Case cases[] = {
        {0, 15, 0, false, true},    // the first level
        {14, 15, 3, true, false},   // the last designed level
        {17, 15, 17, true, false},  // past the designed levels, on the level played
        {16, 15, 17, true, true},
        {12, 13, 5, true, false},   // the summer theme's last level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        const wabao::Arrows a = wabao::ArrowsFor(c.shown, c.max, c.levelIndex);
        EXPECT_EQ(a.back, c.back);
        EXPECT_EQ(a.forward, c.forward);
    }
    // Back from a future page goes straight to the current level; from the first page nowhere.
    EXPECT_EQ(wabao::BackTarget(12, 2), -2);
    EXPECT_EQ(wabao::BackTarget(4, 2), 2);
    EXPECT_EQ(wabao::BackTarget(0, 0), -1);
    EXPECT_EQ(wabao::ForwardTarget(28, 29), -1);
    EXPECT_EQ(wabao::ForwardTarget(4, 29), 6);
}

TEST(DigScreenRules, AwardViewsAndPageLabels) {
    const std::vector<WaBaoAwardData> gold{{0, 200}}, item{{12, 1}}, box{{0, 100}, {12, 2}, {13, 1}};
    EXPECT_EQ(wabao::AwardViewFor(1, 3, box), AwardView::Paid);
    EXPECT_EQ(wabao::AwardViewFor(3, 3, gold), AwardView::Gold);
    EXPECT_EQ(wabao::AwardViewFor(5, 3, item), AwardView::Item);
    EXPECT_EQ(wabao::AwardViewFor(5, 3, box), AwardView::Box);
    // A level whose row lists no award shows none (nothing is read past the list).
    EXPECT_EQ(wabao::AwardViewFor(5, 3, {}), AwardView::None);
    EXPECT_EQ(wabao::ItemCountText(1), "");
    EXPECT_EQ(wabao::ItemCountText(3), "3");
    EXPECT_FLOAT_EQ(wabao::TipRowsPosition(3).x, 150);
    EXPECT_FLOAT_EQ(wabao::TipRowsPosition(2).x, 0);
    EXPECT_FLOAT_EQ(wabao::TipRowsPosition(2).y, -120);
    const wabao::PageLabel first = wabao::PageLabelFor(0, 15);
    EXPECT_FALSE(first.badge);
    EXPECT_EQ(first.number, "1");
    const wabao::PageLabel past = wabao::PageLabelFor(15, 15);
    EXPECT_TRUE(past.badge);
    EXPECT_EQ(past.number, "");
}

TEST(DigScreenRules, ThemesAndTheirKeys) {
    struct Case {
        int id, levels, wandArea;
        bool bookIcon;
        const char* ambient;
    };
    const Case cases[] = {{10000, 15, 10000, false, ""},
                          {10001, 15, 10001, false, "Assets/Prefabs/Snow"},
                          {10002, 15, 10002, true, "Assets/Prefabs/Pugongying"},
                          {10003, 13, 10002, true, ""}};
    for (const Case& c : cases) {
        const wabao::ScreenTheme* t = wabao::FindScreenTheme(c.id);
        ASSERT_NE(t, nullptr) << c.id;
        EXPECT_EQ(t->levelCount, c.levels);
        EXPECT_EQ(t->wandArea, c.wandArea);
        EXPECT_EQ(t->bookIcon, c.bookIcon);
        EXPECT_STREQ(t->ambient, c.ambient);
    }
    EXPECT_EQ(wabao::FindScreenTheme(20001), nullptr);
    EXPECT_EQ(wabao::PanelArtKey(*wabao::FindScreenTheme(10001), "frame_01 1"),
              "Assets/Textures/Texture/Wabao/10001/winter_frame_01 1");
    EXPECT_EQ(wabao::EffectKey(10003, "MagicWandAnim"), "Assets/AssetBundles/Wabao/10003/MagicWandAnim");
}

// ---- On the built content ---------------------------------------------------------------------------

std::vector<WaBaoCellData> Cells(std::vector<const char*> ids, int covers = 1) {
    std::vector<WaBaoCellData> cells;
    for (const char* id : ids) cells.push_back({id, covers});
    return cells;
}

class DigScreenTest : public WaBaoTest {
protected:
    void SetUp() override {
        WaBaoTest::SetUp();
        engine::AssetStore& store = engine::AssetStore::Instance();
        LoadPanelStore(store);
        RegisterWaBaoScreenTemplates(store);
        canvas_ = MakePanelCanvas();
        std::vector<WaBaoLevelData> levels;
        // The first level: a 5 × 5 grid with a wide sticker and a square one; later levels alike.
        const std::vector<const char*> grid = {"3.1", "3.1", "3.1", "0", "1.1",  //
                                               "0",   "4.1", "4.1", "0", "0",    //
                                               "0",   "4.1", "4.1", "0", "0",    //
                                               "0",   "0",   "0",   "0", "0",    //
                                               "0",   "0",   "0",   "0", "0"};
        for (int level = 0; level < 15; ++level)
            levels.push_back(Row(level + 1, 5, 5, Cells(grid, 1 + level % 3),
                                 level == 2 ? std::vector<WaBaoAwardData>{{0, 200}}
                                            : std::vector<WaBaoAwardData>{{0, 100}, {12, 2}, {13, 1}}));
        std::vector<WaBaoLevelData> library{Row(100, 6, 4, Cells(std::vector<const char*>(24, "0")), {{0, 120}})};
        Dig().SetTablesForTests(Items({"1.1", "3.1", "4.1"}), levels, library);
    }
    void TearDown() override {
        UIManager::Instance().RemovePanel(WaBaoUIPanel::kPanelName, {}, false);
        StepUntil([] { return !UIManager::Instance().CheckPanelIsShow(WaBaoUIPanel::kPanelName); });
        UIManager::Instance().ResetForTests();
        if (canvas_) engine::DestroyImmediate(canvas_->gameObject());
        WaBaoTest::TearDown();
    }

    WaBaoUIPanel* Open() {
        auto* panel = dynamic_cast<WaBaoUIPanel*>(UIManager::Instance().ShowPanel(WaBaoUIPanel::kPanelName, {}, false));
        if (!panel) return nullptr;
        engine::Ref<WaBaoUIPanel> ref = panel;
        // Started, and the sticker bases placed a frame later.
        StepUntil([&] { return ref && ref->cellSize() > 0 && ref->stickerCount() == ref->stickerBases().size(); });
        Frames(3);
        return ref.get();
    }
    void Close() {
        UIManager::Instance().RemovePanel(WaBaoUIPanel::kPanelName, {}, false);
        StepUntil([] { return !UIManager::Instance().CheckPanelIsShow(WaBaoUIPanel::kPanelName); });
        Frames(3);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) frames_.Step(1.0f / 60.0f);
    }
    static std::string TextOf(const engine::Ref<LocalizationText>& t) {
        auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : std::string();
    }
    static bool Shown(const engine::Ref<engine::RectTransform>& rt) { return rt && rt->gameObject()->activeSelf(); }

    engine::RectTransform* canvas_ = nullptr;
};

TEST_F(DigScreenTest, OpensOnTheGridBookAndCounter) {
    Record().MagicWandCount = 1;
    WaBaoUIPanel* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->closing());
    EXPECT_FLOAT_EQ(screen->cellSize(), 132);
    ASSERT_EQ(screen->_cellItems.size(), 25u);
    EXPECT_EQ(screen->stickerCount(), 3u);
    // The row of three is turned; the square is not.
    for (const wabao::StickerBase& base : screen->stickerBases())
        EXPECT_FLOAT_EQ(base.rotationZ, base.id == "3.1" ? 90 : 0) << base.id;
    // The bases lie where the grid lays the cells.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(screen->_wabaoCellRoot.get());
    for (std::size_t i = 0; i < screen->_cellItems.size(); ++i) {
        const engine::Vector3 laid = screen->_cellItems[i]->transform()->localPosition();
        const engine::Vector3 computed = wabao::CellCentre(int(i), 5, 5, 132);
        EXPECT_NEAR(laid.x, computed.x, 0.01f) << i;
        EXPECT_NEAR(laid.y, computed.y, 0.01f) << i;
    }
    // The grid panel is 700 wide (square) and scaled by the larger fit ratio.
    auto* gridPanel = static_cast<engine::RectTransform*>(screen->_wabaoCellRoot->parent());
    EXPECT_FLOAT_EQ(gridPanel->sizeDelta().x, 700);
    ASSERT_NE(screen->_magicWandCountAnim.get(), nullptr);
    EXPECT_EQ(screen->_magicWandCountAnim->currentCount(), 1);
    // Theme 10000: its title and wand area alone.
    EXPECT_TRUE(Shown(screen->_titles[0]));
    EXPECT_FALSE(Shown(screen->_titles[3]));
    EXPECT_TRUE(Shown(screen->_wandAreas[0].root));
    EXPECT_FALSE(Shown(screen->_wandAreas[2].root));
    // The book at level 0: number 1, the frames of the three stickers, the box of three awards.
    ASSERT_NE(screen->_rightPage.get(), nullptr);
    EXPECT_EQ(screen->_rightPage->_spriteMap.size(), 3u);
    EXPECT_EQ(TextOf(screen->_rightPage->_showPageIndexText), "1");
    EXPECT_FALSE(Shown(screen->_rightPage->_unLimit));
    EXPECT_TRUE(Shown(screen->_boxTransform));
    EXPECT_FALSE(screen->_toLeftPageBtn->gameObject()->activeSelf());
    EXPECT_TRUE(screen->_toRightPageBtn->gameObject()->activeSelf());
    EXPECT_EQ(screen->_book->bookPages.size(), 29u);
    EXPECT_EQ(TextOf(screen->_bookProgressText), "0/3");
}

TEST_F(DigScreenTest, CellsShowTheirCoversAndComeBackToRest) {
    WaBaoUIPanel* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_FALSE(screen->_cellItems.empty());
    WaBaoCellItem* cell = screen->_cellItems[0].get();
    ASSERT_NE(cell, nullptr);
    struct Case {
        int covers;
        bool block, overlay;
        engine::Sprite* sprite;
    };
    const Case cases[] = {{1, true, false, nullptr},
                          {2, true, true, Dig().GetCellItemCoverSprite(0)},
                          {3, true, true, Dig().GetCellItemCoverSprite(1)},
                          {0, false, false, nullptr}};
    ASSERT_NE(Dig().GetCellItemCoverSprite(1), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.covers);
        cell->InitData(0, {"3.1", c.covers}, 5);
        EXPECT_EQ(cell->_bgImage->gameObject()->activeSelf(), c.block);
        EXPECT_EQ(cell->_coverImage->gameObject()->activeSelf(), c.overlay);
        if (c.overlay) {
            EXPECT_EQ(cell->_coverImage->sprite(), c.sprite);
        }
    }
    // Mid-shake, InitData puts the cover back at rest and off the top layer.
    cell->InitData(0, {"3.1", 2}, 5);
    cell->PlayShakeFlipDownAnim(0, {});
    Frames(30);
    EXPECT_TRUE(cell->onTopLayer());
    cell->InitData(0, {"3.1", 2}, 5);
    engine::RectTransform* cover = cell->_bgImage.get();
    EXPECT_FALSE(cell->onTopLayer());
    EXPECT_FLOAT_EQ(cover->localPosition().x, 0);
    EXPECT_FLOAT_EQ(cover->localPosition().y, 0);
    EXPECT_FLOAT_EQ(cover->localScale().x, 1);
    EXPECT_FLOAT_EQ(cover->localRotation().w, 1);
    EXPECT_FLOAT_EQ(cell->_bgCanvasGroup->alpha(), 1);
    Frames(60);
    // The killed animation never ran on.
    EXPECT_TRUE(cell->_bgImage->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(cover->localPosition().y, 0);
}

TEST_F(DigScreenTest, StickerParticleOnlyOnTheHighTier) {
    WaBaoUIPanel* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_FALSE(screen->_rightPage->_spriteMap.empty());
    WaBaoTieZhi* sticker = screen->_rightPage->_spriteMap.begin()->second.get();
    ASSERT_NE(sticker, nullptr);
    GameDataManager::Instance().QualityType = QualityType::Low;
    sticker->SetShowGetParticle();
    EXPECT_FALSE(sticker->_tieZhiParticle->gameObject()->activeSelf());
    GameDataManager::Instance().QualityType = QualityType::High;
    sticker->SetShowGetParticle();
    EXPECT_TRUE(sticker->_tieZhiParticle->gameObject()->activeSelf());
    GameDataManager::Instance().QualityType = QualityType::Low;
}

TEST_F(DigScreenTest, PagesOfThePlayedLevelAndOfLevelsPastTheDesignedOnes) {
    Record().LevelIndex = 0;
    Record().HistoryLevelData.push_back({false, 0, {"1.1"}});
    WaBaoUIPanel* screen = Open();
    ASSERT_NE(screen, nullptr);
    WaBaoBookPage* page = screen->_rightPage.get();
    // Level 0 while it is played: the frames shown, the collected sticker in colour.
    ASSERT_EQ(page->_spriteMap.size(), 3u);
    for (const auto& [id, sticker] : page->_spriteMap) {
        EXPECT_TRUE(sticker->_bgImage->gameObject()->activeSelf()) << id;
        EXPECT_EQ(sticker->_frontImage->gameObject()->activeSelf(), id == "1.1") << id;
        EXPECT_EQ(sticker->_canClick, id == "1.1") << id;
    }
    // A level past the designed fifteen: the badge and no number.
    screen->SetPageData(page, 15);
    EXPECT_TRUE(Shown(page->_unLimit));
    EXPECT_EQ(TextOf(page->_showPageIndexText), "");
    // The library row has no stickers: an empty page, its widgets back in the pool.
    EXPECT_TRUE(page->_spriteMap.empty());
    EXPECT_GE(screen->_waBaoTieZhiPool.size(), 3u);
}

TEST_F(DigScreenTest, BookPastTheDesignedLevelsAndItsTurns) {
    Record().LevelIndex = 17;
    for (int i = 0; i < 17; ++i) Record().HistoryLevelData.push_back({false, i % 15, {}});
    WaBaoUIPanel* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->_totalPageCount, 35);
    EXPECT_EQ(screen->_book->bookPages.size(), 35u);
    EXPECT_EQ(screen->shownLevel(), 17);
    EXPECT_FALSE(screen->_toRightPageBtn->gameObject()->activeSelf());
    EXPECT_TRUE(screen->_toLeftPageBtn->gameObject()->activeSelf());
    // The last level's second page lies past the list: that side shows the layout's page under it.
    const PageFlipBook& book = *screen->_book;
    EXPECT_TRUE(book.leftPageImage->enabled());
    EXPECT_FALSE(book.rightPageImage->enabled());
    // Back one level: a past level shows the paid mark and a box that cannot be pressed.
    screen->OnToLeftPage();
    EXPECT_FALSE(screen->_toLeftPageBtn->interactable());
    StepUntil([&] { return !screen->_book->flipping(); });
    EXPECT_EQ(screen->shownLevel(), 16);
    EXPECT_TRUE(book.rightPageImage->enabled());
    EXPECT_NE(book.rightPageImage->sprite(), nullptr);
    EXPECT_TRUE(Shown(screen->_awardAlreadyGetTransform));
    EXPECT_FALSE(Shown(screen->_boxTransform));
    EXPECT_FALSE(screen->_boxBtn->interactable());
    EXPECT_TRUE(screen->_toLeftPageBtn->interactable());
}

TEST_F(DigScreenTest, BackFromAFuturePageFlipsOnceToTheCurrentLevel) {
    Record().LevelIndex = 1;
    Record().HistoryLevelData.push_back({false, 0, {}});
    WaBaoUIPanel* screen = Open();
    ASSERT_NE(screen, nullptr);
    for (int turn = 0; turn < 2; ++turn) {
        screen->OnToRightPage();
        StepUntil([&] { return !screen->_book->flipping() && screen->_toRightPageBtn->interactable(); });
    }
    EXPECT_EQ(screen->shownLevel(), 3);
    // Level 2's single award of 200 gold shows 200 (level 3 shows its box).
    EXPECT_TRUE(Shown(screen->_boxTransform));
    screen->OnToLeftPage();
    int flips = 0;
    bool wasFlipping = false;
    StepUntil([&] {
        const bool f = screen->_book->flipping();
        if (f && !wasFlipping) ++flips;
        wasFlipping = f;
        return !f && screen->_toLeftPageBtn->interactable();
    });
    EXPECT_EQ(flips, 1);
    EXPECT_EQ(screen->shownLevel(), 1);
    EXPECT_EQ(screen->_book->currentPage, 2);
    screen->OnToRightPage();
    StepUntil([&] { return !screen->_book->flipping() && screen->_toRightPageBtn->interactable(); });
    EXPECT_EQ(screen->shownLevel(), 2);
    EXPECT_TRUE(Shown(screen->_goldTransform));
    EXPECT_EQ(TextOf(screen->_goldAwardText), "200");
}

TEST_F(DigScreenTest, TheBoxTooltipOpensOverTheBoxAndATouchElsewhereClosesIt) {
    struct Case {
        std::vector<WaBaoAwardData> awards;
        float rowsX;  // three awards or more shift the rows to the right
    };
    const Case cases[] = {{{{0, 100}, {12, 2}, {13, 1}}, 150}, {{{0, 100}, {12, 2}}, 0}};
    // Presses reach the screen through the event system, as on the device.
    struct Pointer {
        engine::GameObject* events;
        Pointer() {
            engine::UISystem::Instance().ResetForTests();
            engine::UISystem::Instance().Install();
            engine::Screen::SetSize(1080, 1920);
            engine::Input::ResetForTests();
            events = engine::GameObject::Create("EventSystem");
            events->AddComponent<engine::EventSystem>();
        }
        ~Pointer() {
            engine::Input::ResetForTests();
            engine::DestroyImmediate(events);
            engine::UISystem::Instance().ResetForTests();
        }
    } pointer;
    auto press = [this](engine::Vector2 at) {
        engine::Input::Device::SetMousePosition(at);
        engine::Input::Device::SetMouseButton(0, true);
        Frames(1);
        engine::Input::Device::SetMouseButton(0, false);
        Frames(2);
    };
    // The tooltip's rows.
    RegisterGiftBoxTemplates(engine::AssetStore::Instance());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.awards.size());
        const std::vector<WaBaoLevelData> levels{Row(1, 3, 3, Cells(std::vector<const char*>(9, "0")), c.awards)};
        Dig().SetTablesForTests(Items({"1.1"}), levels, levels);
        WaBaoUIPanel* screen = Open();
        ASSERT_NE(screen, nullptr);
        RewardBoxContentTip* tip = screen->_rewardBoxContentTip.get();
        ASSERT_NE(tip, nullptr);
        ASSERT_TRUE(Shown(screen->_boxTransform));
        ASSERT_TRUE(screen->_boxBtn->interactable());
        const engine::Vector2 box =
            engine::RectTransformUtility::WorldToScreenPoint(nullptr, screen->_boxBtn->transform()->position());
        // A press on the box opens the tooltip over it, its rows placed by the award count.
        press(box);
        StepUntil([&] { return tip->IsOnShow(); });
        ASSERT_TRUE(tip->IsOnShow());
        EXPECT_FLOAT_EQ(tip->rewardBg->localPosition().x, c.rowsX);
        EXPECT_FLOAT_EQ(tip->rewardBg->localPosition().y, -120);
        EXPECT_EQ(tip->rewardBg->childCount(), int(c.awards.size()));
        // The touch check arms 0.2 s after the press; a touch elsewhere then closes the tooltip.
        Frames(15);
        EXPECT_TRUE(screen->_checkTouch);
        press({5, 5});
        EXPECT_FALSE(tip->IsOnShow());
        EXPECT_FALSE(screen->_checkTouch);
        // Open again; a second press on the box closes it and it stays closed.
        press(box);
        StepUntil([&] { return tip->IsOnShow(); });
        Frames(15);
        press(box);
        Frames(10);
        EXPECT_FALSE(tip->IsOnShow());
        Close();
    }
}

TEST_F(DigScreenTest, TapsOnCells) {
    // The untouched first level of nine single covers.
    std::vector<WaBaoLevelData> levels{Row(1, 3, 3, Cells({"3.1", "3.1", "3.1", "0", "4.1", "4.1", "0", "4.1", "4.1"}))};
    Dig().SetTablesForTests(Items({"3.1", "3.2", "4.1"}), levels, levels);
    Record().MagicWandCount = 1;
    WaBaoUIPanel* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->_cellItems.size(), 9u);
    std::vector<int> clicks;
    auto onClick = EventManager::ValueHandler<int>::From([&clicks](const int& i) { clicks.push_back(i); });
    EventManager::Instance().RegisterEvent<int>(EventName::ClickCell, onClick);
    engine::PointerEventData tap;
    // A covered cell over a sticker: a plain tap.
    screen->_cellItems[0]->OnPointerClick(tap);
    EXPECT_EQ(clicks, std::vector<int>{0});
    // An empty covered cell on the untouched first level: the fixed first layout comes in.
    screen->_cellItems[3]->OnPointerClick(tap);
    Frames(4);
    std::vector<std::string> ids;
    for (const WaBaoCellData& c : Record().Cells) ids.push_back(c.Id());
    EXPECT_EQ(ids, (std::vector<std::string>{"3.2", "3.2", "3.2", "0", "4.1", "4.1", "0", "4.1", "4.1"}));
    EXPECT_EQ(clicks, std::vector<int>{0});
    ASSERT_EQ(screen->_cellItems.size(), 9u);
    EXPECT_EQ(screen->_cellItems[0]->GetData().Id(), "3.2");
    // An open cell takes no tap; without wands a covered one opens the wand shop behind the blocker,
    // which goes again when the shop cannot open.
    screen->_cellItems[0]->InitData(0, {"3.2", 0}, 0);
    screen->_cellItems[0]->OnPointerClick(tap);
    Record().MagicWandCount = 0;
    screen->_cellItems[1]->OnPointerClick(tap);
    EXPECT_EQ(clicks, std::vector<int>{0});
    StepUntil([] { return !UIManager::Instance().CheckPanelIsShow("IgnoreTouchPanel"); });
    EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow("IgnoreTouchPanel"));
    EventManager::Instance().UnRegisterEvent<int>(EventName::ClickCell, onClick);
}

TEST_F(DigScreenTest, AThemeOutsideTheFourClosesTheScreen) {
    loop_.theme = 20001;
    auto* panel = dynamic_cast<WaBaoUIPanel*>(UIManager::Instance().ShowPanel(WaBaoUIPanel::kPanelName, {}, false));
    ASSERT_NE(panel, nullptr);
    StepUntil([&] { return !UIManager::Instance().CheckPanelIsShow(WaBaoUIPanel::kPanelName); });
    EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow(WaBaoUIPanel::kPanelName));
}

TEST_F(DigScreenTest, StrippedCellsStartTwoFramesApart) {
    // Theme 10001 strips a level's remaining covers with the shake-down and its borrowed effect.
    loop_.theme = 10001;
    WaBaoUIPanel* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_GE(screen->_cellItems.size(), 12u);
    constexpr int kCells = 12;
    std::vector<int> started(kCells, -1);
    int done = 0;
    for (int i = 0; i < kCells; ++i) {
        WaBaoCellItem* cell = screen->_cellItems[std::size_t(i)].get();
        cell->InitData(i, {"0", 1}, 5);
        cell->PlayShakeFlipDownAnim(i, [&done] { ++done; });
        EXPECT_NE(cell->_shakeParticle.get(), nullptr) << i;
    }
    for (int frame = 0; frame < 120 && done < kCells; ++frame) {
        Frames(1);
        for (int i = 0; i < kCells; ++i) {
            const engine::Vector3 at = screen->_cellItems[std::size_t(i)]->_bgImage->localPosition();
            if (started[std::size_t(i)] < 0 && (at.x != 0 || at.y != 0)) started[std::size_t(i)] = frame;
        }
    }
    EXPECT_EQ(done, kCells);
    for (int i = 1; i < kCells; ++i) EXPECT_GE(started[std::size_t(i)], started[std::size_t(i - 1)]) << i;
    // The last starts 22 / 60 s after the first: 22 frames at 60 a second, give or take one.
    EXPECT_NEAR(started[kCells - 1] - started[0], 22, 1);
    for (int i = 0; i < kCells; ++i) {
        WaBaoCellItem* cell = screen->_cellItems[std::size_t(i)].get();
        SCOPED_TRACE(i);
        // Stripped: the cover hidden and back at full opacity, the effect given back, off the top layer.
        EXPECT_FALSE(cell->_bgImage->gameObject()->activeSelf());
        EXPECT_FLOAT_EQ(cell->_bgCanvasGroup->alpha(), 1);
        EXPECT_EQ(cell->_shakeParticle.get(), nullptr);
        EXPECT_FALSE(cell->onTopLayer());
    }
}

// Every key the screen holds while it is open for a theme: its eleven pictures, its effects, the
// cell art, the grid's and the book's stickers and the widget templates.
std::vector<std::string> HeldKeys(int themeId, bool high) {
    const wabao::ScreenTheme& t = *wabao::FindScreenTheme(themeId);
    std::vector<std::string> keys;
    for (const char* name : {"bg_01", "bg_dec_01", "bg_dec_02", "bg_book02", "bg_book01", "bg_book", "bg_book04",
                             "bg_book03", "frame_01 1", "progress_01"})
        keys.push_back(wabao::PanelArtKey(t, name));
    if (t.bookIcon) keys.push_back(wabao::PanelArtKey(t, "icon_book"));
    for (const char* fx : {wabao::kWandAnimName, t.hitEffect, t.lastCoverEffect, t.flipEffect})
        if (*fx) keys.push_back(wabao::EffectKey(themeId, fx));
    if (high && *t.ambient) keys.push_back(t.ambient);
    for (const char* art : {"box_01", "box_01_eff", "cobweb_01", "cobweb_02", "box_02"})
        keys.push_back(wabao::PanelArtKey(t, art));
    for (const char* id : {"1.1", "3.1", "4.1"}) {
        keys.push_back(std::string(WaBaoManager::kStickerPrefix) + std::to_string(themeId) + "/" + id);
        keys.push_back(keys.back() + "_frame");
    }
    keys.push_back(WaBaoUIPanel::kCellTemplate);
    keys.push_back(WaBaoUIPanel::kTieZhiTemplate);
    return keys;
}

engine::GameObject* Drift(engine::Transform* parent) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Drift", parent);
    go->AddComponent<engine::CanvasGroup>();
    return go;
}

TEST_F(DigScreenTest, DestroyingTheScreenGivesBackEveryAssetItTook) {
    // The ambient effects belong to the game's shared prefabs; small ones of the test's own here.
    engine::AssetStore& store = engine::AssetStore::Instance();
    store.RegisterTemplate("Assets/Prefabs/Snow", Drift);
    store.RegisterTemplate("Assets/Prefabs/Pugongying", Drift);
    struct Case {
        int theme;
        QualityType quality;
        bool ambient;
    };
    const Case cases[] = {{10000, QualityType::High, false},
                          {10001, QualityType::High, true},
                          {10001, QualityType::Low, false},
                          {10002, QualityType::High, true},
                          {10003, QualityType::High, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.theme) + (c.quality == QualityType::High ? " high" : " low"));
        loop_.theme = c.theme;
        GameDataManager::Instance().QualityType = c.quality;
        std::vector<std::string> keys = HeldKeys(c.theme, c.quality == QualityType::High);
        // The box's skeleton keeps its parsed data itself and gives its text back at once.
        keys.push_back(wabao::kBoxAnimKey);
        std::vector<int> before;
        for (const std::string& key : keys) before.push_back(store.RefCount(key));
        WaBaoUIPanel* screen = Open();
        ASSERT_NE(screen, nullptr);
        for (const std::string& key : keys) {
            if (key != wabao::kBoxAnimKey && store.Exists(key)) {
                EXPECT_GT(store.RefCount(key), 0) << key;
            }
        }
        EXPECT_NE(screen->_boxOpenSkeletonGraphic.get(), nullptr);
        // The ambient effect on the High tier alone, fading in.
        ASSERT_EQ(screen->_snowCanvasGroup.get() != nullptr, c.ambient);
        if (c.ambient) {
            Frames(40);
            EXPECT_FLOAT_EQ(screen->_snowCanvasGroup->alpha(), 1);
        }
        Close();
        for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(store.RefCount(keys[i]), before[i]) << keys[i];
    }
    GameDataManager::Instance().QualityType = QualityType::Low;
}

}  // namespace
}  // namespace tessavel::testing
