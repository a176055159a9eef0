#include "engine/io/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>

namespace engine {
namespace {

Error OsError(ErrorCode code, std::string_view what, const std::filesystem::path& path, int error) {
    return Error{code, std::string(what) + " " + path.string() + ": " + std::strerror(error)};
}

// Closes on every path out of a function; the files of this module never outlive one call.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            if (fd_ >= 0)
                ::close(fd_);
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    [[nodiscard]] int Get() const { return fd_; }
    [[nodiscard]] bool Valid() const { return fd_ >= 0; }
    /// Closes now and reports whether the kernel accepted the close.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool WriteFully(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// A rename is durable only once the folder entry itself has reached the disk.
Result<void> SyncFolder(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder.empty() ? "." : folder;
    FileDescriptor dir(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.Valid() || ::fsync(dir.Get()) != 0)
        return OsError(ErrorCode::Failed, "Cannot flush folder", path, errno);
    return Result<void>();
}

// Opens a regular file for reading. O_NONBLOCK keeps a FIFO without a writer (or a device) from
// holding the open for ever; the type is checked on the descriptor itself, so nothing can be
// swapped in between, and blocking reads are restored for the file.
Result<FileDescriptor> OpenRegular(const std::filesystem::path& path, int flags) {
    FileDescriptor file(::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.Valid())
        return OsError(errno == ENOENT ? ErrorCode::NotFound : ErrorCode::Failed, "Cannot open", path, errno);
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0)
        return OsError(ErrorCode::Failed, "Cannot inspect", path, errno);
    if (!S_ISREG(info.st_mode))
        return Error{ErrorCode::Unreadable, "Not a regular file: " + path.string()};
    const int status = ::fcntl(file.Get(), F_GETFL);
    if (status < 0 || ::fcntl(file.Get(), F_SETFL, status & ~O_NONBLOCK) != 0)
        return OsError(ErrorCode::Failed, "Cannot open", path, errno);
    return file;
}

// What a write may replace: nothing, or a regular file. A link is refused rather than replaced
// or followed, whatever it points at, and so is any other kind of file.
Result<void> CheckReplaceable(const std::filesystem::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return errno == ENOENT ? Result<void>() : OsError(ErrorCode::Failed, "Cannot inspect", path, errno);
    if (S_ISLNK(info.st_mode))
        return Error{ErrorCode::Failed, "Refusing to write over the link " + path.string()};
    if (!S_ISREG(info.st_mode))
        return Error{ErrorCode::Failed, "Refusing to write over " + path.string() + ": not a regular file"};
    return Result<void>();
}

FileDescriptor CreateNew(const std::filesystem::path& temp) {
    // O_EXCL also refuses a link at the path, even one that points nowhere.
    return FileDescriptor(
        ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0644));
}

// The temporary file, made new: a leftover of an interrupted write is removed first, unless a
// write still holds it; whatever else lies at the path is left alone and the write refused.
Result<FileDescriptor> CreateTemporary(const std::filesystem::path& temp) {
    FileDescriptor file = CreateNew(temp);
    if (file.Valid())
        return file;
    if (errno != EEXIST)
        return OsError(ErrorCode::Failed, "Cannot create", temp, errno);
    if (auto refused = CheckReplaceable(temp); !refused)
        return refused.Error();
    if (auto deleted = Files::DeleteLeftover(temp); !deleted)
        return deleted.Error();
    file = CreateNew(temp);
    if (!file.Valid()) {
        return errno == EEXIST ? Error{ErrorCode::Failed, "Another write is under way: " + temp.string()}
                               : OsError(ErrorCode::Failed, "Cannot create", temp, errno);
    }
    return file;
}

}  // namespace

Result<std::vector<std::uint8_t>> Files::ReadAllBytes(const std::filesystem::path& path,
                                                      std::size_t maxBytes) {
    auto opened = OpenRegular(path, O_RDONLY);
    if (!opened)
        return opened.Error();
    const FileDescriptor& file = opened.Value();
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0)
        return OsError(ErrorCode::Failed, "Cannot inspect", path, errno);
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        return Error{ErrorCode::Unreadable, "File too large: " + path.string() + " has " +
                                                std::to_string(info.st_size) + " bytes, more than " +
                                                std::to_string(maxBytes)};
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(file.Get(), bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return OsError(ErrorCode::Failed, "Cannot read", path, errno);
        if (got == 0)
            break;  // shrank while we read: keep what is there
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return bytes;
}

