#pragma once
// The member forms of the save format. Primitives are written inline; everything else is a record
// of its own: text as a string record, a GUID as its 36-character text, an enumeration as its
// Int32 value, a list or set of text as a string array in insertion order, a map from text as a
// small class "<library>.TextMap" with parallel Keys and Values arrays, nested records as class
// records referred to by object id, and absent values as null records.

#include "engine/io/DateTime.h"
#include "engine/io/Guid.h"
#include "engine/io/NrbfRecord.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

namespace nrbf_detail {

inline NrbfMemberType Primitive(NrbfPrimitiveType type) {
    return {NrbfBinaryType::Primitive, type, {}, {}};
}

template <class V>
bool ReadAs(const NrbfValue& value, NrbfDecoder& decoder, V& out) {
    const V* read = std::get_if<V>(&value);
    if (read == nullptr)
        return decoder.Fail("member value of an unexpected type");
    out = *read;
    return true;
}

// True when a text occurs twice. Sorted, not hashed: the texts may come from a file, and a
// sorted run of views is cheaper than a tree for the thousand keys of a large inventory.
template <class Range, class Key>
bool HasRepeat(const Range& range, Key key) {
    std::vector<std::string_view> texts;
    texts.reserve(std::size(range));
    for (const auto& item : range) texts.push_back(key(item));
    std::sort(texts.begin(), texts.end());
    return std::adjacent_find(texts.begin(), texts.end()) != texts.end();
}

// Writes an object after its parent and refers to it from here.
template <class F>
void WriteDeferred(NrbfWriter& writer, F write) {
    const std::int32_t id = writer.NewId();
    writer.WriteReference(id);
    writer.Defer([id, write](NrbfWriter& w) { write(id, w); });
}

}  // namespace nrbf_detail

namespace nrbf_detail {

// A primitive member: its wire type and the writer call that puts it down.
template <class T, NrbfPrimitiveType kType, void (NrbfWriter::*kWrite)(T)>
struct PrimitiveCodec {
    using Value = T;
    static constexpr bool kReference = false;
    NrbfMemberType Type() const { return Primitive(kType); }
    void Write(T value, NrbfWriter& writer) const { (writer.*kWrite)(value); }
    bool Read(const NrbfValue& value, NrbfDecoder& decoder, T& out) const {
        return ReadAs(value, decoder, out);
    }
    void Collect(NrbfSchema&) const {}
};

}  // namespace nrbf_detail

using NrbfBoolean = nrbf_detail::PrimitiveCodec<bool, NrbfPrimitiveType::Boolean, &NrbfWriter::WriteBoolean>;
using NrbfInt32 =
    nrbf_detail::PrimitiveCodec<std::int32_t, NrbfPrimitiveType::Int32, &NrbfWriter::WriteInt32>;
using NrbfSingle = nrbf_detail::PrimitiveCodec<float, NrbfPrimitiveType::Single, &NrbfWriter::WriteSingle>;

/// A Single that must be a number: NaN and the infinities are neither written nor read, for
/// amounts that arithmetic and comparisons must be able to trust (a NaN balance passes every
/// "can afford" test).
struct NrbfFiniteSingle {
    using Value = float;
    static constexpr bool kReference = false;
    NrbfMemberType Type() const { return NrbfSingle{}.Type(); }
    void Write(float value, NrbfWriter& writer) const {
        if (!std::isfinite(value))
            writer.Fail("not a finite number");
        writer.WriteSingle(value);
    }
    bool Read(const NrbfValue& value, NrbfDecoder& decoder, float& out) const {
        if (!NrbfSingle{}.Read(value, decoder, out))
            return false;
        return std::isfinite(out) || decoder.Fail("not a finite number");
    }
    void Collect(NrbfSchema&) const {}
};

