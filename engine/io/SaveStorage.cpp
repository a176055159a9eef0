/*
 * Maps a folder and file name to a path in the data folder and guards each access to it. Writes,
 * reads and moves check the file name before a path is used, and the first write, read or listing
 * also clears away old partial files. A write goes through a temporary name that the sweep can
 * recognise, so the two must agree on its form. Failures come back as results; only the fixed
 * folder names are checked by assertion.
 */
#include "engine/io/SaveStorage.h"

#include "engine/io/Files.h"

#include <cassert>
#include <string>
#include <system_error>

namespace engine {
namespace {

constexpr std::string_view kPartialSuffix = ".partial";

// A name must stay one path component. Bytes are compared unsigned because UTF-8 bytes from 0x80
// up would be negative in a signed char and be mistaken for control characters.
bool IsSafeName(std::string_view name, std::size_t maxBytes = SaveStorage::kMaxFileNameBytes) {
    if (name.empty() || name == "." || name == ".." || name.size() > maxBytes)
        return false;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F)
            return false;
    }
    return true;
}

Error InvalidName(std::string_view name) {
    return Error{ErrorCode::InvalidName, "Invalid save file name: " + std::string(name)};
}

}  // namespace

Result<std::string> SaveStorage::FileName(std::string_view name, std::string_view extension) {
    std::string file = std::string(name) + "." + std::string(extension);
    // Both checks are needed: ".." with the extension "sav" gives "...sav", which passes as a file
    // name, while a name of 213 bytes passes alone but is too long once extended.
    if (!IsSafeName(name) || !IsSafeName(file))
        return InvalidName(name);
    return file;
}

std::string SaveStorage::FileName(const Guid& id, std::string_view extension) {
    return id.ToString() + "." + std::string(extension);
}

std::filesystem::path SaveStorage::FolderPath(std::string_view folder) const {
    assert((folder.empty() || IsSafeName(folder, kMaxFolderBytes)) && "save folders are fixed names");
    return folder.empty() ? folder_.Path() : folder_.Path() / folder;
}

// Does not check the file name; callers that touch the disk with a name from outside must do so
// first.
std::filesystem::path SaveStorage::PathOf(const SaveFile& file) const {
    return FolderPath(file.folder) / file.name;
}

bool SaveStorage::Exists(const SaveFile& file) const {
    return IsSafeName(file.name) && Files::FileExists(PathOf(file));
}

Result<void> SaveStorage::WriteBytes(const SaveFile& file, std::span<const std::uint8_t> bytes) {
    // Refusals come before any change to the disk.
    if (auto refused = CheckWrite(file, bytes.size()); !refused)
        return refused;
    // Also the data folder itself, which nothing else creates on a first run.
    if (auto created = Files::CreateFolder(FolderPath(file.folder)); !created)
        return created;
    if (auto swept = SweepLeftovers(); !swept)
        return swept;
    // The partial file lies in the data folder itself, never in a sub-folder: a folder scan must
    // not meet the remains of a write that a crash cut short.
    WriteOptions options;
    // "a.sav" in the folder "levels" becomes ".levels.a.sav.partial". Including the folder keeps
    // equal names in different folders apart. The leading dot and the suffix are what
    // SweepLeftovers looks for. At the longest this is 1 + 32 + 1 + 213 + 8 = 255 bytes.
    std::string temp = ".";
    if (!file.folder.empty())
        temp.append(file.folder).append(".");
    temp.append(file.name).append(kPartialSuffix);
    options.tempPath = folder_.Path() / temp;
    options.stopAfterBytes = interruptAfter_;
    return Files::WriteAllBytes(PathOf(file), bytes, options);
}

Result<void> SaveStorage::CheckWrite(const SaveFile& file, std::size_t size) {
    if (!IsSafeName(file.name))
        return InvalidName(file.name);
    // Exactly kMaxFileBytes is still allowed, the same bound ReadBytes passes on.
    if (size > kMaxFileBytes)
        return Error{ErrorCode::Unwritable, file.folder + "/" + file.name + ": too large to write"};
    return Result<void>();
}

