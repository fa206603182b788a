// The reward shows on stepped frames: the grants of avatars and frames as a table (how long each is
// kept, where it goes in the owned list, what the use button puts on, the first chapter avatar's
// one button and guide), written before the record's own second; a second tap while closing; the
// previews of owned and not owned items and the event's frame colours; the gallery's grants (the
// guide once, no picture twice, written at once) and its seasonal effect.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "ProfileFixture.h"
#include "collections/profile/GetGalleryUIPanel.h"
#include "collections/profile/GetHeadAndFrameUIPanel.h"
#include "collections/profile/RewardShowContent.h"
#include "collections/profile/RewardShowRules.h"
#include "collections/profile/ShowGalleryUIPanel.h"
#include "collections/profile/ShowHeadAndFrameUIPanel.h"
#include "gameui/shell/AppUiServices.h"
#include "persistence/FileConfig.h"

namespace tessavel::testing {
namespace {

// Five days in milliseconds, 5 x 86'400'000. The grant table adds it to the clock's time to get
// the end a leaderboard frame must have.
constexpr int64_t kFiveDays = 432'000'000;
constexpr int kEventPicture = 3;  // a gallery picture of the shipped table, one an event gives

// The running event as the test sets it through two plain fields. Until they are set it reports no
// event, so tests that never touch it see none.
class FixedEvent final : public ILoopActivities {
public:
    LoopActvityId id = LoopActvityId::None;
    int theme = 0;
    LoopActvityId GetLoopActvityId() override { return id; }
    int GetThemeId() override { return theme; }
    // Answers within the call and always with success, so a caller waiting for the theme's
    // download goes on at once. An empty callback is allowed.
    void CheckRemoveOldAndDownloadNewWithThemeId(int, std::function<void(bool)> done) override {
        if (done) done(true);
    }
};

// A source of event colours whose two values differ clearly. The first, red, is the one the themed
// preview case expects on the plate.
class ThemeColours final : public IEventFrameColours {
public:
    HeadFrameColours RunningEventFrameColours() override { return {{1, 0, 0, 1}, {0, 0, 1, 1}}; }
};

class RewardShowTest : public ProfileFixture {
protected:
    // The base fixture comes first. The templates must be in the asset store before a test opens a
    // panel by name, and the handler is kept in a member because unregistering needs the same one.
    void SetUp() override {
        ProfileFixture::SetUp();
        RegisterRewardShowTemplates(engine::AssetStore::Instance());
        counter_ = EventManager::Handler::From([this](const EventObject&) { ++refreshHead_; });
        EventManager::Instance().RegisterEvent(EventName::RefreshHead, counter_);
    }
    // The event manager outlives the test and the handler captures this fixture, so it is
    // unregistered while the fixture still exists. The services are reset because one test hands
    // them the address of a member.
    void TearDown() override {
        EventManager::Instance().UnRegisterEvent(EventName::RefreshHead, counter_);
        AppUiServices::Instance().ResetForTests();
        ProfileFixture::TearDown();
    }

    // Opens `name` as the gift box does and fires its data event from the creation callback.
    template <class Panel, class Payload>
    Panel* Show(const char* name, std::string_view event, const Payload& payload) {
        // Filled by the creation callback, which runs on some later frame. It stays null when the
        // panel is not a Panel, so a wrong template fails the wait below instead of passing
        // unnoticed.
        Panel* made = nullptr;
        UIManager::Instance().ShowPanelAsync(
            name, {}, true, {}, [closed = closed_] { ++*closed; },
            [&made, event, payload](UIPanel* p) {
                made = dynamic_cast<Panel*>(p);
                EventManager::Instance().FireValueEvent(event, payload);
            });
        // EXPECT and not ASSERT, since a gtest ASSERT can't be used in a function that returns a
        // value. Callers therefore check the returned pointer before they use it.
        EXPECT_TRUE(StepUntil([&] { return made != nullptr; }));
        Frames(3);
        return made;
    }
    // Fills in the type and the id only and leaves the colour fields at their defaults. The colour
    // test relies on this to see the panel's own colours.
    GetHeadAndFrameUIPanel* Grant(ItemType type, int id) {
        GetHeadAndFrameData data;
        data.itemType = type;
        data.Id = id;
        return Show<GetHeadAndFrameUIPanel>(rewardshow::kGetHeadAndFramePanel, EventName::UpdateGetHeadAndFrameData,
                                            data);
    }
    // The end times are compared exactly with this after frames have been stepped, so the checks
    // hold only while the clock stands still during those frames.
    int64_t NowMs() const { return now.Milliseconds(); }

