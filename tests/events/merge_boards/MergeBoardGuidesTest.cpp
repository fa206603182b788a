// The boards' guides on a stepped clock, with overlays that stand for the shipped ones (the forced
// guide and the rules page run their close action whenever they go and lift what they are told to
// above themselves; the hand runs its close action only at the player's touch): the tutorial on
// each board from a first open to its end, a restart while the rules page shows, the farm's
// one-time guides, the bubble guide, the egg's nudge loop and the lookups that aim the guides.
#include "BoardFixture.h"
#include "events/merge_boards/door/OpenDoorMergeView.h"
#include "events/merge_boards/egg/EasterMergeView.h"
#include "events/merge_boards/farm/NewMergeView.h"

#include "board/core/ForceGuideData.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/ui/UIRoot.h"
#include "framework/DateTime.h"
#include "framework/NetClock.h"
#include "framework/TimeUtility.h"
#include "framework/widgets/AnimWidgets.h"
#include "gameui/guides/GuideTypes.h"

namespace tessavel::testing {
namespace boardguides {

// The forced guide or the rules page: its close action runs when it goes, and an element it is
// told to lift sits under it until then.
class ClosingOverlay : public UIPanel {
public:
    // Both are set together in Lift and read again in OnDestroy, so the overlay can hand the
    // element back to where it came from.
    engine::Ref<engine::Transform> lifted, liftedParent;

protected:
    void OnEnable() override {
        UIPanel::OnEnable();
        // Listening follows enable and disable, so an overlay that is switched off or removed no
        // longer reacts to lift requests.
        EventManager::Instance().RegisterEvent(EventName::NotifyNewMergeShowTopWidget, this, &ClosingOverlay::Lift);
    }
    void OnDisable() override {
        EventManager::Instance().UnRegisterEvent(EventName::NotifyNewMergeShowTopWidget, this, &ClosingOverlay::Lift);
        UIPanel::OnDisable();
    }
    void OnDestroy() override {
        // The element goes back before the close action runs. It therefore does not go down with
        // this overlay, and a close action that moves it again has the last word on its parent.
        if (lifted && liftedParent) lifted->SetParent(liftedParent.get(), true);
        // The callback is moved to a local before the call and runs ahead of the base class's own
        // teardown. An overlay with no callback set just goes.
        if (auto close = std::move(CloseCallback)) close();
        UIPanel::OnDestroy();
    }

private:
    void Lift(const EventObject& data) {
        // The pointer form of any_cast gives null for another payload type instead of throwing, so
        // a foreign or null element is ignored.
        auto* element = std::any_cast<engine::Transform*>(&data);
        if (!element || !*element) return;
        lifted = *element;
        // The parent has to be read before SetParent changes it; the other way round the overlay
        // would record itself as the place to return to.
        liftedParent = (*element)->parent();
        (*element)->SetParent(transform(), true);
    }
};

// The hand: closes at the player's touch with its close action; removed by anyone else, without.
class HandOverlay : public UIPanel {
public:
    // The action is taken out and cleared first, then the panel is removed, and only then does the
    // action run. It thus starts with the hand already taken away, and a follow-up hand opened
    // under the same panel name is not caught by this removal. Nothing after RemovePanel reads a
    // member, as the panel may be gone by then.
    void Touch() {
        auto close = std::move(CloseCallback);
        CloseCallback = nullptr;
        UIManager::Instance().RemovePanel(MergeBoardPanel::kSingleHandGuide, {}, false);
        if (close) close();
    }
};

// Makes a stretched node with one overlay component P on it. The asset templates registered in the
// fixture use it, so the board opens these overlays by their usual names.
template <class P>
engine::GameObject* BuildOverlay(engine::Transform* parent, const char* name) {
    engine::RectTransform* root = StretchedRectNode(name, parent);
    root->gameObject()->AddComponent<P>();
    return root->gameObject();
}

// What the overlays were told, in order: "<event> <step>" with the point and scale.
struct Told {
    // The mask's handler fills the world point and leaves the screen point at zero; the hands'
    // handler does the opposite. A check on the wrong one of the two compares against zero.
    std::string what;
    engine::Vector3 world{0, 0, 0};
    engine::Vector2 screen{0, 0};
    // The default lies outside what the tests expect, which is 0 or a board's scale, so an entry
    // whose scale was not filled in cannot pass for a real one.
    float scale = -1.0f;
};

class GuideFixture : public MergeBoardTest {
protected:
    GuideFixture(int theme, int cells, int open) : MergeBoardTest(theme, cells, open) {
        NetClock::Instance().SetSource([] { return DateTime(2026, 5, 10, 10, 0, 0); });
        // The current record is copied and only its end is changed, to five days from now (5 x
        // 86,400,000 ms), so the activity does not run out in the middle of a test.
        auto schedule = std::make_unique<LoopActivitySaveData>(*LoopActivityManager::Instance().record());
        schedule->EndTime = LoopActivityManager::NowMs() + 5 * 86'400'000LL;
        LoopActivityManager::Instance().SetRecordForTests(std::move(schedule));
        engine::ComponentRegistry& components = engine::ComponentRegistry::Instance();
        // The registry is a singleton that outlives one fixture, so the components are registered
        // only by the first test that needs them.
        if (!components.Find("ClosingOverlay")) components.Register<ClosingOverlay>("ClosingOverlay");
        if (!components.Find("HandOverlay")) components.Register<HandOverlay>("HandOverlay");
        engine::AssetStore& store = engine::AssetStore::Instance();
        // These three go by the closing rule, so removing any of them also runs the board's close
        // action. The name is captured by value because the template is built long after the loop
        // has ended.
        for (const char* name : {"NewMergeForceGuideUIPanel", "NewMergeTipView", "NewMergeNewItem"})
            store.RegisterTemplate(std::string("Main/") + name,
                                   [name](engine::Transform* parent) { return BuildOverlay<ClosingOverlay>(parent, name); });
        store.RegisterTemplate("Main/SingleHandGuideUIPanel", [](engine::Transform* parent) {
            return BuildOverlay<HandOverlay>(parent, "SingleHandGuideUIPanel");
        });
        for (const char* name : {"NewMergeProgressGiftUIPanel", "NewMergeBuyBoxUIPanel", "NewMergeGiftUIPanel"})
            store.RegisterTemplate(std::string("Main/") + name,
                                   [name](engine::Transform* parent) { return BuildStandIn(parent, name); });
        // One day ahead of now. When the tutorial test later finds the start of today here, the
        // board must have written it.
        Merge().SetLastShowProgressGiftTime(LoopActivityManager::NowMs() + 86'400'000LL);
        Merge().SetBoxCount(5);
        // Empty is -1 and not 0, because 0 is a real item: the farm's seed guide is tested with
        // it.
        for (int i = 0; i < cells; ++i) Raw(i).ItemId = -1;
        EventManager& e = EventManager::Instance();
        // The recorders are registered before any board exists, so events sent while a board opens
        // are caught as well.
        e.RegisterEvent(EventName::NotifyNewMergePosition, position_);
        for (std::string_view name : kHands) e.RegisterEvent(name, hands_.at(std::string(name)));
        e.RegisterEvent(EventName::NotifyNewMergeShowTopWidget, lift_);
        e.RegisterEvent(EventName::UpdateBookProgress, book_);
    }
    ~GuideFixture() override {
        // The handlers capture this fixture, so each one registered in the constructor has to come
        // off here, or a later event would call into a destroyed object.
        EventManager& e = EventManager::Instance();
        e.UnRegisterEvent(EventName::NotifyNewMergePosition, position_);
        for (std::string_view name : kHands) e.UnRegisterEvent(name, hands_.at(std::string(name)));
        e.UnRegisterEvent(EventName::NotifyNewMergeShowTopWidget, lift_);
        e.UnRegisterEvent(EventName::UpdateBookProgress, book_);
        // The mouse button and the clock source are global. Both are put back so that a test which
        // stops halfway does not pass them on to the next one.
        engine::Input::Device::SetMouseButton(0, false);
        NetClock::Instance().SetSource({});
    }

