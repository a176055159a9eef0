#pragma once
// Save-format codecs for the set and the map of text that cannot hold a repeated element: they
// are stored exactly as a set of text and a text map, so files keep their layout.

#include "core/settings/TextMap.h"
#include "core/settings/TextSet.h"
#include "engine/io/NrbfCodecs.h"

#include <string>
#include <utility>
#include <vector>

namespace tarnwell::progress {

struct NrbfTextSet {
    using Value = core::TextSet;
    static constexpr bool kReference = true;
    engine::NrbfTextList list{.unique = true};

    [[nodiscard]] engine::NrbfMemberType Type() const { return list.Type(); }
    // The list is written from the set's own storage, which outlives the write.
    void Write(const Value& value, engine::NrbfWriter& writer) const { list.Write(value.Items(), writer); }
    bool Read(const engine::NrbfValue& value, engine::NrbfDecoder& decoder, Value& out) const {
        std::vector<std::string> items;
        if (!list.Read(value, decoder, items))
            return false;
        auto set = core::TextSet::FromUnique(std::move(items));
        if (!set)
            return decoder.Fail("set holds an element twice");
        out = std::move(*set);
        return true;
    }
    void Collect(engine::NrbfSchema& schema) const { list.Collect(schema); }
};

template <engine::NrbfReferenceCodec C>
struct NrbfOrderedTextMap {
    using Value = core::TextMap<typename C::Value>;
    static constexpr bool kReference = true;
    engine::NrbfTextMap<C> map;

    NrbfOrderedTextMap(const std::string& library, C values) : map(library, std::move(values)) {}

    [[nodiscard]] engine::NrbfMemberType Type() const { return map.Type(); }
    // The entries are written from the map's own storage, which outlives the write.
    void Write(const Value& value, engine::NrbfWriter& writer) const { map.Write(value.Entries(), writer); }
    bool Read(const engine::NrbfValue& value, engine::NrbfDecoder& decoder, Value& out) const {
        typename engine::NrbfTextMap<C>::Value entries;
        if (!map.Read(value, decoder, entries))
            return false;
        auto unique = Value::FromUnique(std::move(entries));
        if (!unique)
            return decoder.Fail("map holds a key twice");
        out = std::move(*unique);
        return true;
    }
    void Collect(engine::NrbfSchema& schema) const { map.Collect(schema); }
};

}  // namespace tarnwell::progress
