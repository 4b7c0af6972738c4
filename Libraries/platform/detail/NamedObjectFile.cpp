#include "platform/detail/NamedObjectFile.h"

#include "platform/CodePages.h"
#include "platform/LastError.h"
#include "platform/UserFolders.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cwchar>

namespace zvk::platform::detail {

namespace {

constexpr std::uint32_t kStateMagic = 0x4E4F4246;  // "FBON"
constexpr std::size_t kMaxStemLength = 180;

std::string SyncFolder()
{
    std::filesystem::path runtime = RuntimeFolder();
    if (runtime.empty())
        return {};
    std::string folder = (runtime / "sync").string();
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return {};
    struct stat info {};
    if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid())
        return {};
    return folder;
}

// Holds the guard file's exclusive lock for its life.
class GuardLock {
public:
    explicit GuardLock(const std::string& folder)
    {
        const std::string path = folder + "/.guard";
        m_fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (m_fd < 0)
            return;
        while (flock(m_fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                close(m_fd);
                m_fd = -1;
                return;
            }
        }
    }
    ~GuardLock()
    {
        if (m_fd >= 0)
            close(m_fd);  // drops the lock
    }
    GuardLock(const GuardLock&) = delete;
    GuardLock& operator=(const GuardLock&) = delete;
    bool Held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

bool LockFile(int fd, int operation)
{
    while (flock(fd, operation) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

std::uint64_t Fnv1a(const std::string& text)
{
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::atomic_ref<std::int32_t> ValueRef(SharedState* state)
{
    return std::atomic_ref<std::int32_t>(state->value);
}

}  // namespace

std::string NamedObjectStem(const wchar_t* name)
{
    if (!name)
        return {};
    if (std::wcsncmp(name, L"Global\\", 7) == 0)
        name += 7;
    else if (std::wcsncmp(name, L"Local\\", 6) == 0)
        name += 6;
    const std::string utf8 = WideToUtf8(name);
    if (utf8.empty())
        return {};
    std::string stem = "n_";
    for (unsigned char c : utf8) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '_' || c == '-';
        if (plain) {
            stem += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            stem += escaped;
        }
    }
    if (stem.size() > kMaxStemLength) {
        char hash[20];
        std::snprintf(hash, sizeof hash, "~%016llx", static_cast<unsigned long long>(Fnv1a(utf8)));
        stem = stem.substr(0, 120) + hash;
    }
    return stem;
}

NamedObjectFile::Result NamedObjectFile::Open(const std::string& stem, ObjectKind kind, Mode mode,
                                              const SharedState& initial, bool ownNewMutex)
{
    Result result;
    const std::string folder = SyncFolder();
    if (folder.empty()) {
        result.error = ERROR_ACCESS_DENIED;
        return result;
    }
    GuardLock guard(folder);
    if (!guard.Held()) {
        result.error = ERROR_ACCESS_DENIED;
        return result;
    }
    std::unique_ptr<NamedObjectFile> file(new NamedObjectFile);
    file->m_objectPath = folder + "/" + stem + ".obj";
    file->m_ownerPath = folder + "/" + stem + ".own";

    const int flags = O_RDWR | O_NOFOLLOW | O_CLOEXEC | (mode == Mode::CreateOrOpen ? O_CREAT : 0);
    file->m_objectFd = open(file->m_objectPath.c_str(), flags, 0600);
    if (file->m_objectFd < 0) {
        result.error = errno == ENOENT ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED;
        return result;
    }
    // Nobody holding it means that nobody has the object open: it is new
    // (or left behind by processes that are gone).
    const bool isNew = flock(file->m_objectFd, LOCK_EX | LOCK_NB) == 0;
    if (isNew && mode == Mode::OpenExisting) {
        unlink(file->m_objectPath.c_str());
        unlink(file->m_ownerPath.c_str());
        result.error = ERROR_FILE_NOT_FOUND;
        return result;  // the destructor closes the file without touching the paths again
    }
    if (isNew && (ftruncate(file->m_objectFd, 0) != 0 || ftruncate(file->m_objectFd, sizeof(SharedState)) != 0)) {
        result.error = ERROR_ACCESS_DENIED;
        return result;
    }
    struct stat info {};
    if (fstat(file->m_objectFd, &info) != 0 || info.st_size < static_cast<off_t>(sizeof(SharedState))) {
        result.error = ERROR_INVALID_HANDLE;
        return result;
    }
    void* mapped = mmap(nullptr, sizeof(SharedState), PROT_READ | PROT_WRITE, MAP_SHARED, file->m_objectFd, 0);
    if (mapped == MAP_FAILED) {
        result.error = ERROR_NOT_ENOUGH_MEMORY;
        return result;
    }
    file->m_state = static_cast<SharedState*>(mapped);
    if (isNew) {
        *file->m_state = initial;
        file->m_state->kind = static_cast<std::uint32_t>(kind);
        std::atomic_ref<std::uint32_t>(file->m_state->magic).store(kStateMagic);
    } else if (std::atomic_ref<std::uint32_t>(file->m_state->magic).load() != kStateMagic ||
               file->m_state->kind != static_cast<std::uint32_t>(kind)) {
        result.error = ERROR_INVALID_HANDLE;  // the name belongs to an object of another kind
        return result;
    }
    // Turning the exclusive lock into a shared one is safe under the guard.
    if (!LockFile(file->m_objectFd, LOCK_SH)) {
        result.error = ERROR_ACCESS_DENIED;
        return result;
    }
    if (kind == ObjectKind::Mutex) {
        file->m_ownerFd = open(file->m_ownerPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (file->m_ownerFd < 0) {
            result.error = ERROR_ACCESS_DENIED;
            return result;
        }
        if (isNew && ownNewMutex && !file->TryLockOwnership()) {
            result.error = ERROR_ACCESS_DENIED;
            return result;
        }
    }
    result.existed = !isNew;
    result.file = std::move(file);
    return result;
}

NamedObjectFile::~NamedObjectFile()
{
    if (m_state)
        munmap(m_state, sizeof(SharedState));
    if (m_objectFd >= 0 && m_state) {
        // The last process to close the object removes its files.
        const std::string folder = m_objectPath.substr(0, m_objectPath.rfind('/'));
        GuardLock guard(folder);
        if (guard.Held() && flock(m_objectFd, LOCK_EX | LOCK_NB) == 0) {
            unlink(m_objectPath.c_str());
            unlink(m_ownerPath.c_str());
        }
        close(m_objectFd);
    } else if (m_objectFd >= 0) {
        close(m_objectFd);
    }
    if (m_ownerFd >= 0)
        close(m_ownerFd);
}

std::int32_t NamedObjectFile::LoadValue() const
{
    return ValueRef(m_state).load();
}

void NamedObjectFile::StoreValue(std::int32_t value)
{
    ValueRef(m_state).store(value);
}

std::int32_t NamedObjectFile::ExchangeValue(std::int32_t value)
{
    return ValueRef(m_state).exchange(value);
}

bool NamedObjectFile::CompareExchangeValue(std::int32_t& expected, std::int32_t desired)
{
    return ValueRef(m_state).compare_exchange_strong(expected, desired);
}

std::int32_t NamedObjectFile::Limit() const
{
    return m_state->limit;
}

bool NamedObjectFile::TryLockOwnership()
{
    return m_ownerFd >= 0 && flock(m_ownerFd, LOCK_EX | LOCK_NB) == 0;
}

void NamedObjectFile::UnlockOwnership()
{
    if (m_ownerFd >= 0)
        flock(m_ownerFd, LOCK_UN);
}

}  // namespace zvk::platform::detail
