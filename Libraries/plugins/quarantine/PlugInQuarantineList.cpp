#include "plugins/quarantine/PlugInQuarantineList.h"

#include <algorithm>

namespace {

std::vector<std::wstring> WithoutEmpty(std::vector<std::wstring> files)
{
    files.erase(std::remove(files.begin(), files.end(), std::wstring()), files.end());
    return files;
}

}  // namespace

PlugInQuarantineList::PlugInQuarantineList(const SettingsReader& reader)
    : settings_(reader)
{
    quarantinedFiles_.reserve(32);
    if (reader.readEnable)
        enable_ = reader.readEnable().value_or(1);
    if (reader.readQuarantinedFiles)
        quarantinedFiles_ = WithoutEmpty(reader.readQuarantinedFiles());
}

void PlugInQuarantineList::Reload()
{
    std::lock_guard<std::mutex> guard(lock_);
    quarantinedFiles_.clear();
    if (settings_.readQuarantinedFiles)
        quarantinedFiles_ = WithoutEmpty(settings_.readQuarantinedFiles());
}

bool PlugInQuarantineList::RemoveFile(std::size_t index)
{
    std::lock_guard<std::mutex> guard(lock_);
    if (index >= quarantinedFiles_.size())
        return false;
    quarantinedFiles_.erase(quarantinedFiles_.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

void PlugInQuarantineList::Save(bool enable)
{
    std::lock_guard<std::mutex> guard(lock_);
    enable_ = enable ? 1 : 0;
    if (settings_.writeQuarantinedFiles)
        settings_.writeQuarantinedFiles(quarantinedFiles_);
    if (settings_.writeEnable)
        settings_.writeEnable(enable_);
}

bool PlugInQuarantineList::IsEnabled() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return enable_ != 0;
}

std::vector<std::wstring> PlugInQuarantineList::QuarantinedFiles() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return quarantinedFiles_;
}

// Memory sources carry a name, not a path; only paths are quarantined.
bool PlugInQuarantineList::IsFilePath(const std::wstring& path)
{
    return path.find(L'/') != std::wstring::npos;
}

bool PlugInQuarantineList::IsQuarantined(const std::wstring& path) const
{
    std::lock_guard<std::mutex> guard(lock_);
    if (enable_ == 0 || !IsFilePath(path))
        return false;
    return std::find(quarantinedFiles_.begin(), quarantinedFiles_.end(), path) != quarantinedFiles_.end();
}

void PlugInQuarantineList::RegisterOpenImage(const void* module, std::uint64_t handle, const std::wstring& path)
{
    std::lock_guard<std::mutex> guard(lock_);
    if (handle != 0 && IsFilePath(path))
        openImages_.emplace(std::make_pair(module, handle), path);
}

void PlugInQuarantineList::ForgetOpenImage(const void* module, std::uint64_t handle)
{
    std::lock_guard<std::mutex> guard(lock_);
    openImages_.erase(std::make_pair(module, handle));
}

bool PlugInQuarantineList::Quarantine(const std::wstring& path, bool silent)
{
    std::unique_lock<std::mutex> guard(lock_);
    if (enable_ == 0 || path.empty())
        return false;
    if (!silent) {
        const std::wstring fileName = path.substr(path.find_last_of(L'/') + 1);
        // The question is modal; the list stays usable by other threads.
        guard.unlock();
        const bool agreed = settings_.askToQuarantine && settings_.askToQuarantine(fileName);
        guard.lock();
        if (!agreed)
            return false;
    }
    if (settings_.readQuarantinedFiles)
        quarantinedFiles_ = WithoutEmpty(settings_.readQuarantinedFiles());
    if (std::find(quarantinedFiles_.begin(), quarantinedFiles_.end(), path) == quarantinedFiles_.end())
        quarantinedFiles_.push_back(path);
    // A failed write keeps the table in memory as changed; nothing is shown.
    if (settings_.writeQuarantinedFiles)
        settings_.writeQuarantinedFiles(quarantinedFiles_);
    return true;
}

bool PlugInQuarantineList::QuarantineByHandle(const void* module, std::uint64_t handle, bool silent)
{
    std::wstring path;
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (enable_ == 0 || handle == 0)
            return false;
        const auto found = openImages_.find(std::make_pair(module, handle));
        if (found == openImages_.end())
            return false;
        path = found->second;
    }
    return Quarantine(path, silent);
}
