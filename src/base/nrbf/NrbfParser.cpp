/*
 * Turns the bytes of a stream into a Graph of flat vectors, and supplies the type name comparison
 * and error text that go with it. ParseGraph runs a Parser over the input: Parse reads the header
 * and then one top-level record after another, class members and array elements go through
 * ObjectValue, which recurses for nested classes, and Finish builds the id lookup and checks the
 * root. The reading steps share the cursor pos_ and the first recorded error, and return false on
 * failure, which their callers pass straight up. Names and string data stay in the input as views
 * or offsets, so the input bytes must outlive the Graph.
 */
#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

#include "base/nrbf/NrbfGraph.h"

namespace tessavel::nrbf {

// Callers use 0 as a signal: Primitive goes on to its Char and Decimal cases or fails, and
// ArrayRecord refuses the element type, because it needs a fixed size to compute the byte count.
std::size_t PrimitiveSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte: return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16: return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single: return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime: return 8;
        default: return 0;
    }
}

std::string_view ErrorCodeName(ErrorCode code) {
    // Without a default label, compilers that warn about incomplete switches can point out a new
    // code that has no text here. The return after the switch answers for values outside the enum.
    switch (code) {
        case ErrorCode::None: return "ok";
        case ErrorCode::Truncated: return "truncated stream";
        case ErrorCode::Malformed: return "malformed stream";
        case ErrorCode::Unsupported: return "unsupported record";
        case ErrorCode::ForeignLibrary: return "foreign library";
        case ErrorCode::ForeignClass: return "foreign class";
        case ErrorCode::OtherRecordType: return "other record type";
        case ErrorCode::TypeMismatch: return "member type mismatch";
        case ErrorCode::LimitExceeded: return "limit exceeded";
        case ErrorCode::DanglingReference: return "dangling reference";
        case ErrorCode::Cycle: return "cyclic reference";
        case ErrorCode::DuplicateId: return "duplicate object id";
        case ErrorCode::DuplicateKey: return "duplicate dictionary key";
        case ErrorCode::Unreferenced: return "unreferenced object";
        case ErrorCode::Unowned: return "object held by no owner";
        case ErrorCode::OwnedTwice: return "object held by two owners";
        case ErrorCode::ReferenceClass: return "reference to another class";
        case ErrorCode::TrailingData: return "data after the end record";
        case ErrorCode::TooLarge: return "too large to write";
    }
    return "unknown error";
}

// Gives for example "truncated stream at byte 57: the stream ends inside a record". With an empty
// message the text stops after the number.
std::string Error::ToString() const {
    std::string text(ErrorCodeName(code));
    text += " at byte ";
    text += std::to_string(offset);
    if (!message.empty()) {
        text += ": ";
        text += message;
    }
    return text;
}

std::string Quote(std::string_view text) {
    std::string out = "'";
    // At most 120 input bytes are shown, followed by "..." when there were more. A newline comes
    // out as \x0a, and a quote inside the text is escaped as well, so it does not look like the
    // closing one.
    for (std::size_t i = 0; i < text.size() && i < 120; ++i) {
        // Where char is signed, bytes from 0x80 up would be negative, and the shift below would
        // index before the start of kHex.
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F && c != '\'') {
            out += static_cast<char>(c);
        } else {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    if (text.size() > 120) out += "...";
    out += "'";
    return out;
}

namespace {

// "<library>, Version=" of the two libraries whose version is not compared.
constexpr std::string_view VersionedPrefix(std::string_view library) {
    constexpr std::string_view key = "Version=";
    // Relies on the library name containing the key, as both constants do. If it were missing,
    // npos plus the key size would wrap around to 7 and yield a meaningless short prefix.
    return library.substr(0, library.find(key) + key.size());
}
constexpr std::string_view kVersionedPrefixes[] = {VersionedPrefix(kLibraryName),
                                                   VersionedPrefix(kCoreLibraryName)};

// Length of the version at the start of `text`: two to four numbers of up to five digits (an
// assembly version's parts are 16-bit), separated by dots; 0 when there is none.
std::size_t VersionLength(std::string_view text) {
    std::size_t at = 0;
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            // `part` equals the count of numbers read so far. "4.0, Culture" therefore stops here
            // with length 3, while "4, Culture" has just one number and gives 0.
            if (at >= text.size() || text[at] != '.') return part >= 2 ? at : 0;
            ++at;
        }
        // Up to six digits are consumed so that a number that is too long shows itself: "123456.0"
        // reaches 6 and is refused below, instead of being cut to five digits.
        std::size_t digits = 0;
        while (at < text.size() && digits < 6 && text[at] >= '0' && text[at] <= '9') ++at, ++digits;
        if (digits == 0 || digits > 5) return 0;
    }
    return at;
}

}  // namespace

