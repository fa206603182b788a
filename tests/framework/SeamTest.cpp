/*
 * Checks the holder through which code asks an interface whose implementation is installed later.
 * A seam forwards to the installed object, or to its neutral answer if it has one, and a seam
 * without one stops the process when asked too early. Named seams also enter a registry for as
 * long as they live, which can list them, report the unset ones and reset them all. The registry
 * is shared by the process, so the tests look for their own names or compare counts before and
 * after.
 */
#include "framework/Seam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Debug.h"

namespace {

class IAnswer {
public:
    virtual ~IAnswer() = default;
    virtual int Value() const = 0;
};

class Neutral final : public IAnswer {
public:
    int Value() const override { return 0; }
};

class Installed final : public IAnswer {
public:
    explicit Installed(int value) : value_(value) {}
    int Value() const override { return value_; }

private:
    int value_;
};

TEST(SeamTest, AnswersNeutrallyUntilInstalledAndAgainAfterNull) {
    tessavel::Seam<IAnswer, Neutral> seam;
    EXPECT_FALSE(seam.installed());
    EXPECT_EQ(seam->Value(), 0);
    EXPECT_EQ(&seam.get(), &seam.neutral());

    // Install is given the addresses of locals, so the seam only points at them and the caller
    // must keep them alive while they are installed.
    Installed first(7), second(9);
    seam.Install(&first);
    EXPECT_TRUE(seam.installed());
    EXPECT_EQ(seam->Value(), 7);
    seam.Install(&second);
    EXPECT_EQ(seam.get().Value(), 9) << "a later installation replaces the earlier one";

    seam.Install(nullptr);
    EXPECT_FALSE(seam.installed());
    EXPECT_EQ(seam->Value(), 0);
}

}  // namespace

namespace {

bool Listed(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(SeamTest, NamedSeamIsCheckedWhileItLives) {
    auto& registry = tessavel::SeamRegistry::Instance();
    {
        tessavel::Seam<IAnswer, Neutral> seam("SeamTest.answer");
        EXPECT_TRUE(Listed(registry.Names(), "SeamTest.answer"));
        EXPECT_TRUE(Listed(registry.Unset(), "SeamTest.answer")) << "the quiet default is not a choice";

        seam.InstallNeutral();
        EXPECT_TRUE(seam.installed()) << "the neutral answer chosen by name counts as set";
        EXPECT_EQ(&seam.get(), &seam.neutral());
        EXPECT_FALSE(Listed(registry.Unset(), "SeamTest.answer"));

        Installed real(3);
        seam.Install(&real);
        EXPECT_FALSE(Listed(registry.Unset(), "SeamTest.answer"));
        seam.Install(nullptr);
        EXPECT_TRUE(Listed(registry.Unset(), "SeamTest.answer"));
    }
    EXPECT_FALSE(Listed(registry.Names(), "SeamTest.answer")) << "gone with its owner";

    // Compared with itself rather than with a fixed number, since other named seams may exist in
    // the process.
    const size_t count = registry.Names().size();
    tessavel::Seam<IAnswer, Neutral> unnamed;
    EXPECT_EQ(registry.Names().size(), count) << "an unnamed seam (a test's own) is not checked";
}

TEST(SeamTest, ReportLogsEachUnsetSeamByName) {
    bool set = false;
    // The registry asks this function each time it reports, so flipping the flag later changes the
    // result without registering again.
    tessavel::SeamName query("SeamTest.query", [&] { return set; });
    std::vector<std::string> errors;
    auto previous = engine::Debug::SetSink([&](engine::LogType type, std::string_view message) {
        if (type == engine::LogType::Error) errors.emplace_back(message);
    });
    // The total may include seams set up elsewhere; only the drop by one after the flag flips is
    // this test's own.
    const int before = tessavel::SeamRegistry::Instance().ReportUnset();
    const bool named = std::count(errors.begin(), errors.end(), "unset seam: SeamTest.query") == 1;
    // Without clearing, the last check would still find the line from the first report.
    errors.clear();
    set = true;
    const int after = tessavel::SeamRegistry::Instance().ReportUnset();
    // The sink refers to the local vector, so it must be replaced before the function returns.
    engine::Debug::SetSink(previous);
    EXPECT_TRUE(named);
    EXPECT_EQ(after, before - 1);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "unset seam: SeamTest.query"), 0);
}

}  // namespace

