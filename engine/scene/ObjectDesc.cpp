/*
 * Converts object trees between three forms: live objects, ObjectDesc trees and JSON. Reading goes
 * through Reader, which checks the JSON against the component registry and stops at the first
 * error, reporting its path. Describing walks a live tree and turns references inside it into name
 * paths, while references out of it are kept as handles beside the fields. Field values stay JSON
 * in the description, so writing it out needs no knowledge of the component types.
 */
#include "engine/scene/ObjectDesc.h"

#include "engine/scene/GameObject.h"

#include "engine/scene/LayerNames.h"

#include <fmt/format.h>

#include <stdexcept>

namespace engine {
namespace {

// Empty when `value` is a well-formed reference for `access`, else what is wrong with it.
std::string ReferenceFormError(const nlohmann::json& value, const ComponentRegistry::ReferenceAccess& access,
                               const ComponentRegistry& registry) {
    // Null is the valid way to write an unset reference, for both kinds of field.
    if (value.is_null())
        return {};
    if (!value.is_object())
        return "a reference must be an object {\"ref\": path} or null";
    // Unknown keys are refused before the required ones are looked for, so a misspelt "componet"
    // is named in the message instead of being reported as a missing "component".
    for (const auto& [key, unused] : value.items()) {
        if (key != "ref" && key != "component")
            return "unknown key \"" + key + "\" in a reference";
    }
    auto ref = value.find("ref");
    if (ref == value.end() || !ref->is_string())
        return "a reference needs a \"ref\" path";
    auto component = value.find("component");
    // The field decides the form: an object field must not name a component type, and a component
    // field must. Only the form is checked here, not whether the path leads to anything.
    if (!access.toComponent) {
        if (component != value.end())
            return "this field refers to an object, not to a \"component\"";
        return {};
    }
    if (component == value.end() || !component->is_string())
        return "this field refers to a component: it needs a \"component\" type";
    if (registry.Find(component->get<std::string>()) == nullptr)
        return "unknown component type \"" + component->get<std::string>() + "\"";
    return {};
}

// The names from `root` down to `object` ("" for the root itself).
std::string PathFrom(const GameObject& root, const GameObject& object) {
    // The object must be the root or lie below it, because the climb stops only on reaching the
    // root. DescribeReference makes sure of this before calling.
    std::string path;
    for (const GameObject* o = &object; o != &root; o = o->Parent())
        path = path.empty() ? o->Name() : o->Name() + "/" + path;
    return path;
}

void DescribeReference(const GameObject& root, const ComponentRegistry& registry,
                       const ComponentRegistry::FieldInfo& field, const Component& c, ComponentDesc& out) {
    // Starts as null so that each early return below leaves a valid, unset reference in the
    // description.
    out.fields[field.name] = nullptr;
    Object* target = field.reference->get(c);
    if (target == nullptr)
        return;
    auto* object = dynamic_cast<GameObject*>(target);
    auto* component = dynamic_cast<Component*>(target);
    if (object == nullptr && component != nullptr)
        object = &component->Owner();
    // A target outside the tree has no path from the root, so the field stays null and the target
    // goes into a handle, which reads as none if the target is destroyed before the description is
    // used.
    if (object == nullptr || !object->IsChildOf(root)) {
        out.outside.push_back({field.name, Handle<Object>(target)});
        return;
    }
    // A reference to an object gives {"ref": "arm/hand"}; one to a component on it also gets
    // "component" with the registered type name.
    nlohmann::json ref{{"ref", PathFrom(root, *object)}};
    if (component != nullptr) {
        const auto* type = registry.Find(*component);
        if (type == nullptr)
            return;  // not copied, so nothing in the copy to point at; reported as skipped
        ref["component"] = type->name;
    }
    out.fields[field.name] = std::move(ref);
}

// The root is passed down unchanged while object moves through the tree, so reference paths start
// at the top whatever the depth. The skipped list may be null; otherwise it gets one entry for
// each unregistered component, repeats included.
ObjectDesc Describe(const GameObject& root, const GameObject& object, const ComponentRegistry& registry,
                    std::vector<std::string>* skipped) {
    ObjectDesc desc;
    desc.name = object.Name();
    desc.tag = object.Tag();
    desc.layer = object.Layer();
    desc.active = object.ActiveSelf();
    const Transform& t = object.GetTransform();
    desc.position = t.LocalPosition();
    desc.rotation = t.LocalRotation();
    desc.scale = t.LocalScale();
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        const Component& c = object.ComponentAt(i);
        // Destroyed components and children can still be in the lists, so both loops test for
        // life.
        if (!c.Alive())
            continue;
        const auto* type = registry.Find(c);
        if (type == nullptr) {
            if (skipped != nullptr)
                skipped->push_back(TypeName(typeid(c)));
            continue;
        }
        ComponentDesc cd;
        cd.type = type;
        cd.enabled = c.Enabled();
        for (const auto& field : type->fields) {
            if (field.reference) {
                DescribeReference(root, registry, field, c, cd);
            } else {
                cd.fields[field.name] = field.get(c);
            }
        }
        desc.components.push_back(std::move(cd));
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        if (object.Child(i).Alive())
            desc.children.push_back(Describe(root, object.Child(i), registry, skipped));
    }
    return desc;
}

// Its readers return false once an error is written, and their callers return at once, so the
// first error is the one reported. It keeps only a reference to the error and a view of the
// source, so both must outlive it.
struct Reader {
    const ComponentRegistry& registry;
    std::string_view source;
    DescError& error;
    int depth = 0;

