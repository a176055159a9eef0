#pragma once
// The clean name of an instance: its name up to the first "(", trimmed. An instance is named after
// its template with "(Clone)" appended, so the clean name is the template's own name again, the
// key of its configuration and of its pool.

#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace tarnwell::core {

/// The name cut before the first "(" (or whole when there is none), white space trimmed at both ends.
[[nodiscard]] std::string GetCleanName(std::string_view name);
/// The same, as a view into `name`.
[[nodiscard]] std::string_view CleanNameView(std::string_view name);
/// The clean name of the object's name; the empty text for no object or a destroyed one.
[[nodiscard]] std::string GetCleanName(const engine::GameObject* object);

/// ASCII lower case, the same in every locale.
[[nodiscard]] std::string ToLowerInvariant(std::string_view text);
[[nodiscard]] constexpr char ToLowerInvariant(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
// Name tests that ignore ASCII case without making lower-case copies (they run per shot and
// per contact).
/// Whether the two are equal, ASCII case ignored.
[[nodiscard]] bool EqualsIgnoringCase(std::string_view a, std::string_view b);
/// Whether `text` holds `part` (the empty part: always), ASCII case ignored.
[[nodiscard]] bool ContainsIgnoringCase(std::string_view text, std::string_view part);

}  // namespace tarnwell::core
