#include "platform/core/processheap.h"

#include <malloc.h>

namespace platform {

bool SetUpProcessHeap()
{
    const bool bTrim = mallopt(M_TRIM_THRESHOLD, static_cast<int>(kKeptFreeHeapBytes)) != 0;
    const bool bMapped = mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMappedBlockBytes)) != 0;
    return bTrim && bMapped;
}

} // namespace platform
