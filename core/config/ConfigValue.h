#pragma once
// One value of a configuration map, of any type, read back only as the type it was stored with.
//
// Records are looked up by exact type first. A polymorphic record may also be read as one of its
// public bases (an objective settings form read as its base record): the stored object's address
// is thrown and caught as a pointer to the requested type, which is the one portable way to test
// an unknown derived-to-base conversion. That path runs only when the exact test fails.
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
        ConfigValue made;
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
        if (holder_->Type() == typeid(T))
            return static_cast<const T*>(holder_->Address());
        if constexpr (std::is_polymorphic_v<T>) {
            try {
                holder_->ThrowAddress();
            } catch (const T* base) {
                return base;
            } catch (...) {
            }
        }
        return nullptr;
    }

private:
    struct Holder {
        virtual ~Holder() = default;
        [[nodiscard]] virtual const std::type_info& Type() const = 0;
        [[nodiscard]] virtual const void* Address() const = 0;
        [[noreturn]] virtual void ThrowAddress() const = 0;
    };
    template <class T>
    struct Model final : Holder {
        explicit Model(T v) : value(std::move(v)) {}
        [[nodiscard]] const std::type_info& Type() const override { return typeid(T); }
        [[nodiscard]] const void* Address() const override { return &value; }
        [[noreturn]] void ThrowAddress() const override { throw &value; }
        T value;
    };

    ConfigValue() = default;
    std::unique_ptr<const Holder> holder_;
};

}  // namespace tarnwell::core
