/*
 * Sets up a world with input, tween and UI modules and an empty scene, and keeps borrowed pointers
 * to the modules for the tests. A test makes a canvas, hangs elements on the canvas's owner, and
 * then advances the world with Frame or Tap. Input is scripted ahead and takes effect as frames
 * run.
 */
#pragma once
// A headless world with scripted input and the UI system over an 800 x 600 screen, and small
// builders for elements.

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace engine::testing {

class UiFixture : public ::testing::Test {
protected:
    static constexpr glm::ivec2 kScreen{800, 600};

    UiFixture() {
        auto source = std::make_unique<ScriptedInput>();
        // The pointer is taken before the move below, which leaves source empty; the Input module
        // owns the script from then on.
        script = source.get();
        input = &world.AddModule(std::make_unique<Input>(std::move(source)));
        tweens = &world.AddModule(std::make_unique<TweenSystem>());
        UiSettings settings;
        settings.headlessScreenSize = kScreen;
        ui = &world.AddModule(std::make_unique<UiSystem>(world, settings));
        world.CreateEmptyScene("Main");
    }

    // Steps are a fixed 1/60 s whatever the real time, so three frames are 0.05 s.
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) world.Step(1.0f / 60.0f);
    }

    Canvas& MakeCanvas(const char* name, int sortingOrder = 0) {
        GameObject& o = world.CreateGameObject(name);
        o.AddComponent<RectTransform>();
        Canvas& c = o.AddComponent<Canvas>();
        c.SetSortingOrder(sortingOrder);
        return c;
    }

    /// A child element with its anchors at one point, placed by its centre.
    static RectTransform& MakeRect(GameObject& parent, const char* name, glm::vec2 position, glm::vec2 size) {
        GameObject& o = parent.CreateChild(name);
        RectTransform& r = o.AddComponent<RectTransform>();
        r.SetAnchoredPosition(position);
        // With the anchors at one point the size delta is the element's whole size.
        r.SetSizeDelta(size);
        return r;
    }

    static Image& MakeImage(GameObject& parent, const char* name, glm::vec2 position, glm::vec2 size,
                            glm::vec4 color = glm::vec4(1.0f)) {
        RectTransform& r = MakeRect(parent, name, position, size);
        Image& image = r.Owner().AddComponent<Image>();
        image.SetColor(color);
        return image;
    }

    /// Screen pixels of a canvas point (canvas centre at the screen's centre, scale 1).
    static glm::vec2 Screen(glm::vec2 canvasPoint) { return canvasPoint + glm::vec2(kScreen) * 0.5f; }

    // Press and release are both scripted under touch id 1 before any frame runs; the three frames
    // then play them through the UI.
    void Tap(glm::vec2 screen) {
        script->TouchDown(1, screen);
        script->TouchUp(1, screen, 1);
        Frame(3);
    }

    // The world owns the modules, so the pointers below are valid as long as it lives.
    World world;
    ScriptedInput* script = nullptr;
    Input* input = nullptr;
    TweenSystem* tweens = nullptr;
    UiSystem* ui = nullptr;
};

}  // namespace engine::testing