bool SameTypeName(std::string_view recorded, std::string_view declared) {
    if (recorded == declared) return true;
    std::size_t i = 0, j = 0;
    while (j < declared.size()) {
        std::string_view rest = declared.substr(j);
        bool skipped = false;
        for (std::string_view prefix : kVersionedPrefixes) {
            if (!rest.starts_with(prefix)) continue;
            // The declared name decides where a version may differ; the recorded one must have the
            // same prefix at the matching place. i has not passed the end of `recorded` here,
            // which substr requires.
            if (!recorded.substr(i).starts_with(prefix)) return false;
            i += prefix.size();
            j += prefix.size();
            std::size_t theirs = VersionLength(recorded.substr(i));
            std::size_t ours = VersionLength(declared.substr(j));
            // A missing or badly formed version on either side is a mismatch. Extra parts do not
            // slip through: in "4.0.0.0.1" four numbers are skipped and the remaining ".1" then
            // has to match the declared text.
            if (theirs == 0 || ours == 0) return false;
            i += theirs;
            j += ours;
            skipped = true;
            break;
        }
        if (skipped) continue;
        if (i >= recorded.size() || recorded[i] != declared[j]) return false;
        ++i;
        ++j;
    }
    // The loop ends with the declared name, so this refuses a recorded name that merely begins
    // with it.
    return i == recorded.size();
}

// Binary search, valid only while `ids` is sorted. Finish sorts it just when the dense table is
// not used, so lookups should go through Find, which picks the right path.
std::uint32_t Graph::FindSparse(std::int32_t id) const {
    auto it = std::lower_bound(ids.begin(), ids.end(), id,
                               [](const auto& entry, std::int32_t key) { return entry.first < key; });
    return it != ids.end() && it->first == id ? it->second : kNoIndex;
}

namespace {

// Holds the state of one parse and is used once: Run resets the graph but not pos_ or error_.
// Record methods are entered with the record's type byte already consumed, and the `at` they
// receive is the offset of that byte, used for error messages.
class Parser {
public:
    Parser(std::span<const std::uint8_t> input, const ReadLimits& limits, Graph& graph)
        : in_(input), limits_(limits), g_(graph) {}

    // Replaces whatever the graph held before. After an error the graph may be half filled, with
    // ids neither sorted nor indexed, so its contents must not be used.
    Error Run() {
        g_ = Graph{};
        g_.input = in_;
        // Typical streams spend about 16 bytes per object and 4 per value.
        g_.nodes.reserve(in_.size() / 16 + 16);
        g_.ids.reserve(in_.size() / 16 + 16);
        g_.values.reserve(in_.size() / 4 + 16);
        if (in_.size() > limits_.maxBytes) {
            Fail(ErrorCode::LimitExceeded, "stream of " + std::to_string(in_.size()) + " bytes", 0);
            return error_;
        }
        if (Parse()) Finish();
        return error_;
    }

private:
    // Keeps the first error, which is the one closest to the cause; later calls on the way out do
    // not overwrite it. It returns false so that a check can end with `return Fail(...)`.
    bool Fail(ErrorCode code, std::string message, std::size_t at) {
        if (!error_) error_ = Error{code, std::move(message), at};
        return false;
    }
    bool Truncated() { return Fail(ErrorCode::Truncated, "the stream ends inside a record", in_.size()); }

