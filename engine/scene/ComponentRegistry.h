#pragma once
// Component types by name, each with its fields described once. Templates, scene files, saved
// levels and copies of live objects all go through these descriptions.
//
//     registry.Register<Light>("Light").Field("intensity", &Light::intensity)
//             .Property("color", &Light::Color, &Light::SetColor);
//     registry.Register<Slider>("Slider").Reference("fillRect", &Slider::fillRect);
//
// A reference field points at another object of the same tree, or at a component on one. Its
// data form is a path from the root of the tree: {"ref": "Fill Area/Fill"} for an object,
// {"ref": "Handle", "component": "Image"} for a component ("" is the root itself).

#include "engine/di/Container.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/JsonMath.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

namespace detail {

/// Throws std::out_of_range, naming the value, when the number `j` is outside [low, high].
void CheckRange(const nlohmann::json& j, double low, double high);
/// Throws std::out_of_range when the number `j` is not a whole number within [low, high].
void CheckWhole(const nlohmann::json& j, double low, double high);

// The value must convert to V; a whole-number field refuses fractions and what V cannot hold
// (the conversion itself would be undefined).
template <class V>
void CheckValue(const nlohmann::json& j) {
    (void)j.get<V>();
    if constexpr (std::is_integral_v<V> && !std::is_same_v<V, bool>) {
        CheckWhole(j, static_cast<double>(std::numeric_limits<V>::min()),
                   static_cast<double>(std::numeric_limits<V>::max()));
    }
}

// What a reference field holds: a handle or a raw pointer to an object or component type.
template <class V>
struct ReferenceTraits;
template <class X>
struct ReferenceTraits<Handle<X>> {
    using Target = X;
    static X* Get(const Handle<X>& h) { return h.Get(); }
};
template <class X>
struct ReferenceTraits<X*> {
    using Target = X;
    static X* Get(X* p) { return p; }
};

template <class X>
Object* AsObject(X* target) {
    if constexpr (std::is_base_of_v<Object, X>) {
        return target;
    } else {
        return dynamic_cast<Object*>(target);
    }
}
}  // namespace detail

class ComponentRegistry {
public:
    /// How a reference field is read and written, by target rather than by value.
    struct ReferenceAccess {
        /// True when the field points at a component, false when it points at a scene object.
        bool toComponent = false;
        /// The field's target (a GameObject or a Component), or null.
        std::function<Object*(const Component&)> get;
        /// Points the field at `target`; false, field unchanged, when the target has another type.
        std::function<bool(Component&, Object*)> set;
    };

    /// A field value converted once from data, applied to each new component.
    using PreparedValue = std::function<void(Component&)>;

    struct FieldInfo {
        std::string name;
        /// Empty for reference fields: their value depends on the tree, see `reference`.
        std::function<nlohmann::json(const Component&)> get;
        std::function<void(Component&, const nlohmann::json&)> set;
        /// Throws nlohmann::json::exception when the value has the wrong form, std::out_of_range
        /// when it is outside what the field takes.
        std::function<void(const nlohmann::json&)> check;
        /// Converts a value to the field's type once; throws what `set` would throw.
        std::function<PreparedValue(const nlohmann::json&)> prepare;
        /// Sets the field of `to` to the value it has in `from` (both of the registered type).
        std::function<void(const Component& from, Component& to)> copy;
        /// Set for fields that refer to another object of the tree.
        std::optional<ReferenceAccess> reference;
    };

    struct TypeInfo {
        std::string name;
        std::type_index type = typeid(void);
        /// Makes a component; types with `Inject` take their services from the scope, and
        /// fail with ResolveError when there is none or it lacks one.
        std::function<std::unique_ptr<Component>(Container*)> create;
        std::vector<FieldInfo> fields;
        /// Places in `fields` in the order of their names: the order data applies them in.
        std::vector<std::size_t> byName;

        [[nodiscard]] const FieldInfo* FindField(std::string_view field) const;
        void AddField(FieldInfo field);
    };

