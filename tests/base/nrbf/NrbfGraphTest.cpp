// Records that hold a graph: a base-typed list owning records of subclasses, a ring of references
// between them and further references into the list.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "FixtureRecords.h"
#include "TestBytes.h"

namespace tessavel {
namespace {

using namespace fixtures;
using nrbf::ErrorCode;
using testing::Bytes;
using testing::Ref;
using testing::Text;

// A file that can't be opened yields an empty vector rather than an error, so a caller has to
// check for emptiness before it trusts a comparison.
std::vector<std::uint8_t> Fixture(const std::string& name) {
    std::ifstream in(std::string(TESSAVEL_TEST_DATA_DIR) + "/fixtures/" + name + ".bin", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A failed write is recorded as a non-fatal failure and comes back as empty bytes, because gtest's
// ASSERT macros can't be used in a function that returns a value. The caller's test therefore
// keeps running after the failure.
template <class T>
std::vector<std::uint8_t> Written(const T& value) {
    auto bytes = nrbf::Write(value);
    EXPECT_TRUE(bytes.ok()) << bytes.error.ToString();
    return bytes.ok() ? *bytes : std::vector<std::uint8_t>{};
}

// References declared before the list that owns their targets: each target is written where the
// reference meets it first.
struct FxPointerFirst {
    // A plain pointer that owns nothing. It has to name a slot held by Slots: a reference whose
    // target no list holds makes the write fail with Unowned.
    FxSlot* CurSlot = nullptr;
    std::vector<std::unique_ptr<FxSlot>> Slots;
    static constexpr auto NrbfLayout() {
        // The order of the members here is the order in which they are written. CurSlot has to
        // stay ahead of Slots, or the reference would no longer be met before its owner.
        return nrbf::Class<FxPointerFirst>("FxPointerFirst", nrbf::Member("CurSlot", &FxPointerFirst::CurSlot),
                                           nrbf::Member("Slots", &FxPointerFirst::Slots));
    }
};

// The ring record as a build that declares its references with a subclass.
struct FxRingOfRewards {
    std::optional<std::vector<std::unique_ptr<FxSlot>>> MapSlotData;
    // Narrower than the list's FxSlot entries, so a stream can hold a valid slot that still must
    // not be bound here. Reading such a slot gives ReferenceClass.
    FxRewardSlot* CurSlot = nullptr;
    FxRewardSlot* LastSlot = nullptr;
    static constexpr auto NrbfLayout() {
        using R = FxRingOfRewards;
        // Registered under the name FxRing, so bytes written from an FxRing can be read into this
        // type and only the declared class of the two references differs.
        return nrbf::Class<R>("FxRing", nrbf::Member("MapSlotData", &R::MapSlotData),
                              nrbf::Member("CurSlot", &R::CurSlot), nrbf::Member("LastSlot", &R::LastSlot));
    }
};

// Records owning records of their own class, to bend ownership into a cycle.
struct FxOwnerNode {
    std::int32_t Value = 0;
    // Each node owns its children, so a valid graph is a tree. Value tells the nodes apart when a
    // test looks up their object ids.
    std::vector<std::unique_ptr<FxOwnerNode>> Kids;
    static constexpr auto NrbfLayout() {
        return nrbf::Class<FxOwnerNode>("FxOwnerNode", nrbf::Member("Value", &FxOwnerNode::Value),
                                        nrbf::Member("Kids", &FxOwnerNode::Kids));
    }
};

// A subclass that FxSlot does not list.
struct FxPrisonSlot : FxSlot {
    // Derives from FxSlot in C++, so it can be put in a slot list, yet the write has to refuse it
    // because the base's own list of subclasses decides what is allowed.
    bool Imprisonment = false;
    static constexpr auto NrbfLayout() {
        return nrbf::Class<FxPrisonSlot>("FxPrisonSlot", nrbf::Member("Imprisonment", &FxPrisonSlot::Imprisonment),
                                         nrbf::Member("Index", &FxPrisonSlot::Index));
    }
};

// Each ring is written, read and written again. Equal descriptions show that the values, classes
// and links survived; equal bytes show that object numbering and sharing did too.
TEST(NrbfGraph, RoundTripsKeepValuesClassesAndSharing) {
    struct Case {
        const char* name;
        std::function<FxRing()> make;
    };
    const std::vector<Case> cases = {
        {"a base-typed list holding each subclass", [] { return MakeRing(6); }},
        {"a ring of 24 linked both ways with two references into it", [] { return MakeRing(24); }},
        {"null references",
         [] {
             FxRing ring = MakeRing(5);
             ring.CurSlot = nullptr;
             // The cast relies on entry 2 of the ring being an FxEventSlot, which is the subclass
             // that has LastData.
             static_cast<FxEventSlot&>(*(*ring.MapSlotData)[2]).LastData = nullptr;
             (*ring.MapSlotData)[0]->PreSlot = nullptr;
             return ring;
         }},
        {"a null entry and a null list",
         [] {
             // Entry 3 is destroyed below, so the links its neighbours 2 and 4 hold to it are
             // cleared first. Left in place, they would dangle and the writer would follow them
             // into freed memory.
             FxRing ring = MakeRing(5);
             (*ring.MapSlotData)[2]->NextSlot = nullptr;
             (*ring.MapSlotData)[4]->PreSlot = nullptr;
             ring.CurSlot = nullptr;
             (*ring.MapSlotData)[3].reset();
             return ring;
         }},
        {"no list at all", [] { return FxRing{}; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FxRing original = c.make();
        const std::vector<std::uint8_t> bytes = Written(original);
        auto read = nrbf::Read<FxRing>(bytes);
        ASSERT_TRUE(read.ok()) << read.error.ToString();
        // Compared through descriptions because the two rings live at different addresses, so
        // their raw pointers can't be equal even when the graphs are.
        EXPECT_EQ(DescribeRing(*read), DescribeRing(original));
        EXPECT_EQ(Written(*read), bytes);
    }
}

// Checks identity, not equal contents: a reader that made a second copy of a slot for each
// reference would fail the pointer comparisons here.
TEST(NrbfGraph, ReadReferencesAreTheListsOwnRecords) {
    auto read = nrbf::Read<FxRing>(Written(MakeRing(24)));
    ASSERT_TRUE(read.ok()) << read.error.ToString();
    const auto& slots = *read->MapSlotData;
    ASSERT_EQ(slots.size(), 24u);
    EXPECT_EQ(read->CurSlot, slots[4].get());
    EXPECT_EQ(read->LastSlot, slots[1].get());
    // Walks the ring once through NextSlot. Each step checks that the next slot points back, and
    // after 24 steps for 24 slots the walk has to be at slot 0 again, which shows that the ring
    // closes.
    const FxSlot* at = slots[0].get();
    for (int step = 0; step < 24; ++step) {
        EXPECT_EQ(at->NextSlot->PreSlot, at);
        at = at->NextSlot;
    }
    EXPECT_EQ(at, slots[0].get());
    EXPECT_EQ(static_cast<const FxEventSlot&>(*slots[2]).LastData, slots[1].get());
}

TEST(NrbfGraph, AReferenceMayComeBeforeItsOwner) {
    FxPointerFirst record;
    for (int i = 0; i < 3; ++i) {
        record.Slots.push_back(std::make_unique<FxRewardSlot>());
        record.Slots.back()->Index = i;
    }
    // The pointer is to the slot itself, not to the vector's entry. Growing the vector moves the
    // unique_ptrs but leaves the slots where they are.
    record.CurSlot = record.Slots[2].get();
    const std::vector<std::uint8_t> bytes = Written(record);
    // The target's class record follows the list's: the reference met it first.
    EXPECT_LT(testing::Find(bytes, Text("System.Collections.Generic.List")), testing::Find(bytes, Text("RewardNum")));
    // On reading, CurSlot's target is known only by its id when the member is met, yet it has to
    // end up as the very object that Slots owns.
    auto read = nrbf::Read<FxPointerFirst>(bytes);
    ASSERT_TRUE(read.ok()) << read.error.ToString();
    ASSERT_EQ(read->Slots.size(), 3u);
    EXPECT_EQ(read->CurSlot, read->Slots[2].get());
    EXPECT_EQ(read->CurSlot->Index, 2);
    EXPECT_EQ(Written(*read), bytes);
}

// The runtime's writer names the class of the value a member first held, numbers each object once
// (a reference met again still uses up a number), and writes objects in the order it meets them.
TEST(NrbfGraph, MatchesTheRuntimeByteForByte) {
    const std::vector<std::uint8_t> fixture = Fixture("ring");
    // Stops here when the file is missing, since comparing with an empty vector would only show a
    // confusing mismatch.
    ASSERT_FALSE(fixture.empty());
    EXPECT_EQ(Written(MakeRing(6)), fixture);
    auto read = nrbf::Read<FxRing>(fixture);
    ASSERT_TRUE(read.ok()) << read.error.ToString();
    EXPECT_EQ(DescribeRing(*read), DescribeRing(MakeRing(6)));
}

// Offset of the node with object id `id`, parsed from `bytes`.
std::size_t OffsetOf(const std::vector<std::uint8_t>& bytes, std::int32_t id) {
    // ParseGraph returns an error that converts to true when set, so EXPECT_FALSE means the bytes
    // parsed. The helpers below locate patches from the parsed graph and so need a stream that is
    // still undamaged.
    nrbf::Graph graph;
    EXPECT_FALSE(nrbf::ParseGraph(bytes, {}, graph));
    std::uint32_t node = graph.Find(id);
    EXPECT_NE(node, nrbf::kNoIndex);
    return node == nrbf::kNoIndex ? 0 : graph.nodes[node].offset;
}

// Object id of the class object whose member `member` holds the Int32 `value`.
std::int32_t IdOf(const std::vector<std::uint8_t>& bytes, std::string_view member, std::int32_t value) {
    nrbf::Graph graph;
    EXPECT_FALSE(nrbf::ParseGraph(bytes, {}, graph));
    for (const nrbf::Node& node : graph.nodes) {
        // Only class nodes have a meta that describes named members, so arrays and strings are
        // passed over.
        if (node.kind != nrbf::NodeKind::Class) continue;
        const nrbf::ClassMeta& meta = graph.metas[node.meta];
        for (std::uint32_t j = 0; j < meta.memberCount; ++j) {
            // Names and values lie in two flat tables. Member j is named at meta.firstMember + j,
            // which objects of one class can share, while its value is at node.first + j, which
            // belongs to this object.
            const nrbf::Value& v = graph.values[node.first + j];
            if (graph.members[meta.firstMember + j].name == member && v.kind == nrbf::ValueKind::Primitive &&
                v.primitive == nrbf::PrimitiveType::Int32 && static_cast<std::int32_t>(v.bits) == value)
                return node.id;
        }
    }
    // The first match wins, so the value has to be unique for that member in the stream. Without a
    // match the test is marked as failed and 0 is returned.
    ADD_FAILURE() << "no object with " << member << " = " << value;
    return 0;
}

// Overwrites the first `needle` at or after `from` (same length).
std::vector<std::uint8_t> PatchFrom(std::vector<std::uint8_t> bytes, std::size_t from,
                                    const std::vector<std::uint8_t>& needle, const std::vector<std::uint8_t>& to) {
    // Both patterns must have equal length: the bytes are overwritten in place, so the offsets and
    // length prefixes after them stay valid and only the intended damage is made.
    std::size_t at = testing::Find(bytes, needle, from);
    EXPECT_NE(at, std::string_view::npos);
    EXPECT_EQ(needle.size(), to.size());
    if (at != std::string_view::npos && needle.size() == to.size())
        std::copy(to.begin(), to.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    return bytes;
}

// The ring's list element holding slot `index`, replaced by `to` (five bytes).
std::vector<std::uint8_t> RingWithElement(int index, const std::vector<std::uint8_t>& to) {
    std::vector<std::uint8_t> bytes = Written(MakeRing(6));
    nrbf::Graph graph;
    EXPECT_FALSE(nrbf::ParseGraph(bytes, {}, graph));
    // Zero can stand for "not found" because the stream's header occupies offset 0, so no array
    // record can start there.
    std::size_t array = 0;
    for (const nrbf::Node& node : graph.nodes)
        if (node.kind == nrbf::NodeKind::ObjectArray) array = node.offset;  // the list's one array
    EXPECT_NE(array, 0u);
    // The search starts at the array because the root and other slots may refer to the same id.
    // From there the first match is the list's own entry.
    return PatchFrom(bytes, array, Ref(IdOf(bytes, "Index", index)), to);
}

// Replaces each occurrence, so type names in member lists and the class record's own name stay in
// step. The two names need equal length, as FxEventSlot and FxEventSlox have with 11 letters,
// because the length prefix isn't touched.
std::vector<std::uint8_t> Renamed(std::vector<std::uint8_t> bytes, std::string_view from, std::string_view to) {
    for (std::size_t at = testing::Find(bytes, Text(from)); at != std::string_view::npos;
         at = testing::Find(bytes, Text(from), at + 1))
        std::copy(to.begin(), to.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    return bytes;
}

// Keeps only the error. The value is a local that is dropped, which suits cases that expect a
// refusal.
template <class T>
nrbf::Error ReadAs(const std::vector<std::uint8_t>& bytes, nrbf::ReadLimits limits = {}) {
    T value{};
    return nrbf::ReadInto(bytes, value, limits);
}

TEST(NrbfGraph, DamagedGraphsAreRefused) {
    using Read = std::function<nrbf::Error(const std::vector<std::uint8_t>&)>;
    const Read ring = [](const auto& b) { return ReadAs<FxRing>(b); };
    struct Case {
        const char* name;
        std::function<std::vector<std::uint8_t>()> make;
        // Chosen per case, since some damage shows only when the bytes are read as another type or
        // under tighter limits.
        Read read;
        ErrorCode expected;
    };
    const std::vector<Case> cases = {
        {"a reference to a missing id",
         [] {
             auto b = Written(MakeRing(6));
             std::int32_t cur = IdOf(b, "Index", 4);
             // The search starts at object 1, the root. Its references stand in its own record
             // ahead of the objects they lead to, so the first match is CurSlot and not a link
             // between slots. No object in this small ring has id 999.
             return PatchFrom(b, OffsetOf(b, 1), Ref(cur), Ref(999));
         },
         ring, ErrorCode::DanglingReference},
        {"a reference to the list instead of a slot",
         [] {
             auto b = Written(MakeRing(6));
             std::int32_t cur = IdOf(b, "Index", 4);
             return PatchFrom(b, OffsetOf(b, 1), Ref(cur), Ref(3));  // object 3 is the list
         },
         ring, ErrorCode::ReferenceClass},
        {"a reference to a slot of another subclass than declared",
         [] {
             auto b = Written(MakeRing(6));
             std::int32_t cur = IdOf(b, "Index", 4), plain = IdOf(b, "Index", 0);
             // The bytes would still make a valid FxRing, since slot 0 is a slot the list owns.
             // Only the narrower declaration in FxRingOfRewards turns the reference into an error.
             return PatchFrom(b, OffsetOf(b, 1), Ref(cur), Ref(plain));
         },
         [](const auto& b) { return ReadAs<FxRingOfRewards>(b); }, ErrorCode::ReferenceClass},
        {"a subclass the base does not list", [] { return Renamed(Written(MakeRing(6)), "FxEventSlot", "FxEventSlox"); },
         ring, ErrorCode::ForeignClass},
        {"a slot only references reach", [] { return RingWithElement(3, Bytes{}.u8(14).i32(1).data); }, ring,
         ErrorCode::Unowned},
        {"a slot the list holds twice",
         [] {
             auto b = Written(MakeRing(6));
             // This takes slot 3 out of the list as well as entering slot 0 twice. The expected
             // code shows that the double owner is what gets reported.
             return RingWithElement(3, Ref(IdOf(b, "Index", 0)));
         },
         ring, ErrorCode::OwnedTwice},
        {"a list holding a slot beyond its size",
         [] {
             auto b = Written(MakeRing(6));
             // After the name _version, the pair 6, 6 is the list's size and version. Lowering
             // only the size to 5 leaves the sixth slot in the array past the list's end, where
             // the runtime would expect nothing.
             return PatchFrom(b, testing::Find(b, Text("_version")), Bytes{}.i32(6).i32(6).data,
                              Bytes{}.i32(5).i32(6).data);
         },
         ring, ErrorCode::Malformed},
        {"an owner that holds its own owner",
         [] {
             // Root 0 owns 1, which owns 2; 1's list is bent back to hold 1.
             FxOwnerNode root{0, {}};
             root.Kids.push_back(std::make_unique<FxOwnerNode>());
             root.Kids[0]->Value = 1;
             root.Kids[0]->Kids.push_back(std::make_unique<FxOwnerNode>());
             root.Kids[0]->Kids[0]->Value = 2;
             auto b = Written(root);
             // Searching from 0 is enough, because node 2 is referred to only from the list of
             // node 1.
             return PatchFrom(b, 0, Ref(IdOf(b, "Value", 2)), Ref(IdOf(b, "Value", 1)));
         },
         [](const auto& b) { return ReadAs<FxOwnerNode>(b); }, ErrorCode::Cycle},
        {"a ring's references counted past the value cap", [] { return Written(MakeRing(24)); },
         [](const auto& b) {
             // A list's array doubles from 4 through 8 and 16 to 32, so 24 slots sit in an array
             // of 32 and the eight empty places count too.
             nrbf::ReadLimits limits;
             // The ring binds 150 values: 24 slots of two numbers and two links, a reward or an
             // event's own members, the list's array of 32 and the root's four members.
             limits.maxElements = 140;
             return ReadAs<FxRing>(b, limits);
         },
         ErrorCode::LimitExceeded},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        nrbf::Error error = c.read(c.make());
        EXPECT_EQ(error.code, c.expected) << error.ToString();
        EXPECT_FALSE(error.message.empty());
    }
    // References count once: the same ring reads within a cap of exactly its size.
    nrbf::ReadLimits linear;
    // The cap is inclusive: a ring that binds 150 values passes at 150. If following a reference
    // counted its target again, this read would fail.
    linear.maxElements = 150;
    EXPECT_FALSE(ReadAs<FxRing>(Written(MakeRing(24)), linear)) << ReadAs<FxRing>(Written(MakeRing(24)), linear).ToString();
}

TEST(NrbfGraph, GraphsTheReaderWouldRefuseAreNotWritten) {
    struct Case {
        const char* name;
        std::function<void(FxRing&)> damage;
        ErrorCode expected;
    };
    // Static, so the lambda below can name it without a capture. No list ever owns it, which is
    // the point of the case.
    static FxSlot stray;
    const std::vector<Case> cases = {
        {"a reference to a slot no list holds", [](FxRing& r) { r.CurSlot = &stray; }, ErrorCode::Unowned},
        {"a subclass the base does not list",
         [](FxRing& r) {
             auto prison = std::make_unique<FxPrisonSlot>();
             // The list owns the new slot properly, so its class is the only thing left for the
             // writer to refuse.
             r.MapSlotData->push_back(std::move(prison));
         },
         ErrorCode::ForeignClass},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new ring for each case, so one case's damage can't reach the next.
        FxRing ring = MakeRing(5);
        c.damage(ring);
        auto written = nrbf::Write(ring);
        EXPECT_EQ(written.error.code, c.expected) << written.error.ToString();
        EXPECT_FALSE(written.ok());
    }
}

}  // namespace
}  // namespace tessavel
