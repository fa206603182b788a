/*
 * Checks that ids built from the clock spell their time exactly and still differ when many are
 * made in one fixed millisecond.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "framework/DateTime.h"
#include "framework/DeviceClock.h"
#include "persistence/PlayerIds.h"

namespace {

using tessavel::DateTime;
using tessavel::DeviceClock;
namespace GameTools = tessavel::GameTools;

// Each field becomes one digit from 0-9, a-z, A-Z, the year counted from 2024, followed by 999
// minus the milliseconds. So 14:07:09.250 on 5 March 2026 gives 2, 3, 5, e, 7, 9 and 749.
TEST(PlayerIdsTest, TimePartSpellsTheUtcTime) {
    struct Case {
        DateTime utc;
        const char* id;
    } cases[] = {
        {DateTime(2026, 3, 5, 14, 7, 9, 250), "235e79749"},
        {DateTime(2024, 1, 1, 0, 0, 0, 0), "011000999"},
        {DateTime(2024, 1, 1, 0, 0, 0, 999), "011000000"},
        {DateTime(2085, 12, 31, 23, 59, 59, 5), "ZcvnXX994"},
    };
    for (const auto& c : cases) EXPECT_EQ(GameTools::GetRandomIdAt(c.utc), c.id) << c.utc.ToString();
}

TEST(PlayerIdsTest, IdsMadeInOneMillisecondDiffer) {
    const int64_t now = DateTime(2026, 3, 5, 14, 7, 9, 250).Milliseconds();
    DeviceClock::Instance().SetFixedForTests(now, 480);
    std::set<std::string> ids, devices;
    for (int i = 0; i < 50; ++i) {
        std::string id = GameTools::GetRandomId();
        EXPECT_EQ(id.substr(0, 9), "235e79749");
        EXPECT_EQ(id.size(), 13u);
        ids.insert(id);
        std::string device = GameTools::NewDeviceId();
        // The 480 set above is an offset in minutes, so the device id starts with local
        // milliseconds, eight hours ahead of UTC.
        EXPECT_EQ(device.substr(0, 13), std::to_string(now + 8 * 3600000));
        EXPECT_EQ(device.find_first_not_of("0123456789"), std::string::npos);
        devices.insert(device);
    }
    DeviceClock::Instance().ResetForTests();
    // The tails may repeat, so a few equal ids out of 50 are tolerated.
    EXPECT_GT(ids.size(), 45u);
    EXPECT_GT(devices.size(), 45u);
}

}  // namespace
