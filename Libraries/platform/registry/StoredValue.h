#pragma once
// A key's row id and one value of a key, as the store keeps them.
#include "platform/WinTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace registry_detail {

using KeyId = std::int64_t;

struct StoredValue {
    std::wstring name;
    DWORD type = 0;
    std::vector<BYTE> data;  // exactly the stored bytes
};

}  // namespace registry_detail