/// Ticks in the low 62 bits, the kind in the top two.
struct NrbfDateTime {
    using Value = DateTime;
    static constexpr bool kReference = false;
    NrbfMemberType Type() const { return nrbf_detail::Primitive(NrbfPrimitiveType::DateTime); }
    void Write(const DateTime& value, NrbfWriter& writer) const {
        if (value.Ticks < 0 || value.Ticks > DateTime::kMaxTicks || static_cast<std::uint8_t>(value.Kind) > 2)
            writer.Fail("date out of range");
        const auto bits =
            static_cast<std::uint64_t>(value.Ticks) | (static_cast<std::uint64_t>(value.Kind) << 62);
        writer.WriteInt64(static_cast<std::int64_t>(bits));
    }
    bool Read(const NrbfValue& value, NrbfDecoder& decoder, DateTime& out) const {
        std::int64_t raw = 0;
        if (!nrbf_detail::ReadAs(value, decoder, raw))
            return false;
        const auto bits = static_cast<std::uint64_t>(raw);
        const auto kind = static_cast<std::uint8_t>(bits >> 62);
        const auto ticks = static_cast<std::int64_t>(bits & ((std::uint64_t{1} << 62) - 1));
        if (kind > 2 || ticks > DateTime::kMaxTicks)
            return decoder.Fail("date out of range");
        out = DateTime{ticks, static_cast<DateTimeKind>(kind)};
        return true;
    }
    void Collect(NrbfSchema&) const {}
};

/// An enumeration as its Int32 value; values outside 0..last make the file unreadable.
template <class E>
requires std::is_enum_v<E>
struct NrbfEnum {
    using Value = E;
    static constexpr bool kReference = false;
    E last;
    NrbfMemberType Type() const { return nrbf_detail::Primitive(NrbfPrimitiveType::Int32); }
    void Write(E value, NrbfWriter& writer) const {
        const auto raw = static_cast<std::int64_t>(value);
        if (raw < 0 || raw > static_cast<std::int64_t>(last))
            writer.Fail("enumeration value out of range");
        writer.WriteInt32(static_cast<std::int32_t>(raw));
    }
    bool Read(const NrbfValue& value, NrbfDecoder& decoder, E& out) const {
        std::int32_t raw = 0;
        if (!nrbf_detail::ReadAs(value, decoder, raw))
            return false;
        if (raw < 0 || raw > static_cast<std::int32_t>(last))
            return decoder.Fail("enumeration value out of range");
        out = static_cast<E>(raw);
        return true;
    }
    void Collect(NrbfSchema&) const {}
};

/// Text that is always present; a null record makes the file unreadable (see NrbfOptional).
struct NrbfText {
    using Value = std::string;
    static constexpr bool kReference = true;
    NrbfMemberType Type() const { return {NrbfBinaryType::String, NrbfPrimitiveType::None, {}, {}}; }
    void Write(const std::string& value, NrbfWriter& writer) const { writer.WriteString(value); }
    bool Read(const NrbfValue& value, NrbfDecoder& decoder, std::string& out) const {
        const NrbfObject* text = decoder.Take(value, NrbfObjectKind::String);
        if (text == nullptr || !decoder.Charge(text->text.size()))
            return false;
        out = text->text;
        return true;
    }
    void Collect(NrbfSchema&) const {}
};

/// A GUID as its 36-character lower-case text.
struct NrbfGuid {
    using Value = Guid;
    static constexpr bool kReference = true;
    NrbfMemberType Type() const { return NrbfText{}.Type(); }
    void Write(const Guid& value, NrbfWriter& writer) const { writer.WriteString(value.ToString()); }
    bool Read(const NrbfValue& value, NrbfDecoder& decoder, Guid& out) const {
        std::string text;
        if (!NrbfText{}.Read(value, decoder, text))
            return false;
        const auto parsed = Guid::Parse(text);
        if (!parsed)
            return decoder.Fail("malformed identifier");
        out = *parsed;
        return true;
    }
    void Collect(NrbfSchema&) const {}
};