    // Null when no hand is up, so the tests also use it to ask whether the hand shows.
    static HandOverlay* Hand() {
        return dynamic_cast<HandOverlay*>(UIManager::Instance().FindPanel(MergeBoardPanel::kSingleHandGuide));
    }
    // For a ClosingOverlay this is enough to run its close action, since that hangs on the
    // destruction. A HandOverlay goes silently; its action needs Touch.
    static void Remove(const char* name) { UIManager::Instance().RemovePanel(name, {}, false); }
    // Any item page the board opens is closed as the player would.
    void ClosePages() {
        if (Shown("NewMergeNewItem")) Remove("NewMergeNewItem");
    }
    // Polls like StepUntil but closes a new item's page before each look at the condition. Merges
    // and box items can open such pages at moments the tests do not control. Returns false when
    // the limit passes first.
    bool StepClosingPages(const std::function<bool()>& done, float limit) {
        return StepUntil(
            [&] {
                ClosePages();
                return done();
            },
            limit);
    }
    // The last thing the overlays were told under that name, or none.
    const Told* Last(const std::string& what) const {
        // Searches from the newest entry back, since a step can be told more than once. The
        // pointer reaches into the vector, so use it before the next step or clear, either of
        // which may invalidate it.
        for (auto it = told.rbegin(); it != told.rend(); ++it)
            if (it->what == what) return &*it;
        return nullptr;
    }
    // Compares x and y only, with a tolerance of 0.01, for elements that were moved between
    // parents and may carry rounding.
    static void ExpectNear(engine::Vector3 a, engine::Vector3 b, const char* what) {
        EXPECT_NEAR(a.x, b.x, 0.01f) << what;
        EXPECT_NEAR(a.y, b.y, 0.01f) << what;
    }
    // The point halfway between two cells, where the tutorial aims its merge guides. Cells at x 0
    // and 100 give 50.
    static engine::Vector3 Mid(MergeBoardPanel* board, int a, int b) {
        const engine::Vector3 p = board->newMergeItems[size_t(a)]->transform()->position();
        const engine::Vector3 q = board->newMergeItems[size_t(b)]->transform()->position();
        return {(p.x + q.x) / 2, (p.y + q.y) / 2, (p.z + q.z) / 2};
    }
    static engine::Vector2 ScreenOf(engine::Vector3 world) {
        // Uses the UI root's camera when there is one and passes null otherwise.
        UIRoot* root = UIRoot::Instance();
        return engine::RectTransformUtility::WorldToScreenPoint(root ? root->Camera.get() : nullptr, world);
    }
    static MergeItemView* At(MergeBoardPanel* b, int i) { return b->newMergeItems[size_t(i)].get(); }
    // Where the tutorial's first circle goes: the farm's earth, any other board's box button.
    static engine::Vector3 FirstTargetOf(MergeBoardPanel* b) {
        if (auto* farm = dynamic_cast<NewMergeView*>(b); farm && farm->_earthRoot) return farm->_earthRoot->position();
        return b->_boxBtn->transform()->position();
    }

