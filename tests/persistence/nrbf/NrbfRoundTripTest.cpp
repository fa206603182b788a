#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "FixtureRecords.h"

namespace tessavel {
namespace {

using namespace fixtures;

std::vector<std::uint8_t> LoadFixture(const std::string& name) {
    std::ifstream in(std::string(TESSAVEL_TEST_DATA_DIR) + "/fixtures/" + name + ".bin", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

template <class T>
T RoundTrip(const T& value) {
    auto bytes = nrbf::Write(value);
    EXPECT_TRUE(bytes.ok()) << bytes.error.ToString();
    auto back = nrbf::Read<T>(*bytes);
    EXPECT_TRUE(back.ok()) << back.error.ToString();
    return back.ok() ? *back : T{};
}

// Each fixture was written by the reference runtime from the same content the Make* function builds:
// our writer must produce the very same bytes, and our reader must load the runtime's bytes.
template <class T>
void CheckFixture(const std::string& name, const T& expected) {
    SCOPED_TRACE(name);
    std::vector<std::uint8_t> fixture = LoadFixture(name);
    ASSERT_FALSE(fixture.empty());
    auto written = nrbf::Write(expected);
    ASSERT_TRUE(written.ok()) << written.error.ToString();
    EXPECT_EQ(*written, fixture);
    auto read = nrbf::Read<T>(fixture);
    ASSERT_TRUE(read.ok()) << read.error.ToString();
    EXPECT_TRUE(*read == expected);
}

TEST(NrbfFixtures, MatchTheRuntimeByteForByte) {
    CheckFixture("player", MakePlayer());
    CheckFixture("player_fresh", MakeFreshPlayer());
    CheckFixture("settings", MakeSettings());
    CheckFixture("board", MakeBoard(12));
    CheckFixture("config", MakeConfig());
    CheckFixture("table", MakeTable());
    CheckFixture("levels", MakeLevels());
    CheckFixture("ints", MakeInts());
    CheckFixture("difficulties", MakeDifficulties());
    CheckFixture("combos", MakeCombos());
}

}  // namespace
}  // namespace tessavel
