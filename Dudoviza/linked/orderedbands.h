// Work cut into bands that several threads fill while the calling thread takes the filled
// bands strictly in order: the scan conversion fills rows of a picture in parallel, but a
// device takes its rows from one thread only, and in the order they were made.
//
// Each band is filled into one of a few slots (buffers the caller owns): band b uses slot
// b % nSlots, and is filled only after the band before it in that slot has been taken. While
// the next band to take is not ready, the calling thread fills bands too, so the work finishes
// even when no worker thread can be started.
#pragma once

#include <functional>

struct BandWork {
    int nBands = 0;
    // Threads besides the caller; 0 fills every band on the calling thread.
    int nWorkers = 0;
    // At least 1.
    int nSlots = 1;
};

// fill(band, slot) may run on any of the threads, for different bands at once; take(band,
// slot) runs on the calling thread, band 0 first, each after its fill has returned. An
// exception from take stops the work (bands being filled are finished, no new one started)
// and is passed on once every worker has ended.
using BandFill = std::function<void(int nBand, int nSlot)>;
using BandTake = std::function<void(int nBand, int nSlot)>;
void RunBandsInOrder(const BandWork& work, const BandFill& fill, const BandTake& take);
