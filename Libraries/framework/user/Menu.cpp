#include "framework/user/Menu.h"

#include "framework/gdi/Drawing.h"
#include "framework/res/Resources.h"
#include "framework/user/HandleTable.h"
#include "framework/user/Hooks.h"
#include "framework/user/MessageLoop.h"
#include "framework/user/Messaging.h"
#include "framework/user/SystemColors.h"
#include "framework/user/Window.h"
#include "framework/user/WindowClass.h"
#include "platform/CodePages.h"

#include <algorithm>
#include <cwctype>
#include <vector>

namespace {

struct MenuItem {
    UINT type = MF_STRING;  // MF_SEPARATOR, MF_OWNERDRAW, MFT_RADIOCHECK, breaks
    UINT state = 0;         // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_DEFAULT, MF_HILITE
    UINT_PTR id = 0;
    HMENU submenu = nullptr;
    std::wstring text;
    ULONG_PTR data = 0;
};

struct MenuObject {
    bool popup = false;
    std::vector<MenuItem> items;
};

HandleTable<MenuObject>& Menus()
{
    static HandleTable<MenuObject> menus;
    return menus;
}

std::shared_ptr<MenuObject> Find(HMENU menu)
{
    return menu ? Menus().Find(reinterpret_cast<std::uint64_t>(menu)) : nullptr;
}

HMENU NewMenu(bool popup)
{
    auto m = std::make_shared<MenuObject>();
    m->popup = popup;
    return reinterpret_cast<HMENU>(Menus().Add(std::move(m)));
}

// The item `item` names, by position or (searching submenus) by command.
MenuItem* Locate(HMENU menu, UINT item, UINT flags, std::shared_ptr<MenuObject>* holder = nullptr)
{
    auto m = Find(menu);
    if (!m)
        return nullptr;
    if (flags & MF_BYPOSITION) {
        if (item >= m->items.size())
            return nullptr;
        if (holder)
            *holder = m;
        return &m->items[item];
    }
    for (MenuItem& i : m->items) {
        if (!i.submenu && i.id == item && !(i.type & MF_SEPARATOR)) {
            if (holder)
                *holder = m;
            return &i;
        }
        if (i.submenu)
            if (MenuItem* inner = Locate(i.submenu, item, flags, holder))
                return inner;
    }
    // A popup item can also be named by its submenu handle.
    for (MenuItem& i : m->items)
        if (i.submenu && reinterpret_cast<UINT_PTR>(i.submenu) == item) {
            if (holder)
                *holder = m;
            return &i;
        }
    return nullptr;
}

MenuItem ItemOf(UINT flags, UINT_PTR idOrSubmenu, LPCWSTR text)
{
    MenuItem item;
    item.type = flags & (MF_SEPARATOR | MF_OWNERDRAW | MF_MENUBREAK | MF_MENUBARBREAK | MF_RIGHTJUSTIFY | MFT_RADIOCHECK | MF_BITMAP);
    item.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_DEFAULT | MF_HILITE);
    if (flags & MF_POPUP)
        item.submenu = reinterpret_cast<HMENU>(idOrSubmenu);
    else
        item.id = idOrSubmenu;
    if (flags & MF_OWNERDRAW)
        item.data = reinterpret_cast<ULONG_PTR>(text);
    else if (text && !(flags & (MF_SEPARATOR | MF_BITMAP)))
        item.text = text;
    return item;
}

void DestroyTree(HMENU menu)
{
    auto m = Find(menu);
    if (!m)
        return;
    // Gone from the table first, so a menu that lists itself somewhere below
    // ends the walk instead of recursing forever.
    Menus().Remove(reinterpret_cast<std::uint64_t>(menu));
    for (const MenuItem& i : m->items)
        DestroyTree(i.submenu);
}

} // namespace

HMENU CreateMenu() { return NewMenu(false); }
HMENU CreatePopupMenu() { return NewMenu(true); }
BOOL IsMenu(HMENU menu) { return Find(menu) ? TRUE : FALSE; }

BOOL DestroyMenu(HMENU menu)
{
    if (!Find(menu))
        return FALSE;
    DestroyTree(menu);
    return TRUE;
}

BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubmenu, LPCWSTR text)
{
    auto m = Find(menu);
    if (!m || ((flags & MF_POPUP) && !Find(reinterpret_cast<HMENU>(idOrSubmenu))))
        return FALSE;
    size_t at = m->items.size();
    if (flags & MF_BYPOSITION) {
        if (position != static_cast<UINT>(-1))
            at = std::min<size_t>(position, m->items.size());
    } else {
        std::shared_ptr<MenuObject> holder;
        MenuItem* before = Locate(menu, position, MF_BYCOMMAND, &holder);
        if (!before)
            return FALSE;
        m = holder;
        at = static_cast<size_t>(before - m->items.data());
    }
    m->items.insert(m->items.begin() + static_cast<long>(at), ItemOf(flags, idOrSubmenu, text));
    return TRUE;
}

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrSubmenu, LPCWSTR text)
{
    return InsertMenuW(menu, static_cast<UINT>(-1), (flags & ~MF_BYCOMMAND) | MF_BYPOSITION, idOrSubmenu, text);
}

