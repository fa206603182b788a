/*
 * Checks which server addresses the game services accept and how the stored base changes when one
 * is set, refused or cleared.
 */
#include "platform/GameServices.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

class GameServicesTest : public ::testing::Test {
protected:
    // The base is shared by the tests in this process; clearing it lets the test of the default
    // state pass in whatever order they run.
    void TearDown() override { GameServices::SetBase(""); }
};

// The same rule as the clock's host: analytics and accounts travel over https, or stay on this
// machine.
TEST_F(GameServicesTest, OnlyHttpsOrLoopbackIsAccepted) {
    struct Case {
        const char* url;
        bool accepted;
    } cases[] = {
        {"https://services.example.org", true},
        {"https://services.example.org:8443/base/", true},
        {"http://127.0.0.1:8787", true},
        {"http://127.12.0.3:8787", true},
        {"http://localhost:8787/", true},
        {"http://[::1]:8787", true},
        {"http://services.example.org", false},
        {"http://127.0.0.1.example.org", false},
        {"http://127.0.0.1@example.org", false},
        {"http://localhost.example.org:8787", false},
        {"http://128.0.0.1", false},
        {"http://[::2]:8787", false},
        {"https://", false},
        {"http://", false},
        {"ftp://127.0.0.1", false},
        {"file:///tmp/x", false},
        {"127.0.0.1:8787", false},
    };
    for (const auto& c : cases) EXPECT_EQ(GameServices::IsAcceptedBase(c.url), c.accepted) << c.url;
}

TEST_F(GameServicesTest, NoneByDefaultAndARefusedLinkLeavesNone) {
    EXPECT_FALSE(GameServices::HasBase());
    EXPECT_TRUE(GameServices::SetBase("http://127.0.0.1:8787/"));
    // The base is kept without its trailing slash.
    EXPECT_EQ(GameServices::Base(), "http://127.0.0.1:8787");
    EXPECT_FALSE(GameServices::SetBase("http://example.org"));
    EXPECT_FALSE(GameServices::HasBase()) << "a refused link must not leave the old one in place";
    EXPECT_TRUE(GameServices::SetBase("https://example.org"));
    // Clearing counts as success, unlike a refused link, though both leave no base.
    EXPECT_TRUE(GameServices::SetBase(""));
    EXPECT_EQ(GameServices::Base(), "");
}

}  // namespace
}  // namespace platform
