// The board backgrounds: the strip colour table, the picker's cards built one a frame, the mark and
// the tap that changes the player's background.
#include <gtest/gtest.h>

#include <vector>

#include "board/support/BoardFixture.h"
#include "board/view/GameBgCard.h"
#include "board/core/GameBgTools.h"
#include "engine/ui/EventSystem.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/assets/SpriteAssetLoaders.h"
#include "framework/assets/SpriteAtlasDataManager.h"

namespace tessavel::testing {
namespace {

// Channels are written as 0 to 255 and divided by 255 when compared, so 93 is expected as about
// 0.365.
struct BgColorCase {
    int index;
    int r, g, b;
};

// Indexes 1, 5 and 8 must give their own colours, while 0, 9 and -3 fall outside the table and
// must come back as opaque white instead of failing.
TEST(GameBgColor, FollowsTheTableAndIsWhiteOutsideIt) {
    const BgColorCase cases[] = {{0, 255, 255, 255}, {1, 250, 250, 250}, {5, 93, 122, 162},
                                 {8, 61, 59, 60},    {9, 255, 255, 255}, {-3, 255, 255, 255}};
    for (const BgColorCase& c : cases) {
        SCOPED_TRACE(c.index);
        const engine::Color colour = GameTools::GetGameBgColor(c.index);
        EXPECT_FLOAT_EQ(colour.r, c.r / 255.0f);
        EXPECT_FLOAT_EQ(colour.g, c.g / 255.0f);
        EXPECT_FLOAT_EQ(colour.b, c.b / 255.0f);
        EXPECT_FLOAT_EQ(colour.a, 1.0f);
    }
}

// `picker` stays null until a test builds it, and `Cards()` dereferences it without a check, so
// build the picker first.
class GameBgPickerTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // The tests read and write `GameBgIndex` through this object, so one is made if the base
        // set-up left none.
        if (!gdm().UserData) gdm().UserData = std::make_unique<UserData>();
        // The atlas manager is a singleton, so it is reset before the loaders are registered and
        // again in `TearDown`, keeping one test's atlas state out of the next.
        SpriteAtlasDataManager::Instance().ResetForTests();
        engine::Texture2D::RegisterAssetLoader(engine::AssetStore::Instance());
        RegisterSpriteAssetLoaders(engine::AssetStore::Instance());
        RegisterGameBgTemplates(engine::AssetStore::Instance());
    }
    void TearDown() override {
        SpriteAtlasDataManager::Instance().ResetForTests();
        BoardFixture::TearDown();
    }

    // Walks the scroll content's direct children in sibling order and skips those without a card
    // component. The list is a snapshot: call again after stepping to see newly built cards.
    std::vector<GameBgCard*> Cards() const {
        std::vector<GameBgCard*> out;
        engine::Transform* content = picker->_scrollRect->content();
        for (int i = 0; i < content->childCount(); ++i)
            if (auto* card = content->GetChild(i)->gameObject()->GetComponent<GameBgCard>())
                out.push_back(card);
        return out;
    }
    void Step() { frames_.Step(1.0f / 60.0f); }

    ChangeGameBg* picker = nullptr;
};

TEST_F(GameBgPickerTest, BuildsEightCardsOneAFrameWithTheCurrentOneMarked) {
    gdm().UserData->GameBgIndex = 3;
    picker = BuildChangeGameBg(canvas);
    ASSERT_NE(picker, nullptr);
    // The template loads first; from then on one card a frame, never two.
    size_t seen = 0;
    std::vector<size_t> counts;
    // Stops at the eighth card; the 40-frame cap ends the loop if the build stalls.
    for (int frame = 0; frame < 40 && seen < 8; ++frame) {
        Step();
        const size_t now = Cards().size();
        EXPECT_LE(now, seen + 1) << "frame " << frame;
        // Frames that add nothing, such as those before the template arrives, are left out, so the
        // list must read exactly 1 to 8.
        if (now != seen) counts.push_back(now);
        seen = now;
    }
    // Extra frames would expose a ninth card and let the build finish before `Building()` is
    // checked.
    for (int frame = 0; frame < 5; ++frame) Step();
    const std::vector<GameBgCard*> cards = Cards();
    ASSERT_EQ(cards.size(), 8u);
    EXPECT_EQ(counts, (std::vector<size_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_FALSE(picker->Building());
    for (size_t i = 0; i < cards.size(); ++i) {
        SCOPED_TRACE(i);
        // Cards count from 0 and backgrounds from 1, so `cards[2]` is background 3, the marked
        // one.
        const int index = static_cast<int>(i) + 1;
        EXPECT_EQ(cards[i]->Index(), index);
        ASSERT_NE(cards[i]->image(), nullptr);
        ASSERT_NE(cards[i]->image()->sprite(), nullptr);
        EXPECT_EQ(cards[i]->image()->sprite(),
                  SpriteAtlasDataManager::Instance().GetSprite(GameTools::kGameAtlas,
                                                               GameTools::GameBgSpriteName(index)));
        const engine::Color strip = cards[i]->bottom()->color();
        EXPECT_FLOAT_EQ(strip.r, GameTools::GetGameBgColor(index).r);
        EXPECT_FLOAT_EQ(strip.b, GameTools::GetGameBgColor(index).b);
        EXPECT_EQ(cards[i]->selectState()->activeSelf(), index == 3);
    }
}

TEST_F(GameBgPickerTest, ATapMovesTheMarkFiresTheChangeAndSchedulesTheSave) {
    gdm().UserData->GameBgIndex = 1;
    picker = BuildChangeGameBg(canvas);
    ASSERT_TRUE(StepUntil([&] { return Cards().size() == 8; }));
    // With earlier saves drained, a pending save after the tap must come from the tap itself.
    ASSERT_TRUE(StepUntil([&] { return !gdm().HasPendingSaves(); }));
    std::vector<int> fired;
    auto& events = EventManager::Instance();
    auto record = EventManager::ValueHandler<int>::From([&](const int& index) { fired.push_back(index); });
    events.RegisterEvent(EventName::ChangeBgCard, record);
    const std::vector<GameBgCard*> cards = Cards();
    // `cards[4]` is background 5, a real change from the starting 1.
    cards[4]->button()->onClick().Invoke();
    // The handler writes to the local `fired`, so it must be unregistered before the test returns.
    events.UnRegisterEvent(EventName::ChangeBgCard, record);
    EXPECT_EQ(fired, std::vector<int>{5});
    EXPECT_EQ(gdm().UserData->GameBgIndex, 5);
    EXPECT_TRUE(gdm().HasPendingSaves());
    // Also proves that the old mark on `cards[0]` was cleared.
    for (size_t i = 0; i < cards.size(); ++i) EXPECT_EQ(cards[i]->selectState()->activeSelf(), i == 4) << i;
}

TEST_F(GameBgPickerTest, TheCloseButtonHidesThePicker) {
    picker = BuildChangeGameBg(canvas);
    // One frame is enough, since closing doesn't depend on the cards being built.
    Step();
    std::vector<bool> fired;
    auto record = EventManager::ValueHandler<bool>::From([&](const bool& v) { fired.push_back(v); });
    EventManager::Instance().RegisterEvent(EventName::UpdateBgCardVisible, record);
    picker->_btn->onClick().Invoke();
    EventManager::Instance().UnRegisterEvent(EventName::UpdateBgCardVisible, record);
    // Hiding is observed through the event: exactly one, carrying false.
    EXPECT_EQ(fired, std::vector<bool>{false});
}

}  // namespace
}  // namespace tessavel::testing
