/*
 * Turns objects into the bytes of one stream, appended to the caller's buffer. Callers take an id,
 * write records, and queue further objects with Schedule; Drain then runs the queue, whose
 * callbacks may queue more. A single id counter serves objects, inline values and the library
 * record, so the order of calls decides the bytes. Errors are recorded instead of thrown: the
 * first one is kept, and Drain stops at it.
 */
#include "base/nrbf/NrbfWriter.h"

#include <bit>
#include <limits>

namespace tessavel::nrbf {

static_assert(std::endian::native == std::endian::little, "the writer copies little-endian scalars as they are");

// The byte length goes first, seven bits at a time with the low bits leading, and a set top bit
// means more follow. A length of 300 becomes 0xAC 0x02.
void Writer::Lps(std::string_view text) {
    Length(text.size());
    auto n = static_cast<std::uint32_t>(text.size());
    while (n >= 0x80) {
        U8(static_cast<std::uint8_t>(n | 0x80));
        n >>= 7;
    }
    U8(static_cast<std::uint8_t>(n));
    out_.insert(out_.end(), text.begin(), text.end());
}

void Writer::Length(std::size_t n) {
    if (n > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        Fail(ErrorCode::TooLarge, std::to_string(n) + " does not fit a 32-bit length");
}

void Writer::Header() {
    U8(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
    // Holds because nextId_ starts at 1, so the root has to take its id before anything else does.
    I32(1);  // the root is always the first object
    I32(-1);
    I32(1);
    I32(0);
}

void Writer::End() { U8(static_cast<std::uint8_t>(RecordType::MessageEnd)); }

std::int32_t Writer::FreshId() {
    // Forgetting the last shared object means that meeting it again after this one uses up a
    // number.
    previous_ = nullptr;
    previousId_ = nextId_;
    return nextId_++;
}

// Takes from the same counter, so after 4 comes -5 and then 6. previous_ stays, so an inline value
// does not break an immediate repeat.
std::int32_t Writer::ValueTypeId() { return -(nextId_++); }

std::int32_t Writer::SharedId(const void* token, bool& first) {
    first = false;
    if (token == previous_) return previousId_;
    // The number is taken before the lookup, so a repeat that is not immediate burns one. If a
    // token has id 3 and a fresh object took 4, meeting the token again returns 3 and the next new
    // object gets 6.
    std::int32_t number = nextId_++;
    std::int32_t id = number;
    bool found = false;
    for (const auto& s : shared_) {
        if (s.token == token) {
            id = s.id;
            found = true;
            break;
        }
    }
    if (!found) {
        shared_.push_back({token, id});
        first = true;
    }
    previous_ = token;
    previousId_ = id;
    return id;
}

std::int32_t Writer::GraphId(const void* object, bool owner, bool& first) {
    first = false;
    GraphEntry* entry;
    if (object == previous_) {
        entry = &graph_.find(object)->second;
    } else {
        std::int32_t number = nextId_++;
        // For an object already in the map this keeps the stored entry, and the number just taken
        // goes unused.
        auto [it, added] = graph_.try_emplace(object, GraphEntry{number, false});
        first = added;
        entry = &it->second;
        previous_ = object;
        previousId_ = entry->id;
    }
    // References may come before or after the owner; only a second owner is an error here. A
    // missing owner shows only once the whole graph is written, in CheckOwners.
    if (owner) {
        if (entry->owned) Fail(ErrorCode::OwnedTwice, "object " + std::to_string(entry->id) + " has two owners");
        entry->owned = true;
    }
    return entry->id;
}

void Writer::CheckOwners() {
    std::int32_t unowned = 0;
    // The map has no fixed order, so the lowest id is picked to keep the message the same from run
    // to run. Ids start at 1, which leaves 0 free to mean none.
    for (const auto& [object, entry] : graph_)
        if (!entry.owned && (unowned == 0 || entry.id < unowned)) unowned = entry.id;
    if (unowned != 0)
        Fail(ErrorCode::Unowned, "object " + std::to_string(unowned) + " is referenced but held by no owner");
}

// The first call writes a whole record, so it must come between records, not inside one.
std::int32_t Writer::LibraryId() {
    if (libraryId_ == 0) {
        libraryId_ = FreshId();
        U8(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
        I32(libraryId_);
        Lps(kLibraryName);
    }
    return libraryId_;
}

void Writer::MemberTypeInfo(const MemberType& type) {
    switch (type.binary) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: U8(static_cast<std::uint8_t>(type.primitive)); break;
        case BinaryType::SystemClass: Lps(type.className); break;
        case BinaryType::Class:
            Lps(type.className);
            I32(LibraryId());
            break;
        default: break;
    }
}

namespace {

// Compares only what a class record stores: member names, their types and their order.
bool Compatible(const ClassShape& a, const ClassShape& b) {
    if (a.members.size() != b.members.size()) return false;
    for (std::size_t i = 0; i < a.members.size(); ++i)
        if (a.members[i].name != b.members[i].name || !(a.members[i].type == b.members[i].type)) return false;
    return true;
}

}  // namespace

void Writer::ClassHeader(const ClassShape& shape, std::int32_t id, const MemberType* const* recorded) {
    const Written* earlier = nullptr;
    for (const auto& w : classes_) {
        if (w.shape == &shape) {
            earlier = &w;
            break;
        }
    }
    if (!earlier) {
        for (const auto& w : classes_) {
            if (w.shape->name == shape.name && Compatible(*w.shape, shape)) {
                // Remembering this shape's address under the earlier id lets the next lookup
                // succeed in the pointer search above.
                classes_.push_back({&shape, w.id});
                earlier = &classes_.back();
                break;
            }
        }
    }
    if (earlier) {
        // The short form carries no member types, so `recorded` matters only for the full form
        // below.
        U8(static_cast<std::uint8_t>(RecordType::ClassWithId));
        I32(id);
        I32(earlier->id);
        return;
    }
    bool nameTaken = false;
    for (const auto& w : classes_) nameTaken = nameTaken || w.shape->name == shape.name;
    // The runtime keeps the first metadata of a class name; a different member list is written in
    // full each time.
    if (!nameTaken) classes_.push_back({&shape, id});
    // Any library record has to be out before this record's first byte. The LibraryId calls
    // further down then just return the id.
    if (shape.needsLibrary) LibraryId();
    if (recorded)
        for (std::size_t i = 0; i < shape.members.size(); ++i)
            if (recorded[i]->binary == BinaryType::Class) LibraryId();
    U8(static_cast<std::uint8_t>(shape.system ? RecordType::SystemClassWithMembersAndTypes
                                              : RecordType::ClassWithMembersAndTypes));
    I32(id);
    Lps(shape.name);
    Length(shape.members.size());
    I32(static_cast<std::int32_t>(shape.members.size()));
    for (const auto& m : shape.members) Lps(m.name);
    // Type tags for all members form one block, and the extra details follow in a second block in
    // the same member order.
    for (std::size_t i = 0; i < shape.members.size(); ++i)
        U8(static_cast<std::uint8_t>((recorded ? *recorded[i] : shape.members[i].type).binary));
    for (std::size_t i = 0; i < shape.members.size(); ++i) MemberTypeInfo(recorded ? *recorded[i] : shape.members[i].type);
    if (!shape.system) I32(LibraryId());
}

// Picks the shortest form: 1 null takes one byte, 2 to 255 take two, and 256 or more take five. An
// empty run writes nothing.
void Writer::NullRun(std::size_t n) {
    if (n == 0) return;
    if (n == 1) {
        Null();
    } else if (n < 256) {
        U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256));
        U8(static_cast<std::uint8_t>(n));
    } else {
        U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple));
        Length(n);
        I32(static_cast<std::int32_t>(n));
    }
}

void Writer::String(std::string_view text) {
    std::int32_t id;
    if (text.empty()) {
        // The runtime holds one empty string: the first place that holds "" writes it, every later
        // one refers to it (and reading a file gives that one string back for each of them).
        static const char emptyText = 0;
        bool first;
        // Only the address of the static serves as token. On first use the code falls through and
        // writes a record of length zero.
        id = SharedId(&emptyText, first);
        if (!first) {
            Reference(id);
            return;
        }
    } else {
        id = FreshId();
    }
    U8(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
    I32(id);
    Lps(text);
}

void Writer::Drain() {
    for (std::size_t i = 0; i < queue_.size() && !error_; ++i) {
        // Copied, and looped by index, because the callback may schedule more objects and so
        // reallocate the queue.
        Pending p = queue_[i];
        p.fn(*this, p.object, p.id);
    }
    queue_.clear();
}

void Writer::Fail(ErrorCode code, std::string message) {
    // Later failures are dropped, so the offset marks how much had been written when the first one
    // was noticed.
    if (!error_) error_ = Error{code, std::move(message), out_.size()};
}

}  // namespace tessavel::nrbf
