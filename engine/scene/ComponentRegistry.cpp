/*
 * Keeps one description per registered component type and checks JSON values against it. Store
 * owns the descriptions and indexes them by name and by type for both Find overloads. The two
 * checks throw for numbers a field cannot take and pass over values that are not numbers.
 */
#include "engine/scene/ComponentRegistry.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace detail {

void CheckRange(const nlohmann::json& j, double low, double high) {
    if (!j.is_number())
        return;
    const double v = j.get<double>();
    // Negated so that NaN, which fails both comparisons, is refused too.
    if (!(v >= low && v <= high))
        throw std::out_of_range(fmt::format("{0} is out of range {1}..{2}", j.dump(), low, high));
}

void CheckWhole(const nlohmann::json& j, double low, double high) {
    if (!j.is_number())
        return;
    const double v = j.get<double>();
    if (j.is_number_float() && std::floor(v) != v)
        throw std::out_of_range(fmt::format("{0} is not a whole number", j.dump()));
    CheckRange(j, low, high);
}

}  // namespace detail

const ComponentRegistry::FieldInfo* ComponentRegistry::TypeInfo::FindField(std::string_view field) const {
    for (const auto& f : fields) {
        if (f.name == field)
            return &f;
    }
    return nullptr;
}

void ComponentRegistry::TypeInfo::AddField(FieldInfo field) {
    const auto place =
        std::upper_bound(byName.begin(), byName.end(), field.name,
                         [&](const std::string& name, std::size_t i) { return name < fields[i].name; });
    // The place is the index the field gets on the next line: adding "size" then "color" gives
    // byName {1, 0}.
    byName.insert(place, fields.size());
    fields.push_back(std::move(field));
}

ComponentRegistry::TypeInfo& ComponentRegistry::Store(TypeInfo info) {
    auto stored = std::make_unique<TypeInfo>(std::move(info));
    TypeInfo& ref = *stored;
    // Registering a name again redirects this entry, while the earlier description stays in
    // types_, so pointers to it remain valid.
    byName_[ref.name] = &ref;
    byType_[ref.type] = &ref;
    types_.push_back(std::move(stored));
    return ref;
}

const ComponentRegistry::TypeInfo* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const ComponentRegistry::TypeInfo* ComponentRegistry::Find(const std::type_index& type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

}  // namespace engine
