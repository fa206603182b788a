/*
 * Checks the static UI helpers by driving them with a stepped frame clock, simulated fingers and a
 * replaced time source, so no result depends on real time or input. Tweens are started, a known
 * number of frames is run, and the scale, alpha or colour is compared at that moment. Other tests
 * follow objects through their life: the loading spinner through its pool, and asset handles from
 * loading to release. The formatted texts need a running localization worker, so they use a
 * separate fixture that starts and stops it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "WidgetTestSupport.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/Texture2D.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/EventName.h"
#include "framework/ManagerFrameDriver.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationTestSupport.h"
#include "framework/localization/LocalizationText.h"
#include "framework/widgets/CircleOutline.h"
#include "framework/widgets/GameToolsUi.h"
#include "framework/widgets/WidgetTemplates.h"
#include "support/TempDir.h"

namespace {

using engine::Vector3;
using namespace tessavel;
using widgettest::WidgetTest;

class GameToolsTest : public WidgetTest {};

// Tweened values collect small float errors over many frames, so the comparison allows 0.002, far
// less than the 0.05 between neighbouring poses.
void ExpectScale(engine::Transform* t, Vector3 s, const char* when) {
    EXPECT_NEAR(t->localScale().x, s.x, 2e-3f) << when;
    EXPECT_NEAR(t->localScale().y, s.y, 2e-3f) << when;
    EXPECT_NEAR(t->localScale().z, s.z, 2e-3f) << when;
}

TEST_F(GameToolsTest, BubbleLoopsTwiceWaitingBeforeEachTime) {
    auto* go = engine::GameObject::Create("Bubble");
    engine::Transform* t = go->transform();
    BubbleAnimData data = GameTools::PlayBubbleAnim(t, 0.5f, 2, false, 1.0f);
    ASSERT_TRUE(data.TotalSequence.IsActive());
    // One loop: 0.5 s wait, 0.2 s squeeze, 0.85 s wobble = 1.55 s.
    struct Point {
        float time;
        Vector3 scale;
        const char* when;
    };
    // The wobble starts 0.7 s into a loop, so its steps are read at 0.9 and 1.05 s. The second
    // loop is shifted by 1.55 s: its half squeeze falls at 1.55 + 0.6 = 2.15 s and its first
    // wobble at 1.55 + 0.9 = 2.45 s.
    const Point points[] = {
        {0.25f, {1, 1, 1}, "first wait"},
        {0.6f, {0.95f, 0.95f, 1}, "half through the squeeze"},
        {0.7f, {0.9f, 0.9f, 1}, "squeezed"},
        {0.9f, {1.1f, 0.95f, 1}, "first wobble step"},
        {1.05f, {0.95f, 1.1f, 1}, "second wobble step"},
        {1.55f, {1, 1, 1}, "end of the first loop"},
        {1.8f, {1, 1, 1}, "second wait"},
        {2.15f, {0.95f, 0.95f, 1}, "second squeeze"},
        {2.45f, {1.1f, 0.95f, 1}, "second wobble"},
        {3.1f, {1, 1, 1}, "end of the second loop"},
        {4.0f, {1, 1, 1}, "no third loop"},
    };
    // Frames of 0.05 s; the first one already counts.
    int frame = 0;
    for (const Point& p : points) {
        // Times count from the start, while the stepper takes a number of further frames: 0.6 s is
        // frame 12, and after frame 5 that leaves 7. Rounding is needed because the float quotient
        // can fall just below a whole number and would be cut to one frame less.
        int target = int(std::lround(p.time / 0.05f));
        frames.StepFrames(target - frame, 0.05f);
        frame = target;
        ExpectScale(t, p.scale, p.when);
    }
    EXPECT_FALSE(data.TotalSequence.IsActive());
}

TEST_F(GameToolsTest, BubbleSqueezeSetsZToOneAndSimpleWobbleIsShort) {
    auto* go = engine::GameObject::Create("Bubble");
    engine::Transform* t = go->transform();
    t->SetLocalScale({2, 2, 2});
    // No wait, one loop, the simple wobble and a base scale of 2. The poses are factors on that
    // base: 2 × 0.9 = 1.8 for the squeeze, then 2 × 1.1 = 2.2 and 2 × 0.95 = 1.9 for the wobble.
    // Only z ignores the base and ends at 1.
    BubbleAnimData data = GameTools::PlayBubbleAnim(t, 0.0f, 1, true, 2.0f);
    frames.StepFrames(4, 0.05f);
    ExpectScale(t, {1.8f, 1.8f, 1}, "squeezed");
    frames.StepFrames(4, 0.05f);
    ExpectScale(t, {2.2f, 1.9f, 1}, "wobbled");
    frames.StepFrames(5, 0.05f);  // 0.2 + 0.4 s in all, and the frame that ends it
    ExpectScale(t, {2, 2, 1}, "done");
    EXPECT_FALSE(data.TotalSequence.IsActive());
}

TEST_F(GameToolsTest, StopDuringTheWaitRestoresTheBaseScale) {
    auto* go = engine::GameObject::Create("Bubble");
    engine::Transform* t = go->transform();
    // An unrelated move on the same transform. Stopping the bubble ends it as well, so a caller
    // must not expect other tweens on that transform to survive.
    engine::Tweener other = engine::Tween::DOLocalMove(t, {50, 0, 0}, 10.0f);
    BubbleAnimData data = GameTools::PlayBubbleAnim(t, 1.0f, -1, false, 1.5f);
    // Half of the one second wait has passed, so no squeeze has begun and the scale is still (1,
    // 1, 1). The 1.5 checked next is therefore set by the stop itself.
    frames.StepSeconds(0.5f, 0.05f);
    GameTools::StopBubbleAnim(t, data, 1.5f);
    ExpectScale(t, {1.5f, 1.5f, 1.5f}, "stopped");
    for (engine::Sequence s : {data.TotalSequence, data.XSequence, data.YSequence, data.SubSequence})
        EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(other.IsActive());
    // Three more seconds would reach the squeeze and the wobble if a sequence were still running.
    frames.StepSeconds(3.0f, 0.05f);
    ExpectScale(t, {1.5f, 1.5f, 1.5f}, "later");
    GameTools::StopBubbleAnim(t, BubbleAnimData{}, 1.0f);  // nothing set: only the scale
    ExpectScale(t, {1, 1, 1}, "empty data");
}

TEST_F(GameToolsTest, TouchQueries) {
    EXPECT_FALSE(GameTools::TouchScreen());
    // With no touch the first id is 0, which is also a possible finger id. The answer means
    // something only together with a check that a touch exists.
    EXPECT_EQ(GameTools::GetFirstTouchId(), 0);
    // Without touches no finger id is contained (it used to answer true).
    EXPECT_FALSE(GameTools::CheckContainFingerId(0));
    EXPECT_FALSE(GameTools::CheckContainFingerId(3));
    // Ids 3 and 7 match neither a position in the touch list nor a count, so a mix-up of id and
    // index would show. Each change is followed by a frame step before the queries read it.
    engine::Input::Device::SetFinger(3, {10, 10}, true);
    frames.Step();
    EXPECT_TRUE(GameTools::HaveTouch());
    EXPECT_TRUE(GameTools::IsSingleTouch());
    EXPECT_FALSE(GameTools::IsMutiTouch());
    EXPECT_EQ(GameTools::GetFirstTouchId(), 3);
    EXPECT_TRUE(GameTools::CheckContainFingerId(3));
    EXPECT_FALSE(GameTools::CheckContainFingerId(4));
    engine::Input::Device::SetFinger(7, {50, 50}, true);
    frames.Step();
    EXPECT_TRUE(GameTools::IsDoubleTouch());
    EXPECT_TRUE(GameTools::IsMutiTouch());
    EXPECT_EQ(GameTools::GetTouchCount(), 2);
    EXPECT_TRUE(GameTools::CheckContainFingerId(7));
    EXPECT_FALSE(GameTools::CheckContainFingerId(5));
}

TEST_F(GameToolsTest, StarTextsAndSmallHelpers) {
    // Halves round up: 1499 gives 1K, 1500 gives 2K, and 2500 gives 3K rather than the even 2K.
    // The unit is chosen before rounding, which is why 999999 reads 1000K and not 1M.
    const std::pair<int, const char*> cases[] = {
        {0, "0"},     {999, "999"},      {1000, "1K"},    {1499, "1K"},    {1500, "2K"},
        {2500, "3K"}, {999999, "1000K"}, {1000000, "1M"}, {1499999, "1M"}, {2500000, "3M"},
    };
    for (const auto& [count, text] : cases) EXPECT_EQ(GameTools::GetShowStarStr(count), text) << count;
    EXPECT_EQ(GameTools::GetScrollViewSpacing(), 25);
    // Sums that may differ in the last bits count as equal, while a gap of 0.00001 is already too
    // large.
    EXPECT_TRUE(GameTools::FloatIsEqual(0.1f + 0.2f, 0.3f));
    EXPECT_FALSE(GameTools::FloatIsEqual(1.0f, 1.00001f));
}

TEST_F(GameToolsTest, ThemeWindowsBoundsIncluded) {
    struct Case {
        DateTime at;
        ThemeType theme;
    };
    // Both sides of each change are tested one second apart, so the last second of a day still
    // belongs to its theme. The WorldCup theme has two stretches with Father between them, 21 to
    // 24 July has no theme, and the same season in another year gives none.
    const Case cases[] = {
        {DateTime(2026, 6, 9, 23, 59, 59), ThemeType::None},
        {DateTime(2026, 6, 10, 0, 0, 0), ThemeType::WorldCup},
        {DateTime(2026, 6, 19, 23, 59, 59), ThemeType::WorldCup},
        {DateTime(2026, 6, 20, 0, 0, 0), ThemeType::Father},
        {DateTime(2026, 7, 1, 23, 59, 59), ThemeType::Father},
        {DateTime(2026, 7, 2, 0, 0, 0), ThemeType::WorldCup},
        {DateTime(2026, 7, 20, 23, 59, 59), ThemeType::WorldCup},
        {DateTime(2026, 7, 21, 0, 0, 0), ThemeType::None},
        {DateTime(2026, 7, 22, 12, 0, 0), ThemeType::None},
        {DateTime(2026, 7, 25, 0, 0, 0), ThemeType::Summer2026},
        {DateTime(2026, 8, 8, 23, 59, 59), ThemeType::Summer2026},
        {DateTime(2026, 8, 9, 0, 0, 0), ThemeType::None},
        {DateTime(2027, 6, 15, 0, 0, 0), ThemeType::None},
    };
    for (const Case& c : cases) {
        // The time is copied into the function because the clock keeps that function after this
        // statement has ended.
        NetClock::Instance().SetSource([at = c.at] { return at; });
        EXPECT_EQ(GameTools::GetThemeType(), c.theme) << c.at.ToString();
    }
}

TEST_F(GameToolsTest, ParticlesRestartStopAndScale) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Fx");
    // The object stays inactive while its parts are added, so playOnAwake can be switched off
    // before anything wakes and starts by itself.
    go->SetActive(false);
    auto* own = go->AddComponent<engine::ParticleSystem>();
    own->settings().playOnAwake = false;
    auto* child = engine::GameObject::Create("Child", go->transform());
    auto* inner = child->AddComponent<engine::ParticleSystem>();
    inner->settings().playOnAwake = false;
    // A particle system on an inactive child: playing the parent must start the other two and
    // leave this one alone.
    auto* hidden = engine::GameObject::Create("Hidden", go->transform());
    hidden->SetActive(false);
    auto* off = hidden->AddComponent<engine::ParticleSystem>();
    off->settings().playOnAwake = false;
    auto* ui = go->AddComponent<engine::UIParticleSystem>();
    go->SetActive(true);
    GameTools::PlayParticleAnim(go->transform());
    EXPECT_TRUE(own->isPlaying());
    EXPECT_TRUE(inner->isPlaying());
    EXPECT_FALSE(off->isPlaying());
    GameTools::StopParticleAnim(go->transform());
    // Stopping is checked by emission, not by isPlaying, since particles already in the air may
    // still live out their time.
    EXPECT_FALSE(own->isEmitting());
    EXPECT_FALSE(inner->isEmitting());
    GameTools::SetParticleAnimScale(go->transform(), 0.5f);
    // The given scale is multiplied by 40 for the UI particle component: 0.5 × 40 = 20.
    EXPECT_FLOAT_EQ(ui->scale(), 20.0f);
    // A null transform and an object without particle components must both pass without harm.
    GameTools::PlayParticleAnim(nullptr);
    GameTools::SetParticleAnimScale(engine::GameObject::Create("NoFx")->transform(), 1.0f);
}

class SpinnerTest : public WidgetTest {
protected:
    // The widget templates are registered first so that a spinner can be built when the caller has
    // none to pass.
    SpinnerTest() {
        RegisterWidgetTemplates(engine::AssetStore::Instance());
        MakeRoot(1080, 1920, engine::Rect(0, 0, 1080, 1920));
    }
};

TEST_F(SpinnerTest, ShownFadedRecycledAndHandedOutAgain) {
    auto* panel = MakeRect("Panel", root, {400, 400});
    engine::RectTransform* spinner = GameTools::ShowLoadingState(nullptr, panel, 0.2f);
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->parent(), panel);
    EXPECT_EQ(spinner->localPosition(), Vector3(10, 10, 0));
    EXPECT_EQ(spinner->localScale(), Vector3(1, 1, 1));
    auto* group = spinner->gameObject()->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->alpha(), 0.0f);
    // The fade lasts 0.2 s; 0.25 s adds one frame so that it has surely ended.
    frames.StepSeconds(0.25f, 0.05f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);

    // A given spinner is only faded in again, where it is.
    spinner->SetLocalPosition({70, 80, 0});
    // The parent passed here is the root, yet the spinner stays under its panel: for an existing
    // spinner the parent argument has no effect, and only the fade starts again from 0.
    EXPECT_EQ(GameTools::ShowLoadingState(spinner, root, 0.2f), spinner);
    EXPECT_EQ(spinner->parent(), panel);
    EXPECT_EQ(spinner->localPosition(), Vector3(70, 80, 0));
    EXPECT_EQ(group->alpha(), 0.0f);
    frames.StepSeconds(0.25f, 0.05f);

    GameTools::RecycleLoadingState(spinner);
    EXPECT_FALSE(spinner->gameObject()->activeSelf());
    EXPECT_EQ(ObjectPoolManager::Instance().ParkedCount(GameTools::kLoadingStatePool), 1u);
    auto* other = MakeRect("Other", root, {400, 400});
    engine::RectTransform* again = GameTools::ShowLoadingState(nullptr, other, 0.2f);
    // The same object comes back from the pool. Its parent and position must be set anew, or it
    // would still stand at (70, 80) where it was moved before recycling.
    EXPECT_EQ(again, spinner);
    EXPECT_TRUE(again->gameObject()->activeSelf());
    EXPECT_EQ(again->parent(), other);
    EXPECT_EQ(again->localPosition(), Vector3(10, 10, 0));
    GameTools::RecycleLoadingState(nullptr);
}

TEST_F(GameToolsTest, LoadingProgressGoesOutOnTheValueEvent) {
    std::vector<int> seen;
    EventManager::Instance().RegisterEvent<int>(
        EventName::UpdateLoadingProgress,
        EventManager::ValueHandler<int>::From([&](const int& v) { seen.push_back(v); }));
    GameTools::UpdateLoadingProgress(3);
    GameTools::UpdateLoadingProgress(10);
    // No frame is stepped before this check, so the handlers must run inside the call itself and
    // in the order of the calls.
    EXPECT_EQ(seen, (std::vector<int>{3, 10}));
}

TEST_F(GameToolsTest, BlockingLoadsGiveTheCallerAHandle) {
    engine::testing::TempDir dir;
    std::filesystem::create_directories(dir / "Pics");
    auto png = engine::Texture2D(4, 2).EncodeToPNG();
    std::ofstream(dir / "Pics/Four.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.bytes.data()), std::streamsize(png.bytes.size()));
    engine::AssetStore::Instance().AddRoot(dir.path());
    engine::Texture2D::RegisterAssetLoader(engine::AssetStore::Instance());
    // The key leaves out the file extension, although the file on disk has one. The width of 4
    // shows that the written picture was really decoded.
    auto handle = GameTools::GetTexture("Pics/Four");
    ASSERT_TRUE(handle.IsValid());
    auto texture = engine::AssetCast<engine::Texture2D>(handle.Result());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 4);
    // Releasing changes the caller's own handle to invalid, and that is how a second release can
    // be recognised and ignored.
    GameTools::ReleaseTexture(handle);
    EXPECT_FALSE(handle.IsValid());
    GameTools::ReleaseTexture(handle);  // already released: ignored
    // A failed load still returns a handle with a null result, so callers must test the result;
    // releasing such a handle is allowed.
    auto missing = GameTools::GetGameObject("Nothing/Here");
    EXPECT_EQ(missing.Result(), nullptr);
    GameTools::ReleaseGameObject(missing);
    engine::AssetHandle<engine::Asset> empty;
    GameTools::ReleaseSprite(empty);
}

TEST_F(GameToolsTest, CircleOutlineIsFoundByNameAndTweened) {
    // The label reaches the outline by its name, so the component names have to be registered
    // before the label is asked to switch it.
    RegisterWidgetComponents();
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Label");
    go->AddComponent<engine::Image>();
    auto* outline = go->AddComponent<CircleOutline>();
    auto* image = go->GetComponent<engine::Image>();
    // The outline repeats the quad once for each sample and keeps the original, hence the + 1.
    // Switched off, the mesh falls back to the plain 4 vertices.
    EXPECT_EQ(image->GetMesh().vertices().size(), 4u * (outline->sampleCount() + 1));
    go->AddComponent<engine::Text>();
    auto* label = go->AddComponent<LocalizationText>();
    label->SetCircleOutLineEnable(false);
    EXPECT_FALSE(outline->enabled());
    EXPECT_EQ(image->GetMesh().vertices().size(), 4u);
    label->SetCircleOutLineEnable(true);
    EXPECT_TRUE(outline->enabled());

    outline->SetEffectColor(engine::Color(0, 0, 1, 1));
    GameTools::PlayCircleOutlineColorAnim(outline, engine::Color(1, 0, 0, 1), 0.5f);
    frames.StepSeconds(0.5f, 0.05f);
    EXPECT_EQ(outline->effectColor(), engine::Color(1, 0, 0, 1));
    GameTools::PlayCircleOutlineFadeAnim(outline, 0.25f, 0.5f);
    frames.StepSeconds(0.25f, 0.05f);
    // Halfway through the fade only alpha may have moved: red keeps its value from the tween
    // before, while alpha lies strictly between 1 and 0.25.
    EXPECT_FLOAT_EQ(outline->effectColor().r, 1.0f);
    EXPECT_GT(outline->effectColor().a, 0.25f);
    EXPECT_LT(outline->effectColor().a, 1.0f);
    frames.StepSeconds(0.3f, 0.05f);
    EXPECT_NEAR(outline->effectColor().a, 0.25f, 1e-5f);
    EXPECT_FALSE(GameTools::PlayCircleOutlineColorAnim(nullptr, engine::Color(), 1).IsActive());
}

// Brings up what localization needs and takes it down in reverse: the worker stops before the
// frame driver is uninstalled and the managers are reset. The reset also runs at the start, so
// leftovers of an earlier test cannot reach this one.
class FormatStrTest : public ::testing::Test {
protected:
    FormatStrTest() {
        Reset();
        ManagerFrameDriver::AddFrameworkSteps();
        ManagerFrameDriver::Instance().Install();
        l10ntest::StartWorker();
    }
    ~FormatStrTest() override {
        l10ntest::StopWorker();
        ManagerFrameDriver::Instance().Uninstall();
        Reset();
    }
    static void Reset() {
        ManagerFrameDriver::Instance().ClearSteps();
        LocalizationManager::Instance().ResetForTests();
        engine::AssetStore::Instance().ResetForTests();
    }
    engine::testing::FrameStepper frames;
};

TEST_F(FormatStrTest, LocalizedPatternsTakeTheValue) {
    // The folder object is created before the language is loaded and stays alive for the whole
    // test, since the loader reads its content from there.
    l10ntest::ContentFolder content;
    ASSERT_TRUE(l10ntest::LoadLanguage(frames, LanguageCode::English));
    // Text 126 has a place for one value, which may be a number or a string.
    EXPECT_EQ(GameTools::GetFormatStr(126, 5), "January 5");
    EXPECT_EQ(GameTools::GetFormatStr(126, std::string("fifth")), "January fifth");
    EXPECT_EQ(GameTools::GetFormatStr(1, 5), "Hello");  // no placeholder: the value is dropped
}

}  // namespace
