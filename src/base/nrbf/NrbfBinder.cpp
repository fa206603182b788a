/*
 * Binds a parsed object graph to declared class shapes, moving from a stream value to a node index
 * and then checking that node against what is declared. The inline Resolve, Enter, Charge and
 * ExpectPrimitive send their rarer outcomes to the functions here, which end in Fail when the
 * input is refused. Progress is kept per node in state_, which detects cycles during binding and
 * is read at the end to find unreached nodes. References between owned objects are queued and
 * resolved in a separate step, which has to follow the building of their targets. The first error
 * is kept, so callers can stop at a false or null result and read error().
 */
#include "base/nrbf/NrbfBinder.h"

namespace tessavel::nrbf {

namespace {

const char* KindName(NodeKind kind) {
    switch (kind) {
        case NodeKind::Class: return "class object";
        case NodeKind::String: return "string";
        case NodeKind::PrimitiveArray: return "primitive array";
        case NodeKind::ObjectArray: return "object array";
        case NodeKind::StringArray: return "string array";
    }
    return "object";
}

// Returns the total length that a lead byte announces, or 0 for a byte that cannot start a
// sequence: continuation bytes 0x80 to 0xBF, 0xC0 and 0xC1, which could only begin overlong forms,
// and 0xF5 upward, which would pass U+10FFFF.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Whether a member or element recorded as `info` has the declared type.
bool Recorded(const MemberInfo& info, const MemberType& type) {
    return info.binary == type.binary && info.primitive == type.primitive &&
           SameTypeName(info.className, type.className);
}

// A member declared with a class that has subclasses, recorded as one of them.
bool RecordedSubclass(const MemberInfo& info, const ShapeMember& member) {
    // Both sides must be class typed before names are compared, so a listed name cannot match a
    // member recorded in another form.
    if (info.binary != BinaryType::Class || member.type.binary != BinaryType::Class) return false;
    for (const std::string& name : member.subclasses)
        if (SameTypeName(info.className, name)) return true;
    return false;
}

}  // namespace

// Output is cleared first, so a reused string keeps nothing from an earlier value. Pure ASCII
// input is copied in one step; otherwise the ASCII prefix is copied and checking starts at the
// first byte of 0x80 or above.
void DecodeUtf8(std::string_view bytes, std::string& out) {
    out.clear();
    std::size_t i = 0;
    while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x80) ++i;
    if (i == bytes.size()) {
        out.assign(bytes);
        return;
    }
    out.reserve(bytes.size() + 8);
    out.assign(bytes.substr(0, i));
    while (i < bytes.size()) {
        auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t n = SequenceLength(lead);
        // The length test comes before the loop below, which runs only while valid holds, so a
        // sequence cut off by the end of input is never read past its last byte.
        bool valid = n != 0 && i + n <= bytes.size();
        for (std::size_t k = 1; valid && k < n; ++k) valid = Continuation(static_cast<unsigned char>(bytes[i + k]));
        // Only the second byte can reveal these bad ranges. For example, ED A0 80 has well-formed
        // continuation bytes but would encode the surrogate U+D800, so it is rejected.
        if (valid && n >= 3) {
            auto second = static_cast<unsigned char>(bytes[i + 1]);
            if (lead == 0xE0 && second < 0xA0) valid = false;  // overlong
            if (lead == 0xED && second > 0x9F) valid = false;  // surrogate
            if (lead == 0xF0 && second < 0x90) valid = false;  // overlong
            if (lead == 0xF4 && second > 0x8F) valid = false;  // beyond U+10FFFF
        }
        if (valid) {
            out.append(bytes.substr(i, n));
            i += n;
        } else {
            // Only one byte is skipped, so the next one is examined afresh: C3 28 becomes U+FFFD
            // followed by an ordinary "(".
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
}

bool Binder::Fail(ErrorCode code, std::string message, std::size_t offset) {
    // Later failures do not overwrite the first, which is closest to the cause. The constant false
    // result lets callers write "return Fail(...)".
    if (!error_) error_ = Error{code, std::move(message), offset};
    return false;
}

// Success does not mean there is an object: null gives true with kNoIndex, so callers must test
// for it before using the result to index nodes or state_.
bool Binder::ResolveOther(const Value& value, std::uint32_t& node) {
    switch (value.kind) {
        case ValueKind::Null:
        case ValueKind::NullRun: node = kNoIndex; return true;
        case ValueKind::Node: node = value.index; return true;
        case ValueKind::Reference:
            node = graph_.Find(value.id);
            if (node == kNoIndex)
                return Fail(ErrorCode::DanglingReference, "object " + std::to_string(value.id) + " is never written",
                            0);
            return true;
        case ValueKind::Primitive: break;
    }
    return Fail(ErrorCode::TypeMismatch, "a primitive value where an object is declared", 0);
}

bool Binder::EnterFailed(std::uint32_t node) {
    const Node& n = graph_.nodes[node];
    // Enter comes here for either condition, so the cycle is tested first; a node that closes a
    // loop exactly at the depth limit is reported as a cycle.
    if (state_[node] == 1)
        return Fail(ErrorCode::Cycle, "object " + std::to_string(n.id) + " contains itself", n.offset);
    return Fail(ErrorCode::LimitExceeded, "objects nested deeper than " + std::to_string(limits_.maxDepth), n.offset);
}

bool Binder::ChargeFailed() {
    return Fail(ErrorCode::LimitExceeded, "more than " + std::to_string(limits_.maxElements) + " values", 0);
}

bool Binder::PrimitiveFailed() {
    return Fail(ErrorCode::TypeMismatch, "a value of another type where a primitive is declared", 0);
}

const Binder::MemberMap* Binder::Members(std::uint32_t node, const ClassShape& shape) {
    const Node& n = graph_.nodes[node];
    if (n.kind != NodeKind::Class) {
        Fail(ErrorCode::ForeignClass, std::string("a ") + KindName(n.kind) + " where class " + Quote(shape.name) +
                                          " is declared",
             n.offset);
        return nullptr;
    }
    // Maps are cached per class metadata and told apart by the shape's address, so a shape must
    // stay at one address while the binder lives. A cache hit still checks the extra strings,
    // because their values belong to this node and not to the class.
    for (std::uint32_t i = firstMap_[n.meta]; i != kNoIndex; i = maps_[i].next)
        if (maps_[i].shape == &shape) return CheckExtraStrings(node, maps_[i]) ? &maps_[i] : nullptr;

    const ClassMeta& meta = graph_.metas[n.meta];
    if (!SameTypeName(meta.name, shape.name) || meta.system != shape.system) {
        Fail(ErrorCode::ForeignClass, "class " + Quote(meta.name) + " where " + Quote(shape.name) +
                                          " is declared",
             n.offset);
        return nullptr;
    }
    if (shape.exact && meta.memberCount != shape.members.size()) {
        Fail(ErrorCode::ForeignClass,
             "class " + Quote(meta.name) + " records " + std::to_string(meta.memberCount) +
                 " members where " + std::to_string(shape.members.size()) + " are declared",
             n.offset);
        return nullptr;
    }
    MemberMap map{n.meta,
                  &shape,
                  std::vector<std::uint32_t>(shape.members.size(), kNoIndex),
                  std::vector<bool>(shape.members.size(), false),
                  {}};
    // Matches by name, so the stream may record members in a different order from the declaration.
    for (std::uint32_t j = 0; j < meta.memberCount; ++j) {
        const MemberInfo& info = graph_.members[meta.firstMember + j];
        std::size_t declared = 0;
        while (declared < shape.members.size() && shape.members[declared].name != info.name) ++declared;
        if (declared == shape.members.size()) {
            // A member this build no longer declares: a plain value is dropped, anything that would
            // have to be built is refused.
            if (info.binary == BinaryType::String) {
                map.extraStrings.push_back(j);
            } else if (info.binary != BinaryType::Primitive) {
                Fail(ErrorCode::ForeignClass, "undeclared member " + Quote(info.name) + " of " +
                                                  Quote(shape.name) + " holds an object",
                     meta.offset);
                return nullptr;
            }
            continue;
        }
        const ShapeMember& want = shape.members[declared];
        bool alternative = false;
        if (!Recorded(info, want.type) && !RecordedSubclass(info, want)) {
            // The alternative form is tried only after the declared type and the listed subclasses
            // have failed, and the choice is stored so that the reader knows which form to expect.
            alternative = want.alternative && Recorded(info, *want.alternative);
            if (!alternative && !want.subclasses.empty() && info.binary == BinaryType::Class) {
                Fail(ErrorCode::ForeignClass,
                     "member " + Quote(info.name) + " of " + Quote(shape.name) + " is recorded as class " +
                         Quote(info.className) + ", which " + Quote(want.type.className) + " does not list",
                     meta.offset);
                return nullptr;
            }
            if (!alternative) {
                Fail(ErrorCode::TypeMismatch,
                     "member " + Quote(info.name) + " of " + Quote(shape.name) +
                         " is recorded with another type",
                     meta.offset);
                return nullptr;
            }
        }
        // The stored index counts from the class's first member, as MemberValue expects. If the
        // stream's third member is the first declared one, index[0] is 2.
        map.index[declared] = j;
        map.alternative[declared] = alternative;
    }
    for (std::size_t i = 0; i < shape.members.size(); ++i) {
        // An optional member that is absent passes and keeps kNoIndex, which callers must check
        // before calling MemberValue.
        if (shape.members[i].required && map.index[i] == kNoIndex) {
            Fail(ErrorCode::Malformed, "member " + Quote(shape.members[i].name) + " of " + Quote(shape.name) +
                                           " is missing",
                 meta.offset);
            return nullptr;
        }
    }
    // The new map goes to the head of the chain for this metadata. The link must be set before the
    // move into maps_, and firstMap_ takes the size before the push because that is the new map's
    // position.
    map.next = firstMap_[n.meta];
    firstMap_[n.meta] = static_cast<std::uint32_t>(maps_.size());
    maps_.push_back(std::move(map));
    return CheckExtraStrings(node, maps_.back()) ? &maps_.back() : nullptr;
}

bool Binder::CheckExtraStrings(std::uint32_t node, const MemberMap& map) {
    for (std::uint32_t j : map.extraStrings) {
        std::uint32_t target;
        if (!Resolve(MemberValue(node, j), target)) return false;
        if (target == kNoIndex) continue;
        if (graph_.nodes[target].kind != NodeKind::String)
            return Fail(ErrorCode::TypeMismatch, "a string member holds another object", graph_.nodes[target].offset);
        // Marks the dropped string as reached; otherwise CheckAllReached would refuse the stream
        // because of it.
        state_[target] = 2;
    }
    return true;
}

bool Binder::ReadString(std::uint32_t node, std::string& out) {
    const Node& n = graph_.nodes[node];
    if (n.kind != NodeKind::String)
        return Fail(ErrorCode::TypeMismatch, std::string("a ") + KindName(n.kind) + " where a string is declared",
                    n.offset);
    state_[node] = 2;
    // Long texts cost more, so that one string shared many times cannot multiply into gigabytes.
    if (!Charge(1 + n.dataSize / 16)) return false;
    DecodeUtf8(graph_.Bytes(n), out);
    return true;
}

bool Binder::ExpectArray(std::uint32_t node, const MemberType& element) {
    const Node& n = graph_.nodes[node];
    bool ok = false;
    switch (element.binary) {
        case BinaryType::Primitive:
            ok = n.kind == NodeKind::PrimitiveArray && n.primitive == element.primitive;
            break;
        case BinaryType::String: ok = n.kind == NodeKind::StringArray; break;
        default:
            if (n.kind == NodeKind::ObjectArray) {
                // For an object array, meta indexes graph_.members and describes the element type,
                // whereas for a class node it indexes graph_.metas.
                const MemberInfo& info = graph_.members[n.meta];
                ok = Recorded(info, element);
            }
            break;
    }
    // The whole length is charged before the caller handles any element. An empty array costs
    // nothing.
    if (ok) return Charge(n.length);
    std::string what = KindName(n.kind);
    if (n.kind == NodeKind::ObjectArray) what += " of " + Quote(graph_.members[n.meta].className);
    return Fail(ErrorCode::TypeMismatch,
                "a " + what + " where elements of " + Quote(element.className.empty() ? "a primitive type"
                                                                                          : element.className) +
                    " are declared",
                n.offset);
}

// Only tests; ownership is recorded by SetBuilt. Until that has run for the node, a second claim
// is not seen as a duplicate.
bool Binder::Claim(std::uint32_t node) {
    const Node& n = graph_.nodes[node];
    if (state_[node] == 1)
        return Fail(ErrorCode::Cycle, "object " + std::to_string(n.id) + " holds itself", n.offset);
    if (BuiltAt(node).tag)
        return Fail(ErrorCode::OwnedTwice, "object " + std::to_string(n.id) + " is held by two owners", n.offset);
    return true;
}

bool Binder::ResolveDeferred() {
    // Resolvers run while deferred_ is being iterated, so they must not call Defer, since growing
    // the vector would invalidate the loop. On failure the list is left as it was.
    for (const Deferred& d : deferred_)
        if (!d.resolve(*this, d)) return false;
    deferred_.clear();
    return true;
}

// Meaningful only once binding from the root has finished, since a node not yet visited also has
// state 0. Stops at the first such node in graph order.
bool Binder::CheckAllReached() {
    for (std::size_t i = 0; i < state_.size(); ++i) {
        if (state_[i] == 0) {
            const Node& n = graph_.nodes[i];
            return Fail(ErrorCode::Unreferenced,
                        std::string(KindName(n.kind)) + " " + std::to_string(n.id) + " is not reached from the root",
                        n.offset);
        }
    }
    return true;
}

}  // namespace tessavel::nrbf