BOOL ModifyMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubmenu, LPCWSTR text)
{
    MenuItem* item = Locate(menu, position, flags);
    if (!item)
        return FALSE;
    const HMENU old = item->submenu;
    *item = ItemOf(flags, idOrSubmenu, text);
    // A submenu the item no longer opens is destroyed with it.
    if (old && old != item->submenu)
        DestroyTree(old);
    return TRUE;
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags)
{
    std::shared_ptr<MenuObject> holder;
    MenuItem* item = Locate(menu, position, flags, &holder);
    if (!item)
        return FALSE;
    holder->items.erase(holder->items.begin() + (item - holder->items.data()));
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags)
{
    std::shared_ptr<MenuObject> holder;
    MenuItem* item = Locate(menu, position, flags, &holder);
    if (!item)
        return FALSE;
    HMENU sub = item->submenu;
    holder->items.erase(holder->items.begin() + (item - holder->items.data()));
    DestroyTree(sub);
    return TRUE;
}

int GetMenuItemCount(HMENU menu)
{
    auto m = Find(menu);
    return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position)
{
    auto m = Find(menu);
    if (!m || position < 0 || position >= static_cast<int>(m->items.size()))
        return static_cast<UINT>(-1);
    const MenuItem& i = m->items[static_cast<size_t>(position)];
    return i.submenu ? static_cast<UINT>(-1) : static_cast<UINT>(i.id);
}

HMENU GetSubMenu(HMENU menu, int position)
{
    auto m = Find(menu);
    if (!m || position < 0 || position >= static_cast<int>(m->items.size()))
        return nullptr;
    return m->items[static_cast<size_t>(position)].submenu;
}

int GetMenuStringW(HMENU menu, UINT item, LPWSTR buffer, int capacity, UINT flags)
{
    MenuItem* i = Locate(menu, item, flags);
    if (!i)
        return 0;
    if (!buffer || capacity <= 0)
        return static_cast<int>(i->text.size());
    const int n = std::min<int>(static_cast<int>(i->text.size()), capacity - 1);
    std::copy_n(i->text.begin(), n, buffer);
    buffer[n] = L'\0';
    return n;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check)
{
    MenuItem* i = Locate(menu, item, check);
    if (!i)
        return static_cast<DWORD>(-1);
    const DWORD old = i->state & MF_CHECKED;
    i->state = (i->state & ~MF_CHECKED) | (check & MF_CHECKED);
    return old;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable)
{
    MenuItem* i = Locate(menu, item, enable);
    if (!i)
        return -1;
    const BOOL old = static_cast<BOOL>(i->state & (MF_GRAYED | MF_DISABLED));
    i->state = (i->state & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return old;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags)
{
    MenuItem* i = Locate(menu, item, flags);
    if (!i)
        return static_cast<UINT>(-1);
    UINT state = i->state | i->type;
    if (i->submenu)
        state = (state & 0xFF) | MF_POPUP | (static_cast<UINT>(GetMenuItemCount(i->submenu)) << 8);
    return state;
}

BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags)
{
    // The range may reach the top of UINT (count - 1 of an empty menu): the
    // loop runs over the items there are, never over the numbers.
    if (flags & MF_BYPOSITION) {
        const int count = GetMenuItemCount(menu);
        if (count <= 0 || first >= static_cast<UINT>(count))
            return FALSE;
        last = std::min<UINT>(last, static_cast<UINT>(count - 1));
    }
    bool found = false;
    auto mark = [&](UINT k) {
        MenuItem* i = Locate(menu, k, flags);
        if (!i)
            return;
        found = found || k == check;
        if (k == check) {
            i->state |= MF_CHECKED;
            i->type |= MFT_RADIOCHECK;
        } else {
            i->state &= ~MF_CHECKED;
        }
    };
    if (flags & MF_BYPOSITION) {
        for (UINT k = first; k <= last; ++k)
            mark(k);
        return found ? TRUE : FALSE;
    }
    // By command: the commands in the range that the menu holds.
    std::vector<UINT> commands;
    std::vector<HMENU> pending{menu}, seen;
    while (!pending.empty()) {
        const HMENU next = pending.back();
        pending.pop_back();
        auto m = Find(next);
        if (!m || std::find(seen.begin(), seen.end(), next) != seen.end())
            continue;
        seen.push_back(next);
        for (const MenuItem& i : m->items) {
            if (i.submenu)
                pending.push_back(i.submenu);
            else if (i.id >= first && i.id <= last)
                commands.push_back(static_cast<UINT>(i.id));
        }
    }
    std::sort(commands.begin(), commands.end());
    commands.erase(std::unique(commands.begin(), commands.end()), commands.end());
    for (UINT k : commands)
        mark(k);
    return found ? TRUE : FALSE;
}

BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition)
{
    auto m = Find(menu);
    if (!m)
        return FALSE;
    for (MenuItem& i : m->items)
        i.state &= ~MF_DEFAULT;
    if (item == static_cast<UINT>(-1))
        return TRUE;
    MenuItem* i = Locate(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
    if (!i)
        return FALSE;
    i->state |= MF_DEFAULT;
    return TRUE;
}

BOOL GetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOW* info)
{
    MenuItem* i = Locate(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
    if (!i || !info || info->cbSize != sizeof(MENUITEMINFOW))
        return FALSE;
    if (info->fMask & MIIM_FTYPE)
        info->fType = i->type;
    if (info->fMask & MIIM_STATE)
        info->fState = i->state;
    if (info->fMask & MIIM_ID)
        info->wID = static_cast<UINT>(i->id);
    if (info->fMask & MIIM_SUBMENU)
        info->hSubMenu = i->submenu;
    if (info->fMask & MIIM_DATA)
        info->dwItemData = i->data;
    if (info->fMask & MIIM_STRING) {
        if (info->dwTypeData && info->cch > 0) {
            const size_t n = std::min<size_t>(i->text.size(), info->cch - 1);
            std::copy_n(i->text.begin(), n, info->dwTypeData);
            info->dwTypeData[n] = L'\0';
        }
        info->cch = static_cast<UINT>(i->text.size());
    }
    return TRUE;
}

namespace {
void ApplyItemInfo(MenuItem* i, const MENUITEMINFOW* info)
{
    if (info->fMask & MIIM_FTYPE)
        i->type = info->fType;
    if (info->fMask & MIIM_STATE)
        i->state = info->fState;
    if (info->fMask & MIIM_ID)
        i->id = info->wID;
    if (info->fMask & MIIM_SUBMENU)
        i->submenu = info->hSubMenu;
    if (info->fMask & MIIM_DATA)
        i->data = info->dwItemData;
    if ((info->fMask & MIIM_STRING) && info->dwTypeData)
        i->text = info->dwTypeData;
}
} // namespace

BOOL SetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info)
{
    MenuItem* i = Locate(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
    if (!i || !info || info->cbSize != sizeof(MENUITEMINFOW))
        return FALSE;
    ApplyItemInfo(i, info);
    return TRUE;
}

BOOL InsertMenuItemW(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info)
{
    if (!info || info->cbSize != sizeof(MENUITEMINFOW))
        return FALSE;
    auto m = Find(menu);
    if (!m)
        return FALSE;
    size_t at = m->items.size();
    if (byPosition) {
        at = std::min<size_t>(item, m->items.size()); // past the end appends
    } else {
        // Before the named item, in whichever submenu holds it.
        std::shared_ptr<MenuObject> holder;
        MenuItem* before = Locate(menu, item, MF_BYCOMMAND, &holder);
        if (!before)
            return FALSE;
        m = holder;
        at = static_cast<size_t>(before - m->items.data());
    }
    MenuItem fresh;
    ApplyItemInfo(&fresh, info);
    m->items.insert(m->items.begin() + static_cast<long>(at), std::move(fresh));
    return TRUE;
}

namespace {
WORD WordAt(const BYTE* data, size_t at) { return static_cast<WORD>(data[at] | (data[at + 1] << 8)); }
DWORD DwordAt(const BYTE* data, size_t at) { return static_cast<DWORD>(WordAt(data, at) | (WordAt(data, at + 2) << 16)); }

// Reads a zero-terminated UTF-16LE text; false when it runs past the end.
bool ReadText(const BYTE* data, size_t size, size_t& at, std::wstring& text)
{
    std::u16string units;
    for (;;) {
        if (at + 2 > size)
            return false;
        const auto unit = static_cast<char16_t>(WordAt(data, at));
        at += 2;
        if (!unit)
            break;
        units.push_back(unit);
    }
    text = Utf16ToWide(units);
    return true;
}

// Reads one level of a standard menu template; false on a malformed one.
bool ReadLevel(const BYTE* data, size_t size, size_t& at, HMENU menu, int depth)
{
    if (depth > 16)
        return false;
    for (;;) {
        if (at + 2 > size)
            return false;
        const WORD flags = WordAt(data, at);
        at += 2;
        WORD id = 0;
        if (!(flags & MF_POPUP)) {
            if (at + 2 > size)
                return false;
            id = WordAt(data, at);
            at += 2;
        }
        std::wstring wide;
        if (!ReadText(data, size, at, wide))
            return false;
        const UINT itemFlags = (flags & ~(0x80u | MF_POPUP)) | ((flags & MF_POPUP) ? MF_POPUP : 0u) |
                               (wide.empty() && !(flags & MF_POPUP) && id == 0 ? MF_SEPARATOR : 0u);
        // An owner-drawn item's text argument is its item data; a pointer to
        // this loop's text would dangle, so such an item keeps its text as
        // text and starts with no data.
        const bool ownerDrawn = itemFlags & MF_OWNERDRAW;
        const LPCWSTR text = ownerDrawn ? nullptr : wide.c_str();
        if (flags & MF_POPUP) {
            HMENU sub = CreatePopupMenu();
            if (!ReadLevel(data, size, at, sub, depth + 1)) {
                DestroyMenu(sub);
                return false;
            }
            AppendMenuW(menu, itemFlags, reinterpret_cast<UINT_PTR>(sub), text);
        } else {
            AppendMenuW(menu, itemFlags, id, text);
        }
        if (ownerDrawn && !wide.empty()) {
            MENUITEMINFOW info{};
            info.cbSize = sizeof info;
            info.fMask = MIIM_STRING;
            info.dwTypeData = wide.data();
            SetMenuItemInfoW(menu, static_cast<UINT>(GetMenuItemCount(menu) - 1), TRUE, &info);
        }
        if (flags & 0x80) // the last item of this level
            return true;
    }
}

// Reads one level of an extended menu template: type, state, id and a
// resource-info word per item, the text, DWORD alignment, and a help id
// before each submenu's items.
bool ReadExtendedLevel(const BYTE* data, size_t size, size_t& at, HMENU menu, int depth)
{
    if (depth > 16)
        return false;
    for (;;) {
        if (at + 14 > size)
            return false;
        const DWORD type = DwordAt(data, at);
        const DWORD state = DwordAt(data, at + 4);
        const DWORD id = DwordAt(data, at + 8);
        const WORD resInfo = WordAt(data, at + 12);
        at += 14;
        std::wstring wide;
        if (!ReadText(data, size, at, wide))
            return false;
        at = (at + 3) & ~size_t{3};
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING;
        info.fType = type & (MFT_SEPARATOR | MFT_OWNERDRAW | MFT_RADIOCHECK | MF_MENUBREAK | MF_MENUBARBREAK | MF_RIGHTJUSTIFY);
        info.fState = state & (MFS_GRAYED | MFS_CHECKED | MFS_DEFAULT | MF_HILITE);
        info.wID = id;
        info.dwTypeData = wide.data();
        HMENU sub = nullptr;
        if (resInfo & 0x01) {
            if (at + 4 > size)
                return false;
            at += 4; // the submenu's help id
            sub = CreatePopupMenu();
            if (!ReadExtendedLevel(data, size, at, sub, depth + 1)) {
                DestroyMenu(sub);
                return false;
            }
            info.fMask |= MIIM_SUBMENU;
            info.hSubMenu = sub;
        }
        InsertMenuItemW(menu, static_cast<UINT>(GetMenuItemCount(menu)), TRUE, &info);
        if (resInfo & 0x80) // the last item of this level
            return true;
    }
}
} // namespace

HMENU LoadMenuFromTemplate(const void* data, size_t size)
{
    const auto* bytes = static_cast<const BYTE*>(data);
    if (!bytes || size < 4)
        return nullptr;
    const WORD version = static_cast<WORD>(bytes[0] | (bytes[1] << 8));
    const WORD offset = static_cast<WORD>(bytes[2] | (bytes[3] << 8));
    if (version > 1)
        return nullptr;
    size_t at = 4 + offset;
    HMENU menu = CreateMenu();
    if (at >= size)
        return menu;
    const bool read = version == 1 ? ReadExtendedLevel(bytes, size, at, menu, 0) : ReadLevel(bytes, size, at, menu, 0);
    if (!read) {
        DestroyMenu(menu);
        return nullptr;
    }
    return menu;
}

HMENU LoadMenuIndirectW(const void* menuTemplate) { return LoadMenuFromTemplate(menuTemplate, 1u << 20); }

HMENU LoadMenuW(HINSTANCE module, LPCWSTR name)
{
    ResourceBytes bytes = FindResourceBytes(module, name, RT_MENU);
    return bytes ? LoadMenuFromTemplate(bytes.data, bytes.size) : nullptr;
}
