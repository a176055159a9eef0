#pragma once
// The dependency-injection container: an application scope and scene scopes that see it.
//
// Binding kinds: single (one instance per scope, shared by all contracts of the binding; made on
// first request, or when the scope starts if one of its contracts is a hook), transient (new on
// every request), instance (a given object) and named (found only by its identifier, never in
// unnamed lists). A contract bound several times resolves as a list in binding order.
//
//     scope.Bind<IEventManager, ITickable>().To<EventManager>().AsSingle();
//     scope.Bind<std::string>().WithId("ContentStrategy").FromInstance(text);
//
// A request searches this scope, then its parent. Lists hold the parent's bindings first.

#include "engine/di/Hooks.h"
#include "engine/di/Inject.h"

#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

/// A plain request that no binding answers, or a single that depends on itself.
class ResolveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Demangled C++ name of a type, for messages.
std::string TypeName(const std::type_index& type);

class Container;

namespace detail {

template <class T>
struct HasInject {
    template <class U>
    static auto Test(int) -> decltype(sizeof(typename U::Inject), std::true_type{});
    template <class U>
    static std::false_type Test(...);
    static constexpr bool value = decltype(Test<T>(0))::value;
};

template <class D>
struct Arg;

}  // namespace detail

class Container {
public:
    /// A scope; a scene scope names the application scope as its parent.
    explicit Container(Container* parent = nullptr, std::string name = {});
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    [[nodiscard]] Container* Parent() const { return parent_; }
    [[nodiscard]] const std::string& Name() const { return name_; }

    // ----- binding -----
    template <class... Contracts>
    class BindingBuilder;

    template <class... Contracts>
    BindingBuilder<Contracts...> Bind() {
        return BindingBuilder<Contracts...>(*this);
    }

    // ----- resolving -----
    /// The one unnamed binding of T; throws ResolveError when none is bound.
    template <class T>
    std::shared_ptr<T> Resolve() {
        auto p = Find(typeid(T), {}, true);
        return std::static_pointer_cast<T>(p);
    }
    /// As Resolve, but null when T is not bound.
    template <class T>
    std::shared_ptr<T> TryResolve() {
        return std::static_pointer_cast<T>(Find(typeid(T), {}, false));
    }
    template <class T>
    std::shared_ptr<T> ResolveId(std::string_view id) {
        return std::static_pointer_cast<T>(Find(typeid(T), id, true));
    }
    template <class T>
    std::shared_ptr<T> TryResolveId(std::string_view id) {
        return std::static_pointer_cast<T>(Find(typeid(T), id, false));
    }
    /// Every unnamed binding of T, parent scope first, each in binding order.
    template <class T>
    std::vector<std::shared_ptr<T>> ResolveAll() {
        return Cast<T>(FindAll(typeid(T), {}));
    }
    template <class T>
    std::vector<std::shared_ptr<T>> ResolveAllId(std::string_view id) {
        return Cast<T>(FindAll(typeid(T), id));
    }
    [[nodiscard]] bool HasBinding(const std::type_index& contract, std::string_view id = {}) const;
    /// What the first unnamed binding of T whose class is `concrete` answers (a new object for a
    /// transient), this scope first; null when no binding of T has that class.
    template <class T>
    std::shared_ptr<T> ResolveClass(const std::type_index& concrete) {
        return std::static_pointer_cast<T>(FindClass(typeid(T), concrete));
    }

    // ----- inspecting (tools and tests that check a scope's wiring) -----
    /// One binding as declared: its contracts in the order given, identifier, concrete class.
    struct BindingInfo {
        std::vector<std::type_index> contracts;
        std::string id;
        std::type_index concrete;
    };
    /// This scope's own bindings (not the parent's), in binding order.
    [[nodiscard]] std::vector<BindingInfo> Bindings() const;
    /// Resolve and ResolveAll by a contract known only at run time.
    std::shared_ptr<void> ResolveType(const std::type_index& contract, std::string_view id = {}) {
        return Find(contract, id, true);
    }
    std::vector<std::shared_ptr<void>> ResolveAllType(const std::type_index& contract,
                                                      std::string_view id = {}) {
        return FindAll(contract, id);
    }

