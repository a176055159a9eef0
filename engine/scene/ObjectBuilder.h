#pragma once
// Makes object trees for the world: from a plan (templates, scene files) or as a copy of a live
// object. Components get their services from the scope, their values, then their references
// once the whole tree exists; Awake and OnEnable wait until the tree is complete. A tree whose
// building throws is taken down again, without callbacks, and the failure passes to the caller.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <optional>
#include <vector>

namespace engine {

class Container;
class GameObject;
class ObjectPlan;
class Scene;
class World;

/// Where and how an instance is made.
struct InstantiateOptions {
    GameObject* parent = nullptr;
    /// Defaults to the parent's scene, else the active scene.
    Scene* scene = nullptr;
    /// Defaults to the target scene's scope, else the application scope.
    Container* scope = nullptr;
    std::optional<glm::vec3> position;
    std::optional<glm::quat> rotation;
    /// Appends "(Clone)" to the root's name.
    bool cloneName = true;
};

class ObjectBuilder {
public:
    explicit ObjectBuilder(World& world) : world_(world) {}

    /// A new tree from a plan. Throws what a component's construction throws.
    GameObject& Build(const ObjectPlan& plan, const InstantiateOptions& options);
    /// A deep, independent copy of a live object: field values copied directly, references
    /// into the original's tree pointed into the copy, references out of it kept. Components of
    /// unregistered types are left out, each logged.
    GameObject& Copy(const GameObject& original, const InstantiateOptions& options);

private:
    struct Site {
        Scene* scene;
        Container* scope;
    };
    class Copier;

    [[nodiscard]] Site Place(const InstantiateOptions& options) const;
    template <class F>
    GameObject& Run(const InstantiateOptions& options, std::vector<GameObject*>& made, F&& build);

    World& world_;
};

}  // namespace engine
