/*
 * Locks and events are built on a timed mutex and on a flag guarded by a condition variable.
 * CSingleLock remembers whether its own wait succeeded, so its destructor releases only what it
 * acquired.
 */
#include "platform/core/syncobjects.h"

#include <chrono>

BOOL CMutex::Lock(DWORD dwTimeout)
{
    if (dwTimeout == INFINITE) {
        m_mutex.lock();
        return TRUE;
    }
    return m_mutex.try_lock_for(std::chrono::milliseconds(dwTimeout)) ? TRUE : FALSE;
}

BOOL CMutex::Unlock()
{
    m_mutex.unlock();
    return TRUE;
}

CEvent::CEvent(BOOL bInitiallyOwn, BOOL bManualReset) : m_bSet(bInitiallyOwn != FALSE), m_bManualReset(bManualReset != FALSE)
{
}

BOOL CEvent::SetEvent()
{
    {
        std::lock_guard lock(m_mutex);
        m_bSet = true;
    }
    // All waiters wake, but on an auto-reset event the first to retake the mutex clears the flag
    // and the others wait on.
    m_signal.notify_all();
    return TRUE;
}

BOOL CEvent::ResetEvent()
{
    std::lock_guard lock(m_mutex);
    m_bSet = false;
    return TRUE;
}

BOOL CEvent::Lock(DWORD dwTimeout)
{
    std::unique_lock lock(m_mutex);
    const auto isSet = [this] { return m_bSet; };
    if (dwTimeout == INFINITE)
        m_signal.wait(lock, isSet);
    else if (!m_signal.wait_for(lock, std::chrono::milliseconds(dwTimeout), isSet))
        return FALSE;
    if (!m_bManualReset)
        m_bSet = false;
    return TRUE;
}

CSingleLock::CSingleLock(CSyncObject* pObject, BOOL bInitialLock) : m_pObject(pObject)
{
    if (bInitialLock)
        Lock();
}

CSingleLock::~CSingleLock()
{
    Unlock();
}

BOOL CSingleLock::Lock(DWORD dwTimeout)
{
    // A repeated Lock while held returns TRUE without reaching the object, since a
    // std::timed_mutex must not be locked twice by one thread; a null object gives FALSE.
    if (m_pObject == nullptr || m_bAcquired)
        return m_bAcquired;
    m_bAcquired = m_pObject->Lock(dwTimeout);
    return m_bAcquired;
}

BOOL CSingleLock::Unlock()
{
    if (m_pObject == nullptr || !m_bAcquired)
        return TRUE;
    m_bAcquired = FALSE;
    return m_pObject->Unlock();
}