namespace {

// Turns "can InstallNeutral be called" into a compile-time answer, so the missing operation can be
// tested without breaking the build.
template <class S>
concept TakesANeutral = requires(S& seam) {
    seam.InstallNeutral();
};
static_assert(TakesANeutral<tessavel::Seam<IAnswer, Neutral>>);
static_assert(!TakesANeutral<tessavel::Seam<IAnswer>>, "a seam without a neutral answer has none to install");

TEST(SeamTest, ASeamWithoutANeutralAnswerIsUnsetUntilInstalledAndStopsWhenAsked) {
    auto& registry = tessavel::SeamRegistry::Instance();
    tessavel::Seam<IAnswer> seam("SeamTest.required");
    EXPECT_FALSE(seam.installed());
    EXPECT_TRUE(Listed(registry.Unset(), "SeamTest.required"));

    Installed real(5);
    seam.Install(&real);
    EXPECT_TRUE(seam.installed());
    EXPECT_EQ(seam->Value(), 5);
    EXPECT_FALSE(Listed(registry.Unset(), "SeamTest.required"));

    seam.Install(nullptr);
    EXPECT_TRUE(Listed(registry.Unset(), "SeamTest.required"))
        << "null leaves it unset, not quietly answered";
    // This style runs the test binary afresh for the child process instead of continuing from a
    // fork, which matters if other threads are running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(seam->Value(), "seam asked before anything was installed: SeamTest.required");
    tessavel::Seam<IAnswer> unnamed;
    // The expected text is a regular expression, so the parentheses of the name are escaped.
    EXPECT_DEATH(unnamed.get(), "seam asked before anything was installed: \\(unnamed\\)");
}

}  // namespace

namespace {

// A neutral answer that keeps what it was told, as the in-memory answers of later subsystems do.
class CountingNeutral final : public IAnswer {
public:
    int Value() const override { return told; }
    int told = 0;
};

TEST(SeamTest, ResetAllUninstallsEveryNamedSeamAndForgetsWhatItsNeutralKept) {
    tessavel::Seam<IAnswer, CountingNeutral> counted{"SeamTest.counted"};
    tessavel::Seam<IAnswer> bare{"SeamTest.bare"};
    tessavel::Seam<IAnswer, CountingNeutral> unnamed;
    bool settingSet = true;
    int settingResets = 0;
    // The third argument is what ResetAll calls; here it clears the flag and counts its calls, so
    // a double reset would show.
    tessavel::SeamName setting(
        "SeamTest.setting", [&] { return settingSet; },
        [&] {
            settingSet = false;
            ++settingResets;
        });
    Installed installed(4);
    counted.InstallNeutral();
    // Leaves a trace in the neutral answer: Value() would still return 3 after the reset if the
    // same state were kept.
    counted.neutral().told = 3;
    bare.Install(&installed);
    unnamed.Install(&installed);

    // Acts on every named seam in the process, not just the ones made here.
    tessavel::SeamRegistry::Instance().ResetAll();
    EXPECT_FALSE(counted.installed());
    EXPECT_EQ(counted->Value(), 0) << "the neutral answer is made afresh";
    EXPECT_FALSE(bare.installed());
    EXPECT_FALSE(settingSet);
    EXPECT_EQ(settingResets, 1);
    EXPECT_TRUE(unnamed.installed()) << "a test's own unnamed seam is not the registry's";
}

}  // namespace