    // Grows in the order the events arrive. Its size serves as a measure of silence: if it has not
    // changed after some time, no guide spoke.
    std::vector<Told> told;
    std::vector<engine::Transform*> liftedSeen;
    int bookUpdates = 0;

private:
    // Map building, registering and unregistering all loop over this one list, so a hand event
    // added here is recorded without further changes. A name looked up in hands_ but absent from
    // this list would make at() throw.
    static constexpr std::string_view kHands[] = {EventName::NewMergeProgressGuide, EventName::NewMergeHMerge,
                                                  EventName::NewMergeVMerge, EventName::NewMergeEarthGuide,
                                                  EventName::NewMergeQipaoGuide};
    EventManager::ValueHandler<HelpGameGuideData> position_ =
        EventManager::ValueHandler<HelpGameGuideData>::From([this](const HelpGameGuideData& d) {
            // The step becomes part of the name, so step 101 is found as "position 101" and cannot
            // be mixed up with step 1.
            told.push_back({"position " + std::to_string(d.Step), d.WorldPosition, {0, 0}, d.Scale});
        });
    // Built once by a lambda called on the spot. Each handler keeps its own copy of the event
    // name, because the handlers share one signature and the payload does not say which event
    // carried it.
    std::map<std::string, EventManager::ValueHandler<GameForceGuideData>> hands_ = [this] {
        std::map<std::string, EventManager::ValueHandler<GameForceGuideData>> m;
        for (std::string_view name : kHands) {
            const std::string n(name);
            m.emplace(n, EventManager::ValueHandler<GameForceGuideData>::From([this, n](const GameForceGuideData& d) {
                // Checked inside the handler, so the rule that hands come with no size holds for
                // each recorded hand event in any test.
                EXPECT_EQ(d.Size, (engine::Vector2{0, 0})) << n;
                told.push_back({n, {0, 0, 0}, d.ScreenPosition, d.Scale});
            }));
        }
        return m;
    }();
    // Listens to the same event as ClosingOverlay but only notes the element. A request is
    // therefore seen even when the overlay on screen does not lift anything.
    EventManager::Handler lift_ = EventManager::Handler::From([this](const EventObject& d) {
        if (auto* t = std::any_cast<engine::Transform*>(&d)) liftedSeen.push_back(*t);
    });
    EventManager::Handler book_ = EventManager::Handler::From([this](const EventObject&) { ++bookUpdates; });
};

// ---- The tutorial on each board ----------------------------------------------------------------------

struct TutorialCase {
    const char* name;
    int theme;
    int cells;
    const char* panel;
    // On the farm, item 3 goes onto 10 and then 10 is paired with 11. The two merges share the
    // middle cell, where the first one leaves its result.
    int first, second, third;  // step 2 merges first onto second, step 4 second with third
    // The event expected for the second merge. The farm's cells 10 and 11 are neighbours and use
    // the horizontal hand; the door's 7 and 12 are five apart and use the vertical one.
    const char* secondHand;
};

void PrintTo(const TutorialCase& c, std::ostream* os) {
    *os << c.name;
}

class TutorialTest : public GuideFixture, public ::testing::WithParamInterface<TutorialCase> {
protected:
    TutorialTest() : GuideFixture(GetParam().theme, GetParam().cells, GetParam().cells) {
        const TutorialCase& c = GetParam();
        Merge().SetGuideStep(0);
        // The chain needs exactly these two items. The box puts a 1 into the empty first cell, 1
        // and 1 merge into a 2 in the second, and that 2 matches the one waiting in the third.
        Raw(c.second).ItemId = 1;
        Raw(c.third).ItemId = 2;
    }
    MergeBoardPanel* Open() {
        auto* board = OpenAs<MergeBoardPanel>(GetParam().panel);
        if (board) board->transform()->SetPosition({0, 0, 0});
        return board;
    }
    // The scale the merge guides should carry: 0 on the farm, elsewhere that of the board's cell
    // area, or 1 if the board has none.
    float Scale(MergeBoardPanel* board) const {
        if (GetParam().theme == 20000) return 0.0f;
        return board->_mergeItemsBgContent ? board->_mergeItemsBgContent->localScale().x : 1.0f;
    }
};

// GuideStep is the thread through this test: the rules page makes it 1, the box 2, the first merge
// 3, and the touches on the two hands 4 and 5. Each stage is checked for what shows and for what
// must not show yet.
TEST_P(TutorialTest, AFirstTimePlayerIsWalkedThroughTheFiveStepsOnce) {
    const TutorialCase& c = GetParam();
    MergeBoardPanel* board = Open();
    ASSERT_TRUE(board);
    // Step 0: the rules page, counted as soon as it is up.
    ASSERT_TRUE(StepUntil([] { return Shown("NewMergeTipView"); }, 1.0f));
    EXPECT_TRUE(StepUntil([] { return Merge().GuideStep() == 1; }, 1.0f));
    if (c.theme != 20000 && c.theme != 20002) {
        EXPECT_EQ(Merge().LastShowProgressGiftTime(), TimeUtility::GetTodayStartTimestamp()) << "the door's day offer";
    }
    Advance(0.5f);
    EXPECT_FALSE(Shown(MergeBoardPanel::kForceGuidePanel)) << "nothing else while the page is up";
    Remove("NewMergeTipView");
    // One step lets the removal finish and its close action run. The touch blocker is then up
    // until the circle appears.
    Step();
    EXPECT_TRUE(Shown(MergeBoardPanel::kIgnoreTouchPanel));
    // No circle after 0.15 s, one after a further 0.1 s: the two checks bracket the delay between
    // the page and the circle.
    Advance(0.15f);
    EXPECT_FALSE(Shown(MergeBoardPanel::kForceGuidePanel));
    Advance(0.1f);
    // Step 1: the circle on the box button (the farm circles its earth; without one, the box).
    ASSERT_TRUE(Shown(MergeBoardPanel::kForceGuidePanel));
    EXPECT_FALSE(Shown(MergeBoardPanel::kIgnoreTouchPanel));
    const Told* circle = Last("position 1");
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->world, FirstTargetOf(board));
    EXPECT_FLOAT_EQ(circle->scale, 0.0f);
    // Showing the circle does not count as progress. The step stays at 1 until the box is used,
    // which is why a restart brings the circle back.
    EXPECT_EQ(Merge().GuideStep(), 1);

