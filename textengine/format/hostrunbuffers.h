// The working arrays of the host's formatting runs, kept from one run to the next on the same
// thread. A host typesets many short texts one after the other (a barcode's characters, a
// drawing's labels); allocating and clearing a run's five line arrays anew cost a third of
// each such run. A run borrows the set and gives it back when its formatter ends; it takes the
// arrays cleared as far as the last run wrote them, so that it starts from the same zeroes as
// newly allocated ones. The run's formatter and block state are made in the set's room as
// well. The output buffer is never kept: it becomes the host's.
#pragma once

struct RFBUFFERS;

// The thread's set, marked lent; null while a run on this thread already has it (a run that
// starts inside another then allocates its own).
RFBUFFERS* LendHostRunBuffers();
