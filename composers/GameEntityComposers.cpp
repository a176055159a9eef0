/*
 * Fills one table with the composer function for each prefab kind, so that the holder of the table
 * can compose an object without including the composers themselves.
 */
#include "composers/GameEntityComposers.h"

#include "composers/CharacterComposers.h"
#include "composers/ObjectComposers.h"

namespace tarnwell::core {

// A new kind needs its composer assigned here as well as a slot in EntityComposers. Each call
// returns a separate table.
std::shared_ptr<EntityComposers> MakeGameEntityComposers() {
    auto composers = std::make_shared<EntityComposers>();
    composers->AsResource = &AsResource;
    composers->AsMoney = &AsMoney;
    composers->AsExplosive = &AsExplosive;
    composers->AsWeapon = &AsWeapon;
    composers->AsProjectile = &AsProjectile;
    composers->AsUnitActor = &AsUnitActor;
    composers->AsEnemy = &AsEnemy;
    composers->AsPlayer = &AsPlayer;
    composers->AsGameObject = &AsGameObject;
    composers->AsObjective = &AsObjective;
    composers->AsTerrain = &AsTerrain;
    composers->AsPlayerController = &AsPlayerController;
    composers->AsCamera = &AsCamera;
    composers->AsCollectable = &AsCollectable;
    composers->AsAnimatedStaticUnitActor = &AsAnimatedStaticUnitActor;
    composers->As3DPlatform = &As3DPlatform;
    return composers;
}

}  // namespace tarnwell::core