/// A value that may be absent, written as a null record.
template <NrbfReferenceCodec C>
struct NrbfOptional {
    using Value = std::optional<typename C::Value>;
    static constexpr bool kReference = true;
    C inner{};
    NrbfMemberType Type() const { return inner.Type(); }
    void Write(const Value& value, NrbfWriter& writer) const {
        if (value) {
            inner.Write(*value, writer);
        } else {
            writer.WriteNull();
        }
    }
    bool Read(const NrbfValue& value, NrbfDecoder& decoder, Value& out) const {
        if (NrbfDecoder::IsNull(value)) {
            out.reset();
            return true;
        }
        out.emplace();
        return inner.Read(value, decoder, *out);
    }
    void Collect(NrbfSchema& schema) const { inner.Collect(schema); }
};

/// A list of text, or with unique = true a set of text: a string array in insertion order. A set
/// read with a repeated element is unreadable.
struct NrbfTextList {
    using Value = std::vector<std::string>;
    static constexpr bool kReference = true;
    bool unique = false;
    NrbfMemberType Type() const { return {NrbfBinaryType::StringArray, NrbfPrimitiveType::None, {}, {}}; }
    void Write(const Value& value, NrbfWriter& writer) const {
        writer.Charge(value.size() * sizeof(std::string));
        if (unique &&
            nrbf_detail::HasRepeat(value, [](const std::string& text) { return std::string_view(text); }))
            writer.Fail("set holds an element twice");
        nrbf_detail::WriteDeferred(writer, [list = &value](std::int32_t id, NrbfWriter& w) {
            w.BeginArray(NrbfRecordKind::ArraySingleString, id, static_cast<std::int32_t>(list->size()));
            for (const auto& text : *list) w.WriteString(text);
        });
    }
    bool Read(const NrbfValue& value, NrbfDecoder& decoder, Value& out) const {
        const NrbfObject* array = decoder.Take(value, NrbfObjectKind::StringArray);
        if (array == nullptr || !decoder.Charge(array->values.size() * sizeof(std::string)))
            return false;
        out.clear();
        out.reserve(array->values.size());
        for (const auto& element : array->values) {
            std::string text;
            if (!NrbfText{}.Read(element, decoder, text))
                return false;
            out.push_back(std::move(text));
        }
        if (unique &&
            nrbf_detail::HasRepeat(out, [](const std::string& text) { return std::string_view(text); }))
            return decoder.Fail("set holds an element twice");
        return true;
    }
    void Collect(NrbfSchema&) const {}
};

/// An array of records (or other reference values) as an object array.
template <NrbfReferenceCodec C>
struct NrbfArray {
    using Value = std::vector<typename C::Value>;
    static constexpr bool kReference = true;
    C element{};
    NrbfMemberType Type() const { return {NrbfBinaryType::ObjectArray, NrbfPrimitiveType::None, {}, {}}; }
    void Write(const Value& value, NrbfWriter& writer) const {
        NrbfWriter::Level level(writer);
        if (!level.Ok() || !writer.Charge(value.size() * sizeof(typename C::Value)))
            return;
        nrbf_detail::WriteDeferred(writer, [codec = element, list = &value](std::int32_t id, NrbfWriter& w) {
            w.BeginArray(NrbfRecordKind::ArraySingleObject, id, static_cast<std::int32_t>(list->size()));
            for (const auto& item : *list) codec.Write(item, w);
        });
    }
    bool Read(const NrbfValue& value, NrbfDecoder& decoder, Value& out) const {
        NrbfDecoder::Level level(decoder);
        if (!level.Ok())
            return false;
        const NrbfObject* array = decoder.Take(value, NrbfObjectKind::ObjectArray);
        if (array == nullptr || !decoder.Charge(array->values.size() * sizeof(typename C::Value)))
            return false;
        out.clear();
        out.reserve(array->values.size());
        for (const auto& item : array->values) {
            if (!element.Read(item, decoder, out.emplace_back()))
                return false;
        }
        return true;
    }
    void Collect(NrbfSchema& schema) const { element.Collect(schema); }
};