    // The box places its item in the tutorial's first cell and takes the circle away.
    board->ClickBox();
    // Waits for both the counted step and the new mask, since the mask may follow the count by
    // some frames.
    ASSERT_TRUE(StepClosingPages([&] { return Merge().GuideStep() == 2 && Last("position 2"); }, 2.0f));
    EXPECT_EQ(At(board, c.first)->GetId(), 1);
    const Told* mask = Last("position 2");
    EXPECT_EQ(mask->world, Mid(board, c.first, c.second)) << "between cells " << c.first << " and " << c.second;
    EXPECT_FLOAT_EQ(mask->scale, Scale(board));
    ASSERT_TRUE(Shown(MergeBoardPanel::kForceGuidePanel));

    // The merge takes the mask away; once item 2's star is out the strip scrolls and the hand
    // points at it.
    ASSERT_TRUE(StepClosingPages([&] { return board->CanTouchAndDrag(); }, 2.0f));
    board->ChangeTwoItem(At(board, c.first), At(board, c.second));
    Step();
    EXPECT_EQ(Merge().GuideStep(), 3);
    EXPECT_FALSE(Shown(MergeBoardPanel::kForceGuidePanel));
    // The limit is longer here because the merge, its star and the scroll come first. Item pages
    // that open on the way are closed.
    ASSERT_TRUE(StepClosingPages([&] { return Hand() && Last(std::string(EventName::NewMergeProgressGuide)); }, 5.0f));
    EXPECT_FALSE(Shown(MergeBoardPanel::kIgnoreTouchPanel));
    const Told* strip = Last(std::string(EventName::NewMergeProgressGuide));
    EXPECT_EQ(strip->screen, ScreenOf(board->contentRect->transform()->position()));
    EXPECT_FLOAT_EQ(strip->scale, 0.0f);
    EXPECT_FLOAT_EQ(board->contentRect->horizontalNormalizedPosition(), 1.0f) << "scrolled to its end";

    // The player's touch on the hand: 0.3 s later the second merge's hand.
    Hand()->Touch();
    EXPECT_EQ(Merge().GuideStep(), 4);
    Step();
    EXPECT_TRUE(Shown(MergeBoardPanel::kIgnoreTouchPanel));
    // Still nothing 0.25 s after the touch, and the hand is there 0.1 s later, which brackets the
    // 0.3 s pause.
    Advance(0.25f);
    EXPECT_FALSE(Hand());
    Advance(0.1f);
    ASSERT_TRUE(Hand());
    EXPECT_FALSE(Shown(MergeBoardPanel::kIgnoreTouchPanel));
    const Told* second = Last(c.secondHand);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->screen, ScreenOf(Mid(board, c.second, c.third))) << "between " << c.second << " and " << c.third;
    EXPECT_FLOAT_EQ(second->scale, Scale(board));

