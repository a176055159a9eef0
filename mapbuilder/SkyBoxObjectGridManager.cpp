/*
 * Keeps one handle that Add overwrites and both readers resolve on each call, so before the first
 * Add they give null.
 */
#include "mapbuilder/SkyBoxObjectGridManager.h"

#include "engine/scene/GameObject.h"
#include "mapbuilder/GridObjectManager.h"

namespace tarnwell::mapbuilder {

bool SkyBoxObjectGridManager::Add(int /*row*/, int /*column*/, engine::GameObject& go,
                                  const glm::vec3& /*position*/, const glm::vec3& /*scale*/) {
    RenameToTemplateKey(go);
    skybox_ = &go;
    return true;
}

engine::GameObject* SkyBoxObjectGridManager::Get(int row, int column) const {
    return row == 0 && column == 0 ? skybox_.Get() : nullptr;
}

core::ObjectGridView SkyBoxObjectGridManager::GetAllObjects() const {
    // The view has its one cell even without a sky box; the entry is then null.
    return {1, 1, {skybox_.Get()}};
}

}  // namespace tarnwell::mapbuilder
