#pragma once
// One record type of the save format: its class name, library and members in stored order, each
// with the codec that writes and reads it. The writer and the reader both work from this one
// description, so the two cannot drift apart, and the reader builds nothing it does not describe.
//
//     const NrbfRecord<Score>& ScoreRecord() {
//         static const NrbfRecord<Score> record("Game.Score", "Game", [](auto& r) {
//             r.Member("Points", &Score::Points, NrbfInt32{});
//         });
//         return record;
//     }
//
// A record stays where it was built (it cannot be copied): nested records are kept by address.

#include "engine/io/NrbfDecoder.h"
#include "engine/io/NrbfDocument.h"
#include "engine/io/NrbfFormat.h"
#include "engine/io/NrbfWriter.h"
#include "engine/log/Result.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

/// A codec turns one C++ value into a member or element value and back.
template <class C>
concept NrbfCodec = requires(const C codec, const typename C::Value& value, typename C::Value& out,
                             NrbfWriter& writer, NrbfDecoder& decoder, const NrbfValue& read,
                             NrbfSchema& schema) {
    { codec.Type() } -> std::same_as<NrbfMemberType>;
    codec.Write(value, writer);
    { codec.Read(read, decoder, out) } -> std::same_as<bool>;
    codec.Collect(schema);
    { C::kReference } -> std::convertible_to<bool>;
};

/// A codec whose values are records (strings, objects, arrays, null), so they can be array
/// elements and can be absent.
template <class C>
concept NrbfReferenceCodec = NrbfCodec<C> && C::kReference;

template <class T>
class NrbfRecord {
public:
    using RecordType = T;

    /// build adds the members; it receives the record at its final address, so a record may nest
    /// itself.
    NrbfRecord(std::string className, std::string library, const std::function<void(NrbfRecord&)>& build) {
        description_.className = std::move(className);
        description_.library = std::move(library);
        build(*this);
    }
    NrbfRecord(const NrbfRecord&) = delete;
    NrbfRecord& operator=(const NrbfRecord&) = delete;

    /// Appends the next member in stored order.
    template <NrbfCodec C>
    NrbfRecord& Member(std::string name, typename C::Value T::*field, C codec) {
        description_.members.push_back({std::move(name), codec.Type()});
        members_.push_back(Glue{
            [field, codec](const T& record, NrbfWriter& writer) { codec.Write(record.*field, writer); },
            [field, codec](const NrbfValue& value, NrbfDecoder& decoder, T& record) {
                return codec.Read(value, decoder, record.*field);
            },
            [codec](NrbfSchema& schema) { codec.Collect(schema); },
        });
        return *this;
    }

    [[nodiscard]] const NrbfClassDescription& Description() const { return description_; }

    /// Adds this description and those of every record it nests.
    void Collect(NrbfSchema& schema) const {
        if (!schema.Add(description_))
            return;
        for (const auto& member : members_) member.collect(schema);
    }

    /// Writes the class record of object id and its member values.
    void WriteObject(const T& record, std::int32_t id, NrbfWriter& writer) const {
        writer.BeginClass(description_, id);
        for (const auto& member : members_) member.write(record, writer);
    }

    /// Fills out from a class object of this description; false with the decoder's error otherwise.
    bool ReadObject(const NrbfObject& object, NrbfDecoder& decoder, T& out) const {
        for (std::size_t i = 0; i < members_.size(); ++i) {
            if (!members_[i].read(object.values[i], decoder, out))
                return false;
        }
        return true;
    }

    /// The whole file content: one graph with this record as its root. Unwritable, with the
    /// reason, when the record holds anything Read would refuse.
    [[nodiscard]] Result<std::vector<std::uint8_t>> Encode(const T& record) const {
        NrbfWriter writer;
        WriteObject(record, writer.NewId(), writer);
        auto bytes = writer.Finish();
        if (writer.Failed())
            return Error{ErrorCode::Unwritable, writer.Error()};
        if (bytes.size() > kNrbfMaxStreamBytes)
            return Error{ErrorCode::Unwritable, "too large to write"};
        return bytes;
    }
    /// Encode for a record known to be writable; throws std::invalid_argument otherwise.
    [[nodiscard]] std::vector<std::uint8_t> Write(const T& record) const {
        auto bytes = Encode(record);
        if (!bytes)
            throw std::invalid_argument(description_.className + ": " + bytes.Error().message);
        return std::move(bytes).Value();
    }

    /// Unreadable unless bytes are one graph of described records rooted in this record type.
    [[nodiscard]] Result<T> Read(std::span<const std::uint8_t> bytes) const {
        NrbfSchema schema;
        Collect(schema);
        auto document = NrbfDocument::Parse(bytes, schema);
        if (!document)
            return document.Error();
        NrbfDecoder decoder(document.Value());
        T record{};
        const NrbfObject* root = decoder.TakeRoot(description_.className);
        if (root == nullptr || !ReadObject(*root, decoder, record)) {
            return Error{ErrorCode::Unreadable, decoder.Error()};
        }
        if (!decoder.TookEverything())
            return Error{ErrorCode::Unreadable, "objects not reached from the root"};
        return record;
    }

private:
    struct Glue {
        std::function<void(const T&, NrbfWriter&)> write;
        std::function<bool(const NrbfValue&, NrbfDecoder&, T&)> read;
        std::function<void(NrbfSchema&)> collect;
    };

    NrbfClassDescription description_;
    std::vector<Glue> members_;
};

}  // namespace engine
