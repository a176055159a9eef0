#pragma once
// A record graph parsed from untrusted bytes, before any game record is built from it.
// Parsing accepts only the record kinds the saves use and only class records whose name, library
// and member list match a description of the schema; every length and count is bounded by the
// bytes left, so a hostile file costs at most memory in proportion to its size.

#include "engine/io/NrbfFormat.h"
#include "engine/log/Result.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace engine {

struct NrbfReference {
    std::int32_t id;
};

/// A member or element value: null, a primitive (DateTime as its raw 64 bits) or a reference to
/// an object of the document (inline strings are objects too).
using NrbfValue = std::variant<std::monostate, bool, std::int32_t, float, std::int64_t, NrbfReference>;

enum class NrbfObjectKind : std::uint8_t { Class, String, ObjectArray, StringArray };

struct NrbfObject {
    NrbfObjectKind kind = NrbfObjectKind::Class;
    const NrbfClassDescription* description = nullptr;  ///< Class only
    std::string text;                                   ///< String only
    std::vector<NrbfValue> values;                      ///< members of a class, elements of an array
};

class NrbfDocument {
public:
    /// Unreadable, with the first fault found, unless bytes are exactly one well-formed graph.
    [[nodiscard]] static Result<NrbfDocument> Parse(std::span<const std::uint8_t> bytes,
                                                    const NrbfSchema& schema);

    [[nodiscard]] std::int32_t RootId() const { return rootId_; }
    /// None for an id no record defined.
    [[nodiscard]] const NrbfObject* Find(std::int32_t id) const;
    [[nodiscard]] std::size_t ObjectCount() const { return objects_.size(); }

private:
    friend class NrbfParser;
    std::int32_t rootId_ = 0;
    // Ordered: ids come from the file, and hashed buckets could be made to collide.
    std::map<std::int32_t, NrbfObject> objects_;
};

}  // namespace engine
