/*
 * Appends the quads that graphics draw to a vertex list, four vertices per quad, and finds a
 * graphic's rectangle through its owning object.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void UiQuads::Add(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, const glm::vec4& color,
                  float shear) {
    // Slants the quad by moving just its top edge: shear 0.2 on a quad 10 high shifts that edge 2
    // to the right.
    const float top = shear * (max.y - min.y);
    vertices_.push_back({{min.x, min.y}, {uvMin.x, uvMin.y}, color});
    vertices_.push_back({{min.x + top, max.y}, {uvMin.x, uvMax.y}, color});
    vertices_.push_back({{max.x + top, max.y}, {uvMax.x, uvMax.y}, color});
    vertices_.push_back({{max.x, min.y}, {uvMax.x, uvMin.y}, color});
}

void UiQuads::AddCorners(const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], const glm::vec4& color) {
    for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], uvs[i], color});
}

RectTransform* Graphic::GetRectTransform() const {
    return RectTransform::Of(Owner());
}

}  // namespace engine
