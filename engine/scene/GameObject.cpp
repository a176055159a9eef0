/*
 * Keeps the tree of scene objects consistent as they are created, moved, switched on or off and
 * given components. Each object sits in exactly one owning list, its parent's children or its
 * scene's roots, and Append and DetachFromOwner move it between them. The activeInHierarchy_ flag
 * caches the object's own switch combined with its ancestors', and RefreshActive carries changes
 * down the tree. Tags, component registration and activation callbacks go through the World.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cassert>

namespace engine {

GameObject::GameObject(World& world, Scene& scene, std::string name)
    : world_(&world), scene_(&scene), name_(std::move(name)), transform_(*this) {}

// Components are normally destroyed before they are freed; one freed alive (a scene torn down
// while OnDestroy kept making roots) still ends its tasks, which do not watch its life.
GameObject::~GameObject() {
    for (const auto& c : components_) {
        if (c->Alive())
            world_->Tasks().StopOwnedBy(c->Life());
    }
}

World& GameObject::GetWorld() const {
    return *world_;
}

void GameObject::SetTag(std::string tag) {
    if (tag == tag_)
        return;
    // The world lists objects by tag and tagSlot_ is the index there, so the tag changes through
    // the world and not by a plain assignment.
    world_->Retag(*this, std::move(tag));
}

void GameObject::SetLayerRecursively(int layer) {
    layer_ = layer;
    for (auto& child : children_) child->SetLayerRecursively(layer);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    // A root counts as having an active parent.
    RefreshActive(parent_ == nullptr || parent_->activeInHierarchy_);
}

void GameObject::RefreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // When the combined state is unchanged, the subtree is already right, so the walk stops.
    // Switching on a child of an inactive parent ends here: activeSelf_ turns true, the cached
    // flag stays false and no callback runs.
    if (now == activeInHierarchy_)
        return;
    activeInHierarchy_ = now;
    for (const auto& c : components_) c->RefreshRunnable();
    world_->NotifyActivation(*this, now);
    // Indexed: a callback may add children; those are created with the right state already.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(now);
}

void GameObject::SetSceneRecursively(Scene& scene) {
    scene_ = &scene;
    for (auto& child : children_) child->SetSceneRecursively(scene);
}

GameObject& GameObject::Append(std::vector<std::unique_ptr<GameObject>>& siblings,
                               std::unique_ptr<GameObject> object) {
    object->place_ = static_cast<std::uint32_t>(siblings.size());
    siblings.push_back(std::move(object));
    return *siblings.back();
}

const std::vector<std::unique_ptr<GameObject>>& GameObject::Siblings() const {
    return parent_ != nullptr ? parent_->children_ : scene_->roots_;
}

size_t GameObject::SiblingIndex() const {
    const auto& siblings = Siblings();
    assert(!siblings.empty());
    // Removals only shift an object toward the front, so the search starts at place_, or at the
    // last entry if the list is now shorter, and goes backward. With A, B, C, D and the first two
    // removed, D has place_ 3, starts at index 1 and is found at once.
    size_t at = std::min<size_t>(place_, siblings.size() - 1);
    while (siblings[at].get() != this) {
        assert(at > 0 && "an object is among its siblings");
        --at;
    }
    return at;
}

// The caller receives the only owner of this object and must store it again before it goes out of
// scope, or the object is destroyed.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    auto& siblings = parent_ != nullptr ? parent_->children_ : scene_->roots_;
    // Found before the move below, because the search compares pointers and the moved slot is
    // null.
    const size_t at = SiblingIndex();
    std::unique_ptr<GameObject> self = std::move(siblings[at]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(at));
    if (parent_ != nullptr)
        transform_.ParentChanged();
    parent_ = nullptr;
    return self;
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
        if (o == &ancestor)
            return true;
    }
    return false;
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPose) {
    if (parent == parent_)
        return;
    // The check includes the object itself; accepting such a parent would make the subtree own
    // itself, unreachable from any scene.
    if (parent != nullptr && parent->IsChildOf(*this)) {
        assert(false && "an object cannot become its own descendant");
        return;
    }
    // Read while the old parent is still linked, since the world pose depends on it.
    const glm::vec3 position = transform_.Position();
    const glm::quat rotation = transform_.Rotation();
    const glm::vec3 scale = transform_.LossyScale();

    std::unique_ptr<GameObject> self = DetachFromOwner();
    if (parent != nullptr) {
        Append(parent->children_, std::move(self));
        parent_ = parent;
        // Changed only after detaching, because a root is looked up in the roots of scene_.
        if (parent->scene_ != scene_)
            SetSceneRecursively(*parent->scene_);
    } else {
        Append(scene_->roots_, std::move(self));
    }
    transform_.ParentChanged();
    if (keepWorldPose) {
        transform_.SetPosition(position);
        transform_.SetRotation(rotation);
        const glm::vec3 parentScale = parent != nullptr ? parent->transform_.LossyScale() : glm::vec3(1.0f);
        // World scale 6 under a parent scale of 2 gives local scale 3. On an axis where the
        // parent's scale is 0 no division is possible, so the world value is used as it is.
        transform_.SetLocalScale(glm::vec3(parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                                           parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                                           parentScale.z != 0 ? scale.z / parentScale.z : scale.z));
    }
    // Comes last because it may run callbacks, which then see the finished hierarchy.
    RefreshActive(parent_ == nullptr || parent_->activeInHierarchy_);
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->Alive() && child->name_ == name)
            return child.get();
    }
    return nullptr;
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    // Each round consumes one name: "A/B" looks up A, then B within it. An empty path returns this
    // object, and "A/" finds the same object as "A".
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        current = current->FindChild(step);
        if (current == nullptr)
            return nullptr;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);  // NOLINT(cppcoreguidelines-pro-type-const-cast)
}

GameObject* GameObject::FindInDescendants(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->Alive() && child->name_ == name)
            return child.get();
        if (GameObject* found = child->FindInDescendants(name))
            return found;
    }
    return nullptr;
}

GameObject& GameObject::CreateChild(std::string name) {
    GameObject& child =
        Append(children_, std::unique_ptr<GameObject>(new GameObject(*world_, *scene_, std::move(name))));
    child.parent_ = this;
    // Copied without notifying, as a new child has no components yet.
    child.activeInHierarchy_ = activeInHierarchy_;
    return child;
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    assert(component && component->owner_ == nullptr);
    component->owner_ = this;
    components_.push_back(std::move(component));
    Component& added = *components_.back();
    world_->Register(added);
    // On an inactive object the notification waits until RefreshActive finds it has become active.
    if (activeInHierarchy_)
        world_->NotifyActivation(*this, true);
    return added;
}

void GameObject::RemoveComponent(Component& component) {
    world_->Destroy(component);
}

}  // namespace engine
