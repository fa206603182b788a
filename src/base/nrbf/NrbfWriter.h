#pragma once
// Byte-level writer of one stream. Object ids follow the reference runtime's own numbering (value
// types inline with negative ids, a shared object referenced again still using up a number), so a
// record built the same way produces the same bytes as the runtime writes.
#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/nrbf/NrbfShape.h"

namespace tessavel::nrbf {

class Writer {
public:
    using ObjectFn = void (*)(Writer&, const void*, std::int32_t id);

    explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}

    void U8(std::uint8_t v) { out_.push_back(v); }
    void I32(std::int32_t v) { Scalar(v); }
    template <class T>
    void Scalar(T v) {
        static_assert(std::is_arithmetic_v<T>);
        const std::size_t at = out_.size();
        out_.resize(at + sizeof(T));
        std::memcpy(out_.data() + at, &v, sizeof(T));
    }
    void Zeros(std::size_t n) { out_.resize(out_.size() + n); }
    void Lps(std::string_view text);
    // A count or length field; records an error when it does not fit the format.
    void Length(std::size_t n);

    void Header();
    void End();

    // A new object of reference type.
    std::int32_t FreshId();
    // A value-type object written inline.
    std::int32_t ValueTypeId();
    // An object shared by the whole stream (a default comparer, an empty list's array), identified
    // by `token`; `first` tells whether it still has to be written.
    std::int32_t SharedId(const void* token, bool& first);
    // An object of the graph forms (owned through a pointer, or referenced), identified by its
    // address and numbered as the runtime numbers any object it meets again; `first` tells whether
    // it still has to be written. `owner`: met through its owning member.
    std::int32_t GraphId(const void* object, bool owner, bool& first);
    // Fails for an object that was referenced but that no owning member of the stream holds: the
    // reader would refuse it.
    void CheckOwners();
    // Id of the game's library, writing its record at this point when it is first needed.
    std::int32_t LibraryId();

    // The record that opens a class object: the full member list the first time a class appears,
    // a reference to it afterwards. `recorded`, when given, is the type each member is recorded
    // with in the full member list (the runtime names the class of the value a member holds).
    void ClassHeader(const ClassShape& shape, std::int32_t id, const MemberType* const* recorded = nullptr);
    void MemberTypeInfo(const MemberType& type);
    void Reference(std::int32_t id) {
        U8(static_cast<std::uint8_t>(RecordType::MemberReference));
        I32(id);
    }
    void Null() { U8(static_cast<std::uint8_t>(RecordType::ObjectNull)); }
    void NullRun(std::size_t n);
    void String(std::string_view text);

    void Schedule(std::int32_t id, const void* object, ObjectFn fn) { queue_.push_back({id, object, fn}); }
    // Writes every scheduled object, in the order they were referenced.
    void Drain();

    void Fail(ErrorCode code, std::string message);
    const Error& error() const { return error_; }

private:
    struct Pending {
        std::int32_t id;
        const void* object;
        ObjectFn fn;
    };
    struct Written {
        const ClassShape* shape;
        std::int32_t id;
    };
    struct Shared {
        const void* token;
        std::int32_t id;
    };
    struct GraphEntry {
        std::int32_t id;
        bool owned;
    };

    std::vector<std::uint8_t>& out_;
    std::vector<Pending> queue_;
    std::vector<Written> classes_;
    std::vector<Shared> shared_;
    std::unordered_map<const void*, GraphEntry> graph_;
    std::int32_t nextId_ = 1;
    const void* previous_ = nullptr;  // the last shared object handed an id
    std::int32_t previousId_ = 0;
    std::int32_t libraryId_ = 0;
    Error error_;
};

}  // namespace tessavel::nrbf
