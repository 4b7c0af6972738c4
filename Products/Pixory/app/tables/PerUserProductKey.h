#pragma once
// The program's per-user registry home, under HKEY_CURRENT_USER. Kept here
// until the product identity table exists; then this header gives way to it.
inline constexpr wchar_t kPerUserProductKey[] = L"Software\\Zvk Systems\\Pixory Keystone\\100";
