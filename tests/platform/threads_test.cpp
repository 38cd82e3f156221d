/*
 * Checks that mutexes, locks and events block and release as expected, both between a worker and
 * the test's thread and within one thread.
 */
#include "platform/core/syncobjects.h"
#include "platform/ui/workerthread.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

struct WorkerState {
    CMutex mutex;
    CEvent started;
    CEvent release;
    std::atomic<int> nRuns{0};
};

UINT HoldMutexUntilReleased(LPVOID pParam)
{
    auto* pState = static_cast<WorkerState*>(pParam);
    // The destructor releases the mutex on return, after nRuns is raised, so the test sees the
    // count once it gets the lock.
    CSingleLock lock(&pState->mutex, TRUE);
    pState->started.SetEvent();
    pState->release.Lock();
    ++pState->nRuns;
    return 0;
}

TEST(WorkerThread, MutexIsHeldByTheWorkerUntilItEnds)
{
    WorkerState state;
    ASSERT_NE(AfxBeginThread(HoldMutexUntilReleased, &state), nullptr);
    // Without this wait the probe could take the mutex before the worker does.
    ASSERT_TRUE(state.started.Lock());
    // The worker holds the mutex: a zero wait fails at once.
    CSingleLock probe(&state.mutex);
    EXPECT_FALSE(probe.Lock(0));
    state.release.SetEvent();
    EXPECT_TRUE(probe.Lock());
    EXPECT_EQ(state.nRuns, 1);
}

TEST(WorkerThread, AutoResetEventReleasesOneWaitAndManualResetStaysSet)
{
    CEvent autoReset;
    EXPECT_FALSE(autoReset.Lock(0));
    autoReset.SetEvent();
    EXPECT_TRUE(autoReset.Lock(0));
    EXPECT_FALSE(autoReset.Lock(0));
    autoReset.SetEvent();
    autoReset.ResetEvent();
    EXPECT_FALSE(autoReset.Lock(0));

    // Created set and manual-reset, so a successful wait does not clear it.
    CEvent manual(TRUE, TRUE);
    EXPECT_TRUE(manual.Lock(0));
    EXPECT_TRUE(manual.Lock(0));
}

} // namespace