    // Returns false so that a caller can report and leave in one statement. A message reads like
    // "source: root.children[0].layer: a layer must be a number".
    bool Fail(const std::string& path, const std::string& what) {
        error.message = fmt::format("{0}: {1}: {2}", source, path, what);
        return false;
    }

    // A missing key leaves out as it was, which keeps the description's default. A key that is
    // present must convert: null is an error for the strings, flags and vectors read here, not a
    // way to ask for the default.
    template <class T>
    bool Optional(const nlohmann::json& j, const char* key, const std::string& path, T& out) {
        auto it = j.find(key);
        if (it == j.end())
            return true;
        try {
            out = it->get<T>();
        } catch (const nlohmann::json::exception& e) {
            return Fail(path + "." + key, e.what());
        }
        return true;
    }

    // Finds the type first, because it decides which fields exist and how each is checked. Without
    // "fields" the component is still valid.
    bool Component(const nlohmann::json& j, const std::string& path, ComponentDesc& out) {
        if (!j.is_object())
            return Fail(path, "a component must be an object");
        auto typeIt = j.find("type");
        if (typeIt == j.end() || !typeIt->is_string())
            return Fail(path, "a component needs a \"type\"");
        const std::string typeName = typeIt->get<std::string>();
        out.type = registry.Find(typeName);
        if (out.type == nullptr)
            return Fail(path + ".type", "unknown component type \"" + typeName + "\"");
        if (!Optional(j, "enabled", path, out.enabled))
            return false;
        auto fieldsIt = j.find("fields");
        if (fieldsIt == j.end())
            return true;
        if (!fieldsIt->is_object())
            return Fail(path + ".fields", "fields must be an object");
        for (const auto& [key, value] : fieldsIt->items()) {
            const std::string fieldPath = path + "." + typeName + "." + key;
            const auto* field = out.type->FindField(key);
            if (field == nullptr)
                return Fail(fieldPath, "unknown field");
            // References are checked for form only, since the object they name may come later in
            // the JSON.
            if (field->reference) {
                const std::string why = ReferenceFormError(value, *field->reference, registry);
                if (!why.empty())
                    return Fail(fieldPath, why);
                continue;
            }
            try {
                // Two handlers are needed because the JSON library's exceptions do not derive from
                // std::out_of_range. Either becomes an error at this field's path.
                field->check(value);
            } catch (const nlohmann::json::exception& e) {
                return Fail(fieldPath, e.what());
            } catch (const std::out_of_range& e) {
                return Fail(fieldPath, e.what());
            }
        }
        // Stored whole only after each field has passed. Fields the JSON leaves out stay absent
        // here.
        out.fields = *fieldsIt;
        return true;
    }

