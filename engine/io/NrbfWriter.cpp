/*
 * Builds a record stream in memory: values, strings, class headers and arrays are appended to
 * body_ as they arrive, while the libraries they name are only collected. Finish first drains the
 * queue of deferred objects, which may append more of everything, then wraps the body in its
 * header, libraries and end marker. Objects and libraries draw their ids from one counter, so the
 * root must take its id before anything else does. A failure is only recorded; the methods here
 * keep appending, and the resulting bytes must then be discarded.
 */
#include "engine/io/NrbfWriter.h"

#include "engine/io/Utf8.h"

#include <bit>
#include <cstring>

namespace engine {
namespace {

// Low byte first whatever the machine's own byte order: 1 becomes 01 00 00 00 and -1 becomes FF FF
// FF FF.
void AppendInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(bits >> shift));
}

void AppendLengthPrefixed(std::vector<std::uint8_t>& out, std::string_view text) {
    // The length is a 7-bit variable-length integer, low groups first.
    auto length = static_cast<std::uint32_t>(text.size());
    // Testing at the end gives empty text its single zero byte. A length of 300 gives 0xAC 0x02:
    // the low seven bits are 44, marked with 0x80 because 2 is still left.
    do {
        auto group = static_cast<std::uint8_t>(length & 0x7F);
        length >>= 7;
        if (length != 0)
            group |= 0x80;
        out.push_back(group);
    } while (length != 0);
    out.insert(out.end(), text.begin(), text.end());
}

}  // namespace

void NrbfWriter::WriteBoolean(bool value) {
    WriteByte(value ? 1 : 0);
}

void NrbfWriter::WriteInt32(std::int32_t value) {
    AppendInt32(body_, value);
}

void NrbfWriter::WriteSingle(float value) {
    // The bit pattern is kept, not the rounded number: 1.0f is 0x3F800000 and goes out as 00 00 80
    // 3F.
    AppendInt32(body_, std::bit_cast<std::int32_t>(value));
}

void NrbfWriter::WriteInt64(std::int64_t value) {
    const auto bits = static_cast<std::uint64_t>(value);
    for (int shift = 0; shift < 64; shift += 8) WriteByte(static_cast<std::uint8_t>(bits >> shift));
}

void NrbfWriter::WriteString(std::string_view text) {
    if (!IsValidUtf8(text))
        Fail("text is not valid UTF-8");
    // The limit counts the text's own bytes, not the record's kind, id and length prefix.
    Charge(text.size());
    WriteByte(static_cast<std::uint8_t>(NrbfRecordKind::BinaryObjectString));
    WriteInt32(NewId());
    WriteLengthPrefixed(text);
}

void NrbfWriter::WriteNull() {
    WriteByte(static_cast<std::uint8_t>(NrbfRecordKind::ObjectNull));
}

void NrbfWriter::WriteReference(std::int32_t id) {
    WriteByte(static_cast<std::uint8_t>(NrbfRecordKind::MemberReference));
    WriteInt32(id);
}

void NrbfWriter::BeginClass(const NrbfClassDescription& description, std::int32_t id) {
    // Classes are matched by name alone, so two descriptions that share a name must also share
    // their member list.
    for (const auto& [name, firstId] : classIds_) {
        if (name == description.className) {
            WriteByte(static_cast<std::uint8_t>(NrbfRecordKind::ClassWithId));
            WriteInt32(id);
            // Points at the object whose record carries the member names and types.
            WriteInt32(firstId);
            return;
        }
    }
    classIds_.emplace_back(description.className, id);
    const std::int32_t libraryId = LibraryId(description.library);
    WriteByte(static_cast<std::uint8_t>(NrbfRecordKind::ClassWithMembersAndTypes));
    WriteInt32(id);
    WriteLengthPrefixed(description.className);
    WriteInt32(static_cast<std::int32_t>(description.members.size()));
    for (const auto& member : description.members) WriteLengthPrefixed(member.name);
    WriteMemberTypeInfo(description);
    WriteInt32(libraryId);
}

// Two passes, because all the type bytes come before the extra details. The details follow in
// member order, and kinds that need none add nothing.
void NrbfWriter::WriteMemberTypeInfo(const NrbfClassDescription& description) {
    for (const auto& member : description.members) WriteByte(static_cast<std::uint8_t>(member.type.binary));
    for (const auto& member : description.members) {
        switch (member.type.binary) {
            case NrbfBinaryType::Primitive:
            case NrbfBinaryType::PrimitiveArray:
                WriteByte(static_cast<std::uint8_t>(member.type.primitive));
                break;
            case NrbfBinaryType::SystemClass:
                WriteLengthPrefixed(member.type.className);
                break;
            case NrbfBinaryType::Class:
                WriteLengthPrefixed(member.type.className);
                WriteInt32(LibraryId(member.type.library));
                break;
            default:
                break;
        }
    }
}

void NrbfWriter::BeginArray(NrbfRecordKind kind, std::int32_t id, std::int32_t length) {
    if (length < 0)
        Fail("array length out of range");
    WriteByte(static_cast<std::uint8_t>(kind));
    WriteInt32(id);
    WriteInt32(length);
}

std::int32_t NrbfWriter::LibraryId(std::string_view library) {
    for (const auto& [name, id] : libraries_) {
        if (name == library)
            return id;
    }
    // A library takes its id at first mention; its record is written in Finish.
    libraries_.emplace_back(std::string(library), NewId());
    return libraries_.back().second;
}

void NrbfWriter::WriteLengthPrefixed(std::string_view text) {
    AppendLengthPrefixed(body_, text);
}

bool NrbfWriter::Fail(std::string message) {
    // Later failures are often consequences of the first, so only the first message is kept.
    if (error_.empty())
        error_ = std::move(message);
    return false;
}

bool NrbfWriter::Charge(std::size_t bytes) {
    // charged_ never exceeds the limit, so this subtraction cannot wrap, whereas adding bytes
    // first could overflow.
    if (bytes > kNrbfMaxDecodedBytes - charged_)
        return Fail("too large to decode");
    charged_ += bytes;
    return true;
}

std::vector<std::uint8_t> NrbfWriter::Finish() {
    while (!deferred_.empty() && !Failed()) {
        // Taken out of the queue before it runs, since write may defer further objects; those join
        // the end.
        auto next = std::move(deferred_.front());
        deferred_.pop_front();
        // Restores the nesting level at which the object was deferred, so that Level keeps
        // counting through queued objects.
        depth_ = next.depth;
        next.write(*this);
    }
    // Libraries must precede the class records that name them; they are only known once the
    // body is written, so the stream is assembled here.
    std::vector<std::uint8_t> stream;
    // 17 is the header: one kind byte and four 32-bit integers. 96 per library is only an
    // estimate, and a longer name just makes the vector grow.
    stream.reserve(body_.size() + 17 + libraries_.size() * 96 + 1);
    stream.push_back(static_cast<std::uint8_t>(NrbfRecordKind::SerializedStreamHeader));
    AppendInt32(stream, 1);   // root id
    AppendInt32(stream, -1);  // header id
    AppendInt32(stream, 1);   // major version
    AppendInt32(stream, 0);   // minor version
    for (const auto& [name, id] : libraries_) {
        stream.push_back(static_cast<std::uint8_t>(NrbfRecordKind::BinaryLibrary));
        AppendInt32(stream, id);
        AppendLengthPrefixed(stream, NrbfLibraryDisplayName(name));
    }
    stream.insert(stream.end(), body_.begin(), body_.end());
    stream.push_back(static_cast<std::uint8_t>(NrbfRecordKind::MessageEnd));
    return stream;
}

}  // namespace engine
