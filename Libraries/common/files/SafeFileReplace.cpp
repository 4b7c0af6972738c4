#include "common/files/SafeFileReplace.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
    ~FileDescriptor() { Reset(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_fd; }
    void Reset(int fd = -1)
    {
        if (m_fd >= 0)
            close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool ReadAll(int fd, std::vector<std::uint8_t>& bytes)
{
    bytes.clear();
    std::uint8_t buffer[1 << 16];
    off_t offset = 0;
    for (;;) {
        const ssize_t got = pread(fd, buffer, sizeof buffer, offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        bytes.insert(bytes.end(), buffer, buffer + got);
        offset += got;
    }
}

bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += static_cast<std::size_t>(put);
    }
    return true;
}

bool IsPermissionError(int error)
{
    return error == EACCES || error == EPERM || error == EROFS;
}

// The file itself may say it is read-only even to a process that could
// override it, as the read-only attribute does.
bool HasNoWriteBits(const struct stat& info)
{
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

std::string ResolveReplaceTarget(const std::string& path)
{
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved))
        return resolved;
    struct stat link{};
    if (lstat(path.c_str(), &link) == 0)
        return {};   // a link that leads nowhere: never replace the link itself
    if (!realpath(FolderOf(path).c_str(), resolved))
        return {};
    return std::string(resolved) + "/" + NameOf(path);
}

SafeReplaceStatus SafeReplaceFileContents(const std::string& path, const SafeReplaceTransform& transform,
                                          const SafeReplaceCheck& check, const SafeReplaceOptions& options)
{
    const std::string target = ResolveReplaceTarget(path);
    if (target.empty())
        return SafeReplaceStatus::kNotFound;
    const std::string folder = FolderOf(target);

    FileDescriptor folderFd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderFd.Get() < 0)
        return errno == ENOENT ? SafeReplaceStatus::kNotFound : SafeReplaceStatus::kReadOnly;
    struct stat folderInfo{};
    if (fstat(folderFd.Get(), &folderInfo) != 0 || HasNoWriteBits(folderInfo) || access(folder.c_str(), W_OK) != 0)
        return SafeReplaceStatus::kReadOnly;

    // One lock per folder serialises the writers: a lock on the file itself
    // would be left behind with the old file at each rename, and a writer
    // waiting on it could be overtaken for ever.
    if (flock(folderFd.Get(), LOCK_EX) != 0)
        return SafeReplaceStatus::kBusy;
    FileDescriptor fileFd(open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
    struct stat fileInfo{};
    if (fileFd.Get() < 0) {
        const int error = errno;
        if (error != ENOENT)
            return IsPermissionError(error) ? SafeReplaceStatus::kReadOnly : SafeReplaceStatus::kNotFound;
        if (!options.createMissing)
            return SafeReplaceStatus::kNotFound;
    } else {
        if (fstat(fileFd.Get(), &fileInfo) != 0 || !S_ISREG(fileInfo.st_mode))
            return SafeReplaceStatus::kNotFound;
        if (HasNoWriteBits(fileInfo))
            return SafeReplaceStatus::kReadOnly;
    }
    const bool isNew = fileFd.Get() < 0;

    std::vector<std::uint8_t> original;
    if (!isNew && !ReadAll(fileFd.Get(), original))
        return SafeReplaceStatus::kNotFound;
    std::vector<std::uint8_t> replacement;
    if (!transform(original, replacement))
        return SafeReplaceStatus::kTransformFailed;

    std::string tempPath = folder + "/." + NameOf(target) + ".XXXXXX.tmp";
    FileDescriptor tempFd(mkostemps(tempPath.data(), 4, O_CLOEXEC));
    if (tempFd.Get() < 0)
        return IsPermissionError(errno) ? SafeReplaceStatus::kReadOnly : SafeReplaceStatus::kWriteFailed;
    auto fail = [&](SafeReplaceStatus status) {
        tempFd.Reset();
        unlink(tempPath.c_str());
        return status;
    };

    if (isNew) {
        const mode_t mask = umask(0);
        umask(mask);
        fchmod(tempFd.Get(), 0666 & ~mask);
    } else {
        // Keeping the owner needs privileges the process may not have; the
        // permission bits are always kept.
        [[maybe_unused]] const int owned = fchown(tempFd.Get(), fileInfo.st_uid, fileInfo.st_gid);
        if (fchmod(tempFd.Get(), fileInfo.st_mode & 07777) != 0)
            return fail(SafeReplaceStatus::kWriteFailed);
    }
    if (!WriteAll(tempFd.Get(), replacement) || fsync(tempFd.Get()) != 0)
        return fail(SafeReplaceStatus::kWriteFailed);

    std::vector<std::uint8_t> written;
    if (!ReadAll(tempFd.Get(), written) || written != replacement || !check(original, written))
        return fail(SafeReplaceStatus::kVerifyFailed);
    tempFd.Reset();

    if (rename(tempPath.c_str(), target.c_str()) != 0)
        return fail(SafeReplaceStatus::kRenameFailed);
    fsync(folderFd.Get());
    return SafeReplaceStatus::kOk;
}
