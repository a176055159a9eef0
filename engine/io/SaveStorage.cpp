#include "engine/io/SaveStorage.h"

#include "engine/io/Files.h"

#include <cassert>

namespace engine {
namespace {

bool IsSafeName(std::string_view name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F)
            return false;
    }
    return true;
}

IoError InvalidName(std::string_view name) {
    return IoError{IoErrorCode::InvalidName, "Invalid save file name: " + std::string(name)};
}

}  // namespace

IoResult<std::string> SaveStorage::FileName(std::string_view name, std::string_view extension) {
    if (!IsSafeName(name))
        return InvalidName(name);
    return std::string(name) + "." + std::string(extension);
}

std::string SaveStorage::FileName(const Guid& id, std::string_view extension) {
    return id.ToString() + "." + std::string(extension);
}

std::filesystem::path SaveStorage::FolderPath(std::string_view folder) const {
    assert((folder.empty() || IsSafeName(folder)) && "save folders are fixed names");
    return folder.empty() ? folder_.Path() : folder_.Path() / folder;
}

std::filesystem::path SaveStorage::PathOf(const SaveFile& file) const {
    return FolderPath(file.folder) / file.name;
}

bool SaveStorage::Exists(const SaveFile& file) const {
    return IsSafeName(file.name) && Files::FileExists(PathOf(file));
}

IoStatus SaveStorage::WriteBytes(const SaveFile& file, std::span<const std::uint8_t> bytes) {
    if (!IsSafeName(file.name))
        return InvalidName(file.name);
    // Also the data folder itself, which nothing else creates on a first run.
    if (auto created = Files::CreateFolder(FolderPath(file.folder)); !created)
        return created;
    // The partial file lies in the data folder itself, never in a sub-folder: a folder scan must
    // not meet the remains of a write that a crash cut short.
    WriteOptions options;
    std::string temp = ".";
    if (!file.folder.empty())
        temp.append(file.folder).append(".");
    temp.append(file.name).append(".partial");
    options.tempPath = folder_.Path() / temp;
    options.stopAfterBytes = interruptAfter_;
    return Files::WriteAllBytes(PathOf(file), bytes, options);
}

IoResult<std::vector<std::uint8_t>> SaveStorage::ReadBytes(const SaveFile& file) const {
    if (!IsSafeName(file.name))
        return InvalidName(file.name);
    return Files::ReadAllBytes(PathOf(file), kMaxFileBytes);
}

IoResult<std::vector<SaveFile>> SaveStorage::List(std::string_view folder) const {
    auto paths = Files::ListFiles(FolderPath(folder));
    if (!paths) {
        if (paths.Error().code == IoErrorCode::NotFound)
            return std::vector<SaveFile>{};
        return paths.Error();
    }
    std::vector<SaveFile> files;
    files.reserve(paths.Value().size());
    for (const auto& path : paths.Value()) files.push_back({std::string(folder), path.filename().string()});
    return files;
}

IoStatus SaveStorage::Delete(const SaveFile& file) const {
    if (!IsSafeName(file.name))
        return InvalidName(file.name);
    return Files::DeleteFile(PathOf(file));
}

IoStatus SaveStorage::DeleteFolder(std::string_view folder) const {
    assert(!folder.empty() && "only sub-folders are deleted whole");
    return Files::DeleteFolder(FolderPath(folder));
}

}  // namespace engine
