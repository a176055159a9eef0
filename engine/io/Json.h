#pragma once
// JSON text with keys kept in the order they were written, and indented output.

#include "engine/log/Result.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

using JsonValue = nlohmann::ordered_json;

class Json {
public:
    /// Unreadable when the text is not JSON.
    [[nodiscard]] static Result<JsonValue> Parse(std::string_view text);
    /// Indented by indent spaces a level, keys in insertion order.
    [[nodiscard]] static std::string Write(const JsonValue& value, int indent = 4);

    /// NotFound, Unreadable or Failed as Files::ReadAllText and Parse give them.
    [[nodiscard]] static Result<JsonValue> ReadFile(const std::filesystem::path& path);
    static Result<void> WriteFile(const std::filesystem::path& path, const JsonValue& value, int indent = 4);
};

}  // namespace engine
