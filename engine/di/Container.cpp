/*
 * Stores bindings, resolves contracts to objects through the chain of scopes and runs the hooks of
 * a started scope. Add indexes each binding by contract; the lookups read that index, let Instance
 * make or reuse the object, and apply the stored cast to get the pointer for the contract asked
 * for. Factories receive the container and may resolve more from it, so these calls nest. Start
 * gathers the hook objects that Tick and LateTick then run in binding order.
 */
#include "engine/di/Container.h"

#include "engine/log/Log.h"

#include <cxxabi.h>

#include <cstdlib>

namespace engine {

std::string TypeName(const std::type_index& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // A name that cannot be demangled is used as it is; the pointer is then null, which free
    // accepts.
    std::string name = (status == 0 && demangled != nullptr) ? demangled : type.name();
    std::free(demangled);  // NOLINT(cppcoreguidelines-no-malloc): the ABI allocates with malloc
    return name;
}

Container::Container(Container* parent, std::string name) : parent_(parent), name_(std::move(name)) {}

// Services go in reverse binding order, so later ones that use earlier ones go first.
Container::~Container() {
    std::vector<const void*> services;
    for (const auto& binding : bindings_) {
        // Transients are not kept here and given instances were not made here, so observers hear
        // only of singles that were really made.
        if (binding.lifetime == Binding::Lifetime::Single && binding.instance)
            services.push_back(binding.instance.get());
    }
    // Observers of every scope up to the root are called, so the parents must outlive this scope.
    for (Container* scope = this; scope != nullptr; scope = scope->parent_) {
        for (const auto& observer : scope->endingObservers_) observer(services);
    }
    // The hook lists share ownership of the services. They are emptied first, so that popping a
    // binding below can release its object in the intended order.
    initializables_.clear();
    tickables_.clear();
    lateTickables_.clear();
    while (!bindings_.empty()) bindings_.pop_back();
}

// Slots hold indices, not pointers, because bindings_ may move its elements as it grows. A third
// binding with two contracts gets the slots {2, 0} and {2, 1}; the indices hold because bindings
// are only ever appended until the scope ends.
void Container::Add(Binding binding) {
    const size_t at = bindings_.size();
    for (size_t i = 0; i < binding.contracts.size(); ++i)
        byContract_[binding.contracts[i]].push_back({at, i});
    bindings_.push_back(std::move(binding));
}

const std::vector<Container::Slot>* Container::SlotsFor(const std::type_index& contract) const {
    auto found = byContract_.find(contract);
    return found != byContract_.end() ? &found->second : nullptr;
}

std::shared_ptr<void> Container::Instance(Binding& binding) {
    switch (binding.lifetime) {
        case Binding::Lifetime::Instance:
            return binding.instance;
        case Binding::Lifetime::Transient:
            return binding.factory(*this);
        case Binding::Lifetime::Single:
            if (!binding.instance) {
                // If A needs B and B needs A, the second request for A finds the flag set and
                // throws here instead of recursing without end.
                if (binding.constructing) {
                    throw ResolveError("Circular dependency while making " + TypeName(binding.concrete));
                }
                binding.constructing = true;
                try {
                    binding.instance = binding.factory(*this);
                } catch (...) {
                    // Without this reset, a later request would be reported as a circular
                    // dependency instead of trying the factory again.
                    binding.constructing = false;
                    throw;
                }
                binding.constructing = false;
            }
            return binding.instance;
    }
    return nullptr;
}

std::shared_ptr<void> Container::Find(const std::type_index& contract, std::string_view id, bool required) {
    // The nearest scope with a match wins, and within it the earliest binding. The object is made
    // by the scope that owns the binding, so a parent's service gets its dependencies from the
    // parent and never from the scope that asked.
    for (Container* scope = this; scope != nullptr; scope = scope->parent_) {
        const auto* slots = scope->SlotsFor(contract);
        for (size_t s = 0; slots != nullptr && s < slots->size(); ++s) {
            const Slot slot = (*slots)[s];  // by value: making an instance may add bindings
            Binding& binding = scope->bindings_[slot.binding];
            if (binding.id == id)
                return binding.casts[slot.contract](scope->Instance(binding));
        }
    }
    if (required) {
        std::string what = "Unable to resolve " + TypeName(contract);
        if (!id.empty())
            what += " with identifier \"" + std::string(id) + "\"";
        // This names the scope where the request began, not the last one searched.
        if (!name_.empty())
            what += " in scope " + name_;
        throw ResolveError(what);
    }
    return nullptr;
}

std::shared_ptr<void> Container::FindClass(const std::type_index& contract, const std::type_index& concrete) {
    for (Container* scope = this; scope != nullptr; scope = scope->parent_) {
        const auto* slots = scope->SlotsFor(contract);
        for (size_t s = 0; slots != nullptr && s < slots->size(); ++s) {
            const Slot slot = (*slots)[s];  // by value: making an instance may add bindings
            Binding& binding = scope->bindings_[slot.binding];
            // The class compared is the one given when binding, not the run-time type of the
            // object, so a factory that returns a subclass is still found under its declared
            // class.
            if (binding.id.empty() && binding.concrete == concrete)
                return binding.casts[slot.contract](scope->Instance(binding));
        }
    }
    return nullptr;
}

void Container::CollectFrom(Binding& binding, const std::type_index& contract,
                            std::vector<std::shared_ptr<void>>& out) {
    // Casts are stored in the order of the contracts, so the position found here also selects the
    // cast.
    for (size_t i = 0; i < binding.contracts.size(); ++i) {
        if (binding.contracts[i] == contract) {
            out.push_back(binding.casts[i](Instance(binding)));
            return;
        }
    }
}

std::vector<std::shared_ptr<void>> Container::FindAll(const std::type_index& contract, std::string_view id) {
    std::vector<std::shared_ptr<void>> out;
    // Recursing before adding its own puts the root scope's objects first. Unlike in Find, a
    // nearer binding hides nothing, and no match gives an empty list.
    if (parent_ != nullptr)
        out = parent_->FindAll(contract, id);
    const auto* slots = SlotsFor(contract);
    // The count is fixed up front, so bindings added while objects are being made are left out;
    // the slot list is looked up again each round because such additions can move it.
    const size_t count = slots != nullptr ? slots->size() : 0;
    for (size_t s = 0; s < count; ++s) {
        const Slot slot = (*SlotsFor(contract))[s];
        if (bindings_[slot.binding].id == id)
            CollectFrom(bindings_[slot.binding], contract, out);
    }
    return out;
}

// Only compares identifiers and makes no object, so it can be asked without side effects.
bool Container::HasBinding(const std::type_index& contract, std::string_view id) const {
    for (const Container* scope = this; scope != nullptr; scope = scope->parent_) {
        const auto* slots = scope->SlotsFor(contract);
        for (size_t s = 0; slots != nullptr && s < slots->size(); ++s) {
            if (scope->bindings_[(*slots)[s].binding].id == id)
                return true;
        }
    }
    return false;
}

std::vector<Container::BindingInfo> Container::Bindings() const {
    std::vector<BindingInfo> out;
    out.reserve(bindings_.size());
    for (const auto& binding : bindings_) out.push_back({binding.contracts, binding.id, binding.concrete});
    return out;
}

void Container::Start() {
    if (started_)
        return;
    // Set before any object is made, so a factory or hook that calls Start again returns at once.
    started_ = true;
    const std::type_index init = typeid(IInitializable);
    const std::type_index tick = typeid(ITickable);
    const std::type_index late = typeid(ILateTickable);
    for (size_t b = 0; b < bindings_.size(); ++b) {
        if (!bindings_[b].id.empty())
            continue;
        for (size_t i = 0; i < bindings_[b].contracts.size(); ++i) {
            const auto& contract = bindings_[b].contracts[i];
            if (contract != init && contract != tick && contract != late)
                continue;
            std::shared_ptr<void> hook;
            try {
                // Runs once for each hook contract: a single bound as both initialise and tick
                // hook gives the same object twice, a transient gives two objects.
                hook = bindings_[b].casts[i](Instance(bindings_[b]));
            } catch (const std::exception& e) {
                Log::Error("{0}: failed to make {1}: {2}", name_, TypeName(bindings_[b].concrete), e.what());
                continue;
            }
            // Casting back from void is valid only to the very type the stored cast produced,
            // hence one branch for each contract.
            if (contract == init)
                initializables_.push_back(std::static_pointer_cast<IInitializable>(hook));
            if (contract == tick)
                tickables_.push_back(std::static_pointer_cast<ITickable>(hook));
            if (contract == late)
                lateTickables_.push_back(std::static_pointer_cast<ILateTickable>(hook));
        }
    }
    // Initialise hooks wait until the loop above has finished, so hook objects bound later already
    // exist when the first one runs.
    for (const auto& hook : initializables_) Guarded("initialise", [&] { hook->Initialize(); });
}

// Logs exceptions derived from std::exception and carries on; others pass through to the caller.
template <class F>
void Container::Guarded(const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error("Exception in {0} hook: {1}", what, e.what());
    }
}

// The list is filled by Start, so ticking a scope that has not started does nothing.
void Container::Tick() {
    // Indexed: a hook may end the scope's interest in others, never the list itself.
    for (size_t i = 0; i < tickables_.size(); ++i) Guarded("tick", [&] { tickables_[i]->Tick(); });
}

void Container::LateTick() {
    for (size_t i = 0; i < lateTickables_.size(); ++i)
        Guarded("late tick", [&] { lateTickables_[i]->LateTick(); });
}

}  // namespace engine
