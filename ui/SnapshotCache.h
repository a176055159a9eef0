#pragma once
// The application's thumbnail cache: the pictures built this run, and every rendered thumbnail
// as PNG bytes in memory and in "<data folder>/spritecache/<version>/<key>.png", keys lower-cased.
// The first file written for a version that has no folder yet deletes the folders of the other
// versions. Disk failures are logged and cost only the file: the thumbnail is rendered again,
// and a file that cannot be read or decoded is kept beside its name with kDamagedSuffix.
//
// The version names a folder, so one holding a path separator, "." or ".." (or nothing) is
// refused: the cache then keeps its thumbnails in memory only. A key that could not be a file
// name is kept in memory only as well.

#include "core/contracts/ui/ISnapshotCache.h"
#include "engine/io/DataFolder.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tarnwell::ui {

class SnapshotCache final : public core::ISnapshotCache {
public:
    /// The folder below "spritecache" is `applicationVersion`.
    SnapshotCache(engine::DataFolder dataFolder, std::string applicationVersion);

    void Store(std::string_view key, const engine::Sprite& sprite) override;
    [[nodiscard]] std::optional<engine::Sprite> Get(std::string_view key) const override;
    void StoreTexture(std::string_view key, const engine::Texture& texture) override;
    [[nodiscard]] std::shared_ptr<engine::Texture> GetTexture(std::string_view key) override;
    void Clear() override;

    /// "<data folder>/spritecache/<version>/<key>.png", or none when the version or the key
    /// cannot name a folder or file.
    [[nodiscard]] std::optional<std::filesystem::path> FileFor(std::string_view key) const;
    /// What a cached file that could not be read or decoded is renamed to, beside its own name.
    static constexpr const char* kDamagedSuffix = ".damaged";

private:
    void Persist(const std::string& key, const std::vector<std::uint8_t>& bytes);
    /// Makes the version folder, deleting the other versions' folders first when it is new.
    [[nodiscard]] bool PrepareVersionFolder();
    /// Renames a file that cannot serve out of the thumbnail's way, keeping it for a look, and logs why.
    static void SetAside(const std::filesystem::path& file, const std::string& reason);
    [[nodiscard]] static std::shared_ptr<engine::Texture> Decode(const std::vector<std::uint8_t>& bytes,
                                                                 const std::string& key);

    std::filesystem::path cacheFolder_;
    std::optional<std::filesystem::path> versionFolder_;
    std::map<std::string, engine::Sprite, std::less<>> cacheDictionary_;
    std::map<std::string, std::vector<std::uint8_t>, std::less<>> textureCacheDictionary_;
};

}  // namespace tarnwell::ui
