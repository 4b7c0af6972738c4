#pragma once
// Window classes: registration by name (compared without regard to case,
// as the program's class names are), an atom per class, and lookup by name
// or atom.
#include "framework/win/WindowRecords.h"

#include <memory>
#include <string>

struct WindowClass {
    std::wstring name;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int classExtra = 0;
    int windowExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HICON smallIcon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    std::wstring menuName;
    WORD menuId = 0;
};

// The class named by a string or, below 0x10000, by an atom.
std::shared_ptr<WindowClass> FindWindowClass(LPCWSTR nameOrAtom);

ATOM RegisterClassExW(const WNDCLASSEXW* description);
ATOM RegisterClassW(const WNDCLASSW* description);
BOOL UnregisterClassW(LPCWSTR nameOrAtom, HINSTANCE instance);
BOOL GetClassInfoExW(HINSTANCE instance, LPCWSTR nameOrAtom, WNDCLASSEXW* out);
