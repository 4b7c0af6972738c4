#include "framework/user/HandleTable.h"
#include "framework/user/WindowEntry.h"

namespace {

HandleTable<WindowEntry>& Table()
{
    static HandleTable<WindowEntry> table;
    return table;
}

std::uint64_t Key(HWND hwnd) { return reinterpret_cast<std::uint64_t>(hwnd); }
HWND FromKey(std::uint64_t key) { return reinterpret_cast<HWND>(key); }

} // namespace

namespace WindowTable {

HWND Add(std::shared_ptr<WindowEntry> entry)
{
    auto* raw = entry.get();
    HWND hwnd = FromKey(Table().Add(std::move(entry)));
    raw->hwnd = hwnd;
    return hwnd;
}

std::shared_ptr<WindowEntry> Find(HWND hwnd) { return hwnd ? Table().Find(Key(hwnd)) : nullptr; }

std::shared_ptr<WindowEntry> Remove(HWND hwnd) { return Table().Remove(Key(hwnd)); }

std::vector<HWND> All()
{
    std::vector<HWND> out;
    for (auto key : Table().Handles())
        out.push_back(FromKey(key));
    return out;
}

} // namespace WindowTable
