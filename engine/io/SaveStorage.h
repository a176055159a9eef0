#pragma once
// Save files in the private data folder: one record graph per file, whole-file writes that a crash
// cannot tear, reads that turn any damage into an Unreadable error, folder scans and deletion.
// It logs nothing and retries nothing; each repository decides what a missing or unreadable file
// means for it. The temporary files that interrupted writes left behind are removed the first time
// a storage uses its folder. One storage serves one thread.

#include "engine/io/DataFolder.h"
#include "engine/io/Guid.h"
#include "engine/io/NrbfRecord.h"
#include "engine/log/Result.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A save file: a sub-folder of the data folder (empty for the folder itself) and a file name.
struct SaveFile {
    std::string folder;
    std::string name;

    friend bool operator==(const SaveFile&, const SaveFile&) = default;
};

/// What a folder read does with a file it cannot read.
enum class UnreadableFile { Fail, DeleteAndSkip };

class SaveStorage {
public:
    /// Larger files are unreadable and are never written: no save comes near it, and it bounds
    /// what a read allocates.
    static constexpr std::size_t kMaxFileBytes = kNrbfMaxStreamBytes;
    /// The longest sub-folder name; the folders are fixed names of the game.
    static constexpr std::size_t kMaxFolderBytes = 32;
    /// The longest file name, so that the temporary name of any write fits the file system's 255
    /// bytes: "." + folder + "." + name + ".partial".
    static constexpr std::size_t kMaxFileNameBytes = 255 - kMaxFolderBytes - 10;
    /// Where MoveAside keeps damaged files.
    static constexpr const char* kDamagedFolder = "damaged";

    explicit SaveStorage(DataFolder folder) : folder_(std::move(folder)) {}

    /// name + "." + extension. InvalidName when name could leave the folder or hide in it: empty,
    /// "." or "..", or holding "/", "\" or a control character; or when the file name would be
    /// longer than kMaxFileNameBytes. Names of levels and achievements must pass through here.
    [[nodiscard]] static Result<std::string> FileName(std::string_view name, std::string_view extension);
    /// The identifier in its 36-character form + "." + extension.
    [[nodiscard]] static std::string FileName(const Guid& id, std::string_view extension);

    [[nodiscard]] const DataFolder& Folder() const { return folder_; }
    [[nodiscard]] std::filesystem::path PathOf(const SaveFile& file) const;
    [[nodiscard]] bool Exists(const SaveFile& file) const;

    /// Replaces the file with the record's graph, creating its folder first. A failure leaves
    /// the previous file as it was.
    /// Unwritable, and nothing written, when the value holds what Read would refuse.
    template <class T>
    Result<void> Write(const SaveFile& file, const NrbfRecord<T>& record, const T& value) {
        auto bytes = record.Encode(value);
        if (!bytes)
            return Error{bytes.Error().code, PathOf(file).string() + ": " + bytes.Error().message};
        return WriteBytes(file, bytes.Value());
    }
    /// NotFound when missing; Unreadable when damaged, foreign or of another root type.
    template <class T>
    [[nodiscard]] Result<T> Read(const SaveFile& file, const NrbfRecord<T>& record) const {
        auto bytes = ReadBytes(file);
        if (!bytes)
            return bytes.Error();
        auto read = record.Read(bytes.Value());
        if (!read)
            return Error{ErrorCode::Unreadable, PathOf(file).string() + ": " + read.Error().message};
        return read;
    }
    /// Every file of a sub-folder, whatever its extension, in the order the file system lists them;
    /// an empty list when the folder does not exist.
    [[nodiscard]] Result<std::vector<SaveFile>> List(std::string_view folder) const;
    /// The records of every file of a sub-folder in listed order. An unreadable file, or one with a
    /// name that would never be written, fails the whole read, or is deleted and skipped.
    template <class T>
    [[nodiscard]] Result<std::vector<T>> ReadFolder(std::string_view folder, const NrbfRecord<T>& record,
                                                    UnreadableFile unreadable) const {
        auto files = List(folder);
        if (!files)
            return files.Error();
        std::vector<T> records;
        for (const auto& file : files.Value()) {
            auto read = Read(file, record);
            if (read) {
                records.push_back(std::move(read).Value());
            } else if (unreadable == UnreadableFile::Fail || !IsUnreadable(read.Error().code)) {
                return read.Error();
            } else if (auto deleted = DeleteListed(file); !deleted) {
                return deleted.Error();
            }
        }
        return records;
    }

    /// Deleting a missing file is no error.
    Result<void> Delete(const SaveFile& file) const;
    /// Moves a damaged file out of the way, into the sub-folder kDamagedFolder as
    /// "<folder>.<name>" (numbered when that is taken), so that it is never read again but kept
    /// for a look; whatever lies at the name goes, a folder or a link as well as a file. Answers
    /// where it went: empty when nothing was there, or when every numbered name was taken and the
    /// file was deleted instead.
    Result<std::filesystem::path> MoveAside(const SaveFile& file) const;
    /// Deletes a sub-folder with everything in it; a missing folder is no error.
    Result<void> DeleteFolder(std::string_view folder) const;

    Result<void> WriteBytes(const SaveFile& file, std::span<const std::uint8_t> bytes);
    /// What WriteBytes refuses before touching the disk: InvalidName for the file's name,
    /// Unwritable beyond kMaxFileBytes.
    [[nodiscard]] static Result<void> CheckWrite(const SaveFile& file, std::size_t size);
    [[nodiscard]] Result<std::vector<std::uint8_t>> ReadBytes(const SaveFile& file) const;

    /// Tests only: every later write stops after this many bytes, as if the game died there.
    void InterruptWritesAfter(std::optional<std::size_t> bytes) { interruptAfter_ = bytes; }

private:
    [[nodiscard]] static bool IsUnreadable(ErrorCode code) {
        return code == ErrorCode::Unreadable || code == ErrorCode::InvalidName;
    }
    [[nodiscard]] std::filesystem::path FolderPath(std::string_view folder) const;
    /// Deletes a file the listing named, whatever its name: it is one entry of the folder.
    Result<void> DeleteListed(const SaveFile& file) const;
    /// Removes the leftovers of interrupted writes, once.
    Result<void> SweepLeftovers() const;

    DataFolder folder_;
    std::optional<std::size_t> interruptAfter_;
    mutable bool swept_ = false;
};

}  // namespace engine
