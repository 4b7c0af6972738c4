#include "common/product/ProductIdentity.h"

#include "platform/CodePages.h"
#include "platform/UserFolders.h"

namespace product {

std::filesystem::path QuickViewerPath()
{
    return zvk::platform::ExecutableFolder() / WideToUtf8(kQuickViewerProgram);
}

}  // namespace product
