#pragma once
// Emits one record graph: header, libraries, the root class record, the nested objects it refers
// to (written after their parent, in the order they were referred to), message end.
// Record descriptions drive it. It refuses what the reader would refuse: the codecs report what
// they find through Fail, nesting through Level and the size of what a reader would build through
// Charge, and the first failure stops the write.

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

    /// Queues an object to be written once the current one is complete, at the current depth.
    void Defer(std::function<void(NrbfWriter&)> write) { deferred_.push_back({depth_, std::move(write)}); }

    /// Writes the queued objects and returns the whole stream; check Failed() before using it.
    [[nodiscard]] std::vector<std::uint8_t> Finish();

    /// Records the first reason the value cannot be written and returns false.
    bool Fail(std::string message);
    [[nodiscard]] bool Failed() const { return !error_.empty(); }
    [[nodiscard]] const std::string& Error() const { return error_; }
    /// Counts bytes that a reader would reserve for this value; fails beyond kNrbfMaxDecodedBytes.
    bool Charge(std::size_t bytes);

    /// Held while a nested object is written, as the reader holds its own; false when too deep.
    class Level {
    public:
        explicit Level(NrbfWriter& writer) : writer_(writer) { ++writer_.depth_; }
        ~Level() { --writer_.depth_; }
        Level(const Level&) = delete;
        Level& operator=(const Level&) = delete;
        [[nodiscard]] bool Ok() const {
            return writer_.depth_ <= kNrbfMaxDepth || writer_.Fail("nesting too deep");
        }

    private:
        NrbfWriter& writer_;
    };

private:
    std::int32_t LibraryId(std::string_view library);
    void WriteByte(std::uint8_t value) { body_.push_back(value); }
    void WriteLengthPrefixed(std::string_view text);
    void WriteMemberTypeInfo(const NrbfClassDescription& description);

    std::int32_t nextId_ = 1;
    std::vector<std::uint8_t> body_;
    std::vector<std::pair<std::string, std::int32_t>> libraries_;
    std::vector<std::pair<std::string, std::int32_t>> classIds_;
    struct Deferred {
        int depth;
        std::function<void(NrbfWriter&)> write;
    };
    std::deque<Deferred> deferred_;
    int depth_ = 0;
    std::size_t charged_ = 0;
    std::string error_;
};

}  // namespace engine
