#pragma once
// The picture store of the application: the PNG files under "Sprites/", asked by name without
// the extension ("MainBackground.Sprite" reads "Sprites/MainBackground.Sprite.png"). Every
// call asks the packaged resources; a file's decoded pixels are kept after the first read, as
// the engine keeps any loaded resource, so that every picture of one sprite shares a texture
// (and the interface draws them in one batch).

#include "core/contracts/ui/ISpriteRepository.h"
#include "engine/di/Inject.h"
#include "engine/render/Texture.h"

#include <map>
#include <memory>
#include <string>

namespace engine {
class AssetStore;
}

namespace tarnwell::ui {

class SpriteRepository final : public core::ISpriteRepository {
public:
    using Inject = engine::Deps<engine::Borrowed<engine::AssetStore>>;
    explicit SpriteRepository(engine::AssetStore& assets);

    /// The whole picture, pivot in the middle; null when there is no such file. A file that is
    /// no image is logged once and gives null.
    core::Picture GetImage(std::string_view name) override;

private:
    engine::AssetStore& assets_;
    std::map<std::string, std::shared_ptr<engine::Texture>, std::less<>> textures_;
};

}  // namespace tarnwell::ui
