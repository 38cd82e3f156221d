#include "platform/core/processors.h"

#include <sched.h>

#include <thread>

namespace platform {

int UsableProcessorCount()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) {
        const int nCount = CPU_COUNT(&set);
        if (nCount > 0)
            return nCount;
    }
    // Without the affinity set, the machine's count; none known counts as one.
    const unsigned nMachine = std::thread::hardware_concurrency();
    return nMachine > 0 ? int(nMachine) : 1;
}

} // namespace platform
