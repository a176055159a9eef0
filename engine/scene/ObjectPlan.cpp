/*
 * Flattens a nested object tree into a plan's flat arrays, in which nodes, parts, values and
 * references point at each other by index. Compile makes two passes: Add walks the tree depth
 * first and fills the arrays, then Resolve turns each recorded path into a node index and, for
 * component fields, a part index. The second pass has to wait, since a path may name an object
 * that comes later in the walk. Between the passes the planner holds pointers into the source
 * tree's JSON, so that tree must stay alive and unchanged until Resolve ends.
 */
#include "engine/scene/ObjectPlan.h"

#include "engine/scene/ObjectDesc.h"

#include <cassert>
#include <string_view>

namespace engine {

// Fills a plan from data in the order the objects will be made; paths are looked up once the
// whole tree is known.
class ObjectPlanner {
public:
    ObjectPlanner(ObjectPlan& plan, const ComponentRegistry& registry) : plan_(plan), registry_(registry) {}

    void Add(const ObjectDesc& desc, std::uint32_t parent) {
        // Taken before the push, so it is this node's own index; a parent's index is lower than
        // its children's.
        const auto at = static_cast<std::uint32_t>(plan_.nodes_.size());
        ObjectPlan::Node node;
        node.name = desc.name;
        node.tag = desc.tag;
        node.layer = desc.layer;
        node.active = desc.active;
        node.position = desc.position;
        node.rotation = desc.rotation;
        node.scale = desc.scale;
        node.parent = parent;
        // The node's parts form one unbroken run because its components are added before its
        // children. A root with two components and a child with one get first part 0, count 2,
        // then first part 2, count 1.
        node.firstPart = static_cast<std::uint32_t>(plan_.parts_.size());
        node.partCount = static_cast<std::uint32_t>(desc.components.size());
        plan_.nodes_.push_back(std::move(node));
        // Grows in step with the plan's nodes, so one index serves both.
        children_.emplace_back();
        if (parent != ObjectPlan::kNone) {
            children_[parent].push_back(at);
            ++plan_.nodes_[parent].childCount;
        }
        for (const ComponentDesc& cd : desc.components) AddPart(cd);
        for (const ObjectDesc& child : desc.children) Add(child, at);
    }

    void Resolve() {
        for (size_t i = 0; i < plan_.references_.size(); ++i) {
            if (paths_[i] != nullptr)
                Resolve(plan_.references_[i], *paths_[i]);
        }
    }

private:
    void AddPart(const ComponentDesc& cd) {
        const auto at = static_cast<std::uint32_t>(plan_.parts_.size());
        ObjectPlan::Part part;
        part.type = cd.type;
        part.enabled = cd.enabled;
        part.firstValue = static_cast<std::uint32_t>(plan_.values_.size());
        // Object keys iterate in name order: the order values are applied in.
        for (const auto& [key, value] : cd.fields.items()) {
            const auto* field = cd.type->FindField(key);
            if (field == nullptr)
                continue;  // checked when the data was read
            if (!field->reference) {
                plan_.values_.push_back(field->prepare(value));
            } else if (!value.is_null()) {
                ObjectPlan::Reference reference;
                // The index this part will get: it is pushed only at the end, once its values are
                // counted.
                reference.part = at;
                reference.field = field;
                plan_.references_.push_back(std::move(reference));
                // Points into the component's own JSON; nothing is copied until the path is
                // resolved.
                paths_.push_back(&value);
            }
        }
        for (const OutsideReference& r : cd.outside) {
            const auto* field = cd.type->FindField(r.field);
            assert(field != nullptr && field->reference);
            ObjectPlan::Reference reference;
            reference.part = at;
            reference.field = field;
            reference.outside = r.target;
            reference.isOutside = true;
            plan_.references_.push_back(std::move(reference));
            // The null keeps both lists the same length and makes Resolve pass over this
            // reference.
            paths_.push_back(nullptr);
        }
        // Reference fields add no value, so this can be less than the number of fields.
        part.valueCount = static_cast<std::uint32_t>(plan_.values_.size()) - part.firstValue;
        plan_.parts_.push_back(part);
    }

    // The node a path of names leads to, as GameObject::Find walks a fresh tree: at each step
    // the first child of that name.
    [[nodiscard]] std::uint32_t NodeAt(std::string_view path) const {
        // An empty path stays at the root. "Fill Area/Fill" first looks for "Fill Area" among the
        // root's children, then for "Fill" among that node's. There is no backtracking: if two
        // siblings share a name, only the first is searched further.
        std::uint32_t current = 0;
        while (!path.empty()) {
            const size_t slash = path.find('/');
            const std::string_view step = path.substr(0, slash);
            std::uint32_t next = ObjectPlan::kNone;
            for (std::uint32_t child : children_[current]) {
                if (plan_.nodes_[child].name == step) {
                    next = child;
                    break;
                }
            }
            if (next == ObjectPlan::kNone)
                return next;
            current = next;
            path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        }
        return current;
    }

    void Resolve(ObjectPlan::Reference& reference, const nlohmann::json& value) {
        reference.path = value.at("ref").get<std::string>();
        reference.node = NodeAt(reference.path);
        if (reference.node == ObjectPlan::kNone) {
            reference.error = "no object at \"" + reference.path + "\"";
            return;
        }
        if (!reference.field->reference->toComponent)
            return;
        const std::string typeName = value.at("component").get<std::string>();
        const auto* type = registry_.Find(typeName);
        const ObjectPlan::Node& node = plan_.nodes_[reference.node];
        // The first component of the type wins; an unregistered type name skips the loop and ends
        // in the error below.
        for (std::uint32_t p = node.firstPart; type != nullptr && p < node.firstPart + node.partCount; ++p) {
            if (plan_.parts_[p].type->type == type->type) {
                reference.targetPart = p;
                return;
            }
        }
        // The object was found but the component wasn't, so the node is cleared to mark the whole
        // reference unresolved.
        reference.node = ObjectPlan::kNone;
        reference.error = "\"" + reference.path + "\" has no " + typeName;
    }

    ObjectPlan& plan_;
    const ComponentRegistry& registry_;
    std::vector<std::vector<std::uint32_t>> children_;
    std::vector<const nlohmann::json*> paths_;  // per reference; null for outside ones
};

ObjectPlan ObjectPlan::Compile(const ObjectDesc& desc, const ComponentRegistry& registry) {
    ObjectPlan plan;
    plan.name_ = desc.name;
    plan.source_ = desc.source;
    ObjectPlanner planner(plan, registry);
    planner.Add(desc, kNone);
    planner.Resolve();
    return plan;
}

}  // namespace engine
