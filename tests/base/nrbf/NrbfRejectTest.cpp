/*
 * Feeds the reader damaged, foreign and oversized streams and checks which error code comes back,
 * then checks which differences it has to accept. Most inputs start from a fixture or a freshly
 * written record and are changed by a patch of a few bytes, so that one rule is broken at a time.
 * Small record types reuse the fixtures' class names with other members, which stands for builds
 * that disagree about a class. The read step is wrapped in a function per case, so one table can
 * mix target types and limits.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "FixtureRecords.h"
#include "TestBytes.h"

namespace tessavel {
namespace {

using namespace fixtures;
using nrbf::ErrorCode;
using testing::Bytes;
using testing::Patch;
using testing::Ref;
using testing::Text;

// A missing file gives an empty vector, which the reader would report as Truncated.
std::vector<std::uint8_t> Fixture(const std::string& name) {
    std::ifstream in(std::string(TESSAVEL_TEST_DATA_DIR) + "/fixtures/" + name + ".bin", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

template <class T>
std::vector<std::uint8_t> Written(const T& value) {
    auto bytes = nrbf::Write(value);
    EXPECT_TRUE(bytes.ok());
    return bytes.ok() ? *bytes : std::vector<std::uint8_t>{};
}

struct FxTree {
    std::int32_t Value = 0;
    // A vector may be declared with a type that is still incomplete, which lets the record hold
    // children of its own class by value.
    std::vector<FxTree> Children;
    bool operator==(const FxTree&) const = default;
    static constexpr auto NrbfLayout() {
        return nrbf::Class<FxTree>("FxTree", nrbf::Member("Value", &FxTree::Value),
                                   nrbf::Member("Children", &FxTree::Children));
    }
};

// The same class names as the fixtures with other member lists, as another build would declare them.
struct OwnedNarrow {
    std::int32_t HeadFrameId = 0;
    // The stream records EndTime as Int64. Reading it into 32 bits is refused with TypeMismatch
    // even when the number would fit, as the 2 in the test does.
    std::int32_t EndTime = 0;
    static constexpr auto NrbfLayout() {
        return nrbf::Class<OwnedNarrow>("FxOwned", nrbf::Member("HeadFrameId", &OwnedNarrow::HeadFrameId),
                                        nrbf::Member("EndTime", &OwnedNarrow::EndTime));
    }
};

struct OwnedLater {
    std::int32_t HeadFrameId = 0;
    std::int64_t EndTime = 0;
    // A default that isn't zero, so a test can tell "left alone" from "set to zero".
    std::int32_t Added = 77;
    static constexpr auto NrbfLayout() {
        return nrbf::Class<OwnedLater>("FxOwned", nrbf::Member("HeadFrameId", &OwnedLater::HeadFrameId),
                                       nrbf::Member("EndTime", &OwnedLater::EndTime),
                                       nrbf::Member("Added", &OwnedLater::Added));
    }
};

// Leaves out Ios, whose value is a record. An undeclared object is refused as ForeignClass, unlike
// the undeclared primitives and string that PlayerStrict drops.
struct ConfigAndroidOnly {
    std::optional<FxPlatform> Android;
    static constexpr auto NrbfLayout() {
        return nrbf::Class<ConfigAndroidOnly>("FxConfig", nrbf::Member("Android", &ConfigAndroidOnly::Android));
    }
};

// Plain members where the stream holds nulls; the primitives and the Motto string are not declared.
struct PlayerStrict {
    // The starting values differ from what the reader should leave behind, so a member it skipped
    // would show up in the test.
    bool NewPlayer = false;
    std::string UserName = "unset";
    std::map<std::int32_t, std::int32_t> ItemMap{{1, 1}};
    FxRating EvaluationData{true, {}, 5};
    std::vector<FxOwned> HeadFrameOwnList{{1, 1}};
    std::vector<FxOwned> HeadOwnList{{1, 1}};
    FxKind Kind = FxKind::Unknown;
    std::string DeviceId = "unset";
    static constexpr auto NrbfLayout() {
        using P = PlayerStrict;
        return nrbf::Class<P>("FxPlayer", nrbf::Member("NewPlayer", &P::NewPlayer),
                              nrbf::Member("UserName", &P::UserName), nrbf::Member("ItemMap", &P::ItemMap),
                              nrbf::Member("EvaluationData", &P::EvaluationData),
                              nrbf::Member("HeadFrameOwnList", &P::HeadFrameOwnList),
                              nrbf::Member("HeadOwnList", &P::HeadOwnList), nrbf::Member("Kind", &P::Kind),
                              nrbf::Member("DeviceId", &P::DeviceId));
    }
};

// Builds depth nodes in a single line: Chain(3) holds 0, whose child is 1, whose child is 2.
FxTree Chain(int depth) {
    FxTree root{0, {}};
    FxTree* at = &root;
    for (int i = 1; i < depth; ++i) {
        at->Children.push_back(FxTree{i, {}});
        // The pointer stays valid because each vector gets exactly one entry and is never grown
        // again.
        at = &at->Children.back();
    }
    return root;
}

TEST(NrbfReject, EveryTruncationIsReported) {
    std::vector<std::uint8_t> board = Fixture("board");
    ASSERT_FALSE(board.empty());
    // Covers each proper prefix, from no bytes at all to all but the last. The full stream is left
    // out, as it is valid.
    for (std::size_t n = 0; n < board.size(); ++n) {
        std::vector<std::uint8_t> cut(board.begin(), board.begin() + static_cast<std::ptrdiff_t>(n));
        // The board is made on the heap and lives until the end of this statement, which is long
        // enough because only the error is kept.
        nrbf::Error error = nrbf::ReadInto(cut, *std::make_unique<FxBoard>());
        ASSERT_EQ(error.code, ErrorCode::Truncated) << "prefix of " << n << " bytes: " << error.ToString();
    }
}

struct DamageCase {
    const char* name;
    std::function<std::vector<std::uint8_t>()> make;
    std::function<nrbf::Error(const std::vector<std::uint8_t>&)> read;
    ErrorCode expected;
};

// Hides the target type behind one signature, so cases for different records fit in the same
// table.
template <class T>
std::function<nrbf::Error(const std::vector<std::uint8_t>&)> As() {
    return [](const std::vector<std::uint8_t>& bytes) {
        T value{};
        return nrbf::ReadInto(bytes, value);
    };
}

std::vector<std::uint8_t> PatchedConfig(const std::vector<std::uint8_t>& from, const std::vector<std::uint8_t>& to) {
    std::vector<std::uint8_t> bytes = Fixture("config");
    // Fails the test when the pattern isn't in the fixture. Otherwise an unchanged stream would be
    // read and the case would test nothing.
    EXPECT_TRUE(Patch(bytes, from, to));
    return bytes;
}

TEST(NrbfReject, DamagedAndForeignStreams) {
    const std::vector<DamageCase> cases = {
        {"empty input", [] { return std::vector<std::uint8_t>{}; }, As<FxConfig>(), ErrorCode::Truncated},
        {"not a stream", [] { return Text("{\"Android\":null}"); }, As<FxConfig>(), ErrorCode::Malformed},
        {"data after the end",
         [] {
             auto b = Fixture("config");
             // The stream already ended with its MessageEnd record, so even a single zero byte
             // after it counts as trailing data.
             b.push_back(0);
             return b;
         },
         As<FxConfig>(), ErrorCode::TrailingData},
        {"other library", [] { return PatchedConfig(Text("Assembly-CSharp,"), Text("Assembly-CSharq,")); },
         As<FxConfig>(), ErrorCode::ForeignLibrary},
        {"reference to a missing object", [] { return PatchedConfig(Ref(3), Ref(99)); }, As<FxConfig>(),
         ErrorCode::DanglingReference},
        {"two objects with one id",
         [] { return PatchedConfig(Bytes{}.u8(1).i32(4).i32(3).data, Bytes{}.u8(1).i32(3).i32(3).data); },
         As<FxConfig>(), ErrorCode::DuplicateId},
        {"metadata of an object not read yet",
         [] { return PatchedConfig(Bytes{}.u8(1).i32(4).i32(3).data, Bytes{}.u8(1).i32(4).i32(9).data); },
         As<FxConfig>(), ErrorCode::Malformed},
        {"newer format version",
         [] {
             auto b = Fixture("config");
             // The header is a type byte, two 4-byte ids and then the major version, so offset 1 +
             // 4 + 4 = 9 is the low byte of that version. It changes from 1 to 2.
             b[9] = 2;
             return b;
         },
         As<FxConfig>(), ErrorCode::Unsupported},
        {"class record without member types",
         [] { return PatchedConfig(Bytes{}.u8(5).i32(1).data, Bytes{}.u8(3).i32(1).data); }, As<FxConfig>(),
         ErrorCode::Unsupported},
        {"remoting call record",
         [] { return PatchedConfig(Bytes{}.u8(5).i32(1).data, Bytes{}.u8(21).i32(1).data); }, As<FxConfig>(),
         ErrorCode::Malformed},
        {"another record of the game", [] { return Fixture("config"); }, As<FxPlayer>(), ErrorCode::OtherRecordType},
        {"a list where a record is asked for", [] { return Fixture("levels"); }, As<FxConfig>(),
         ErrorCode::OtherRecordType},
        {"foreign root class",
         [] {
             // A complete stream with a header, one class with one string member and an end
             // record. Only the class name is wrong, so the refusal can't come from the layout.
             Bytes b;
             b.header().u8(4).i32(1).str("System.Data.DataSet").i32(1).str("XmlSchema").u8(1);
             b.u8(6).i32(2).str("<xs:schema/>").u8(11);
             return b.data;
         },
         As<FxConfig>(), ErrorCode::ForeignClass},
        {"foreign class behind a declared member",
         [] {
             auto b = Fixture("config");
             // The first two hits are the type names of the members Android and Ios. Changing one
             // of those would damage the declaration and not the record.
             std::size_t at = testing::Find(b, Text("FxPlatform"));
             at = testing::Find(b, Text("FxPlatform"), at + 1);
             at = testing::Find(b, Text("FxPlatform"), at + 1);  // the record's own name
             // FxPlatform has ten letters, so index 9 is the last one and the length prefix stays
             // right.
             b[at + 9] = 'X';
             return b;
         },
         As<FxConfig>(), ErrorCode::ForeignClass},
        {"member recorded with another type", [] { return Written(FxOwned{1, 2}); }, As<OwnedNarrow>(),
         ErrorCode::TypeMismatch},
        {"undeclared member holding an object", [] { return Fixture("config"); }, As<ConfigAndroidOnly>(),
         ErrorCode::ForeignClass},
        {"list longer than its array",
         [] {
             auto b = Fixture("ints");
             // The patched bytes are the reference to array 2 followed by the list's size. Nine
             // entries fit in an array of 16, and 17 is one past it.
             EXPECT_TRUE(Patch(b, Bytes{}.u8(9).i32(2).i32(9).data, Bytes{}.u8(9).i32(2).i32(17).data));
             return b;
         },
         As<FxInts>(), ErrorCode::Malformed},
        {"null run beyond its array",
         [] {
             auto b = Written(std::vector<std::optional<std::string>>{"a", std::nullopt});
             // The array has four places: "a" and a run of three nulls, stored as record type 13
             // and a count. With a count of 4 the run would need 1 + 4 = 5 places.
             EXPECT_TRUE(Patch(b, {13, 3}, {13, 4}));
             return b;
         },
         As<std::vector<std::optional<std::string>>>(), ErrorCode::Malformed},
        {"a key twice",
         [] {
             // The keys have distinctive bytes, so the patch can't hit a count, an id or a value
             // by chance.
             auto b = Written(std::map<std::int32_t, std::int32_t>{{0x11223344, 1}, {0x55667788, 2}});
             EXPECT_TRUE(Patch(b, Bytes{}.i32(0x55667788).data, Bytes{}.i32(0x11223344).data));
             return b;
         },
         As<std::map<std::int32_t, std::int32_t>>(), ErrorCode::DuplicateKey},
        {"object the root does not reach",
         [] {
             auto b = Written(FxOwned{1, 2});
             // Removes the final MessageEnd byte so that another object can be added before a new
             // one. The string with id 9 is well formed, but no member refers to it.
             b.pop_back();
             Bytes extra;
             extra.u8(6).i32(9).str("stowaway").u8(11);
             b.insert(b.end(), extra.data.begin(), extra.data.end());
             return b;
         },
         As<FxOwned>(), ErrorCode::Unreferenced},
        {"a child that is its own ancestor",
         [] {
             // Root 1 -> list 3 -> array 4 -> child 5; the child's reference is bent back to the root.
             auto b = Written(FxTree{1, {FxTree{2, {}}}});
             // The new reference leads to an object that exists and has the right class, so only
             // following the ownership path shows that the root would contain itself.
             EXPECT_TRUE(Patch(b, Ref(5), Ref(1)));
             return b;
         },
         As<FxTree>(), ErrorCode::Cycle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bytes = c.make();
        nrbf::Error error = c.read(bytes);
        EXPECT_EQ(error.code, c.expected) << error.ToString();
        // Each refusal except a truncation has to carry a message as well as its code.
        EXPECT_FALSE(error.message.empty() && c.expected != ErrorCode::Truncated);
    }
}

TEST(NrbfReject, ErrorsNameWhatWasFound) {
    auto bytes = Fixture("config");
    std::size_t at = testing::Find(bytes, Text("FxPlatform"));
    at = testing::Find(bytes, Text("FxPlatform"), at + 1);
    at = testing::Find(bytes, Text("FxPlatform"), at + 1);
    // Index 9 is the last letter of the record's own name, so the text to be reported is
    // FxPlatforX.
    bytes[at + 9] = 'X';
    FxConfig config;
    nrbf::Error error = nrbf::ReadInto(bytes, config);
    EXPECT_NE(error.ToString().find("'FxPlatforX' where 'FxPlatform' is declared"), std::string::npos)
        << error.ToString();
    EXPECT_EQ(error.offset, at - 6);  // the record starts with its type byte, id and name length
}

// Takes a plain function pointer, to which the lambdas without captures convert. Null means that
// the default limits apply.
template <class T>
std::function<nrbf::Error(const std::vector<std::uint8_t>&)> Limited(void (*change)(nrbf::ReadLimits&)) {
    return [change](const std::vector<std::uint8_t>& bytes) {
        nrbf::ReadLimits limits;
        if (change) change(limits);
        T value{};
        return nrbf::ReadInto(bytes, value, limits);
    };
}

// One long string referenced from every element of an array.
std::vector<std::uint8_t> SharedStringBomb() {
    // The array has 1000 entries: the first holds the string as object 2 and the other 999 refer
    // to it with 5 bytes each. The stream is about 69 KB, yet copying the text into each entry
    // would take 65,536,000 bytes.
    Bytes b;
    b.header().u8(17).i32(1).i32(1000);
    b.u8(6).i32(2).str(std::string(64 * 1024, 'x'));
    for (int i = 1; i < 1000; ++i) b.u8(9).i32(2);
    b.u8(11);
    return b.data;
}

TEST(NrbfReject, OversizedStreams) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::function<nrbf::Error(const std::vector<std::uint8_t>&)> read;
    };
    // Each case lowers one limit below what its stream needs, except the last two, which have to
    // be stopped by the defaults.
    const std::vector<Case> cases = {
        {"whole stream", Fixture("board"), Limited<FxBoard>([](auto& l) { l.maxBytes = 1000; })},
        {"array length", Fixture("ints"), Limited<FxInts>([](auto& l) { l.maxArrayLength = 8; })},
        {"string length", Fixture("config"), Limited<FxConfig>([](auto& l) { l.maxStringBytes = 16; })},
        {"object count", Fixture("board"), Limited<FxBoard>([](auto& l) { l.maxObjects = 40; })},
        {"members of a class", Fixture("player"), Limited<FxPlayer>([](auto& l) { l.maxMembers = 12; })},
        {"values bound", Fixture("board"), Limited<FxBoard>([](auto& l) { l.maxElements = 100; })},
        {"nesting", Written(Chain(100)), Limited<FxTree>(nullptr)},
        {"a string shared a thousand times", SharedStringBomb(), Limited<nrbf::Array<std::string>>(nullptr)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        nrbf::Error error = c.read(c.bytes);
        EXPECT_EQ(error.code, ErrorCode::LimitExceeded) << error.ToString();
    }
    // Within the limits the same chain reads back, and sharing itself is allowed.
    auto shallow = nrbf::Read<FxTree>(Written(Chain(20)));
    ASSERT_TRUE(shallow.ok()) << shallow.error.ToString();
    EXPECT_TRUE(*shallow == Chain(20));
    // Raising maxElements alone is enough to let the same bytes through, so repeated text is
    // charged against that cap. At 8,388,608 it is below the number of text bytes, so the charge
    // is less than one per byte.
    nrbf::ReadLimits roomy;
    roomy.maxElements = 1u << 23;
    auto shared = nrbf::Read<nrbf::Array<std::string>>(SharedStringBomb(), roomy);
    ASSERT_TRUE(shared.ok()) << shared.error.ToString();
    EXPECT_EQ(shared->size(), 1000u);
    EXPECT_EQ(shared->back().size(), 64u * 1024);
}

TEST(NrbfTolerance, NullsReadAsDefaultsAndUndeclaredValuesAreDropped) {
    // The stream holds null for members declared here without optional. They have to become empty
    // or zero, not keep the "unset", 1 and true that the record starts with.
    auto read = nrbf::Read<PlayerStrict>(Fixture("player_fresh"));
    ASSERT_TRUE(read.ok()) << read.error.ToString();
    EXPECT_TRUE(read->NewPlayer);
    EXPECT_EQ(read->UserName, "");
    EXPECT_TRUE(read->ItemMap.empty());
    // The whole nested record is replaced by a default one, so its true and its 5 are both gone.
    EXPECT_FALSE(read->EvaluationData.CanAutoShow);
    EXPECT_EQ(read->EvaluationData.LastShowLoginTime, 0);
    EXPECT_TRUE(read->HeadFrameOwnList.empty());
    EXPECT_TRUE(read->HeadOwnList.empty());
    EXPECT_EQ(read->Kind, FxKind::None);
    EXPECT_EQ(read->DeviceId, "");
}

TEST(NrbfTolerance, MembersAddedOrRemovedBetweenVersions) {
    // Written with two members and read with three: members are matched by name, and one the
    // stream lacks is no error.
    auto older = nrbf::Read<OwnedLater>(Written(FxOwned{5, 6}));
    ASSERT_TRUE(older.ok()) << older.error.ToString();
    EXPECT_EQ(older->HeadFrameId, 5);
    EXPECT_EQ(older->EndTime, 6);
    EXPECT_EQ(older->Added, 77);  // missing from the stream: keeps its default

    // The other direction: the stream has Added, which FxOwned doesn't declare. Its value still
    // has to be read past before it is dropped.
    auto newer = nrbf::Read<FxOwned>(Written(OwnedLater{8, 9, 10}));
    ASSERT_TRUE(newer.ok()) << newer.error.ToString();
    EXPECT_TRUE(*newer == (FxOwned{8, 9}));
}

TEST(NrbfTolerance, InvalidTextIsReplacedNotRejected) {
    // The literal is split after \xFF because a hex escape takes all the hex digits that follow,
    // and the 2 would become part of it.
    auto read = nrbf::Read<FxPlatform>(Written(FxPlatform{"1.\xFF" "2", "\xE4\xB8", false}));
    ASSERT_TRUE(read.ok()) << read.error.ToString();
    EXPECT_EQ(read->Version, "1.\xEF\xBF\xBD" "2");
    // The text ends inside a three-byte character. Each of its two bytes becomes a replacement
    // character of its own, not one for the pair.
    EXPECT_EQ(read->DownloadLink, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace tessavel
