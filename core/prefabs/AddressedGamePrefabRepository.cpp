// The addressed template store. Each call is a load followed by a continuation: a task of the
// world's scheduler waits for the asset store to deliver and then completes the caller's
// request. The task holds the store weakly, so a store whose scope ended is never touched; its
// requests fail instead of waiting for ever.

#include "core/prefabs/AddressedGamePrefabRepository.h"

#include "engine/assets/AssetStore.h"
#include "engine/scene/World.h"

#include "core/prefabs/ComposeByKind.h"
#include "core/prefabs/GamePrefabTypeName.h"

#include <exception>
#include <stdexcept>
#include <utility>

namespace tarnwell::core {
namespace {

using Store = AddressedGamePrefabRepository;

// The parameters are taken by value because the coroutine outlives the call that starts it: its
// frame must own them, and references would dangle after the first suspension. The request is a
// copy of the one AfterLoad returns, and completing or failing it here is what the caller sees.
template <class T>
engine::Task Continue(std::weak_ptr<Store> store, std::shared_ptr<engine::AssetLoad> load,
                      std::function<T(Store&, const engine::AssetLoad&)> then, AssetRequest<T> request) {
    co_await load->Wait();
    try {
        // Locked only after the wait, so a pending load does not prolong the store's life. From
        // here the strong pointer keeps the store alive until the continuation has finished.
        const std::shared_ptr<Store> self = store.lock();
        if (self == nullptr)
            throw std::runtime_error("The scope of the addressed template store ended during a load");
        if (!load->Succeeded())
            throw std::runtime_error(load->Error());
        request.Complete(then(*self, *load));
    } catch (...) {
        // Covers whatever the continuation throws as well, such as a destroyed parent or a failing
        // composer, so these reach the caller through the request and not through the scheduler.
        request.Fail(std::current_exception());
    }
}

// Gives back a request that has already failed, so that code which must return a request can
// report an error the same way a load does, without throwing.
template <class T>
AssetRequest<T> Failed(const char* why) {
    AssetRequest<T> request;
    request.Fail(std::make_exception_ptr(std::runtime_error(why)));
    return request;
}

}  // namespace

// The container, world and asset store are held by reference and must outlive this object. The
// object itself must be owned by a shared_ptr: without one, weak_from_this yields an empty pointer
// and requests fail as if the scope had ended. Null composers are replaced by an empty set, so
// composers_ can be dereferenced without a check.
AddressedGamePrefabRepository::AddressedGamePrefabRepository(engine::Container& container,
                                                             engine::World& world, engine::AssetStore& assets,
                                                             std::shared_ptr<EntityComposers> composers)
    : _container(container),
      world_(world),
      assets_(assets),
      composers_(composers != nullptr ? std::move(composers) : std::make_shared<EntityComposers>()) {}

template <class T>
AssetRequest<T> AddressedGamePrefabRepository::AfterLoad(std::shared_ptr<engine::AssetLoad> load,
                                                         Then<T> then) {
    // Stored before the move below, which empties the parameter.
    loads_.push_back(load);
    AssetRequest<T> request;
    world_.Tasks().Start(Continue<T>(weak_from_this(), std::move(load), std::move(then), request));
    return request;
}

// Both the by-name and the by-kind paths create their objects here, so they share the same
// container as scope. An unset position or rotation is passed on as unset, not replaced by zero or
// identity.
engine::GameObject& AddressedGamePrefabRepository::Make(const engine::TemplateAsset& asset,
                                                        engine::GameObject* parent,
                                                        const std::optional<glm::vec3>& position,
                                                        const std::optional<glm::quat>& rotation) {
    engine::InstantiateOptions options;
    options.parent = parent;
    options.scope = &_container;
    options.position = position;
    options.rotation = rotation;
    return world_.Instantiate(asset.plan, options);
}

// ----- by name -----

AssetRequest<std::string> AddressedGamePrefabRepository::GetPrefabName(std::string name) {
    // The answer is the root name read from the loaded template, not the key that was passed in,
    // so the request fails if the template cannot be loaded.
    return AfterLoad<std::string>(
        assets_.LoadTemplateAsync(std::move(name)),
        [](Store&, const engine::AssetLoad& load) { return load.Result()->root.name; });
}

// Common path of the by-name calls that create an object: load, instantiate, then run the optional
// compose step on the new instance.
AddressedObject AddressedGamePrefabRepository::Instance(
    std::string key, std::optional<glm::vec3> position, std::optional<glm::quat> rotation,
    engine::GameObject* parent, std::function<engine::GameObject&(Store&, engine::GameObject&)> compose) {
    // Remembered separately because a null handle after the load is ambiguous: it can mean that no
    // parent was asked for, or that the parent has since been destroyed.
    const bool parented = parent != nullptr;
    // The key is copied into the load call and not moved, because the lambda captures it too and
    // the order in which arguments are evaluated is unspecified.
    return AfterLoad<engine::Handle<engine::GameObject>>(
        assets_.LoadTemplateAsync(key),
        [key, position, rotation, parented, parentHandle = engine::Handle<engine::GameObject>(parent),
         compose = std::move(compose)](Store& self, const engine::AssetLoad& load) {
            // The parent is looked up again through its handle, since it may have been destroyed
            // while the load was pending. A raw pointer could not tell.
            engine::GameObject* at = parentHandle.Get();
            if (parented && at == nullptr)
                throw std::runtime_error("The parent of " + key + " was destroyed before it loaded");
            engine::GameObject& instance = self.Make(*load.Result(), at, position, rotation);
            // The handle refers to the object compose returns, which need not be the instance it
            // was given.
            return engine::Handle<engine::GameObject>(compose ? &compose(self, instance) : &instance);
        });
}

AddressedObject AddressedGamePrefabRepository::GetPrefabInstance(std::string name) {
    return Instance(std::move(name), std::nullopt, std::nullopt, nullptr);
}

AddressedObject AddressedGamePrefabRepository::GetPrefabInstance(std::string name, const glm::vec3& position,
                                                                 const glm::quat& rotation) {
    return Instance(std::move(name), position, rotation, nullptr);
}

AddressedObject AddressedGamePrefabRepository::GetPrefabInstance(std::string name, const glm::vec3& position,
                                                                 const glm::quat& rotation,
                                                                 engine::GameObject* parent) {
    return Instance(std::move(name), position, rotation, parent);
}

AddressedObject AddressedGamePrefabRepository::InstantiateExplosive(std::string name,
                                                                    const glm::vec3& position,
                                                                    const glm::quat& rotation) {
    // Only the explosive composer runs here; the composition by kind that GetGameObject applies is
    // skipped.
    return Instance(std::move(name), position, rotation, nullptr,
                    [](Store& self, engine::GameObject& instance) -> engine::GameObject& {
                        return EntityComposers::Apply(self.composers_->AsExplosive, instance,
                                                      self._container);
                    });
}

AddressedObject AddressedGamePrefabRepository::GetGameObject(std::string itemName) {
    return Instance(itemName, std::nullopt, std::nullopt, nullptr,
                    [itemName](Store& self, engine::GameObject& instance) -> engine::GameObject& {
                        return self.CreateGameObjectWithComponents(itemName, instance);
                    });
}

// The kind is ignored, so the result is the same as asking by name alone.
AddressedObject AddressedGamePrefabRepository::GetGameObject(std::string name, GamePrefabType) {
    return GetGameObject(std::move(name));
}

AddressedObject AddressedGamePrefabRepository::GetGameObject(std::string itemName, const glm::vec3& position,
                                                             const glm::quat& rotation, bool asCollectable) {
    return Instance(
        itemName, position, rotation, nullptr,
        [itemName, asCollectable](Store& self, engine::GameObject& instance) -> engine::GameObject& {
            // Composition by kind comes first, and the collectable composer then works on its
            // result, so it sees the components already added.
            engine::GameObject& composed = self.CreateGameObjectWithComponents(itemName, instance);
            return asCollectable
                       ? EntityComposers::Apply(self.composers_->AsCollectable, composed, self._container)
                       : composed;
        });
}

AddressedObject AddressedGamePrefabRepository::GetGameObject(std::string itemName, const glm::vec3& position,
                                                             const glm::quat& rotation,
                                                             engine::GameObject* parent) {
    return Instance(itemName, position, rotation, parent,
                    [itemName](Store& self, engine::GameObject& instance) -> engine::GameObject& {
                        return self.CreateGameObjectWithComponents(itemName, instance);
                    });
}

// ----- by kind -----

template <class T>
AssetRequest<AddressedSequence<T>> AddressedGamePrefabRepository::OfType(
    GamePrefabType prefabType, std::function<AssetRequest<T>(Store&, const engine::TemplateAsset&)> element) {
    // The kind's type name serves as the asset label, so a template is found here only if it
    // carries that label.
    return AfterLoad<AddressedSequence<T>>(
        assets_.LoadTemplatesByLabelAsync(std::string(GamePrefabTypeName(prefabType))),
        [element = std::move(element)](Store& self, const engine::AssetLoad& load) {
            // The list is shared and owned by the element function, so indexing still works after
            // this continuation has returned and however often the function is copied.
            auto templates = std::make_shared<const Templates>(load.Results());
            return AddressedSequence<T>(
                templates->size(), [store = self.weak_from_this(), templates, element](size_t index) {
                    // The sequence may outlive the store, so it holds it weakly and locks it anew
                    // for each element. Capturing self by reference would dangle, and a strong
                    // pointer would keep the store alive past its scope.
                    const std::shared_ptr<Store> alive = store.lock();
                    if (alive == nullptr)
                        return Failed<T>("The scope of the addressed template store has ended");
                    return element(*alive, *templates->at(index));
                });
        });
}

AssetRequest<AddressedSequence<std::string>> AddressedGamePrefabRepository::GetPrefabNamesOfType(
    GamePrefabType prefabType) {
    // The template is already loaded, so the name request is completed at once without a second
    // load.
    return OfType<std::string>(prefabType, [](Store&, const engine::TemplateAsset& asset) {
        AssetRequest<std::string> name;
        name.Complete(asset.root.name);
        return name;
    });
}

AssetRequest<AddressedSequence<engine::Handle<engine::GameObject>>>
AddressedGamePrefabRepository::GetPrefabInstancesOfType(GamePrefabType prefabType) {
    using Object = engine::Handle<engine::GameObject>;
    return OfType<Object>(prefabType, [](Store& self, const engine::TemplateAsset& asset) {
        AssetRequest<Object> instance;
        // The element function runs from the sequence, outside the try block in Continue, so an
        // instantiation error has to be turned into a failed request here.
        try {
            instance.Complete(Object(&self.Make(asset, nullptr, std::nullopt, std::nullopt)));
        } catch (...) {
            instance.Fail(std::current_exception());
        }
        return instance;
    });
}

// The root name of each labelled template is used as its load key, so it must also be a key the
// asset store can load. A failure affects that element's request, not the sequence.
AssetRequest<AddressedSequence<engine::Handle<engine::GameObject>>>
AddressedGamePrefabRepository::GetGameObjectsOfType(GamePrefabType prefabType) {
    // Each element loads its template once more by name, as GetGameObject does.
    return OfType<engine::Handle<engine::GameObject>>(
        prefabType,
        [](Store& self, const engine::TemplateAsset& asset) { return self.GetGameObject(asset.root.name); });
}

// ----- composition -----

engine::GameObject& AddressedGamePrefabRepository::CreateGameObjectWithComponents(
    std::string_view itemName, engine::GameObject& prefab) {
    // Callers must go on with the returned object and not with prefab, as Instance builds its
    // handle from what is returned here.
    return ComposeByKind(*composers_, itemName, prefab, _container, CollectableComposition::AsCollectable);
}

}  // namespace tarnwell::core
