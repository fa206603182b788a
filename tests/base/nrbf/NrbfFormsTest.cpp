// Forms other builds and runtimes record the same records in: integer members declared there with
// an enum type, and other versions of the runtime library and of the game's library.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "FixtureRecords.h"
#include "TestBytes.h"

namespace tessavel {
namespace {

using namespace fixtures;
using nrbf::ErrorCode;
using testing::Bytes;

// The baseline names for the tests below. The non-matching library names there are variations on
// these two strings, so changing a version, culture or token here shifts what those rows compare
// against.
constexpr std::string_view kLib = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr std::string_view kCore =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// An integer member that other builds declare with the enum type FxKind.
struct FxCounted {
    std::int32_t Id = 0;
    // No row expects -7, so a read that reports success but leaves the member untouched still
    // fails the comparison.
    std::int32_t Kind = -7;
    static constexpr auto NrbfLayout() {
        // OrEnum adds a second accepted form for reading only. Writing still produces the plain
        // integer, as TheIntegerFormStillReadsAndIsTheOneWritten checks.
        return nrbf::Class<FxCounted>("FxCounted", nrbf::Member("Id", &FxCounted::Id),
                                      nrbf::Member("Kind", &FxCounted::Kind).OrEnum("FxKind"));
    }
};

// The same record declared without the enum form.
struct FxCountedPlain {
    std::int32_t Id = 0;
    std::int32_t Kind = -7;
    static constexpr auto NrbfLayout() {
        // Records under the name FxCounted, not its own type name, so both structs can read the
        // same stream and their written bytes can be compared whole.
        return nrbf::Class<FxCountedPlain>("FxCounted", nrbf::Member("Id", &FxCountedPlain::Id),
                                           nrbf::Member("Kind", &FxCountedPlain::Kind));
    }
};

// One member of a hand-built value record. `value` holds bytes that are already encoded, and
// nothing checks them against `primitive`, so the caller must keep the width in step with the type
// code: four bytes for 8, eight for 9.
struct EnumMember {
    std::string name;
    std::uint8_t primitive;  // type code
    Bytes value;
};

Bytes Int32(std::int32_t v) {
    return Bytes{}.i32(v);
}

// An inline value-type record of class `name` with primitive members, in the game's library (2)
// or, for `system`, in the runtime's.
Bytes ValueRecord(std::string_view name, const std::vector<EnumMember>& members, bool system = false) {
    Bytes b;
    // Record type 5 is a class that names its library, 4 a runtime class that does not. The id -3
    // stays clear of the root record's 1 and the library's 2.
    b.u8(system ? 4 : 5).i32(-3).str(name).i32(static_cast<std::int32_t>(members.size()));
    // The format groups the description by column: all names, then all member kinds (0 is
    // primitive), then all type codes, and the values last. Hence one loop for each column instead
    // of one loop over the members. FxKind with value__ = 5 becomes 5, -3, "FxKind", 1, "value__",
    // 0, 8, 2, 5.
    for (const auto& m : members) b.str(m.name);
    for (std::size_t i = 0; i < members.size(); ++i) b.u8(0);
    for (const auto& m : members) b.u8(m.primitive);
    // Only the type 5 record has a library id field. Writing it for a runtime class would shift
    // the values that follow by four bytes.
    if (!system) b.i32(2);
    for (const auto& m : members) b.data.insert(b.data.end(), m.value.data.begin(), m.value.data.end());
    return b;
}

// FxCounted {Id = 7, Kind recorded as a member of class `memberClass` holding `value`}, the way the
// runtime writes a member of enum type.
std::vector<std::uint8_t> CountedWithEnum(std::string_view memberClass, const Bytes& value) {
    Bytes b;
    b.header().library(2, kLib);
    b.u8(5).i32(1).str("FxCounted").i32(2).str("Id").str("Kind");
    b.u8(0).u8(4);                           // Primitive, Class
    b.u8(8).str(memberClass).i32(2).i32(2);  // Int32; the class in library 2; the record in library 2
    // A primitive member is stored as bare bytes in its place, while the enum member after it is a
    // complete record with its own type byte.
    b.i32(7);
    b.data.insert(b.data.end(), value.data.begin(), value.data.end());
    b.u8(11);
    return b.data;
}

// The cases vary three things: the class the member is declared with, the class of the record
// found there, and that record's shape. The expected codes tell them apart: a wrong declared class
// or a 64-bit value is a TypeMismatch, while a wrong record class or member count is a
// ForeignClass.
TEST(NrbfEnumForm, AnIntegerMemberReadsFromAnEnumRecordOfItsEnumeration) {
    struct Case {
        const char* name;
        std::string memberClass;
        Bytes value;
        ErrorCode expected;
        // Compared only in rows that expect success, so the failing rows leave it out.
        std::int32_t kind = 0;
    };
    const std::vector<Case> cases = {
        {"enum record", "FxKind", ValueRecord("FxKind", {{"value__", 8, Int32(5)}}), ErrorCode::None, 5},
        {"a value no enumerator names", "FxKind", ValueRecord("FxKind", {{"value__", 8, Int32(-123456)}}),
         ErrorCode::None, -123456},
        {"another enumeration", "FxMode", ValueRecord("FxMode", {{"value__", 8, Int32(1)}}),
         ErrorCode::TypeMismatch},
        {"a record of another class than its member names", "FxKind",
         ValueRecord("FxMode", {{"value__", 8, Int32(1)}}), ErrorCode::ForeignClass},
        {"a 64-bit value", "FxKind", ValueRecord("FxKind", {{"value__", 9, Bytes{}.i64(1)}}),
         ErrorCode::TypeMismatch},
        {"a second member", "FxKind",
         ValueRecord("FxKind", {{"value__", 8, Int32(1)}, {"extra", 8, Int32(2)}}), ErrorCode::ForeignClass},
        {"no member", "FxKind", ValueRecord("FxKind", {}), ErrorCode::ForeignClass},
        {"the value under another name", "FxKind", ValueRecord("FxKind", {{"value", 8, Int32(1)}}),
         ErrorCode::Malformed},
        {"a runtime class of that name", "FxKind", ValueRecord("FxKind", {{"value__", 8, Int32(1)}}, true),
         ErrorCode::ForeignClass},
        {"null", "FxKind", Bytes{}.u8(10), ErrorCode::Malformed},
        {"a string", "FxKind", Bytes{}.u8(6).i32(3).str("Gold"), ErrorCode::ForeignClass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh object for each row, so a value read by an earlier row cannot satisfy a later
        // one.
        FxCounted read;
        nrbf::Error error = nrbf::ReadInto(CountedWithEnum(c.memberClass, c.value), read);
        EXPECT_EQ(error.code, c.expected) << error.ToString();
        if (c.expected == ErrorCode::None) {
            EXPECT_EQ(read.Id, 7);
            EXPECT_EQ(read.Kind, c.kind);
        }
    }
}

// The same bytes as the first row of the previous test, which FxCounted reads as 5. The only
// difference in the layouts is OrEnum, so the rejection comes from its absence.
TEST(NrbfEnumForm, OnlyWhereTheLayoutNamesTheEnumeration) {
    auto stream = CountedWithEnum("FxKind", ValueRecord("FxKind", {{"value__", 8, Int32(5)}}));
    FxCountedPlain plain;
    EXPECT_EQ(nrbf::ReadInto(stream, plain).code, ErrorCode::TypeMismatch);
}

TEST(NrbfEnumForm, TheIntegerFormStillReadsAndIsTheOneWritten) {
    auto written = nrbf::Write(FxCounted{7, 5});
    ASSERT_TRUE(written.ok());
    auto plain = nrbf::Write(FxCountedPlain{7, 5});
    ASSERT_TRUE(plain.ok());
    EXPECT_EQ(*written, *plain);
    auto read = nrbf::Read<FxCounted>(*written);
    ASSERT_TRUE(read.ok()) << read.error.ToString();
    EXPECT_EQ(read->Kind, 5);
}

// The same record with the member declared as the enum itself.
struct FxKinded {
    std::int32_t Id = 0;
    FxKind Kind = FxKind::Unknown;
    static constexpr auto NrbfLayout() {
        return nrbf::Class<FxKinded>("FxCounted", nrbf::Member("Id", &FxKinded::Id),
                                     nrbf::Member("Kind", &FxKinded::Kind));
    }
};

// FxKinded needs no OrEnum, since the C++ member type is itself an enum. The recorded 5 arrives as
// FxKind::Hint, and an extra member in the enum record is rejected just as it is for the integer
// member.
TEST(NrbfEnumForm, EnumMembersTakeOnlyTheOneValue) {
    FxKinded read;
    auto single = CountedWithEnum("FxKind", ValueRecord("FxKind", {{"value__", 8, Int32(5)}}));
    // ReadInto returns an error object that converts to true on failure, so ASSERT_FALSE means the
    // read succeeded.
    ASSERT_FALSE(nrbf::ReadInto(single, read)) << "a sound enum record";
    EXPECT_EQ(read.Kind, FxKind::Hint);
    auto two =
        CountedWithEnum("FxKind", ValueRecord("FxKind", {{"value__", 8, Int32(1)}, {"extra", 8, Int32(2)}}));
    EXPECT_EQ(nrbf::ReadInto(two, read).code, ErrorCode::ForeignClass);
}

// ---- Library versions ------------------------------------------------------------------------

std::string WithCore(std::string_view core) {
    return "System.Collections.Generic.List`1[[System.Int32, " + std::string(core) + "]]";
}

TEST(NrbfLibraryVersions, NamesThatDifferOnlyInTheVersionOfOneOfTheTwoLibraries) {
    struct Case {
        std::string recorded;
        std::string declared;
        bool same;
    };
    const std::string lib(kLib);
    const std::vector<Case> cases = {
        {lib, lib, true},
        {"Assembly-CSharp, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null", lib, true},
        {"Assembly-CSharp, Version=65535.65535.65535.65535, Culture=neutral, PublicKeyToken=null", lib, true},
        {"Assembly-CSharp, Version=1.0, Culture=neutral, PublicKeyToken=null", lib, true},
        {"Assembly-CSharp, Version=1.0.7, Culture=neutral, PublicKeyToken=null", lib, true},
        {WithCore("mscorlib, Version=2.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089"),
         WithCore(kCore), true},
        {"System.Collections.Generic.Dictionary`2[[System.String, mscorlib, Version=2.0.0.0, "
         "Culture=neutral, "
         "PublicKeyToken=b77a5c561934e089],[FxOwned, Assembly-CSharp, Version=3.1.0.0, Culture=neutral, "
         "PublicKeyToken=null]]",
         "System.Collections.Generic.Dictionary`2[[System.String, " + std::string(kCore) + "],[FxOwned, " +
             lib + "]]",
         true},
        // Everything but the version must be the same.
        {"Assembly-CSharp, Version=0.0.0.0, Culture=zh-Hant, PublicKeyToken=null", lib, false},
        {"Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=0123456789abcdef", lib, false},
        {"Assembly-CSharp-firstpass, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null", lib, false},
        {"Assembly-CSharp, Culture=neutral, PublicKeyToken=null", lib, false},
        {"Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null, Extra=1", lib, false},
        {"Assembly-CSharp, Version=0.0.0.0", lib, false},
        {WithCore("mscorlib, Version=2.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e088"),
         WithCore(kCore), false},
        {WithCore(
             "System.Private.CoreLib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=7cec85d7bea7798e"),
         WithCore(kCore), false},
        {"System.Collections.Generic.List`1[[System.Int64, " + std::string(kCore) + "]]", WithCore(kCore),
         false},
        // Versions the runtime cannot have written.
        {"Assembly-CSharp, Version=1, Culture=neutral, PublicKeyToken=null", lib, false},
        {"Assembly-CSharp, Version=1.2.3.4.5, Culture=neutral, PublicKeyToken=null", lib, false},
        {"Assembly-CSharp, Version=1.2.3.x, Culture=neutral, PublicKeyToken=null", lib, false},
        {"Assembly-CSharp, Version=123456.0.0.0, Culture=neutral, PublicKeyToken=null", lib, false},
        {"Assembly-CSharp, Version=, Culture=neutral, PublicKeyToken=null", lib, false},
        {"Assembly-CSharp, Version=1..2, Culture=neutral, PublicKeyToken=null", lib, false},
        // Only those two libraries: any other keeps its version.
        {"Other, Version=2.0.0.0, Culture=neutral, PublicKeyToken=null",
         "Other, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recorded);
        EXPECT_EQ(nrbf::SameTypeName(c.recorded, c.declared), c.same);
    }
}

// FxOwned {1001, -1} with its library record named `library`.
std::vector<std::uint8_t> OwnedInLibrary(std::string_view library) {
    Bytes b;
    // The library record has id 2, and the class record below ends its description with the same
    // 2. That link is how the varied name reaches FxOwned.
    b.header().library(2, library);
    b.u8(5).i32(1).str("FxOwned").i32(2).str("HeadFrameId").str("EndTime").u8(0).u8(0).u8(8).u8(9).i32(2);
    b.i32(1001).i64(-1).u8(11);
    return b.data;
}

// List<int> {5} with the runtime library named `core` in the list's type name.
std::vector<std::uint8_t> IntsInCore(std::string_view core) {
    Bytes b;
    // No library record follows the header, because a type 4 class record refers to none. The
    // runtime library's name appears only within the list's type name.
    b.header();
    b.u8(4).i32(1).str(WithCore(core)).i32(3).str("_items").str("_size").str("_version");
    // Kinds first: 7 is a primitive array and the two 0s are primitives. Then one type code for
    // each, where the first 8 is the array's element type.
    b.u8(7).u8(0).u8(0).u8(8).u8(8).u8(8);
    // The _items member is a reference (9) to object 2, which follows after this record. Then come
    // _size 1 and _version 1.
    b.u8(9).i32(2).i32(1).i32(1);
    // The array has four slots but _size is 1, as in a list with spare capacity. The three zeros
    // must not appear in the result, which is why the test expects {5} and not {5, 0, 0, 0}.
    b.u8(15).i32(2).i32(4).u8(8).i32(5).i32(0).i32(0).i32(0);
    b.u8(11);
    return b.data;
}

// The same kind of mismatch gives a different error depending on where the name stands:
// ForeignLibrary when it is in a library record, OtherRecordType when it is part of the root
// list's own type name.
TEST(NrbfLibraryVersions, StreamsOfOtherVersionsRead) {
    struct Case {
        std::string name;
        ErrorCode expected;
    };
    const std::vector<Case> libraries = {
        {std::string(kLib), ErrorCode::None},
        {"Assembly-CSharp, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null", ErrorCode::None},
        {"Assembly-CSharp, Version=10.0.20348.1, Culture=neutral, PublicKeyToken=null", ErrorCode::None},
        {"Assembly-CSharp, Version=1.2.3.4, Culture=en-US, PublicKeyToken=null", ErrorCode::ForeignLibrary},
        {"Assembly-CSharp, Version=1.2.3.4, Culture=neutral, PublicKeyToken=b77a5c561934e089",
         ErrorCode::ForeignLibrary},
        {"Assembly-CSharp-firstpass, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null",
         ErrorCode::ForeignLibrary},
        {"Assembly-CSharp, Version=one, Culture=neutral, PublicKeyToken=null", ErrorCode::ForeignLibrary},
    };
    for (const Case& c : libraries) {
        SCOPED_TRACE(c.name);
        auto read = nrbf::Read<FxOwned>(OwnedInLibrary(c.name));
        EXPECT_EQ(read.error.code, c.expected) << read.error.ToString();
        // Rows that expect an error have no value to compare, so the result is dereferenced only
        // after a successful read.
        if (read.ok()) {
            EXPECT_EQ(*read, (FxOwned{1001, -1}));
        }
    }
    const std::vector<Case> cores = {
        {std::string(kCore), ErrorCode::None},
        {"mscorlib, Version=2.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089", ErrorCode::None},
        {"mscorlib, Version=2.0.5.0, Culture=neutral, PublicKeyToken=b77a5c561934e089", ErrorCode::None},
        {"mscorlib, Version=2.0.0.0, Culture=neutral, PublicKeyToken=7cec85d7bea7798e",
         ErrorCode::OtherRecordType},
        {"System.Private.CoreLib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089",
         ErrorCode::OtherRecordType},
    };
    for (const Case& c : cores) {
        SCOPED_TRACE(c.name);
        auto read = nrbf::Read<std::vector<std::int32_t>>(IntsInCore(c.name));
        EXPECT_EQ(read.error.code, c.expected) << read.error.ToString();
        if (read.ok()) {
            EXPECT_EQ(*read, std::vector<std::int32_t>{5});
        }
    }
}

// Every runtime name in the fixtures (lists, dictionaries, comparers, key-value pairs) as an older
// runtime writes it.
TEST(NrbfLibraryVersions, FixturesWithTheOlderRuntimeLibraryReadTheSame) {
    // Both texts have 25 characters. Strings in the stream carry a length prefix, so a replacement
    // of another length would leave the prefixes wrong and break the stream.
    const std::string from = "mscorlib, Version=4.0.0.0", to = "mscorlib, Version=2.0.0.0";
    // Takes the bytes by value and returns the changed copy. The loop ends because the new text
    // does not contain the old one, so a replaced spot is not matched again.
    auto older = [&](std::vector<std::uint8_t> bytes) {
        std::size_t patched = 0;
        while (testing::Patch(bytes, testing::Text(from), testing::Text(to))) ++patched;
        // Without this check, a fixture that holds no runtime library name would pass unchanged
        // and prove nothing about versions.
        EXPECT_GT(patched, 0u);
        return bytes;
    };
    auto table = nrbf::Read<FxTable>(older(*nrbf::Write(MakeTable())));
    ASSERT_TRUE(table.ok()) << table.error.ToString();
    EXPECT_TRUE(*table == MakeTable());
    auto player = nrbf::Read<FxPlayer>(older(*nrbf::Write(MakePlayer())));
    ASSERT_TRUE(player.ok()) << player.error.ToString();
    EXPECT_TRUE(*player == MakePlayer());
    // MakeBoard is called again with the same argument for the comparison, so it must build equal
    // boards from equal arguments.
    auto board = nrbf::Read<FxBoard>(older(*nrbf::Write(MakeBoard(12))));
    ASSERT_TRUE(board.ok()) << board.error.ToString();
    EXPECT_TRUE(*board == MakeBoard(12));
}

}  // namespace
}  // namespace tessavel
