// The demo levels' first-entry guide: the text key by level kind, the guide once per data folder
// (AreaGuide for plain levels, ShowLevelTypGuide for the others), what the entry does next waiting
// until the guide closes, or goes another way.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "board/core/LevelGameData.h"
#include "board/standin/LevelEntryGuides.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/EventName.h"
#include "gameui/guides/GuideTestSupport.h"
#include "gameui/guides/SingleHandGuideUIPanel.h"
#include "persistence/game/GameDataManager.h"

namespace tessavel::testing {
namespace {

// Listens in on the two guide events, so a test can tell which of them an entry fired and with
// what payload. The handlers capture this fixture, so the destructor has to unregister them before
// their vectors go away.
class LevelEntryGuidesTest : public GuideTest {
protected:
    LevelEntryGuidesTest() {
        // Clears the stored prefs and the guides' static state together, so a kind that an earlier
        // test has entered counts as a first entry again.
        engine::PlayerPrefs::DeleteAll();
        LevelEntryGuides::ResetForTests();
        area = EventManager::ValueHandler<OtherGuideData>::From([this](const OtherGuideData& d) {
            areaTips.push_back(d.Tip);
        });
        kind = EventManager::ValueHandler<LevelTypeGuideData>::From([this](const LevelTypeGuideData& d) {
            kindKeys.push_back(d.Key);
        });
        EventManager::Instance().RegisterEvent(EventName::AreaGuide, area);
        EventManager::Instance().RegisterEvent(EventName::ShowLevelTypGuide, kind);
    }
    ~LevelEntryGuidesTest() override {
        EventManager::Instance().UnRegisterEvent(EventName::AreaGuide, area);
        EventManager::Instance().UnRegisterEvent(EventName::ShowLevelTypGuide, kind);
        // The level sits in a singleton that outlives the test. Dropping it lets the next test
        // start with no level in play, which the first step of the no-level test counts on.
        GameDataManager::Instance().CurrLevelGameData.reset();
        LevelEntryGuides::ResetForTests();
        engine::PlayerPrefs::DeleteAll();
    }
    LevelGameData& SetLevel(ActivityLevelType type) {
        auto level = std::make_unique<LevelGameData>();
        level->ActivityLevelType = type;
        // Taken before the move: moving the unique_ptr leaves the object where it is, so the
        // reference holds until the next SetLevel or the destructor replaces the level.
        LevelGameData& ref = *level;
        GameDataManager::Instance().CurrLevelGameData = std::move(level);
        return ref;
    }
    // Null while no such panel is found, which is why the tests poll it with StepUntil before they
    // use it.
    SingleHandGuideUIPanel* Guide() const {
        return dynamic_cast<SingleHandGuideUIPanel*>(UIManager::Instance().FindPanel(guides::kSingleHandPanelName));
    }

