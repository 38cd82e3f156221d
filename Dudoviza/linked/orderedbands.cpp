#include "Dudoviza/linked/orderedbands.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Which bands are started, filled and taken, shared by the threads under one lock.
class CBandQueue {
public:
    CBandQueue(const BandWork& work, const BandFill& fill)
        : m_Work(work), m_Fill(fill), m_Filled(size_t(std::max(0, work.nBands)), false)
    {
    }

    // A worker's life: start bands until all are started or the work stops.
    void Work()
    {
        for (;;) {
            int nBand = 0;
            {
                std::unique_lock lock(m_Mutex);
                m_Changed.wait(lock, [&] { return m_bStop || m_nNext >= m_Work.nBands || CanStart(); });
                if (!CanStart())
                    return;
                nBand = m_nNext++;
            }
            FillBand(nBand);
        }
    }

    // The caller's wait for band nBand, the next to take: meanwhile it fills bands of its own,
    // as a worker does, whenever one may be started. Its slot.
    int WaitFilled(int nBand)
    {
        for (;;) {
            int nOwn = 0;
            {
                std::unique_lock lock(m_Mutex);
                m_Changed.wait(lock, [&] { return m_Filled[size_t(nBand)] || CanStart(); });
                if (m_Filled[size_t(nBand)])
                    return Slot(nBand);
                nOwn = m_nNext++;
            }
            FillBand(nOwn);
        }
    }

    void Taken(int nBand)
    {
        {
            std::lock_guard lock(m_Mutex);
            m_nTaken = nBand + 1;
        }
        m_Changed.notify_all();
    }

    void Stop()
    {
        {
            std::lock_guard lock(m_Mutex);
            m_bStop = true;
        }
        m_Changed.notify_all();
    }

private:
    int Slot(int nBand) const { return nBand % m_Work.nSlots; }
    // A band is left to start, and its slot is free once the band before it there is taken.
    bool CanStart() const { return !m_bStop && m_nNext < m_Work.nBands && m_nNext < m_nTaken + m_Work.nSlots; }

    void FillBand(int nBand)
    {
        m_Fill(nBand, Slot(nBand));
        {
            std::lock_guard lock(m_Mutex);
            m_Filled[size_t(nBand)] = true;
        }
        m_Changed.notify_all();
    }

    const BandWork& m_Work;
    const BandFill& m_Fill;
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::vector<bool> m_Filled;
    int m_nNext = 0;
    int m_nTaken = 0;
    bool m_bStop = false;
};

void TakeAll(const BandWork& work, CBandQueue& queue, const BandTake& take)
{
    for (int nBand = 0; nBand < work.nBands; ++nBand) {
        const int nSlot = queue.WaitFilled(nBand);
        take(nBand, nSlot);
        queue.Taken(nBand);
    }
}

} // namespace

void RunBandsInOrder(const BandWork& work, const BandFill& fill, const BandTake& take)
{
    if (work.nBands < 1 || work.nSlots < 1)
        return;
    CBandQueue queue(work, fill);
    // Declared after the queue, so that they end (join) before it goes.
    std::vector<std::jthread> workers;
    try {
        workers.reserve(size_t(std::max(0, work.nWorkers)));
        for (int i = 0; i < work.nWorkers; ++i) {
            try {
                workers.emplace_back([&queue] { queue.Work(); });
            } catch (const std::system_error&) {
                // Fewer threads: the caller fills what they would have.
                break;
            }
        }
        TakeAll(work, queue, take);
    } catch (...) {
        queue.Stop();
        throw;
    }
}
