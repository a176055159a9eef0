#pragma once
// The composers the template store's kind dispatch calls to turn a fresh instance into a working
// entity. Each takes the instance and the scene scope and returns the instance (so calls chain).
// The character and object composers are supplied by binding a filled EntityComposers in the
// scene scope; a slot left empty leaves the instance as it was made.

#include <functional>

namespace engine {
class Container;
class GameObject;
}  // namespace engine

namespace tarnwell::core {

using EntityComposer = std::function<engine::GameObject&(engine::GameObject&, engine::Container&)>;

struct EntityComposers {
    EntityComposer AsResource;
    EntityComposer AsMoney;
    EntityComposer AsExplosive;
    EntityComposer AsWeapon;
    EntityComposer AsProjectile;
    EntityComposer AsEnviroment = AsEnviromentComposer;
    EntityComposer AsUnitActor;
    EntityComposer AsEnemy;
    EntityComposer AsPlayer;
    EntityComposer AsGameObject;
    EntityComposer AsObjective;
    EntityComposer AsTerrain;
    EntityComposer AsPlayerController;
    EntityComposer AsCamera;
    EntityComposer AsCollectable;
    /// Not reached by kind: the menus compose their character model and its pedestal by name.
    EntityComposer AsAnimatedStaticUnitActor;
    EntityComposer As3DPlatform;

    /// Environment templates come complete: their composer attaches nothing.
    static engine::GameObject& AsEnviromentComposer(engine::GameObject& object, engine::Container&) {
        return object;
    }
    /// Calls the composer, or returns the object unchanged when the slot is empty.
    static engine::GameObject& Apply(const EntityComposer& composer, engine::GameObject& object,
                                     engine::Container& scope) {
        return composer ? composer(object, scope) : object;
    }
};

}  // namespace tarnwell::core