    bool Object(const nlohmann::json& j, const std::string& path, ObjectDesc& out) {
        if (!j.is_object())
            return Fail(path, "an object must be a JSON object");
        if (!Optional(j, "name", path, out.name))
            return false;
        if (!Optional(j, "tag", path, out.tag))
            return false;
        if (auto it = j.find("layer"); it != j.end()) {
            if (!it->is_number())
                return Fail(path + ".layer", "a layer must be a number");
            try {
                // Checking for a whole number within 0 to 31 comes before the conversion, because
                // get<int>() would quietly cut 2.5 down to 2.
                detail::CheckWhole(*it, 0, LayerNames::kCount - 1);
            } catch (const std::out_of_range& e) {
                return Fail(path + ".layer", std::string("layer ") + e.what());
            }
            out.layer = it->get<int>();
        }
        if (!Optional(j, "active", path, out.active))
            return false;
        if (!Optional(j, "position", path, out.position))
            return false;
        // Rotation is written as three Euler angles, so a four-number quaternion is refused by the
        // vector's length check. A missing key leaves zero angles, which are converted all the
        // same.
        glm::vec3 euler{0.0f};
        if (!Optional(j, "rotation", path, euler))
            return false;
        out.rotation = Transform::FromEuler(euler);
        if (!Optional(j, "scale", path, out.scale))
            return false;
        if (auto it = j.find("components"); it != j.end()) {
            if (!it->is_array())
                return Fail(path + ".components", "must be an array");
            for (size_t i = 0; i < it->size(); ++i) {
                ComponentDesc c;
                if (!Component((*it)[i], fmt::format("{0}.components[{1}]", path, i), c))
                    return false;
                out.components.push_back(std::move(c));
            }
        }
        if (auto it = j.find("children"); it != j.end()) {
            if (!it->is_array())
                return Fail(path + ".children", "must be an array");
            // Depth is 0 at the root. If the limit were 3, objects at depths 0, 1 and 2 would
            // pass, and one at depth 2 with children would fail. An empty array is accepted at the
            // last level. The limit also bounds this function's recursion.
            if (!it->empty() && depth + 1 >= kMaxObjectDepth)
                return Fail(path + ".children",
                            fmt::format("objects nest deeper than {0} levels", kMaxObjectDepth));
            ++depth;
            // Brings the depth back on each way out of the block, including the early return, so
            // siblings are measured from the same level.
            struct Leave {
                int& depth;
                ~Leave() { --depth; }
            } leave{depth};
            for (size_t i = 0; i < it->size(); ++i) {
                ObjectDesc child;
                if (!Object((*it)[i], fmt::format("{0}.children[{1}]", path, i), child))
                    return false;
                out.children.push_back(std::move(child));
            }
        }
        return true;
    }
};

}  // namespace

// Counts the object itself and everything below it: 1 for a leaf, 3 for a root with two leaves.
size_t ObjectDesc::Count() const {
    size_t n = 1;
    for (const auto& c : children) n += c.Count();
    return n;
}

// Clears out first, so nothing of its earlier content survives. When it returns false, out may
// hold the part read before the error, and only error is meaningful. The source is recorded on the
// root alone.
bool ParseObjectDesc(const nlohmann::json& json, const ComponentRegistry& registry, std::string_view source,
                     ObjectDesc& out, DescError& error) {
    Reader reader{registry, source, error};
    out = ObjectDesc{};
    const bool ok = reader.Object(json, "root", out);
    out.source = std::string(source);
    return ok;
}

// The object is its own root, so paths are relative to it and a reference to something above it
// counts as outside.
ObjectDesc DescribeObject(const GameObject& object, const ComponentRegistry& registry,
                          std::vector<std::string>* skipped) {
    return Describe(object, object, registry, skipped);
}

// Uses ordered_json so keys come out in the order they are set here. Each component's type must be
// set, as its name is read through the pointer. Handles to outside targets are not written; those
// fields appear as null.
nlohmann::ordered_json ObjectDescToJson(const ObjectDesc& desc) {
    nlohmann::ordered_json j;
    j["name"] = desc.name;
    j["tag"] = desc.tag;
    j["layer"] = desc.layer;
    j["active"] = desc.active;
    j["position"] = {desc.position.x, desc.position.y, desc.position.z};
    // Written as Euler angles because that is the form the reader expects back.
    const glm::vec3 euler = Transform::ToEuler(desc.rotation);
    j["rotation"] = {euler.x, euler.y, euler.z};
    j["scale"] = {desc.scale.x, desc.scale.y, desc.scale.z};
    j["components"] = nlohmann::ordered_json::array();
    for (const auto& c : desc.components) {
        nlohmann::ordered_json cj;
        cj["type"] = c.type->name;
        cj["enabled"] = c.enabled;
        // Going through text converts the field values to the ordered type, keeping the key order
        // that dump produced.
        cj["fields"] = nlohmann::ordered_json::parse(c.fields.dump());
        j["components"].push_back(std::move(cj));
    }
    j["children"] = nlohmann::ordered_json::array();
    for (const auto& child : desc.children) j["children"].push_back(ObjectDescToJson(child));
    return j;
}

}  // namespace engine
