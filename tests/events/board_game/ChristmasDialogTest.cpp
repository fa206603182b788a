// The board-game event's dialogs on a pinned clock: the open and gift countdowns' forms, colours
// and their end; the end panel's answers to its two openers (the home's pop-up and a board screen
// as its own small opener) and the back key; the dice packs bought, applied once and written at
// once; and the dice fly panel's label, flight, callback and removal.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ChristmasHomeFixture.h"
#include "events/board_game/ChristmasPanels.h"
#include "events/board_game/ChristmasSaveTasks.h"
#include "events/board_game/FinishGetChristmasDiceUIPanel.h"
#include "engine/text/Text.h"
#include "framework/localization/LocalizationManager.h"
#include "gamedata/seams/AppServices.h"
#include "home/HomePopActions.h"
#include "home/HomePopServices.h"
#include "persistence/FileUtility.h"

namespace tessavel::testing::christmas_dialogs {
namespace {

constexpr std::int64_t kHour = 3'600'000;
constexpr std::int64_t E = AppConst::ChristmasEndTime;

bool SameColor(engine::Color a, engine::Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

std::string TextOf(engine::Component* c) {
    auto* text = c ? c->gameObject()->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : std::string();
}

std::string Localized(int key) {
    return LocalizationManager::Instance().GetLocalizationString(key);
}

class ChristmasDialogTest : public ChristmasHomeTest {
protected:
    template <class Panel>
    Panel* Show(const char* name) {
        auto* panel = dynamic_cast<Panel*>(UIManager::Instance().ShowPanel(name, {}, false));
        EXPECT_TRUE(panel);
        Frames(2);
        return panel;
    }
};

TEST_F(ChristmasDialogTest, TheOpenAndGiftCountdownsToTheEnd) {
    const std::string over = Localized(1000030);
    const std::string oneDaySeven =
        LocalizationManager::FormatLocalized(Localized(1000031), 1, 7);
    struct Case {
        const char* name;
        const char* panel;
        std::int64_t left;
        std::string text;
        engine::Color color;
        bool open;  // still open after the tick
    };
    const Case cases[] = {
        {"open, 30 h", ChristmasOpenUIPanel::kPanelName, 30 * kHour, oneDaySeven, christmas::kOpenInk, true},
        {"gift, 30 h", ChristmasGiftUIPanel::kPanelName, 30 * kHour, oneDaySeven, christmas::kGiftInk, true},
        {"open, exactly a day", ChristmasOpenUIPanel::kPanelName, kBoardDayMs, "24:00:00", christmas::kLastDayRed, true},
        {"gift, exactly a day", ChristmasGiftUIPanel::kPanelName, kBoardDayMs, "24:00:00", christmas::kLastDayRed, true},
        {"open, the end", ChristmasOpenUIPanel::kPanelName, 0, over, christmas::kOpenInk, false},
        {"gift, the end", ChristmasGiftUIPanel::kPanelName, 0, over, christmas::kGiftInk, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nowMs_ = E - 40 * kHour;
        auto* panel = Show<ChristmasTimedPanel>(c.panel);
        ASSERT_TRUE(panel);
        Wait(2.0f);
        ASSERT_TRUE(panel->_timePointer);
        // The hand has turned a quarter a tick.
        EXPECT_NE(panel->_timePointer->localEulerAngles().z, 0.0f);
        nowMs_ = E - c.left;
        panel->UpdateTime();
        EXPECT_EQ(TextOf(panel->_cutdownText.get()), c.text);
        EXPECT_TRUE(SameColor(panel->_cutdownText->gameObject()->GetComponent<engine::Text>()->color(), c.color));
        EXPECT_EQ(panel->ticking(), c.open);
        if (!c.open) {
            EXPECT_FLOAT_EQ(panel->_timePointer->localEulerAngles().z, 0.0f);
        }
        Wait(1.0f);
        EXPECT_EQ(Open(c.panel), c.open);
        UIManager::Instance().RemovePanel(c.panel, {}, false);
        Frames(2);
    }
}

// A store of the test's own, installed while it lives: the prices it has reported, the purchases
// asked of it.
class PricedStore final : public IPurchases {
public:
    PricedStore() { AppServices::Instance().SetPurchases(this); }
    ~PricedStore() override { AppServices::Instance().SetPurchases(nullptr); }
    std::map<std::string, std::string, std::less<>> prices;
    std::vector<std::string> bought;
    void Buy(std::string_view productId, Answer) override { bought.emplace_back(productId); }
    void Restore() override {}
    std::optional<std::string> Price(std::string_view productId) const override {
        const auto p = prices.find(productId);
        if (p == prices.end()) return std::nullopt;
        return p->second;
    }
    void Verify(std::string_view, std::string_view, std::function<void(bool)> done) override { done(false); }
};

TEST_F(ChristmasDialogTest, TheGiftPanelSellsItsTwoPacksAtTheStoresPrices) {
    PricedStore store;
    // The first pack and the reference reported; the second not yet, an empty price like none.
    store.prices = {{ChristmasGiftUIPanel::kPack1Product, "3,49 €"},
                    {ChristmasGiftUIPanel::kPack2Product, ""},
                    {ChristmasGiftUIPanel::kReferenceProduct, "6,99 €"}};
    nowMs_ = E - 3 * kBoardDayMs;
    auto* panel = Show<ChristmasGiftUIPanel>(ChristmasGiftUIPanel::kPanelName);
    ASSERT_TRUE(panel);
    const std::string layoutPrice2 = panel->_item2CostText->text();
    EXPECT_FALSE(layoutPrice2.empty());
    struct Text {
        engine::Text* text;
        const char* want;
    };
    for (const Text& t : {Text{panel->_item1ChristmasDiceText.get(), "+10"}, Text{panel->_item1GoldText.get(), "+500"},
                          Text{panel->_item2ChristmasDiceText.get(), "+20"},
                          Text{panel->_item2GoldText.get(), "+1000"}, Text{panel->_item1CostText.get(), "3,49 €"},
                          Text{panel->_item2CostText.get(), layoutPrice2.c_str()},
                          Text{panel->_item2PreCostText.get(), "6,99 €"}})
        EXPECT_EQ(t.text->text(), t.want);
    // The close button fades in.
    EXPECT_LT(panel->_closeBtnCanvasGroup->alpha(), 1.0f);
    Wait(0.6f);
    EXPECT_FLOAT_EQ(panel->_closeBtnCanvasGroup->alpha(), 1.0f);
    // The store reports the second price later.
    store.prices[ChristmasGiftUIPanel::kPack2Product] = "5,49 €";
    EventManager::Instance().FireNameEvent(EventName::RefreshIapData);
    EXPECT_EQ(panel->_item2CostText->text(), "5,49 €");
    panel->_item1Btn->onClick().Invoke();
    panel->_item2Btn->onClick().Invoke();
    Frames(2);
    EXPECT_EQ(store.bought, (std::vector<std::string>{ChristmasGiftUIPanel::kPack1Product,
                                                      ChristmasGiftUIPanel::kPack2Product}));
    // A pack delivered: the purchase flow closes the panel, without its closing effect.
    int closed = 0;
    panel->CloseCallback = [&] { ++closed; };
    EventManager::Instance().FireNameEvent(EventName::CloseChristmasGiftUIPanel);
    Frames(1);
    EXPECT_FALSE(Open(ChristmasGiftUIPanel::kPanelName));
    EXPECT_EQ(closed, 1);
}

// The board screen's side of the end panel: the answer decides, and a declined last chance shows
// the real end once more before the board closes.
struct BoardScreenOpener {
    bool closed = false;
    int ends = 0;
    void Open(bool diceLeft) {
        ++ends;
        UIManager::Instance().ShowPanelAsync(
            ChristmasEndUIPanel::kPanelName, {}, false, {}, {},
            [diceLeft](UIPanel*) { EventManager::Instance().FireValueEvent(EventName::ChristmasEndShowState, diceLeft); },
            [this, diceLeft](bool confirm) {
                if (diceLeft && confirm) return;  // the player stays on the board
                if (diceLeft)
                    DelayTaskManager::Instance().DoNextFrame([this] { OpenRealEnd(); });
                else
                    closed = true;
            });
    }
    void OpenRealEnd() {
        ++ends;
        UIManager::Instance().ShowPanelAsync(
            ChristmasEndUIPanel::kPanelName, {}, false, {}, {},
            [](UIPanel*) { EventManager::Instance().FireValueEvent(EventName::ChristmasEndShowState, false); },
            [this](bool) { closed = true; });
    }
};

TEST_F(ChristmasDialogTest, TheEndPanelsAnswerTellsEachOpenerWhatFollows) {
    enum class Answer { Start, Close, Back };
    struct Case {
        const char* name;
        bool home;
        int dice;
        Answer answer;
        int endsShown;        // end panels opened in all
        bool boardAsked;      // the home asked for the board screen
        bool boardClosed;     // the board fixture left its screen
    };
    const Case cases[] = {
        {"home, dice, start", true, 4, Answer::Start, 1, true, false},
        {"home, dice, close", true, 4, Answer::Close, 2, false, false},
        {"home, dice, back key", true, 4, Answer::Back, 2, false, false},
        {"home, no dice, start", true, 0, Answer::Start, 1, false, false},
        {"home, no dice, close", true, 0, Answer::Close, 1, false, false},
        {"board, dice, start", false, 4, Answer::Start, 1, false, false},
        {"board, dice, close", false, 4, Answer::Close, 2, false, true},
        {"board, dice, back key", false, 4, Answer::Back, 2, false, true},
        {"board, no dice, start", false, 0, Answer::Start, 1, false, true},
        {"board, no dice, close", false, 0, Answer::Close, 1, false, true},
    };
    // A board screen of the test's own, to see the home ask for it.
    engine::AssetStore::Instance().RegisterTemplate(std::string("Main/") + FunctionBtnChristmas::kBoardPanel,
                                                    [](engine::Transform* parent) {
                                                        auto* root = StretchedRectNode("Board", parent);
                                                        root->gameObject()->AddComponent<UIPanel>();
                                                        return root->gameObject();
                                                    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nowMs_ = E + kHour;
        NoBoardGameEvent& home = HomePopServices::Instance().neutralBoardGameEvent();
        home.diceCount = c.dice;
        int created = 0;
        std::vector<bool> states;
        const auto counter = EventManager::ValueHandler<bool>::From([&](const bool& s) {
            ++created;
            states.push_back(s);
        });
        EventManager::Instance().RegisterEvent<bool>(EventName::ChristmasEndShowState, counter);
        BoardScreenOpener board;
        if (c.home)
            HomePopActions::CheckShowChristmasEnd();
        else
            board.Open(c.dice > 0);
        Frames(4);
        auto* panel = PanelOf<ChristmasEndUIPanel>(ChristmasEndUIPanel::kPanelName);
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->lastChance(), c.dice > 0);
        if (c.answer == Answer::Start)
            panel->_startBtn->onClick().Invoke();
        else if (c.answer == Answer::Close)
            panel->_closeBtn->onClick().Invoke();
        else
            panel->OnKeyBack(0);
        Wait(1.0f);
        if (c.endsShown == 2) {
            auto* second = PanelOf<ChristmasEndUIPanel>(ChristmasEndUIPanel::kPanelName);
            ASSERT_TRUE(second);
            EXPECT_FALSE(second->lastChance());
            second->_closeBtn->onClick().Invoke();
            Wait(1.0f);
        }
        EXPECT_EQ(created, c.endsShown);
        if (!states.empty()) {
            EXPECT_EQ(states.front(), c.dice > 0);
        }
        EXPECT_FALSE(Open(ChristmasEndUIPanel::kPanelName));
        if (c.home) {
            // No board screen is built: asked for, its open fails and nothing stays up.
            EXPECT_EQ(PopQueueManager::Instance().HavePopType(PopType::ChristmasEnd), false);
            EXPECT_TRUE(home.haveShowEnd);
            EXPECT_FALSE(home.endCanShowIcon);
        } else {
            EXPECT_EQ(board.closed, c.boardClosed);
        }
        EXPECT_EQ(Open(FunctionBtnChristmas::kBoardPanel), c.boardAsked);
        UIManager::Instance().RemovePanel(FunctionBtnChristmas::kBoardPanel, {}, false);
        EventManager::Instance().UnRegisterEvent<bool>(EventName::ChristmasEndShowState, counter);
        HomePopServices::Instance().ResetForTests();
        Frames(2);
    }
}

TEST_F(ChristmasDialogTest, APackOrderAddsItsDiceOnceAndIsWrittenAtOnce) {
    const int before = Manager().DiceCount();
    EXPECT_TRUE(Manager().Add("order-1", 10, false));
    // Delivered again (a restore, a second delivery): applied once.
    EXPECT_FALSE(Manager().Add("order-1", 10, false));
    EXPECT_FALSE(Manager().Add("", 10, false));
    EXPECT_TRUE(Manager().HasOrder("order-1"));
    EXPECT_EQ(Manager().DiceCount(), before + 10);
    // The shown count waits for the dice to fly.
    EXPECT_EQ(Manager().DiceShowCount(), before);
    // A kill right after the write landed: the file holds the dice with their order, no debounce
    // second needed.
    ASSERT_TRUE(Drain());
    auto stored = ReadChristmasSaveFile(SavePath());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->DiceCount, before + 10);
    ASSERT_TRUE(stored->PaidOrderIds);
    EXPECT_EQ(std::count(stored->PaidOrderIds->begin(), stored->PaidOrderIds->end(), "order-1"), 1);
    // Read back at the next start, the order is still known.
    Manager().SetRecordForTests(std::move(stored));
    EXPECT_FALSE(Manager().Add("order-1", 10, false));
    EXPECT_EQ(Manager().DiceCount(), before + 10);
}

TEST_F(ChristmasDialogTest, NoRecordTakesNoOrder) {
    Manager().ResetForTests();
    EXPECT_FALSE(Manager().Available());
    EXPECT_FALSE(Manager().Add("order-2", 10, false));
    EXPECT_FALSE(Manager().HasOrder("order-2"));
}

class DiceFlyTest : public ChristmasDialogTest {
protected:
    void SetUp() override {
        ChristmasDialogTest::SetUp();
        target_ = RectNode("Target", canvas_->transform(), {100, 100}, {0, 500});
    }
    FinishGetChristmasDiceUIPanel* Fly(int count, engine::Vector2 offset, int* calls) {
        auto* panel = Show<FinishGetChristmasDiceUIPanel>(FinishGetChristmasDiceUIPanel::kPanelName);
        if (!panel) return nullptr;
        GetComboStruct data;
        data.Target = target_;
        data.Count = count;
        data.StartOffset = offset;
        data.Callback = [calls] { ++*calls; };
        EventManager::Instance().FireValueEvent(EventName::FinishGetChristmasDiceEndPosition, data);
        return panel;
    }
    int Flying(FinishGetChristmasDiceUIPanel* panel) const {
        int n = 0;
        engine::Transform* parent = panel->_icon->parent();
        for (int i = 0; i < parent->childCount(); ++i)
            if (parent->GetChild(i)->gameObject()->name() == award::kIconName &&
                parent->GetChild(i)->gameObject()->activeSelf())
                ++n;
        return n;
    }
    engine::RectTransform* target_ = nullptr;
};

TEST_F(DiceFlyTest, TwelveDiceShowTheirCountBesideTheButtonAndFiveFly) {
    int calls = 0;
    auto* panel = Fly(12, {0, 0}, &calls);
    ASSERT_TRUE(panel);
    EXPECT_EQ(TextOf(panel->_countText.get()), "+12");
    const engine::Vector3 at = panel->_centerRoot->localPosition();
    EXPECT_NEAR(at.x, 200, 1.0);
    EXPECT_NEAR(at.y, 500 - 50, 1.0);
    int pulses = 0;
    const auto pulse = EventManager::Handler::From([&](const EventObject&) { ++pulses; });
    EventManager::Instance().RegisterEvent(EventName::FireChristmasBtnSmallBigAnim, pulse);
    // The label pops and holds for 0.8 s; the dice leave one after the other.
    Wait(1.1f);
    EXPECT_EQ(Flying(panel), 5);
    EXPECT_EQ(calls, 0);
    // The first lands at about 1.3 s and runs the callback once.
    Wait(0.3f);
    EXPECT_EQ(calls, 1);
    Wait(0.2f);
    EXPECT_EQ(pulses, 5);
    EXPECT_EQ(Flying(panel), 0);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Open(FinishGetChristmasDiceUIPanel::kPanelName));
    // Half a second after the last landing (about 1.5 s) it is gone.
    Wait(0.5f);
    EXPECT_FALSE(Open(FinishGetChristmasDiceUIPanel::kPanelName));
    EventManager::Instance().UnRegisterEvent(EventName::FireChristmasBtnSmallBigAnim, pulse);
}

TEST_F(DiceFlyTest, ALabelBesideATargetAtTheScreensEdgeGoesToItsOtherSide) {
    const engine::Rect screen = static_cast<engine::RectTransform*>(canvas_->transform())->rect();
    struct Case {
        const char* name;
        float targetX;
        engine::Vector2 offset;
        float labelX;  // relative to the target
    };
    const Case cases[] = {
        {"room on the right", 0, {0, 0}, 200},
        {"the home's right column", screen.xMax() - 110, {0, 0}, -200},
        {"the board's offset at the right edge", screen.xMax() - 110, {200, 0}, -200},
        {"a left offset at the left edge", screen.xMin() + 110, {-200, 0}, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target_->SetAnchoredPosition({c.targetX, 500});
        int calls = 0;
        auto* panel = Fly(3, c.offset, &calls);
        ASSERT_TRUE(panel);
        const engine::Vector3 at = panel->_centerRoot->localPosition();
        EXPECT_NEAR(at.x, c.targetX + c.labelX, 1.0);
        EXPECT_NEAR(at.y, 500 + (c.offset == engine::Vector2{0, 0} ? -50.0f : c.offset.y), 1.0);
        const float half = panel->_centerRoot->rect().width / 2;
        EXPECT_LE(at.x + half, screen.xMax());
        EXPECT_GE(at.x - half, screen.xMin());
        Wait(2.5f);
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(Open(FinishGetChristmasDiceUIPanel::kPanelName));
    }
}

TEST_F(DiceFlyTest, TheBoardsOffsetIsKeptAndNothingToFlyEndsAtOnce) {
    int calls = 0;
    auto* panel = Fly(3, {200, 0}, &calls);
    ASSERT_TRUE(panel);
    const engine::Vector3 at = panel->_centerRoot->localPosition();
    EXPECT_NEAR(at.x, 200, 1.0);
    EXPECT_NEAR(at.y, 500, 1.0);
    Wait(2.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Open(FinishGetChristmasDiceUIPanel::kPanelName));
    // No dice: the callback and the removal at once, the panel never stays up.
    for (int count : {0, -2}) {
        SCOPED_TRACE(count);
        calls = 0;
        ASSERT_TRUE(Fly(count, {0, 0}, &calls));
        EXPECT_EQ(calls, 1);
        Frames(2);
        EXPECT_FALSE(Open(FinishGetChristmasDiceUIPanel::kPanelName));
    }
}

}  // namespace
}  // namespace tessavel::testing::christmas_dialogs
