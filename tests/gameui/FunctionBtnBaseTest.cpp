// The feature-button base with a test subclass: visibility and the locked look from the unlock
// table, the tap, the red point, the unlock moment and the offline name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/UiComponents.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/ManagerFrameDriver.h"
#include "framework/localization/LocalizationTestSupport.h"
#include "framework/widgets/WidgetTemplates.h"
#include "framework/widgets/WidgetTestSupport.h"
#include "gameui/FunctionBtnBase.h"
#include "gameui/FunctionUnlcokManager.h"
#include "gameui/TipsManager.h"
#include "gamedata/game/GameDataManager.h"
#include "support/MainPathDoubles.h"

namespace tessavel::testing {
namespace {

// Opens on a tap; counts red-point refreshes; its unlock moment is due while `momentDue`.
class TestButton final : public FunctionBtnBase {
public:
    // MakeButton writes this between AddComponent and the frame step, and InitFunctionType copies
    // it into _functionType from there. Left at None, the base treats the button as having no
    // type, which the last test relies on.
    FunctionType type = FunctionType::None;
    bool momentDue = false;
    bool needInternet = false;
    int opened = 0;
    int redPointUpdates = 0;
    int momentsRecorded = 0;
    int internetNames = 0;

    void SetNameKey(int key) { _nameKey = key; }
    engine::GameObject* redPoint() const { return _redpoint.get(); }
    LocalizationText* nameText() const { return _nameText.get(); }
    engine::Image* icon() const { return _imageIcon.get(); }
    engine::RectTransform* lockRoot() const { return _lockRoot.get(); }

protected:
    void InitFunctionType() override { _functionType = type; }
    void ButtonClick() override { ++opened; }
    // Turns the point on without a condition, so a visible point means the base called this, and a
    // hidden one after a refresh means the base kept or made it hidden itself.
    void UpdateRedPoint() override {
        ++redPointUpdates;
        if (_redpoint) _redpoint->SetActive(true);
    }
    // Both parts are needed: a moment that is due does not play while the feature is still locked
    // on the main path.
    bool CanPlayUnlockAnim() override { return momentDue && CheckUnlcok(); }
    // Clears the flag as it counts, so the next CheckFunctionBtnPlayUnlockAnim finds
    // CanPlayUnlockAnim false and nothing is recorded twice.
    void HaveShowUnlockAnim() override {
        momentDue = false;
        ++momentsRecorded;
    }
    bool NeedCheckInternet() override { return needInternet; }
    void InternetShow() override { ++internetNames; }
};

// CreateWith<RectTransform> gives the new object a RectTransform as its transform, and that is
// what makes the static_cast valid.
engine::RectTransform* Rect(const char* name, engine::Transform* parent, engine::Vector2 size) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    auto* rect = static_cast<engine::RectTransform*>(go->transform());
    rect->SetSizeDelta(size);
    return rect;
}

// The Text goes on first, so it is already on the object when the LocalizationText that writes to
// it is added.
LocalizationText* Label(engine::Transform* parent) {
    engine::RectTransform* rect = Rect("Text", parent, {200, 60});
    rect->gameObject()->AddComponent<engine::Text>();
    return rect->gameObject()->AddComponent<LocalizationText>();
}

// Runs each button against the real singletons. The unlock table comes from a temp folder and the
// main-path index from `path_`, so a test picks its state with a feature type and one number.
class FunctionBtnBaseTest : public widgettest::WidgetTest {
protected:
    void SetUp() override {
        engine::Tween::ResetForTests();
        MakeRoot(1080, 1920, {0, 0, 1080, 1920});
        engine::RegisterUiComponents();
        engine::AssetStore& store = engine::AssetStore::Instance();
        RegisterWidgetTemplates(store);
        RegisterTipTemplate(store);
        // Two content roots: the source tree's assets, and the temp folder where WriteTable puts
        // Config/FunctionUnlock.txt.
        store.AddRoot(std::string(TESSAVEL_SOURCE_DIR) + "/assets");
        store.AddRoot(content_.path());
        // Steps left by an earlier test would otherwise run beside the ones added next.
        ManagerFrameDriver::Instance().ClearSteps();
        ManagerFrameDriver::AddFrameworkSteps();
        ManagerFrameDriver::Instance().Install();
        l10ntest::StartWorker();
        // The tests compare whole English texts such as "Offline", so the language must be in
        // before any button is made.
        ASSERT_TRUE(l10ntest::LoadLanguage(frames, LanguageCode::English));
        GameDataManager::Instance().KeepGameData.SetHaveInternet(true);

        // The keys are FunctionType numbers. 5 is PropPreview: hidden below index 3, locked at 3
        // and 4, open from 5. MyPuzzle has no row and is therefore open from the start.
        WriteTable(R"({"5": {"ShowLevel": 3, "UnlockLevel": 5}, "12": {"ShowLevel": 0, "UnlockLevel": 2}})");
        unlocks().ResetForTests();
        unlocks().SetMainPathIndex(&path_);
        // The load calls back during later frames, so SetUp steps until it has; a button made
        // earlier would be refreshed without its thresholds.
        bool loaded = false;
        unlocks().LoadConfig([&] { loaded = true; });
        ASSERT_TRUE(l10ntest::StepUntil(frames, [&] { return loaded; }));
        TipsManager::Instance().ResetForTests();
    }
    // The singletons outlive the fixture, and the unlock manager was given the address of `path_`,
    // a fixture member, so they are reset here and not left to the next SetUp.
    void TearDown() override {
        TipsManager::Instance().ResetForTests();
        unlocks().ResetForTests();
        LocalizationManager::Instance().ResetForTests();
        GameDataManager::Instance().KeepGameData.SetHaveInternet(false);
        l10ntest::StopWorker();
        ManagerFrameDriver::Instance().Uninstall();
        ManagerFrameDriver::Instance().ClearSteps();
        DelayTaskManager::Instance().Destroy();
    }
    static FunctionUnlcokManager& unlocks() { return FunctionUnlcokManager::Instance(); }
    // The temp root was added to the store before this file existed, hence the Refresh after the
    // write.
    void WriteTable(const std::string& text) {
        engine::File::CreateDirectories(content_.path() + "/Config");
        std::ofstream(content_.path() + "/Config/FunctionUnlock.txt", std::ios::binary) << text;
        engine::AssetStore::Instance().Refresh();
    }

