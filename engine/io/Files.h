#pragma once
// Files opened for one operation and closed at once, and the folders that hold them.
// Every write replaces the whole file through a temporary file that is flushed to disk and then
// renamed over the target, so a crash at any byte leaves either the old file or the new one.
// Reads take regular files only and never wait on a FIFO or a device; writes never go through a
// link, at the target or at the temporary path. A write past the process's file-size limit fails
// with Failed like any other, once the program ignores SIGXFSZ (the desktop program does).

#include "engine/log/Result.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct WriteOptions {
    /// Where the new content is written before it replaces the target. Empty: beside the target,
    /// as "." + file name + ".partial". Must lie on the target's file system.
    std::filesystem::path tempPath;
    /// Tests only: write this many bytes to the temporary file, then stop as a dying process would
    /// (the temporary file stays, the target is untouched) and return Failed.
    std::optional<std::size_t> stopAfterBytes;
};

class Files {
public:
    /// NotFound when missing; Unreadable when larger than maxBytes or not a regular file (a folder,
    /// FIFO, socket or device: refused without waiting on it); Failed on a read error.
    [[nodiscard]] static Result<std::vector<std::uint8_t>> ReadAllBytes(
        const std::filesystem::path& path, std::size_t maxBytes = std::numeric_limits<std::size_t>::max());
    [[nodiscard]] static Result<std::string> ReadAllText(
        const std::filesystem::path& path, std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

    /// Replaces the whole file; its folder must exist. The temporary file is made new and exclusive;
    /// a leftover of an interrupted write there is removed first. Failed, and nothing written, when
    /// the target or the temporary path is a link or anything but a regular file, or another write
    /// holds the temporary file. Failed leaves the previous file as it was, except when only the
    /// final flush of the folder failed: the new content is in place then, but may not survive a
    /// power cut.
    static Result<void> WriteAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                                      const WriteOptions& options = {});
    static Result<void> WriteAllText(const std::filesystem::path& path, std::string_view text,
                                     const WriteOptions& options = {});

    [[nodiscard]] static bool FileExists(const std::filesystem::path& path);
    [[nodiscard]] static bool FolderExists(const std::filesystem::path& path);

    /// Creates the folder and its parents; an existing folder is no error.
    static Result<void> CreateFolder(const std::filesystem::path& path);
    /// The regular files of a folder in the order the file system lists them. NotFound without folder.
    [[nodiscard]] static Result<std::vector<std::filesystem::path>> ListFiles(
        const std::filesystem::path& folder);
    /// Deletes the temporary file of a write that never finished; one that a write of this or
    /// another process holds is left alone, and so is a link or anything but a regular file.
    /// Deleting a missing file is no error.
    static Result<void> DeleteLeftover(const std::filesystem::path& path);
    /// Renames `from` to `to` unless something already lies at `to`: false then, and nothing moved.
    /// NotFound when `from` is missing.
    [[nodiscard]] static Result<bool> RenameIfFree(const std::filesystem::path& from,
                                                   const std::filesystem::path& to);
    /// Deleting a missing file is no error.
    static Result<void> DeleteFile(const std::filesystem::path& path);
    /// Deletes the folder with its contents; a missing folder is no error.
    static Result<void> DeleteFolder(const std::filesystem::path& path);
};

}  // namespace engine
