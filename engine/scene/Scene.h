#pragma once
// One loaded scene: its root objects and, once its installers ran, its service scope.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Container;
class GameObject;
class World;

class Scene {
public:
    Scene(World& world, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] const std::string& Name() const { return name_; }
    [[nodiscard]] World& GetWorld() const { return *world_; }

    /// A new active root object with no components.
    GameObject& CreateGameObject(std::string name = "GameObject");
    [[nodiscard]] size_t RootCount() const { return roots_.size(); }
    [[nodiscard]] GameObject& Root(size_t index) const { return *roots_[index]; }
    [[nodiscard]] std::vector<GameObject*> RootObjects() const;

    /// The scene's service scope (null until a builder sets one). It ends with the scene.
    [[nodiscard]] Container* Scope() const { return scope_.get(); }
    void SetScope(std::unique_ptr<Container> scope);

private:
    friend class GameObject;
    friend class World;
    friend class SceneSet;

    World* world_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::unique_ptr<Container> scope_;
};

}  // namespace engine