    // Compares against the bytes left rather than computing pos_ + n, which could wrap for a large
    // n. The subtraction cannot wrap, because pos_ never moves past the end.
    bool Need(std::size_t n) { return in_.size() - pos_ >= n || Truncated(); }
    bool U8(std::uint8_t& v) {
        if (!Need(1)) return false;
        v = in_[pos_++];
        return true;
    }
    bool I32(std::int32_t& v) {
        if (!Need(4)) return false;
        // Assembled byte by byte, so the result depends neither on the host's byte order nor on
        // the alignment of pos_.
        std::uint32_t u = std::uint32_t(in_[pos_]) | std::uint32_t(in_[pos_ + 1]) << 8 |
                          std::uint32_t(in_[pos_ + 2]) << 16 | std::uint32_t(in_[pos_ + 3]) << 24;
        pos_ += 4;
        v = static_cast<std::int32_t>(u);
        return true;
    }
    bool Count(std::int32_t& v, std::size_t limit, const char* what) {
        std::size_t at = pos_;
        if (!I32(v)) return false;
        // Must come before the limit check: cast to size_t, a negative count would become huge and
        // be reported as a limit problem instead of a malformed one.
        if (v < 0) return Fail(ErrorCode::Malformed, std::string("negative ") + what, at);
        if (static_cast<std::size_t>(v) > limit)
            return Fail(ErrorCode::LimitExceeded, std::string(what) + " " + std::to_string(v), at);
        return true;
    }
    // Reads a string with a length prefix of seven bits per byte, lowest bits first, where the
    // high bit says another byte follows. The bytes 0x85 0x01 mean 5 + (1 << 7) = 133. The result
    // is a view into the input, with no copy and no check of its encoding.
    bool Lps(std::string_view& out) {
        std::size_t at = pos_;
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            std::uint8_t b;
            if (!U8(b)) return false;
            // The fifth byte may add just three bits, which keeps the length within 0x7FFFFFFF. A
            // set continuation bit also exceeds 0x07, so the loop ends here at the latest and the
            // shift stays below 32.
            if (shift == 28 && b > 0x07) return Fail(ErrorCode::Malformed, "string length out of range", at);
            length |= std::uint32_t(b & 0x7F) << shift;
            if (!(b & 0x80)) break;
        }
        if (length > limits_.maxStringBytes)
            return Fail(ErrorCode::LimitExceeded, "string of " + std::to_string(length) + " bytes", at);
        if (!Need(length)) return false;
        out = {reinterpret_cast<const char*>(in_.data()) + pos_, length};
        pos_ += length;
        return true;
    }

    // Reads one bare value without a record type byte and stores its raw bits. `at` is used for
    // error positions only.
    bool Primitive(PrimitiveType type, Value& out, std::size_t at) {
        out.kind = ValueKind::Primitive;
        out.primitive = type;
        out.bits = 0;
        if (std::size_t size = PrimitiveSize(type)) {
            if (!Need(size)) return false;
            // The first byte lands in the lowest bits and there is no sign extension: an Int16 of
            // -2, stored as FE FF, becomes 0xFFFE. Whoever reads `bits` has to narrow it to the
            // recorded type first.
            for (std::size_t i = 0; i < size; ++i) out.bits |= std::uint64_t(in_[pos_ + i]) << (8 * i);
            pos_ += size;
            return true;
        }
        if (type == PrimitiveType::Char) {
            std::uint8_t lead;
            if (!U8(lead)) return false;
            // The lead byte of a UTF-8 sequence tells how many bytes follow. The value 4 marks
            // 0x80 to 0xBF, which can only continue a character and not start one.
            std::size_t extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 4;
            if (extra > 3) return Fail(ErrorCode::Malformed, "bad character", at);
            if (!Need(extra)) return false;
            out.bits = lead;
            // Unlike the fixed-size values, a character is packed with its first byte highest: C3
            // A9 becomes 0xC3A9.
            for (std::size_t i = 0; i < extra; ++i) out.bits = out.bits << 8 | in_[pos_++];
            return true;
        }
        // A decimal is recorded as text. It is read past to keep the cursor right, but its text is
        // not kept: `bits` stays 0 and only the type tells that a decimal stood here.
        if (type == PrimitiveType::Decimal) {
            std::string_view text;
            return Lps(text);
        }
        return Fail(ErrorCode::Malformed, "bad primitive type " + std::to_string(int(type)), at);
    }

