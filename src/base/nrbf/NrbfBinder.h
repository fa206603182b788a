#pragma once
// Second reading stage: walks the parsed graph from the root along the declared types. Every class
// met must be the declared one at its place; nothing else is ever built.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "base/nrbf/NrbfGraph.h"
#include "base/nrbf/NrbfShape.h"

namespace tessavel::nrbf {

class Binder {
public:
    struct MemberMap {
        std::uint32_t meta;
        const ClassShape* shape;
        std::vector<std::uint32_t> index;          // stream member of each declared member, or kNoIndex
        std::vector<bool> alternative;             // recorded in the member's alternative form
        std::vector<std::uint32_t> extraStrings;   // undeclared string members, kept only to be checked
        std::uint32_t next = kNoIndex;             // next map of the same class metadata
    };

    Binder(const Graph& graph, const ReadLimits& limits) : graph_(graph), limits_(limits) {
        state_.assign(graph.nodes.size(), 0);
        firstMap_.assign(graph.metas.size(), kNoIndex);
    }

    const Graph& graph() const { return graph_; }
    const Error& error() const { return error_; }
    bool Fail(ErrorCode code, std::string message, std::size_t offset);

    // Node of an object value, or kNoIndex for null. A primitive here is a type mismatch.
    bool Resolve(const Value& value, std::uint32_t& node) {
        if (value.kind == ValueKind::Node) {
            node = value.index;
            return true;
        }
        return ResolveOther(value, node);
    }
    // Brackets the binding of one object: catches cycles and nesting beyond the limit.
    bool Enter(std::uint32_t node) {
        if (state_[node] == 1 || depth_ >= limits_.maxDepth) return EnterFailed(node);
        ++depth_;
        state_[node] = 1;
        return true;
    }
    void Leave(std::uint32_t node) {
        --depth_;
        state_[node] = 2;
    }
    // Counts values bound, so shared objects cannot multiply the work without bound.
    bool Charge(std::size_t n) {
        charged_ += n;
        return charged_ <= limits_.maxElements || ChargeFailed();
    }

    // Checks that `node` is an object of the shape's class and maps its members.
    const MemberMap* Members(std::uint32_t node, const ClassShape& shape);
    const Value& MemberValue(std::uint32_t node, std::uint32_t streamIndex) const {
        return graph_.values[graph_.nodes[node].first + streamIndex];
    }
    bool ReadString(std::uint32_t node, std::string& out);
    // Checks an array node against the declared element type.
    bool ExpectArray(std::uint32_t node, const MemberType& element);
    bool ExpectPrimitive(const Value& value, PrimitiveType type) {
        return (value.kind == ValueKind::Primitive && value.primitive == type) || PrimitiveFailed();
    }
    // Fails for any object the root did not reach.
    bool CheckAllReached();

    // Graph forms: objects held by owning pointers, and references to them that are resolved once
    // every object of the stream exists.
    struct Built {
        const void* tag = nullptr;  // the class built (detail::TypeTag), null while not built
        void* object = nullptr;     // that class's object
    };
    struct Deferred {
        std::uint32_t node;
        void* slot;  // the reference member to set
        bool (*resolve)(Binder&, const Deferred&);
    };
    // Takes `node` for an owning member; fails for an object already held, or one being bound (an
    // owner that holds itself).
    bool Claim(std::uint32_t node);
    void SetBuilt(std::uint32_t node, const void* tag, void* object) {
        if (built_.empty()) built_.resize(graph_.nodes.size());
        built_[node] = {tag, object};
    }
    Built BuiltAt(std::uint32_t node) const { return built_.empty() ? Built{} : built_[node]; }
    void Defer(std::uint32_t node, void* slot, bool (*resolve)(Binder&, const Deferred&)) {
        deferred_.push_back({node, slot, resolve});
    }
    // Sets every reference member read; each resolver checks its target's class.
    bool ResolveDeferred();

private:
    const Graph& graph_;
    const ReadLimits& limits_;
    Error error_;
    std::vector<std::uint8_t> state_;  // 0 not reached, 1 being bound, 2 bound
    bool ResolveOther(const Value& value, std::uint32_t& node);
    bool EnterFailed(std::uint32_t node);
    bool ChargeFailed();
    bool PrimitiveFailed();
    bool CheckExtraStrings(std::uint32_t node, const MemberMap& map);

    std::deque<MemberMap> maps_;           // stable: callers hold pointers while binding deeper
    std::vector<std::uint32_t> firstMap_;  // per class metadata
    std::size_t depth_ = 0;
    std::size_t charged_ = 0;
    std::vector<Built> built_;  // per node, made on the first owned object
    std::vector<Deferred> deferred_;
};

// Text of a stream string: UTF-8 as recorded, with each invalid byte replaced by U+FFFD as the
// runtime's own decoder does.
void DecodeUtf8(std::string_view bytes, std::string& out);

}  // namespace tessavel::nrbf
