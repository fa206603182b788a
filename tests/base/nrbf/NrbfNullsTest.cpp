#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "FixtureRecords.h"

namespace tessavel {
namespace {

using namespace fixtures;

std::vector<std::uint8_t> FixtureBytes(const std::string& name) {
    std::ifstream in(std::filesystem::path(TESSAVEL_TEST_DATA_DIR) / "fixtures" / (name + ".bin"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The committed fixtures are the runtime's own streams (peer/NrbfPeer.cs, checked by NrbfPeer):
// null and empty in a text, a record, list entries, map values and "" held twice, where the second
// place refers to the first. Each reads to what the runtime holds, and our writer writes exactly
// those bytes, from the record made in code and from the one read back.
TEST(NrbfNulls, NullAndEmptyReadAndWriteAsTheRuntimeDoes) {
    struct Case {
        const char* fixture;
        std::function<FxNulls()> make;
        std::function<void(const FxNulls&)> check;
    };
    const Case cases[] = {
        {"nulls_null", MakeNullsNull,
         [](const FxNulls& n) {
             EXPECT_FALSE(n.Text.has_value()) << "text";
             EXPECT_FALSE(n.Owned.has_value()) << "record";
             EXPECT_FALSE(n.Names.has_value());
             EXPECT_FALSE(n.Owneds.has_value());
             EXPECT_FALSE(n.Combos.has_value());
             EXPECT_FALSE(n.Again.has_value());
             EXPECT_FALSE(n.First.has_value());
         }},
        {"nulls_empty", MakeNullsEmpty,
         [](const FxNulls& n) {
             EXPECT_EQ(n.Text, std::optional<std::string>("")) << "text";
             EXPECT_EQ(n.Owned, std::optional<FxOwned>(FxOwned{})) << "record";
             EXPECT_EQ(n.Again, std::optional<std::string>("")) << "the shared empty string";
             ASSERT_TRUE(n.First && n.Second) << "two empty lists sharing one empty array";
             EXPECT_TRUE(n.First->empty() && n.Second->empty());
             EXPECT_TRUE(n.Names && n.Names->empty() && n.Owneds && n.Owneds->empty() && n.Combos &&
                         n.Combos->empty());
         }},
        {"nulls_entries", MakeNullsEntries,
         [](const FxNulls& n) {
             ASSERT_TRUE(n.Names && n.Owneds && n.Combos);
             EXPECT_EQ(*n.Names, (std::vector<std::optional<std::string>>{"a", std::nullopt, ""})) << "list entries";
             EXPECT_EQ(*n.Owneds, (std::vector<std::optional<FxOwned>>{std::nullopt, FxOwned{}, FxOwned{3, 4}}));
             EXPECT_FALSE(n.Combos->at(1).has_value()) << "map value";
             EXPECT_EQ(n.Combos->at(2), std::optional<std::string>(""));
             EXPECT_EQ(n.Again, std::optional<std::string>(""))
                << "the first empty string written; the list entry and the map value refer to it";
             EXPECT_FALSE(n.Second.has_value());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        const std::vector<std::uint8_t> runtime = FixtureBytes(c.fixture);
        ASSERT_FALSE(runtime.empty());
        auto ours = nrbf::Write(c.make());
        ASSERT_TRUE(ours.ok()) << ours.error.ToString();
        EXPECT_EQ(*ours, runtime) << "written from the record made in code";
        auto read = nrbf::Read<FxNulls>(runtime);
        ASSERT_TRUE(read.ok()) << read.error.ToString();
        c.check(*read);
        EXPECT_TRUE(*read == c.make());
        auto again = nrbf::Write(*read);
        ASSERT_TRUE(again.ok());
        EXPECT_EQ(*again, runtime) << "written from the record read back";
    }
}

// Every later "" refers to the first one wherever it stands: a struct member, an array entry, a map
// key. A reference (record type and id, 5 bytes) is one byte shorter than an empty string object of
// its own (6) and two shorter than a one-letter string (7), so the stream is exactly that much
// shorter than the same table with "a" in those places.
TEST(NrbfNulls, TheEmptyStringIsWrittenOnce) {
    auto tableWith = [](const std::string& text) {
        FxTable table = MakeTable();
        table.Names = {text, std::string("x"), text};
        table.Label = {text, text};
        table.Counts = {{text, 1}, {"b", 2}};
        return table;
    };
    const FxTable empty = tableWith("");
    auto withEmpty = nrbf::Write(empty);
    auto withLetter = nrbf::Write(tableWith("a"));
    ASSERT_TRUE(withEmpty.ok() && withLetter.ok());
    constexpr std::size_t places = 5;
    EXPECT_EQ(withLetter->size() - withEmpty->size(), 1 + 2 * (places - 1));
    auto read = nrbf::Read<FxTable>(*withEmpty);
    ASSERT_TRUE(read.ok()) << read.error.ToString();
    EXPECT_TRUE(*read == empty);
    EXPECT_EQ(read->Names[2], std::optional<std::string>("")) << "a reference to the empty string is \"\", not null";
    auto again = nrbf::Write(*read);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(*again, *withEmpty);
}

}  // namespace
}  // namespace tessavel
