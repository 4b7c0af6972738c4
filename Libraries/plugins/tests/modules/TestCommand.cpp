// A command module that records the context it is given, asks the host
// services about its first item, and answers as the test told it to.
#include "plugins/interface/PlugInInterface.h"
#include "plugins/tests/modules/TestCommandRecord.h"

#include <cstring>

namespace {

TestCommandRecord g_record;

CXP_CommandInfo g_rows[2] = {
    {1, 0, {0}, "Tidy", "Tidy", "Tidies the selection", 42, "Tidy", 0x04},
    {1, 0, {0}, "Mark", "Mark", "Marks the selection", 43, "Mark", 0x41},
};
PlugInInfo g_info = {0, 100, "Test command", 0, 2, g_rows};

bool IsZero(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        if (bytes[i] != 0)
            return false;
    }
    return true;
}

bool RestIsZero(const CXP_CommandContext* context)
{
    bool zero = context->reserved == 0 && IsZero(context->reserved2, sizeof(context->reserved2));
    for (std::size_t i = 0; i < context->itemCount; ++i) {
        const CXP_CommandItem& item = context->items[i];
        zero = zero && item.reserved == 0 && item.zero == 0 && item.reserved2 == 0;
    }
    return zero;
}

void AskServices(const CXP_CommandContext* context)
{
    auto image = reinterpret_cast<CXP_ImageInfoFn>(context->callbacks[CXP_SERVICE_IMAGE_INFO]);
    auto page = reinterpret_cast<CXP_PageInfoFn>(context->callbacks[CXP_SERVICE_PAGE_INFO]);
    auto itemImage = reinterpret_cast<CXP_ItemImageInfoFn>(context->callbacks[CXP_SERVICE_ITEM_IMAGE_INFO]);
    auto itemPage = reinterpret_cast<CXP_ItemPageInfoFn>(context->callbacks[CXP_SERVICE_ITEM_PAGE_INFO]);
    if (!image || !page || !itemImage || !itemPage || context->itemCount == 0)
        return;
    const CXP_CommandItem* item = &context->items[0];
    CXP_ImageInfo scratch{};
    CXP_PageInfo pageScratch{};
    g_record.imageResult = image(item->path, &g_record.imageInfo);
    g_record.pageResult = page(item->path, 1, &g_record.pageInfo);
    g_record.itemImageResult = itemImage(item, &scratch);
    g_record.itemPageResult = itemPage(item, 1, &pageScratch);
    g_record.badPageResult = page(item->path, 5, &pageScratch) + page(nullptr, 0, &pageScratch) +
                             itemImage(nullptr, &scratch);
}

}  // namespace

PIXORY_PLUGIN_EXPORT TestCommandRecord* TestCommandLastCall()
{
    return &g_record;
}

PIXORY_PLUGIN_EXPORT std::int32_t CXP_Init(const PlugInInitBlock*)
{
    return PI_OK;
}

PIXORY_PLUGIN_EXPORT std::int32_t CXP_GetPlugInInfo(const void** info)
{
    *info = &g_info;
    return PI_OK;
}

PIXORY_PLUGIN_EXPORT std::int32_t CXP_InvokeCommand(CXP_CommandContext* context, std::int32_t* changed)
{
    ++g_record.calls;
    g_record.context = *context;
    g_record.items.assign(context->items, context->items + context->itemCount);
    g_record.paths.clear();
    for (const CXP_CommandItem& item : g_record.items)
        g_record.paths.emplace_back(item.path ? item.path : "(null)");
    g_record.restZero = RestIsZero(context);
    AskServices(context);
    *changed = g_record.nextChanged;
    return g_record.nextResult;
}