    // ----- creating with injection -----
    /// A new T built from its `Inject` dependencies (or default-built); not bound anywhere.
    template <class T>
    std::shared_ptr<T> Instantiate() {
        return std::apply([](auto&&... a) { return std::make_shared<T>(std::forward<decltype(a)>(a)...); },
                          Arguments<T>());
    }
    template <class T>
    std::unique_ptr<T> InstantiateUnique() {
        return std::apply([](auto&&... a) { return std::make_unique<T>(std::forward<decltype(a)>(a)...); },
                          Arguments<T>());
    }

    // ----- lifecycle -----
    /// Makes every single bound under a hook and runs initialise hooks once, in binding order.
    /// A hook that throws is logged as an error and the next one runs.
    void Start();
    [[nodiscard]] bool Started() const { return started_; }
    void Tick();
    void LateTick();
    /// Called, without throwing, when this scope or one below it ends, before that scope's
    /// services go: with the singles it made, so that their forgotten subscriptions can be dropped.
    using EndingObserver = std::function<void(std::span<const void* const> services)>;
    void OnScopeEnding(EndingObserver observer) { endingObservers_.push_back(std::move(observer)); }

private:
    struct Binding {
        std::vector<std::type_index> contracts;
        // Converts the concrete object to each contract (same order as `contracts`).
        std::vector<std::function<std::shared_ptr<void>(const std::shared_ptr<void>&)>> casts;
        std::string id;
        enum class Lifetime { Single, Transient, Instance } lifetime = Lifetime::Single;
        std::function<std::shared_ptr<void>(Container&)> factory;
        std::shared_ptr<void> instance;
        bool constructing = false;
        std::type_index concrete = typeid(void);
    };

    void Add(Binding binding);
    template <class F>
    void Guarded(const char* what, F&& call);
    std::shared_ptr<void> Instance(Binding& binding);
    std::shared_ptr<void> Find(const std::type_index& contract, std::string_view id, bool required);
    std::vector<std::shared_ptr<void>> FindAll(const std::type_index& contract, std::string_view id);
    std::shared_ptr<void> FindClass(const std::type_index& contract, const std::type_index& concrete);
    void CollectFrom(Binding& binding, const std::type_index& contract,
                     std::vector<std::shared_ptr<void>>& out);

    template <class T>
    static std::vector<std::shared_ptr<T>> Cast(std::vector<std::shared_ptr<void>> items) {
        std::vector<std::shared_ptr<T>> out;
        out.reserve(items.size());
        for (auto& p : items) out.push_back(std::static_pointer_cast<T>(p));
        return out;
    }

    template <class T>
    auto Arguments() {
        if constexpr (detail::HasInject<T>::value) {
            return ArgumentsOf(static_cast<typename T::Inject*>(nullptr));
        } else {
            return std::tuple<>{};
        }
    }
    template <class... D>
    auto ArgumentsOf(Deps<D...>*) {
        // Braced init keeps the order of resolution the order of the list.
        return std::tuple<decltype(detail::Arg<D>::Get(*this))...>{detail::Arg<D>::Get(*this)...};
    }

