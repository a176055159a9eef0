#pragma once
// The subset of the MS-NRBF binary record format that saves use, and the class descriptions that
// both the writer and the reader work from.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The largest stream either side accepts. A save with 500 weapons is about 84 KB.
inline constexpr std::size_t kNrbfMaxStreamBytes = 1u << 20;
/// The most that the records built from one stream may reserve for their lists and texts.
inline constexpr std::size_t kNrbfMaxDecodedBytes = 32u << 20;
/// The deepest nesting of records, lists and maps below the root either side accepts.
inline constexpr int kNrbfMaxDepth = 32;

enum class NrbfRecordKind : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

enum class NrbfBinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class NrbfPrimitiveType : std::uint8_t {
    None = 0,
    Boolean = 1,
    Int32 = 8,
    Single = 11,
    DateTime = 13,
};

/// A member's wire type: the binary type plus the primitive type (Primitive) or the class and its
/// library (Class).
struct NrbfMemberType {
    NrbfBinaryType binary = NrbfBinaryType::Object;
    NrbfPrimitiveType primitive = NrbfPrimitiveType::None;
    std::string className;
    std::string library;

    friend bool operator==(const NrbfMemberType&, const NrbfMemberType&) = default;
};

struct NrbfMember {
    std::string name;
    NrbfMemberType type;

    friend bool operator==(const NrbfMember&, const NrbfMember&) = default;
};

/// One record type as the file names it: full class name, library and members in stored order.
struct NrbfClassDescription {
    std::string className;
    std::string library;
    std::vector<NrbfMember> members;

    friend bool operator==(const NrbfClassDescription&, const NrbfClassDescription&) = default;
};

/// "<library>, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null".
[[nodiscard]] std::string NrbfLibraryDisplayName(std::string_view library);

/// The classes a reader accepts; a class record of any other name makes the file unreadable.
/// Holds pointers: the descriptions must outlive it.
class NrbfSchema {
public:
    /// False when a class of that name is already known (it must then be the same description).
    bool Add(const NrbfClassDescription& description);
    [[nodiscard]] const NrbfClassDescription* Find(std::string_view className) const;

private:
    std::vector<const NrbfClassDescription*> classes_;
};

}  // namespace engine
