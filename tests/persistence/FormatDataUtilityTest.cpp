// Records to JSON and back through both serializer pairs.
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "persistence/FileTestSupport.h"
#include "persistence/FormatDataUtility.h"
#include "persistence/RecordJson.h"
#include "base/nrbf/FixtureRecords.h"

namespace {

using tessavel::FormatDataUtility;
using tessavel::testing::LogCapture;
using namespace tessavel::fixtures;
namespace nrbf = tessavel::nrbf;
namespace recordjson = tessavel::recordjson;

// Sends one record through both serializer pairs, which must agree on the text to the last
// character. T cannot be deduced from JSON, so the way back names it, and T needs an operator==
// for the comparison. A failed ASSERT leaves only this function, so the caller still goes on to
// its next record.
template <class T>
void RoundTrips(const T& value) {
    const std::string main = FormatDataUtility::ConvertDataToJsonInMain(value);
    const std::string sub = FormatDataUtility::ConvertDataToJsonInSub(value);
    EXPECT_EQ(main, sub);
    auto fromMain = FormatDataUtility::ConvertJsonToDataInMain<T>(main);
    auto fromSub = FormatDataUtility::ConvertJsonToDataInSub<T>(sub);
    ASSERT_TRUE(fromMain);
    ASSERT_TRUE(fromSub);
    EXPECT_EQ(*fromMain, value);
    EXPECT_EQ(*fromSub, value);
}

TEST(FormatDataUtilityTest, RecordsRoundTrip) {
    RoundTrips(MakePlayer());
    RoundTrips(MakeFreshPlayer());
    RoundTrips(MakeSettings());
    RoundTrips(MakeTable());
    RoundTrips(MakeBoard(12));
    RoundTrips(MakeConfig());
    RoundTrips(MakeLevels());
    RoundTrips(MakeDifficulties());
    RoundTrips(MakeCombos());
}

TEST(FormatDataUtilityTest, TextIsCompactWithTheDeclaredNames) {
    FxTable t = MakeTable();
    // Parsing makes the members easy to look up but loses their order, as this JSON type sorts its
    // keys. Line breaks and order are therefore checked on the raw text.
    const auto json = nlohmann::json::parse(FormatDataUtility::ConvertDataToJsonInMain(t));
    EXPECT_EQ(FormatDataUtility::ConvertDataToJsonInMain(t).find('\n'), std::string::npos);
    EXPECT_EQ(json["MainKey"], 42);
    EXPECT_EQ(json["Label"]["x"], "left");
    EXPECT_EQ(json["KindList"], nlohmann::json({5, 0, 1}));  // enums as numbers
    EXPECT_EQ(json["ByKind"]["1"], 10);                      // keys as text
    // A missing text keeps its place in the list as null, so the entries after it do not move up.
    EXPECT_TRUE(json["Names"][1].is_null());
    EXPECT_TRUE(json["NoArray"].is_null());
    EXPECT_EQ(json["Nested"], nlohmann::json::parse("[[1],[],[2,3]]"));

    // Members in declaration order.
    EXPECT_EQ(FormatDataUtility::ConvertDataToJsonInMain(MakePlayer())
                  .rfind(R"({"NewPlayer":false,"UserName":"Puzzler",)", 0),
              0u);
    // Floats as their shortest text, not their binary expansion.
    FxPlayer p = MakePlayer();
    p.Volume = 0.1f;
    // Widened to double, 0.1f would print as 0.10000000149011612. The comma in the searched text
    // makes sure the number ends right after 0.1.
    EXPECT_NE(FormatDataUtility::ConvertDataToJsonInMain(p).find("\"Volume\":0.1,"), std::string::npos);
    RoundTrips(p);

    const auto settings = nlohmann::json::parse(FormatDataUtility::ConvertDataToJsonInSub(MakeSettings()));
    // A date drops the trailing zeros of its fraction, giving .25, while a span below writes all
    // seven digits.
    EXPECT_EQ(settings["When"], "2026-03-05T14:07:09.25Z");
    EXPECT_EQ(settings["Span"], "00:00:01.5000000");
    // The value is above 9223372036854775807, so a path through a signed 64-bit number would spoil
    // it.
    EXPECT_EQ(settings["U64"], 18000000000000000000u);
}

TEST(FormatDataUtilityTest, DatesAndSpans) {
    struct DateCase {
        std::uint64_t data;
        const char* text;
    };
    // Bit 62 marks a UTC time and appears as the "Z"; the bits below it count ticks of 100
    // nanoseconds from year 1. Without the mark the text has no suffix, and reading must restore
    // the mark exactly.
    const std::uint64_t utc = std::uint64_t{1} << 62;
    const std::vector<DateCase> dates = {
        {0, "0001-01-01T00:00:00"},
        {621355968000000000u | utc, "1970-01-01T00:00:00Z"},
        {630873792000000001u, "2000-02-29T00:00:00.0000001"},
        {3155378975999999999u | utc, "9999-12-31T23:59:59.9999999Z"},
    };
    for (const auto& c : dates) {
        EXPECT_EQ(recordjson::DateTimeToText(nrbf::DateTime{c.data}), c.text);
        EXPECT_EQ(recordjson::DateTimeFromText(c.text).data, c.data) << c.text;
    }
    struct SpanCase {
        std::int64_t ticks;
        const char* text;
    };
    // A day is 86400 seconds and 3661 seconds are 01:01:01, so with one extra tick the third row
    // reads "1.01:01:01.0000001". INT64_MIN has no positive counterpart, so its text cannot come
    // from simply negating the ticks.
    const std::vector<SpanCase> spans = {
        {0, "00:00:00"},
        {-15000000, "-00:00:01.5000000"},
        {(86400LL + 3661) * 10000000 + 1, "1.01:01:01.0000001"},
        {INT64_MAX, "10675199.02:48:05.4775807"},
        {INT64_MIN, "-10675199.02:48:05.4775808"},
    };
    for (const auto& c : spans) {
        EXPECT_EQ(recordjson::TimeSpanToText(nrbf::TimeSpan{c.ticks}), c.text);
        EXPECT_EQ(recordjson::TimeSpanFromText(c.text).ticks, c.ticks) << c.text;
    }
    // 2001 has no 29 February, an eighth fraction digit is finer than a tick, and an offset other
    // than "Z" is refused, not converted.
    for (const char* bad : {"2001-02-29T00:00:00", "2000-13-01T00:00:00", "2000-01-01", "2000-01-01T24:00:00",
                            "2000-01-01T00:00:00.12345678", "2000-01-01T00:00:00+01:00"})
        EXPECT_THROW(recordjson::DateTimeFromText(bad), tessavel::RecordJsonError) << bad;
    // The first text is one tick past INT64_MAX and must fail instead of wrapping to a negative
    // span.
    for (const char* bad : {"10675199.02:48:05.4775808", "1:00:00", "00:60:00", "x.00:00:00", ""})
        EXPECT_THROW(recordjson::TimeSpanFromText(bad), tessavel::RecordJsonError) << bad;
}

TEST(FormatDataUtilityTest, MissingAndNullMembersKeepTheirDefaults) {
    // A null leaves DeviceId at its empty text instead of failing, NewPlayer is absent and stays
    // true, and the unknown member is skipped.
    auto p = FormatDataUtility::ConvertJsonToDataInMain<FxPlayer>(
        R"({"LoginType":3,"UserName":null,"DeviceId":null,"Unknown":[1,2]})");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->LoginType, 3);
    EXPECT_FALSE(p->UserName);
    EXPECT_EQ(p->DeviceId, "");
    EXPECT_TRUE(p->NewPlayer);
}