    Container* parent_;
    std::string name_;
    std::vector<Binding> bindings_;
    // Contract -> (binding, contract slot) in binding order, so a lookup reads only the
    // bindings that can answer it.
    struct Slot {
        size_t binding;
        size_t contract;
    };
    std::unordered_map<std::type_index, std::vector<Slot>> byContract_;
    [[nodiscard]] const std::vector<Slot>* SlotsFor(const std::type_index& contract) const;
    std::vector<std::shared_ptr<IInitializable>> initializables_;
    std::vector<std::shared_ptr<ITickable>> tickables_;
    std::vector<std::shared_ptr<ILateTickable>> lateTickables_;
    std::vector<EndingObserver> endingObservers_;
    bool started_ = false;

public:
    template <class... Contracts>
    class BindingBuilder {
    public:
        explicit BindingBuilder(Container& c) : container_(c) {}
        /// Only requests for this identifier find the binding.
        BindingBuilder& WithId(std::string id) {
            id_ = std::move(id);
            return *this;
        }
        template <class Concrete>
        class ConcreteBuilder {
        public:
            ConcreteBuilder(Container& c, std::string id) : container_(c), id_(std::move(id)) {}
            void AsSingle() { Commit(Binding::Lifetime::Single); }
            void AsTransient() { Commit(Binding::Lifetime::Transient); }

        private:
            void Commit(typename Binding::Lifetime lifetime) {
                Binding b = MakeBinding<Concrete>(id_);
                b.lifetime = lifetime;
                b.factory = [](Container& c) {
                    return std::static_pointer_cast<void>(c.Instantiate<Concrete>());
                };
                container_.Add(std::move(b));
            }
            Container& container_;
            std::string id_;
        };

        template <class Concrete>
        ConcreteBuilder<Concrete> To() {
            return ConcreteBuilder<Concrete>(container_, id_);
        }
        /// Binds an existing object (a single that is never made).
        template <class Concrete>
        void FromInstance(std::shared_ptr<Concrete> instance) {
            Binding b = MakeBinding<Concrete>(id_);
            b.lifetime = Binding::Lifetime::Instance;
            b.instance = std::static_pointer_cast<void>(std::move(instance));
            container_.Add(std::move(b));
        }
        /// Binds a single made by a function of the scope.
        template <class Concrete>
        void FromMethod(std::function<std::shared_ptr<Concrete>(Container&)> make) {
            Binding b = MakeBinding<Concrete>(id_);
            b.lifetime = Binding::Lifetime::Single;
            b.factory = [make = std::move(make)](Container& c) {
                return std::static_pointer_cast<void>(make(c));
            };
            container_.Add(std::move(b));
        }

    private:
        template <class Concrete>
        static Binding MakeBinding(const std::string& id) {
            static_assert((std::is_convertible_v<Concrete*, Contracts*> && ...),
                          "the concrete type must implement every contract");
            Binding b;
            b.id = id;
            b.concrete = typeid(Concrete);
            (b.contracts.emplace_back(typeid(Contracts)), ...);
            (b.casts.emplace_back([](const std::shared_ptr<void>& p) -> std::shared_ptr<void> {
                auto concrete = std::static_pointer_cast<Concrete>(p);
                return std::static_pointer_cast<void>(std::static_pointer_cast<Contracts>(concrete));
            }),
             ...);
            return b;
        }

        Container& container_;
        std::string id_;
    };
};

namespace detail {

template <class D>
struct Arg {
    static std::shared_ptr<D> Get(Container& c) { return c.Resolve<D>(); }
};
template <>
struct Arg<Container> {
    static Container& Get(Container& c) { return c; }
};
template <class T>
struct Arg<Borrowed<T>> {
    static T& Get(Container& c) { return *c.Resolve<T>(); }
};
template <class T>
struct Arg<All<T>> {
    static std::vector<std::shared_ptr<T>> Get(Container& c) { return c.ResolveAll<T>(); }
};
template <class T>
struct Arg<Maybe<T>> {
    static std::shared_ptr<T> Get(Container& c) { return c.TryResolve<T>(); }
};
template <FixedString Id, class T>
struct Arg<Named<Id, T>> {
    static std::shared_ptr<T> Get(Container& c) { return c.ResolveId<T>(Id.View()); }
};
template <FixedString Id, class T>
struct Arg<AllNamed<Id, T>> {
    static std::vector<std::shared_ptr<T>> Get(Container& c) { return c.ResolveAllId<T>(Id.View()); }
};

}  // namespace detail

}  // namespace engine
