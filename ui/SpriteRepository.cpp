/*
 * Turns a picture name into a sprite, keeping one decoded texture per name for as long as the
 * repository lives. GetImage looks in that map first and reads and decodes the file only when the
 * name has no entry yet, then wraps the kept texture in a new sprite.
 */
#include "ui/SpriteRepository.h"

#include "engine/assets/AssetStore.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"

#include <cstdint>
#include <span>
#include <string>

namespace tarnwell::ui {

SpriteRepository::SpriteRepository(engine::AssetStore& assets) : assets_(assets) {}

core::Picture SpriteRepository::GetImage(std::string_view name) {
    auto found = textures_.find(name);
    if (found == textures_.end()) {
        const auto bytes = assets_.LoadText("Sprites/" + std::string(name) + ".png");
        // A missing file leaves no entry, so the next request for the same name tries to read it
        // again.
        if (!bytes)
            return nullptr;
        auto texture = std::make_shared<engine::Texture>(1, 1);
        const std::string& data = bytes.Value();
        const std::span<const std::uint8_t> pixels(reinterpret_cast<const std::uint8_t*>(data.data()),
                                                   data.size());
        // An unreadable file is remembered as none, so that its error is logged once.
        if (!texture->LoadImage(pixels))
            texture = nullptr;
        else
            texture->SetName(std::string(name));
        found = textures_.emplace(std::string(name), std::move(texture)).first;
    }
    const std::shared_ptr<engine::Texture>& texture = found->second;
    if (!texture)
        return nullptr;
    // The rectangle is in pixels and covers the whole texture: a 64 by 32 image gives 0, 0, 64,
    // 32.
    return std::make_shared<engine::Sprite>(
        engine::Sprite::Create(texture, engine::Rect{0.0f, 0.0f, static_cast<float>(texture->Width()),
                                                     static_cast<float>(texture->Height())}));
}

}  // namespace tarnwell::ui