    // A button laid out with the children the base looks up, started on the next frame.
    TestButton* MakeButton(FunctionType type, int p) {
        // The index is set before the component exists, so the first refresh on the start frame
        // already sees it.
        path_.index = p;
        engine::RectTransform* rect = Rect("FunctionBtn", root, {200, 200});
        engine::GameObject* go = rect->gameObject();
        go->AddComponent<engine::Image>();
        go->AddComponent<engine::Button>();
        Rect("ImageIcon", rect, {160, 160})->gameObject()->AddComponent<engine::Image>();
        Label(Rect("Image", rect, {200, 60}));
        engine::RectTransform* red = Rect("RedPoint", rect, {40, 40});
        red->gameObject()->AddComponent<engine::Image>();
        Label(red);
        Rect("LockRoot", rect, {64, 64});
        // Added after the children, which the base looks up by name. The type is set next, before
        // the step that starts the component.
        auto* button = go->AddComponent<TestButton>();
        button->type = type;
        frames.Step(1.0f / 60.0f);
        return button;
    }
    // Goes through the engine button and not ButtonClick, so the base's own lock check is part of
    // what a tap tests.
    static void Tap(TestButton* button) { button->gameObject()->GetComponent<engine::Button>()->Press(); }
    // The toast's text once it is shown; empty when none is.
    std::string ToastText() {
        // Waits at most 120 frames, 2 s, for a toast to be made. A test that expects no toast runs
        // through all of them, so one that came late would still be caught.
        for (int i = 0; i < 120 && !TipsManager::Instance().bottomTip(); ++i) frames.Step(1.0f / 60.0f);
        Tip* tip = TipsManager::Instance().bottomTip();
        if (!tip || !tip->gameObject()->activeSelf()) return {};
        return tip->_tip->GetText();
    }
    // A lock counts only when it exists and hangs under LockRoot; a missing lock gives false.
    static bool Locked(TestButton* button) {
        return button->lockAnim() && button->lockAnim()->transform()->parent() == button->lockRoot();
    }