    // The touch alone ends the tutorial; the second merge itself is not carried out here.
    Hand()->Touch();
    EXPECT_EQ(Merge().GuideStep(), 5);
    const size_t heard = told.size();
    Advance(2.0f);
    EXPECT_EQ(told.size(), heard) << "the tutorial is over";
    EXPECT_FALSE(Shown(MergeBoardPanel::kForceGuidePanel));
    EXPECT_FALSE(Hand());
}

// The step is counted while the page is still up, so stopping the game at that moment must not
// show the page twice nor lose the circle.
TEST_P(TutorialTest, ARestartWhileTheRulesPageShowsGoesOnWithTheCircle) {
    MergeBoardPanel* board = Open();
    ASSERT_TRUE(board);
    ASSERT_TRUE(StepUntil([] { return Shown("NewMergeTipView") && Merge().GuideStep() == 1; }, 1.5f));
    // The game stops: the board goes first, then the page (whose close action finds no board).
    Remove(GetParam().panel);
    Step();
    // With no board left, the page's close action must neither open a circle nor move the step on.
    Remove("NewMergeTipView");
    Advance(0.5f);
    EXPECT_FALSE(Shown(MergeBoardPanel::kForceGuidePanel));
    EXPECT_EQ(Merge().GuideStep(), 1);
    // Cleared so that the "position 1" found below can only come from the second opening.
    told.clear();

    board = Open();
    ASSERT_TRUE(board);
    Advance(0.6f);
    EXPECT_FALSE(Shown("NewMergeTipView")) << "the page is not shown again";
    EXPECT_TRUE(Shown(MergeBoardPanel::kForceGuidePanel));
    ASSERT_TRUE(Last("position 1"));
    EXPECT_EQ(Last("position 1")->world, FirstTargetOf(board));
}

INSTANTIATE_TEST_SUITE_P(
    Boards, TutorialTest,
    ::testing::Values(TutorialCase{"farm", 20000, 49, "NewMergeView", 3, 10, 11, "NewMergeHMerge"},
                      TutorialCase{"egg", 20002, 48, "EasterMergeView", 3, 9, 10, "NewMergeHMerge"},
                      TutorialCase{"door", 20001, 25, "OpenDoorMergeView", 6, 7, 12, "NewMergeVMerge"},
                      TutorialCase{"door2", 20003, 25, "OpenDoorMergeView2", 7, 8, 13, "NewMergeVMerge"}),
    [](const ::testing::TestParamInfo<TutorialCase>& info) { return std::string(info.param.name); });

// ---- The farm's one-time guides ----------------------------------------------------------------------

class FarmGuideTest : public GuideFixture {
protected:
    FarmGuideTest() : GuideFixture(20000, 49, 49) {}
    // Opens the board and hangs plain nodes in place of the farm layer. They are attached before
    // time advances, so a tutorial circle that comes up during the opening already finds the
    // earth. Items and the guide step must be set before this call.
    NewMergeView* OpenFarm() {
        NewMergeView* board = OpenAs<NewMergeView>(NewMergeView::kPanelName);
        if (!board) return nullptr;
        board->transform()->SetPosition({0, 0, 0});
        // The farm layer's earth and cow, under the earth's parent.
        if (!board->_saveCellBtn) board->_saveCellBtn = RectNode("SaveCell", board->transform(), {100, 100});
        parent = RectNode("EarthParent", board->transform(), {400, 200});
        earth = RectNode("Earth", parent, {200, 100});
        // Moved off its parent's centre, so a guide aimed at the parent instead of the earth would
        // miss.
        earth->SetLocalPosition({-100, 0, 0});
        cow = RectNode("Cow", board->transform(), {100, 100});
        cow->SetLocalPosition({300, 300, 0});
        // One more child under the earth's parent, so the cow's place as first child is a real
        // result and not just the only one possible.
        RectNode("Plot", parent, {10, 10});
        board->_earthRoot = earth;
        board->_earthRootParent = parent;
        board->_cowRoot = cow;
        Advance(0.6f);
        return board;
    }
    engine::RectTransform *parent = nullptr, *earth = nullptr, *cow = nullptr;
};

