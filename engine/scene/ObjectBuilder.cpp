// Both ways of making a tree share one frame (Run): the world's build depth holds callbacks back
// until the whole tree exists, and a failure takes the half-made tree down again.

#include "engine/scene/ObjectBuilder.h"

#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/scene/ObjectPlan.h"
#include "engine/scene/World.h"

#include <unordered_map>

namespace engine {
namespace {

// The names from `root` down to `object`, for messages ("" for the root itself).
std::string PathInTree(const GameObject& root, const GameObject& object) {
    // Climbs from the object and puts each name in front, so a hand under an arm under the root
    // gives "arm/hand". The null test ends the climb at the top of the hierarchy if the root is
    // never met.
    std::string path;
    for (const GameObject* o = &object; o != &root && o != nullptr; o = o->Parent())
        path = path.empty() ? o->Name() : o->Name() + "/" + path;
    return path;
}

std::string NotOfFieldType(const std::string& path) {
    std::string why;
    // The fixed text is 29 characters, so 32 spare ones let the message be built without growing
    // the string.
    why.reserve(path.size() + 32);
    why.append(1, '"').append(path).append("\" is not of the field's type");
    return why;
}

// Holds references to the tag and the pose, so it must not outlive them. Both callers build it as
// a temporary inside the MakeObject call.
struct ObjectState {
    const std::string& tag;
    int layer;
    bool active;
    const glm::vec3& position;
    const glm::quat& rotation;
    const glm::vec3& scale;
};

// Shared by Build and the Copier, so both give a new object its state in the same order. With a
// parent the object becomes its child and the scene argument is not used; without one it becomes
// an object of the scene.
GameObject& MakeObject(Scene& scene, GameObject* parent, const std::string& name, const ObjectState& state) {
    GameObject& o = parent != nullptr ? parent->CreateChild(name) : scene.CreateGameObject(name);
    o.SetTag(state.tag);
    o.SetLayer(state.layer);
    Transform& t = o.GetTransform();
    t.SetLocalPosition(state.position);
    t.SetLocalRotation(state.rotation);
    t.SetLocalScale(state.scale);
    if (!state.active)
        o.SetActive(false);
    return o;
}

// A reference that can't be set is logged rather than thrown: the field stays unset and the rest
// of the tree is still built. An empty source drops the bracketed part of the message.
void LogUnresolved(const std::string& treeName, const std::string& source,
                   const ComponentRegistry::TypeInfo& type, const ComponentRegistry::FieldInfo& field,
                   const GameObject& root, const Component& component, const std::string& why) {
    const std::string from = source.empty() ? std::string() : " (" + source + ")";
    Log::Error("Instantiate \"{0}\"{1}: reference {2}.{3} on \"{4}\": {5}; left unset", treeName, from,
               type.name, field.name, PathInTree(root, component.Owner()), why);
}

}  // namespace

// Settles the scene first, because the default scope depends on it. The scene is the given one,
// else the parent's, else the active one, else a new one; the scope is the given one, else the
// scene's own, else the application's. Neither pointer in the result is null.
ObjectBuilder::Site ObjectBuilder::Place(const InstantiateOptions& options) const {
    Scene* scene = options.scene;
    if (scene == nullptr && options.parent != nullptr)
        scene = &options.parent->GetScene();
    if (scene == nullptr)
        scene = world_.ActiveScene();
    if (scene == nullptr)
        scene = &world_.CreateEmptyScene("Untitled");
    Container* scope = options.scope;
    if (scope == nullptr)
        scope = scene->Scope() != nullptr ? scene->Scope() : &world_.AppScope();
    return {scene, scope};
}

// The build function must add each object to made as soon as it exists, root first: on failure the
// tree is taken down through made.front(), and on success made is the list to awaken. The depth is
// a count, not a flag, so a run inside another run does not awaken anything while the outer one is
// still building.
template <class F>
GameObject& ObjectBuilder::Run(const InstantiateOptions& options, std::vector<GameObject*>& made, F&& build) {
    World& w = world_;
    ++w.batchDepth_;
    GameObject* root = nullptr;
    try {
        root = &build();
    } catch (...) {
        // The depth must come down on this path too, or later builds would never see zero and
        // never awaken their objects.
        --w.batchDepth_;
        // Nothing of a half-built tree was awoken, so it goes without callbacks.
        if (!made.empty())
            w.DestroyNow(*made.front());
        // While an outer build is still running, compaction is left alone.
        if (w.batchDepth_ == 0)
            w.CompactComponents();
        throw;
    }
    --w.batchDepth_;
    // Name and pose are set before the awakening below, so Awake already sees the final ones. The
    // overrides replace the pose the root was built with.
    if (options.cloneName)
        root->SetName(root->Name() + "(Clone)");
    if (options.position)
        root->GetTransform().SetPosition(*options.position);
    if (options.rotation)
        root->GetTransform().SetRotation(*options.rotation);
    if (w.batchDepth_ == 0) {
        // Objects are awoken in the order they were made, so a parent comes before its children.
        // The list belongs to this call's caller, so objects instantiated from a callback don't
        // change it during the loop.
        for (GameObject* o : made) w.Awaken(*o);
    }
    return *root;
}

// Works in two passes: first all objects, components and values, then all references. The plan
// refers to things by index, and the two vectors turn an index into the live object: made[i] is
// node i and parts[p] is part p. That needs the nodes to list their parts in one unbroken
// sequence, for example node 0 owning parts 0 and 1 and node 1 starting at part 2.
GameObject& ObjectBuilder::Build(const ObjectPlan& plan, const InstantiateOptions& options) {
    const Site site = Place(options);
    std::vector<GameObject*> made;
    made.reserve(plan.nodes_.size());
    std::vector<Component*> parts;
    parts.reserve(plan.parts_.size());
    return Run(options, made, [&]() -> GameObject& {
        for (const ObjectPlan::Node& node : plan.nodes_) {
            // A parent's index must be lower than its child's, since made holds only the nodes
            // built so far. A node without a parent goes under the caller's parent, if there is
            // one.
            GameObject* parent = node.parent == ObjectPlan::kNone ? options.parent : made[node.parent];
            GameObject& o =
                MakeObject(*site.scene, parent, node.name,
                           {node.tag, node.layer, node.active, node.position, node.rotation, node.scale});
            made.push_back(&o);
            o.children_.reserve(node.childCount);
            o.components_.reserve(node.partCount);
            for (std::uint32_t p = node.firstPart; p < node.firstPart + node.partCount; ++p) {
                const ObjectPlan::Part& part = plan.parts_[p];
                // Construction takes its services from the scope and may throw; Run then removes
                // what has been made so far.
                std::unique_ptr<Component> component = part.type->create(site.scope);
                // Written straight to the member before the component is attached, so it joins its
                // object with the right state already.
                component->enabled_ = part.enabled;
                Component& c = o.AddComponent(std::move(component));
                parts.push_back(&c);
                // Values are applied after attaching, so the component already has its owner when
                // they are set.
                for (std::uint32_t v = part.firstValue; v < part.firstValue + part.valueCount; ++v)
                    plan.values_[v](c);
            }
        }
        GameObject& root = *made.front();
        // References wait for the first pass to finish because they may point forward, to a node
        // or part made later than the component holding them.
        for (const ObjectPlan::Reference& r : plan.references_) {
            const auto& access = *r.field->reference;
            Component& c = *parts[r.part];
            if (r.isOutside) {
                // A target destroyed since the copy was described leaves the field unset, like a
                // destroyed target reads in the original.
                if (Object* target = r.outside.Get())
                    access.set(c, target);
                continue;
            }
            // An error already recorded in the plan is reported here for each instance, and no
            // target is looked up for it.
            std::string why = r.error;
            if (why.empty()) {
                // A reference with a target part points at that component, otherwise at the node's
                // object. The setter returns false when the target does not fit the field.
                Object* target = r.targetPart != ObjectPlan::kNone ? static_cast<Object*>(parts[r.targetPart])
                                                                   : made[r.node];
                if (!access.set(c, target))
                    why = NotOfFieldType(r.path);
            }
            if (!why.empty())
                LogUnresolved(plan.name_, plan.source_, *plan.parts_[r.part].type, *r.field, root, c, why);
        }
        return root;
    });
}

// Takes the original's objects depth first before making anything (the copy may be placed
// inside the original), then makes each, keeping which copy each original object and component
// became, so that references inside the tree follow the copy.
class ObjectBuilder::Copier {
public:
    Copier(const ComponentRegistry& registry, const GameObject& original, Site site,
           std::vector<GameObject*>& made)
        : registry_(registry), original_(original), site_(site), made_(made) {
        Collect(original, kNoParent);
    }

