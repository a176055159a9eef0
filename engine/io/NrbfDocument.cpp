/*
 * Turns a byte stream into a map of objects keyed by id. The parser checks the header, then reads
 * one record after another until the end marker, after which no byte may remain. Class records are
 * matched against the schema while they are read, and their member values are read in the order
 * the description gives. References are stored as bare ids and not looked up here, so they may
 * point to records that come later; a class record's library and borrowed member list must already
 * have been read. The first failure ends the parse.
 */
#include "engine/io/NrbfDocument.h"

#include "engine/io/Utf8.h"

#include <bit>
#include <set>

namespace engine {
namespace {

// Reads little-endian values from a borrowed span, so the bytes must outlive it. Each read checks
// what is left before it advances, which keeps position_ within the span and the subtraction in
// Remaining from wrapping.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    [[nodiscard]] std::size_t Remaining() const { return bytes_.size() - position_; }

    bool Byte(std::uint8_t& out) {
        if (Remaining() < 1)
            return false;
        out = bytes_[position_++];
        return true;
    }
    bool Int32(std::int32_t& out) {
        std::uint64_t bits = 0;
        if (!Little(4, bits))
            return false;
        out = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
        return true;
    }
    bool Int64(std::int64_t& out) {
        std::uint64_t bits = 0;
        if (!Little(8, bits))
            return false;
        out = static_cast<std::int64_t>(bits);
        return true;
    }
    bool Single(float& out) {
        std::int32_t bits = 0;
        if (!Int32(bits))
            return false;
        // Reinterprets the bits rather than converting the number: 0x3F800000 becomes 1.0f, not
        // 1065353216.0f.
        out = std::bit_cast<float>(bits);
        return true;
    }
    // The length comes as groups of seven bits, lowest first, with the high bit of a byte saying
    // that another follows. Bytes 0xAC 0x02 give 0x2C + (2 << 7) = 44 + 256 = 300. A zero length
    // is accepted and gives an empty string.
    bool LengthPrefixed(std::string& out) {
        std::uint32_t length = 0;
        for (int group = 0;; ++group) {
            std::uint8_t b = 0;
            if (group == 5 || !Byte(b))
                return false;
            // The fifth group starts at bit 28, so only three of its bits fit. The test also
            // refuses a fifth byte with its continuation bit set, so the loop ends here at the
            // latest.
            if (group == 4 && b > 0x07)
                return false;  // beyond 31 bits
            length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * group);
            if ((b & 0x80) == 0)
                break;
        }
        // Compared before the copy, so a length the input cannot fill allocates nothing.
        if (length > Remaining())
            return false;
        out.assign(reinterpret_cast<const char*>(bytes_.data() + position_), length);
        position_ += length;
        return true;
    }

private:
    bool Little(int count, std::uint64_t& out) {
        if (Remaining() < static_cast<std::size_t>(count))
            return false;
        out = 0;
        // Building the value by shifts gives the same result on any host byte order: 0x2C 0x01
        // 0x00 0x00 reads as 300. The cast comes before the shift because shifts reach 56 bits,
        // too many for an int.
        for (int i = 0; i < count; ++i) out |= static_cast<std::uint64_t>(bytes_[position_++]) << (8 * i);
        return true;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

constexpr std::size_t kMaxLibraries = 16;

Error Unreadable(std::string what) {
    return Error{ErrorCode::Unreadable, std::move(what)};
}

}  // namespace

// Reads record by record; member values are primitives, inline strings, references or nulls, so
// parsing never recurses and every record consumes at least one byte.
class NrbfParser {
public:
    NrbfParser(std::span<const std::uint8_t> bytes, const NrbfSchema& schema) : in_(bytes), schema_(schema) {}