    EventManager::ValueHandler<OtherGuideData> area;
    EventManager::ValueHandler<LevelTypeGuideData> kind;
    std::vector<std::string> areaTips;
    std::vector<int> kindKeys;
};

// Block and CanjuBlock share the key 2000022. The two CompAll kinds give 0, which stands for a
// kind without a guide: the last test enters one of them and goes straight on.
TEST_F(LevelEntryGuidesTest, EachKindHasItsTextKey) {
    struct Case {
        ActivityLevelType type;
        int key;
    };
    for (const Case& c : {Case{ActivityLevelType::Normal, 2000039}, Case{ActivityLevelType::Canju, 2000020},
                          Case{ActivityLevelType::Tukuai, 2000024}, Case{ActivityLevelType::Block, 2000022},
                          Case{ActivityLevelType::CanjuBlock, 2000022}, Case{ActivityLevelType::Blank, 2000026},
                          Case{ActivityLevelType::Ring, 2000037}, Case{ActivityLevelType::CompAllLevelGamePlayRing, 0},
                          Case{ActivityLevelType::CompAllLevelGamePlayBlank, 0}})
        EXPECT_EQ(LevelEntryGuides::TextKey(SetLevel(c.type)), c.key) << int(c.type);
}

TEST_F(LevelEntryGuidesTest, TheFirstEntryOfAKindSpeaksAndTheEntryGoesOnWhenTheGuideCloses) {
    struct Case {
        ActivityLevelType type;
        bool area;
    };
    // One kind for each route: Normal fires AreaGuide and leaves kindKeys empty, Ring fires
    // ShowLevelTypGuide with its key 2000037 and leaves areaTips empty.
    for (const Case& c : {Case{ActivityLevelType::Normal, true}, Case{ActivityLevelType::Ring, false}}) {
        SCOPED_TRACE(int(c.type));
        SetLevel(c.type);
        areaTips.clear();
        kindKeys.clear();
        std::vector<int> order;
        // Both steps are asked for before the panel exists, so neither may run yet. They have to
        // be queued and not replace one another: the order seen after the close is 1, then 2.
        LevelEntryGuides::ShowThen([&] { order.push_back(1); });
        // The tile and ring boards' own entry step, asked for while the guide is up.
        LevelEntryGuides::ShowThen([&] { order.push_back(2); });
        ASSERT_TRUE(StepUntil([&] { return Guide() != nullptr; }));
        EXPECT_EQ(areaTips.size(), c.area ? 1u : 0u);
        EXPECT_EQ(kindKeys, c.area ? std::vector<int>{} : std::vector<int>{2000037});
        // A full second with the guide up shows that the wait ends with the close and not by a
        // timer.
        Advance(1.0f);
        EXPECT_TRUE(order.empty()) << "waits for the guide";
        Guide()->ClosePanel(true);
        Advance(0.3f);
        EXPECT_FALSE(Shown(guides::kSingleHandPanelName));
        EXPECT_EQ(order, (std::vector<int>{1, 2}));

        // The next entry of that kind goes straight on.
        order.clear();
        // The check follows with no frame stepped in between, so for a kind already shown the
        // action has to run inside ShowThen itself. The Step after it would bring up a panel
        // opened by mistake.
        LevelEntryGuides::ShowThen([&] { order.push_back(3); });
        EXPECT_EQ(order, std::vector<int>{3});
        Step();
        EXPECT_FALSE(Shown(guides::kSingleHandPanelName));
    }
}

// The counter runs through the whole test: 1 with no level, 2 for a kind without a guide, 3 after
// a guide removed from outside, 4 after one closed normally. A step run twice or lost would upset
// the later numbers too.
TEST_F(LevelEntryGuidesTest, NoLevelOrNoGuideGoesOnAtOnceAndARemovedGuideLetsTheEntryGoOn) {
    int ran = 0;
    LevelEntryGuides::ShowThen([&] { ++ran; });
    EXPECT_EQ(ran, 1) << "no level in play";
    SetLevel(ActivityLevelType::CompAllLevelGamePlayRing);
    LevelEntryGuides::ShowThen([&] { ++ran; });
    EXPECT_EQ(ran, 2) << "a kind without a guide";

    SetLevel(ActivityLevelType::Tukuai);
    LevelEntryGuides::ShowThen([&] { ++ran; });
    ASSERT_TRUE(StepUntil([&] { return Guide() != nullptr; }));
    // The panel goes without its close callback: the entry still goes on, once.
    UIManager::Instance().RemovePanel(guides::kSingleHandPanelName, {}, false);
    Advance(0.1f);
    EXPECT_EQ(ran, 3);
    // Blank has not been entered yet, so its guide has to open. It would not if the removed Tukuai
    // guide still counted as being up.
    SetLevel(ActivityLevelType::Blank);
    LevelEntryGuides::ShowThen([&] { ++ran; });
    ASSERT_TRUE(StepUntil([&] { return Guide() != nullptr; })) << "a new kind's guide, not stuck behind the old";
    Guide()->ClosePanel(true);
    Advance(0.3f);
    EXPECT_EQ(ran, 4);
}

}  // namespace
}  // namespace tessavel::testing
