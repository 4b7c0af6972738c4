#include "framework/user/WindowClass.h"

#include <cwctype>
#include <map>
#include <mutex>

namespace {

constexpr ATOM kFirstAtom = 0xC000;

struct ClassTable {
    std::mutex mutex;
    std::map<std::wstring, std::shared_ptr<WindowClass>> byName;
    std::map<ATOM, std::shared_ptr<WindowClass>> byAtom;
    ATOM nextAtom = kFirstAtom;
};

ClassTable& Classes()
{
    static ClassTable table;
    return table;
}

std::wstring Folded(const std::wstring& name)
{
    std::wstring out = name;
    for (auto& ch : out)
        ch = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(ch)));
    return out;
}

std::shared_ptr<WindowClass> FindLocked(ClassTable& table, LPCWSTR nameOrAtom)
{
    if (!nameOrAtom)
        return nullptr;
    if (IS_INTRESOURCE(nameOrAtom)) {
        auto it = table.byAtom.find(static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(nameOrAtom)));
        return it == table.byAtom.end() ? nullptr : it->second;
    }
    auto it = table.byName.find(Folded(nameOrAtom));
    return it == table.byName.end() ? nullptr : it->second;
}

} // namespace

std::shared_ptr<WindowClass> FindWindowClass(LPCWSTR nameOrAtom)
{
    ClassTable& table = Classes();
    std::lock_guard lock(table.mutex);
    return FindLocked(table, nameOrAtom);
}

ATOM RegisterClassExW(const WNDCLASSEXW* d)
{
    if (!d || d->cbSize != sizeof(WNDCLASSEXW) || !d->lpszClassName || IS_INTRESOURCE(d->lpszClassName) ||
        !*d->lpszClassName || !d->lpfnWndProc || d->cbClsExtra < 0 || d->cbWndExtra < 0 || d->cbWndExtra > 40000)
        return 0;
    ClassTable& table = Classes();
    std::lock_guard lock(table.mutex);
    const std::wstring key = Folded(d->lpszClassName);
    if (table.byName.count(key) || table.nextAtom == 0)
        return 0; // already registered
    auto cls = std::make_shared<WindowClass>();
    cls->name = d->lpszClassName;
    cls->atom = table.nextAtom++;
    cls->style = d->style;
    cls->proc = d->lpfnWndProc;
    cls->classExtra = d->cbClsExtra;
    cls->windowExtra = d->cbWndExtra;
    cls->instance = d->hInstance;
    cls->icon = d->hIcon;
    cls->smallIcon = d->hIconSm;
    cls->cursor = d->hCursor;
    cls->background = d->hbrBackground;
    if (d->lpszMenuName) {
        if (IS_INTRESOURCE(d->lpszMenuName))
            cls->menuId = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(d->lpszMenuName));
        else
            cls->menuName = d->lpszMenuName;
    }
    table.byName[key] = cls;
    table.byAtom[cls->atom] = cls;
    return cls->atom;
}

ATOM RegisterClassW(const WNDCLASSW* d)
{
    if (!d)
        return 0;
    WNDCLASSEXW ex{sizeof(WNDCLASSEXW), d->style,         d->lpfnWndProc,  d->cbClsExtra,
                   d->cbWndExtra,       d->hInstance,     d->hIcon,        d->hCursor,
                   d->hbrBackground,    d->lpszMenuName,  d->lpszClassName, nullptr};
    return RegisterClassExW(&ex);
}

BOOL UnregisterClassW(LPCWSTR nameOrAtom, HINSTANCE)
{
    ClassTable& table = Classes();
    std::lock_guard lock(table.mutex);
    auto cls = FindLocked(table, nameOrAtom);
    if (!cls)
        return FALSE;
    // Windows still alive keep their class through their own reference.
    table.byName.erase(Folded(cls->name));
    table.byAtom.erase(cls->atom);
    return TRUE;
}

BOOL GetClassInfoExW(HINSTANCE, LPCWSTR nameOrAtom, WNDCLASSEXW* out)
{
    auto cls = FindWindowClass(nameOrAtom);
    if (!cls || !out)
        return FALSE;
    *out = WNDCLASSEXW{sizeof(WNDCLASSEXW), cls->style, cls->proc,       cls->classExtra,
                       cls->windowExtra,    cls->instance, cls->icon,    cls->cursor,
                       cls->background,     cls->menuId ? MAKEINTRESOURCEW(cls->menuId) : nullptr,
                       cls->name.c_str(),   cls->smallIcon};
    return TRUE;
}
