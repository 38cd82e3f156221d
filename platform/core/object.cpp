/*
 * Keeps a linked registry of class records and uses it to turn class names stored in an archive
 * back into classes. Registration objects link a record in when constructed and unlink it when
 * destroyed, and name lookup walks the same list under the same mutex. Loading a class reference
 * reads its schema and name and then goes through that lookup, so a class must be registered
 * before an archive naming it is read. Kind tests need no registry, since they follow base
 * pointers from record to record. The dump operators pass each value on to the trace channel.
 */
#include "platform/core/object.h"

#include "platform/core/archive.h"
#include "platform/core/debug.h"

#include <cstring>
#include <mutex>
#include <new>

// The null base pointer ends every IsDerivedFrom walk that reaches the root.
CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), NON_SERIAL_SCHEMA, nullptr, nullptr, nullptr};

namespace {

// The registry of classes that can be created by name: a list threaded through the class
// records, so registering allocates nothing and works during any library's start-up.
std::mutex g_registryMutex;
// Guarded by g_registryMutex, as are the m_pNextClass links; the newest registration comes first.
CRuntimeClass* g_pFirstClass = nullptr;

// Class names are stored with a WORD length, but no class of the program comes near this;
// a longer name in a file is damage.
constexpr WORD kMaxClassNameLength = 64;

} // namespace

CObject* CRuntimeClass::CreateObject() const
{
    if (m_pfnCreateObject == nullptr) {
        TRACE("CRuntimeClass::CreateObject: %s is not dynamically creatable\n", m_lpszClassName);
        return nullptr;
    }
    // Only memory exhaustion becomes NULL; any other exception from a constructor reaches the
    // caller.
    try {
        return m_pfnCreateObject();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    ASSERT(pBaseClass != nullptr);
    // The walk starts at this record, so a class counts as derived from itself. Records are
    // compared by address, not by name.
    for (const CRuntimeClass* p = this; p != nullptr; p = p->m_pBaseClass)
        if (p == pBaseClass)
            return TRUE;
    return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName)
{
    if (lpszClassName == nullptr)
        return nullptr;
    std::lock_guard lock(g_registryMutex);
    for (CRuntimeClass* p = g_pFirstClass; p != nullptr; p = p->m_pNextClass)
        if (std::strcmp(p->m_lpszClassName, lpszClassName) == 0)
            return p;
    return nullptr;
}

void CRuntimeClass::Store(CArchive& ar) const
{
    const size_t nLen = std::strlen(m_lpszClassName);
    // The cast to WORD drops the VERSIONABLE_SCHEMA bit: a schema of 0x80000003 is stored as 3.
    // The length excludes the terminator, which is not written either.
    ar << static_cast<WORD>(m_wSchema) << static_cast<WORD>(nLen);
    ar.Write(m_lpszClassName, static_cast<UINT>(nLen));
}

CRuntimeClass* CRuntimeClass::Load(CArchive& ar, UINT* pwSchemaNum)
{
    WORD wSchema = 0;
    WORD nLen = 0;
    ar >> wSchema >> nLen;
    *pwSchemaNum = wSchema;
    // Checked before the name is read, so the buffer cannot overflow; the longest name accepted
    // has 63 characters. On this return the schema is already set and the name's bytes are still
    // unread.
    if (nLen >= kMaxClassNameLength)
        return nullptr;
    char szClassName[kMaxClassNameLength + 1];
    ar.EnsureRead(szClassName, nLen);
    szClassName[nLen] = '\0';
    CRuntimeClass* pClass = FromName(szClassName);
    if (pClass == nullptr)
        TRACE("CRuntimeClass::Load: class %s is not registered\n", szClassName);
    return pClass;
}

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass) : m_pClass(pNewClass)
{
    std::lock_guard lock(g_registryMutex);
    for (CRuntimeClass* p = g_pFirstClass; p != nullptr; p = p->m_pNextClass) {
        // Two classes with one name would make loading pick either.
        if (std::strcmp(p->m_lpszClassName, pNewClass->m_lpszClassName) == 0) {
            platform::AssertFailed(__FILE__, __LINE__, pNewClass->m_lpszClassName);
            break;
        }
    }
    // A duplicate is still linked if AssertFailed returns, and FromName then finds the newer
    // record first.
    pNewClass->m_pNextClass = g_pFirstClass;
    g_pFirstClass = pNewClass;
}

AFX_CLASSINIT::~AFX_CLASSINIT()
{
    // A library unloaded before the end must not leave its classes in the list.
    std::lock_guard lock(g_registryMutex);
    // pp points at the link itself, so removing the first record and a later one is the same
    // assignment.
    for (CRuntimeClass** pp = &g_pFirstClass; *pp != nullptr; pp = &(*pp)->m_pNextClass) {
        if (*pp == m_pClass) {
            *pp = m_pClass->m_pNextClass;
            m_pClass->m_pNextClass = nullptr;
            break;
        }
    }
}

CRuntimeClass* CObject::GetThisClass() { return &CObject::classCObject; }
CRuntimeClass* CObject::GetRuntimeClass() const { return &CObject::classCObject; }

void CObject::Serialize(CArchive&) {}

void CObject::AssertValid() const {}

void CObject::Dump(CDumpContext& dc) const
{
    // The cast selects the address overload; a plain this would select the CObject one, which
    // calls Dump again without end.
    dc << "a " << GetRuntimeClass()->m_lpszClassName << " at " << static_cast<const void*>(this) << "\n";
}

BOOL CObject::IsSerializable() const { return GetRuntimeClass()->m_wSchema != NON_SERIAL_SCHEMA; }

// GetRuntimeClass is virtual, so the test uses the object's actual class, not the pointer's static
// type.
BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }

CDumpContext& CDumpContext::operator<<(LPCSTR lpsz)
{
    // The text goes through "%s", so percent signs in it are printed as they are.
    TRACE("%s", lpsz ? lpsz : "(null)");
    return *this;
}

CDumpContext& CDumpContext::operator<<(const void* lp)
{
    TRACE("%p", lp);
    return *this;
}

CDumpContext& CDumpContext::operator<<(const CObject* pOb)
{
    if (pOb == nullptr)
        return *this << "NULL";
    pOb->Dump(*this);
    return *this;
}

CDumpContext& CDumpContext::operator<<(const CObject& ob) { return *this << &ob; }

// Widened to UINT so that the byte is printed as a number, 65 rather than "A".
CDumpContext& CDumpContext::operator<<(BYTE by) { return *this << static_cast<UINT>(by); }

CDumpContext& CDumpContext::operator<<(WORD w) { return *this << static_cast<UINT>(w); }

CDumpContext& CDumpContext::operator<<(int n)
{
    TRACE("%d", n);
    return *this;
}

CDumpContext& CDumpContext::operator<<(UINT u)
{
    TRACE("%u", u);
    return *this;
}

CDumpContext& CDumpContext::operator<<(double d)
{
    TRACE("%g", d);
    return *this;
}
