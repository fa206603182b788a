#pragma once
// Stream vocabulary of the binary object-graph format the save files use, plus the reader's limits
// and errors.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tessavel::nrbf {

// The one library every record class of the game is recorded under.
inline constexpr std::string_view kLibraryName =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
// The runtime library the system classes (lists, dictionaries, comparers) belong to.
inline constexpr std::string_view kCoreLibraryName =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// Whether a type or library name recorded in a stream names the declared one. The versions of the
// runtime library (older runtimes write 2.0.0.0) and of the game's library may differ: other builds
// and runtimes record them so for the same types. Everything else, culture and key token included,
// must be as declared.
bool SameTypeName(std::string_view recorded, std::string_view declared);

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// Size in bytes of a fixed-size primitive; 0 for Char and Decimal (variable) and invalid codes.
std::size_t PrimitiveSize(PrimitiveType type);

// Bounds on what a reader accepts. The defaults sit far above anything the game stores.
struct ReadLimits {
    std::size_t maxBytes = 64u << 20;
    std::size_t maxDepth = 64;            // nesting of objects inside objects
    std::size_t maxObjects = 1u << 20;    // records holding an object id
    std::size_t maxArrayLength = 1u << 20;
    std::size_t maxStringBytes = 16u << 20;
    std::size_t maxMembers = 1024;        // members of one class
    std::size_t maxElements = 1u << 21;   // values bound into the result (16 string bytes count as
                                          // one), shared objects counted again; a reference
                                          // to an owned object counts once
};

enum class ErrorCode {
    None,
    Truncated,         // the stream ends inside a record
    Malformed,         // a record or value that the format does not allow here
    Unsupported,       // a valid record shape that no record of the game uses
    ForeignLibrary,    // a library other than the game's one
    ForeignClass,      // a class that is not the declared one at its place
    OtherRecordType,   // a well-formed stream whose root is a different type than asked for
    TypeMismatch,      // a member whose recorded type differs from its declaration
    LimitExceeded,
    DanglingReference,
    Cycle,
    DuplicateId,
    DuplicateKey,
    Unreferenced,      // an object the root does not reach
    Unowned,           // an object that only references reach: no owning member holds it
    OwnedTwice,        // an object that two owning members hold
    ReferenceClass,    // a reference to an object of another class than its member declares
    TrailingData,
    TooLarge,          // writer: a count or length beyond the format's 32-bit fields
};

std::string_view ErrorCodeName(ErrorCode code);

// A name taken from a stream, quoted and made printable for an error message.
std::string Quote(std::string_view text);

struct Error {
    ErrorCode code = ErrorCode::None;
    std::string message;
    std::size_t offset = 0;  // byte offset in the stream where the fault was found

    explicit operator bool() const { return code != ErrorCode::None; }
    // "<code name> at byte <offset>: <message>"
    std::string ToString() const;
};

}  // namespace tessavel::nrbf
