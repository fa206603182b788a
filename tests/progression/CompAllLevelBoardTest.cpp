// The stage board panel: its arithmetic as tables, and the board itself opened from the generated
// bundle through LoadConfigAndCheckRes: the celebration of the ninth level, the award and the next
// stage's page, drawn offscreen; the award paid once across a restart.
#include <gtest/gtest.h>

#include "CompBoardCellsFixture.h"
#include "engine/assets/AssetBundles.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/UISystem.h"
#include "progression/CompAllLevelGamePlayUIPanel.h"
#include "support/TempDir.h"

namespace tessavel::testing {
namespace {

TEST(CompBoardMath, ThePageIndicatorIsAShareOfTheTrack) {
    struct Case {
        int stages, page;
        bool shown;
        float width, x;
    };
    for (const Case c : {Case{1, 0, false, 0, 0}, Case{3, 0, true, 200, -200}, Case{3, 1, true, 200, 0},
                         Case{3, 2, true, 200, 200}, Case{2, 1, true, 300, 150}}) {
        SCOPED_TRACE(::testing::Message() << c.stages << " stages, page " << c.page);
        const compboard::Segment s = compboard::PageIndicator(600, c.stages, c.page);
        EXPECT_EQ(s.shown, c.shown);
        EXPECT_FLOAT_EQ(s.width, c.width);
        EXPECT_FLOAT_EQ(s.x, c.x);
    }
}

TEST(CompBoardMath, AwardCellsTakeTheAwardsThenOneEventItem) {
    const std::vector<ItemData> two = {{0, 100, 0}, {3, 2, 0}};
    struct Case {
        const char* what;
        std::vector<ItemData> awards;
        bool dig, merge;
        std::vector<int> ids;
        float spacing;
        std::string text;
    };
    for (const Case& c : {Case{"two awards", two, false, false, {0, 3}, 75, "0_100|3_2"},
                          Case{"two and the dig item", two, true, false, {0, 3, 12}, 20, "0_100|3_2|12_12"},
                          Case{"two and the merge item", two, false, true, {0, 3, 14}, 20, "0_100|3_2|14_12"},
                          Case{"dig before merge", two, true, true, {0, 3, 12}, 20, "0_100|3_2|12_12"},
                          Case{"one award", {{5, 1, 0}}, false, false, {5}, -1, "5_1"},
                          Case{"one and an item", {{5, 1, 0}}, false, true, {5, 14}, 75, "5_1|14_12"},
                          Case{"three awards leave no room", {{1, 1, 0}, {2, 1, 0}, {3, 1, 0}}, true, false, {1, 2, 3}, 20,
                               "1_1|2_1|3_1|12_12"}}) {
        SCOPED_TRACE(c.what);
        const compboard::AwardRow row = compboard::AwardCells(c.awards, c.dig, c.merge, 3);
        std::vector<int> ids;
        for (const ItemData& item : row.shown) ids.push_back(item.itemId);
        EXPECT_EQ(ids, c.ids);
        EXPECT_FLOAT_EQ(row.spacing, c.spacing);
        EXPECT_EQ(compboard::AwardText(c.awards, c.dig, c.merge), c.text);
    }
}

TEST(CompBoardMath, ProgressAndTheCountAStageShows) {
    struct Case {
        int n;
        float width;
        const char* label;
    };
    for (const Case c : {Case{0, 0, "0/9"}, Case{8, 8.0f / 9 * 502, "8/9"}, Case{9, 502, "9/9"}}) {
        EXPECT_FLOAT_EQ(compboard::ProgressWidth(c.n), c.width);
        EXPECT_EQ(compboard::ProgressLabel(c.n), c.label);
    }
    // The current stage with its ninth level just won shows 8 until the celebration; an earlier stage 9.
    EXPECT_EQ(compboard::ShownCompleteCount(2, 2, 9, 9008), 8);
    EXPECT_EQ(compboard::ShownCompleteCount(2, 2, 9, 0), 9);
    EXPECT_EQ(compboard::ShownCompleteCount(1, 2, 3, 0), 9);
}

// A gift box that only opens and closes when told: the board's award sequence around it.
class GiftBoxStandIn final : public UIPanel {};

class CompAllLevelBoardTest : public CompBoardCellsTest {
protected:
    void SetUp() override {
        CompBoardCellsTest::SetUp();
        auto& store = engine::AssetStore::Instance();
        for (const char* name : {CompAllLevelGamePlayUIPanel::kIgnoreTouch, CompAllLevelGamePlayUIPanel::kHandGuidePanel,
                                 CompAllLevelGamePlayUIPanel::kNewContentPanel})
            store.RegisterTemplate(std::string(UIManager::kTemplatePrefix) + name, [name](engine::Transform* parent) {
                auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name);
                go->transform()->SetParent(parent, false);
                go->AddComponent<BoardPlainPanel>();
                return go;
            });
        store.RegisterTemplate(std::string(UIManager::kTemplatePrefix) + CompAllLevelGamePlayUIPanel::kGiftBoxPanel,
                               [](engine::Transform* parent) {
                                   auto* go = engine::GameObject::CreateWith<engine::RectTransform>("GiftBox");
                                   go->transform()->SetParent(parent, false);
                                   go->AddComponent<GiftBoxStandIn>();
                                   return go;
                               });
        RegisterCompAllLevelGamePlayUIPanel();
        host_ = engine::GameObject::Create("Root")->AddComponent<BoardHost>();
        manager().Init(host_.get());
        engine::AssetBundles& bundles = store.bundles();
        bundles.SetCacheFolder(cache_.path());
        bundles.SetContentUrl("file://" + std::string(TESSAVEL_BINARY_DIR) + "/content/Tessavel/AssetBundle/Release/1");
        auto catalog = bundles.LoadCatalog();
        ASSERT_TRUE(StepUntil([&] { return catalog.IsDone(); }) && catalog.Succeeded());
    }
    void TearDown() override {
        UIManager::Instance().ResetForTests();
        manager().ResetForTests();
        if (host_) engine::DestroyImmediate(host_->gameObject());
        engine::AssetStore::Instance().ResetForTests();
        engine::UISystem::Instance().SetBackend(nullptr);
        CompBoardCellsTest::TearDown();
    }

