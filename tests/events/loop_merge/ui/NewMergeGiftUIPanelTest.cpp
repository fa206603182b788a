// The gift packs opened by name as the home's pop-up opens them: the cards each theme shows with
// what they hold, the countdown's colours by theme and its close at the end, the card intro of the
// celebration theme, the buy buttons going to the store, and a theme outside the merge event.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/Shadow.h"
#include "events/loop_merge/LoopActivityManager.h"
#include "events/loop_merge/LoopActivityThemeAssets.h"
#include "events/loop_merge/ui/NewMergeGiftContent.h"
#include "events/loop_merge/ui/NewMergeGiftUIPanel.h"
#include "events/loop_merge/ui/NewMergeNoticeContent.h"
#include "framework/ui/UIManager.h"
#include "gamedata/seams/AppServices.h"
#include "gameui/rewards/RewardTestSupport.h"
#include "support/PanelTestStage.h"

namespace tessavel::testing {
namespace {

using Tier = LoopActivityThemeAssets::MergeIapTier;
// In milliseconds, the unit of the record's EndTime and of NowMs.
constexpr std::int64_t kHour = 3600000;

// Stands for the shop and notes which products are asked for. Buy never calls its Answer, so a
// purchase stays pending and no goods are given; prices are absent, and Verify refuses at once.
struct Store final : IPurchases {
    std::vector<std::string> bought;
    // The id arrives as a view, so it is copied into a string that can outlive the call.
    void Buy(std::string_view productId, Answer) override { bought.emplace_back(productId); }
    void Restore() override {}
    std::optional<std::string> Price(std::string_view) const override { return std::nullopt; }
    void Verify(std::string_view, std::string_view, std::function<void(bool)> done) override { done(false); }
};

class NewMergeGiftTest : public RewardTest {
protected:
    NewMergeGiftTest() {
        engine::AssetStore& store = engine::AssetStore::Instance();
        LoadPanelStore(store);
        RegisterNewMergeGiftTemplates(store);
        // The services receive a bare pointer to a member of this fixture, which is why the
        // destructor has to take it back before the member dies.
        AppServices::Instance().SetPurchases(&shop);
    }
    // The panel goes first and gets half a second to finish closing, while the shop and the record
    // it may use are still in place. Then the pointer is withdrawn and the record cleared.
    ~NewMergeGiftTest() override {
        UIManager::Instance().RemovePanel(newmergegift::kPanelName, {}, false);
        Advance(0.5f);
        AppServices::Instance().SetPurchases(nullptr);
        LoopActivityManager::Instance().ResetForTests();
    }

    // Replaces the whole record, which also works while a panel is open. A negative leftMs puts
    // the end in the past: -1000 means that the event ended one second ago.
    static void Theme(int theme, std::int64_t leftMs) {
        auto record = std::make_unique<LoopActivitySaveData>();
        record->ID = 3;
        record->ActivityId = int(LoopActvityId::Merge);
        record->ThemeId = theme;
        record->EndTime = LoopActivityManager::NowMs() + leftMs;
        LoopActivityManager::Instance().SetRecordForTests(std::move(record));
    }
    static bool Shown() { return UIManager::Instance().CheckPanelIsShow(newmergegift::kPanelName); }

    // Returns null if the panel does not appear, so callers assert the result. The extra time is
    // kept to 0.05 s because the title and card tests measure their animations from here and must
    // still catch the starting state.
    NewMergeGiftUIPanel* Open() {
        UIManager::Instance().ShowPanelAsync(newmergegift::kPanelName, {}, false);
        NewMergeGiftUIPanel* panel = nullptr;
        EXPECT_TRUE(StepUntil([&] {
            panel = dynamic_cast<NewMergeGiftUIPanel*>(UIManager::Instance().FindPanel(newmergegift::kPanelName));
            return panel != nullptr;
        }));
        Advance(0.05f);
        return panel;
    }
    // Lets the removal finish, so that the next row opens a new panel under the same name and does
    // not find the old one.
    void Close() {
        UIManager::Instance().RemovePanel(newmergegift::kPanelName, {}, false);
        Advance(0.2f);
    }