    Result<NrbfDocument> Run() {
        if (in_.Remaining() > kNrbfMaxStreamBytes)
            return Unreadable("stream too large");
        if (!ReadHeader())
            return Unreadable(error_);
        // Each pass consumes at least the kind byte, so the loop ends with the input. The end
        // marker is the sole way out that is not a failure.
        for (;;) {
            std::uint8_t kind = 0;
            if (!in_.Byte(kind))
                return Unreadable("truncated before message end");
            if (kind == static_cast<std::uint8_t>(NrbfRecordKind::MessageEnd))
                break;
            if (!ReadTopLevel(kind))
                return Unreadable(error_);
        }
        if (in_.Remaining() != 0)
            return Unreadable("bytes after message end");
        // Moves the document out of the parser, so Run is good for one call; Parse makes a fresh
        // parser each time.
        return std::move(document_);
    }

private:
    bool Fail(std::string message) {
        if (error_.empty())
            error_ = std::move(message);
        return false;
    }
    bool Truncated() { return Fail("truncated record"); }

    bool ReadHeader() {
        std::uint8_t kind = 0;
        std::int32_t headerId = 0, major = 0, minor = 0;
        if (!in_.Byte(kind) || kind != static_cast<std::uint8_t>(NrbfRecordKind::SerializedStreamHeader)) {
            return Fail("no stream header");
        }
        // The root id is stored without a check that such an object exists; that shows when the
        // decoder takes the root. headerId is read just to step over its four bytes.
        if (!in_.Int32(document_.rootId_) || !in_.Int32(headerId) || !in_.Int32(major) || !in_.Int32(minor)) {
            return Truncated();
        }
        if (major != 1 || minor != 0)
            return Fail("unknown format version");
        return true;
    }

    // Any byte may be cast, since the enum has a fixed underlying type; values without a case
    // reach the default. Nulls and references are refused here because they are valid only as
    // member or element values.
    bool ReadTopLevel(std::uint8_t kind) {
        switch (static_cast<NrbfRecordKind>(kind)) {
            case NrbfRecordKind::BinaryLibrary:
                return ReadLibrary();
            case NrbfRecordKind::ClassWithMembersAndTypes:
                return ReadClassWithMembersAndTypes();
            case NrbfRecordKind::ClassWithId:
                return ReadClassWithId();
            case NrbfRecordKind::BinaryObjectString:
                return ReadString();
            case NrbfRecordKind::ArraySingleObject:
                return ReadArray(NrbfObjectKind::ObjectArray);
            case NrbfRecordKind::ArraySingleString:
                return ReadArray(NrbfObjectKind::StringArray);
            default:
                return Fail("unexpected record kind " + std::to_string(kind));
        }
    }

    bool ReadLibrary() {
        std::int32_t id = 0;
        std::string name;
        if (!in_.Int32(id) || !in_.LengthPrefixed(name))
            return Truncated();
        // Saves name one or two libraries; the cap keeps the linear lookups below cheap.
        if (libraries_.size() == kMaxLibraries)
            return Fail("too many libraries");
        for (const auto& library : libraries_) {
            if (library.first == id)
                return Fail("library id defined twice");
        }
        libraries_.emplace_back(id, std::move(name));
        return true;
    }

    // The pointer leads into libraries_ and holds only until the next library is added, so callers
    // use it at once.
    const std::string* LibraryName(std::int32_t id) const {
        for (const auto& library : libraries_) {
            if (library.first == id)
                return &library.second;
        }
        return nullptr;
    }

    // Finds only libraries read so far, so a library record must come before the classes that name
    // it. The stored text is the full display name, hence the comparison with the built form
    // rather than the short name.
    bool LibraryIs(std::int32_t id, const std::string& library) {
        const std::string* name = LibraryName(id);
        if (name == nullptr)
            return Fail("class names an undefined library");
        return *name == NrbfLibraryDisplayName(library) || Fail("class of an unexpected library");
    }

