/*
 * Checks NetTime, a clock that runs on from a base time and is corrected by the answers of a local
 * HTTP test server. The fixture gives it a scripted device clock, a BaseData to save into and a
 * slot in the frame driver, so its update runs on stepped frames. A test prepares the saved time,
 * the server's reply and the host first, then calls Start, and from there moves time by stepping
 * frames of a chosen length. Replies come over a real connection and are awaited with frames of
 * zero length. The last tests check the stored text form and the accepted hosts without the
 * fixture.
 */
#include "gamedata/services/NetTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/FrameworkFixture.h"
#include "framework/NetClock.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/records/BaseData.h"
#include "support/HttpTestServer.h"
#include "support/TempDir.h"

namespace tessavel {
namespace {

using engine::testing::HttpTestServer;

constexpr const char* kPath = "api/Time/current/zone";  // as the server keys it

// Milliseconds for a date in UTC, the unit in which the device clock is set.
int64_t Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s).Milliseconds();
}

// Adds just the braces; the caller writes quotes, names and commas, so a test can send any mix of
// fields.
std::string Reply(const std::string& fields) {
    return "{" + fields + "}";
}

// Adds nothing of its own; Init is given a component as its host.
class ClockHost final : public engine::Behaviour {};

class NetTimeTest : public frameworktest::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // NetTime is one object for the whole process, so it is reset both before and after each
        // test.
        NetTime::Instance().ResetForTests();
        ManagerFrameDriver::Instance().SetStep(ManagerSlot::NetTime, [] { NetTime::Instance().Update(); });
        SetDevice(Utc(2026, 5, 10, 12), 0);
        host = engine::GameObject::Create("root")->AddComponent<ClockHost>();
        GameDataManager::Instance().KeepGameData.Init(&base);
    }
    void TearDown() override {
        NetTime::Instance().ResetForTests();
        // The BaseData ends with the fixture, so the shared game data is given null in its place.
        GameDataManager::Instance().KeepGameData.Init(nullptr);
        engine::Time::SetTimeScale(1.0f);
        FrameworkTest::TearDown();
    }

    // The device's wall clock; the test moves it by setting deviceUtc.
    void SetDevice(int64_t utcMs, int offsetMinutes) {
        deviceUtc = utcMs;
        // Minutes to milliseconds: 120 gives 7200000. Both lambdas read the fields when they are
        // called, so a later change to a field shows without setting the clock again.
        offsetMs = offsetMinutes * 60000LL;
        DeviceClock::Instance().SetForTests([this] { return deviceUtc; },
                                            [this](int64_t) { return offsetMs; });
    }
    // Gives the bare server address. NetTime adds the path itself, so replies have to be stored
    // under kPath.
    void UseServer() { ASSERT_TRUE(NetTime::Instance().SetHost(server.Url(""))); }
    // Counting starts anew here, but each call registers one more handler. A test that starts
    // twice has to remove the earlier handler first, or every change is counted double.
    void Start() {
        NetTime::Instance().Init(host, &base);
        startReal = engine::Time::realtimeSinceStartup();
        dateChanges = 0;
        EventManager::Instance().RegisterEvent(
            "DateChange", EventManager::Handler::From([this](const EventObject&) { ++dateChanges; }));
    }
    // Frames of zero length until the request under way ends: the clocks stand still meanwhile.
    bool AwaitReply() {
        // Measured on the steady clock because the game's own clocks do not move during the wait.
        // False means that the time ran out; with no request under way the answer is true at once.
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (NetTime::Instance().requestInFlight()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            frames.Step(0.0f);
        }
        return true;
    }
    // Game time past the next request, which then starts and is answered.
    bool NextCycle(float seconds) {
        // Asks for exactly one new request: none or two within the span give false, as does a
        // reply that never comes.
        int before = NetTime::Instance().requestsStarted();
        frames.StepSeconds(seconds, 0.25f);
        return NetTime::Instance().requestsStarted() == before + 1 && AwaitReply();
    }

    engine::testing::TempDir root;
    HttpTestServer server{root.path()};
    BaseData base;
    ClockHost* host = nullptr;
    int64_t deviceUtc = 0;
    int64_t offsetMs = 0;
    int dateChanges = 0;
    float startReal = 0.0f;
};

TEST_F(NetTimeTest, DeviceClockAnswersUntilInitThenNowIsRegistered) {
    EXPECT_FALSE(NetClock::Instance().HasSource());
    EXPECT_EQ(NetClock::Instance().Now(), DateTime(2026, 5, 10, 12));
    Start();
    EXPECT_TRUE(NetClock::Instance().HasSource());
    // The device clock is not touched, so the two seconds come from the stepped frame: once
    // started, NetTime keeps its own count.
    frames.Step(2.0f);
    EXPECT_EQ(NetClock::Instance().Now(), DateTime(2026, 5, 10, 12, 0, 2));
}

