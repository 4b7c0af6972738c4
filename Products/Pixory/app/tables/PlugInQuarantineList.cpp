#include "app/tables/PlugInQuarantineList.h"

PlugInQuarantineList::PlugInQuarantineList(const SettingsReader& reader)
{
    quarantinedFiles_.reserve(32);
    if (reader.readEnable)
        enable_ = reader.readEnable().value_or(1);
    if (reader.readQuarantinedFiles) {
        for (std::wstring& file : reader.readQuarantinedFiles())
            if (!file.empty())
                quarantinedFiles_.push_back(std::move(file));
    }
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