    // Checked against the description as it is read: nothing of a foreign class is kept.
    bool ReadClassWithMembersAndTypes() {
        std::int32_t id = 0, memberCount = 0, libraryId = 0;
        std::string text;
        if (!in_.Int32(id) || !in_.LengthPrefixed(text) || !in_.Int32(memberCount))
            return Truncated();
        // From here on the description supplies the member list. The count in the stream is
        // compared with it and not used to size anything.
        const NrbfClassDescription* description = schema_.Find(text);
        if (description == nullptr)
            return Fail("unknown class " + text);
        const auto& members = description->members;
        // Entered before the remaining checks, which does no harm: if one fails the parse ends, so
        // the id is not looked up again. ReadClassWithId relies on this set.
        classRecords_.insert(id);
        if (memberCount < 0 || static_cast<std::size_t>(memberCount) != members.size()) {
            return Fail("member list of " + text + " differs");
        }
        // The stream stores the list by column: all names, then all type bytes, then all
        // additional info, then the library id. For two members that is name, name, type, type,
        // info, info, so the loops cannot be merged. text is overwritten here, which is why the
        // later message takes the name from the description.
        for (const auto& member : members) {
            if (!in_.LengthPrefixed(text))
                return Truncated();
            if (text != member.name)
                return Fail("member list of " + description->className + " differs");
        }
        for (const auto& member : members) {
            std::uint8_t binary = 0;
            if (!in_.Byte(binary))
                return Truncated();
            if (binary != static_cast<std::uint8_t>(member.type.binary))
                return Fail("member type differs");
        }
        for (const auto& member : members) {
            if (!ReadAdditionalInfo(member.type))
                return false;
        }
        if (!in_.Int32(libraryId))
            return Truncated();
        if (!LibraryIs(libraryId, description->library))
            return false;
        return ReadMemberValues(id, *description);
    }

    // Reads just the bytes that the binary type calls for. Strings, objects and the two array
    // types have none, and consuming anything for them would shift every later read.
    bool ReadAdditionalInfo(const NrbfMemberType& type) {
        switch (type.binary) {
            case NrbfBinaryType::Primitive: {
                std::uint8_t primitive = 0;
                if (!in_.Byte(primitive))
                    return Truncated();
                return primitive == static_cast<std::uint8_t>(type.primitive) || Fail("member type differs");
            }
            case NrbfBinaryType::Class: {
                std::string name;
                std::int32_t libraryId = 0;
                if (!in_.LengthPrefixed(name) || !in_.Int32(libraryId))
                    return Truncated();
                if (name != type.className)
                    return Fail("member type differs");
                return LibraryIs(libraryId, type.library);
            }
            case NrbfBinaryType::String:
            case NrbfBinaryType::Object:
            case NrbfBinaryType::ObjectArray:
            case NrbfBinaryType::StringArray:
                return true;
            default:
                return Fail("member type not supported");
        }
    }

    // Carries no member list of its own, just the id of an earlier class record whose description
    // it shares. The values follow in that description's order.
    bool ReadClassWithId() {
        std::int32_t id = 0, metadataId = 0;
        if (!in_.Int32(id) || !in_.Int32(metadataId))
            return Truncated();
        // Only a record that spelled out its members may lend them; one that borrowed them may not.
        const NrbfObject* metadata = document_.Find(metadataId);
        if (metadata == nullptr || metadata->kind != NrbfObjectKind::Class ||
            !classRecords_.contains(metadataId))
            return Fail("class id names no class");
        return ReadMemberValues(id, *metadata->description);
    }

    // Primitive values have no tag in the stream, so the description alone decides how many bytes
    // to take for them. On success values holds one entry per member in stored order, which lets
    // NrbfRecord::ReadObject index it by position. The object keeps the description's address, not
    // a copy, so the description must outlive the document.
    bool ReadMemberValues(std::int32_t id, const NrbfClassDescription& description) {
        NrbfObject object;
        object.kind = NrbfObjectKind::Class;
        object.description = &description;
        object.values.reserve(description.members.size());
        for (const auto& member : description.members) {
            NrbfValue value;
            const bool read = member.type.binary == NrbfBinaryType::Primitive
                                  ? ReadPrimitive(member.type.primitive, value)
                                  : ReadReferenceValue(value);
            if (!read)
                return false;
            object.values.push_back(std::move(value));
        }
        return Define(id, std::move(object));
    }

