#include "engine/scene/Scene.h"

#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"

namespace engine {

Scene::Scene(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

// Objects go before the scope: their last callbacks may still use the scene's services.
Scene::~Scene() {
    roots_.clear();
    scope_.reset();
}

GameObject& Scene::CreateGameObject(std::string name) {
    return GameObject::Append(roots_,
                              std::unique_ptr<GameObject>(new GameObject(*world_, *this, std::move(name))));
}

void Scene::SetScope(std::unique_ptr<Container> scope) {
    scope_ = std::move(scope);
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

}  // namespace engine
