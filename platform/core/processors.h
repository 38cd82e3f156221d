// How many processors the program may run its work on.
#pragma once

namespace platform {

// The processors this process is allowed to run on (its affinity set, which a pinned run
// narrows), at least 1.
int UsableProcessorCount();

} // namespace platform