    engine::testing::TempDir content_;
    TestMainPathIndex path_;
};

TEST_F(FunctionBtnBaseTest, AFeatureWithoutARowIsShownUnlockedAndOpens) {
    TestButton* button = MakeButton(FunctionType::MyPuzzle, 0);
    EXPECT_TRUE(button->gameObject()->activeSelf());
    EXPECT_FALSE(button->lockAnim());
    EXPECT_EQ(button->icon()->color(), engine::Color::white());
    Tap(button);
    EXPECT_EQ(button->opened, 1);
    EXPECT_EQ(ToastText(), "");
}

TEST_F(FunctionBtnBaseTest, VisibilityAndLockFollowTheMainPath) {
    struct Case {
        int p;
        bool shown;
        bool locked;
    };
    // Against thresholds 3 and 5: index 2 is below both, 3 and 4 reach only the first, 5 reaches
    // both, and -1, the finished path, passes both although it is the smallest number.
    const std::vector<Case> cases{
        {2, false, false}, {3, true, true}, {4, true, true}, {5, true, false}, {-1, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("p " + std::to_string(c.p));
        TestButton* button = MakeButton(FunctionType::PropPreview, c.p);
        EXPECT_EQ(button->gameObject()->activeSelf(), c.shown);
        if (c.shown) {
            EXPECT_EQ(Locked(button), c.locked);
            EXPECT_EQ(button->icon()->color(),
                      c.locked ? FunctionBtnBase::kLockedTint : engine::Color::white());
        }
        // Gone at once, so the next case starts without another button under the root.
        engine::DestroyImmediate(button->gameObject());
    }
}

TEST_F(FunctionBtnBaseTest, ALockedTapShowsTheUnlockLevelAndDoesNotOpen) {
    TestButton* button = MakeButton(FunctionType::PropPreview, 3);
    ASSERT_TRUE(Locked(button));
    Tap(button);
    EXPECT_EQ(button->opened, 0);
    EXPECT_TRUE(button->lockAnim()->_animator->IsTriggerSet("Lock"));
    // UnlockLevel is an index counted from 0 and the text shows a level counted from 1, so 5 reads
    // as 6.
    EXPECT_EQ(ToastText(), "Unlocks at level 6");
    // Unlocked on the path, the next refresh takes the lock away and a tap opens.
    path_.index = 5;
    // Changing `path_.index` tells nobody; this call makes the button read it again.
    button->UpdateShow();
    EXPECT_FALSE(button->lockAnim());
    Tap(button);
    EXPECT_EQ(button->opened, 1);
}

TEST_F(FunctionBtnBaseTest, OnlyItsOwnTypesRedPointEventCounts) {
    auto fire = [](FunctionType type) {
        EventManager::Instance().FireValueEvent<FunctionType>(EventName::UpdateFunctionBtnRedPoint, type);
    };
    TestButton* locked = MakeButton(FunctionType::PropPreview, 3);
    EXPECT_FALSE(locked->redPoint()->activeSelf()) << "a locked button shows no red point";
    // Shown by force, because a point that is hidden already could not tell an ignored event from
    // one that hides it.
    locked->redPoint()->SetActive(true);
    fire(FunctionType::DailyTask);
    EXPECT_TRUE(locked->redPoint()->activeSelf()) << "another type's event leaves it alone";
    fire(FunctionType::PropPreview);
    EXPECT_FALSE(locked->redPoint()->activeSelf()) << "its own while locked hides it";
    // While locked, the base hides the point itself and never asks the subclass.
    EXPECT_EQ(locked->redPointUpdates, 0);
    // Removed so that the events fired below reach only the open button.
    engine::DestroyImmediate(locked->gameObject());

    TestButton* open = MakeButton(FunctionType::DailyTask, 2);
    // The start refresh of an unlocked button already updates its point once, so the events are
    // counted from here.
    const int afterStart = open->redPointUpdates;
    EXPECT_EQ(afterStart, 1);
    fire(FunctionType::PropPreview);
    EXPECT_EQ(open->redPointUpdates, afterStart);
    fire(FunctionType::DailyTask);
    EXPECT_EQ(open->redPointUpdates, afterStart + 1);
}

TEST_F(FunctionBtnBaseTest, TheUnlockMomentTakesTheLockAwayOnce) {
    TestButton* button = MakeButton(FunctionType::DailyTask, 2);
    // Set after the start frame, which showed the button plainly unlocked. The refresh then puts
    // the lock on, for the event to take away.
    button->momentDue = true;
    button->UpdateShow();
    ASSERT_TRUE(Locked(button)) << "unlocked, but the moment is not shown yet";
    EventManager::Instance().FireNameEvent(EventName::CheckFunctionBtnPlayUnlockAnim);
    EXPECT_FALSE(button->lockAnim());
    EXPECT_EQ(button->icon()->color(), engine::Color::white());
    EXPECT_EQ(button->momentsRecorded, 1);
    EventManager::Instance().FireNameEvent(EventName::CheckFunctionBtnPlayUnlockAnim);
    EXPECT_EQ(button->momentsRecorded, 1);
    button->UpdateShow();
    EXPECT_FALSE(button->lockAnim()) << "the lock does not come back";
}

TEST_F(FunctionBtnBaseTest, ANetworkFeatureIsNamedOfflineWithoutNetwork) {
    GameDataManager::Instance().KeepGameData.SetHaveInternet(false);
    auto* button = MakeButton(FunctionType::MyPuzzle, 0);
    button->needInternet = true;
    // Borrowed as a name key because its text is known. It appears below with {0} still in it,
    // since a name is written without arguments.
    button->SetNameKey(FunctionBtnBase::kLockedTipKey);
    button->UpdateShow();
    EXPECT_EQ(button->nameText()->GetText(), "Offline");
    EXPECT_EQ(button->nameText()->Color(), FunctionBtnBase::kNetworkNameColor);
    // Back online: the name key's text, on the network-state event.
    GameDataManager::Instance().KeepGameData.SetHaveInternet(true);
    for (int i = 0; i < 3; ++i) frames.Step(1.0f / 60.0f);
    EventManager::Instance().FireNameEvent(EventName::UpdateInternetState);
    EXPECT_EQ(button->nameText()->GetText(), "Unlocks at level {0}");
    // Without a name key the subclass writes the name.
    button->SetNameKey(0);
    button->UpdateShow();
    // A count of 1 covers the earlier refreshes too: none of those with a name key asked the
    // subclass.
    EXPECT_EQ(button->internetNames, 1);
}

TEST_F(FunctionBtnBaseTest, AButtonWithoutATypeIsLeftAloneWithAnError) {
    TestButton* button = MakeButton(FunctionType::None, 0);
    EXPECT_TRUE(button->gameObject()->activeSelf());
    EXPECT_FALSE(button->lockAnim());
    // Stops the test here when nothing was logged, since back() on an empty vector is undefined.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("_functionType  还没有初始化"), std::string::npos);
}

}  // namespace
}  // namespace tessavel::testing