    template <class T>
    class TypeBuilder {
    public:
        TypeBuilder(TypeInfo& info) : info_(info) {}  // NOLINT(google-explicit-constructor)

        template <class V>
        TypeBuilder& Field(std::string name, V T::*member) {
            FieldInfo info;
            info.name = std::move(name);
            info.get = [member](const Component& c) {
                return nlohmann::json(static_cast<const T&>(c).*member);
            };
            info.set = [member](Component& c, const nlohmann::json& j) {
                static_cast<T&>(c).*member = j.get<V>();
            };
            info.check = &detail::CheckValue<V>;
            info.prepare = [member](const nlohmann::json& j) -> PreparedValue {
                return [member, value = j.get<V>()](Component& c) { static_cast<T&>(c).*member = value; };
            };
            info.copy = [member](const Component& from, Component& to) {
                static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
            };
            info_.AddField(std::move(info));
            return *this;
        }
        /// Refuses, when data is read, numbers of the field added last outside [low, high].
        TypeBuilder& Range(double low, double high) {
            FieldInfo& field = info_.fields.back();
            field.check = [inner = std::move(field.check), low, high](const nlohmann::json& j) {
                inner(j);
                detail::CheckRange(j, low, high);
            };
            return *this;
        }
        template <class G, class S>
        TypeBuilder& Property(std::string name, G getter, S setter) {
            using V = std::decay_t<std::invoke_result_t<G, const T&>>;
            FieldInfo info;
            info.name = std::move(name);
            info.get = [getter](const Component& c) {
                return nlohmann::json(std::invoke(getter, static_cast<const T&>(c)));
            };
            info.set = [setter](Component& c, const nlohmann::json& j) {
                std::invoke(setter, static_cast<T&>(c), j.get<V>());
            };
            info.check = &detail::CheckValue<V>;
            info.prepare = [setter](const nlohmann::json& j) -> PreparedValue {
                return [setter, value = j.get<V>()](Component& c) {
                    std::invoke(setter, static_cast<T&>(c), value);
                };
            };
            info.copy = [getter, setter](const Component& from, Component& to) {
                std::invoke(setter, static_cast<T&>(to), V(std::invoke(getter, static_cast<const T&>(from))));
            };
            info_.AddField(std::move(info));
            return *this;
        }
        /// A reference held in a member: a Handle or a raw pointer to GameObject or a component type.
        template <class V>
        TypeBuilder& Reference(std::string name, V T::*member) {
            return Reference(
                std::move(name), [member](const T& c) -> const V& { return c.*member; },
                [member](T& c, V v) { c.*member = std::move(v); });
        }
        /// A reference read and written through accessors.
        template <class G, class S>
        TypeBuilder& Reference(std::string name, G getter, S setter) {
            using V = std::decay_t<std::invoke_result_t<G, const T&>>;
            using Target = typename detail::ReferenceTraits<V>::Target;
            static_assert(std::is_same_v<Target, GameObject> || !std::is_base_of_v<Object, Target> ||
                              std::is_base_of_v<Component, Target>,
                          "a reference points at a scene object or a component");
            ReferenceAccess access;
            access.toComponent = !std::is_same_v<Target, GameObject>;
            access.get = [getter](const Component& c) -> Object* {
                Target* target =
                    detail::ReferenceTraits<V>::Get(std::invoke(getter, static_cast<const T&>(c)));
                return target == nullptr ? nullptr : detail::AsObject(target);
            };
            access.set = [setter](Component& c, Object* target) {
                auto* typed = dynamic_cast<Target*>(target);
                if (typed == nullptr)
                    return false;
                std::invoke(setter, static_cast<T&>(c), V(typed));
                return true;
            };
            FieldInfo info;
            info.name = std::move(name);
            info.reference = std::move(access);
            info_.AddField(std::move(info));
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
                auto made = scope->InstantiateUnique<T>();
                made->template UseCallbacksOf<T>();
                return made;
            } else {
                (void)scope;
                auto made = std::make_unique<T>();
                made->template UseCallbacksOf<T>();
                return made;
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
