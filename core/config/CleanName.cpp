/*
 * Reduces instance names to template names and compares text without regard to ASCII case. The
 * object overload of GetCleanName feeds its name to the text one, which copies the view that
 * CleanNameView cuts. The comparisons and the copying conversion share the single-character
 * ToLowerInvariant.
 */
#include "core/config/CleanName.h"

#include "engine/scene/GameObject.h"

#include <algorithm>

namespace tarnwell::core {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

std::string_view CleanNameView(std::string_view name) {
    // With no "(" find gives npos and substr takes the whole name. "Pistol.weapon (Clone)" ends as
    // "Pistol.weapon" once the space is trimmed, and "(Clone)" ends empty.
    std::string_view cut = name.substr(0, name.find('('));
    while (!cut.empty() && IsSpace(cut.front())) cut.remove_prefix(1);
    while (!cut.empty() && IsSpace(cut.back())) cut.remove_suffix(1);
    return cut;
}

std::string GetCleanName(std::string_view name) {
    return std::string(CleanNameView(name));
}

std::string GetCleanName(const engine::GameObject* object) {
    if (object == nullptr || !object->Alive())
        return {};
    return GetCleanName(object->Name());
}

// Classic iterator algorithms: clang's libFuzzer build cannot instantiate the ranges forms over
// string views with this standard library.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return ToLowerInvariant(x) == ToLowerInvariant(y); });
}

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    // Searching an empty text for an empty part returns end, so part.empty() is what makes that
    // case true.
    return std::search(text.begin(), text.end(), part.begin(), part.end(), [](char x, char y) {
               return ToLowerInvariant(x) == ToLowerInvariant(y);
           }) != text.end() ||
           part.empty();
}

std::string ToLowerInvariant(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return ToLowerInvariant(c); });
    return lower;
}

}  // namespace tarnwell::core