TEST_F(FarmGuideTest, EachKindOfItemGetsItsGuideOnceAndEveryOtherKindOnlyTheStar) {
    Raw(5).ItemId = 0;
    Raw(6).ItemId = 16;
    Raw(8).ItemId = 17;
    Raw(9).ItemId = 32;
    NewMergeView* board = OpenFarm();
    ASSERT_TRUE(board);
    // The order matters: 0 and 17 come twice to show that the second time brings only the star,
    // and 33 follows 32 to show that it gets no guide of its own. Items 2 and 16 have none from
    // the start.
    struct Case {
        int id;
        int cell;
        const char* guide;  // the forced guide's step, or none
    } cases[] = {
        {2, 1, nullptr},  {16, 6, nullptr}, {0, 5, "position 101"}, {0, 5, nullptr},
        {17, 8, "position 102"}, {17, 8, nullptr}, {32, 9, "position 104"}, {33, 9, nullptr},
    };
    for (const Case& c : cases) {
        told.clear();
        const int books = bookUpdates;
        // Calls the step after a new item's page directly, with the cell's position as the point
        // the guide should circle.
        board->OnClickNewContinue(c.id, At(board, c.cell)->transform()->position(), {});
        Advance(1.2f);
        if (c.guide) {
            ASSERT_EQ(told.size(), 1u) << c.id;
            EXPECT_EQ(told[0].what, c.guide);
            EXPECT_EQ(told[0].world, At(board, c.cell)->transform()->position()) << c.id;
            EXPECT_FLOAT_EQ(told[0].scale, 0.0f);
            EXPECT_TRUE(Shown(MergeBoardPanel::kForceGuidePanel)) << c.id;
        } else {
            EXPECT_TRUE(told.empty()) << c.id << " gets no guide";
            EXPECT_FALSE(Shown(MergeBoardPanel::kForceGuidePanel)) << c.id;
        }
        EXPECT_GT(bookUpdates, books) << c.id << " still reaches the book";
        // Step 104 is the box guide. Its flag lasts as long as the mask, and nothing follows it.
        if (c.guide && std::string(c.guide) == "position 104") {
            EXPECT_TRUE(Merge().InGuideBox());
            Remove(MergeBoardPanel::kForceGuidePanel);
            Step();
            EXPECT_FALSE(Merge().InGuideBox());
        } else if (c.guide) {
            // The seed's and the grass's overlays wait for the farm's own action.
            Remove(MergeBoardPanel::kForceGuidePanel);
            // Three seconds are enough for either follow-up: the hand on the earth after about 1
            // s, or the cow's mask after about 2.4 s. Whichever came is then taken away, so the
            // next case starts with no guide on screen.
            Advance(3.0f);
            if (Hand()) Hand()->Touch();
            Remove(MergeBoardPanel::kForceGuidePanel);
            Advance(0.1f);
        }
    }
    EXPECT_TRUE(Merge().GuideSeedOver());
    EXPECT_TRUE(Merge().GuideGrassOver());
    EXPECT_TRUE(Merge().GuideBoxOver());
}

TEST_F(FarmGuideTest, ThePlantedSeedLeadsToTheHandOnTheEarthWhichGoesBackAtTheTouch) {
    Raw(5).ItemId = 0;
    NewMergeView* board = OpenFarm();
    ASSERT_TRUE(board);
    board->OnClickNewContinue(0, At(board, 5)->transform()->position(), {});
    Step();
    EXPECT_TRUE(Merge().InGuideSeed());
    // Planting the seed takes the mask away.
    Remove(MergeBoardPanel::kForceGuidePanel);
    Step();
    EXPECT_FALSE(Merge().InGuideSeed());
    EXPECT_TRUE(Shown(MergeBoardPanel::kIgnoreTouchPanel));
    // The hand is missing after 0.9 s and present after 1.05 s, which puts its delay at about one
    // second.
    Advance(0.9f);
    EXPECT_FALSE(Hand());
    Advance(0.15f);
    ASSERT_TRUE(Hand());
    EXPECT_FALSE(Shown(MergeBoardPanel::kIgnoreTouchPanel));
    const Told* hand = Last(std::string(EventName::NewMergeEarthGuide));
    ASSERT_TRUE(hand);
    EXPECT_EQ(hand->screen, ScreenOf(earth->position()));
    ASSERT_FALSE(liftedSeen.empty());
    EXPECT_EQ(liftedSeen.back(), earth);
    // The hand's overlay has taken the earth up; the touch puts it back with the stash on top.
    earth->SetParent(Hand()->transform(), true);
    const engine::Vector3 at = earth->position();
    Hand()->Touch();
    Step();
    EXPECT_EQ(earth->parent(), parent);
    ExpectNear(earth->position(), at, "the earth stays where it is");
    // Last among its siblings, which puts the stash button above the earth that has just come
    // back.
    EXPECT_EQ(board->_saveCellBtn->GetSiblingIndex(), int(board->_saveCellBtn->parent()->childCount()) - 1);
}

TEST_F(FarmGuideTest, TheCowGuideFollowsTheFedGrassAfterTwoPointFourThreeFourSeconds) {
    Raw(8).ItemId = 17;
    NewMergeView* board = OpenFarm();
    ASSERT_TRUE(board);
    board->OnClickNewContinue(17, At(board, 8)->transform()->position(), {});
    Step();
    EXPECT_TRUE(Merge().InGuideGrass());
    // Feeding the cow takes the grass's mask away.
    Remove(MergeBoardPanel::kForceGuidePanel);
    Step();
    EXPECT_FALSE(Merge().InGuideGrass());
    told.clear();
    // The checks at 2.40 s and 2.45 s bracket the 2.434 s wait between feeding and the cow's
    // guide.
    Advance(2.40f);
    EXPECT_FALSE(Shown(MergeBoardPanel::kForceGuidePanel));
    EXPECT_FALSE(Merge().InGuideCow());
    Advance(0.05f);
    ASSERT_TRUE(Shown(MergeBoardPanel::kForceGuidePanel));
    EXPECT_TRUE(Merge().InGuideCow());
    EXPECT_FALSE(Shown(MergeBoardPanel::kIgnoreTouchPanel));
    ASSERT_TRUE(Last("position 103"));
    ExpectNear(Last("position 103")->world, cow->position(), "at the cow");
    EXPECT_EQ(cow->parent(), UIManager::Instance().FindPanel(MergeBoardPanel::kForceGuidePanel)->transform())
        << "lifted above the mask";
    // Milking the cow takes the mask away; the cow stays first under the earth's parent.
    const engine::Vector3 at = cow->position();
    Remove(MergeBoardPanel::kForceGuidePanel);
    Step();
    EXPECT_FALSE(Merge().InGuideCow());
    // The cow started under the board, not here. The overlay first returns it there, and the
    // board's close action then moves it under the earth's parent.
    EXPECT_EQ(cow->parent(), parent);
    EXPECT_EQ(cow->GetSiblingIndex(), 0);
    ExpectNear(cow->position(), at, "the cow stays where it is");
}