/// A nested record that is always present; see NrbfOptional for one that may be absent.
template <class R>
struct NrbfNested {
    using Value = R;
    static constexpr bool kReference = true;
    const NrbfRecord<R>* record;
    explicit NrbfNested(const NrbfRecord<R>& nested) : record(&nested) {}
    NrbfMemberType Type() const {
        const auto& d = record->Description();
        return {NrbfBinaryType::Class, NrbfPrimitiveType::None, d.className, d.library};
    }
    void Write(const R& value, NrbfWriter& writer) const {
        NrbfWriter::Level level(writer);
        if (!level.Ok())
            return;
        nrbf_detail::WriteDeferred(
            writer, [r = record, v = &value](std::int32_t id, NrbfWriter& w) { r->WriteObject(*v, id, w); });
    }
    bool Read(const NrbfValue& value, NrbfDecoder& decoder, R& out) const {
        NrbfDecoder::Level level(decoder);
        if (!level.Ok())
            return false;
        const NrbfObject* object = decoder.Take(value, NrbfObjectKind::Class);
        if (object == nullptr)
            return false;
        if (object->description->className != record->Description().className) {
            return decoder.Fail("nested record of an unexpected class");
        }
        return record->ReadObject(*object, decoder, out);
    }
    void Collect(NrbfSchema& schema) const { record->Collect(schema); }
};

/// A value that is one of several record types, told apart by the class record's name.
template <class... Rs>
struct NrbfOneOf {
    using Value = std::variant<Rs...>;
    static constexpr bool kReference = true;
    std::tuple<const NrbfRecord<Rs>*...> records;
    explicit NrbfOneOf(const NrbfRecord<Rs>&... alternatives) : records(&alternatives...) {}
    NrbfMemberType Type() const { return {NrbfBinaryType::Object, NrbfPrimitiveType::None, {}, {}}; }
    void Write(const Value& value, NrbfWriter& writer) const {
        NrbfWriter::Level level(writer);
        if (!level.Ok())
            return;
        nrbf_detail::WriteDeferred(writer, [rs = records, v = &value](std::int32_t id, NrbfWriter& w) {
            std::visit(
                [&](const auto& alternative) {
                    using R = std::decay_t<decltype(alternative)>;
                    std::get<const NrbfRecord<R>*>(rs)->WriteObject(alternative, id, w);
                },
                *v);
        });
    }
    bool Read(const NrbfValue& value, NrbfDecoder& decoder, Value& out) const {
        NrbfDecoder::Level level(decoder);
        if (!level.Ok())
            return false;
        const NrbfObject* object = decoder.Take(value, NrbfObjectKind::Class);
        if (object == nullptr)
            return false;
        bool matched = false, read = false;
        auto attempt = [&](const auto* record) {
            using R = typename std::decay_t<decltype(*record)>::RecordType;
            if (matched || object->description->className != record->Description().className)
                return;
            matched = true;
            read = record->ReadObject(*object, decoder, out.template emplace<R>());
        };
        std::apply([&](const auto*... rs) { (attempt(rs), ...); }, records);
        return matched ? read : decoder.Fail("record of an unexpected class");
    }
    void Collect(NrbfSchema& schema) const {
        std::apply([&](const auto*... rs) { (rs->Collect(schema), ...); }, records);
    }
};

/// A map from text, keys in insertion order: a class "<library>.TextMap" whose members Keys (a
/// string array) and Values (an object array) run in parallel. A repeated key is unreadable.
template <NrbfReferenceCodec C>
struct NrbfTextMap {
    using Value = std::vector<std::pair<std::string, typename C::Value>>;
    static constexpr bool kReference = true;
    std::shared_ptr<const NrbfClassDescription> description;
    C element;

