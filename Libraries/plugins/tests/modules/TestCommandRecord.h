#pragma once
// What the test command module saw of its last call, read by the tests.
#include "plugins/interface/ExtensionInterfaces.h"

#include <string>
#include <vector>

struct TestCommandRecord {
    int calls = 0;
    CXP_CommandContext context{};
    std::vector<CXP_CommandItem> items;
    std::vector<std::string> paths;
    bool restZero = false;              // every byte the host leaves unset is zero
    std::int32_t imageResult = 0, pageResult = 0, itemImageResult = 0, itemPageResult = 0, badPageResult = 0;
    CXP_ImageInfo imageInfo{};
    CXP_PageInfo pageInfo{};
    std::int32_t nextResult = 0;
    std::int32_t nextChanged = 0;
};

using TestCommandRecordFn = TestCommandRecord* (*)();