    Store shop;
};

// Theme 20002 has two cards and the other two themes have three. The lists are compared whole, so
// a card too many, a missing one or a wrong order fails as well.
TEST_F(NewMergeGiftTest, EachThemeShowsItsCardsWithWhatTheyHold) {
    struct Case {
        int theme;
        std::vector<std::string> boxes, gold;
    } cases[] = {
        {20002, {"+10", "+20"}, {"+500", "+1000"}},
        {20004, {"+10", "+20", "+50"}, {"+500", "+1000", "+1500"}},
        {20006, {"+10", "+20", "+50"}, {"+500", "+1000", "+1500"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theme);
        Theme(c.theme, 3 * 24 * kHour);
        NewMergeGiftUIPanel* panel = Open();
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->content(), nullptr);
        std::vector<std::string> boxes, gold;
        // Entries without a box count are passed over. Box and gold texts are gathered in the same
        // branch, which keeps the two lists in step card by card.
        for (const auto& card : panel->content()->_cards)
            if (card.boxCount) {
                boxes.push_back(card.boxCount->text());
                gold.push_back(card.goldCount->text());
            }
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(gold, c.gold);
        Close();
    }
}

// The title's effect by theme: the hearts start on the title picture and half a second in move,
// where they stand, to the front of its parent's children (drawn behind it); the garden's petals
// stand over the title from the start.
TEST_F(NewMergeGiftTest, TheTitleEffectFollowsTheTheme) {
    RegisterNewMergeNoticeTemplates(engine::AssetStore::Instance());
    struct Case {
        int theme;
        const char* effect;  // null for none
    } cases[] = {
        {20001, "ani_valentine_heart"},
        {20004, "ani_valentine_heart"},
        {20003, "ani_flowermerge_title"},
        {20000, nullptr},
        {20002, nullptr},
        {20005, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theme);
        Theme(c.theme, 3 * 24 * kHour);
        NewMergeGiftUIPanel* panel = Open();
        ASSERT_NE(panel, nullptr);
        engine::GameObject* effect = panel->titleEffect();
        if (!c.effect) {
            EXPECT_EQ(effect, nullptr);
            Close();
            // The panel is closed before skipping on, or the next theme would be opened over one
            // that is still showing.
            continue;
        }
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->name(), c.effect);
        engine::Transform* title = panel->_titleImage->transform();
        engine::Transform* root = panel->_animRoot.get();
        const bool hearts = std::string(c.effect) == "ani_valentine_heart";
        // Hearts start as a child of the title at a local height of 100, and petals start under
        // the animation root at 771. Index 0 in the root puts an effect behind its siblings, while
        // index 0 inside the title still draws over the title picture.
        EXPECT_EQ(effect->transform()->parent(), hearts ? title : root);
        EXPECT_EQ(effect->transform()->GetSiblingIndex(), 0);
        EXPECT_FLOAT_EQ(effect->transform()->localPosition().y, hearts ? 100.0f : 771.0f);
        // The world position is kept, as the local one changes with the parent. The 0.6 s that
        // follow take the hearts past their move at half a second, and the petals are expected not
        // to move at all.
        const engine::Vector3 at = effect->transform()->position();
        Advance(0.6f);
        EXPECT_EQ(effect->transform()->parent(), root);
        EXPECT_EQ(effect->transform()->GetSiblingIndex(), 0);
        EXPECT_NEAR(effect->transform()->position().y, at.y, 0.01f) << "it keeps its place";
        Close();
    }
}

// Five hours are left, which is under a day, so the warning colours apply. Text and outline both
// vary by theme: 20006 and 20002 share the red text but have different outlines.
TEST_F(NewMergeGiftTest, TheLastDayCountsDownInTheThemesWarningColours) {
    struct Case {
        int theme;
        const char* colour;
        const char* outline;
    } cases[] = {
        {20005, "#ffffff", "#000000"},
        {20006, "#ee3939", "#ffffff"},
        {20002, "#ee3939", "#66140C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theme);
        Theme(c.theme, 5 * kHour);
        NewMergeGiftUIPanel* panel = Open();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->countdownColour(), LoopActivityThemeAssets::Hex(c.colour));
        auto* outline = panel->_cutdownText->gameObject()->GetComponent<engine::Shadow>();
        ASSERT_NE(outline, nullptr);
        EXPECT_EQ(outline->effectColor(), LoopActivityThemeAssets::Hex(c.outline));
        Close();
    }
    // Above a day the countdown stays white.
    Theme(20006, 3 * 24 * kHour);
    NewMergeGiftUIPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->countdownColour(), engine::Color::white());
}

// The same 1.2 s wait is used on both sides of the end: with an hour left the panel stays, and
// with the end one second past it closes by itself.
TEST_F(NewMergeGiftTest, ThePanelClosesWhenTheEventEndsAndAtOnceOutsideTheMergeThemes) {
    Theme(20001, kHour);
    ASSERT_NE(Open(), nullptr);
    Advance(1.2f);
    EXPECT_TRUE(Shown());
    Theme(20001, -1000);
    Advance(1.2f);
    ASSERT_TRUE(StepUntil([] { return !Shown(); }));

    // An hour is left here, so it is the theme and not the time that closes the panel. The panel
    // is shown directly because Open expects to find it and would report a failure.
    Theme(10002, kHour);
    UIManager::Instance().ShowPanelAsync(newmergegift::kPanelName, {}, false);
    Advance(1.0f);
    EXPECT_FALSE(Shown());
}

