#include "plugins/commands/KnownCommandModules.h"

#include <iterator>

namespace {

constexpr KnownCommandModule kRows[] = {
    {L"CX_Archive.zpm", 1, 0, 2070},     {L"CX_Twinseek.zpm", 2, 0, 2073}, {L"CX_Mail.zpm", 0, 0, 2071},
    {L"CX_PictureSend.zpm", 1, 0, 2072}, {L"CX_Upload.zpm", 0, 0, 21803},  {L"CX_MobileSend.zpm", 1, 0, 2066},
    {L"CX_Show.zpm", 1, 0, 2074},
};

}  // namespace

const KnownCommandModule* KnownCommandModules(std::size_t* count)
{
    *count = std::size(kRows);
    return kRows;
}
