#pragma once
// First reading stage: the stream parsed into a flat graph of records without building any record
// type. Binding to declared types happens afterwards (NrbfBinder.h).
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "base/nrbf/NrbfFormat.h"

namespace tessavel::nrbf {

inline constexpr std::uint32_t kNoIndex = 0xFFFFFFFFu;

struct MemberInfo {
    std::string_view name;       // empty for array element types
    BinaryType binary = BinaryType::Primitive;
    PrimitiveType primitive = PrimitiveType::None;
    std::string_view className;  // SystemClass and Class
};

struct ClassMeta {
    std::string_view name;
    bool system = false;
    std::uint32_t firstMember = 0;  // into Graph::members
    std::uint32_t memberCount = 0;
    std::size_t offset = 0;
};

enum class NodeKind : std::uint8_t { Class, String, PrimitiveArray, ObjectArray, StringArray };

struct Node {
    std::int32_t id = 0;
    NodeKind kind = NodeKind::Class;
    PrimitiveType primitive = PrimitiveType::None;  // PrimitiveArray element type
    bool topLevel = false;
    std::uint32_t meta = kNoIndex;   // Class: Graph::metas; ObjectArray: element type in Graph::members
    std::uint32_t first = 0;         // Class: Graph::values; arrays: Graph::elements
    std::uint32_t count = 0;         // entries there (null runs are one entry)
    std::uint32_t length = 0;        // array length
    std::uint32_t dataOffset = 0;    // String and PrimitiveArray: bytes in the input
    std::uint32_t dataSize = 0;
    std::size_t offset = 0;          // where the record starts
};

enum class ValueKind : std::uint8_t { Null, NullRun, Primitive, Node, Reference };

struct Value {
    ValueKind kind = ValueKind::Null;
    PrimitiveType primitive = PrimitiveType::None;
    std::uint32_t index = 0;  // Node: node index; NullRun: run length
    std::int32_t id = 0;      // Reference: the object id
    std::uint64_t bits = 0;   // Primitive: little-endian bytes of the value
};

struct Graph {
    std::span<const std::uint8_t> input;
    std::int32_t rootId = 0;
    std::vector<Node> nodes;
    std::vector<Value> values;
    std::vector<Value> elements;
    std::vector<ClassMeta> metas;
    std::vector<MemberInfo> members;
    std::vector<std::pair<std::int32_t, std::uint32_t>> ids;  // sorted by id after parsing, unless dense
    // Ids close together (as writers hand them out) are looked up directly: node of id - denseBase.
    std::vector<std::uint32_t> dense;
    std::int64_t denseBase = 0;

    // Index of the node with this id, or kNoIndex.
    std::uint32_t Find(std::int32_t id) const {
        if (!dense.empty()) {
            std::int64_t at = std::int64_t(id) - denseBase;
            return at >= 0 && at < std::int64_t(dense.size()) ? dense[static_cast<std::size_t>(at)] : kNoIndex;
        }
        return FindSparse(id);
    }
    std::uint32_t FindSparse(std::int32_t id) const;
    std::string_view Bytes(const Node& node) const {
        return {reinterpret_cast<const char*>(input.data()) + node.dataOffset, node.dataSize};
    }
};

// Parses a whole stream. Checks structure, the library name, limits and id uniqueness; knows
// nothing about record types.
Error ParseGraph(std::span<const std::uint8_t> input, const ReadLimits& limits, Graph& graph);

}  // namespace tessavel::nrbf