    NrbfTextMap(const std::string& library, C values)
        : description(std::make_shared<const NrbfClassDescription>(NrbfClassDescription{
              library + ".TextMap",
              library,
              {{"Keys", {NrbfBinaryType::StringArray, NrbfPrimitiveType::None, {}, {}}},
               {"Values", {NrbfBinaryType::ObjectArray, NrbfPrimitiveType::None, {}, {}}}},
          })),
          element(std::move(values)) {}

    NrbfMemberType Type() const {
        return {NrbfBinaryType::Class, NrbfPrimitiveType::None, description->className, description->library};
    }
    void Write(const Value& value, NrbfWriter& writer) const {
        NrbfWriter::Level level(writer);
        if (!level.Ok() ||
            !writer.Charge(value.size() * (sizeof(std::string) + sizeof(typename Value::value_type))))
            return;
        if (nrbf_detail::HasRepeat(value, [](const auto& entry) { return std::string_view(entry.first); }))
            writer.Fail("set holds an element twice");
        nrbf_detail::WriteDeferred(
            writer, [d = description, codec = element, map = &value](std::int32_t id, NrbfWriter& w) {
                w.BeginClass(*d, id);
                nrbf_detail::WriteDeferred(w, [map](std::int32_t keysId, NrbfWriter& kw) {
                    kw.BeginArray(NrbfRecordKind::ArraySingleString, keysId,
                                  static_cast<std::int32_t>(map->size()));
                    for (const auto& entry : *map) kw.WriteString(entry.first);
                });
                nrbf_detail::WriteDeferred(w, [codec, map](std::int32_t valuesId, NrbfWriter& vw) {
                    vw.BeginArray(NrbfRecordKind::ArraySingleObject, valuesId,
                                  static_cast<std::int32_t>(map->size()));
                    for (const auto& entry : *map) codec.Write(entry.second, vw);
                });
            });
    }
    bool Read(const NrbfValue& value, NrbfDecoder& decoder, Value& out) const {
        NrbfDecoder::Level level(decoder);
        if (!level.Ok())
            return false;
        const NrbfObject* map = decoder.Take(value, NrbfObjectKind::Class);
        if (map == nullptr)
            return false;
        if (map->description->className != description->className)
            return decoder.Fail("map of an unexpected class");
        std::vector<std::string> keys;
        if (!NrbfTextList{true}.Read(map->values[0], decoder, keys))
            return false;
        const NrbfObject* values = decoder.Take(map->values[1], NrbfObjectKind::ObjectArray);
        if (values == nullptr)
            return false;
        if (values->values.size() != keys.size())
            return decoder.Fail("map keys and values differ in count");
        if (!decoder.Charge(keys.size() * sizeof(typename Value::value_type)))
            return false;
        out.clear();
        out.reserve(keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            auto& entry = out.emplace_back(std::move(keys[i]), typename C::Value{});
            if (!element.Read(values->values[i], decoder, entry.second))
                return false;
        }
        return true;
    }
    void Collect(NrbfSchema& schema) const {
        schema.Add(*description);
        element.Collect(schema);
    }
};

/// A member that is never stored, such as a function: always written as null, and on reading it
/// must be null and the field keeps its default. Nothing callable is ever made from a file.
template <class V>
struct NrbfNeverStored {
    using Value = V;
    static constexpr bool kReference = true;
    NrbfMemberType Type() const { return {NrbfBinaryType::Object, NrbfPrimitiveType::None, {}, {}}; }
    void Write(const V&, NrbfWriter& writer) const { writer.WriteNull(); }
    bool Read(const NrbfValue& value, NrbfDecoder& decoder, V&) const {
        return NrbfDecoder::IsNull(value) || decoder.Fail("a member that is never stored holds a value");
    }
    void Collect(NrbfSchema&) const {}
};

}  // namespace engine