TEST_F(NetTimeTest, WithoutHostNoRequestAndTheClockRunsFromItsStartBase) {
    // Later than the device's 10 May, so this becomes the start base. Sixty frames of half a
    // second then add 30 s, which gives 08:00:30.
    base.LastServerTime = "2026-06-01T08:00:00";
    Start();
    frames.StepSeconds(30.0f, 0.5f);
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_EQ(NetTime::Instance().requestsStarted(), 0);
    EXPECT_FALSE(NetTime::Instance().HaveGetServerTime());
    EXPECT_EQ(NetTime::Instance().Now(), DateTime(2026, 6, 1, 8, 0, 30));
}

TEST_F(NetTimeTest, NoRequestWhileTimeScaleIsZero) {
    server.SetBody(kPath, Reply(R"("dateTime":"2026-05-10T12:00:00")"));
    UseServer();
    Start();
    ASSERT_TRUE(AwaitReply());
    EXPECT_EQ(NetTime::Instance().requestsStarted(), 1);
    engine::Time::SetTimeScale(0.0f);
    // Three times the 20 s between requests, so a timer running on real time would have started
    // more of them.
    frames.StepSeconds(60.0f, 0.5f);
    EXPECT_EQ(NetTime::Instance().requestsStarted(), 1);
    // Real time still moves the clock.
    EXPECT_EQ(NetTime::Instance().Now(), DateTime(2026, 5, 10, 12, 1, 0));
    engine::Time::SetTimeScale(1.0f);
    EXPECT_TRUE(NextCycle(20.5f));
}

// One start and one or two answers, 20 s of game time apart.
struct ReplyCase {
    const char* name;
    std::optional<std::string> saved;  // LastServerTime at start
    int64_t deviceUtc;
    int offsetMinutes;
    bool testTime;
    std::vector<std::string> replies;
    DateTime expectedBase;  // Now right after the last answer
    // Whether an answer was accepted; an unusable reply leaves it false.
    bool haveServerTime;
    int dateChanges;
    // LastServerTime after the run, empty when no answer was accepted.
    std::optional<std::string> savedAfter;
};

// With both fields present utc_datetime wins; its fraction .1234567 is cut to 123 ms in the clock
// and left out of the saved text. An offset of 120 minutes turns 11:00Z into 13:00. Unusable
// replies keep the device's 12:00 and save nothing. Day changes compare whole dates, so 10 May to
// 10 June counts although the day number is equal. With test time on, the reply only triggers the
// update: the time taken and saved is the device's.
const ReplyCase kReplyCases[] = {
    {"BothFieldsUseUtcDatetime",
     std::nullopt,
     Utc(2026, 5, 10, 12),
     0,
     false,
     {Reply(R"("dateTime":"2026-05-10T09:00:00","utc_datetime":"2026-05-10T10:30:00.1234567")")},
     DateTime(2026, 5, 10, 10, 30, 0, 123),
     true,
     0,
     "2026-05-10T10:30:00"},
    {"DateTimeAloneIsTakenAndTurnedToLocal",
     std::nullopt,
     Utc(2026, 5, 10, 12),
     120,
     false,
     {Reply(R"("dateTime":"2026-05-10T11:00:00Z")")},
     DateTime(2026, 5, 10, 13),
     true,
     0,
     "2026-05-10T13:00:00"},
    {"NeitherFieldKeepsTheOldBase",
     std::nullopt,
     Utc(2026, 5, 10, 12),
     0,
     false,
     {Reply(R"("other":"x")")},
     DateTime(2026, 5, 10, 12),
     false,
     0,
     std::nullopt},
    {"NotJsonKeepsTheOldBase",
     std::nullopt,
     Utc(2026, 5, 10, 12),
     0,
     false,
     {"<html>"},
     DateTime(2026, 5, 10, 12),
     false,
     0,
     std::nullopt},
    {"NotADateKeepsTheOldBase",
     std::nullopt,
     Utc(2026, 5, 10, 12),
     0,
     false,
     {Reply(R"("dateTime":"tomorrow")")},
     DateTime(2026, 5, 10, 12),
     false,
     0,
     std::nullopt},
    {"FirstAnswerOnAnotherDayPostsDateChangeOnce",
     std::nullopt,
     Utc(2026, 5, 10, 12),
     0,
     false,
     {Reply(R"("dateTime":"2026-05-11T00:00:05")")},
     DateTime(2026, 5, 11, 0, 0, 5),
     true,
     1,
     "2026-05-11T00:00:05"},
    {"MidnightBetweenTwoAnswersPostsOnce",
     std::nullopt,
     Utc(2026, 5, 10, 23, 59, 50),
     0,
     false,
     {Reply(R"("dateTime":"2026-05-10T23:59:50")"), Reply(R"("dateTime":"2026-05-11T00:00:10")")},
     DateTime(2026, 5, 11, 0, 0, 10),
     true,
     1,
     "2026-05-11T00:00:10"},
    {"AMonthLaterOnTheSameDayOfTheMonthPostsOnce",
     std::nullopt,
     Utc(2026, 5, 10, 12),
     0,
     false,
     {Reply(R"("dateTime":"2026-06-10T12:00:00")")},
     DateTime(2026, 6, 10, 12),
     true,
     1,
     "2026-06-10T12:00:00"},
    {"TestTimeTakesTheDeviceClock",
     std::nullopt,
     Utc(2026, 5, 10, 12),
     0,
     true,
     {Reply(R"("dateTime":"2027-01-01T00:00:00")")},
     DateTime(2026, 5, 10, 12),
     true,
     0,
     "2026-05-10T12:00:00"},
};

