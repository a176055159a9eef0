#pragma once
// Whether a screen's model camera shows each of the objects it is given: drawn with the
// interface, it sees some renderer of each, and the first object's origin lies on the screen.

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

namespace tarnwell_testing {

inline ::testing::AssertionResult ShowsAll(const engine::Camera* camera, glm::ivec2 screen,
                                           std::initializer_list<engine::GameObject*> shown) {
    if (camera == nullptr)
        return ::testing::AssertionFailure() << "no model camera";
    if (!camera->DrawnWithInterface())
        return ::testing::AssertionFailure() << "the model camera is not drawn with the interface";
    for (engine::GameObject* object : shown) {
        if (object == nullptr)
            return ::testing::AssertionFailure() << "nothing to show";
        const auto renderers = object->GetComponentsInChildren<engine::Renderer>();
        if (std::none_of(renderers.begin(), renderers.end(),
                         [&](const engine::Renderer* r) { return camera->Sees(*r); }))
            return ::testing::AssertionFailure() << object->Name() << " is not seen";
    }
    const glm::vec3 at = camera->WorldToScreenPoint((*shown.begin())->GetTransform().Position());
    if (at.x <= 0.0f || at.y <= 0.0f || at.x >= static_cast<float>(screen.x) ||
        at.y >= static_cast<float>(screen.y))
        return ::testing::AssertionFailure() << "off the screen at " << at.x << ", " << at.y;
    return ::testing::AssertionSuccess();
}

}  // namespace tarnwell_testing
