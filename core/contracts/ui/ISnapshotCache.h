#pragma once
// The thumbnail cache of the whole run: rendered thumbnails kept as PNG bytes in memory and as
// files "spritecache/<application version>/<key>.png" in the data folder, so that later runs of
// the same version find them. Keys are template keys compared without regard to case. Frame
// thread only.

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <memory>
#include <optional>
#include <string_view>

namespace tarnwell::core {

class ISnapshotCache {
public:
    virtual ~ISnapshotCache() = default;

    /// Keeps a built picture under the key; a key already present keeps its first picture.
    virtual void Store(std::string_view key, const engine::Sprite& sprite) = 0;
    /// The picture kept under the key, or nullopt.
    [[nodiscard]] virtual std::optional<engine::Sprite> Get(std::string_view key) const = 0;
    /// Encodes the texture as PNG, keeps the bytes and writes the file; a key already kept is left
    /// as it is. A file that cannot be written is logged and skipped (the thumbnail is rendered
    /// again next run).
    virtual void StoreTexture(std::string_view key, const engine::Texture& texture) = 0;
    /// A new texture decoded from the kept bytes, else from the key's file (whose bytes are then
    /// kept); null when neither exists or the bytes are no image (logged).
    [[nodiscard]] virtual std::shared_ptr<engine::Texture> GetTexture(std::string_view key) = 0;
    /// Forgets the pictures; the bytes and the files stay.
    virtual void Clear() = 0;
};

}  // namespace tarnwell::core