class NetTimeReplyTest : public NetTimeTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(NetTimeReplyTest, Answers) {
    const ReplyCase& c = GetParam();
    // SetUp has put the device at noon on 10 May with no offset, so the row's own clock has to be
    // set before Start reads it.
    SetDevice(c.deviceUtc, c.offsetMinutes);
    base.LastServerTime = c.saved;
    base.UseTestTime = c.testTime;
    GameDataManager::Instance().KeepGameData.Init(&base);
    server.SetBody(kPath, c.replies[0]);
    UseServer();
    Start();
    ASSERT_TRUE(AwaitReply());
    for (size_t i = 1; i < c.replies.size(); ++i) {
        // Put in place before time is stepped, since the server answers with whatever it holds
        // when the request comes in.
        server.SetBody(kPath, c.replies[i]);
        ASSERT_TRUE(NextCycle(20.25f)) << "answer " << i;
    }
    frames.Step(0.0f);  // the posted day change arrives on the next frame
    // An accepted answer is the base as of now; without one the start base has run on.
    const float sinceBase = c.haveServerTime ? 0.0f : engine::Time::realtimeSinceStartup() - startReal;
    EXPECT_EQ(NetTime::Instance().Now(), c.expectedBase.AddSeconds(sinceBase));
    EXPECT_EQ(NetTime::Instance().HaveGetServerTime(), c.haveServerTime);
    EXPECT_EQ(dateChanges, c.dateChanges);
    EXPECT_EQ(base.LastServerTime, c.savedAfter);
}

