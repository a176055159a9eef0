#pragma once
// A scene object: name, tag, layer, active flag, transform, components and children.
// The scene owns root objects, an object owns its children and components. Structural changes
// made during callbacks are safe: destruction happens at the end of the frame.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;
class World;

class GameObject final : public Object {
public:
    ~GameObject() override;

    [[nodiscard]] const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag);
    [[nodiscard]] bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    [[nodiscard]] int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    void SetLayerRecursively(int layer);

    [[nodiscard]] bool ActiveSelf() const { return activeSelf_; }
    [[nodiscard]] bool ActiveInHierarchy() const { return activeInHierarchy_; }
    /// Enables or disables the object and, through it, its children's callbacks.
    void SetActive(bool active);

    [[nodiscard]] Transform& GetTransform() { return transform_; }
    [[nodiscard]] const Transform& GetTransform() const { return transform_; }
    [[nodiscard]] Scene& GetScene() const { return *scene_; }
    [[nodiscard]] World& GetWorld() const;

    // ----- hierarchy -----
    [[nodiscard]] GameObject* Parent() const { return parent_; }
    [[nodiscard]] size_t ChildCount() const { return children_.size(); }
    [[nodiscard]] GameObject& Child(size_t index) const { return *children_[index]; }
    /// Moves the object under `parent` (null: to the root of its scene). With
    /// `keepWorldPose` the world position, rotation and scale stay as they were.
    void SetParent(GameObject* parent, bool keepWorldPose = true);
    [[nodiscard]] bool IsChildOf(const GameObject& ancestor) const;
    /// A descendant by path of names, "A/B/C"; null when a step is missing.
    [[nodiscard]] GameObject* Find(std::string_view path) const;
    /// A direct child by name.
    [[nodiscard]] GameObject* FindChild(std::string_view name) const;
    /// The first descendant with this name, depth first, inactive ones included.
    [[nodiscard]] GameObject* FindInDescendants(std::string_view name) const;
    /// A new child object (created active, with no components).
    GameObject& CreateChild(std::string name);

    // ----- components -----
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto made = std::make_unique<T>(std::forward<Args>(args)...);
        made->template UseCallbacksOf<T>();
        return static_cast<T&>(AddComponent(std::move(made)));
    }
    /// Attaches a made component; it gets Awake/OnEnable now if the object is active.
    Component& AddComponent(std::unique_ptr<Component> component);
    /// Destroys a component at the end of the frame.
    void RemoveComponent(Component& component);

    [[nodiscard]] size_t ComponentCount() const { return components_.size(); }
    [[nodiscard]] Component& ComponentAt(size_t index) const { return *components_[index]; }

    /// The first component that is (or implements) T, or null. Destroyed ones are skipped.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->Alive() && !c->destroyPending_) {
                if (auto* t = dynamic_cast<T*>(c.get()))
                    return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        CollectOwn(out);
        return out;
    }
    /// This object first, then descendants depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_)
            return nullptr;
        if (T* t = GetComponent<T>())
            return t;
        for (const auto& child : children_) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive))
                return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    /// This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o != nullptr; o = o->parent_) {
            if (T* t = o->GetComponent<T>())
                return t;
        }
        return nullptr;
    }

private:
    friend class World;
    friend class Scene;
    friend class ObjectBuilder;

    GameObject(World& world, Scene& scene, std::string name);

    template <class T>
    void CollectOwn(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (c->Alive() && !c->destroyPending_) {
                if (auto* t = dynamic_cast<T*>(c.get()))
                    out.push_back(t);
            }
        }
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_)
            return;
        CollectOwn(out);
        for (const auto& child : children_) child->CollectInChildren(out, includeInactive);
    }

    void RefreshActive(bool parentActive);
    void SetSceneRecursively(Scene& scene);
    /// Adds `object` at the end of `siblings` (children or a scene's roots).
    static GameObject& Append(std::vector<std::unique_ptr<GameObject>>& siblings,
                              std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> DetachFromOwner();
    /// The siblings it is among (its parent's children or its scene's roots), and its index there.
    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& Siblings() const;
    [[nodiscard]] size_t SiblingIndex() const;

    World* world_;
    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    Transform transform_;
    GameObject* parent_ = nullptr;
    // Where it was added among its siblings. Siblings are only added at the end and a removal
    // moves those after it forward, so it is here or a little before: detaching finds it there.
    std::uint32_t place_ = 0;
    std::uint32_t tagSlot_ = 0;  // its index in the world's list of its tag, when tagged
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
