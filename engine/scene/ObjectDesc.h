#pragma once
// A scene object as data: the form of templates and scene files, and what a copy of a live
// object is made from.
//
// JSON form:
//   { "name": "Crate.destructible", "tag": "Untagged", "layer": 0, "active": true,
//     "position": [0,0,0], "rotation": [0,0,0] (Euler degrees), "scale": [1,1,1],
//     "components": [ { "type": "MeshRenderer", "enabled": true, "fields": { ... } } ],
//     "children": [ ... ] }
// Every key but "name" may be left out. A reference field's value is a path from the root of
// the tree: {"ref": "Fill Area/Fill"} for an object, {"ref": "Handle", "component": "Image"}
// for a component on it; "" is the root, null leaves the field as the component made it.

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Handle.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

/// A reference field of a copied object whose target lies outside the copied tree: the copy
/// points at the same live target. Only held in memory; its field reads null in the JSON form.
struct OutsideReference {
    std::string field;
    Handle<Object> target;
};

struct ComponentDesc {
    const ComponentRegistry::TypeInfo* type = nullptr;
    bool enabled = true;
    nlohmann::json fields = nlohmann::json::object();
    std::vector<OutsideReference> outside;
};

struct ObjectDesc {
    std::string name;
    /// Where the data was read from (a file name), for messages; empty for copies.
    std::string source;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    std::vector<ComponentDesc> components;
    std::vector<ObjectDesc> children;

    /// The object count of the tree, this one included.
    [[nodiscard]] size_t Count() const;
};

/// Trees nest at most this deep; data nested deeper is refused when read (the reader, the
/// builder and copies recurse once per level).
inline constexpr int kMaxObjectDepth = 100;

/// Outcome of reading data: the value, or a message naming the source and the field.
struct DescError {
    std::string message;
};

/// Reads an object tree. Unknown component types, unknown fields, values of the wrong form or
/// out of range, and nesting beyond kMaxObjectDepth are errors; `source` (a file name) and the
/// path of the field go into the message.
bool ParseObjectDesc(const nlohmann::json& json, const ComponentRegistry& registry, std::string_view source,
                     ObjectDesc& out, DescError& error);

/// The data of a live object, for copies. Components of unregistered types are left out and
/// reported in `skipped` (type names). References into the tree are written as paths from
/// `object`, references out of it as outside references.
ObjectDesc DescribeObject(const GameObject& object, const ComponentRegistry& registry,
                          std::vector<std::string>* skipped = nullptr);

/// The JSON form of a tree (for saving a built level or a test's fixture).
nlohmann::ordered_json ObjectDescToJson(const ObjectDesc& desc);

}  // namespace engine
