/*
 * Reads loosely typed map values by turning each into text first and parsing that text into the
 * wanted type. TextOf folds a null map, an absent key and a value of none into one case, which the
 * readers answer with 0, false or the empty text. No reader reports a failure, so a caller can't
 * tell a missing number from a stored 0.
 */
#include "core/saves/DtoBase.h"

#include <charconv>
#include <optional>
#include <system_error>
#include <type_traits>

namespace tarnwell::core {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// The text form of the value under the key; nullopt when there is no map, no key or none.
std::optional<std::string> TextOf(const DtoMap* map, std::string_view key) {
    if (map == nullptr)
        return std::nullopt;
    const auto found = map->find(std::string(key));
    if (found == map->end() || std::holds_alternative<std::monostate>(found->second))
        return std::nullopt;
    return DtoText(found->second);
}

// Whole-text parse, surrounding white space and a leading "+" allowed; 0 when unreadable.
template <class T>
T Parse(const std::optional<std::string>& text) {
    if (!text)
        return T{};
    std::string_view digits = Trim(*text);
    // from_chars takes a minus but no plus.
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    T value{};
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The parse must use up the whole text: "12.5" read as an integer stops at the point and gives
    // 0, not 12. A number too large for T also gives 0, so "3000000000" is 0 through GetInt but
    // whole through GetLong.
    if (digits.empty() || result.ec != std::errc() || result.ptr != digits.data() + digits.size())
        return T{};
    return value;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) {
            return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

template <class T>
std::string ShortestText(T number) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    // to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string DtoText(const DtoValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                return {};
            } else if constexpr (std::is_same_v<V, bool>) {
                return v ? "True" : "False";
            } else if constexpr (std::is_same_v<V, std::string>) {
                return v;
            } else {
                // Only the number types get this far; bool is split off above because to_chars
                // takes no bool.
                return ShortestText(v);
            }
        },
        value);
}

bool DtoBase::GetBool(const DtoMap* map, std::string_view key) {
    const auto text = TextOf(map, key);
    // A stored bool arrives as "True", which matches; a stored 1 arrives as "1" and reads as
    // false.
    return text && EqualsIgnoringCase(Trim(*text), "true");
}

std::string DtoBase::GetString(const DtoMap* map, std::string_view key) {
    return TextOf(map, key).value_or("");
}
std::int32_t DtoBase::GetInt(const DtoMap* map, std::string_view key) {
    return Parse<std::int32_t>(TextOf(map, key));
}
std::int64_t DtoBase::GetLong(const DtoMap* map, std::string_view key) {
    return Parse<std::int64_t>(TextOf(map, key));
}
float DtoBase::GetFloat(const DtoMap* map, std::string_view key) {
    return Parse<float>(TextOf(map, key));
}
double DtoBase::GetDouble(const DtoMap* map, std::string_view key) {
    return Parse<double>(TextOf(map, key));
}

}  // namespace tarnwell::core
