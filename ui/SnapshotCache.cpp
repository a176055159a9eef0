/*
 * Keeps two separate maps, one of finished sprites that live only in memory and one of PNG bytes
 * that also go to disk. A texture lookup goes from the byte map to the file, and a good file fills
 * the map, so later lookups of that key need no disk. A store fills the map first and then goes
 * through Persist, so a failed write still leaves the thumbnail usable. The version folder is
 * settled once in the constructor; without it FileFor yields nothing and the disk steps drop out.
 */
#include "ui/SnapshotCache.h"

#include "core/config/CleanName.h"
#include "engine/io/Files.h"
#include "engine/io/SaveStorage.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace tarnwell::ui {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCacheFolder = "spritecache";
constexpr const char* kExtension = "png";

// A folder name that stays where it is put: no separator, no "." or "..", no control character.
bool IsPlainFolderName(std::string_view name) {
    // Joined to the cache folder, "." would mean that folder itself and ".." the data folder above
    // it.
    if (name.empty() || name == "." || name == "..")
        return false;
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be -61, fall below
    // 0x20 and be refused as a control character.
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
}

}  // namespace

SnapshotCache::SnapshotCache(engine::DataFolder dataFolder, std::string applicationVersion)
    : cacheFolder_(dataFolder.Path() / kCacheFolder) {
    if (IsPlainFolderName(applicationVersion)) {
        versionFolder_ = cacheFolder_ / applicationVersion;
    } else {
        engine::Log::Error(
            "Snapshot cache: the version \"{0}\" cannot name a folder; thumbnails stay in memory",
            applicationVersion);
    }
}

// The first sprite stored under a key stays; a later Store with the same key, in whatever case,
// changes nothing until Clear.
void SnapshotCache::Store(std::string_view key, const engine::Sprite& sprite) {
    cacheDictionary_.try_emplace(core::ToLowerInvariant(key), sprite);
}

std::optional<engine::Sprite> SnapshotCache::Get(std::string_view key) const {
    const auto it = cacheDictionary_.find(core::ToLowerInvariant(key));
    if (it == cacheDictionary_.end())
        return std::nullopt;
    return it->second;
}

// A key already in memory returns before the costly encoding and is not written again, so a failed
// disk write is not retried while the bytes are held.
void SnapshotCache::StoreTexture(std::string_view key, const engine::Texture& texture) {
    std::string lower = core::ToLowerInvariant(key);
    if (textureCacheDictionary_.contains(lower))
        return;
    std::vector<std::uint8_t> bytes = texture.EncodeToPNG();
    if (bytes.empty())
        return;  // the codec logged why; nothing to keep
    // The bytes have been moved into the map, so Persist gets the map's own copy; a std::map
    // reference stays valid while other keys are added.
    const auto& kept = textureCacheDictionary_.emplace(lower, std::move(bytes)).first->second;
    Persist(lower, kept);
}

std::shared_ptr<engine::Texture> SnapshotCache::GetTexture(std::string_view key) {
    const std::string lower = core::ToLowerInvariant(key);
    // Each hit decodes the bytes into a new texture, so a caller that changes its texture leaves
    // the cached bytes as they were.
    if (const auto it = textureCacheDictionary_.find(lower); it != textureCacheDictionary_.end())
        return Decode(it->second, lower);
    const std::optional<fs::path> file = FileFor(lower);
    std::error_code error;
    // symlink_status does not follow links, so a dangling link counts as present and goes on to
    // the read instead of passing for a missing file. The error_code overload keeps a failed
    // status check from throwing.
    if (!file || !fs::exists(fs::symlink_status(*file, error)))
        return nullptr;
    auto read = engine::Files::ReadAllBytes(*file, engine::SaveStorage::kMaxFileBytes);
    if (!read) {
        SetAside(*file, read.Error().message);
        return nullptr;
    }
    std::shared_ptr<engine::Texture> texture = Decode(read.Value(), lower);
    // Bytes that are no picture are not kept, so the thumbnail is rendered and written again.
    if (texture == nullptr) {
        SetAside(*file, "no picture the game can show");
        return nullptr;
    }
    // Kept only after a successful decode. The bytes are moved out of the read result here, so
    // Decode has to come first.
    textureCacheDictionary_.emplace(lower, std::move(read).Value());
    return texture;
}

