#include "imagesource/source/SourceName.h"

void CopySourceName(wchar_t (&target)[261], const wchar_t* name)
{
    std::size_t i = 0;
    for (; name && name[i] && i < 260; ++i)
        target[i] = name[i];
    target[i] = 0;
}
