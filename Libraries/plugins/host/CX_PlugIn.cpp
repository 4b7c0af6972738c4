#include "plugins/host/CX_PlugIn.h"

#include <cstring>

namespace {

constexpr const char* kCommandEntries[] = {
    "CXP_Init", "CXP_Free", "CXP_GetPlugInInfo", "CXP_ShowPlugInDialog", "CXP_InvokeCommand", "CXP_Help",
    "CXP_ErrorHandler",
};
static_assert(std::size(kCommandEntries) == CX_PlugIn::kEntryCount);
constexpr std::size_t kCommandRequired[] = {CX_PlugIn::kInit, CX_PlugIn::kGetPlugInInfo, CX_PlugIn::kInvokeCommand};
constexpr PlugInFamilyTraits kCommandTraits{kCommandEntries, std::size(kCommandEntries), kCommandRequired,
                                            std::size(kCommandRequired), -11, -4, -11};

}  // namespace

CX_PlugIn::CX_PlugIn(std::wstring path)
    : FixedRowPlugIn(std::move(path))
{
}

CX_PlugIn::~CX_PlugIn()
{
    Unload();
    FreePlugInInfo();
}

const PlugInFamilyTraits& CX_PlugIn::Traits() const
{
    return kCommandTraits;
}

std::size_t CX_PlugIn::PresentBytes(const std::uint8_t* row) const
{
    std::uint32_t flags = 0;
    std::memcpy(&flags, row, sizeof(flags));
    return (flags & CXP_ROW_EXTENDED) ? sizeof(CXP_CommandInfo) : kCommandRowShortSize;
}

const CXP_CommandInfo* CX_PlugIn::Row(std::size_t index) const
{
    if (index >= RowBytes().size())
        return nullptr;
    return reinterpret_cast<const CXP_CommandInfo*>(RowBytes()[index].data());
}

std::int32_t CX_PlugIn::InvokeCommand(CXP_CommandContext* context, std::int32_t* changed)
{
    ++useCount_;
    const std::int32_t result = Call<CXP_InvokeCommandFn>(kInvokeCommand, CrashBlame{}, context, changed);
    --useCount_;
    return result;
}