Result<std::vector<std::uint8_t>> SaveStorage::ReadBytes(const SaveFile& file) const {
    if (!IsSafeName(file.name))
        return InvalidName(file.name);
    if (auto swept = SweepLeftovers(); !swept)
        return swept.Error();
    return Files::ReadAllBytes(PathOf(file), kMaxFileBytes);
}

Result<std::vector<SaveFile>> SaveStorage::List(std::string_view folder) const {
    if (auto swept = SweepLeftovers(); !swept)
        return swept.Error();
    auto paths = Files::ListFiles(FolderPath(folder));
    if (!paths) {
        if (paths.Error().code == ErrorCode::NotFound)
            return std::vector<SaveFile>{};
        return paths.Error();
    }
    std::vector<SaveFile> files;
    files.reserve(paths.Value().size());
    // Names are passed on unchecked; ReadBytes refuses the unsuitable ones later, which lets
    // ReadFolder decide about them.
    for (const auto& path : paths.Value()) files.push_back({std::string(folder), path.filename().string()});
    return files;
}

Result<void> SaveStorage::Delete(const SaveFile& file) const {
    if (!IsSafeName(file.name))
        return InvalidName(file.name);
    return Files::DeleteFile(PathOf(file));
}

Result<std::filesystem::path> SaveStorage::MoveAside(const SaveFile& file) const {
    if (!IsSafeName(file.name))
        return InvalidName(file.name);
    const std::filesystem::path from = PathOf(file);
    // Not only a regular file: a folder in a save's place would refuse every write for ever.
    std::error_code error;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // present and is moved.
    if (!std::filesystem::exists(std::filesystem::symlink_status(from, error)))
        return std::filesystem::path();
    const std::filesystem::path aside = FolderPath(kDamagedFolder);
    if (auto created = Files::CreateFolder(aside); !created)
        return created.Error();
    // "a.sav" from "levels" is kept as "levels.a.sav", so files from different folders do not
    // compete for one name.
    const std::string base = (file.folder.empty() ? std::string() : file.folder + ".") + file.name;
    // A handful of earlier damaged copies is plenty to look at; beyond them the file goes.
    constexpr int kCopies = 16;
    for (int copy = 0; copy < kCopies; ++copy) {
        // The names tried are the base, then ".1" to ".15". Even the longest, 32 + 1 + 213 + 3 =
        // 249 bytes, stays within 255.
        const std::string name = copy == 0 ? base : base + "." + std::to_string(copy);
        auto moved = Files::RenameIfFree(from, aside / name);
        if (!moved) {
            // It vanished after the check above, which counts as nothing having been there.
            if (moved.Error().code == ErrorCode::NotFound)
                return std::filesystem::path();
            return moved.Error();
        }
        if (moved.Value())
            return aside / name;
    }
    if (auto deleted = Files::DeleteFile(from); !deleted)
        return deleted.Error();
    return std::filesystem::path();
}

// Skips the name check on purpose: Delete would answer InvalidName for a badly named file, and
// ReadFolder could then never get rid of it.
Result<void> SaveStorage::DeleteListed(const SaveFile& file) const {
    return Files::DeleteFile(PathOf(file));
}

Result<void> SaveStorage::SweepLeftovers() const {
    if (swept_)
        return Result<void>();
    auto paths = Files::ListFiles(folder_.Path());
    // With no data folder yet there is nothing to sweep; swept_ stays false, so the next use looks
    // again.
    if (!paths)
        return paths.Error().code == ErrorCode::NotFound ? Result<void>() : Result<void>(paths.Error());
    for (const auto& path : paths.Value()) {
        const std::string name = path.filename().string();
        // Both marks are required, so a save called "a.partial" is left alone.
        if (name.starts_with('.') && name.ends_with(kPartialSuffix)) {
            if (auto deleted = Files::DeleteLeftover(path); !deleted)
                return deleted;
        }
    }
    // Set only after every leftover is gone; a failed deletion is reported and the sweep is tried
    // again on the next use.
    swept_ = true;
    return Result<void>();
}

Result<void> SaveStorage::DeleteFolder(std::string_view folder) const {
    // An empty name stands for the data folder itself, so deleting it would take every save along.
    assert(!folder.empty() && "only sub-folders are deleted whole");
    return Files::DeleteFolder(FolderPath(folder));
}

}  // namespace engine
