#include "engine/io/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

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
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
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

}  // namespace

Result<std::vector<std::uint8_t>> Files::ReadAllBytes(const std::filesystem::path& path,
                                                      std::size_t maxBytes) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.Valid()) {
        return OsError(errno == ENOENT ? ErrorCode::NotFound : ErrorCode::Failed, "Cannot open", path, errno);
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0)
        return OsError(ErrorCode::Failed, "Cannot inspect", path, errno);
    if (!S_ISREG(info.st_mode))
        return Error{ErrorCode::Unreadable, "Not a file: " + path.string()};
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        return Error{ErrorCode::Unreadable, "File too large: " + path.string()};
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

    FileDescriptor file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!file.Valid())
        return OsError(ErrorCode::Failed, "Cannot create", temp, errno);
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
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.Valid())
        return errno == ENOENT ? Result<void>() : OsError(ErrorCode::Failed, "Cannot open", path, errno);
    if (::flock(file.Get(), LOCK_EX | LOCK_NB) != 0)
        return Result<void>();  // a write is under way
    return DeleteFile(path);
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
