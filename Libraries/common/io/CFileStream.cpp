#include "common/io/CFileStream.h"

#include "platform/CodePages.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Opens the file with the access and sharing of the mode: readers share with
// readers, writers share with nobody. The sharing is kept with advisory locks,
// which every stream of the program honours.
int OpenForMode(const std::string& path, DWORD mode)
{
    int flags = O_CLOEXEC;
    switch (mode) {
    case CFileStream::ModeRead:
        flags |= O_RDONLY;
        break;
    case CFileStream::ModeWrite:
    case CFileStream::ModeAppend:
        flags |= O_WRONLY | O_CREAT;
        break;
    default:
        return -1;
    }
    int fd;
    do {
        fd = ::open(path.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    const int share = mode == CFileStream::ModeRead ? LOCK_SH : LOCK_EX;
    if (::flock(fd, share | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    // Emptying and seeking happen only once the file is ours.
    if ((mode == CFileStream::ModeWrite && ::ftruncate(fd, 0) != 0) ||
        (mode == CFileStream::ModeAppend && ::lseek(fd, 0, SEEK_END) < 0)) {
        ::close(fd);
        return -1;
    }
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    return fd;
}

}  // namespace

CFileStream::~CFileStream()
{
    Close();
}

BOOL CFileStream::Open(const wchar_t* path, DWORD mode)
{
    Close();
    m_path.Assign(path);
    m_mode = mode;
    m_bytesRead = 0;
    m_bytesWritten = 0;
    if (path == nullptr || *path == L'\0') {
        return 0;
    }
    m_handle = OpenForMode(WideToUtf8(path), mode);
    return IsOpen() ? 1 : 0;
}

DWORD CFileStream::Read(void* buffer, DWORD size)
{
    if (!IsOpen() || m_mode != ModeRead || buffer == nullptr || size == 0) {
        return 0;
    }
    ssize_t got;
    do {
        got = ::read(m_handle, buffer, size);
    } while (got < 0 && errno == EINTR);
    m_lastResult = got >= 0 ? 1 : 0;
    m_bytesRead = got > 0 ? static_cast<DWORD>(got) : 0;
    return m_bytesRead;
}

DWORD CFileStream::Write(const void* buffer, DWORD size)
{
    if (!IsOpen() || (m_mode != ModeWrite && m_mode != ModeAppend) || buffer == nullptr ||
        size == 0) {
        return 0;
    }
    // A write completes or fails as a whole, as on the original platform.
    const auto* bytes = static_cast<const char*>(buffer);
    DWORD written = 0;
    while (written < size) {
        const ssize_t put = ::write(m_handle, bytes + written, size - written);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            m_lastResult = 0;
            m_bytesWritten = written;
            return 0;
        }
        written += static_cast<DWORD>(put);
    }
    m_lastResult = 1;
    m_bytesWritten = written;
    return written;
}

DWORD CFileStream::GetSize() const
{
    struct stat info {};
    if (!IsOpen() || ::fstat(m_handle, &info) != 0) {
        return 0;
    }
    return static_cast<DWORD>(static_cast<ULONGLONG>(info.st_size) & 0xFFFFFFFFu);
}

BOOL CFileStream::Close()
{
    if (IsOpen()) {
        ::close(m_handle);
        m_handle = -1;
    }
    m_path.Assign(nullptr);
    m_mode = ModeRead;
    m_bytesRead = 0;
    m_bytesWritten = 0;
    m_lastResult = 0;
    return 1;
}
