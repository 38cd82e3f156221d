#include "textengine/format/hostrunbuffers.h"

#include "textengine/format/nestedbuffers.h"

RFBUFFERS* LendHostRunBuffers()
{
    thread_local RFBUFFERS buffers;
    if (buffers.bLent)
        return nullptr;
    buffers.bLent = true;
    // The save area needs no clearing: no formatting step writes it, so it is as new.
    return &buffers;
}