TEST_F(FarmGuideTest, TheTutorialsCircleLiftsTheEarthAndTheBoxPutsItBack) {
    // Set before opening, so the board skips the rules page and goes straight to the circle.
    Merge().SetGuideStep(1);
    NewMergeView* board = OpenFarm();
    ASSERT_TRUE(board);
    ASSERT_TRUE(Shown(MergeBoardPanel::kForceGuidePanel));
    ASSERT_TRUE(Last("position 1"));
    ExpectNear(Last("position 1")->world, earth->position(), "round the earth");
    EXPECT_NE(earth->parent(), parent) << "above the mask";
    ASSERT_TRUE(StepUntil([&] { return board->CanTouchAndDrag(); }, 2.0f));
    board->ClickBox();
    Advance(0.35f);
    // Using the box removes the mask, and the mask returns the earth as it goes.
    EXPECT_EQ(earth->parent(), parent);
    EXPECT_FALSE(Shown(MergeBoardPanel::kForceGuidePanel));
    EXPECT_EQ(Merge().GuideStep(), 2);
    EXPECT_EQ(At(board, 3)->GetId(), 1);
}

// ---- The bubble guide ---------------------------------------------------------------------------------

TEST_F(FarmGuideTest, TheBubbleGuideWaitsForABubbleThenPointsAtItAndAtItsTip) {
    NewMergeView* board = OpenFarm();
    ASSERT_TRUE(board);
    // With no bubble on the board the call must leave the guide unspent; marking it as over here
    // would lose it for good.
    board->CheckQipaoGuide();
    Advance(1.0f);
    EXPECT_FALSE(Merge().GuideQipaoOver()) << "no bubble: a later call may still show it";
    EXPECT_FALSE(Shown(MergeBoardPanel::kForceGuidePanel));

    Raw(4).ItemId = 6;
    // An end time ahead of now, here ten minutes (600,000 ms), is what makes the item a bubble.
    // Cells 4 and 12 both qualify, and the guide has to pick the first.
    Raw(4).Time = LoopActivityManager::NowMs() + 600'000;
    Raw(12).ItemId = 7;
    Raw(12).Time = LoopActivityManager::NowMs() + 600'000;
    board->CheckQipaoGuide();
    Step();
    EXPECT_TRUE(Shown(MergeBoardPanel::kIgnoreTouchPanel));
    // The guide counts as shown only when it appears: not at 0.45 s, but by 0.55 s.
    Advance(0.45f);
    EXPECT_FALSE(Merge().GuideQipaoOver());
    Advance(0.1f);
    EXPECT_TRUE(Merge().GuideQipaoOver());
    EXPECT_TRUE(Merge().InGuideQipao());
    ASSERT_TRUE(Last("position 106"));
    EXPECT_EQ(Last("position 106")->world, At(board, 4)->transform()->position()) << "the first bubble";
    EXPECT_FLOAT_EQ(Last("position 106")->scale, 0.0f);

    // The bubble tapped: the mask goes, the tip opens and stays while the hand points at it.
    Remove(MergeBoardPanel::kForceGuidePanel);
    Step();
    EXPECT_FALSE(Merge().InGuideQipao());
    board->ShowGetTip(At(board, 4));
    // Comes after ShowGetTip because it holds the tip that is already open: its hide timer is
    // switched off until the hand is touched.
    board->CheckQipaoGuideNext();
    auto* timer = board->getTip->GetComponent<MergeShowTime>();
    ASSERT_TRUE(timer);
    EXPECT_FALSE(timer->enabled());
    Advance(0.35f);
    ASSERT_TRUE(Hand());
    const Told* hand = Last(std::string(EventName::NewMergeQipaoGuide));
    ASSERT_TRUE(hand);
    EXPECT_EQ(hand->screen, ScreenOf(board->getTipBg->position()));
    // Runs one second past the tip's own display time, so a timer still running would have hidden
    // it.
    Advance(timer->showTIme + 1.0f);
    EXPECT_TRUE(board->getTip->activeSelf()) << "no auto-hide under the hand";
    Hand()->Touch();
    EXPECT_TRUE(timer->enabled());

    // Shown once.
    told.clear();
    board->CheckQipaoGuide();
    Advance(1.0f);
    EXPECT_FALSE(Last("position 106"));
}

