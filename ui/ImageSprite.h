#pragma once
// The packaged picture that a template's image shows, named in the template ("sprite":
// "ButtonMain.Sprite") and fetched from the picture store when the object wakes. Templates
// are data and cannot hold pixels; this is how their frames, tracks and marks get them.
// A name the store does not know leaves the image as it is (a plain colour), with a warning.

#include "core/contracts/ui/ISpriteRepository.h"
#include "engine/di/Inject.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>

namespace tarnwell::ui {

class ImageSprite final : public engine::Component {
public:
    using Inject = engine::Deps<engine::Maybe<core::ISpriteRepository>>;
    /// Without a store the image keeps its colour.
    explicit ImageSprite(std::shared_ptr<core::ISpriteRepository> sprites = nullptr);

    std::string sprite;

    void Awake() override;

private:
    std::shared_ptr<core::ISpriteRepository> sprites_;
};

}  // namespace tarnwell::ui
