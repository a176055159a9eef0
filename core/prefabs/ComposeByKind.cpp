/*
 * Walks a table of kinds in a fixed order and applies the composers of the first row whose kind
 * IsPrefabType finds in the item name. The table points into the caller's composers and is built
 * anew on each call, so nothing is kept between calls. When a name matches several kinds, the
 * order of the rows decides.
 */
#include "core/prefabs/ComposeByKind.h"

#include "core/prefabs/PrefabKind.h"

namespace tarnwell::core {

engine::GameObject& ComposeByKind(const EntityComposers& composers, std::string_view itemName,
                                  engine::GameObject& prefab, engine::Container& scope,
                                  CollectableComposition collectables) {
    const EntityComposers& c = composers;
    using T = GamePrefabType;
    const struct {
        T type;
        const EntityComposer* first;
        const EntityComposer* second;
    } dispatch[] = {
        {T::Resource, &c.AsResource, nullptr},      {T::Money, &c.AsMoney, nullptr},
        {T::Explosive, &c.AsExplosive, nullptr},    {T::Weapon, &c.AsWeapon, nullptr},
        {T::Projectile, &c.AsProjectile, nullptr},  {T::Enviroment, &c.AsEnviroment, nullptr},
        {T::UnitActor, &c.AsUnitActor, &c.AsEnemy}, {T::PlayerUnitActor, &c.AsUnitActor, &c.AsPlayer},
        {T::GameObject, &c.AsGameObject, nullptr},  {T::Objective, &c.AsObjective, nullptr},
        {T::Terrain, &c.AsTerrain, nullptr},        {T::PlayerController, &c.AsPlayerController, nullptr},
        {T::Camera, &c.AsCamera, nullptr},          {T::Collectable, &c.AsCollectable, nullptr},
    };
    for (const auto& entry : dispatch) {
        if (entry.type == T::Collectable && collectables == CollectableComposition::None)
            continue;
        if (!IsPrefabType(itemName, entry.type))
            continue;
        // The second composer works on whatever the first returned, while the caller gets back the
        // instance it passed in, even if a composer returned another object.
        engine::GameObject& composed = EntityComposers::Apply(*entry.first, prefab, scope);
        if (entry.second != nullptr)
            EntityComposers::Apply(*entry.second, composed, scope);
        return prefab;
    }
    return prefab;
}

}  // namespace tarnwell::core
