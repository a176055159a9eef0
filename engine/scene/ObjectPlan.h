#pragma once
// An object tree made ready to build many times: the data form (ObjectDesc) with every field
// value already converted to its field's type and every reference path already looked up in
// the tree. Templates are planned once, when cached; building from a plan makes the objects and
// components and applies the prepared values, walking no JSON.
//
// Building from a plan gives the same objects as building from its data: objects and
// components are made in the same order, values are applied in the order of their field names,
// references are set once the whole tree exists. A reference whose path names nothing in the
// tree keeps its message, logged each time a tree is built.

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Handle.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct ObjectDesc;

class ObjectPlan {
public:
    /// Plans a tree read by ParseObjectDesc (or made in code). Throws what a field's
    /// conversion throws for a value of the wrong form.
    static ObjectPlan Compile(const ObjectDesc& desc, const ComponentRegistry& registry);

    /// The root's name, as the data gives it.
    [[nodiscard]] const std::string& Name() const { return name_; }
    /// Where the data was read from, for messages; empty for trees made in code.
    [[nodiscard]] const std::string& Source() const { return source_; }
    [[nodiscard]] std::size_t ObjectCount() const { return nodes_.size(); }

private:
    friend class ObjectBuilder;
    friend class ObjectPlanner;
    static constexpr std::uint32_t kNone = 0xffffffffu;

    // Objects depth first, the root at 0: the order they are made in.
    struct Node {
        std::string name;
        std::string tag;
        int layer = 0;
        bool active = true;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        std::uint32_t parent = kNone;
        std::uint32_t firstPart = 0;
        std::uint32_t partCount = 0;
        std::uint32_t childCount = 0;
    };
    struct Part {
        const ComponentRegistry::TypeInfo* type = nullptr;
        bool enabled = true;
        std::uint32_t firstValue = 0;
        std::uint32_t valueCount = 0;
    };
    struct Reference {
        std::uint32_t part = 0;  // the component whose field is set
        const ComponentRegistry::FieldInfo* field = nullptr;
        std::uint32_t node = kNone;        // the target object, or kNone when outside or unresolved
        std::uint32_t targetPart = kNone;  // the target component, for component fields
        Handle<Object> outside;            // a live target outside the tree (copies described)
        bool isOutside = false;
        std::string path;   // as the data wrote it, for messages
        std::string error;  // why it does not resolve; empty when it does
    };

    std::string name_;
    std::string source_;
    std::vector<Node> nodes_;
    std::vector<Part> parts_;
    std::vector<ComponentRegistry::PreparedValue> values_;
    std::vector<Reference> references_;
};

}  // namespace engine