    // Sources and made_ run in step: made_[i] is the copy of sources_[i], so a source's parent
    // index also finds the copied parent. References are pointed last, when copies_ is complete.
    GameObject& Copy(const InstantiateOptions& options) {
        made_.reserve(sources_.size());
        for (const Source& source : sources_) {
            GameObject* parent = source.parent == kNoParent ? options.parent : made_[source.parent];
            CopyObject(*source.object, parent);
        }
        GameObject& root = *made_.front();
        for (const Pending& p : pending_) Point(p, root);
        return root;
    }

private:
    static constexpr size_t kNoParent = static_cast<size_t>(-1);
    struct Source {
        const GameObject* object;
        size_t parent;
    };
    // A reference found while copying, kept until the whole tree exists. The target is still the
    // original's; inside says whether it must be swapped for its copy.
    struct Pending {
        Component* copy;
        const ComponentRegistry::TypeInfo* type;
        const ComponentRegistry::FieldInfo* field;
        Object* target;
        bool inside;
    };

    // Notes its own index before descending, so children can name it as parent. A root with
    // children A and B, where A has a child C, gives root 0, A 1, C 2, B 3, with parents none, 0,
    // 1, 0. A destroyed child is skipped with everything below it.
    void Collect(const GameObject& object, size_t parent) {
        const size_t at = sources_.size();
        sources_.push_back({&object, parent});
        for (size_t i = 0; i < object.ChildCount(); ++i) {
            if (object.Child(i).Alive())
                Collect(object.Child(i), at);
        }
    }