    // Shared: a panel still open at the end is destroyed after the fixture.
    std::shared_ptr<int> closed_ = std::make_shared<int>(0);
    // Counts RefreshHead events. It is set back for each case of the grant table, so every case is
    // judged on its own events.
    int refreshHead_ = 0;
    EventManager::Handler counter_;
    FixedEvent event_;
};

// Turns an absent list into a null pointer for the lookup. The result points into the caller's
// list, so the record must outlive it.
const HeadFrameSaveData* Owned(const std::optional<std::vector<HeadFrameSaveData>>& list, int id) {
    return profile::FindOwned(list ? &*list : nullptr, id);
}

// Each grant, then the button the player takes: what is owned and for how long, what is worn, and
// that the player record and the flags are on disk before the record's own second has passed.
TEST_F(RewardShowTest, GrantsKeepTheirItemAndTheButtonDecidesWhatIsWorn) {
    // One grant and its expected outcome. The cases run one after another on the same fixture, so
    // each starts by resetting what the one before may have changed.
    struct Case {
        const char* name;
        ItemType type;
        int id;
        bool ownedBefore;  // already owned with an end two days away, behind another frame
        bool use;          // the use button (else the claim button)
        int64_t endTime;   // -1 for ever, else ms from now
        // Ids worn after closing. Each case starts with avatar 0 and the default frame, so those
        // values mean that nothing was put on.
        int headAfter, frameAfter;
        bool oneButton;
    };
    const Case cases[] = {
        {"avatar, used", ItemType::Head, 101, false, true, -1, 101, UserData::DefaultHeadFrameId, false},
        {"leaderboard frame, used", ItemType::HeadFrame, 1105, false, true, kFiveDays, 0, 1105, false},
        {"leaderboard frame again", ItemType::HeadFrame, 1105, true, false, kFiveDays, 0,
         UserData::DefaultHeadFrameId, false},
        {"account frame, kept", ItemType::HeadFrame, 1301, false, false, -1, 0, UserData::DefaultHeadFrameId, false},
        {"frame the catalogue lacks", ItemType::HeadFrame, 4242, false, true, -1, 0, 4242, false},
        {"first chapter avatar", ItemType::Head, rewardshow::kFirstChapterHeadId, false, false, -1, 0,
         UserData::DefaultHeadFrameId, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user().HeadOwnList.emplace();
        user().HeadFrameOwnList.emplace();
        user().HeadId = 0;
        user().HeadFrameId = UserData::DefaultHeadFrameId;
        flags().NewHeadId = flags().NewHeadFrameId = 0;
        flags().NeedShowNewHeadGuide = false;
        // A guide left in the queue by an earlier case would satisfy or break the HavePopType
        // checks below.
        PopQueueManager::Instance().ResetForTests();
        *closed_ = refreshHead_ = 0;
        // The owned frame sits second, behind 1301, so finding it at the front later shows that it
        // was moved. Its end is two days off and must become five days from now: the new grant
        // replaces the time left, and the two are not added up to seven.
        if (c.ownedBefore) {
            user().HeadFrameOwnList->push_back({1301, -1});
            user().HeadFrameOwnList->push_back({c.id, NowMs() + 2 * 86'400'000LL});
        }
        // Brings the disk up to the state before the grant and leaves no save pending. What is
        // read back below can then only have come from the grant itself.
        gdm().FlushPendingSaves();
        ASSERT_TRUE(Drain());

        auto* panel = Grant(c.type, c.id);
        ASSERT_TRUE(panel);
        const bool head = c.type == ItemType::Head;
        auto& list = head ? user().HeadOwnList : user().HeadFrameOwnList;
        ASSERT_TRUE(list && !list->empty());
        EXPECT_EQ(list->front().HeadFrameId, c.id) << "the newest first";
        // Granting an item already owned must move its entry and not add another. The repeated
        // leaderboard frame is the case that would give 2 here.
        EXPECT_EQ(std::count_if(list->begin(), list->end(), [&](auto& e) { return e.HeadFrameId == c.id; }), 1);
        EXPECT_EQ(list->front().EndTime, c.endTime == -1 ? -1 : NowMs() + c.endTime);
        EXPECT_EQ(head ? flags().NewHeadId : flags().NewHeadFrameId, c.id);
        // Written with the flags as one payment, not a second later.
        ASSERT_TRUE(Drain());
        auto saved = ReadRecord<UserData>(FileConfig::GetUserDataFilePersistentPath(true));
        auto savedFlags = ReadRecord<FragmentData>(FileConfig::GetFragmentDataFilePersistentPath(true));
        ASSERT_TRUE(saved && savedFlags);
        // Both arms of the conditional are members of the record just read, so no copy is made and
        // the pointer found stays valid while that record lives.
        ASSERT_TRUE(Owned(head ? saved->HeadOwnList : saved->HeadFrameOwnList, c.id));
        EXPECT_EQ(Owned(head ? saved->HeadOwnList : saved->HeadFrameOwnList, c.id)->EndTime, list->front().EndTime);
        EXPECT_EQ(head ? savedFlags->NewHeadId : savedFlags->NewHeadFrameId, c.id);

        // Gives the opening half a second, so that the buttons are judged where they have settled.
        Wait(0.5f);
        EXPECT_EQ(panel->singleButton(), c.oneButton);
        if (c.oneButton) {
            // Either way of hiding passes: an inactive object, or one scaled down to almost
            // nothing.
            EXPECT_FALSE(panel->_useBtn->gameObject()->activeInHierarchy() &&
                         panel->_useBtn->transform()->localScale().x > 0.01f)
                << "the use button stays hidden";
            // With a single button, the claim button must stand in the use button's place, to
            // within half a unit.
            EXPECT_LT((panel->_claimBtn->transform()->position() - panel->_useBtn->transform()->position()).magnitude(),
                      0.5f);
            EXPECT_TRUE(PopQueueManager::Instance().HavePopType(PopType::NewHeadGuide));
            EXPECT_TRUE(flags().NeedShowNewHeadGuide);
        } else {
            EXPECT_FALSE(PopQueueManager::Instance().HavePopType(PopType::NewHeadGuide));
        }
        (c.use ? panel->_useBtn : panel->_claimBtn)->onClick().Invoke();
        Wait(2.5f);
        EXPECT_FALSE(IsOpen(rewardshow::kGetHeadAndFramePanel));
        EXPECT_EQ(*closed_, 1);
        EXPECT_EQ(user().HeadId, c.headAfter);
        EXPECT_EQ(user().HeadFrameId, c.frameAfter);
        // Only putting on an avatar announces a new head. A used frame such as 1105 changes the
        // worn frame but fires nothing, and neither does a claim.
        EXPECT_EQ(refreshHead_, head && c.use ? 1 : 0);
    }
}

TEST_F(RewardShowTest, ASecondTapWhileClosingAndTheBackKeyChangeNothing) {
    auto* panel = Grant(ItemType::HeadFrame, 1105);
    ASSERT_TRUE(panel);
    Wait(0.5f);
    // The panel must be the one that receives the back key, or calling its handler directly would
    // prove nothing about the real key.
    ASSERT_EQ(UIManager::Instance().keyBackTop(), panel);
    panel->OnKeyBack(1000);
    Frames(2);
    EXPECT_TRUE(IsOpen(rewardshow::kGetHeadAndFramePanel)) << "the back key does not close the grant";
    panel->_useBtn->onClick().Invoke();
    Frames(3);
    // Comes three frames after the use button, while the panel is still closing. It must neither
    // run the closed callback again nor undo the frame already chosen.
    panel->ClosePanel(false);
    Wait(2.5f);
    EXPECT_FALSE(IsOpen(rewardshow::kGetHeadAndFramePanel));
    EXPECT_EQ(*closed_, 1);
    EXPECT_EQ(user().HeadFrameId, 1105) << "the first tap, the use button, counts";
}

// A frame's colours: the opener's when it gives them, else the panel's own grey-blue.
TEST_F(RewardShowTest, AGrantedFrameTakesTheGivenColoursOrItsOwn) {
    GetHeadAndFrameData data;
    data.itemType = ItemType::HeadFrame;
    data.Id = 1202;
    data.NewColor = true;
    data.FrameBgColor = {0.2f, 0.6f, 0.3f, 1};
    data.FramePieceColor = {0.9f, 0.8f, 0.1f, 1};
    auto* given =
        Show<GetHeadAndFrameUIPanel>(rewardshow::kGetHeadAndFramePanel, EventName::UpdateGetHeadAndFrameData, data);
    ASSERT_TRUE(given);
    EXPECT_EQ(given->_headImage->color(), data.FrameBgColor);
    EXPECT_EQ(given->_headFramePieceImage->color(), data.FramePieceColor);
    // Both grants use the same panel name, so the first panel is taken away before the second
    // opens. Removing it directly presses neither button.
    UIManager::Instance().RemovePanel(rewardshow::kGetHeadAndFramePanel, {}, false);
    Frames(2);
    auto* own = Grant(ItemType::HeadFrame, 1202);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->_headImage->color(), rewardshow::DefaultFramePlateColour());
    EXPECT_EQ(own->_headFramePieceImage->color(), rewardshow::DefaultFramePieceColour());
}

TEST_F(RewardShowTest, PreviewsHideTheTipOfOwnedItemsAndTakeTheEventsColours) {
    user().HeadOwnList.emplace();
    // Owned for ever, which makes the first case the only one without a tip.
    user().HeadOwnList->push_back({202, -1});
    struct Case {
        ItemType type;
        int id;
        bool themed;
        bool tip;
        engine::Color plate;
    };
    // The last two cases show the same frame and differ only in the colour source: white without
    // one, the source's red with it.
    const Case cases[] = {
        {ItemType::Head, 202, false, false, engine::Color::white()},
        {ItemType::Head, 101, false, true, engine::Color::white()},
        {ItemType::HeadFrame, 1202, false, true, engine::Color::white()},
        {ItemType::HeadFrame, 1202, true, true, {1, 0, 0, 1}},
    };
    ThemeColours theme;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + (c.themed ? " themed" : ""));
        // Set for every case, null included, so that a themed case can't colour one that follows
        // it.
        ProfileServices::Instance().SetFrameColours(c.themed ? &theme : nullptr);
        GetHeadAndFrameData data;
        data.itemType = c.type;
        data.Id = c.id;
        // The data's colours are never the preview's.
        data.NewColor = true;
        data.FrameBgColor = {0, 1, 0, 1};
        auto* panel =
            Show<ShowHeadAndFrameUIPanel>(rewardshow::kShowHeadAndFramePanel, EventName::ShowHeadAndFrameId, data);
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->tipShown(), c.tip);
        EXPECT_EQ(panel->_headImage->color(), c.plate);
        EXPECT_EQ(panel->_headFrameImage->gameObject()->activeSelf(), c.type == ItemType::HeadFrame);
        panel->DoCloseAnim();
        Wait(0.5f);
        EXPECT_FALSE(IsOpen(rewardshow::kShowHeadAndFramePanel));
    }
    // One closing callback for each of the four previews.
    EXPECT_EQ(*closed_, 4);
    EXPECT_EQ(user().HeadOwnList->size(), 1u) << "a preview grants nothing";
    EXPECT_EQ(flags().NewHeadId, 0);
}