Result<std::string> Files::ReadAllText(const std::filesystem::path& path, std::size_t maxBytes) {
    auto bytes = ReadAllBytes(path, maxBytes);
    if (!bytes)
        return bytes.Error();
    return std::string(bytes.Value().begin(), bytes.Value().end());
}

Result<void> Files::WriteAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                                  const WriteOptions& options) {
    std::filesystem::path temp = options.tempPath;
    if (temp.empty()) {
        std::string name = ".";
        name.append(path.filename().string()).append(".partial");
        temp = path.parent_path() / name;
    }

    // The rename would replace a link at the target rather than follow it, but a link there is
    // not ours to replace either.
    if (auto refused = CheckReplaceable(path); !refused)
        return refused;
    auto created = CreateTemporary(temp);
    if (!created)
        return created.Error();
    FileDescriptor& file = created.Value();
    // Held until the rename, so that a sweep for leftovers passes a write still under way.
    ::flock(file.Get(), LOCK_EX);

    if (options.stopAfterBytes && *options.stopAfterBytes < bytes.size()) {
        WriteFully(file.Get(), bytes.data(), *options.stopAfterBytes);
        return Error{ErrorCode::Failed, "Write interrupted: " + path.string()};
    }
    if (!WriteFully(file.Get(), bytes.data(), bytes.size()) || ::fsync(file.Get()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return OsError(ErrorCode::Failed, "Cannot write", temp, error);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return OsError(ErrorCode::Failed, "Cannot replace", path, error);
    }
    if (!file.Close())
        return OsError(ErrorCode::Failed, "Cannot write", path, errno);
    return SyncFolder(path.parent_path());
}

Result<void> Files::WriteAllText(const std::filesystem::path& path, std::string_view text,
                                 const WriteOptions& options) {
    return WriteAllBytes(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                         options);
}

bool Files::FileExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool Files::FolderExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

Result<void> Files::CreateFolder(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error)
        return Error{ErrorCode::Failed, "Cannot create folder " + path.string() + ": " + error.message()};
    return Result<void>();
}

Result<std::vector<std::filesystem::path>> Files::ListFiles(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    if (error) {
        const auto code =
            error == std::errc::no_such_file_or_directory ? ErrorCode::NotFound : ErrorCode::Failed;
        return Error{code, "Cannot list " + folder.string() + ": " + error.message()};
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : it) {
        if (entry.is_regular_file(error))
            files.push_back(entry.path());
    }
    return files;
}

Result<void> Files::DeleteLeftover(const std::filesystem::path& path) {
    // Never through a link, and never blocked by a FIFO: only a file a write of ours made is one.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.Valid()) {
        if (errno == ENOENT || errno == ELOOP)
            return Result<void>();
        return OsError(ErrorCode::Failed, "Cannot open", path, errno);
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0)
        return OsError(ErrorCode::Failed, "Cannot inspect", path, errno);
    if (!S_ISREG(info.st_mode))
        return Result<void>();
    if (::flock(file.Get(), LOCK_EX | LOCK_NB) != 0)
        return Result<void>();  // a write is under way
    return DeleteFile(path);
}

Result<bool> Files::RenameIfFree(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    if (errno != EINVAL && errno != ENOSYS)
        return OsError(errno == ENOENT ? ErrorCode::NotFound : ErrorCode::Failed, "Cannot rename", from,
                       errno);
    // A file system without the no-replace rename: a hard link is just as exclusive.
    if (::link(from.c_str(), to.c_str()) != 0)
        return errno == EEXIST ? Result<bool>(false)
                               : OsError(ErrorCode::Failed, "Cannot rename", from, errno);
    if (::unlink(from.c_str()) != 0)
        return OsError(ErrorCode::Failed, "Cannot rename", from, errno);
    return true;
}

Result<void> Files::DeleteFile(const std::filesystem::path& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        return OsError(ErrorCode::Failed, "Cannot delete", path, errno);
    return Result<void>();
}

Result<void> Files::DeleteFolder(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::remove_all(path, error);
    if (error)
        return Error{ErrorCode::Failed, "Cannot delete folder " + path.string() + ": " + error.message()};
    return Result<void>();
}

}  // namespace engine