TEST(FormatDataUtilityTest, BadTextIsNullAndLogged) {
    LogCapture log;
    const std::vector<std::string> bad = {
        "not json",
        "",
        "[1,2]",                                 // not an object
        R"({"LoginType":"three"})",              // wrong kind
        R"({"LoginType":2147483648})",           // beyond int32
        R"({"ItemMap":{"x":1}})",                // key is no number
        R"({"HeadOwnList":[{"EndTime":1.5}]})",  // fraction in an integer
        R"({"NewPlayer":1})",
    };
    for (const std::string& text : bad) {
        SCOPED_TRACE(text);
        // Each text has to log its own failure; an earlier message must not count for it.
        log.Clear();
        EXPECT_FALSE(FormatDataUtility::ConvertJsonToDataInSub<FxPlayer>(text));
        EXPECT_TRUE(log.HasError("JSON 解析失败: "));
    }
    // 256 is one above what eight bits hold, and a narrowing cast would have stored 0.
    EXPECT_FALSE(FormatDataUtility::ConvertJsonToDataInMain<FxSettings>(R"({"U8":256})"));
    EXPECT_FALSE(FormatDataUtility::ConvertJsonToDataInMain<FxSettings>(R"({"U32":-1})"));
    EXPECT_FALSE(FormatDataUtility::ConvertJsonToDataInMain<FxSettings>(R"({"When":"yesterday"})"));
    // 1e300 is a valid double but no float, so it is refused here yet accepted for F64 below.
    EXPECT_FALSE(FormatDataUtility::ConvertJsonToDataInMain<FxSettings>(R"({"F32":1e300})"));
    EXPECT_FALSE(FormatDataUtility::ConvertJsonToDataInMain<FxSettings>(R"({"F32":-3.5e38})"));
    // The largest float's own text reads back as that float.
    auto largest = FormatDataUtility::ConvertJsonToDataInMain<FxSettings>(R"({"F32":3.4028235e38,"F64":1e300})");
    ASSERT_TRUE(largest);
    EXPECT_EQ(largest->F32, std::numeric_limits<float>::max());
    EXPECT_EQ(largest->F64, 1e300);
}

