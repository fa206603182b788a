/*
 * Tests the nrbf writer and reader in two ways. CheckFixture compares written bytes with a stored
 * file and then reads that file, so a mistake that writer and reader share still shows. RoundTrip
 * writes a value, reads it back and leaves the comparison to its caller, which lets the float test
 * look at single bits where equality would mislead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <unordered_map>
#include <iterator>

#include "FixtureRecords.h"

namespace tessavel {
namespace {

using namespace fixtures;

// A file that cannot be opened gives an empty vector, because the stream iterator starts at its
// end; CheckFixture turns that into a failure.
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
    // A failed read returns a default T. That may equal what the caller expects, as with the empty
    // roots below, so the EXPECT above is what records the failure.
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
    // Not fatal, so a byte difference still lets the reader be checked against the stored file.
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

namespace tessavel {
namespace {

using namespace fixtures;

// Shapes the fixtures leave out: long null runs, nullable elements, struct and enum dictionary
// values, booleans in a list, lists of dictionaries, unordered maps.
struct FxOdd {
    std::vector<bool> Flags;
    nrbf::Array<std::optional<std::string>> Sparse;
    std::vector<std::optional<FxOwned>> MaybeOwned;
    std::map<std::string, FxPair> PairByName;
    std::map<std::int64_t, FxKind> KindById;
    std::unordered_map<std::int32_t, std::int32_t> Unordered;
    std::vector<std::map<std::int32_t, std::string>> Maps;
    nrbf::Array<std::uint8_t> Blob;
    // Left unset by the test: it must come back as nullopt, which does not compare equal to an
    // empty list.
    std::optional<std::vector<std::string>> NoList;
    bool operator==(const FxOdd&) const = default;
    static constexpr auto NrbfLayout() {
        using O = FxOdd;
        // Ties each name to its field, in declaration order; a field added to the struct needs an
        // entry here to be covered.
        return nrbf::Class<O>("FxOdd", nrbf::Member("Flags", &O::Flags), nrbf::Member("Sparse", &O::Sparse),
                              nrbf::Member("MaybeOwned", &O::MaybeOwned), nrbf::Member("PairByName", &O::PairByName),
                              nrbf::Member("KindById", &O::KindById), nrbf::Member("Unordered", &O::Unordered),
                              nrbf::Member("Maps", &O::Maps), nrbf::Member("Blob", &O::Blob),
                              nrbf::Member("NoList", &O::NoList));
    }
};

TEST(NrbfRoundTrip, EveryOtherShape) {
    FxOdd odd;
    odd.Flags = {true, false, true, true, false};
    odd.Sparse.resize(300);
    // The string lands at index 300, after 300 empty entries, and the next resize leaves nine more
    // behind it, so one null run ends at a value and another at the end of the array.
    odd.Sparse.push_back("after a long run");
    odd.Sparse.resize(310);
    odd.MaybeOwned = {FxOwned{1, 2}, std::nullopt, FxOwned{3, 4}};
    odd.PairByName = {{"", {1, 2}}, {"z", {-3, 4}}};
    // 1LL << 40 does not fit in 32 bits, so a shortened key would break the comparison.
    odd.KindById = {{-5, FxKind::Unknown}, {1LL << 40, FxKind::Gold}};
    odd.Unordered = {{1, 10}, {2, 20}, {3, 30}};
    odd.Maps = {{{1, "one"}}, {}, {{2, "two"}, {3, "three"}}};
    odd.Blob = {0, 255, 128};
    FxOdd back = RoundTrip(odd);
    EXPECT_TRUE(back == odd);
}

TEST(NrbfRoundTrip, FloatBitsSurvive) {
    FxSettings s = MakeSettings();
    // NaN is unequal to itself and -0.0 equals 0.0, so comparing whole records would fail on the
    // first and miss a lost sign on the second.
    s.F32 = std::numeric_limits<float>::quiet_NaN();
    s.F64 = -0.0;
    FxSettings back = RoundTrip(s);
    EXPECT_TRUE(std::isnan(back.F32));
    EXPECT_TRUE(std::signbit(back.F64));
}

TEST(NrbfRoundTrip, LargeBoard) {
    FxBoard board = MakeBoard(2000);
    FxBoard back = RoundTrip(board);
    EXPECT_EQ(back.PieceDataMap->size(), 2000u);
    EXPECT_TRUE(back == board);
}

TEST(NrbfRoundTrip, EmptyAndNullRoots) {
    EXPECT_TRUE(RoundTrip(FxInts{}).empty());
    EXPECT_TRUE(RoundTrip(FxCombos{}).empty());
    EXPECT_TRUE(RoundTrip(FxPlayer{}) == FxPlayer{});
    EXPECT_TRUE(RoundTrip(FxTable{}) == FxTable{});
}

}  // namespace
}  // namespace tessavel