TEST_F(RewardShowTest, GalleryGrantsQueueTheGuideOnceAndKeepOnePictureOnce) {
    const int month = 500202604;
    // The month's picture must exist in the level table, as an unknown id is not granted and every
    // round would then fail for the wrong reason.
    ASSERT_TRUE(gdm().GetLevelInfoData(LevelType::Others, month));
    gdm().FlushPendingSaves();
    ASSERT_TRUE(Drain());
    struct Case {
        int id;
        bool guide;
        size_t listSize;
    };
    // The list goes from [month] to [3, month] and then stays as it is. The picture is granted
    // again in the third round to show that it adds no second entry.
    for (const Case& c : {Case{month, true, 1}, Case{kEventPicture, false, 2}, Case{month, false, 2}}) {
        SCOPED_TRACE(c.id);
        PopQueueManager::Instance().ResetForTests();
        // Cleared each round so that a repeated grant has to set it again. NewGelleryGuideBefore
        // is left alone, because the guide must be queued in the first round only.
        flags().HaveGetNewGallery = false;
        auto* panel = Show<GetGalleryUIPanel>(rewardshow::kGetGalleryPanel, EventName::GalleryLevelId, c.id);
        ASSERT_TRUE(panel);
        EXPECT_TRUE(panel->granted());
        EXPECT_EQ(PopQueueManager::Instance().HavePopType(PopType::GalleryGuide), c.guide);
        EXPECT_TRUE(flags().HaveGetNewGallery) << "marked new, owned before or not";
        EXPECT_EQ(gdm().GetGalleryList().size(), c.listSize);
        // Unlike an avatar or a frame, a picture granted again keeps its place. In the third round
        // the front is therefore still 3, not the month.
        EXPECT_EQ(gdm().GetGalleryList().front(), c.id == month && c.listSize == 2 ? kEventPicture : c.id);
        // The list and the flags are written at once.
        ASSERT_TRUE(Drain());
        auto list = ReadRecord<std::vector<int>>(FileConfig::GetGalleryLevelListFilePersistentPath(true));
        auto saved = ReadRecord<FragmentData>(FileConfig::GetFragmentDataFilePersistentPath(true));
        ASSERT_TRUE(list && saved);
        EXPECT_EQ(*list, gdm().GetGalleryList());
        EXPECT_TRUE(saved->HaveGetNewGallery);
        EXPECT_TRUE(saved->NewGelleryGuideBefore);
        panel->_confirmBtn->onClick().Invoke();
        Wait(0.6f);
        EXPECT_FALSE(IsOpen(rewardshow::kGetGalleryPanel));
    }
    EXPECT_EQ(*closed_, 3);
}

