#pragma once
// The map form of the multiplayer records: a text-keyed map of loosely typed values, as a match
// service exchanges them. The readers take a value's text form and parse it, so a number sent as
// text and one sent as a number read alike; whatever is missing or unreadable reads as 0, false or
// the empty text.

#include <nlohmann/ordered_map.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace tarnwell::core {

/// A value of the map form; std::monostate is none.
using DtoValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string>;
/// Keys stay in the order they were written.
using DtoMap = nlohmann::ordered_map<std::string, DtoValue>;

/// The value's text form: "True"/"False", decimal numbers (shortest round-trip form), the text
/// itself; none gives the empty text (the readers treat none as missing).
[[nodiscard]] std::string DtoText(const DtoValue& value);

class DtoBase {
public:
    [[nodiscard]] static bool GetBool(const DtoMap* map, std::string_view key);
    [[nodiscard]] static std::string GetString(const DtoMap* map, std::string_view key);
    [[nodiscard]] static std::int32_t GetInt(const DtoMap* map, std::string_view key);
    [[nodiscard]] static std::int64_t GetLong(const DtoMap* map, std::string_view key);
    [[nodiscard]] static float GetFloat(const DtoMap* map, std::string_view key);
    [[nodiscard]] static double GetDouble(const DtoMap* map, std::string_view key);
};

}  // namespace tarnwell::core