// The queue that opened the panel waits for this callback. If it never came, the queue would stand
// still; if it came twice, the queue could move on one pop-up too far.
TEST_F(NewMergeGiftTest, WhoeverOpenedItHearsOnceOfEachWayItCloses) {
    // The home's pop-up queue opens it with a close callback and waits for it before the next
    // pop-up or a level may start.
    struct Way {
        const char* name;
        std::function<void(NewMergeGiftUIPanel&)> close;
    };
    const Way ways[] = {
        {"the close button", [](NewMergeGiftUIPanel& p) { p.ClosePanel(); }},
        {"the event's end", [](NewMergeGiftUIPanel&) { Theme(20001, -1000); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Theme(20001, kHour);
        int closes = 0;
        UIManager::Instance().ShowPanelAsync(newmergegift::kPanelName, {}, false, {}, [&closes] { ++closes; });
        NewMergeGiftUIPanel* panel = nullptr;
        ASSERT_TRUE(StepUntil([&] {
            panel = dynamic_cast<NewMergeGiftUIPanel*>(UIManager::Instance().FindPanel(newmergegift::kPanelName));
            return panel != nullptr;
        }));
        Advance(0.5f);
        EXPECT_EQ(closes, 0);
        way.close(*panel);
        ASSERT_TRUE(StepUntil([] { return !Shown(); }));
        // A further half second passes after the panel has gone, so that a second call arriving
        // late would also be counted.
        Advance(0.5f);
        EXPECT_EQ(closes, 1);
    }
}

// Times add up from the opening: 0.05 s in Open plus 0.9 is 0.95, just before the last card is
// done at 1.0, and 0.2 more gives 1.15, just after it. Changing the wait in Open would shift these
// checks.
TEST_F(NewMergeGiftTest, TheCelebrationCardsGrowInAndTheStampSoundsAfterTheLast) {
    Theme(20005, 3 * 24 * kHour);
    NewMergeGiftUIPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    NewMergeGiftUIChild* child = panel->content();
    ASSERT_NE(child, nullptr);
    for (const auto& rect : child->_introRects) ASSERT_NE(rect, nullptr);
    // Cards grow in height alone: the width is 296 from the start, and the third goes from 30 to
    // 1130.
    EXPECT_EQ(child->_introRects[2]->sizeDelta(), (engine::Vector2{296, 30}));
    EXPECT_FALSE(child->stampShown());
    // The last card starts growing after 0.6 s and takes 0.4 s.
    Advance(0.9f);
    EXPECT_FALSE(child->stampShown());
    Advance(0.2f);
    EXPECT_EQ(child->_introRects[0]->sizeDelta(), (engine::Vector2{296, 990}));
    EXPECT_EQ(child->_introRects[1]->sizeDelta(), (engine::Vector2{296, 1070}));
    EXPECT_EQ(child->_introRects[2]->sizeDelta(), (engine::Vector2{296, 1130}));
    EXPECT_TRUE(child->stampShown());
    // The stamp is seen before it is heard. At 1.15 s it shows but has made no sound, and by 1.4 s
    // it has sounded once.
    EXPECT_EQ(child->stampSounds(), 0);
    Advance(0.25f);
    EXPECT_EQ(child->stampSounds(), 1);
    EXPECT_EQ(soundTimes[newmergegift::kStampSound].size(), 1u);
}

// The buttons are pressed in card order, and the shop's list must match the three tiers in that
// order. As the whole list is compared, a button that bought twice or bought its neighbour's pack
// would fail.
TEST_F(NewMergeGiftTest, EachBuyButtonBuysItsPackThroughTheStore) {
    Theme(20004, 3 * 24 * kHour);
    NewMergeGiftUIPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    for (const auto& card : panel->content()->_cards) card.buy->onClick().Invoke();
    EXPECT_EQ(shop.bought, (std::vector<std::string>{LoopActivityThemeAssets::GetMergeIap(Tier::Item1),
                                                     LoopActivityThemeAssets::GetMergeIap(Tier::Item2),
                                                     LoopActivityThemeAssets::GetMergeIap(Tier::Item3)}));
}

}  // namespace
}  // namespace tessavel::testing