// Empties the sprite map alone: the PNG bytes and the files stay, so GetTexture still answers for
// the same keys.
void SnapshotCache::Clear() {
    engine::Log::Info("Clearing Snapshot Cache");
    cacheDictionary_.clear();
}

std::optional<fs::path> SnapshotCache::FileFor(std::string_view key) const {
    if (!versionFolder_)
        return std::nullopt;
    // Lower-cased here too because callers outside the class may pass a key in any case; for the
    // keys GetTexture and Persist pass it changes nothing.
    auto name = engine::SaveStorage::FileName(core::ToLowerInvariant(key), kExtension);
    if (!name)
        return std::nullopt;
    return *versionFolder_ / name.Value();
}

void SnapshotCache::Persist(const std::string& key, const std::vector<std::uint8_t>& bytes) {
    const std::optional<fs::path> file = FileFor(key);
    if (!file) {
        // A missing version folder was already logged by the constructor, so only a key that
        // cannot be a file name is reported here.
        if (versionFolder_)
            engine::Log::Error("Snapshot cache: \"{0}\" cannot name a file; kept in memory only", key);
        return;
    }
    if (!PrepareVersionFolder())
        return;
    if (auto written = engine::Files::WriteAllBytes(*file, bytes); !written)
        engine::Log::Error("Snapshot cache: could not write {0}: {1}", file->string(),
                           written.Error().message);
}

// Needs versionFolder_ to be set; Persist makes sure by asking FileFor first. An existing folder
// ends the work at once, so the other versions go only on the first write: moving from "1.2" to
// "1.3" deletes the "1.2" folder when the first "1.3" thumbnail is stored.
bool SnapshotCache::PrepareVersionFolder() {
    if (engine::Files::FolderExists(*versionFolder_))
        return true;
    // Two codes, so that a cache folder that does not exist yet, as on a first run, is not logged
    // below as a listing failure.
    std::error_code status;
    std::error_code error;
    // Only real folders directly below our own: never through a link, never a plain file.
    if (fs::symlink_status(cacheFolder_, status).type() == fs::file_type::directory) {
        for (const auto& entry : fs::directory_iterator(cacheFolder_, error)) {
            if (entry.symlink_status(error).type() != fs::file_type::directory)
                continue;
            // A folder that cannot be deleted is logged and passed over; it does not stop the new
            // version's folder from being made.
            if (auto deleted = engine::Files::DeleteFolder(entry.path()); !deleted)
                engine::Log::Error("Snapshot cache: could not delete {0}: {1}", entry.path().string(),
                                   deleted.Error().message);
        }
    }
    if (error)
        engine::Log::Error("Snapshot cache: could not list {0}: {1}", cacheFolder_.string(), error.message());
    if (auto made = engine::Files::CreateFolder(*versionFolder_); !made) {
        engine::Log::Error("Snapshot cache: could not create {0}: {1}", versionFolder_->string(),
                           made.Error().message);
        return false;
    }
    return true;
}

void SnapshotCache::SetAside(const fs::path& file, const std::string& reason) {
    // One damaged copy a thumbnail is enough to look at: a later one takes its place.
    const fs::path aside = file.string() + kDamagedSuffix;
    std::error_code error;
    // Clears the earlier damaged copy so the rename finds its target free. The rename sets the
    // same error code again, so only its own result is judged below.
    fs::remove_all(aside, error);
    fs::rename(file, aside, error);
    if (error) {
        engine::Log::Error("Snapshot cache: {0} cannot be read and could not be kept aside ({1}): {2}",
                           file.string(), error.message(), reason);
        return;
    }
    engine::Log::Warning("Snapshot cache: {0} cannot be read; kept as {1}: {2}", file.string(),
                         aside.string(), reason);
}

std::shared_ptr<engine::Texture> SnapshotCache::Decode(const std::vector<std::uint8_t>& bytes,
                                                       const std::string& key) {
    // 2 x 2 until the decode gives it the picture's size.
    auto texture = std::make_shared<engine::Texture>(2, 2);
    if (!texture->LoadImage(bytes)) {
        engine::Log::Error("Snapshot cache: the bytes of {0} are no picture", key);
        return nullptr;
    }
    texture->SetName(key);
    return texture;
}

}  // namespace tarnwell::ui
