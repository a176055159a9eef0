#pragma once
// Emits one record graph: header, libraries, the root class record, the nested objects it refers
// to (written after their parent, in the order they were referred to), message end.
// Record descriptions drive it; it checks nothing itself.

#include "engine/io/NrbfFormat.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class NrbfWriter {
public:
    /// Object ids are handed out from 1, so the first one taken is the root's.
    [[nodiscard]] std::int32_t NewId() { return nextId_++; }

    // Member values of primitive type, written inline.
    void WriteBoolean(bool value);
    void WriteInt32(std::int32_t value);
    void WriteSingle(float value);
    void WriteInt64(std::int64_t value);

    // Member or element values of reference type.
    void WriteString(std::string_view text);
    void WriteNull();
    void WriteReference(std::int32_t id);

    /// Starts the class record of object id; its member values must follow. A class written
    /// before is written as a ClassWithId record that borrows the earlier record's member list.
    void BeginClass(const NrbfClassDescription& description, std::int32_t id);
    /// Starts an ArraySingleObject or ArraySingleString record; its elements must follow.
    void BeginArray(NrbfRecordKind kind, std::int32_t id, std::int32_t length);

    /// Queues an object to be written once the current one is complete.
    void Defer(std::function<void(NrbfWriter&)> write) { deferred_.push_back(std::move(write)); }

    /// Writes the queued objects and returns the whole stream.
    [[nodiscard]] std::vector<std::uint8_t> Finish();

private:
    std::int32_t LibraryId(std::string_view library);
    void WriteByte(std::uint8_t value) { body_.push_back(value); }
    void WriteLengthPrefixed(std::string_view text);
    void WriteMemberTypeInfo(const NrbfClassDescription& description);

    std::int32_t nextId_ = 1;
    std::vector<std::uint8_t> body_;
    std::vector<std::pair<std::string, std::int32_t>> libraries_;
    std::vector<std::pair<std::string, std::int32_t>> classIds_;
    std::deque<std::function<void(NrbfWriter&)>> deferred_;
};

}  // namespace engine
