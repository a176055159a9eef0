#include "engine/scene/ComponentRegistry.h"

namespace engine {

const ComponentRegistry::FieldInfo* ComponentRegistry::TypeInfo::FindField(std::string_view field) const {
    for (const auto& f : fields) {
        if (f.name == field)
            return &f;
    }
    return nullptr;
}

ComponentRegistry::TypeInfo& ComponentRegistry::Store(TypeInfo info) {
    auto stored = std::make_unique<TypeInfo>(std::move(info));
    TypeInfo& ref = *stored;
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