    // Appends the node and hands back its index. Repeated ids are not noticed here; Finish finds
    // them once the ids are complete. Callers must keep the index rather than a pointer, since
    // later records can make the vector reallocate.
    bool AddNode(const Node& node, std::uint32_t& index) {
        if (node.id == 0) return Fail(ErrorCode::Malformed, "object id 0", node.offset);
        if (g_.nodes.size() >= limits_.maxObjects)
            return Fail(ErrorCode::LimitExceeded, "more than " + std::to_string(limits_.maxObjects) + " objects",
                        node.offset);
        index = static_cast<std::uint32_t>(g_.nodes.size());
        g_.nodes.push_back(node);
        g_.ids.emplace_back(node.id, index);
        return true;
    }

    // Both callers have just consumed the type byte, hence pos_ - 1. Several ids may stand for the
    // same library, but one id may not be declared twice.
    bool Library() {
        std::size_t at = pos_ - 1;
        std::int32_t id;
        std::string_view name;
        if (!I32(id) || !Lps(name)) return false;
        if (!SameTypeName(name, kLibraryName))
            return Fail(ErrorCode::ForeignLibrary, "library " + Quote(name), at);
        if (std::find(libraries_.begin(), libraries_.end(), id) != libraries_.end())
            return Fail(ErrorCode::DuplicateId, "library id " + std::to_string(id) + " declared twice", at);
        libraries_.push_back(id);
        return true;
    }
    // A library must be declared earlier in the stream than the class or member type that names
    // it.
    bool KnownLibrary(std::int32_t id, std::size_t at) {
        return std::find(libraries_.begin(), libraries_.end(), id) != libraries_.end() ||
               Fail(ErrorCode::Malformed, "library id " + std::to_string(id) + " was not declared", at);
    }

