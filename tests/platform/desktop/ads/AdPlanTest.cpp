// Plan files: the outcomes they list, and clear errors for malformed ones.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/ads/AdPlan.h"
#include "support/TempDir.h"

namespace {

using platform::AdPlan;
using K = platform::AdOutcomeKind;

// Covers both ways to write an outcome: a bare name, or an object that pairs the name with a
// message.
TEST(AdPlanFileTest, ReadsEveryOutcomeWithItsMessage) {
    std::string error;
    auto plan = AdPlan::Parse(
        R"({"a": ["fill", "no-fill", "error", {"error": "busy"}, "hang", "show-failure", {"show-failure": "gone"}],
            "*": ["no-fill"]})",
        &error);
    ASSERT_TRUE(plan) << error;
    std::vector<K> kinds;
    std::vector<std::string> messages;
    // The list for "a" has seven entries and eight are taken, so the last `show-failure` comes
    // twice.
    for (int i = 0; i < 8; ++i) {
        auto o = plan->Next("a");
        kinds.push_back(o.kind);
        messages.push_back(o.message);
    }
    EXPECT_EQ(kinds, (std::vector<K>{K::Fill, K::NoFill, K::Error, K::Error, K::Hang, K::ShowFailure,
                                     K::ShowFailure, K::ShowFailure}));
    EXPECT_EQ(messages[3], "busy");
    EXPECT_EQ(messages[6], "gone");
    // "b" has no list of its own and so falls back to the one under "*".
    EXPECT_EQ(plan->Next("b").kind, K::NoFill);
}

// `says` is a fragment that the error must contain, not the whole text, so the wording around it
// can change.
struct BadPlan {
    const char* name;
    std::string text;
    const char* says;
};

class BadPlanTest : public ::testing::TestWithParam<BadPlan> {};

TEST_P(BadPlanTest, IsRefusedWithAReason) {
    std::string error;
    EXPECT_FALSE(AdPlan::Parse(GetParam().text, &error));
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
}

// The oversized text is nothing but spaces, one byte over the limit. It is not JSON either, so the
// size has to be checked before parsing for the expected reason to come out. The names become part
// of the test names, which allow only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadPlanTest,
    ::testing::Values(BadPlan{"NotJson", "{", "not JSON"},
                      BadPlan{"NotAnObject", "[\"fill\"]", "not an object"},
                      BadPlan{"EmptyList", R"({"a": []})", "needs a list"},
                      BadPlan{"UnknownOutcome", R"({"a": ["sometimes"]})", "unknown outcome \"sometimes\""},
                      BadPlan{"MessageNotText", R"({"a": [{"error": 3}]})", "not text"},
                      BadPlan{"MessageOnFill", R"({"a": [{"fill": "x"}]})", "take a message"},
                      BadPlan{"EmptyUnit", R"({"": ["fill"]})", "empty"},
                      BadPlan{"TooLarge", std::string(AdPlan::kMaxFileBytes + 1, ' '), "larger than 1 MB"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdPlanFileTest, AFileThatCannotBeReadSaysSo) {
    engine::testing::TempDir dir("tessavel-plan");
    std::string error;
    EXPECT_FALSE(AdPlan::Load(dir / "missing.json", &error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Load reads it.
    std::ofstream(dir / "plan.json") << R"({"u": ["hang"]})";
    auto plan = AdPlan::Load(dir / "plan.json", &error);
    ASSERT_TRUE(plan) << error;
    EXPECT_EQ(plan->Next("u").kind, K::Hang);
}

}  // namespace
