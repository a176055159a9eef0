#pragma once
// The kind part of a template name: the text after its first dot, up to a second one
// ("Pistol.weapon" -> "weapon"); empty without a dot. Placements and clip lists fall back to the
// entry "Default.<kind>".

#include <string>
#include <string_view>

namespace tarnwell::inventory {

[[nodiscard]] inline std::string KindOfName(std::string_view name) {
    const auto dot = name.find('.');
    if (dot == std::string_view::npos)
        return {};
    const auto end = name.find('.', dot + 1);
    return std::string(
        name.substr(dot + 1, end == std::string_view::npos ? std::string_view::npos : end - dot - 1));
}

}  // namespace tarnwell::inventory
