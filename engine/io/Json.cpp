#include "engine/io/Json.h"

#include "engine/io/Files.h"

namespace engine {

IoResult<JsonValue> Json::Parse(std::string_view text) {
    JsonValue value = JsonValue::parse(text, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded())
        return IoError{IoErrorCode::Unreadable, "Not valid JSON"};
    return value;
}

std::string Json::Write(const JsonValue& value, int indent) {
    // Invalid UTF-8 in a text value is replaced instead of throwing mid-save.
    return value.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

IoResult<JsonValue> Json::ReadFile(const std::filesystem::path& path) {
    auto text = Files::ReadAllText(path);
    if (!text)
        return text.Error();
    auto value = Parse(text.Value());
    if (!value)
        return IoError{IoErrorCode::Unreadable, "Not valid JSON: " + path.string()};
    return value;
}

IoStatus Json::WriteFile(const std::filesystem::path& path, const JsonValue& value, int indent) {
    return Files::WriteAllText(path, Write(value, indent));
}

}  // namespace engine