// ---- Lookups -------------------------------------------------------------------------------------------

TEST_F(FarmGuideTest, TheLookupsSkipCoveredAndLockedCells) {
    // Item 27 stands in three cells: 2 is covered, 3 lies in locked area 2, and 7 is free. Only 7
    // may be found, and item 28 in covered cell 20 counts as absent.
    Raw(2).ItemId = 27;
    Raw(2).CoverCount = 1;
    Raw(3).ItemId = 27;
    Raw(3).AreaId = 2;
    Raw(7).ItemId = 27;
    Raw(20).ItemId = 28;
    Raw(20).CoverCount = 2;
    NewMergeView* board = OpenFarm();
    ASSERT_TRUE(board);
    EXPECT_EQ(board->GetTargetTypePosition(27), At(board, 7)->transform()->position());
    // A lookup with no usable cell returns the zero point.
    EXPECT_EQ(board->GetTargetTypePosition(28), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(board->GetTargetTypePosition(30), (engine::Vector3{0, 0, 0}));
    Raw(7).ItemId = -1;
    EXPECT_EQ(board->GetTargetTypePosition(27), (engine::Vector3{0, 0, 0}));
    // Opening area 2 frees cell 3 at once, without reopening the board, while cell 2 is still
    // covered and stays skipped.
    Merge().SetHaveUnlockAreaId(2);
    EXPECT_EQ(board->GetTargetTypePosition(27), At(board, 3)->transform()->position()) << "area 2 opened";
}

// The small-gold guide asks whether an uncovered item 27 stands in an open area.
TEST_F(FarmGuideTest, TheSmallGoldGuideWaitsForAnUncoveredGoldInAnOpenArea) {
    Raw(2).ItemId = 27;
    Raw(2).CoverCount = 1;
    Raw(3).ItemId = 27;
    Raw(3).AreaId = 2;
    Merge().SetLevelIndex(3);
    NewMergeView* board = OpenFarm();
    ASSERT_TRUE(board);
    int guides = 0;
    // Captures a local counter by reference, so it must be unregistered before the test returns.
    // For that reason no ASSERT stands between the two calls.
    const auto heard = EventManager::ValueHandler<GameForceGuideData>::From([&](const GameForceGuideData&) { ++guides; });
    EventManager::Instance().RegisterEvent(EventName::NewMergeLittleGoldGuide, heard);
    Merge().SetLevelIndex(4);
    board->SetSliderPosX(true, false, false);
    Advance(2.0f);
    EXPECT_EQ(guides, 0) << "covered or locked";
    EXPECT_FALSE(Merge().GuideLittleGoldOver());
    // Uncovering cell 2 is enough; cell 3 stays locked. The level then rises by one as it did
    // before the first try, so the cover is what decides.
    Raw(2).CoverCount = 0;
    Merge().SetLevelIndex(5);
    board->SetSliderPosX(true, false, false);
    Advance(2.0f);
    EventManager::Instance().UnRegisterEvent(EventName::NewMergeLittleGoldGuide, heard);
    EXPECT_EQ(guides, 1);
    EXPECT_TRUE(Merge().GuideLittleGoldOver());
}

// ---- The egg's nudge loop --------------------------------------------------------------------------------

class EggGuideTest : public GuideFixture {
protected:
    EggGuideTest() : GuideFixture(20002, 48, 24) {}
};

// A nudge lasts under a second and the pair repeats it every three, so guiding() is read both
// during and between nudges.
TEST_F(EggGuideTest, TheEggAndItsContainerNudgeEveryThreeSecondsUntilATouch) {
    Raw(0).ItemId = 21;
    Raw(2).ItemId = 22;
    auto* board = OpenAs<EasterMergeView>("EasterMergeView");
    ASSERT_TRUE(board);
    Advance(0.6f);
    MergeItemView* egg = At(board, 0);
    MergeItemView* container = At(board, 2);
    board->LoopGuide(egg, container);
    EXPECT_TRUE(board->loopGuide());
    EXPECT_TRUE(egg->guiding());
    EXPECT_TRUE(container->guiding()) << "both at once";
    Advance(1.0f);
    EXPECT_FALSE(egg->guiding());
    // 1.0 s and 2.05 s add up to 3.05 s, just past the interval, so the second nudge has begun.
    Advance(2.05f);
    EXPECT_TRUE(egg->guiding()) << "again after 3 s";
    EXPECT_TRUE(container->guiding());
    Advance(1.0f);
    // The button is held for one step so the board can see it, then released. The second nudge has
    // had a second to end by now, so it cannot be mistaken for a later one.
    engine::Input::Device::SetMouseButton(0, true);
    Step();
    engine::Input::Device::SetMouseButton(0, false);
    Step();
    EXPECT_FALSE(board->loopGuide());
    // Longer than the three-second interval, so a loop that was still alive would have come round
    // again in that time.
    Advance(4.0f);
    EXPECT_FALSE(egg->guiding()) << "no nudge after the touch";
    EXPECT_FALSE(container->guiding());
}

}  // namespace boardguides
}  // namespace tessavel::testing
