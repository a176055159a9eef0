#pragma once
// Component types by name, each with its fields described once. Templates, scene files, saved
// levels and copies of live objects all go through these descriptions.
//
//     registry.Register<Light>("Light").Field("intensity", &Light::intensity)
//             .Property("color", &Light::Color, &Light::SetColor);

#include "engine/di/Container.h"
#include "engine/scene/Component.h"
#include "engine/scene/JsonMath.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class ComponentRegistry {
public:
    struct FieldInfo {
        std::string name;
        std::function<nlohmann::json(const Component&)> get;
        std::function<void(Component&, const nlohmann::json&)> set;
        /// Throws nlohmann::json::exception when the value has the wrong form.
        std::function<void(const nlohmann::json&)> check;
    };

    struct TypeInfo {
        std::string name;
        std::type_index type = typeid(void);
        /// Makes a component; types with `Inject` take their services from the scope, and
        /// fail with ResolveError when there is none or it lacks one.
        std::function<std::unique_ptr<Component>(Container*)> create;
        std::vector<FieldInfo> fields;

        [[nodiscard]] const FieldInfo* FindField(std::string_view field) const;
    };

    template <class T>
    class TypeBuilder {
    public:
        TypeBuilder(TypeInfo& info) : info_(info) {}  // NOLINT(google-explicit-constructor)

        template <class V>
        TypeBuilder& Field(std::string name, V T::*member) {
            info_.fields.push_back(
                {std::move(name),
                 [member](const Component& c) { return nlohmann::json(static_cast<const T&>(c).*member); },
                 [member](Component& c, const nlohmann::json& j) { static_cast<T&>(c).*member = j.get<V>(); },
                 [](const nlohmann::json& j) { (void)j.get<V>(); }});
            return *this;
        }
        template <class G, class S>
        TypeBuilder& Property(std::string name, G getter, S setter) {
            using V = std::decay_t<std::invoke_result_t<G, const T&>>;
            info_.fields.push_back({std::move(name),
                                    [getter](const Component& c) {
                                        return nlohmann::json(std::invoke(getter, static_cast<const T&>(c)));
                                    },
                                    [setter](Component& c, const nlohmann::json& j) {
                                        std::invoke(setter, static_cast<T&>(c), j.get<V>());
                                    },
                                    [](const nlohmann::json& j) { (void)j.get<V>(); }});
            return *this;
        }

    private:
        TypeInfo& info_;
    };

    /// Registers T under `name`; registering a name again replaces it.
    template <class T>
    TypeBuilder<T> Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        TypeInfo info;
        info.name = std::move(name);
        info.type = typeid(T);
        info.create = [](Container* scope) -> std::unique_ptr<Component> {
            if constexpr (detail::HasInject<T>::value) {
                if (scope == nullptr)
                    throw ResolveError("no service scope to build " + TypeName(typeid(T)));
                return scope->InstantiateUnique<T>();
            } else {
                (void)scope;
                return std::make_unique<T>();
            }
        };
        return TypeBuilder<T>(Store(std::move(info)));
    }

    [[nodiscard]] const TypeInfo* Find(std::string_view name) const;
    [[nodiscard]] const TypeInfo* Find(const std::type_index& type) const;
    [[nodiscard]] const TypeInfo* Find(const Component& component) const { return Find(typeid(component)); }

private:
    TypeInfo& Store(TypeInfo info);

    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

}  // namespace engine
