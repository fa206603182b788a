// The consent form: asked only when required, the answer kept across runs, closing it unanswered
// leaves ads off for the run.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "platform/desktop/ads/HouseConsent.h"
#include "platform/desktop/ads/PlatformOverlay.h"
#include "support/TempDir.h"

namespace {

using platform::ConsentAnswer;
using platform::ConsentError;
using platform::HouseConsent;

enum class Tap { None, Accept, Decline, Close };

// One way through the form and what must follow. `kept` is checked twice, in this run and after
// the restart. Declining still lets ads be requested; only a form closed without an answer keeps
// them off, reports an error and comes back in the next run.
struct ConsentCase {
    const char* name;
    bool required;
    Tap tap;
    bool formShown;
    bool canRequestAds;
    ConsentAnswer kept;
    bool doneWithError;
    bool formAgainNextRun;
};

class ConsentTest : public ::testing::TestWithParam<ConsentCase> {
protected:
    // The path is set first, so that preferences read after the reset come from this test's own
    // empty directory and not from an earlier one.
    void SetUp() override {
        engine::Application::Instance().SetPersistentDataPath(dir.path());
        engine::PlayerPrefs::ResetForTests();
    }
    void TearDown() override { engine::PlayerPrefs::ResetForTests(); }

    std::unique_ptr<HouseConsent> Make(bool required) {
        return std::make_unique<HouseConsent>(overlay, platform::HouseConsentSettings{.required = required});
    }
    static void Press(const char* button) {
        engine::GameObject* go =
            engine::GameObject::Find(std::string("PlatformOverlay/ConsentForm/Card/") + button);
        ASSERT_NE(go, nullptr) << button;
        go->GetComponent<engine::Button>()->Press();
    }

    engine::testing::TempDir dir{"tessavel-consent"};
    engine::testing::FrameStepper frames;
    platform::PlatformOverlay overlay;
};

TEST_P(ConsentTest, AsksOnlyWhenRequiredAndKeepsTheAnswer) {
    const ConsentCase& c = GetParam();
    auto consent = Make(c.required);
    bool updated = false;
    // The update is answered inside the call, which is why `updated` can be checked without
    // stepping a frame.
    consent->RequestConsentInfoUpdate({}, [&](std::optional<ConsentError> e) { updated = !e; });
    EXPECT_TRUE(updated);
    EXPECT_EQ(consent->PrivacyOptionsRequired(), c.required);
    bool done = false;
    std::optional<ConsentError> error;
    // With no consent required this finishes at once and no form appears. Otherwise `done` waits
    // for one of the form's buttons.
    consent->LoadAndShowConsentFormIfRequired([&](std::optional<ConsentError> e) {
        done = true;
        error = e;
    });
    EXPECT_EQ(consent->formShowing(), c.formShown);
    if (c.formShown) {
        EXPECT_FALSE(done);
        EXPECT_FALSE(consent->CanRequestAds()) << "no ads before the player answered";
        frames.Step();
        if (c.tap == Tap::Accept) Press("Accept");
        if (c.tap == Tap::Decline) Press("Decline");
        if (c.tap == Tap::Close) Press("Close");
    }
    EXPECT_TRUE(done);
    EXPECT_EQ(error.has_value(), c.doneWithError);
    EXPECT_FALSE(consent->formShowing());
    EXPECT_EQ(consent->CanRequestAds(), c.canRequestAds);
    EXPECT_EQ(consent->Answer(), c.kept);

    // The next run, on what the preferences kept.
    consent.reset();
    frames.Step();
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    // Drops the values held in memory after the Save, so the next run can know the answer only
    // from what was written to disk.
    engine::PlayerPrefs::ResetForTests();
    auto next = Make(c.required);
    // Runs without a callback, since only the form's presence and the kept answer matter here.
    next->LoadAndShowConsentFormIfRequired({});
    EXPECT_EQ(next->formShowing(), c.formAgainNextRun);
    EXPECT_EQ(next->Answer(), c.kept);
}

// In the first case the answer stays Unknown although ads are allowed: nobody was asked, so there
// is nothing to keep.
INSTANTIATE_TEST_SUITE_P(Cases, ConsentTest,
                         ::testing::Values(ConsentCase{"NotRequired", false, Tap::None, false, true,
                                                       ConsentAnswer::Unknown, false, false},
                                           ConsentCase{"RequiredAccepted", true, Tap::Accept, true, true,
                                                       ConsentAnswer::Accepted, false, false},
                                           ConsentCase{"RequiredDeclined", true, Tap::Decline, true, true,
                                                       ConsentAnswer::Declined, false, false},
                                           ConsentCase{"ClosedWithoutAnswer", true, Tap::Close, true, false,
                                                       ConsentAnswer::Unknown, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
