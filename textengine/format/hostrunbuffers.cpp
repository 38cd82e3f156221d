#include "textengine/format/hostrunbuffers.h"

#include "textengine/format/nestedbuffers.h"

RFBUFFERS* LendHostRunBuffers()
{
    thread_local RFBUFFERS buffers;
    if (buffers.bLent)
        return nullptr;
    buffers.bLent = true;
    // The save area is the run's own from its start, as a new one would be.
    buffers.FontSave = FONTSAVE{};
    return &buffers;
}