TEST(FormatDataUtilityTest, BothPairsConvertAtOnce) {
    const FxBoard board = MakeBoard(40);
    const FxPlayer player = MakePlayer();
    // Both expected texts are made before the worker starts, so the threads only read them.
    const std::string boardJson = FormatDataUtility::ConvertDataToJsonInSub(board);
    const std::string playerJson = FormatDataUtility::ConvertDataToJsonInMain(player);
    // Written by the worker alone and read after the join, so it needs no lock. After the first
    // mismatch the && stops further conversions.
    bool subOk = true;
    std::thread worker([&] {
        for (int i = 0; i < 200; ++i)
            subOk = subOk && FormatDataUtility::ConvertDataToJsonInSub(board) == boardJson;
    });
    bool mainOk = true;
    for (int i = 0; i < 200; ++i)
        mainOk = mainOk && FormatDataUtility::ConvertDataToJsonInMain(player) == playerJson;
    worker.join();
    EXPECT_TRUE(subOk);
    EXPECT_TRUE(mainOk);
}

}  // namespace

namespace {

// A record that holds a graph: owned slots in their list's places, references as those places.
TEST(FormatDataUtilityTest, AGraphWritesReferencesAsPlacesAndReadsThemBack) {
    // Six slots give the places 0 to 5; a reference is written as the path to its slot in the
    // list.
    const FxRing ring = MakeRing(6);
    const recordjson::Json json = recordjson::ToJson(ring);
    EXPECT_EQ(json["CurSlot"], "/MapSlotData/4");
    EXPECT_EQ(json["LastSlot"], "/MapSlotData/1");
    EXPECT_EQ(json["MapSlotData"][0].find("$type"), json["MapSlotData"][0].end());  // the declared class
    EXPECT_EQ(json["MapSlotData"][1]["$type"], "FxRewardSlot");
    EXPECT_EQ(json["MapSlotData"][2]["LastData"], "/MapSlotData/1");
    // The last slot leads back to the first. Written as a nested record instead of a place, the
    // ring would never end.
    EXPECT_EQ(json["MapSlotData"][5]["NextSlot"], "/MapSlotData/0");

    const std::string text = FormatDataUtility::ConvertDataToJsonInSub(ring);
    auto back = FormatDataUtility::ConvertJsonToDataInMain<FxRing>(text);
    ASSERT_TRUE(back);
    // The two rings hold different addresses, so they are compared by description.
    EXPECT_EQ(DescribeRing(*back), DescribeRing(ring));
    // The reference must be the very slot the new list owns, not an equal copy, or a change
    // through one would not show in the other.
    EXPECT_EQ(back->CurSlot, (*back->MapSlotData)[4].get());
    EXPECT_EQ(FormatDataUtility::ConvertDataToJsonInMain(*back), text);

    auto empty = FormatDataUtility::ConvertJsonToDataInMain<FxRing>(FormatDataUtility::ConvertDataToJsonInMain(FxRing{}));
    ASSERT_TRUE(empty);
    // A list that was null comes back as null and not as an empty list.
    EXPECT_FALSE(empty->MapSlotData);
    EXPECT_EQ(empty->CurSlot, nullptr);
}

TEST(FormatDataUtilityTest, AGraphWithBrokenPlacesIsRefused) {
    struct Case {
        const char* name;
        const char* path;  // a member of the ring's JSON
        recordjson::Json value;
    };
    // Each row spoils one member of an otherwise good ring. Place 9 lies past the last slot, 5,
    // and "/DiceCount" exists but holds no record.
    const std::vector<Case> cases = {
        {"a place that holds no record", "/CurSlot", "/MapSlotData/9"},
        {"a place that is not a record", "/CurSlot", "/DiceCount"},
        {"a place given as a number", "/LastSlot", 1},
        {"a class the base does not list", "/MapSlotData/1/$type", "FxPrisonSlot"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each row, so the refusal can come only from that row's change.
        recordjson::Json json = recordjson::ToJson(MakeRing(6));
        json[recordjson::Json::json_pointer(c.path)] = c.value;
        FxRing read;
        EXPECT_THROW(recordjson::FromJson(json, read), tessavel::RecordJsonError);
    }
    // A reference to a record the ring does not hold cannot be written either.
    FxRing stray = MakeRing(5);
    FxSlot outside;
    // CurSlot points without owning, so it can name a slot outside the list; such a slot has no
    // place to write.
    stray.CurSlot = &outside;
    EXPECT_THROW(recordjson::ToJson(stray), tessavel::RecordJsonError);
}

}  // namespace
