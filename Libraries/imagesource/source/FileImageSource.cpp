#include "imagesource/source/FileImageSource.h"

#include "platform/CodePages.h"

#include <algorithm>
#include <atomic>
#include <cwctype>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<FileImageSource::ShortcutReader> g_shortcutReader{nullptr};

bool HasShortcutExtension(const std::wstring& path)
{
    if (path.size() < 4)
        return false;
    std::wstring tail = path.substr(path.size() - 4);
    for (auto& c : tail)
        c = static_cast<wchar_t>(std::towlower(c));
    return tail == L".lnk";
}

std::uint64_t PageSize()
{
    const long size = sysconf(_SC_PAGESIZE);
    return size > 0 ? static_cast<std::uint64_t>(size) : 4096;
}

}  // namespace

void FileImageSource::SetShortcutReader(ShortcutReader reader)
{
    g_shortcutReader.store(reader);
}

FileImageSource::FileImageSource(const std::wstring& path, std::uint32_t offset, std::uint32_t size)
    : path_(path), offset_(offset), requestedSize_(size)
{
}

FileImageSource::~FileImageSource()
{
    Close();
}

void FileImageSource::FollowShortcut()
{
    const ShortcutReader reader = g_shortcutReader.load();
    std::wstring target;
    if (reader && HasShortcutExtension(path_) && reader(path_, target) && !target.empty())
        path_ = target;
}

int FileImageSource::Open()
{
    if (file_ >= 0)
        Close();
    FollowShortcut();
    file_ = ::open(WideToUtf8(path_).c_str(), O_RDONLY | O_CLOEXEC);
    if (file_ < 0)
        return 0;
    struct stat info {};
    if (::fstat(file_, &info) != 0 || !S_ISREG(info.st_mode) || !MapView(static_cast<std::uint64_t>(info.st_size))) {
        Close();
        return 0;
    }
    return 1;
}

void* FileImageSource::TryMap(std::uint64_t length)
{
    const std::uint64_t slack = offset_ % PageSize();
    void* view = ::mmap(nullptr, length + slack, PROT_READ, MAP_SHARED, file_, static_cast<off_t>(offset_ - slack));
    if (view == MAP_FAILED)
        return nullptr;
    mapping_ = view;
    mappedLength_ = length + slack;
    data_ = static_cast<const std::uint8_t*>(view) + slack;
    return view;
}

// The view never reaches past the end of the file (reading there would
// fault), so a requested size beyond the end is cut to what the file holds.
bool FileImageSource::MapView(std::uint64_t fileSize)
{
    const std::uint64_t low = fileSize & 0xFFFFFFFFu;
    if (offset_ > low)
        return false;
    const std::uint64_t remaining = low - offset_;
    std::uint64_t length = requestedSize_ ? std::min<std::uint64_t>(requestedSize_, remaining) : remaining;
    if (length == 0)
        return false;
    if (TryMap(length)) {
        if (length >= 2 && data_[0] == 'I' && data_[1] == 'I')
            littleEndian_ = 1;
        else if (length >= 2 && data_[0] == 'M' && data_[1] == 'M')
            littleEndian_ = 0;
    } else {
        length = remaining;
        while (length >= kRetryStep && !TryMap(length))
            length -= kRetryStep;
        if (!mapping_)
            return false;
    }
    size_ = static_cast<std::uint32_t>(length);
    available_ = size_;
    return true;
}

void FileImageSource::Close()
{
    if (mapping_)
        ::munmap(mapping_, mappedLength_);
    mapping_ = nullptr;
    mappedLength_ = 0;
    if (file_ >= 0)
        ::close(file_);
    file_ = -1;
    data_ = nullptr;
    size_ = 0;
    available_ = 0;
}

const wchar_t* FileImageSource::GetPath(int* nameOnly)
{
    if (nameOnly)
        *nameOnly = 0;
    return path_.c_str();
}

void FileImageSource::SetPath(const wchar_t* path)
{
    path_ = path ? path : L"";
}
