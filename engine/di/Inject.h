#pragma once
// How a type names what it is built from. A service or component declares
//     using Inject = engine::Deps<IEventManager, engine::All<IPrefabConfiguration>>;
// and a constructor taking, in that order, std::shared_ptr<IEventManager> and
// std::vector<std::shared_ptr<IPrefabConfiguration>>. Types without `Inject` are default-built.

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace engine {

template <class... T>
struct Deps {};

/// Every unnamed binding of T, in binding order (application scope first).
template <class T>
struct All {};

/// The bound T by reference, for services that outlive whoever asks (the world, its clock, a
/// module): the container keeps it, the one injected only borrows it.
template <class T>
struct Borrowed {};

/// T if bound, else null: a try-resolve.
template <class T>
struct Maybe {};

/// A compile-time text, so that a binding identifier can be a template argument.
template <std::size_t N>
struct FixedString {
    char value[N]{};
    constexpr FixedString(const char (&text)[N]) { std::copy_n(text, N, value); }  // NOLINT
    [[nodiscard]] constexpr std::string_view View() const { return {value, N - 1}; }
};

/// The binding of T with this identifier.
template <FixedString Id, class T>
struct Named {};

/// Every binding of T with this identifier, in binding order.
template <FixedString Id, class T>
struct AllNamed {};

}  // namespace engine