    // Reads the extra data that follows a type code: a primitive code, a class name, a class name
    // with library id, or nothing. Callers have checked that the code is at most 7.
    bool TypeInfo(MemberInfo& info, std::size_t at) {
        switch (info.binary) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: {
                std::uint8_t code;
                if (!U8(code)) return false;
                info.primitive = static_cast<PrimitiveType>(code);
                // 4 is not assigned, and Null (17) and String (18) are not accepted as the
                // declared type of a member or element.
                bool valid = code >= 1 && code <= 16 && code != 4;
                if (!valid) return Fail(ErrorCode::Malformed, "bad primitive type " + std::to_string(code), at);
                return true;
            }
            case BinaryType::SystemClass: return Lps(info.className);
            case BinaryType::Class: {
                std::int32_t library;
                return Lps(info.className) && I32(library) && KnownLibrary(library, at);
            }
            case BinaryType::String:
            case BinaryType::Object:
            case BinaryType::ObjectArray:
            case BinaryType::StringArray: return true;
        }
        return Fail(ErrorCode::Malformed, "bad member type " + std::to_string(int(info.binary)), at);
    }

    // Reads an object and, through ObjectValue, the objects nested in it. A ClassWithId record
    // takes its member list from an earlier record; the other two kinds bring their own, stored as
    // names, then type codes, then the extra type data, each in member order.
    bool ClassRecord(RecordType type, std::size_t at, bool topLevel, std::size_t depth, std::uint32_t& index) {
        // Nested objects recurse on the call stack, so this check bounds the recursion. A
        // top-level object has depth 1, and an object written as an array element has depth 2.
        if (depth > limits_.maxDepth)
            return Fail(ErrorCode::LimitExceeded, "objects nested deeper than " + std::to_string(limits_.maxDepth),
                        at);
        Node node;
        node.offset = at;
        node.topLevel = topLevel;
        std::int32_t metaId = 0;
        if (!I32(node.id)) return false;
        if (type == RecordType::ClassWithId) {
            if (!I32(metaId)) return false;
            auto it = metaIds_.find(metaId);
            if (it == metaIds_.end())
                return Fail(ErrorCode::Malformed, "class metadata " + std::to_string(metaId) + " not read yet", at);
            node.meta = it->second;
        } else {
            ClassMeta meta;
            meta.offset = at;
            meta.system = type == RecordType::SystemClassWithMembersAndTypes;
            std::int32_t count;
            if (!Lps(meta.name) || !Count(count, limits_.maxMembers, "member count")) return false;
            meta.firstMember = static_cast<std::uint32_t>(g_.members.size());
            meta.memberCount = static_cast<std::uint32_t>(count);
            g_.members.resize(g_.members.size() + meta.memberCount);
            // This pointer stays valid through the loops below because nothing they call adds to
            // g_.members. It must not be used past the point where member values are read.
            MemberInfo* members = g_.members.data() + meta.firstMember;
            for (std::uint32_t i = 0; i < meta.memberCount; ++i)
                if (!Lps(members[i].name)) return false;
            for (std::uint32_t i = 0; i < meta.memberCount; ++i) {
                std::uint8_t b;
                if (!U8(b)) return false;
                if (b > 7) return Fail(ErrorCode::Malformed, "bad member type " + std::to_string(b), pos_ - 1);
                members[i].binary = static_cast<BinaryType>(b);
            }
            for (std::uint32_t i = 0; i < meta.memberCount; ++i)
                if (!TypeInfo(members[i], pos_)) return false;
            if (!meta.system) {
                std::int32_t library;
                if (!I32(library) || !KnownLibrary(library, at)) return false;
            }
            if (!UniqueNames(members, meta.memberCount, meta.name, at)) return false;
            node.meta = static_cast<std::uint32_t>(g_.metas.size());
            g_.metas.push_back(meta);
            // Registered before the member values are read, so a nested object of the same class
            // can already refer to this metadata. The key is the id of this object; ids of
            // ClassWithId records are not entered and cannot serve as a metadata source.
            if (!metaIds_.emplace(node.id, node.meta).second)
                return Fail(ErrorCode::DuplicateId, "object id " + std::to_string(node.id) + " used twice", at);
        }
        // A copy, because reading the members below can append to g_.metas and move its storage.
        // `member` in the loop is copied for the same reason.
        const ClassMeta meta = g_.metas[node.meta];
        node.kind = NodeKind::Class;
        node.first = static_cast<std::uint32_t>(g_.values.size());
        node.count = meta.memberCount;
        if (!AddNode(node, index)) return false;
        // Reserves the whole block of values first. Nested objects append their own blocks behind
        // it, so the members of this object stay contiguous from node.first on.
        g_.values.resize(g_.values.size() + meta.memberCount);
        for (std::uint32_t i = 0; i < meta.memberCount; ++i) {
            Value value;
            const MemberInfo member = g_.members[meta.firstMember + i];
            if (member.binary == BinaryType::Primitive) {
                if (!Primitive(member.primitive, value, pos_)) return false;
            } else if (!ObjectValue(value, depth, 0)) {
                return false;
            }
            // Written by index after the nested read, since that read may have moved g_.values.
            g_.values[node.first + i] = value;
        }
        return true;
    }

    // Sorts a copy of the names so that equal ones become neighbours. The members themselves keep
    // their recorded order, because values are matched to them by position.
    bool UniqueNames(const MemberInfo* members, std::uint32_t count, std::string_view owner, std::size_t at) {
        std::vector<std::string_view> names(count);
        for (std::uint32_t i = 0; i < count; ++i) names[i] = members[i].name;
        std::sort(names.begin(), names.end());
        auto dup = std::adjacent_find(names.begin(), names.end());
        if (dup == names.end()) return true;
        return Fail(ErrorCode::Malformed, "member " + Quote(*dup) + " of " + Quote(owner) + " recorded twice", at);
    }

    bool StringRecord(std::size_t at, bool topLevel, std::uint32_t& index) {
        Node node;
        node.kind = NodeKind::String;
        node.offset = at;
        node.topLevel = topLevel;
        std::string_view text;
        if (!I32(node.id) || !Lps(text)) return false;
        // Stored as an offset into the input, which Graph::Bytes turns back into a view. It has 32
        // bits, so maxBytes has to stay within that range.
        node.dataOffset = static_cast<std::uint32_t>(text.data() - reinterpret_cast<const char*>(in_.data()));
        node.dataSize = static_cast<std::uint32_t>(text.size());
        return AddNode(node, index);
    }

    // A value written as a record: in a member of non-primitive type, or an array element (`left`
    // elements still to come, 0 outside arrays).
    bool ObjectValue(Value& out, std::size_t depth, std::uint32_t left) {
        // Repeats only after a library declaration, which may stand in front of the actual value.
        for (;;) {
            std::size_t at = pos_;
            std::uint8_t b;
            if (!U8(b)) return false;
            auto type = static_cast<RecordType>(b);
            switch (type) {
                case RecordType::BinaryLibrary:
                    if (!Library()) return false;
                    continue;
                case RecordType::BinaryObjectString:
                    out.kind = ValueKind::Node;
                    return StringRecord(at, false, out.index);
                case RecordType::MemberReference:
                    out.kind = ValueKind::Reference;
                    if (!I32(out.id)) return false;
                    // The target is not looked up, because it may come later in the stream. Apart
                    // from the root, a missing target is not detected during parsing.
                    return out.id != 0 || Fail(ErrorCode::Malformed, "reference to object id 0", at);
                case RecordType::ObjectNull: out.kind = ValueKind::Null; return true;
                case RecordType::ClassWithId:
                case RecordType::SystemClassWithMembersAndTypes:
                case RecordType::ClassWithMembersAndTypes:
                    out.kind = ValueKind::Node;
                    return ClassRecord(type, at, false, depth + 1, out.index);
                case RecordType::MemberPrimitiveTyped: {
                    std::uint8_t code;
                    if (!U8(code)) return false;
                    // Null and String have record types of their own. Other invalid codes, such as
                    // 0 or 4, are refused by Primitive.
                    if (code == 17 || code == 18)
                        return Fail(ErrorCode::Malformed, "bad primitive type " + std::to_string(code), at);
                    return Primitive(static_cast<PrimitiveType>(code), out, at);
                }
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
                    if (left == 0) return Fail(ErrorCode::Malformed, "null run outside an array", at);
                    std::int32_t run;
                    if (type == RecordType::ObjectNullMultiple256) {
                        std::uint8_t small;
                        if (!U8(small)) return false;
                        run = small;
                    } else if (!I32(run)) {
                        return false;
                    }
                    // With 10 elements of which 3 are filled, `left` is 7, so a run of 8 fails. A
                    // run below 1 is refused too: zero would add an entry without filling
                    // anything, and a negative one would turn huge in the cast.
                    if (run < 1 || static_cast<std::uint32_t>(run) > left)
                        return Fail(ErrorCode::Malformed, "null run of " + std::to_string(run) + " overruns its array",
                                    at);
                    out.kind = ValueKind::NullRun;
                    out.index = static_cast<std::uint32_t>(run);
                    return true;
                }
                case RecordType::BinaryArray:
                case RecordType::ArraySinglePrimitive:
                case RecordType::ArraySingleObject:
                case RecordType::ArraySingleString:
                    // Arrays are accepted as top-level records only, and a member reaches one
                    // through a reference.
                    return Fail(ErrorCode::Unsupported, "array written inside another object", at);
                case RecordType::SystemClassWithMembers:
                case RecordType::ClassWithMembers:
                    return Fail(ErrorCode::Unsupported, "class record without member types", at);
                default: return Fail(ErrorCode::Malformed, "record type " + std::to_string(b) + " not allowed here", at);
            }
        }
    }

    // Reads an array record. Primitive elements stay in the input as one block of bytes; other
    // elements are read as records and go to g_.elements.
    bool ArrayRecord(RecordType type, std::size_t at, std::uint32_t& index) {
        Node node;
        node.offset = at;
        node.topLevel = true;
        std::int32_t length = 0;
        if (!I32(node.id)) return false;
        if (type == RecordType::BinaryArray) {
            std::uint8_t shape;
            std::int32_t rank;
            if (!U8(shape) || !I32(rank)) return false;
            if (shape != 0 || rank != 1)
                return Fail(ErrorCode::Unsupported, "array of shape " + std::to_string(shape) + " and rank " +
                                                        std::to_string(rank),
                            at);
            if (!Count(length, limits_.maxArrayLength, "array length")) return false;
            MemberInfo element;
            std::uint8_t b;
            if (!U8(b)) return false;
            if (b > 7) return Fail(ErrorCode::Malformed, "bad element type " + std::to_string(b), pos_ - 1);
            element.binary = static_cast<BinaryType>(b);
            // The element loop at the end expects a record type byte before each element, which
            // bare primitive values do not have.
            if (element.binary == BinaryType::Primitive)
                return Fail(ErrorCode::Unsupported, "primitive elements in a general array", at);
            if (!TypeInfo(element, pos_)) return false;
            node.kind = NodeKind::ObjectArray;
            node.meta = static_cast<std::uint32_t>(g_.members.size());
            g_.members.push_back(element);
        } else {
            if (!Count(length, limits_.maxArrayLength, "array length")) return false;
            if (type == RecordType::ArraySinglePrimitive) {
                std::uint8_t code;
                if (!U8(code)) return false;
                auto primitive = static_cast<PrimitiveType>(code);
                std::size_t size = PrimitiveSize(primitive);
                // Refuses Char and Decimal, whose size varies, together with invalid codes.
                if (size == 0)
                    return Fail(ErrorCode::Unsupported, "primitive array of type " + std::to_string(code), at);
                std::size_t bytes = size * static_cast<std::size_t>(length);
                if (!Need(bytes)) return false;
                node.kind = NodeKind::PrimitiveArray;
                node.primitive = primitive;
                node.length = static_cast<std::uint32_t>(length);
                node.dataOffset = static_cast<std::uint32_t>(pos_);
                node.dataSize = static_cast<std::uint32_t>(bytes);
                pos_ += bytes;
                return AddNode(node, index);
            }
            node.kind = type == RecordType::ArraySingleString ? NodeKind::StringArray : NodeKind::ObjectArray;
            if (node.kind == NodeKind::ObjectArray) {
                node.meta = static_cast<std::uint32_t>(g_.members.size());
                // This record carries no element type, so a plain Object entry is added to give
                // `meta` something to point to, as for a general array.
                g_.members.push_back(MemberInfo{{}, BinaryType::Object, PrimitiveType::None, {}});
            }
        }
        node.length = static_cast<std::uint32_t>(length);
        node.first = static_cast<std::uint32_t>(g_.elements.size());
        if (!AddNode(node, index)) return false;
        std::uint32_t filled = 0;
        while (filled < node.length) {
            Value value;
            // Elements are appended as they are read and not reserved by the claimed length, so
            // memory follows the data present. Arrays cannot nest, so nothing else adds to
            // g_.elements during the loop and the block stays contiguous.
            if (!ObjectValue(value, 1, node.length - filled)) return false;
            filled += value.kind == ValueKind::NullRun ? value.index : 1;
            g_.elements.push_back(value);
        }
        // Set through the graph because `node` is a copy that was stored before the elements were
        // read. Two values, a run of 7 nulls and one more value give length 10 but count 4.
        g_.nodes[index].count = static_cast<std::uint32_t>(g_.elements.size()) - node.first;
        return true;
    }

    // Reads the header, then records until MessageEnd. Input that stops without the end record
    // fails as truncated when the next type byte is read.
    bool Parse() {
        std::uint8_t b;
        if (!U8(b)) return false;
        std::int32_t header, major, minor;
        if (b != 0 || !I32(g_.rootId) || !I32(header) || !I32(major) || !I32(minor))
            return error_ ? false : Fail(ErrorCode::Malformed, "no stream header", 0);
        if (major != 1 || minor != 0)
            return Fail(ErrorCode::Unsupported,
                        "format version " + std::to_string(major) + "." + std::to_string(minor), 1);
        for (;;) {
            std::size_t at = pos_;
            if (!U8(b)) return false;
            auto type = static_cast<RecordType>(b);
            std::uint32_t index;
            switch (type) {
                case RecordType::MessageEnd:
                    // The end record has to be the very last byte of the input.
                    if (pos_ != in_.size())
                        return Fail(ErrorCode::TrailingData,
                                    std::to_string(in_.size() - pos_) + " bytes after the end record", pos_);
                    return true;
                case RecordType::BinaryLibrary:
                    if (!Library()) return false;
                    break;
                case RecordType::ClassWithId:
                case RecordType::SystemClassWithMembersAndTypes:
                case RecordType::ClassWithMembersAndTypes:
                    if (!ClassRecord(type, at, true, 1, index)) return false;
                    break;
                case RecordType::BinaryObjectString:
                    if (!StringRecord(at, true, index)) return false;
                    break;
                case RecordType::BinaryArray:
                case RecordType::ArraySinglePrimitive:
                case RecordType::ArraySingleObject:
                case RecordType::ArraySingleString:
                    if (!ArrayRecord(type, at, index)) return false;
                    break;
                case RecordType::SystemClassWithMembers:
                case RecordType::ClassWithMembers:
                    return Fail(ErrorCode::Unsupported, "class record without member types", at);
                default:
                    return Fail(ErrorCode::Malformed, "record type " + std::to_string(b) + " not allowed at top level",
                                at);
            }
        }
    }

    // Runs only after a successful Parse, when the ids are complete. The direct table is tried
    // first, then the sorted list.
    void Finish() {
        if (!g_.ids.empty() && !Dense()) {
            // Dense may have left a partly filled table, and Find would use it as long as it is
            // not empty.
            g_.dense.clear();
            // Pairs sort by id and then by node index, so the second of two equal ids is the
            // record that came later, and the error points at that one.
            std::sort(g_.ids.begin(), g_.ids.end());
            auto dup = std::adjacent_find(g_.ids.begin(), g_.ids.end(),
                                          [](const auto& a, const auto& b) { return a.first == b.first; });
            if (dup != g_.ids.end()) {
                Fail(ErrorCode::DuplicateId, "object id " + std::to_string(dup->first) + " used twice",
                     g_.nodes[(dup + 1)->second].offset);
                return;
            }
        }
        // Also catches a stream without objects. Offset 1 is where the root id is stored, right
        // after the header's type byte.
        if (g_.Find(g_.rootId) == kNoIndex)
            Fail(ErrorCode::DanglingReference, "root object " + std::to_string(g_.rootId) + " is missing", 1);
    }

    // Builds the direct id table when the ids span little more than the objects; false to fall back
    // to the sorted list (also for a duplicate, which the sorted path then reports).
    bool Dense() {
        // Computed in 64 bits, as the distance between two 32-bit ids can exceed 32 signed bits.
        std::int64_t low = g_.ids.front().first, high = low;
        for (const auto& [id, index] : g_.ids) {
            low = std::min<std::int64_t>(low, id);
            high = std::max<std::int64_t>(high, id);
        }
        std::int64_t span = high - low + 1;
        // With 100 objects the limit is 1424 slots: ids from 1 to 1400 get the table, ids from 1
        // to 2000 the sorted list. This keeps the table's memory in proportion to the number of
        // objects, however far apart the ids are.
        if (span > 4 * std::int64_t(g_.ids.size()) + 1024) return false;
        g_.denseBase = low;
        g_.dense.assign(static_cast<std::size_t>(span), kNoIndex);
        for (const auto& [id, index] : g_.ids) {
            std::uint32_t& slot = g_.dense[static_cast<std::size_t>(id - low)];
            if (slot != kNoIndex) return false;
            slot = index;
        }
        return true;
    }

    std::span<const std::uint8_t> in_;
    const ReadLimits& limits_;
    Graph& g_;
    std::size_t pos_ = 0;
    Error error_;
    std::vector<std::int32_t> libraries_;
    // Maps the id of an object that brought its own member list to that list's index in g_.metas.
    std::unordered_map<std::int32_t, std::uint32_t> metaIds_;
};

}  // namespace

// Each call uses a fresh Parser. An Error with code None means success, and just then is the graph
// ready for lookups.
Error ParseGraph(std::span<const std::uint8_t> input, const ReadLimits& limits, Graph& graph) {
    return Parser(input, limits, graph).Run();
}

}  // namespace tessavel::nrbf
