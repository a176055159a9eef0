/*
 * Parses and prints JSON text, and joins both steps to whole-file reads and writes, reporting bad
 * input as an error result instead of an exception.
 */
#include "engine/io/Json.h"

#include "engine/io/Files.h"

namespace engine {

Result<JsonValue> Json::Parse(std::string_view text) {
    // With exceptions off, malformed or empty text yields a discarded value, which must be tested
    // before use.
    JsonValue value = JsonValue::parse(text, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded())
        return Error{ErrorCode::Unreadable, "Not valid JSON"};
    return value;
}

std::string Json::Write(const JsonValue& value, int indent) {
    // Invalid UTF-8 in a text value is replaced instead of throwing mid-save.
    return value.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

Result<JsonValue> Json::ReadFile(const std::filesystem::path& path) {
    auto text = Files::ReadAllText(path);
    // A read error keeps its own code, so callers can tell a missing file from a malformed one.
    if (!text)
        return text.Error();
    auto value = Parse(text.Value());
    // Rebuilds the error because Parse does not know the path.
    if (!value)
        return Error{ErrorCode::Unreadable, "Not valid JSON: " + path.string()};
    return value;
}

Result<void> Json::WriteFile(const std::filesystem::path& path, const JsonValue& value, int indent) {
    return Files::WriteAllText(path, Write(value, indent));
}

}  // namespace engine
