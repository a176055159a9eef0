/*
 * The theme count takes in the owner itself when it bears the tag, so one lone theme gives 1 and
 * stays.
 */
#include "feedback/DontDestroy.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace tarnwell::feedback {

void DontDestroy::Awake() {
    engine::World& world = GetWorld();
    if (world.FindGameObjectsWithTag(kThemeTuneTag).size() > 1) {
        world.Destroy(Owner());
        destroyedItsObject_ = true;
    }
    world.DontDestroyOnLoad(Owner());
}

}  // namespace tarnwell::feedback