    // The board opened the way its openers do: resources first, then the panel by name.
    CompAllLevelGamePlayUIPanel* OpenBoard() {
        bool answered = false, ready = false;
        manager().LoadConfigAndCheckRes([&](bool ok) {
            answered = true;
            ready = ok;
        });
        EXPECT_TRUE(StepUntil([&] { return answered; }));
        EXPECT_TRUE(ready);
        if (!ready) return nullptr;
        UIManager::Instance().ShowPanelAsync(CompAllLevelGamePlayUIPanel::kPanelName, {}, false);
        EXPECT_TRUE(StepUntil([] { return UIManager::Instance().FindPanel(CompAllLevelGamePlayUIPanel::kPanelName); }));
        UIPanel* panel = UIManager::Instance().FindPanel(CompAllLevelGamePlayUIPanel::kPanelName);
        return panel ? dynamic_cast<CompAllLevelGamePlayUIPanel*>(panel) : nullptr;
    }
    static bool Open(const char* name) { return UIManager::Instance().FindPanel(name) != nullptr; }

    struct BoardHost : engine::Behaviour {};
    engine::Ref<BoardHost> host_;
    engine::testing::TempDir cache_;
};

TEST_F(CompAllLevelBoardTest, TheNinthWinCelebratesThenPaysTheAwardAndMovesToTheNextStage) {
    ASSERT_NO_FATAL_FAILURE(StartRun(40, 0));
    manager().SetGuideStep(2);
    manager().SetResDownloadOver(false);
    // Stage 1 won entirely, stage 2 started with two wins: the player comes back from stage 2's
    // ninth level... first a second stage, so there are two pages.
    WinFirst(9);
    ASSERT_TRUE(manager().EnterNextState());
    manager().SetHaveGetStepAward(false);
    const std::vector<int> stage2 = manager().GetAllLevels().back();
    for (int id : stage2) WriteLittlePicture(id);
    WinFirst(9);
    manager().SetLastCompleteLevelId(stage2[8]);
    engine::OffscreenBackend* offscreen = nullptr;
    {
        engine::Screen::SetSize(1080, 1920);
        auto backend = std::make_unique<engine::OffscreenBackend>(1080, 1920);
        offscreen = backend.get();
        engine::UISystem::Instance().SetBackend(std::move(backend));
        engine::UISystem::Instance().Install();
    }

    CompAllLevelGamePlayUIPanel* board = OpenBoard();
    ASSERT_TRUE(board);
    EXPECT_TRUE(manager().ResDownloadOver());
    // The board came from its bundle: the cached bundle file is there.
    EXPECT_TRUE(std::filesystem::exists(cache_ / "compallleveluipanel.bundle"));
    Frames(2);
    ASSERT_EQ(board->pages().size(), 2u);
    EXPECT_EQ(board->pageIndex(), 1);
    EXPECT_EQ(manager().LastCompleteLevelId(), 0);
    // The level just won counts later: 8 of 9 until the polaroid has played.
    EXPECT_EQ(board->_progressText->GetText(), "8/9");
    EXPECT_TRUE(Open(CompAllLevelGamePlayUIPanel::kIgnoreTouch));
    EXPECT_NEAR(board->_progressRectTransfrom->sizeDelta().x, 8.0f / 9 * 502, 0.01f);

    // The polaroid (0.5 s, then 1.7 s), then the progress grows to 9 and the award opens.
    ASSERT_TRUE(StepUntil([&] { return Open(CompAllLevelGamePlayUIPanel::kGiftBoxPanel); }, 1.0f / 60, std::chrono::seconds(30)));
    EXPECT_EQ(board->_progressText->GetText(), "9/9");
    EXPECT_FLOAT_EQ(board->_progressRectTransfrom->sizeDelta().x, 502);
    EXPECT_EQ(sounds_.played.size(), 1u);
    Frames(30);
    ASSERT_TRUE(offscreen->SavePng(std::string(TESSAVEL_BINARY_DIR) + "/tests/progression/stage-board-award.png"));

    // The gift box closes: awards marked, one second later the next stage's page.
    UIPanel* box = UIManager::Instance().FindPanel(CompAllLevelGamePlayUIPanel::kGiftBoxPanel);
    ASSERT_TRUE(box);
    const UIPanel::Action closed = box->CloseCallback;
    UIManager::Instance().RemovePanel(CompAllLevelGamePlayUIPanel::kGiftBoxPanel, {}, false);
    ASSERT_TRUE(closed);
    closed();
    Frames(2);
    EXPECT_TRUE(manager().HaveGetStepAward());
    ASSERT_TRUE(StepUntil([&] { return board->pages().size() == 3u; }, 1.0f / 60, std::chrono::seconds(30)));
    EXPECT_EQ(manager().CurrStage(), 3);
    EXPECT_FALSE(manager().HaveGetStepAward());
    ASSERT_TRUE(StepUntil([&] { return !Open(CompAllLevelGamePlayUIPanel::kIgnoreTouch); }, 1.0f / 60, std::chrono::seconds(30)));
    Frames(60);
    EXPECT_EQ(board->pageIndex(), 2);
    EXPECT_EQ(board->_progressText->GetText(), "0/9");
    EXPECT_TRUE(board->_sliderBg->gameObject()->activeSelf());
    EXPECT_NEAR(board->_slider->sizeDelta().x, board->_sliderBg->sizeDelta().x / 3, 0.01f);
    ASSERT_TRUE(offscreen->SavePng(std::string(TESSAVEL_BINARY_DIR) + "/tests/progression/stage-board-next.png"));
    // Something of the board is drawn: the header's warm panel at the top, not the clear colour.
    EXPECT_GT(offscreen->framesRendered(), 0);
    const engine::Color32 header = offscreen->ReadPixel(540, 40);
    EXPECT_GT(int(header.r), 200);

    // An earlier stage shows its award claimed and 9/9.
    board->ScrollRect_Auto_onValueChanged(0);
    EXPECT_EQ(board->_progressText->GetText(), "9/9");
    EXPECT_EQ(board->_awardItems[0]->_getCanvasGroup->alpha(), 1.0f);

    // Closing posts "BackToMain" once the panel is gone.
    int backToMain = 0;
    auto onBack = EventManager::Handler::From([&](const EventObject&) { ++backToMain; });
    EventManager::Instance().RegisterEvent(EventName::BackToMain, onBack);
    board->ClosePanel();
    ASSERT_TRUE(StepUntil([&] { return !Open(CompAllLevelGamePlayUIPanel::kPanelName) && backToMain == 1; }));
    EventManager::Instance().UnRegisterEvent(EventName::BackToMain, onBack);
}

TEST_F(CompAllLevelBoardTest, AnAwardPaidBeforeAKillIsNotPaidAgainAtTheNextOpening) {
    ASSERT_NO_FATAL_FAILURE(StartRun(40, 0));
    manager().SetGuideStep(2);
    WinFirst(9);
    ASSERT_TRUE(Drain());
    CompAllLevelGamePlayUIPanel* board = OpenBoard();
    ASSERT_TRUE(board);
    ASSERT_TRUE(StepUntil([&] { return Open(CompAllLevelGamePlayUIPanel::kGiftBoxPanel); }, 1.0f / 60, std::chrono::seconds(30)));
    EXPECT_FALSE(manager().HaveGetStepAward());
    // The gift box pays with the award's mark; the game is killed before its panel closes.
    Payment payment;
    payment.what = "stage award";
    payment.mark = &CompAllLevelGamePlayUIPanel::StageAwardGrant;
    ASSERT_TRUE(GameDataManager::Instance().Pay(std::move(payment)));
    ASSERT_TRUE(Drain());
    UIManager::Instance().ResetForTests();
    manager().ResetForTests();
    SetTables(40);
    ASSERT_TRUE(Load());
    EXPECT_TRUE(manager().HaveGetStepAward());
    EXPECT_EQ(manager().CurrStage(), 1);

    // The next opening goes on to the next stage without a second gift box.
    manager().Init(host_.get());
    CompAllLevelGamePlayUIPanel* again = OpenBoard();
    ASSERT_TRUE(again);
    bool giftBoxSeen = false;
    for (int i = 0; i < 180; ++i) {
        frames_.Step(1.0f / 60);
        giftBoxSeen |= Open(CompAllLevelGamePlayUIPanel::kGiftBoxPanel);
    }
    EXPECT_FALSE(giftBoxSeen);
    EXPECT_EQ(manager().CurrStage(), 2);
    EXPECT_EQ(again->pages().size(), 2u);
}

}  // namespace
}  // namespace tessavel::testing