    bool ReadPrimitive(NrbfPrimitiveType type, NrbfValue& out) {
        switch (type) {
            case NrbfPrimitiveType::Boolean: {
                std::uint8_t b = 0;
                if (!in_.Byte(b))
                    return Truncated();
                if (b > 1)
                    return Fail("boolean out of range");
                // The comparison yields a bool, so the variant holds its bool alternative and not
                // a number.
                out = b == 1;
                return true;
            }
            case NrbfPrimitiveType::Int32: {
                std::int32_t v = 0;
                if (!in_.Int32(v))
                    return Truncated();
                out = v;
                return true;
            }
            case NrbfPrimitiveType::Single: {
                float v = 0;
                if (!in_.Single(v))
                    return Truncated();
                out = v;
                return true;
            }
            case NrbfPrimitiveType::DateTime: {
                std::int64_t v = 0;
                if (!in_.Int64(v))
                    return Truncated();
                out = v;
                return true;
            }
            default:
                return Fail("primitive type not supported");
        }
    }

    // The value of a reference-typed member or of an array element.
    bool ReadReferenceValue(NrbfValue& out) {
        std::uint8_t kind = 0;
        if (!in_.Byte(kind))
            return Truncated();
        switch (static_cast<NrbfRecordKind>(kind)) {
            case NrbfRecordKind::ObjectNull:
                out = std::monostate{};
                return true;
            case NrbfRecordKind::MemberReference: {
                std::int32_t id = 0;
                if (!in_.Int32(id))
                    return Truncated();
                out = NrbfReference{id};
                return true;
            }
            // An inline string becomes an object of its own and the value a reference to it, so
            // readers meet strings in one form whether they were inline or separate. Its id must
            // be unique like any other.
            case NrbfRecordKind::BinaryObjectString: {
                std::int32_t id = 0;
                if (!in_.Int32(id))
                    return Truncated();
                if (!DefineString(id))
                    return false;
                out = NrbfReference{id};
                return true;
            }
            default:
                return Fail("unexpected record kind " + std::to_string(kind) + " as a value");
        }
    }

    bool ReadString() {
        std::int32_t id = 0;
        if (!in_.Int32(id))
            return Truncated();
        return DefineString(id);
    }

    // Shared by separate and inline strings, which have the same layout after the id. The text is
    // validated before the object enters the map.
    bool DefineString(std::int32_t id) {
        NrbfObject object;
        object.kind = NrbfObjectKind::String;
        if (!in_.LengthPrefixed(object.text))
            return Truncated();
        if (!IsValidUtf8(object.text))
            return Fail("text is not valid UTF-8");
        return Define(id, std::move(object));
    }

    bool ReadArray(NrbfObjectKind kind) {
        std::int32_t id = 0, length = 0;
        if (!in_.Int32(id) || !in_.Int32(length))
            return Truncated();
        // Every element takes at least one byte, so a length beyond what is left is a lie.
        if (length < 0 || static_cast<std::size_t>(length) > in_.Remaining())
            return Fail("array length out of range");
        NrbfObject object;
        object.kind = kind;
        object.values.resize(static_cast<std::size_t>(length));
        // Both array kinds read their elements alike; kind is merely stored. Inline strings are
        // defined during this loop, ahead of the array that holds them.
        for (auto& value : object.values) {
            if (!ReadReferenceValue(value))
                return false;
        }
        return Define(id, std::move(object));
    }

    // The sole way into the document's map, so every id in it is positive and unique. A reference
    // or root id of zero or below therefore finds nothing.
    bool Define(std::int32_t id, NrbfObject object) {
        if (id <= 0)
            return Fail("object id out of range");
        // emplace leaves an existing entry untouched and reports it, so a repeated id fails
        // instead of replacing the earlier object.
        if (!document_.objects_.emplace(id, std::move(object)).second)
            return Fail("object id defined twice");
        return true;
    }

    ByteReader in_;
    const NrbfSchema& schema_;
    NrbfDocument document_;
    std::vector<std::pair<std::int32_t, std::string>> libraries_;
    // Ordered for the same reason as the document's objects.
    std::set<std::int32_t> classRecords_;
    std::string error_;
};

Result<NrbfDocument> NrbfDocument::Parse(std::span<const std::uint8_t> bytes, const NrbfSchema& schema) {
    return NrbfParser(bytes, schema).Run();
}

// Map entries do not move when others are added, so the pointer stays good for as long as the map
// holds the entry.
const NrbfObject* NrbfDocument::Find(std::int32_t id) const {
    const auto it = objects_.find(id);
    return it == objects_.end() ? nullptr : &it->second;
}

}  // namespace engine