// The panel still opens for an unknown id. It just leaves the list and the flag untouched.
TEST_F(RewardShowTest, AnIdThatIsNoGalleryPictureIsNotGranted) {
    auto* panel = Show<GetGalleryUIPanel>(rewardshow::kGetGalleryPanel, EventName::GalleryLevelId, 777777);
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->granted());
    EXPECT_TRUE(gdm().GetGalleryList().empty());
    EXPECT_FALSE(flags().HaveGetNewGallery);
}

TEST_F(RewardShowTest, GalleryPreviewShowsTheCaptionOfAnOwnedPictureAndTheTipOfAnother) {
    gdm().AddLevelToGalleryList(kEventPicture);
    // Picture 3 was added above and picture 4 was not, so the two rounds cover both sides of the
    // ownership check.
    for (int id : {kEventPicture, kEventPicture + 1}) {
        const bool owned = id == kEventPicture;
        auto* panel = Show<ShowGalleryUIPanel>(rewardshow::kShowGalleryPanel, EventName::ShowGalleryLevelId, id);
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->owned(), owned);
        EXPECT_EQ(panel->_tipCanvasGroup->gameObject()->activeSelf(), !owned);
        EXPECT_EQ(panel->_overTipText->gameObject()->activeSelf(), owned);
        if (owned) {
            // Checks that a caption key was set, not which one.
            EXPECT_FALSE(panel->_overTipText->key().empty());
        }
        ASSERT_EQ(UIManager::Instance().keyBackTop(), panel);
        // The preview closes on the back key, whereas the grant panel ignores it.
        panel->OnKeyBack(1000);
        Wait(0.5f);
        EXPECT_FALSE(IsOpen(rewardshow::kShowGalleryPanel));
    }
    EXPECT_EQ(gdm().GetGalleryList().size(), 1u) << "a preview grants nothing";
}

