/*
 * Tests time-driven widgets by stepping frames in fixed amounts and checking their state just
 * before and just after a deadline. The padlock tests read animator triggers and callback counts,
 * and the timer tests watch whether objects stay active, hidden or alive. The AssembleItem tests
 * use sections that write to a shared log, which proves the order of release, and compare the list
 * pool's lent count with its value at the start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetTestSupport.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/widgets/AnimWidgets.h"
#include "framework/widgets/GameToolsUi.h"
#include "framework/widgets/WidgetTemplates.h"

namespace {

using engine::Vector3;
using namespace tessavel;
using widgettest::WidgetTest;

// Gives every test a padlock of its own under a 1080 by 1920 root. The templates and the root are
// set up before GetLockAnim is called.
class LockAnimTest : public WidgetTest {
protected:
    LockAnimTest() {
        RegisterWidgetTemplates(engine::AssetStore::Instance());
        MakeRoot(1080, 1920, engine::Rect(0, 0, 1080, 1920));
        lock = GameTools::GetLockAnim(nullptr, root);
    }
    LockAnim* lock = nullptr;
};

// Follows one padlock through its states: a click shakes it, unlocking makes it deaf to clicks,
// and it stays so after the unlock has ended until Init is called.
TEST_F(LockAnimTest, ClicksShakeUntilUnlockedAndAgainAfterInit) {
    ASSERT_NE(lock, nullptr);
    engine::Animator* animator = lock->_animator.get();
    ASSERT_NE(animator, nullptr);
    lock->PlayClickAnim();
    EXPECT_TRUE(animator->IsTriggerSet("Lock"));
    frames.Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Shake"));

    int unlocked = 0;
    lock->PlayUnlockAnim([&] { ++unlocked; });
    EXPECT_TRUE(animator->IsTriggerSet("Unlock"));
    EXPECT_TRUE(lock->_unlockParticle->gameObject()->activeSelf());
    auto systems = lock->_unlockParticle->gameObject()->GetComponentsInChildren<engine::ParticleSystem>();
    ASSERT_FALSE(systems.empty());
    EXPECT_TRUE(systems[0]->isPlaying());
    frames.Step();
    // Cleared by hand, so that a set trigger in the next check could only come from the ignored
    // click.
    animator->ResetTrigger("Lock");
    lock->PlayClickAnim();  // unlocking: clicks are ignored
    EXPECT_FALSE(animator->IsTriggerSet("Lock"));
    // Brackets the end of the unlock: the callback is still due after 0.6 s plus the frame above,
    // and has come 0.1 s later. The 2 s that follow show that it comes only once.
    frames.StepSeconds(0.6f, 0.05f);
    EXPECT_EQ(unlocked, 0);
    frames.StepSeconds(0.1f, 0.05f);
    EXPECT_EQ(unlocked, 1);
    frames.StepSeconds(2.0f, 0.1f);
    EXPECT_EQ(unlocked, 1);
    lock->PlayClickAnim();
    EXPECT_FALSE(animator->IsTriggerSet("Lock"));

    int inits = 0;
    lock->Init([&] { ++inits; });
    // Init calls back at once, before any frame is stepped.
    EXPECT_EQ(inits, 1);
    EXPECT_TRUE(animator->IsTriggerSet("Init"));
    EXPECT_FALSE(lock->_unlockParticle->gameObject()->activeSelf());
    lock->PlayClickAnim();
    EXPECT_TRUE(animator->IsTriggerSet("Lock"));
}

TEST_F(LockAnimTest, InitCancelsAPendingUnlockEnd) {
    int unlocked = 0;
    lock->PlayUnlockAnim([&] { ++unlocked; });
    // Stops well inside the unlock, which takes more than 0.6 s. The 1 s after Init goes far past
    // its end, so a callback left pending would show.
    frames.StepSeconds(0.3f, 0.05f);
    lock->Init();
    frames.StepSeconds(1.0f, 0.05f);
    EXPECT_EQ(unlocked, 0);
}

TEST_F(LockAnimTest, PadlocksComeUnderTheParentAtDoubleScaleAndAreDestroyedOnRecycle) {
    auto* holder = MakeRect("Holder", root, {100, 100});
    LockAnim* other = GameTools::GetLockAnim(nullptr, holder);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, lock);
    EXPECT_EQ(other->transform()->parent(), holder);
    EXPECT_EQ(other->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(other->transform()->localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(GameTools::GetLockAnim(other, root), other);  // a given one is returned unchanged
    EXPECT_EQ(other->transform()->parent(), holder);
    // A Ref reads as null once its object is destroyed, where a raw pointer would dangle.
    engine::Ref<engine::GameObject> gone = other->gameObject();
    GameTools::RecycleLockAnim(other);
    frames.Step();
    EXPECT_EQ(gone.get(), nullptr);
    // The padlock is not parked for reuse although the pool has a key for it; recycling destroys
    // it.
    EXPECT_EQ(ObjectPoolManager::Instance().ParkedCount(GameTools::kLockAnimPool), 0u);
    // Null is accepted and does nothing that the test could trip over.
    GameTools::RecycleLockAnim(nullptr);
}

class TimersTest : public WidgetTest {};

TEST_F(TimersTest, HangleIdleTriggersAfterOneSecondThenEveryFive) {
    auto* go = engine::GameObject::Create("Idle");
    auto* animator = go->AddComponent<engine::Animator>();
    go->AddComponent<HangleIdle>();
    std::vector<int> fired;  // tenths of a second at which "Anim" was set
    for (int tenth = 1; tenth <= 120; ++tenth) {
        frames.Step(0.1f);
        if (animator->IsTriggerSet("Anim")) {
            fired.push_back(tenth);
            // Reset after each hit, so that the trigger counts as one firing and not as one per
            // frame. The loop ends at 12 s, before a fourth firing at tenth 161.
            animator->ResetTrigger("Anim");
        }
    }
    // Start runs in the first frame, at 0.1 s: then 1 s later, and every 5 s after that.
    EXPECT_EQ(fired, (std::vector<int>{11, 61, 111}));
}

struct ShowTimeCase {
    const char* name;
    bool destroy, callback;
    bool aliveAfter, activeAfter;
    int callbacks;
};

TEST_F(TimersTest, MergeShowTimeEndings) {
    // The rows fix which ending wins. The destroy row also sets a callback, which must not be
    // called; a callback without destroy leaves the object active; with neither, the object is
    // hidden.
    const ShowTimeCase cases[] = {
        {"callback", false, true, true, true, 1},
        {"destroy", true, true, false, false, 0},
        {"hide", false, false, true, false, 0},
    };
    for (const ShowTimeCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* go = engine::GameObject::Create("Timed");
        // Kept inactive while the component is added and configured, because activation starts the
        // timer and it must start with these values.
        go->SetActive(false);
        auto* timer = go->AddComponent<MergeShowTime>();
        timer->showTIme = 1.0f;
        timer->destroy = c.destroy;
        int calls = 0;
        if (c.callback) timer->SetCallback([&] { ++calls; });
        go->SetActive(true);
        engine::Ref<engine::GameObject> ref = go;
        frames.StepSeconds(0.9f, 0.1f);
        EXPECT_EQ(calls, 0);
        EXPECT_TRUE(ref && ref->activeSelf());
        // The deadline of 1.0 s falls inside this step, from 0.9 to 1.1 s. One more frame runs
        // before the object is checked for destruction.
        frames.StepSeconds(0.2f, 0.1f);
        frames.Step();
        EXPECT_EQ(calls, c.callbacks);
        EXPECT_EQ(bool(ref), c.aliveAfter);
        if (ref) {
            EXPECT_EQ(ref->activeSelf(), c.activeAfter);
        }
        if (ref) engine::DestroyImmediate(ref.get());
    }
}

TEST_F(TimersTest, MergeShowTimeRestartsAndForceHides) {
    auto* go = engine::GameObject::Create("Timed");
    go->SetActive(false);
    auto* timer = go->AddComponent<MergeShowTime>();
    timer->showTIme = 1.0f;
    go->SetActive(true);
    frames.StepSeconds(0.5f, 0.1f);
    // Restarts the full second at 0.5 s. At 1.3 s in all only 0.8 s have passed since then, so the
    // object still shows; at 1.6 s it is hidden.
    timer->ReStart();
    frames.StepSeconds(0.8f, 0.1f);
    EXPECT_TRUE(go->activeSelf());
    frames.StepSeconds(0.3f, 0.1f);
    EXPECT_FALSE(go->activeSelf());
    // Disabled: nothing pending; enabling starts it anew.
    go->SetActive(true);
    timer->SetEnabled(false);
    frames.StepSeconds(2.0f, 0.1f);
    EXPECT_TRUE(go->activeSelf());
    timer->SetEnabled(true);
    // Hides without waiting for a frame and also drops the pending call. IsInvoking looks that
    // call up by name, so the string must keep this exact spelling.
    timer->ForceHide();
    EXPECT_FALSE(go->activeSelf());
    EXPECT_FALSE(timer->IsInvoking("WiatDoTask"));
}

TEST_F(TimersTest, AnimationScaleBreathesForEver) {
    auto* go = engine::GameObject::Create("Breath");
    // A second tween on the same transform, started first so that the component has something to
    // kill when it is activated.
    engine::Tweener move = engine::Tween::DOLocalMove(go->transform(), {100, 0, 0}, 5.0f);
    go->SetActive(false);
    go->AddComponent<AnimationScale>();
    go->SetActive(true);
    EXPECT_FALSE(move.IsActive());  // the transform's other tweens were killed
    frames.StepSeconds(0.5f, 0.05f);
    // Half a second up to 1.2 and half a second back to 1: peaks fall at 0.5 and 1.5 s, and the
    // second peak shows that the cycle repeats.
    EXPECT_NEAR(go->transform()->localScale().x, 1.2f, 1e-3f);
    frames.StepSeconds(0.5f, 0.05f);
    EXPECT_NEAR(go->transform()->localScale().x, 1.0f, 1e-3f);
    frames.StepSeconds(0.5f, 0.05f);
    EXPECT_NEAR(go->transform()->localScale().y, 1.2f, 1e-3f);
}

// A section that records what is asked of it.
struct RecordingSection : UISection {
    RecordingSection(std::vector<std::string>& log, int id) : log_(log), id_(id) {}
    void Recycle(const std::function<void()>& callback) override {
        // The suffix would reveal a callback handed on to a section; the expected log has none,
        // although the item itself is given one.
        log_.push_back("recycle" + std::to_string(id_) + (callback ? "+cb" : ""));
    }
    void Show() override { log_.push_back("show" + std::to_string(id_)); }
    void Hide() override { log_.push_back("hide" + std::to_string(id_)); }
    void OnDestroy() override { log_.push_back("destroy" + std::to_string(id_)); }
    // A reference, so the test's log has to outlive the sections; the tests declare it before they
    // create the item.
    std::vector<std::string>& log_;
    int id_;
};

struct Item : AssembleItem {
    int stops = 0;
    void StopTipping() override { ++stops; }
};

using Pool = MonopolyListPool<std::unique_ptr<UISection>>;

TEST_F(TimersTest, AssembleItemReleasesSectionsLastToFirstAndReturnsItsList) {
    std::vector<std::string> log;
    // The count is static and shared by all users of the pool, so the tests compare with this
    // value and not with zero.
    int lentBefore = Pool::Lent();
    auto* go = engine::GameObject::Create("Item");
    auto* item = go->AddComponent<Item>();
    ASSERT_TRUE(item->mSections);
    // Adding the component already borrows the list, so it can be filled straight away.
    EXPECT_EQ(Pool::Lent(), lentBefore + 1);
    item->mSections->push_back(std::make_unique<RecordingSection>(log, 0));
    item->mSections->push_back(std::make_unique<RecordingSection>(log, 1));
    item->HideSections();
    item->ShowSections();
    // Recycled flag and scale are set wrong on purpose, so that the reset done by AddListener
    // becomes visible.
    item->IsRecycled = true;
    go->transform()->SetLocalScale({3, 3, 3});
    item->AddListener();
    EXPECT_FALSE(item->IsRecycled);
    EXPECT_EQ(go->transform()->localScale(), Vector3(1, 1, 1));
    bool called = false;
    item->Recycle([&] { called = true; });
    EXPECT_FALSE(called);  // the base leaves the callback to the subclass
    EXPECT_EQ(item->stops, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"hide1", "hide0", "show1", "show0", "recycle1", "recycle0"}));
    EXPECT_EQ(item->mSections, nullptr);
    EXPECT_EQ(Pool::Lent(), lentBefore);
    // Recycle has already returned the list and set mSections to null. A second return from the
    // destroy path would take the lent count below its starting value.
    engine::DestroyImmediate(go);  // nothing left to release twice
    EXPECT_EQ(Pool::Lent(), lentBefore);
}

// Destroying an item that was not recycled calls OnDestroy on its sections instead of Recycle,
// again last to first, and still returns the list.
TEST_F(TimersTest, AssembleItemDestroyReleasesSections) {
    std::vector<std::string> log;
    int lentBefore = Pool::Lent();
    auto* go = engine::GameObject::Create("Item");
    auto* item = go->AddComponent<Item>();
    item->mSections->push_back(std::make_unique<RecordingSection>(log, 0));
    item->mSections->push_back(std::make_unique<RecordingSection>(log, 1));
    engine::DestroyImmediate(go);
    EXPECT_EQ(log, (std::vector<std::string>{"destroy1", "destroy0"}));
    EXPECT_EQ(Pool::Lent(), lentBefore);
    // The list came back empty and is lent again.
    auto again = Pool::Get();
    EXPECT_TRUE(again->empty());
    // Returned by hand, since Get lends the list and later tests share the count.
    Pool::Release(std::move(again));
}

// One host handles three objects, with appear changed before each OnLoaded call. The first two
// animations run side by side afterwards, so each must keep the mode it was started with.
TEST_F(TimersTest, BindParticleAppearances) {
    auto* host = engine::GameObject::Create("Host")->AddComponent<BindParticle>();
    auto* faded = engine::GameObject::CreateWith<engine::RectTransform>("Faded");
    host->appear = BindParticle::AppearType::CanvasGroupAlpha;
    host->OnLoaded("x", faded);
    auto* group = faded->GetComponent<engine::CanvasGroup>();
    // The object was created without a CanvasGroup; OnLoaded adds one and starts it fully
    // transparent.
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->alpha(), 0.0f);
    auto* scaled = engine::GameObject::Create("Scaled");
    host->appear = BindParticle::AppearType::Scale;
    host->OnLoaded("x", scaled);
    EXPECT_EQ(scaled->transform()->localScale(), Vector3(0, 0, 0));
    auto* plain = engine::GameObject::Create("Plain");
    host->appear = BindParticle::AppearType::None;
    host->OnLoaded("x", plain);
    // Long enough for both the fade and the scaling to reach their end values of 1. The plain
    // object must come through with no CanvasGroup and its scale unchanged.
    frames.StepSeconds(1.1f, 0.05f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_EQ(scaled->transform()->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(plain->GetComponent<engine::CanvasGroup>(), nullptr);
    EXPECT_EQ(plain->transform()->localScale(), Vector3(1, 1, 1));
}

}  // namespace
