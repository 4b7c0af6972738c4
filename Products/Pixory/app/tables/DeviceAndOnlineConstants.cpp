#include "app/tables/DeviceAndOnlineConstants.h"

#include <mutex>

namespace {

std::mutex& ClientNameLock()
{
    static std::mutex lock;
    return lock;
}

std::wstring& ClientName()
{
    static std::wstring name = L"PixoryNimboClient";
    return name;
}

} // namespace

std::wstring OnlineClientName()
{
    std::lock_guard<std::mutex> guard(ClientNameLock());
    return ClientName();
}

void SetOnlineClientName(const std::wstring& name)
{
    std::lock_guard<std::mutex> guard(ClientNameLock());
    ClientName() = name;
}