    void CopyObject(const GameObject& from, GameObject* parent) {
        const Transform& t = from.GetTransform();
        GameObject& o = MakeObject(*site_.scene, parent, from.Name(),
                                   {from.Tag(), from.Layer(), from.ActiveSelf(), t.LocalPosition(),
                                    t.LocalRotation(), t.LocalScale()});
        made_.push_back(&o);
        copies_.emplace(&from, &o);
        o.components_.reserve(from.ComponentCount());
        for (size_t i = 0; i < from.ComponentCount(); ++i) {
            const Component& c = from.ComponentAt(i);
            if (c.Alive())
                CopyComponent(c, o);
        }
    }

    // An unregistered component never enters copies_, so references to it from inside the tree are
    // left unset by Point.
    void CopyComponent(const Component& from, GameObject& to) {
        const auto* type = registry_.Find(from);
        if (type == nullptr) {
            Log::Error("Instantiate: component {0} of \"{1}\" is not registered and was not copied",
                       TypeName(typeid(from)), original_.Name());
            return;
        }
        std::unique_ptr<Component> made = type->create(site_.scope);
        made->enabled_ = from.Enabled();
        Component& copy = to.AddComponent(std::move(made));
        copies_.emplace(&from, &copy);
        std::vector<Pending> outside;
        // Fields are visited in the order of byName, which holds indices into fields. Values are
        // copied at once; references are only noted.
        for (size_t index : type->byName) {
            const auto& field = type->fields[index];
            if (!field.reference) {
                field.copy(from, copy);
                continue;
            }
            Object* target = field.reference->get(from);
            if (target == nullptr)
                continue;
            // A component counts as inside the tree when its owner is. A target that is neither an
            // object nor a component is treated as outside.
            auto* object = dynamic_cast<GameObject*>(target);
            if (object == nullptr) {
                if (auto* component = dynamic_cast<Component*>(target))
                    object = &component->Owner();
            }
            const bool inside = object != nullptr && object->IsChildOf(original_);
            (inside ? pending_ : outside).push_back({&copy, type, &field, target, inside});
        }
        // Appending the outside ones last means each component has its inside references set
        // before its outside ones.
        pending_.insert(pending_.end(), outside.begin(), outside.end());
    }

    // An outside target is set as it is, so original and copy share it. An inside one is looked up
    // in copies_ and replaced by its counterpart.
    void Point(const Pending& p, const GameObject& root) const {
        const auto& access = *p.field->reference;
        if (!p.inside) {
            access.set(*p.copy, p.target);
            return;
        }
        auto found = copies_.find(p.target);
        if (found == copies_.end())
            return;  // a part of the tree that was not copied: nothing in the copy to point at
        if (!access.set(*p.copy, found->second)) {
            const auto* object = dynamic_cast<const GameObject*>(found->second);
            const GameObject& at =
                object != nullptr ? *object : static_cast<Component*>(found->second)->Owner();
            LogUnresolved(original_.Name(), {}, *p.type, *p.field, root, *p.copy,
                          NotOfFieldType(PathInTree(root, at)));
        }
    }

    const ComponentRegistry& registry_;
    const GameObject& original_;
    Site site_;
    std::vector<GameObject*>& made_;
    std::vector<Source> sources_;
    // Objects and components share this map, keyed by their Object base, which is also the form in
    // which a reference field hands out its target.
    std::unordered_map<const Object*, Object*> copies_;
    std::vector<Pending> pending_;
};

// Unlike Build, a copy given neither scene nor parent goes to the original's scene, not the active
// one. The options are copied to hold that default. The Copier is made before Run, so the
// original's tree is listed before any new object can join it.
GameObject& ObjectBuilder::Copy(const GameObject& original, const InstantiateOptions& options) {
    InstantiateOptions o = options;
    if (o.scene == nullptr && o.parent == nullptr)
        o.scene = &original.GetScene();
    const Site site = Place(o);
    std::vector<GameObject*> made;
    Copier copier(world_.Registry(), original, site, made);
    return Run(o, made, [&]() -> GameObject& { return copier.Copy(o); });
}

}  // namespace engine
