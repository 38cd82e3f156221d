// Minor page faults of the process so far: memory first touched since the last count. A
// benchmark reports the faults per iteration beside the time, since first touches of memory
// are much of what separates runs of the same instructions.
#pragma once

#include <sys/resource.h>

namespace benchsupport {

inline long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

} // namespace benchsupport