// The seasonal effect: event pictures only, the dig event only, high quality only.
TEST_F(RewardShowTest, TheSnowFallsOnlyOnAnEventPictureInTheDigEventsWinterOnHigh) {
    using rewardshow::SeasonalEffectKey;
    const int month = 500202604;
    // The first three ids, 3, 999 and 500000999, get an effect and the theme picks which: 10001
    // the snow, 10002 the other. Each line below changes one input and gets none: id 1000, just
    // past 999, the month's id, another event, theme 10000, and low quality.
    EXPECT_STREQ(SeasonalEffectKey(kEventPicture, LoopActvityId::Wabao, 10001, true), rewardshow::kSnowKey);
    EXPECT_STREQ(SeasonalEffectKey(999, LoopActvityId::Wabao, 10002, true), rewardshow::kPugongyingKey);
    EXPECT_STREQ(SeasonalEffectKey(500000999, LoopActvityId::Wabao, 10001, true), rewardshow::kSnowKey);
    EXPECT_EQ(SeasonalEffectKey(1000, LoopActvityId::Wabao, 10001, true), nullptr);
    EXPECT_EQ(SeasonalEffectKey(month, LoopActvityId::Wabao, 10001, true), nullptr);
    EXPECT_EQ(SeasonalEffectKey(kEventPicture, LoopActvityId::Merge, 10001, true), nullptr);
    EXPECT_EQ(SeasonalEffectKey(kEventPicture, LoopActvityId::Wabao, 10000, true), nullptr);
    EXPECT_EQ(SeasonalEffectKey(kEventPicture, LoopActvityId::Wabao, 10001, false), nullptr);

    // From here the same rule is checked through the real panel, which gets its event and theme
    // from this service and its quality from the game data.
    AppUiServices::Instance().SetLoopActivities(&event_);
    event_.id = LoopActvityId::Wabao;
    event_.theme = 10001;
    struct Case {
        int id;
        QualityType quality;
        bool snow;
    };
    for (const Case& c : {Case{kEventPicture, QualityType::High, true}, Case{kEventPicture, QualityType::Low, false},
                          Case{month, QualityType::High, false}}) {
        SCOPED_TRACE(c.id);
        // Set before the panel opens, so the quality is already in place when the panel decides on
        // its effect.
        gdm().QualityType = c.quality;
        auto* panel = Show<GetGalleryUIPanel>(rewardshow::kGetGalleryPanel, EventName::GalleryLevelId, c.id);
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->seasonalEffect() != nullptr, c.snow);
        if (c.snow) {
            EXPECT_EQ(panel->seasonalEffect()->name(), "Snow");
        }
        UIManager::Instance().RemovePanel(rewardshow::kGetGalleryPanel, {}, false);
        Frames(2);
    }
}

}  // namespace
}  // namespace tessavel::testing
