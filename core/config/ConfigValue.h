#pragma once
// One value of a configuration map, of any type, read back only as the type it was stored with.
//
// Records are looked up by exact type first. A polymorphic record may also be read as one of its
// public bases (an objective settings form read as its base record): such a record is stored in a
// holder derived from both the holder interface and the record's type, so the read is a cast
// across that object from the holder to the requested type. That path runs only when the exact
// test fails. Such a record therefore cannot be a final class.
//
// A value may also be stored as none (a null reference): it reads as an empty value of any type
// that can be empty (texts, lists, maps, records), never as a number, enumeration or vector.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace tarnwell::core {

namespace detail {
template <class T>
struct IsGlmValue : std::false_type {};
template <glm::length_t L, class T, glm::qualifier Q>
struct IsGlmValue<glm::vec<L, T, Q>> : std::true_type {};
template <class T, glm::qualifier Q>
struct IsGlmValue<glm::qua<T, Q>> : std::true_type {};
}  // namespace detail

/// Types whose stored none reads as an empty value: texts, lists, maps and records.
template <class T>
inline constexpr bool CanBeNone = std::is_class_v<T> && !detail::IsGlmValue<T>::value;

/// Marker for a key stored with no value.
struct ConfigNone {};

class ConfigValue {
public:
    template <class T>
    static ConfigValue Of(T value) {
        static_assert(!(std::is_polymorphic_v<T> && std::is_final_v<T>),
                      "a polymorphic record is held by a type derived from it, so it cannot be final");
        ConfigValue made;
        if constexpr (std::is_polymorphic_v<T>)
            made.holder_ = std::make_unique<Derived<T>>(std::move(value));
        else
            made.holder_ = std::make_unique<Model<T>>(std::move(value));
        return made;
    }
    static ConfigValue None() { return ConfigValue(); }

    [[nodiscard]] bool IsNone() const { return holder_ == nullptr; }

    /// The stored value as T, or null when it is none or of another type.
    template <class T>
    [[nodiscard]] const T* TryGet() const {
        if (holder_ == nullptr)
            return nullptr;
        if (holder_->StoredType() == typeid(T))
            return static_cast<const T*>(holder_->StoredAddress());
        if constexpr (std::is_polymorphic_v<T>)
            return dynamic_cast<const T*>(holder_.get());
        return nullptr;
    }

private:
    struct Holder {
        virtual ~Holder() = default;
        [[nodiscard]] virtual const std::type_info& StoredType() const = 0;
        [[nodiscard]] virtual const void* StoredAddress() const = 0;
    };
    template <class T>
    struct Model final : Holder {
        explicit Model(T v) : value(std::move(v)) {}
        [[nodiscard]] const std::type_info& StoredType() const override { return typeid(T); }
        [[nodiscard]] const void* StoredAddress() const override { return &value; }
        T value;
    };
    // A polymorphic record is its holder's base, so that a read as any of its bases can cast to it.
    template <class T>
    struct Derived final : Holder, T {
        explicit Derived(T v) : T(std::move(v)) {}
        [[nodiscard]] const std::type_info& StoredType() const override { return typeid(T); }
        [[nodiscard]] const void* StoredAddress() const override { return static_cast<const T*>(this); }
    };

    ConfigValue() = default;
    std::unique_ptr<const Holder> holder_;
};

}  // namespace tarnwell::core
