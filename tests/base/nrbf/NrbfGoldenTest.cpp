#include <gtest/gtest.h>

#include "FixtureRecords.h"
#include "TestBytes.h"

namespace tessavel {
namespace {

using namespace fixtures;
using testing::Bytes;

constexpr std::string_view kGoldenLib = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Expected streams derived by hand from the record layouts of the format: record type byte, object
// id, names as length-prefixed UTF-8, member type bytes then their extra information, values.
TEST(NrbfGolden, SmallRecordMatchesThePublishedLayout) {
    Bytes expected;
    expected.u8(0x00).i32(1).i32(-1).i32(1).i32(0);  // header: root object 1, format 1.0
    expected.u8(0x0C).i32(2).u8(70).raw(kGoldenLib);        // BinaryLibrary 2, the game's library
    expected.u8(0x05).i32(1).u8(7).raw("FxOwned");    // ClassWithMembersAndTypes, object 1
    expected.i32(2).u8(11).raw("HeadFrameId").u8(7).raw("EndTime");
    expected.u8(0x00).u8(0x00);   // both members primitive
    expected.u8(0x08).u8(0x09);   // Int32, Int64
    expected.i32(2);              // in library 2
    expected.i32(1001);           // HeadFrameId
    expected.i64(-1);             // EndTime
    expected.u8(0x0B);            // MessageEnd

    auto written = nrbf::Write(FxOwned{1001, -1});
    ASSERT_TRUE(written.ok()) << written.error.ToString();
    EXPECT_EQ(*written, expected.data);
    auto read = nrbf::Read<FxOwned>(expected.data);
    ASSERT_TRUE(read.ok()) << read.error.ToString();
    EXPECT_EQ(read->HeadFrameId, 1001);
    EXPECT_EQ(read->EndTime, -1);
}

TEST(NrbfGolden, NestedRecordsStringsAndRepeatedClass) {
    Bytes e;
    e.header().library(2, kGoldenLib);
    e.u8(0x05).i32(1).str("FxConfig").i32(2).str("Android").str("Ios");
    e.u8(0x04).u8(0x04);                  // both Class members
    e.str("FxPlatform").i32(2).str("FxPlatform").i32(2);
    e.i32(2);
    e.u8(0x09).i32(3).u8(0x09).i32(4);    // member references, written after the root
    e.u8(0x05).i32(3).str("FxPlatform").i32(3).str("Version").str("DownloadLink").str("Audit");
    e.u8(0x01).u8(0x01).u8(0x00).u8(0x01).i32(2);  // String, String, Primitive Boolean
    e.u8(0x06).i32(5).str("1").u8(0x06).i32(6).str("u").u8(1);
    e.u8(0x01).i32(4).i32(3);             // ClassWithId: object 4 reuses the metadata of object 3
    e.u8(0x06).i32(7).str("2").u8(0x06).i32(8).str("v").u8(0);
    e.u8(0x0B);

    FxConfig config{FxPlatform{"1", "u", true}, FxPlatform{"2", "v", false}};
    auto written = nrbf::Write(config);
    ASSERT_TRUE(written.ok());
    EXPECT_EQ(*written, e.data);
    auto read = nrbf::Read<FxConfig>(e.data);
    ASSERT_TRUE(read.ok()) << read.error.ToString();
    EXPECT_TRUE(*read == config);
}

TEST(NrbfGolden, ListOfIntsIsTheSystemList) {
    const std::string listName =
        "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
        "PublicKeyToken=b77a5c561934e089]]";
    Bytes e;
    e.header();  // no library: nothing from the game is named
    e.u8(0x04).i32(1).str(listName).i32(3).str("_items").str("_size").str("_version");
    e.u8(0x07).u8(0x00).u8(0x00).u8(0x08).u8(0x08).u8(0x08);  // PrimitiveArray Int32, Int32, Int32
    e.u8(0x09).i32(2).i32(1).i32(1);                          // items, size 1, version 1
    e.u8(0x0F).i32(2).i32(4).u8(0x08).i32(5).i32(0).i32(0).i32(0);  // capacity 4 as after one Add
    e.u8(0x0B);

    auto written = nrbf::Write(std::vector<std::int32_t>{5});
    ASSERT_TRUE(written.ok());
    EXPECT_EQ(*written, e.data);
    auto read = nrbf::Read<std::vector<std::int32_t>>(e.data);
    ASSERT_TRUE(read.ok()) << read.error.ToString();
    EXPECT_EQ(*read, std::vector<std::int32_t>{5});
}

}  // namespace
}  // namespace tessavel