// The row's name becomes part of the test's name, for which gtest takes only letters, digits and
// underscores; hence the names without spaces.
INSTANTIATE_TEST_SUITE_P(Cases, NetTimeReplyTest, ::testing::ValuesIn(kReplyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NetTimeTest, AFailedAnswerIsRetriedOneSecondLater) {
    server.SetBody(kPath, Reply(R"("other":1)"));
    UseServer();
    Start();
    ASSERT_TRUE(AwaitReply());
    // The retry is due after 1 s. Stepping 0.75 s falls short of it, and the 0.5 s below brings
    // the total to 1.25 s.
    frames.StepSeconds(0.75f, 0.25f);
    EXPECT_EQ(NetTime::Instance().requestsStarted(), 1);
    // A different kind of failure, an HTTP error in place of a reply without a time, is retried
    // after the same second.
    server.SetStatus(kPath, 500);
    EXPECT_TRUE(NextCycle(0.5f));
    EXPECT_FALSE(NetTime::Instance().HaveGetServerTime());
    server.Reset();
    server.SetBody(kPath, Reply(R"("dateTime":"2026-05-10T12:00:00")"));
    EXPECT_TRUE(NextCycle(1.25f));
    EXPECT_TRUE(NetTime::Instance().HaveGetServerTime());
    // After a success the next request waits 20 s.
    frames.StepSeconds(19.5f, 0.25f);
    // The three are the reply without a time, the HTTP error and the accepted one; 19.5 s is just
    // short of a fourth.
    EXPECT_EQ(NetTime::Instance().requestsStarted(), 3);
}

TEST_F(NetTimeTest, ChangingTheDeviceClockWhileRunningLeavesNowAlone) {
    Start();
    frames.Step(1.0f);
    // Three days, 259200000 ms, are added to the device clock. Now still shows the start base plus
    // the one stepped second, so the device is asked for the base and not at each reading.
    deviceUtc += 3 * 86400000LL;
    EXPECT_EQ(NetTime::Instance().Now(), DateTime(2026, 5, 10, 12, 0, 1));
}

// A set date: what start-up sees when set before Init, the game time added, never saved.
TEST_F(NetTimeTest, ASetDateRunsOnWithTheGameAndAFetchChangesNothing) {
    server.SetBody(kPath, Reply(R"("dateTime":"2027-01-01T00:00:00")"));
    UseServer();
    // Set before Start, so that the date is already in force when NetTime sets itself up and when
    // the first reply arrives.
    NetTime::Instance().SetOverride(DateTime(2026, 4, 8, 10));
    EXPECT_EQ(NetTime::Instance().Now(), DateTime(2026, 4, 8, 10)) << "before Init too";
    Start();
    EXPECT_EQ(NetClock::Instance().Now(), DateTime(2026, 4, 8, 10));
    ASSERT_TRUE(AwaitReply());
    frames.Step(0.0f);
    EXPECT_TRUE(NetTime::Instance().HaveGetServerTime());
    EXPECT_EQ(NetTime::Instance().Now(), DateTime(2026, 4, 8, 10)) << "the fetch changes nothing";
    EXPECT_EQ(base.LastServerTime, "2027-01-01T00:00:00") << "the fetched time is what is saved";
    EXPECT_EQ(dateChanges, 0);
    frames.StepSeconds(2.0f, 0.25f);
    EXPECT_EQ(NetTime::Instance().Now(), DateTime(2026, 4, 8, 10, 0, 2));
    NetTime::Instance().ClearOverride();
    EXPECT_FALSE(NetTime::Instance().overridden());
    EXPECT_EQ(NetTime::Instance().Today(), DateTime(2027, 1, 1)) << "back to the fetched base";
    // Clearing takes the clock from 8 April 2026 to 1 January 2027. The first frame notices the
    // new date and the second delivers the event.
    frames.Step(0.0f);
    frames.Step(0.0f);
    EXPECT_EQ(dateChanges, 1) << "clearing moved the date";
    EXPECT_EQ(base.LastServerTime, "2027-01-01T00:00:00");
}

// "DateChange" once per change of the date on stepped frames, whatever moved it; none within a day.
TEST_F(NetTimeTest, DateChangeFollowsEveryChangeOfTheDate) {
    struct Step {
        std::optional<DateTime> set;  // a set date, else `seconds` of frames
        float seconds = 0;
    };
    // A jump counts once whatever its direction or length. "There and back" counts two although it
    // ends on the date it began with, while moving from 10:00 to 23:00 and back to 0:00 on 8 April
    // counts none. The midnight row starts 10 s before the end of the day and steps 15 s.
    struct Case {
        const char* name;
        DateTime start;
        std::vector<Step> steps;
        int dateChanges;
        DateTime today;
    } cases[] = {
        {"a day on", DateTime(2026, 4, 8, 10), {{DateTime(2026, 4, 9, 10)}}, 1, DateTime(2026, 4, 9)},
        {"a day back", DateTime(2026, 4, 8, 10), {{DateTime(2026, 4, 7, 10)}}, 1, DateTime(2026, 4, 7)},
        {"there and back", DateTime(2026, 4, 8, 10),
         {{DateTime(2026, 4, 10, 10)}, {std::nullopt, 1.0f}, {DateTime(2026, 4, 8, 11)}}, 2, DateTime(2026, 4, 8)},
        {"midnight", DateTime(2026, 4, 8, 23, 59, 50), {{std::nullopt, 15.0f}}, 1, DateTime(2026, 4, 9)},
        {"within the day", DateTime(2026, 4, 8, 10),
         {{std::nullopt, 60.0f}, {DateTime(2026, 4, 8, 23, 0)}, {std::nullopt, 5.0f}, {DateTime(2026, 4, 8, 0, 0)}},
         0, DateTime(2026, 4, 8)},
        {"a month on, same day of the month", DateTime(2026, 4, 8, 10), {{DateTime(2026, 5, 8, 10)}}, 1,
         DateTime(2026, 5, 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NetTime::Instance().SetOverride(c.start);
        Start();
        for (const Step& step : c.steps) {
            if (step.set)
                NetTime::Instance().SetOverride(*step.set);
            else
                frames.StepSeconds(step.seconds, 0.25f);
            frames.Step(0.0f);  // the step notices, the posted change arrives a frame later
            frames.Step(0.0f);
        }
        EXPECT_EQ(dateChanges, c.dateChanges);
        EXPECT_EQ(NetTime::Instance().Today(), c.today);
        // Removes the handler that Start registered; the next row registers its own, and with both
        // in place each change would be counted twice. The reset after it lets the next row begin
        // from an unstarted clock.
        EventManager::Instance().Destroy();
        NetTime::Instance().ResetForTests();
    }
}

// The start base from the saved server time and the device clock.
struct StartCase {
    const char* name;
    std::optional<std::string> saved;
    DateTime expected;
    // Whether the log has to report the saved text as unreadable.
    bool warns;
};

// The later of the two times wins: against the device's noon on 10 May a saved 12 May is taken, a
// saved 1 May is not. 05/12/2026 is read month first, as 12 May. The day-first form with dots and
// 30 February cannot be read, so the device's time is used and the log says so, whereas having
// nothing saved is no cause for a warning.
const StartCase kStartCases[] = {
    {"NothingSavedTakesTheDevice", std::nullopt, DateTime(2026, 5, 10, 12), false},
    {"DeviceBehindTheSavedTimeStartsAtTheSavedTime", "2026-05-12T07:30:00", DateTime(2026, 5, 12, 7, 30),
     false},
    {"DeviceAheadOfTheSavedTimeStartsAtTheDevice", "2026-05-01T07:30:00", DateTime(2026, 5, 10, 12), false},
    {"OlderInvariantFormIsRead", "05/12/2026 07:30:00", DateTime(2026, 5, 12, 7, 30), false},
    {"AnotherCultureFallsBackToTheDevice", "12.05.2026 07:30:00", DateTime(2026, 5, 10, 12), true},
    {"ImpossibleDateFallsBackToTheDevice", "2026-02-30T07:30:00", DateTime(2026, 5, 10, 12), true},
};

class NetTimeStartTest : public NetTimeTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(NetTimeStartTest, Base) {
    base.LastServerTime = GetParam().saved;
    Start();
    // No frame has been stepped since Start, so Now is the base itself with nothing added.
    EXPECT_EQ(NetTime::Instance().Now(), GetParam().expected);
    EXPECT_EQ(log.Joined().find("LastServerTime unreadable") != std::string::npos, GetParam().warns);
}

INSTANTIATE_TEST_SUITE_P(Cases, NetTimeStartTest, ::testing::ValuesIn(kStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NetTimeFormatTest, StoredFormRoundTripsWhateverTheLocale) {
    DateTime t(2026, 12, 31, 23, 5, 9);
    EXPECT_EQ(NetTime::FormatStored(t), "2026-12-31T23:05:09");
    EXPECT_EQ(NetTime::ParseStored(NetTime::FormatStored(t)), t);
    // The whole text has to fit the form: one trailing space, or no text at all, gives no date
    // instead of a partly read one.
    EXPECT_EQ(NetTime::ParseStored("2026-12-31T23:05:09 "), std::nullopt);
    EXPECT_EQ(NetTime::ParseStored(""), std::nullopt);
}

TEST(NetTimeHostTest, OnlyHttpsOrLoopbackHttpIsAccepted) {
    // Plain http passes only when the host itself is the loopback address or localhost, with or
    // without regard to what a prefix would suggest: 127.0.0.1.example.net begins like one and is
    // refused. Other schemes, a missing scheme and an address without a host are refused too.
    struct {
        const char* host;
        bool accepted;
    } cases[] = {
        {"https://time.example.net", true},
        {"https://time.example.net:8443/", true},
        {"http://127.0.0.1:8080", true},
        {"http://localhost:1234", true},
        {"http://[::1]:99", true},
        {"http://time.example.net", false},
        {"http://127.0.0.1.example.net", false},
        {"http://localhost.example.net:80", false},
        {"ftp://time.example.net", false},
        {"file:///tmp/time", false},
        {"https://", false},
        {"time.example.net", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NetTime::IsAcceptedHost(c.host), c.accepted) << c.host;
        EXPECT_EQ(NetTime::Instance().SetHost(c.host), c.accepted) << c.host;
        // The rows share one NetTime. The first refused host comes after five accepted ones and
        // still finds the list empty, so a refusal drops the earlier host instead of keeping it.
        EXPECT_EQ(NetTime::Instance().urls().size(), c.accepted ? 1u : 0u) << c.host;
    }
    // There is no fixture to do this here, so what the rows left on the shared object is cleared
    // by hand.
    NetTime::Instance().ResetForTests();
}

}  // namespace
}  // namespace tessavel
